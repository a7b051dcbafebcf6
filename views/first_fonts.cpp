#include "views/first_fonts.hpp"

#include "catalog/texts.hpp"
#include "theme/ui_font.hpp"
#include "views/diff_view.hpp"

#include <cstdint>
#include <string>

namespace tavlo::views {

namespace {

// The interface text sizes and weights that the toolbar, the side headers and the status line use.
struct InterfaceFace {
    float size;
    std::uint16_t weight;
};
constexpr InterfaceFace first_frame_faces[] = {{13, 400}, {12, 400}, {14, 400}, {14, 700}};

void measure(ui::TextSystem& text, const std::string& sample, const ui::Font& font, float size) {
    const ui::FontRun runs[] = {{sample.size(), font}};
    text.layout_line(sample, size, runs);
}

} // namespace

void load_first_fonts(ui::TextSystem& text, catalog::Lang lang) {
    load_first_fonts(text, lang, [] { return true; });
}

void load_first_fonts(ui::TextSystem& text, catalog::Lang lang, const std::function<bool()>& waiting) {
    // Each size of each font is a font engine of its own, and each is made, with its shaping plan, on
    // the first line laid out in it. The sample holds labels of the language, so that the fonts standing
    // in for its scripts are found too (each script of a line looks up its own: Japanese has three, and
    // the tab holds only katakana); the Japanese characters find the stand-in of the CJK glyphs.
    const catalog::GuiTexts& texts = catalog::gui_texts(lang);
    const std::string sample =
        "Tavlo 比較 " + std::string(texts.tab_text) + " " + std::string(texts.comparing);
    for (const InterfaceFace& face : first_frame_faces) {
        if (!waiting())
            return;
        measure(text, sample, ui::Font{theme::ui_font_family(lang), {}, face.weight, false}, face.size);
    }
    if (waiting())
        measure(text, "Tavlo", code_font(lang), 13);
}

} // namespace tavlo::views
