#pragma once

#include "ui/text_system.hpp"

#include <memory>

namespace tavlo::headless {

// Qt's text system without a display, with Qt started (headless::prepare_text_environment has set
// what Qt's start reads). Qt's own notes (about the desktop session, fonts) are dropped: they would only
// mix into the run's messages on standard error.
std::shared_ptr<ui::TextSystem> headless_text_system();

} // namespace tavlo::headless
