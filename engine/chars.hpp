#pragma once

// Characters as the line comparison sees them. Lines are normally valid UTF-8; a byte that does not
// start a valid sequence is read as a character of its own, 0xDC00 + byte (a lone surrogate, which
// valid UTF-8 never holds).

#include "sys/utf8.hpp"
#include "sys/white_space.hpp"

#include <cstddef>
#include <string>

// next_char, append_char and is_white_space run once per character of every line compared: inline.

namespace tavlo::engine::detail {

inline constexpr char32_t escaped_byte_base = 0xDC00;

inline bool is_escaped_byte(char32_t c) {
    return c >= escaped_byte_base + 0x80 && c <= escaped_byte_base + 0xFF;
}

// Reads the character at s[i] and advances i.
inline char32_t next_char(const unsigned char* s, std::size_t n, std::size_t& i) {
    const unsigned char b = s[i];
    if (b < 0x80) {
        ++i;
        return b;
    }
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t c = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        c = b & 0x0F;
        lo = b == 0xE0 ? 0xA0 : 0x80;
        hi = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        c = b & 0x07;
        lo = b == 0xF0 ? 0x90 : 0x80;
        hi = b == 0xF4 ? 0x8F : 0xBF;
    }
    if (need == 0 || n - i <= need || s[i + 1] < lo || s[i + 1] > hi) {
        ++i;
        return escaped_byte_base + b;
    }
    for (std::size_t k = 1; k <= need; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
            ++i;
            return escaped_byte_base + b;
        }
        c = c << 6 | (s[i + k] & 0x3F);
    }
    i += need + 1;
    return c;
}

// Appends a character read by next_char: an escaped byte as that byte, anything else as UTF-8.
inline void append_char(std::string& out, char32_t c) {
    if (is_escaped_byte(c))
        out.push_back(static_cast<char>(c - escaped_byte_base));
    else
        sys::append_utf8(out, c);
}

// The White_Space property; an escaped byte never has it.
inline bool is_white_space(char32_t c) {
    if (c < 0x80)
        return c == ' ' || (c >= 0x09 && c <= 0x0D);
    return !is_escaped_byte(c) && sys::is_white_space(c);
}

// The full lower-case mapping of a whole text (root locale, final sigma included). utf16 and lowered
// are buffers of the caller, reused from call to call.
void lower_case(const std::u32string& chars, std::u16string& utf16, std::u16string& lowered,
                std::u32string& out);

// The first character of a single character's full lower-case mapping, or the character itself.
char32_t lower_first(char32_t c);

} // namespace tavlo::engine::detail
