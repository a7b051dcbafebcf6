#include "headless/syntax/unicode.hpp"

#include "sys/utf8.hpp"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace tavlo::headless {

namespace {

// The character that starts at byte i, and the byte after it.
char32_t next_char(std::string_view text, size_t& i) {
    return sys::next_code_point(text, i);
}

using Mapping = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::string map_case(char32_t c, Mapping mapping) {
    UChar in[2];
    int32_t in_len = 0;
    UBool error = false;
    U16_APPEND(in, in_len, 2, static_cast<UChar32>(c), error);
    if (error)
        return {};
    // No single character maps to more than three.
    UChar out[8];
    UErrorCode status = U_ZERO_ERROR;
    int32_t out_len = mapping(out, 8, in, in_len, "", &status);
    std::string result;
    if (U_FAILURE(status) || out_len > 8) {
        sys::append_utf8(result, c);
        return result;
    }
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

bool is_white_space(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

std::string_view trim_white_space(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t next = start;
        if (!is_white_space(next_char(text, next)))
            break;
        start = next;
    }
    size_t end = start;
    for (size_t i = start; i < text.size();) {
        bool blank = is_white_space(next_char(text, i));
        if (!blank)
            end = i;
    }
    return text.substr(start, end - start);
}

std::vector<std::string_view> split_white_space(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t piece = 0;
    bool in_piece = false;
    for (size_t i = 0; i < text.size();) {
        size_t at = i;
        bool blank = is_white_space(next_char(text, i));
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
    return map_case(c, u_strToUpper);
}

std::string lower_case(char32_t c) {
    return map_case(c, u_strToLower);
}

} // namespace tavlo::headless
