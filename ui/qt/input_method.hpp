#pragma once

#include "ui/input_handler.hpp"

#include <QInputMethodEvent>
#include <QVariant>
#include <Qt>

namespace tavlo::ui::qt {

// Carries out a QInputMethodEvent on the focused element's handler: the committed text replaces the
// composition (or the selection), then the new pre-edit text becomes the composition with the cursor
// that the event places in it. An event with neither ends the composition by removing it.
void apply_input_method_event(InputHandler& handler, const QInputMethodEvent& event, Window& window,
                              App& app);

// Answers an input-method query from the handler. `argument` is the point of a
// Qt::ImCursorPosition query that asks for the position under a point.
QVariant answer_input_method_query(InputHandler& handler, Qt::InputMethodQuery query,
                                   const QVariant& argument, Window& window, App& app);

} // namespace tavlo::ui::qt
