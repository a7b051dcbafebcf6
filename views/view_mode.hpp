#pragma once

#include <cstdint>

namespace tavlo::views {

// Which of the three input sets the window shows, and which comparison the toolbar commands act on.
enum class ViewMode : std::uint8_t { Text = 0, Binary = 1, Folder = 2 };

} // namespace tavlo::views
