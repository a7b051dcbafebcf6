/*
 * Shapes text through the platform and paints it. WindowTextSystem caches line layouts under a
 * byte key of text, size and fonts. ShapedLine pairs a shared layout with its runs to paint
 * colours, backgrounds and underlines, and wrap_line finds the byte offsets where lines begin.
 * finish_frame drops every layout not used since its previous call.
 */
#include "ui/text_system.hpp"

#include "sys/utf8.hpp"
#include "ui/window.hpp"

namespace tavlo::ui {

void ShapedLine::paint_background(Point origin, float line_height, Window& window) const {
    if (!m_layout)
        return;
    size_t start = 0;
    for (const auto& run : m_runs) {
        size_t end = start + run.len;
        if (run.background) {
            float x0 = m_layout->x_for_index(start);
            float x1 = m_layout->x_for_index(end);
            window.paint_quad(fill({{origin.x + x0, origin.y}, {x1 - x0, line_height}}, *run.background));
        }
        start = end;
    }
}

void ShapedLine::paint(Point origin, float line_height, Window& window) const {
    if (!m_layout)
        return;
    float text_height = m_layout->ascent + m_layout->descent;
    // Centres the glyph box in the line: with line height 20, ascent 12 and descent 4, the
    // baseline sits at origin.y + 14.
    float baseline = origin.y + (line_height - text_height) / 2 + m_layout->ascent;
    TextPrimitive text;
    text.origin = {origin.x, baseline};
    text.layout = m_layout;
    size_t start = 0;
    for (const auto& run : m_runs) {
        size_t end = start + run.len;
        text.colors.push_back({start, end, run.color});
        if (run.underline) {
            float x0 = m_layout->x_for_index(start);
            float x1 = m_layout->x_for_index(end);
            // An underline without its own colour takes the run's colour and sits one unit below
            // the baseline.
            Rgba color = run.underline->color.value_or(run.color);
            window.paint_quad(
                fill({{origin.x + x0, baseline + 1}, {x1 - x0, run.underline->thickness}}, color));
        }
        start = end;
    }
    window.paint_text(std::move(text));
}

namespace {

// The key of a layout in the frame caches. Every part is written with its length first, so that no two
// inputs share a key. Built for every text of every frame, most of which are found: plain appends, no
// formatting.
template <class T> void append_raw(std::string& key, T value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void append_counted(std::string& key, std::string_view text) {
    // Because lengths come first, family "ab" plus fallback "c" cannot collide with "a" plus "bc".
    append_raw(key, text.size());
    key.append(text);
}

// Fills `key` (reused between calls, so that a found line costs no allocation).
void fill_cache_key(std::string& key, std::string_view text, float font_size,
                    const std::vector<TextRun>& runs) {
    key.clear();
    append_counted(key, text);
    append_raw(key, font_size);
    for (const auto& run : runs) {
        // Colours and decorations are left out, so runs differing only in those share one layout.
        append_raw(key, run.len);
        append_raw(key, run.font.weight);
        append_raw(key, run.font.italic);
        append_counted(key, run.font.family);
        append_raw(key, run.font.fallbacks.size());
        for (const auto& f : run.font.fallbacks)
            append_counted(key, f);
    }
}

} // namespace

std::shared_ptr<const LineLayout> WindowTextSystem::layout(std::string_view text, float font_size,
                                                           const std::vector<TextRun>& runs) {
    fill_cache_key(m_key, text, font_size, runs);
    if (auto it = m_lines.find(m_key); it != m_lines.end()) {
        it->second.frame = m_frame;
        return it->second.layout;
    }
    std::vector<FontRun> font_runs;
    font_runs.reserve(runs.size());
    for (const auto& run : runs)
        font_runs.push_back({run.len, run.font});
    // On a miss the platform shapes the line; m_shaped counts these misses.
    auto made = std::make_shared<const LineLayout>(m_platform->layout_line(text, font_size, font_runs));
    ++m_shaped;
    m_lines.emplace(m_key, Line{made, m_frame});
    return made;
}

ShapedLine WindowTextSystem::shape_line(std::string_view text, float font_size, std::vector<TextRun> runs) {
    auto shared = layout(text, font_size, runs);
    return ShapedLine(std::move(shared), std::move(runs));
}

static bool is_wide(char32_t ch) {
    return ch >= 0x1100;
}

std::vector<size_t> WindowTextSystem::wrap_line(std::string_view text, float font_size,
                                                const std::vector<TextRun>& runs, float width) {
    std::vector<size_t> starts{0};
    auto line = layout(text, font_size, runs);
    const auto& glyphs = line->glyphs();
    float line_start_x = 0;
    size_t line_first_glyph = 0;
    size_t opportunity = 0; // glyph index at which a new line may begin; 0 = none yet
    for (size_t k = 0; k < glyphs.size(); ++k) {
        size_t at = glyphs[k].index;
        const char32_t ch = sys::next_code_point(text, at);
        // A line feed forces a break before the next glyph, with no width check.
        if (ch == '\n') {
            if (k + 1 < glyphs.size()) {
                starts.push_back(glyphs[k + 1].index);
                line_start_x = glyphs[k + 1].x;
                line_first_glyph = k + 1;
                opportunity = 0;
            }
            continue;
        }
        // A wide character may begin a new line, unless it already begins one.
        if (k > line_first_glyph && is_wide(ch))
            opportunity = k;
        float end = k + 1 < glyphs.size() ? glyphs[k + 1].x : line->width;
        bool blank = ch == ' ' || ch == '\t';
        // Only a non-blank glyph that overflows and is not the line's first causes a break, so
        // blanks may hang past the edge and a glyph wider than width keeps a line to itself.
        if (!blank && end - line_start_x > width && k > line_first_glyph) {
            // The last opportunity in this line wins, else the overflowing glyph starts the next
            // line: in "ab cd" with room for "ab c", d overflows and the break falls before c.
            size_t brk = opportunity > line_first_glyph ? opportunity : k;
            starts.push_back(glyphs[brk].index);
            line_start_x = glyphs[brk].x;
            line_first_glyph = brk;
            opportunity = 0;
        }
        if (blank && k + 1 < glyphs.size())
            opportunity = k + 1;
    }
    return starts;
}

void WindowTextSystem::finish_frame() {
    // Keeps only the layouts used in the frame now ending, then moves to the next frame number.
    std::erase_if(m_lines, [&](const auto& entry) { return entry.second.frame != m_frame; });
    ++m_frame;
}

} // namespace tavlo::ui
