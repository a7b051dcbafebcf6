#pragma once

#include "ui/keystroke.hpp"

#include <QString>
#include <Qt>
#include <optional>

namespace tavlo::ui::qt {

Modifiers to_modifiers(Qt::KeyboardModifiers modifiers);

// The framework's keystroke for a Qt key press: the key's name ("a", "f8", "down", "enter"), the
// modifiers (Control is also `secondary`) and the character it types, if any. None for keys that are
// only modifiers or that the framework has no name for and that type nothing.
std::optional<Keystroke> keystroke_from_qt(int key, Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace tavlo::ui::qt
