/*
 * Builds the visible forms of controls at compile time and writes text one character at a time.
 * Printable ASCII and TAB pass byte by byte; anything else is decoded by next_code_point. A
 * control then becomes its picture, any U+FFFD (one in the text, or one standing for ill-formed
 * bytes) becomes the three-byte replacement, and any other character keeps its own bytes.
 */
#include "sys/visible_controls.hpp"

#include "sys/utf8.hpp"

#include <array>

namespace tavlo::sys {

namespace {

struct Pictures {
    // "^@" … "^_" for 0x00-0x1F, then "^?" for DEL.
    std::array<std::array<char, 2>, 33> caret{};
    // "\u{80}" … "\u{9F}".
    std::array<std::array<char, 6>, 32> c1{};

    constexpr Pictures() {
        // The caret form is '@' plus the code: 0x1B gives '@' + 27 = '[', so ESC shows as ^[, and
        // 0x0D shows as ^M.
        for (unsigned i = 0; i < 32; ++i)
            caret[i] = {'^', static_cast<char>('@' + i)};
        caret[32] = {'^', '?'};
        constexpr char hex[] = "0123456789ABCDEF";
        for (unsigned i = 0; i < 32; ++i) {
            const unsigned c = 0x80 + i;
            c1[i] = {'\\', 'u', '{', hex[c >> 4], hex[c & 0xF], '}'};
        }
    }
};

constexpr Pictures s_pictures;

constexpr std::string_view s_replacement = "\xEF\xBF\xBD";

} // namespace

std::string_view control_picture(char32_t c) {
    if (c == '\t')
        return {};
    // Codes 0..31 index caret directly; TAB was already taken out above.
    if (c < 0x20)
        return {s_pictures.caret[c].data(), 2};
    if (c == 0x7F)
        return {s_pictures.caret[32].data(), 2};
    if (c >= 0x80 && c <= 0x9F)
        return {s_pictures.c1[c - 0x80].data(), 6};
    return {};
}

VisibleChar next_visible_char(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    const char32_t c = next_code_point(text, pos);
    if (const std::string_view picture = control_picture(c); !picture.empty())
        return {picture, c};
    // Both a U+FFFD that was there and one that stands for ill-formed bytes.
    if (c == 0xFFFD)
        return {s_replacement, c};
    return {text.substr(start, pos - start), c};
}

std::string show_controls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_visible(out, text);
    return out;
}

void append_visible(std::string& out, std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        // Printable ASCII and TAB pass as they are.
        if ((byte >= 0x20 && byte < 0x7F) || byte == '\t') {
            // Here one byte is one character, so nothing is decoded.
            out += text[pos++];
            continue;
        }
        out += next_visible_char(text, pos).bytes;
    }
}

} // namespace tavlo::sys
