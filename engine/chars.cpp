/*
 * Lower-cases characters through sys::lower_case, which works on UTF-16: code points are encoded
 * to UTF-16, mapped, and decoded back. lower_case maps a whole text using buffers the caller keeps
 * between calls; lower_first maps one character and keeps only the first code point of the result.
 */
#include "engine/chars.hpp"

#include "sys/lower_case.hpp"

#include <cstdint>
#include <iterator>
#include <unicode/umachine.h>
#include <unicode/utf16.h>

namespace tavlo::engine::detail {

void lower_case(const std::u32string& chars, std::u16string& utf16, std::u16string& lowered,
                std::u32string& out) {
    utf16.clear();
    for (char32_t c : chars) {
        if (c >= 0x10000) {
            // Surrogate pair: 0xD7C0 + (c >> 10) equals 0xD800 + ((c - 0x10000) >> 10); U+1F600
            // gives 0xD83D then 0xDE00.
            utf16.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
            utf16.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
        } else {
            utf16.push_back(static_cast<char16_t>(c));
        }
    }
    lowered.resize(utf16.size() * 3 + 8);
    std::size_t length = sys::lower_case(utf16, lowered);
    // A returned length beyond the buffer is the size the mapping needs, so the buffer grows to it
    // and the mapping runs again.
    if (length > lowered.size()) {
        lowered.resize(length);
        length = sys::lower_case(utf16, lowered);
    }
    out.clear();
    const auto len = static_cast<int32_t>(length);
    for (int32_t i = 0; i < len;) {
        UChar32 c;
        U16_NEXT(reinterpret_cast<const UChar*>(lowered.data()), i, len, c);
        out.push_back(static_cast<char32_t>(c));
    }
}

char32_t lower_first(char32_t c) {
    if (is_escaped_byte(c))
        return c;
    char16_t in[2];
    int32_t in_len = 0;
    U16_APPEND_UNSAFE(in, in_len, static_cast<UChar32>(c));
    char16_t out[8];
    const std::size_t length =
        sys::lower_case(std::u16string_view(in, static_cast<std::size_t>(in_len)), out);
    // An empty mapping, or one longer than the eight-unit buffer, leaves the character unchanged.
    if (length == 0 || length > std::size(out))
        return c;
    const auto len = static_cast<int32_t>(length);
    UChar32 first;
    int32_t i = 0;
    U16_NEXT(reinterpret_cast<const UChar*>(out), i, len, first);
    return static_cast<char32_t>(first);
}

} // namespace tavlo::engine::detail
