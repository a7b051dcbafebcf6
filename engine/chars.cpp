#include "engine/chars.hpp"

#include <cstdint>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace tavlo::engine::detail {

bool is_unicode_white_space(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

void lower_case(const std::u32string& chars, std::u16string& utf16, std::u16string& lowered,
                std::u32string& out) {
    utf16.clear();
    for (char32_t c : chars) {
        if (c >= 0x10000) {
            utf16.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
            utf16.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
        } else {
            utf16.push_back(static_cast<char16_t>(c));
        }
    }
    lowered.resize(utf16.size() * 3 + 8);
    UErrorCode status = U_ZERO_ERROR;
    int32_t len = u_strToLower(reinterpret_cast<UChar*>(lowered.data()), static_cast<int32_t>(lowered.size()),
                               reinterpret_cast<const UChar*>(utf16.data()),
                               static_cast<int32_t>(utf16.size()), "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        lowered.resize(static_cast<std::size_t>(len));
        status = U_ZERO_ERROR;
        len = u_strToLower(reinterpret_cast<UChar*>(lowered.data()), len,
                           reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                           "", &status);
    }
    out.clear();
    if (U_FAILURE(status)) { // cannot happen with a large enough buffer; keep the text as it is
        out = chars;
        return;
    }
    for (int32_t i = 0; i < len;) {
        UChar32 c;
        U16_NEXT(reinterpret_cast<const UChar*>(lowered.data()), i, len, c);
        out.push_back(static_cast<char32_t>(c));
    }
}

char32_t lower_first(char32_t c) {
    if (is_escaped_byte(c))
        return c;
    UChar in[2];
    int32_t in_len = 0;
    U16_APPEND_UNSAFE(in, in_len, static_cast<UChar32>(c));
    UChar out[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t len = u_strToLower(out, 8, in, in_len, "", &status);
    if (U_FAILURE(status) || len == 0)
        return c;
    UChar32 first;
    int32_t i = 0;
    U16_NEXT(out, i, len, first);
    return static_cast<char32_t>(first);
}

} // namespace tavlo::engine::detail
