/*
 * Lists how two decoded texts differ in encoding, line-ending kind and final line break, in that
 * order, with both sides' values stored as bytes.
 */
#include "engine/meta.hpp"

namespace tavlo::engine {

std::vector<MetaDiff> meta_diffs(const DecodedText& left, const DecodedText& right) {
    std::vector<MetaDiff> out;
    if (left.encoding != right.encoding)
        out.push_back({MetaDiffKind::Encoding, static_cast<std::uint8_t>(left.encoding),
                       static_cast<std::uint8_t>(right.encoding)});
    // NoBreak on either side means there is no line-ending kind to compare, so nothing is
    // reported.
    if (left.line_ending != LineEnding::NoBreak && right.line_ending != LineEnding::NoBreak &&
        left.line_ending != right.line_ending)
        out.push_back({MetaDiffKind::LineEnding, static_cast<std::uint8_t>(left.line_ending),
                       static_cast<std::uint8_t>(right.line_ending)});
    // An empty text has no last line whose break could differ.
    if (!left.lines.empty() && !right.lines.empty() && left.final_newline != right.final_newline)
        out.push_back({MetaDiffKind::FinalNewline, static_cast<std::uint8_t>(left.final_newline),
                       static_cast<std::uint8_t>(right.final_newline)});
    return out;
}

} // namespace tavlo::engine
