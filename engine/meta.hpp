#pragma once

// Non-content differences: two texts with equal lines can still differ as files, in their encoding,
// their line-ending kind or their final line break.

#include "engine/textfile.hpp"

#include <cstdint>
#include <vector>

namespace tavlo::engine {

enum class MetaDiffKind : std::uint8_t {
    Encoding = 0,
    LineEnding = 1,
    FinalNewline = 2,
};

// One non-content difference. left and right hold the two texts' values according to kind: their
// TextEncoding, their LineEnding, or their final_newline flag (0 or 1).
struct MetaDiff {
    MetaDiffKind kind = MetaDiffKind::Encoding;
    std::uint8_t left = 0;
    std::uint8_t right = 0;

    friend bool operator==(const MetaDiff&, const MetaDiff&) = default;
};
static_assert(sizeof(MetaDiff) == 3);

// The non-content differences of two texts, at most three, in the order of the kinds:
// - Encoding when the encodings differ;
// - LineEnding when neither text is NoBreak and the kinds differ;
// - FinalNewline when both texts have at least one line and their final_newline flags differ.
std::vector<MetaDiff> meta_diffs(const DecodedText& left, const DecodedText& right);

} // namespace tavlo::engine
