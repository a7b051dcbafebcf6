#include "sys/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace tavlo::sys {

namespace {

constexpr char32_t replacement = 0xFFFD;

// The bounds of a multi-byte sequence's second byte, by lead byte; {0, 0} for bytes that cannot lead.
struct LeadInfo {
    std::uint8_t needed;
    std::uint8_t lower;
    std::uint8_t upper;
};

constexpr LeadInfo lead_info(std::uint8_t b) {
    if (b >= 0xC2 && b <= 0xDF)
        return {1, 0x80, 0xBF};
    if (b == 0xE0)
        return {2, 0xA0, 0xBF};
    if (b == 0xED)
        return {2, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF)
        return {2, 0x80, 0xBF};
    if (b == 0xF0)
        return {3, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3)
        return {3, 0x80, 0xBF};
    if (b == 0xF4)
        return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

// Length of the valid sequence starting at s[i], or 0 when it is malformed or cut off.
std::size_t valid_sequence(const unsigned char* s, std::size_t i, std::size_t n) {
    const LeadInfo info = lead_info(s[i]);
    if (info.needed == 0 || n - i <= info.needed)
        return 0;
    if (s[i + 1] < info.lower || s[i + 1] > info.upper)
        return 0;
    for (std::size_t k = 2; k <= info.needed; ++k)
        if ((s[i + k] & 0xC0) != 0x80)
            return 0;
    return info.needed + 1;
}

} // namespace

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
        const std::size_t len = valid_sequence(s, i, n);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

std::string to_text_lossy(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        const LeadInfo info = lead_info(b);
        if (info.needed == 0) {
            append_utf8(out, replacement);
            ++i;
            continue;
        }
        // Take continuation bytes while they fit; stop at the first that does not.
        std::size_t k = 1;
        bool ok = true;
        for (; k <= info.needed; ++k) {
            if (i + k >= n) {
                ok = false;
                break;
            }
            const unsigned char lo = k == 1 ? info.lower : 0x80;
            const unsigned char hi = k == 1 ? info.upper : 0xBF;
            if (s[i + k] < lo || s[i + k] > hi) {
                ok = false;
                break;
            }
        }
        if (!ok) {
            append_utf8(out, replacement);
            i += k; // the offending byte (if any) is read again
            continue;
        }
        out.append(text.substr(i, info.needed + 1));
        i += info.needed + 1;
    }
    return out;
}

} // namespace tavlo::sys
