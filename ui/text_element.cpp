/*
 * Turns a string into an element: layout measures its paragraphs through a small cache of answers,
 * prepaint shapes the lines for the width actually given, and paint stacks them one line height
 * apart. The text style is read from the window at layout time and reused by the later phases.
 */
#include "ui/text_element.hpp"

#include "sys/utf8.hpp"
#include "ui/window.hpp"

#include <algorithm>
#include <array>

namespace tavlo::ui {

// Widths that came out of a measurement must wrap the same way when handed back.
static constexpr float wrap_slack = 0.01f;

AnyElement text(std::string content) {
    return AnyElement(TextElement(std::move(content)));
}

namespace {

// The text between hard line breaks; a CR before the LF belongs to the break.
std::vector<std::string_view> paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    for (;;) {
        const size_t lf = text.find('\n');
        std::string_view para = text.substr(0, lf);
        if (lf != std::string_view::npos && para.ends_with('\r'))
            para.remove_suffix(1);
        out.push_back(para);
        // A trailing line feed yields a last empty paragraph, so "a\r\nb\n" gives "a", "b" and "";
        // empty text gives one empty paragraph.
        if (lf == std::string_view::npos)
            return out;
        text.remove_prefix(lf + 1);
    }
}

} // namespace

std::vector<TextRun> TextElement::runs_for(size_t len) const {
    // One run covers the whole paragraph in the style's font and colour.
    return {TextRun{len, m_style.font(), m_style.color, std::nullopt, std::nullopt}};
}

LayoutId TextElement::request_layout(Window& window, App&) {
    m_style = window.text_style();
    WindowTextSystem* ts = &window.text_system();
    // The layout asks a text again with the same room while it resolves the line its parent lays out:
    // the last few answers are kept.
    struct Answer {
        std::optional<float> known_w, known_h, avail_w;
        Size size;
    };
    // answers and count live inside the mutable lambda, so each layout request starts with an
    // empty cache.
    auto measure = [this, ts, answers = std::array<Answer, 4>{},
                    count = size_t{0}](std::optional<float> known_w, std::optional<float> known_h,
                                       std::optional<float> avail_w, std::optional<float>) mutable -> Size {
        // Only filled slots are searched, and the unnamed fourth argument plays no part in the
        // key.
        for (size_t k = 0; k < std::min(count, answers.size()); ++k)
            if (answers[k].known_w == known_w && answers[k].known_h == known_h &&
                answers[k].avail_w == avail_w)
                return answers[k].size;
        const Size size = measure_text(*ts, known_w, known_h, avail_w);
        // Slots are overwritten round-robin: the fifth answer replaces the first.
        answers[count++ % answers.size()] = {known_w, known_h, avail_w, size};
        return size;
    };
    return window.request_measured_layout(Style{}, std::move(measure));
}

Size TextElement::measure_text(WindowTextSystem& ts, std::optional<float> known_w,
                               std::optional<float> known_h, std::optional<float> avail_w) const {
    // A known width wins over the available one as the wrap limit; with neither, nothing wraps.
    const std::optional<float> limit = known_w ? known_w : avail_w;
    float widest = 0;
    size_t count = 0;
    for (std::string_view para : paragraphs(m_content)) {
        auto runs = runs_for(para.size());
        ShapedLine line = ts.shape_line(para, m_style.font_size, runs);
        if (!m_style.wrap || !limit || line.width() <= *limit + wrap_slack) {
            widest = std::max(widest, line.width());
            ++count;
            continue;
        }
        auto starts = ts.wrap_line(para, m_style.font_size, runs, *limit + wrap_slack);
        for (size_t k = 0; k < starts.size(); ++k) {
            size_t end = k + 1 < starts.size() ? starts[k + 1] : para.size();
            // Widths come from the unwrapped shaping, so blanks before each break count toward a
            // line's width.
            widest = std::max(widest, line.x_for_index(end) - line.x_for_index(starts[k]));
        }
        count += starts.size();
    }
    // Known dimensions pass through unchanged; otherwise height is lines times line height, e.g.
    // three lines at 20 px give 60.
    return {known_w.value_or(widest), known_h.value_or(m_style.line_height_px() * static_cast<float>(count))};
}

void TextElement::prepaint(Bounds bounds, Window& window, App&) {
    m_lines.clear();
    for (std::string_view para : paragraphs(m_content))
        shape_paragraph(para, bounds.size.width, window.text_system());
}

void TextElement::shape_paragraph(std::string_view para, float width, WindowTextSystem& ts) {
    const float size = m_style.font_size;
    ShapedLine whole = ts.shape_line(para, size, runs_for(para.size()));
    // Text that fits, or that neither wraps nor truncates, stays on one line even if it overflows.
    if (whole.width() <= width + wrap_slack || (!m_style.wrap && !m_style.ellipsis)) {
        m_lines.push_back(std::move(whole));
        return;
    }
    if (!m_style.wrap) {
        // The longest start of the text that fits together with the ellipsis.
        ShapedLine dots = ts.shape_line(ellipsis, size, runs_for(ellipsis.size()));
        // The ellipsis width is reserved first; if room is negative, no glyph fits and only the
        // ellipsis shows.
        float room = width - dots.width();
        size_t cut = 0;
        for (const auto& g : whole.layout().glyphs()) {
            size_t next = g.index;
            // next moves past this glyph's code point, so the cut falls on a code-point boundary.
            sys::next_code_point(para, next);
            // The scan stops at the first glyph whose end passes the room; the glyphs before it
            // stay.
            if (whole.x_for_index(next) > room + wrap_slack)
                break;
            cut = next;
        }
        std::string shown = std::string(para.substr(0, cut)) + std::string(ellipsis);
        m_lines.push_back(ts.shape_line(shown, size, runs_for(shown.size())));
        return;
    }
    auto starts = ts.wrap_line(para, size, runs_for(para.size()), width + wrap_slack);
    for (size_t k = 0; k < starts.size(); ++k) {
        size_t end = k + 1 < starts.size() ? starts[k + 1] : para.size();
        std::string_view part = para.substr(starts[k], end - starts[k]);
        // Blanks where the line broke are dropped, so they are not shaped at its end.
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        m_lines.push_back(ts.shape_line(part, size, runs_for(part.size())));
    }
}

void TextElement::paint(Bounds bounds, Window& window, App&) {
    float lh = m_style.line_height_px();
    for (size_t k = 0; k < m_lines.size(); ++k)
        m_lines[k].paint({bounds.origin.x, bounds.origin.y + lh * static_cast<float>(k)}, lh, window);
}

} // namespace tavlo::ui
