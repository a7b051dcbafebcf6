// The toolbar of the main window laid out with the Qt text system and the installed fonts, in every
// language and mode, in a narrow window, at the default width and at every width limit and one pixel
// below it: each item keeps its content whole on one line and inside its own box, an item showing only
// its icon keeps its size, and the pieces of the row do not overlap. Where the row is wider than the
// window, the wheel brings its end, the language button, into view.

#include "app/tavlo_app.hpp"
#include "catalog/texts.hpp"
#include "tests/support/app/root_view.hpp"
#include "tests/ui/qt/qt_env.hpp"
#include "ui/test/test_platform.hpp"
#include "views/label_registry.hpp"
#include "views/toolbar.hpp"

#include <algorithm>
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
constexpr float narrow_width = 360;
constexpr float icon_tab_width = 10 + 16 + 10;
constexpr float icon_button_width = 28;
constexpr float slack = 0.5f;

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

// The widths worth a look in a language: a narrow window, the default, each width limit and one pixel
// below it.
std::vector<float> widths_of(Lang lang) {
    const float tabs = views::tab_width_limit(lang);
    const float buttons = views::button_width_limit(lang);
    return {narrow_width, default_width, tabs - 1, tabs, buttons - 1, buttons};
}

constexpr std::array<ViewMode, 3> s_modes{ViewMode::Text, ViewMode::Binary, ViewMode::Folder};

bool spans_inside(float left, float right, const ui::Bounds& box) {
    return left >= box.left() - slack && right <= box.right() + slack;
}

// A tab or a button, under the label it registers.
struct Item {
    std::string label;
    ui::Bounds bounds;
};

class ToolbarFit : public test_support::RootViewTest {
protected:
    ToolbarFit()
        : RootViewTest(ui::qt::testing::offscreen_platform().text_system()) {
        open({}, true);
    }

    ~ToolbarFit() override { catalog::current_lang = Lang::ja; }

    void show(Lang lang, ViewMode mode, float width) {
        catalog::current_lang = lang;
        update([&](TavloApp& self, TavloApp::Cx& vcx) {
            self.mode = mode;
            vcx.notify();
        });
        window->simulate_resize({width, 700});
        window->draw();
    }

    template <class T> std::vector<const T*> in_toolbar() const {
        std::vector<const T*> out;
        for (const auto& p : window->window().scene().primitives) {
            const T* piece = std::get_if<T>(&p);
            if (!piece)
                continue;
            if constexpr (std::is_same_v<T, ui::TextPrimitive>) {
                if (piece->origin.y < toolbar_height)
                    out.push_back(piece);
            } else if (piece->bounds.top() < toolbar_height) {
                out.push_back(piece);
            }
        }
        return out;
    }

    std::vector<Item> toolbar_items() const {
        std::vector<Item> out;
        for (const std::string& label : views::registered_labels())
            if (const auto b = window->painted_bounds(label); b && b->top() < toolbar_height)
                out.push_back({label, *b});
        return out;
    }

    // A plain wheel over the row moves it sideways; a turn towards the user shows its end.
    void scroll_toolbar(float lines) {
        const float x = window->content_size().width / 2;
        window->simulate_scroll({x, toolbar_height / 2}, {ui::ScrollDelta::Unit::Lines, {0, lines}});
    }
};

} // namespace

TEST_F(ToolbarFit, EveryItemKeepsItsContentWholeAndInsideItsBox) {
    for (Lang lang : catalog::all_langs) {
        const catalog::GuiTexts& t = catalog::gui_texts(lang);
        const std::set<std::string> tabs{std::string(t.tab_text), std::string(t.tab_binary),
                                         std::string(t.tab_folder)};
        const std::set<std::string> whole = item_texts(lang);
        for (float width : widths_of(lang))
            for (ViewMode mode : s_modes) {
                SCOPED_TRACE(::testing::Message() << catalog::lang_code(lang) << " " << width << " px, mode "
                                                  << static_cast<int>(mode));
                show(lang, mode, width);
                const std::vector<Item> items = toolbar_items();
                const auto texts = in_toolbar<ui::TextPrimitive>();
                const auto icons = in_toolbar<ui::MonochromeSprite>();
                const auto in_an_item = [&](float left, float right) {
                    return std::ranges::any_of(
                        items, [&](const Item& i) { return spans_inside(left, right, i.bounds); });
                };

                // Along the row: the logo, the name when it shows, then the tabs and buttons.
                std::vector<ui::Bounds> pieces;
                for (const Item& i : items)
                    pieces.push_back(i.bounds);
                for (const ui::ImageSprite* logo : in_toolbar<ui::ImageSprite>())
                    pieces.push_back(logo->bounds);
                bool name = false;
                for (const ui::TextPrimitive* text : texts) {
                    const std::string& s = text->layout->text;
                    const float right = text->origin.x + text->layout->width;
                    EXPECT_TRUE(whole.contains(s)) << "a piece of an item: \"" << s << "\"";
                    if (s == "Tavlo") {
                        name = true;
                        pieces.push_back({{text->origin.x, 0}, {text->layout->width, 1}});
                        continue;
                    }
                    EXPECT_TRUE(in_an_item(text->origin.x, right)) << "\"" << s << "\" leaves its item";
                }
                EXPECT_EQ(name, width >= views::tab_width_limit(lang));
                for (const ui::MonochromeSprite* icon : icons)
                    EXPECT_TRUE(in_an_item(icon->bounds.left(), icon->bounds.right()))
                        << "an icon at " << icon->bounds.left() << " leaves its item";
                std::ranges::sort(pieces, {}, &ui::Bounds::left);
                for (size_t i = 1; i < pieces.size(); ++i)
                    EXPECT_LE(pieces[i - 1].right(), pieces[i].left() + slack)
                        << "pieces " << i - 1 << ", " << i;

                // The text of an item scrolled out of view is not drawn: only the items in view tell
                // whether they show a label.
                for (const Item& item : items) {
                    const bool labelled = std::ranges::any_of(texts, [&](const ui::TextPrimitive* text) {
                        return spans_inside(text->origin.x, text->origin.x + text->layout->width,
                                            item.bounds);
                    });
                    if (!labelled && item.bounds.right() <= width) {
                        EXPECT_EQ(item.bounds.size.width,
                                  tabs.contains(item.label) ? icon_tab_width : icon_button_width)
                            << item.label;
                    }
                }
            }
    }
}

TEST_F(ToolbarFit, TheLanguageButtonScrollsIntoView) {
    for (Lang lang : catalog::all_langs)
        for (float width : widths_of(lang))
            for (ViewMode mode : s_modes) {
                SCOPED_TRACE(::testing::Message() << catalog::lang_code(lang) << " " << width << " px, mode "
                                                  << static_cast<int>(mode));
                show(lang, mode, width);
                const std::string locale = locale_label(lang, width);
                const auto before = window->painted_bounds(locale);
                ASSERT_TRUE(before) << locale;
                // Text mode has the longest row.
                if (mode == ViewMode::Text &&
                    (width == narrow_width || (lang == Lang::ja && width == default_width))) {
                    EXPECT_GT(before->right(), width) << "the row is expected to be wider than the window";
                }

                scroll_toolbar(-1000);
                const auto scrolled = window->painted_bounds(locale);
                ASSERT_TRUE(scrolled);
                EXPECT_LE(scrolled->right(), width - toolbar_padding + slack);
                EXPECT_GE(scrolled->left(), 0);
                scroll_toolbar(1000);
                const auto back = window->painted_bounds(locale);
                ASSERT_TRUE(back);
                EXPECT_EQ(back->left(), before->left());
            }
}
