/*
 * Unicode helpers for the script syntax. map_case encodes one code point as UTF-16, runs a Mapping
 * into a small buffer and decodes the result to UTF-8. upper_case uses ICU's u_strToUpper and
 * lower_case uses sys::lower_case. split_white_space walks code points, so multi-byte White_Space
 * characters split too.
 */
#include "headless/syntax/unicode.hpp"

#include "sys/lower_case.hpp"
#include "sys/utf8.hpp"

#include <iterator>
#include <span>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace tavlo::headless {

namespace {

// The character that starts at byte i, and the byte after it.
char32_t next_char(std::string_view text, size_t& i) {
    return sys::next_code_point(text, i);
}

// A case mapping of UTF-16 text into `out`: the length of the mapping, more than out.size() when it
// does not fit.
using Mapping = std::size_t (*)(std::u16string_view text, std::span<char16_t> out);

std::size_t upper(std::u16string_view text, std::span<char16_t> out) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_strToUpper(out.data(), static_cast<int32_t>(out.size()), text.data(),
                                        static_cast<int32_t>(text.size()), "", &status);
    // Any failure, an overflowing buffer included, reports a length past out.size(), which
    // map_case reads as "does not fit".
    if (U_FAILURE(status))
        return out.size() + 1;
    return static_cast<std::size_t>(length);
}

std::string map_case(char32_t c, Mapping mapping) {
    char16_t in[2];
    int32_t in_len = 0;
    UBool error = false;
    U16_APPEND(in, in_len, 2, static_cast<UChar32>(c), error);
    // A code point U16_APPEND cannot encode gives an empty string.
    if (error)
        return {};
    // No single character maps to more than three.
    char16_t out[8];
    const std::size_t length =
        mapping(std::u16string_view(in, static_cast<std::size_t>(in_len)), std::span<char16_t>(out));
    std::string result;
    // A mapping that does not fit falls back to the character unchanged.
    if (length > std::size(out)) {
        sys::append_utf8(result, c);
        return result;
    }
    const auto out_len = static_cast<int32_t>(length);
    for (int32_t i = 0; i < out_len;) {
        UChar32 m;
        U16_NEXT(out, i, out_len, m);
        sys::append_utf8(result, static_cast<char32_t>(m));
    }
    return result;
}

} // namespace

std::u32string code_points(std::string_view text) {
    return sys::code_points(text);
}

std::vector<std::string_view> split_white_space(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t piece = 0;
    bool in_piece = false;
    for (size_t i = 0; i < text.size();) {
        size_t at = i;
        bool blank = is_white_space(next_char(text, i));
        // A piece runs from the first byte of a non-blank character to the first byte of the next
        // blank, so "a", an ideographic space, then "b" gives "a" and "b".
        if (blank && in_piece) {
            pieces.push_back(text.substr(piece, at - piece));
            in_piece = false;
        } else if (!blank && !in_piece) {
            piece = at;
            in_piece = true;
        }
    }
    if (in_piece)
        pieces.push_back(text.substr(piece));
    return pieces;
}

std::string upper_case(char32_t c) {
    return map_case(c, upper);
}

std::string lower_case(char32_t c) {
    return map_case(c, sys::lower_case);
}

} // namespace tavlo::headless
