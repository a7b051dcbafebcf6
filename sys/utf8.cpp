#include "sys/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace tavlo::sys {

bool is_valid_utf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // ASCII runs eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, s + i, 8);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        // One character at a time, relative to i, so that any size fits ICU's 32-bit indices.
        const std::size_t left = n - i;
        const auto length = static_cast<std::int32_t>(left < 4 ? left : 4);
        std::int32_t k = 0;
        UChar32 c;
        U8_NEXT(s + i, k, length, c);
        if (c < 0)
            return false;
        i += static_cast<std::size_t>(k);
    }
    return true;
}

std::string to_text_lossy(std::string_view text) {
    if (is_valid_utf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        // Well-formed characters encode back to their own bytes.
        append_utf8(out, next_code_point(text, i));
    }
    return out;
}

std::u32string code_points(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out.push_back(next_code_point(text, i));
    return out;
}

} // namespace tavlo::sys
