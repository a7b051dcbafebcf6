#pragma once

#include "ui/color.hpp"
#include "ui/font.hpp"
#include "ui/geometry.hpp"
#include "ui/line_layout.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlo::ui {

// What a platform's text system does: measure fonts and shape lines. Everything else about text
// (caching, decoration, wrapping) is built on these three.
class TextSystem {
public:
    virtual ~TextSystem() = default;

    virtual LineLayout layout_line(std::string_view text, float font_size, std::span<const FontRun> runs) = 0;

    // The advance of one character, or none when no font has a glyph for it.
    virtual std::optional<float> advance(const Font& font, float font_size, char32_t ch) = 0;

    virtual float ascent(const Font& font, float font_size) = 0;
    virtual float descent(const Font& font, float font_size) = 0;
};

struct Underline {
    float thickness = 1;
    std::optional<Rgba> color; // the run's colour when absent
};

// A stretch of a line in one font and look.
struct TextRun {
    size_t len = 0;
    Font font;
    Rgba color;
    std::optional<Rgba> background;
    std::optional<Underline> underline;
};

class Window;

// A shaped line with the colours of its runs, ready to paint.
class ShapedLine {
public:
    ShapedLine() = default;
    ShapedLine(std::shared_ptr<const LineLayout> layout, std::vector<TextRun> runs)
        : m_layout(std::move(layout))
        , m_runs(std::move(runs)) {}

    const LineLayout& layout() const { return *m_layout; }
    const std::vector<TextRun>& runs() const { return m_runs; }
    float width() const { return m_layout ? m_layout->width : 0; }
    float advance() const { return m_layout ? m_layout->advance : 0; }
    size_t len() const { return m_layout ? m_layout->text.size() : 0; }

    float x_for_index(size_t i) const { return m_layout ? m_layout->x_for_index(i) : 0; }
    std::optional<size_t> index_for_x(float x) const { return m_layout ? m_layout->index_for_x(x) : 0; }
    size_t closest_index_for_x(float x) const { return m_layout ? m_layout->closest_index_for_x(x) : 0; }

    // The backgrounds of runs that have one, each as tall as the line.
    void paint_background(Point origin, float line_height, Window& window) const;
    // The glyphs and underlines, with the text centred vertically in a line of the given height.
    void paint(Point origin, float line_height, Window& window) const;

private:
    std::shared_ptr<const LineLayout> m_layout;
    std::vector<TextRun> m_runs;
};

// A window's door to the platform text system. A line shaped once is reused within the frame and by
// the next one, so that a frame shapes only the lines that are new.
class WindowTextSystem {
public:
    explicit WindowTextSystem(std::shared_ptr<TextSystem> platform)
        : m_platform(std::move(platform)) {}

    ShapedLine shape_line(std::string_view text, float font_size, std::vector<TextRun> runs);

    // Byte offsets at which the lines of a text wrapped at the given width begin (the first is 0). A line
    // breaks after blanks or before a wide character, and always after a line feed; a word longer than the
    // width breaks anywhere.
    std::vector<size_t> wrap_line(std::string_view text, float font_size, const std::vector<TextRun>& runs,
                                  float width);

    std::optional<float> advance(const Font& font, float font_size, char32_t ch) {
        return m_platform->advance(font, font_size, ch);
    }
    float ascent(const Font& font, float font_size) { return m_platform->ascent(font, font_size); }
    float descent(const Font& font, float font_size) { return m_platform->descent(font, font_size); }

    // Lines of the frame before the last are forgotten.
    void finish_frame();

    // How many lines the platform has shaped so far.
    size_t shaped_count() const { return m_shaped; }

private:
    std::shared_ptr<const LineLayout> layout(std::string_view text, float font_size,
                                             const std::vector<TextRun>& runs);

    struct Line {
        std::shared_ptr<const LineLayout> layout;
        std::uint64_t frame = 0; // the last frame that asked for it
    };

    std::shared_ptr<TextSystem> m_platform;
    // One table for both frames: most lines of a frame were in the one before, and are only stamped.
    std::unordered_map<std::string, Line> m_lines;
    std::uint64_t m_frame = 0;
    std::string m_key;
    size_t m_shaped = 0;
};

} // namespace tavlo::ui
