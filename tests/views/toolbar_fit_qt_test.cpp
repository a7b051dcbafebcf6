// The toolbar of the main window laid out with the Qt text system and the installed fonts: at every
// width limit of every language, and one pixel above it, each item keeps its content whole on one line,
// and a row wider than the window scrolls its end into view.

#include "app/tavlo_app.hpp"
#include "catalog/texts.hpp"
#include "tests/ui/qt/qt_env.hpp"
#include "ui/test/test_platform.hpp"
#include "views/label_registry.hpp"
#include "views/toolbar.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

using namespace tavlo;
using app::TavloApp;
using app::ViewMode;
using catalog::Lang;

namespace {

constexpr float toolbar_height = 44;
constexpr float toolbar_padding = 12;

std::set<std::string> item_texts(Lang lang) {
    const catalog::GuiTexts& t = catalog::gui_texts(lang);
    std::set<std::string> out{"Tavlo", std::string(views::own_language_name(lang))};
    for (std::string_view s :
         {t.tab_text, t.tab_binary, t.tab_folder, t.swap_label, t.refresh_label, t.only_label, t.prev_label,
          t.next_label, t.collapse_label, t.ignore_ws_label, t.ignore_case_label})
        out.emplace(s);
    return out;
}

} // namespace

TEST(ToolbarFit, EveryLanguageAtItsLimitsKeepsItemsWholeAndTheRowReachable) {
    setenv("APPDATA", "/nonexistent-tavlo-test", 1);
    ui::test::TestAppContext cx(ui::qt::testing::offscreen_platform().text_system());
    std::optional<ui::Entity<TavloApp>> view;
    ui::test::TestWindow window = cx.open_window([&](ui::Window& w, ui::App& a) {
        view = a.new_entity<TavloApp>([&](TavloApp::Cx& vcx) { return TavloApp::make(w, vcx, {}, true); });
        return ui::AnyView(*view);
    });
    for (Lang lang : catalog::all_langs) {
        const std::set<std::string> whole = item_texts(lang);
        const std::string locale_label = std::string(views::own_language_name(lang));
        for (float limit : {views::tab_width_limit(lang), views::button_width_limit(lang)})
            for (float width : {limit, limit + 1})
                for (ViewMode mode : {ViewMode::Text, ViewMode::Binary, ViewMode::Folder}) {
                    SCOPED_TRACE(::testing::Message() << catalog::lang_code(lang) << " " << width
                                                      << " px, mode " << static_cast<int>(mode));
                    catalog::current_lang = lang;
                    view->update(cx.app(), [&](TavloApp& self, TavloApp::Cx& vcx) {
                        self.mode = mode;
                        vcx.notify();
                    });
                    window.simulate_resize({width, 700});
                    window.draw();

                    bool name = false;
                    for (const auto& p : window.window().scene().primitives) {
                        const auto* text = std::get_if<ui::TextPrimitive>(&p);
                        if (!text || text->origin.y > toolbar_height)
                            continue;
                        const std::string& s = text->layout->text;
                        name = name || s == "Tavlo";
                        EXPECT_TRUE(whole.contains(s)) << "a piece of an item: \"" << s << "\"";
                    }
                    EXPECT_EQ(name, width >= views::tab_width_limit(lang));
                    // The language button sits at the right end of the window, with its label when wide.
                    const bool wide = width >= views::button_width_limit(lang);
                    const std::string locale = wide ? locale_label : "言語 / Language: " + locale_label;
                    const auto bounds = window.painted_bounds(locale);
                    ASSERT_TRUE(bounds) << locale;
                    if (bounds->right() > width - toolbar_padding + 0.5f) {
                        // Wider than the window: the row scrolls its end into view.
                        window.simulate_scroll({width / 2, toolbar_height / 2},
                                               {ui::ScrollDelta::Unit::Lines, {0, -100}});
                        const auto scrolled = window.painted_bounds(locale);
                        ASSERT_TRUE(scrolled);
                        EXPECT_LE(scrolled->right(), width + 0.5f);
                        EXPECT_GT(scrolled->left(), 0);
                        window.simulate_scroll({width / 2, toolbar_height / 2},
                                               {ui::ScrollDelta::Unit::Lines, {0, 100}});
                    }
                }
    }
}
