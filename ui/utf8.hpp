#pragma once

#include <string_view>

namespace tavlo::ui {

// The character that starts at byte i of valid UTF-8 text, and how many bytes it takes.
struct Utf8Char {
    char32_t ch = 0;
    size_t len = 1;
};

inline Utf8Char decode_utf8(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80)
        return {c, 1};
    if ((c >> 5) == 0x6 && i + 1 < s.size())
        return {static_cast<char32_t>(((c & 0x1f) << 6) | (b(i + 1) & 0x3f)), 2};
    if ((c >> 4) == 0xe && i + 2 < s.size())
        return {static_cast<char32_t>(((c & 0x0f) << 12) | ((b(i + 1) & 0x3f) << 6) | (b(i + 2) & 0x3f)), 3};
    if ((c >> 3) == 0x1e && i + 3 < s.size())
        return {static_cast<char32_t>(((c & 0x07) << 18) | ((b(i + 1) & 0x3f) << 12) |
                                      ((b(i + 2) & 0x3f) << 6) | (b(i + 3) & 0x3f)),
                4};
    return {0xfffd, 1};
}

} // namespace tavlo::ui
