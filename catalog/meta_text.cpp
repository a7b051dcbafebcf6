/*
 * Turns engine encoding and line-ending values into display names, and builds one localized phrase
 * for each metadata difference between two decoded texts. The fixed names are the same in every
 * language; only the BOM and mixed names come from the texts record passed in. describe_meta_diffs
 * follows engine::meta_diffs in order, so an empty result means no metadata difference.
 */
#include "catalog/meta_text.hpp"

#include "sys/check.hpp"

namespace tavlo::catalog {

std::string_view encoding_name(engine::TextEncoding encoding, const GuiTexts& texts) {
    using engine::TextEncoding;
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf8Bom:
        return texts.utf8_bom_name;
    case TextEncoding::Utf16Le:
        return "UTF-16 LE";
    case TextEncoding::Utf16Be:
        return "UTF-16 BE";
    case TextEncoding::ShiftJis:
        return "Shift_JIS";
    }
    TAVLO_UNREACHABLE("unknown text encoding");
}

std::string_view line_ending_name(engine::LineEnding line_ending, const GuiTexts& texts) {
    using engine::LineEnding;
    switch (line_ending) {
    case LineEnding::Crlf:
        return "CRLF";
    case LineEnding::Lf:
        return "LF";
    case LineEnding::Cr:
        return "CR";
    case LineEnding::Mixed:
        return texts.mixed_line_endings;
    case LineEnding::NoBreak:
        return "—";
    }
    TAVLO_UNREACHABLE("unknown line ending");
}

std::vector<std::string> describe_meta_diffs(const GuiTexts& texts, const engine::DecodedText& left,
                                             const engine::DecodedText& right) {
    using engine::MetaDiffKind;
    std::vector<std::string> out;
    for (const engine::MetaDiff& d : engine::meta_diffs(left, right)) {
        switch (d.kind) {
        case MetaDiffKind::Encoding:
            // d.left and d.right hold the enum values as numbers and are cast back before naming.
            // UTF-8 against Shift_JIS gives meta_encoding("UTF-8", "Shift_JIS").
            out.push_back(
                texts.meta_encoding(encoding_name(static_cast<engine::TextEncoding>(d.left), texts),
                                    encoding_name(static_cast<engine::TextEncoding>(d.right), texts)));
            break;
        case MetaDiffKind::LineEnding:
            out.push_back(
                texts.meta_line_endings(line_ending_name(static_cast<engine::LineEnding>(d.left), texts),
                                        line_ending_name(static_cast<engine::LineEnding>(d.right), texts)));
            break;
        case MetaDiffKind::FinalNewline:
            // For this kind, the values are truth values: nonzero shows yes and zero shows no.
            // Left true and right false give meta_final_newline(yes, no).
            out.push_back(
                texts.meta_final_newline(d.left ? texts.yes : texts.no, d.right ? texts.yes : texts.no));
            break;
        }
    }
    return out;
}

} // namespace tavlo::catalog
