#include "ui/text_element.hpp"

#include "ui/utf8.hpp"
#include "ui/window.hpp"

#include <algorithm>

namespace tavlo::ui {

// Widths that came out of a measurement must wrap the same way when handed back.
static constexpr float wrap_slack = 0.01f;

AnyElement text(std::string content) {
    return AnyElement(TextElement(std::move(content)));
}

std::vector<TextRun> TextElement::runs_for(size_t len) const {
    return {TextRun{len, m_style.font(), m_style.color, std::nullopt, std::nullopt}};
}

LayoutId TextElement::request_layout(Window& window, App&) {
    m_style = window.text_style();
    WindowTextSystem* ts = &window.text_system();
    auto measure = [this, ts](std::optional<float> known_w, std::optional<float> known_h,
                              std::optional<float> avail_w, std::optional<float>) -> Size {
        float lh = m_style.line_height_px();
        auto runs = runs_for(m_content.size());
        ShapedLine line = ts->shape_line(m_content, m_style.font_size, runs);
        std::optional<float> limit = known_w ? known_w : avail_w;
        if (!m_style.wrap || !limit || line.width() <= *limit + wrap_slack)
            return {known_w.value_or(line.width()), known_h.value_or(lh)};
        auto starts = ts->wrap_line(m_content, m_style.font_size, runs, *limit + wrap_slack);
        float widest = 0;
        for (size_t k = 0; k < starts.size(); ++k) {
            size_t end = k + 1 < starts.size() ? starts[k + 1] : m_content.size();
            widest = std::max(widest, line.x_for_index(end) - line.x_for_index(starts[k]));
        }
        return {known_w.value_or(widest), known_h.value_or(lh * static_cast<float>(starts.size()))};
    };
    return window.request_measured_layout(Style{}, std::move(measure));
}

void TextElement::prepaint(Bounds bounds, Window& window, App&) {
    m_lines.clear();
    WindowTextSystem& ts = window.text_system();
    float size = m_style.font_size;
    ShapedLine whole = ts.shape_line(m_content, size, runs_for(m_content.size()));
    if (whole.width() <= bounds.size.width + wrap_slack || (!m_style.wrap && !m_style.ellipsis)) {
        m_lines.push_back(std::move(whole));
        return;
    }
    if (!m_style.wrap) {
        // The longest start of the text that fits together with the ellipsis.
        ShapedLine dots = ts.shape_line(ellipsis, size, runs_for(ellipsis.size()));
        float room = bounds.size.width - dots.width();
        size_t cut = 0;
        for (const auto& g : whole.layout().glyphs) {
            size_t next = g.index + decode_utf8(m_content, g.index).len;
            if (whole.x_for_index(next) > room + wrap_slack)
                break;
            cut = next;
        }
        std::string shown = m_content.substr(0, cut) + std::string(ellipsis);
        m_lines.push_back(ts.shape_line(shown, size, runs_for(shown.size())));
        return;
    }
    auto starts = ts.wrap_line(m_content, size, runs_for(m_content.size()), bounds.size.width + wrap_slack);
    for (size_t k = 0; k < starts.size(); ++k) {
        size_t end = k + 1 < starts.size() ? starts[k + 1] : m_content.size();
        std::string part = m_content.substr(starts[k], end - starts[k]);
        while (!part.empty() && part.back() == ' ')
            part.pop_back();
        m_lines.push_back(ts.shape_line(part, size, runs_for(part.size())));
    }
}

void TextElement::paint(Bounds bounds, Window& window, App&) {
    float lh = m_style.line_height_px();
    for (size_t k = 0; k < m_lines.size(); ++k)
        m_lines[k].paint({bounds.origin.x, bounds.origin.y + lh * static_cast<float>(k)}, lh, window);
}

} // namespace tavlo::ui
