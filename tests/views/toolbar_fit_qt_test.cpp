// The toolbar of the main window laid out with the Qt text system and the installed fonts. At the
// default window width, at every width limit of every language and one pixel above it, in every mode,
// each item keeps its content whole on one line and the whole row fits the window; a window too narrow
// for the row scrolls its end into view.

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
constexpr float default_width = 1180;

std::set<std::string> item_texts(Lang lang) {
    const catalog::GuiTexts& t = catalog::gui_texts(lang);
    std::set<std::string> out{"Tavlo", std::string(views::own_language_name(lang))};
    for (std::string_view s :
         {t.tab_text, t.tab_binary, t.tab_folder, t.swap_label, t.refresh_label, t.only_label, t.prev_label,
          t.next_label, t.collapse_label, t.ignore_ws_label, t.ignore_case_label})
        out.emplace(s);
    return out;
}

// What the language button registers: its label when the window is wide for buttons, else its tooltip.
std::string locale_label(Lang lang, float width) {
    const std::string own(views::own_language_name(lang));
    return width >= views::button_width_limit(lang) ? own : "言語 / Language: " + own;
}

class ToolbarFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("APPDATA", "/nonexistent-tavlo-test", 1); }

    ToolbarFit()
        : cx(ui::qt::testing::offscreen_platform().text_system())
        , window(cx.open_window([this](ui::Window& w, ui::App& a) {
            view =
                a.new_entity<TavloApp>([&](TavloApp::Cx& vcx) { return TavloApp::make(w, vcx, {}, true); });
            return ui::AnyView(*view);
        })) {}

    ~ToolbarFit() override { catalog::current_lang = Lang::ja; }

    void show(Lang lang, ViewMode mode, float width) {
        catalog::current_lang = lang;
        view->update(cx.app(), [&](TavloApp& self, TavloApp::Cx& vcx) {
            self.mode = mode;
            vcx.notify();
        });
        window.simulate_resize({width, 700});
        window.draw();
    }

    std::vector<const ui::TextPrimitive*> toolbar_texts() const {
        std::vector<const ui::TextPrimitive*> out;
        for (const auto& p : window.window().scene().primitives)
            if (const auto* text = std::get_if<ui::TextPrimitive>(&p);
                text && text->origin.y < toolbar_height)
                out.push_back(text);
        return out;
    }

    std::optional<ui::Entity<TavloApp>> view;
    ui::test::TestAppContext cx;
    ui::test::TestWindow window;
};

} // namespace

TEST_F(ToolbarFit, EveryLanguageAndModeFitsAtTheDefaultWidthAndAtItsLimits) {
    for (Lang lang : catalog::all_langs) {
        const std::set<std::string> whole = item_texts(lang);
        const float tabs = views::tab_width_limit(lang);
        const float buttons = views::button_width_limit(lang);
        for (float width : {default_width, tabs, tabs + 1, buttons, buttons + 1})
            for (ViewMode mode : {ViewMode::Text, ViewMode::Binary, ViewMode::Folder}) {
                SCOPED_TRACE(::testing::Message() << catalog::lang_code(lang) << " " << width << " px, mode "
                                                  << static_cast<int>(mode));
                show(lang, mode, width);

                bool name = false;
                for (const ui::TextPrimitive* text : toolbar_texts()) {
                    const std::string& s = text->layout->text;
                    name = name || s == "Tavlo";
                    EXPECT_TRUE(whole.contains(s)) << "a piece of an item: \"" << s << "\"";
                    EXPECT_GE(text->origin.x, toolbar_padding - 0.5f) << s;
                    EXPECT_LE(text->origin.x + text->layout->width, width - toolbar_padding + 0.5f) << s;
                }
                EXPECT_EQ(name, width >= tabs);
                // The language button comes last: when it ends inside the padding, nothing before it is cut.
                const std::string locale = locale_label(lang, width);
                const auto bounds = window.painted_bounds(locale);
                ASSERT_TRUE(bounds) << locale;
                EXPECT_LE(bounds->right(), width - toolbar_padding + 0.5f) << locale;
            }
    }
}

TEST_F(ToolbarFit, ARowWiderThanTheWindowScrollsItsEndIntoView) {
    constexpr float narrow = 360;
    for (Lang lang : catalog::all_langs) {
        SCOPED_TRACE(catalog::lang_code(lang));
        show(lang, ViewMode::Text, narrow);
        const std::string locale = locale_label(lang, narrow);
        const auto before = window.painted_bounds(locale);
        ASSERT_TRUE(before) << locale;
        ASSERT_GT(before->right(), narrow) << "the row is expected to be wider than the window";

        window.simulate_scroll({narrow / 2, toolbar_height / 2}, {ui::ScrollDelta::Unit::Lines, {0, -100}});
        const auto scrolled = window.painted_bounds(locale);
        ASSERT_TRUE(scrolled);
        EXPECT_LE(scrolled->right(), narrow + 0.5f);
        EXPECT_GT(scrolled->left(), 0);
        window.simulate_scroll({narrow / 2, toolbar_height / 2}, {ui::ScrollDelta::Unit::Lines, {0, 100}});
    }
}
