/*
 * Answers glyph position queries for a Qt-laid-out line by walking the UTF-8 text one code point
 * at a time, counting UTF-16 units as QString does, and taking the line's cursor x at each offset.
 */
#include "ui/qt_text/qt_line.hpp"

#include "sys/utf8.hpp"

namespace tavlo::ui {

namespace {

int utf16_length(char32_t ch) {
    return ch >= 0x10000 ? 2 : 1;
}

} // namespace

std::vector<ShapedGlyph> QtLine::all(std::string_view text) {
    std::vector<ShapedGlyph> out;
    int u = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const char32_t ch = sys::next_code_point(text, i);
        out.push_back({x_at(u), at});
        u += utf16_length(ch);
    }
    return out;
}

std::optional<float> QtLine::x_at_or_after(std::string_view text, size_t i) {
    int u = 0;
    // Gives the x of the first character starting at or after byte i, and nothing when i lies past
    // the last character's start.
    for (size_t at = 0; at < text.size();) {
        if (at >= i)
            return x_at(u);
        u += utf16_length(sys::next_code_point(text, at));
    }
    return std::nullopt;
}

} // namespace tavlo::ui
