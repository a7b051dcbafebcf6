#pragma once

// Line identifiers: equal comparison keys get equal numbers, so that the difference algorithm compares
// 32-bit numbers instead of texts.

#include "engine/big_array.hpp"
#include "engine/textfile.hpp"

#include <cstdint>

namespace tavlo::engine::detail {

// Identifiers of both sides' lines, one hash map for both, handed out in order of first appearance
// (left first, then right). With ignore_whitespace every White_Space character is left out of a line's
// key; with ignore_case the key is then lower-cased by the full Unicode mapping.
void intern_lines(const Lines& left, const Lines& right, bool ignore_whitespace, bool ignore_case,
                  BigArray<std::uint32_t>& left_ids, BigArray<std::uint32_t>& right_ids);

} // namespace tavlo::engine::detail
