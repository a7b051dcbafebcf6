#pragma once

// Display names of encodings and line-ending kinds, and the short texts that describe the non-content
// differences of two texts. Only utf8_bom_name and mixed_line_endings depend on the language.

#include "catalog/texts.hpp"
#include "engine/meta.hpp"
#include "engine/textfile.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo::catalog {

// "UTF-8", utf8_bom_name, "UTF-16 LE", "UTF-16 BE", "Shift_JIS".
std::string_view encoding_name(engine::TextEncoding encoding, const GuiTexts& texts);

// "CRLF", "LF", "CR", mixed_line_endings, "—" (no line break at all).
std::string_view line_ending_name(engine::LineEnding line_ending, const GuiTexts& texts);

// One text per entry of engine::meta_diffs(left, right), in the same order; callers join them with
// list_separator.
std::vector<std::string> describe_meta_diffs(const GuiTexts& texts, const engine::DecodedText& left,
                                             const engine::DecodedText& right);

} // namespace tavlo::catalog
