#pragma once

#include "headless/headless_window.hpp"
#include "sys/expected.hpp"

#include <string>
#include <string_view>

namespace tavlo::headless {

// Plays one step of the script and settles the window after it; a skipped step (empty, or a comment)
// does nothing at all. The error is the step's message.
sys::expected<void, std::string> run_step(HeadlessWindow& w, std::string_view step_text);

} // namespace tavlo::headless
