#include "views/first_fonts.hpp"

#include "theme/ui_font.hpp"
#include "views/diff_view.hpp"

#include <string>

namespace tavlo::views {

void load_first_fonts(ui::TextSystem& text, catalog::Lang lang) {
    const ui::Font interface_font{theme::ui_font_family(lang), {}, 400, false};
    const std::string sample = "Tavlo 比較";
    const ui::FontRun runs[] = {{sample.size(), interface_font}};
    text.layout_line(sample, 13, runs);
    text.ascent(code_font(lang), 13);
}

} // namespace tavlo::views
