#pragma once

#include <chrono>

namespace tavlo::ui {

// Time on the dispatcher's clock.
using Duration = std::chrono::milliseconds;

} // namespace tavlo::ui
