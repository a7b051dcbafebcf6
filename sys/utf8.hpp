#pragma once

// UTF-8 checks and conversions shared by every layer: text arrives as bytes (files, names, arguments,
// the environment) and becomes text here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unicode/utf8.h>

namespace tavlo::sys {

// Appends the UTF-8 form of a code point. Inline: character loops call it once per character.
inline void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The code point at byte `pos` of `text`, which must be inside it, and advances `pos` past it; each maximal
// ill-formed subpart reads as one U+FFFD. Inline: character loops call it once per character.
inline char32_t next_code_point(std::string_view text, std::size_t& pos) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data()) + pos;
    if (s[0] < 0x80) {
        ++pos;
        return s[0];
    }
    // Indices are relative to `pos`, so texts of any size fit ICU's 32-bit ones.
    const std::size_t left = text.size() - pos;
    const auto length = static_cast<std::int32_t>(left < 4 ? left : 4);
    std::int32_t i = 0;
    UChar32 c;
    U8_NEXT_OR_FFFD(s, i, length, c);
    pos += static_cast<std::size_t>(i);
    return static_cast<char32_t>(c);
}

// The code points of the bytes, read as by next_code_point.
std::u32string code_points(std::string_view bytes);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// No byte above 0x7F: every byte is one character.
bool is_ascii(std::string_view bytes);

// The bytes as text, each maximal ill-formed subpart replaced by one U+FFFD.
std::string to_text_lossy(std::string_view bytes);

} // namespace tavlo::sys
