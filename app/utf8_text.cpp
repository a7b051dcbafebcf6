/*
 * Checks and repairs UTF-8 through one decoder, sequence_at, which both public functions step with
 * from the start of the bytes. is_valid_utf8 stops at the first ill-formed spot. to_text_lossy
 * copies each well-formed sequence and writes one U+FFFD per ill-formed subpart, resuming after
 * the bytes that sequence_at reports in bad.
 */
#include "app/utf8_text.hpp"

#include <cstdint>

namespace tavlo::app {

namespace {

// The length of the well-formed sequence at i, or 0 with `bad` the length of the ill-formed subpart.
std::size_t sequence_at(std::string_view s, std::size_t i, std::size_t& bad) {
    // Reads bytes as unsigned, so the range tests below hold whatever the signedness of char.
    auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t c = b(i);
    // A lead byte that starts no sequence is an ill-formed subpart of length 1.
    bad = 1;
    if (c < 0x80)
        return 1;
    std::size_t len = 0;
    // lo and hi bound only the second byte: E0 and F0 raise lo to reject overlong forms, ED lowers
    // hi to reject surrogates, F4 lowers hi to stay at or below U+10FFFF.
    std::uint8_t lo = 0x80;
    std::uint8_t hi = 0xbf;
    if (c >= 0xc2 && c <= 0xdf) {
        len = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        len = 3;
        if (c == 0xe0)
            lo = 0xa0;
        if (c == 0xed)
            hi = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        len = 4;
        if (c == 0xf0)
            lo = 0x90;
        if (c == 0xf4)
            hi = 0x8f;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        // A sequence cut off by the end of the input fails, with bad counting the bytes accepted
        // so far.
        if (i + k >= s.size())
            return 0;
        const std::uint8_t t = b(i + k);
        if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xbf))
            return 0;
        // Example: E2 82 41 gives bad 2 and returns 0, so the lossy form writes one U+FFFD and
        // resumes at 41.
        bad = k + 1;
    }
    return len;
}

} // namespace

bool is_valid_utf8(std::string_view bytes) {
    std::size_t i = 0;
    std::size_t bad = 0;
    while (i < bytes.size()) {
        const std::size_t n = sequence_at(bytes, i, bad);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string to_text_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    std::size_t bad = 0;
    while (i < bytes.size()) {
        const std::size_t n = sequence_at(bytes, i, bad);
        if (n) {
            out.append(bytes.substr(i, n));
            i += n;
        } else {
            out.append("\xEF\xBF\xBD");
            i += bad;
        }
    }
    return out;
}

} // namespace tavlo::app
