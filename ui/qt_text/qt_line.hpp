#pragma once

#include "ui/font.hpp"
#include "ui/line_layout.hpp"

#include <QTextLayout>

namespace tavlo::ui {

// A line as Qt laid it out, kept with the LineLayout made from it: for the positions of its glyphs,
// which Qt gives one character at a time, and so that a painter can draw it without laying it out again.
class QtLine final : public GlyphPositions {
public:
    // `plain`: laid out in `font` alone, without format ranges.
    QtLine(const QString& text, const QFont& font, const Font& first, bool plain)
        : m_layout(text, font)
        , m_font(first)
        , m_plain(plain) {}

    QTextLayout& layout() { return m_layout; }
    const QTextLayout& layout() const { return m_layout; }
    QTextLine line() const { return m_line; }
    void set_line(QTextLine line) { m_line = line; }

    // The one font of a plain line.
    const Font& font() const { return m_font; }
    bool plain() const { return m_plain; }

    std::vector<ShapedGlyph> all(std::string_view text) override;
    std::optional<float> x_at_or_after(std::string_view text, size_t i) override;

private:
    float x_at(int utf16) const { return static_cast<float>(m_line.cursorToX(utf16)); }

    QTextLayout m_layout;
    QTextLine m_line;
    Font m_font;
    bool m_plain;
};

} // namespace tavlo::ui
