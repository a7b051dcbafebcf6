#include "sys/utf8.hpp"

#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tavlo::sys {

namespace {

// Whether the 64 bytes at s are all ASCII.
bool ascii_block(const unsigned char* s) {
#ifdef __SSE2__
    auto load = [s](int at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at)); };
    const __m128i any = _mm_or_si128(_mm_or_si128(load(0), load(16)), _mm_or_si128(load(32), load(48)));
    return _mm_movemask_epi8(any) == 0;
#else
    std::uint64_t words[8];
    std::memcpy(words, s, 64);
    std::uint64_t any = 0;
    for (std::uint64_t word : words)
        any |= word;
    return (any & 0x8080808080808080ull) == 0;
#endif
}

// Where the run of ASCII bytes from s[i] ends (n when it goes to the end): 64 bytes at a time, then
// eight, then one.
std::size_t ascii_end(const unsigned char* s, std::size_t i, std::size_t n) {
    while (i + 64 <= n && ascii_block(s + i))
        i += 64;
    while (i + 8 <= n) {
        std::uint64_t word;
        std::memcpy(&word, s + i, 8);
        if (word & 0x8080808080808080ull)
            break;
        i += 8;
    }
    while (i < n && s[i] < 0x80)
        ++i;
    return i;
}

} // namespace

bool is_ascii(std::string_view text) {
    return ascii_end(reinterpret_cast<const unsigned char*>(text.data()), 0, text.size()) == text.size();
}

bool is_valid_utf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        i = ascii_end(s, i, n);
        if (i >= n)
            break;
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
