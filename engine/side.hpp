#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavlo::engine {

// One of the two inputs of a comparison: the left one is the first (the old one), the right one the second.
enum class Side : std::uint8_t { Left = 0, Right = 1 };

inline constexpr std::array<Side, 2> both_sides{Side::Left, Side::Right};

// The position of a side in a pair of values, left first.
constexpr std::size_t index(Side side) {
    return static_cast<std::size_t>(side);
}

constexpr Side other(Side side) {
    return side == Side::Left ? Side::Right : Side::Left;
}

} // namespace tavlo::engine
