#pragma once

#include "ui/element.hpp"
#include "ui/style.hpp"
#include "ui/text_system.hpp"

#include <string>
#include <vector>

namespace tavlo::ui {

// Text in the inherited text style: wrapped at the width it gets, or on one line (cut with "…" when the
// style asks for it and the line does not fit). A line feed always starts a new line.
class TextElement : public Element {
public:
    static constexpr std::string_view ellipsis = "…";

    explicit TextElement(std::string content)
        : m_content(std::move(content)) {}

    LayoutId request_layout(Window& window, App& app) override;
    void prepaint(Bounds bounds, Window& window, App& app) override;
    void paint(Bounds bounds, Window& window, App& app) override;

    // The lines as shaped for the last prepaint.
    const std::vector<ShapedLine>& lines() const { return m_lines; }

private:
    std::vector<TextRun> runs_for(size_t len) const;
    // The size of the text given what is known of its own size and the width there is.
    Size measure_text(WindowTextSystem& ts, std::optional<float> known_w, std::optional<float> known_h,
                      std::optional<float> avail_w) const;
    // Appends the lines of one paragraph (text without line feeds) at this width.
    void shape_paragraph(std::string_view para, float width, WindowTextSystem& ts);

    std::string m_content;
    TextStyle m_style;
    std::vector<ShapedLine> m_lines;
};

} // namespace tavlo::ui
