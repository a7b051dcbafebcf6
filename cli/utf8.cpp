#include "cli/utf8.hpp"

#include <unicode/uchar.h>

namespace tavlo::cli {

namespace {

// Length of the well-formed sequence starting at `pos`, or the length of its maximal malformed
// subpart (at least 1) as a negative number.
int sequence_length(std::string_view s, std::size_t pos, char32_t& out) {
    auto c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) {
        out = c;
        return 1;
    }
    int len;
    unsigned lo = 0x80, hi = 0xBF;
    char32_t value;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        value = c & 0x0F;
        if (c == 0xE0)
            lo = 0xA0;
        if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        value = c & 0x07;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F;
    } else {
        return -1;
    }
    for (int k = 1; k < len; ++k) {
        if (pos + k >= s.size())
            return -k;
        auto b = static_cast<unsigned char>(s[pos + k]);
        unsigned l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
        if (b < l || b > h)
            return -k;
        value = (value << 6) | (b & 0x3F);
    }
    out = value;
    return len;
}

} // namespace

bool is_white_space(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string to_text(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t c;
        int n = sequence_length(bytes, pos, c);
        if (n > 0) {
            out.append(bytes.substr(pos, static_cast<std::size_t>(n)));
            pos += static_cast<std::size_t>(n);
        } else {
            out += "\xEF\xBF\xBD";
            pos += static_cast<std::size_t>(-n);
        }
    }
    return out;
}

char32_t next_char(std::string_view text, std::size_t& pos) {
    char32_t c;
    int n = sequence_length(text, pos, c);
    if (n > 0) {
        pos += static_cast<std::size_t>(n);
        return c;
    }
    pos += static_cast<std::size_t>(-n);
    return U'\uFFFD';
}

} // namespace tavlo::cli
