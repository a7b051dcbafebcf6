/*
 * Renders the toolbar, side header, empty state, folder list and tip in test windows and checks
 * which labels each registers, which text and icons it draws, its sizes and colours, and which
 * clicks reach its listeners. Each render clears the label registry first, so registered_labels
 * afterwards holds only what the last render registered, in order. Per-language width limits
 * decide whether tabs and buttons show their names or only icons, and whether buttons register
 * their labels or their tooltips.
 */
#include "catalog/texts.hpp"
#include "theme/dark_theme.hpp"
#include "views/folder_list.hpp"
#include "views/label_registry.hpp"
#include "views/side_header.hpp"
#include "views/toolbar.hpp"
#include "views/widgets.hpp"
#include "views_fixture.hpp"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace tavlo;
using catalog::Lang;

namespace {

// A toolbar in a test window that records every command whose click listener runs; window stays
// empty until show opens it.
struct ToolbarHost {
    ui::test::TestAppContext cx;
    std::vector<views::ToolbarCommand> clicked;
    std::optional<ui::test::TestWindow> window;

    // Sets the language before opening the window, so the render reads that language's texts. The
    // width passed to render_toolbar is the viewport width, which matches width because the window
    // opens at width by 300.
    void show(views::ToolbarModel model, Lang lang, float width) {
        catalog::current_lang = lang;
        window.emplace(open_view(
            cx,
            [this, model](ui::Window& w, ui::Context<TestView>&) {
                views::clear_labels();
                return ui::AnyElement(views::render_toolbar(
                    model, test_palette(), w.viewport_size().width,
                    [this](views::ToolbarCommand command) -> ui::Listener<ui::ClickEvent> {
                        // Each listener captures its own command, so clicked lists the commands in
                        // the order their buttons were clicked, and a button whose listener never
                        // runs adds nothing.
                        return [this, command](const auto&, auto&, auto&) { clicked.push_back(command); };
                    }));
            },
            {width, 300}));
        // Draws the frame so the scene and the registry are filled before a test reads them.
        cx.run_until_parked();
    }

    // Takes only monochrome sprites, so an image sprite such as the logo is not counted.
    std::vector<ui::MonochromeSprite> icons() const {
        std::vector<ui::MonochromeSprite> out;
        for (const auto& p : window->window().scene().primitives)
            if (auto* s = std::get_if<ui::MonochromeSprite>(&p))
                out.push_back(*s);
        return out;
    }
};

// Copies the views into owned strings so the result compares directly with registered_labels.
std::vector<std::string> strings(std::initializer_list<std::string_view> texts) {
    return {texts.begin(), texts.end()};
}

// The window widths from which the tabs (with the program's name) and the buttons show their names.
struct WidthLimits {
    Lang lang;
    float tabs;
    float buttons;
};

// Needs one entry per language: the first test looks each language up and fails on a missing one.
// Example: English shows tab names from 640 px and button names from 1360 px, so at 1200 px its
// tabs are named and its buttons show only icons.
constexpr std::array<WidthLimits, catalog::lang_count> s_width_limits{{
    {Lang::ja, 570, 1064},
    {Lang::en, 640, 1360},
    {Lang::nl, 640, 1640},
    {Lang::pt_br, 680, 1720},
    {Lang::zh_cn, 570, 1064},
    {Lang::ko, 570, 1160},
}};

// The two texts a button may register: its label when wide, its tooltip when narrow.
struct ButtonTexts {
    std::string label;
    std::string tooltip;
};

// The buttons of a mode in their order along the row, the language button last.
std::vector<ButtonTexts> mode_buttons(views::ViewMode mode, Lang lang) {
    const catalog::GuiTexts& t = catalog::gui_texts(lang);
    auto b = [](std::string_view label, std::string_view tooltip) {
        return ButtonTexts{std::string(label), std::string(tooltip)};
    };
    // Swap comes first in every mode. The counts work out to seven buttons in text mode, four in
    // binary mode and six in folder mode, the language button included.
    std::vector<ButtonTexts> out{b(t.swap_label, t.swap_tooltip)};
    if (mode == views::ViewMode::Folder) {
        out.push_back(b(t.refresh_label, t.refresh_tooltip));
        out.push_back(b(t.only_label, t.only_tooltip));
    } else {
        out.push_back(b(t.prev_label, t.prev_tooltip));
        out.push_back(b(t.next_label, t.next_tooltip));
    }
    if (mode == views::ViewMode::Text)
        out.push_back(b(t.collapse_label, t.collapse_tooltip(3)));
    if (mode != views::ViewMode::Binary) {
        out.push_back(b(t.ignore_ws_label, t.ignore_ws_tooltip));
        out.push_back(b(t.ignore_case_label, t.ignore_case_tooltip));
    }
    const std::string own(views::own_language_name(lang));
    // The language button's label is the language's own name, and its tooltip puts a fixed
    // bilingual prefix before it, e.g. "言語 / Language: English".
    out.push_back({own, "言語 / Language: " + own});
    return out;
}

} // namespace

// Checks every language and mode one pixel below each limit and exactly at it, so an off-by-one on
// either side of a limit fails.
TEST(Toolbar, LabelsShowFromTheLimitsOfEachLanguage) {
    for (Lang lang : catalog::all_langs) {
        // Looks the language up by the lang field of each entry.
        const auto limits = std::ranges::find(s_width_limits, lang, &WidthLimits::lang);
        ASSERT_NE(limits, s_width_limits.end()) << catalog::lang_code(lang);
        const catalog::GuiTexts& t = catalog::gui_texts(lang);
        for (views::ViewMode mode : {views::ViewMode::Text, views::ViewMode::Binary, views::ViewMode::Folder})
            for (float width : {limits->tabs - 1, limits->tabs, limits->buttons - 1, limits->buttons}) {
                SCOPED_TRACE(::testing::Message() << catalog::lang_code(lang) << " " << width << " px, mode "
                                                  << static_cast<int>(mode));
                ToolbarHost h;
                h.show({.mode = mode}, lang, width);
                const bool wide_tabs = width >= limits->tabs;
                const bool wide_buttons = width >= limits->buttons;

                // Tabs register their names whether or not they show them.
                std::vector<std::string> expected = strings({t.tab_text, t.tab_binary, t.tab_folder});
                // A button registers its label from the button limit upward and its tooltip below
                // it. Comparing whole vectors also checks the order along the row.
                for (const ButtonTexts& b : mode_buttons(mode, lang))
                    expected.push_back(wide_buttons ? b.label : b.tooltip);
                EXPECT_EQ(views::registered_labels(), expected);

                std::set<std::string> drawn;
                for (const auto& p : h.window->window().scene().primitives)
                    if (const auto* text = std::get_if<ui::TextPrimitive>(&p))
                        drawn.insert(text->layout->text);
                // The program's name and a tab's name are drawn only from the tab limit. Swap's
                // label stands for the buttons because swap appears in every mode.
                EXPECT_EQ(drawn.contains("Tavlo"), wide_tabs);
                EXPECT_EQ(drawn.contains(std::string(t.tab_folder)), wide_tabs);
                EXPECT_EQ(drawn.contains(std::string(t.swap_label)), wide_buttons);
            }
    }
}

TEST(Toolbar, WideJapaneseBinaryModeLabelsEverything) {
    ToolbarHost h;
    // 1200 px is at or above the Japanese button limit of 1064, so every button registers its
    // label.
    h.show({.mode = views::ViewMode::Binary, .has_differences = true}, Lang::ja, 1200);
    const auto& t = catalog::gui_texts(Lang::ja);
    EXPECT_EQ(views::registered_labels(), strings({t.tab_text, t.tab_binary, t.tab_folder, t.swap_label,
                                                   t.prev_label, t.next_label, "日本語"}));
    // The icons: logo aside, three tabs and four buttons; no option buttons in binary mode.
    EXPECT_EQ(h.icons().size(), 7u);
}

TEST(Toolbar, NarrowerThanTheButtonLimitRegistersTooltips) {
    ToolbarHost h;
    // 1200 px is below the English button limit of 1360, so each button registers its tooltip
    // while the tabs keep their names.
    h.show({.mode = views::ViewMode::Text}, Lang::en, 1200);
    const auto& t = catalog::gui_texts(Lang::en);
    EXPECT_EQ(views::registered_labels(),
              strings({t.tab_text, t.tab_binary, t.tab_folder, t.swap_tooltip, t.prev_tooltip, t.next_tooltip,
                       t.collapse_tooltip(3), t.ignore_ws_tooltip, t.ignore_case_tooltip,
                       "言語 / Language: English"}));
    // An icon-only button is 28 × 28.
    auto swap = h.window->painted_bounds(t.swap_tooltip);
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->size, (ui::Size{28, 28}));
}

TEST(Toolbar, DisabledButtonsAreGreyAndIgnoreClicks) {
    ToolbarHost h;
    // With no differences, next does not act on a click while swap does. Exactly two icons take
    // the disabled colour, and the distinct test palette keeps any other icon from matching it.
    h.show({.mode = views::ViewMode::Text, .has_differences = false}, Lang::en, 1200);
    const auto& t = catalog::gui_texts(Lang::en);
    auto next = h.window->painted_bounds(t.next_tooltip);
    auto swap = h.window->painted_bounds(t.swap_tooltip);
    ASSERT_TRUE(next && swap);
    h.window->simulate_click(next->center());
    h.window->simulate_click(swap->center());
    // Only the swap click produces a command.
    EXPECT_EQ(h.clicked, std::vector<views::ToolbarCommand>{views::ToolbarAction::Swap});
    std::size_t disabled = 0;
    for (const auto& icon : h.icons())
        disabled += icon.color == ui::rgb(test_palette().text_disabled);
    EXPECT_EQ(disabled, 2u);
}

TEST(Toolbar, ActiveToggleAndNarrowTabs) {
    ToolbarHost h;
    // 660 px lies between the Portuguese tab limit of 680 and nothing lower, so the tabs show only
    // icons.
    h.show({.mode = views::ViewMode::Folder, .only_differences = true}, Lang::pt_br, 660);
    const auto& t = catalog::gui_texts(Lang::pt_br);
    // Tabs keep registering their names while showing only icons.
    EXPECT_EQ(views::registered_labels()[1], t.tab_binary);
    std::size_t accent = 0;
    for (const auto& icon : h.icons())
        accent += icon.color == ui::rgb(test_palette().accent);
    // Only the active "only differences" toggle is painted in the accent colour.
    EXPECT_EQ(accent, 1u); // "only"
    auto tab = h.window->painted_bounds(t.tab_folder);
    ASSERT_TRUE(tab);
    // An icon-only tab is 10 + 16 + 10 = 36 px wide, unlike a 28 px icon-only button.
    EXPECT_EQ(tab->size.width, 10 + 16 + 10);
    h.window->simulate_click(tab->center());
    // A tab click arrives as the mode it selects, in the same list as button actions.
    EXPECT_EQ(h.clicked, std::vector<views::ToolbarCommand>{views::ViewMode::Folder});
}

TEST(SideHeader, LabelsFollowTheWindowWidth) {
    const auto& t = catalog::gui_texts(Lang::en);
    struct Case {
        float width;
        views::ViewMode mode;
        bool holds;
        std::vector<std::string> labels;
    };
    // At 1180 px the buttons register labels and at 590 px tooltips; the close button registers
    // only in the cases where holds is true.
    const std::vector<Case> cases = {
        {1180, views::ViewMode::Text, false, strings({t.open_label, t.paste_label})},
        {590, views::ViewMode::Text, true, strings({t.open_file_tooltip, t.paste_tooltip, t.close_tooltip})},
        {1180, views::ViewMode::Folder, true, strings({t.open_label, t.close_tooltip})},
    };
    for (const Case& c : cases) {
        ui::test::TestAppContext cx;
        catalog::current_lang = Lang::en;
        views::SideHeaderModel model{c.mode, engine::Side::Left, c.holds, "a.txt", "UTF-8, LF, 3 lines", ""};
        [[maybe_unused]] auto w = open_view(cx,
                                            [model](ui::Window& w, ui::Context<TestView>&) {
                                                views::clear_labels();
                                                return ui::AnyElement(views::render_side_header(
                                                    model, test_palette(), w.viewport_size().width, {}));
                                            },
                                            {c.width, 200});
        cx.run_until_parked();
        EXPECT_EQ(views::registered_labels(), c.labels) << c.width;
    }
}

TEST(EmptyState, SampleButtonOnlyWhenOffered) {
    ui::test::TestAppContext cx;
    catalog::current_lang = Lang::en;
    int samples = 0;
    bool offer = true;
    auto w = open_view(cx,
                       [&](ui::Window&, ui::Context<TestView>&) {
                           views::clear_labels();
                           std::optional<ui::Listener<ui::ClickEvent>> sample;
                           if (offer)
                               sample = [&](const ui::ClickEvent&, ui::Window&, ui::App&) { ++samples; };
                           return ui::AnyElement(views::render_empty_state(test_palette(), "title", "hint",
                                                                           "icons/code.svg", sample));
                       },
                       {600, 400});
    cx.run_until_parked();
    const std::string sample_label(catalog::gui_texts(Lang::en).try_sample);
    EXPECT_EQ(views::registered_labels(), std::vector<std::string>{sample_label});
    auto b = w.painted_bounds(sample_label);
    ASSERT_TRUE(b);
    w.simulate_click(b->center());
    EXPECT_EQ(samples, 1);
    offer = false;
    // The redraw clears the registry and registers nothing, because no sample listener is offered.
    w.draw();
    EXPECT_TRUE(views::registered_labels().empty());
}

TEST(FolderList, VisibleEntriesRowsAndTooltips) {
    catalog::current_lang = Lang::en;
    std::vector<engine::FolderEntry> entries(3);
    entries[0].path = "same.txt";
    entries[1].path = "sub/inner/a.txt";
    entries[1].depth = 2;
    entries[1].status = engine::FolderStatus::Removed;
    entries[1].left_size = 5;
    entries[2].path = "bad.bin";
    entries[2].status = engine::FolderStatus::Error;
    // The detail ends with the system message after the colon; the expected English tooltip is
    // rebuilt from the path and that message.
    entries[2].detail = "bad.bin を読み込めませんでした: Permission denied (os error 13)";
    EXPECT_EQ(views::visible_entries(false, entries).size(), 3u);
    // With true, only the removed entry and the failed entry remain, in list order, as pointers
    // into entries.
    EXPECT_EQ(views::visible_entries(true, entries),
              (std::vector<const engine::FolderEntry*>{&entries[1], &entries[2]}));

    const auto& t = catalog::gui_texts(Lang::en);
    // The tooltip of a failed entry puts its path on the first line and the read error on the
    // next; an entry without an error shows only its path.
    EXPECT_EQ(views::folder_entry_tooltip(entries[2]),
              "bad.bin\n" + t.could_not_read_entry("bad.bin", "Permission denied (os error 13)"));
    EXPECT_EQ(views::folder_entry_tooltip(entries[0]), "same.txt");

    views::FolderListModel model;
    model.listing =
        views::folder_listing(std::make_shared<const engine::FolderOutcome>(engine::Entries{entries}), true);
    model.palette = test_palette();
    model.colors = test_diff_colors();
    views::clear_labels();
    // The listing is built with true, so rows 0 to 10 hold only the two visible entries, and each
    // row registers its path.
    EXPECT_EQ(views::folder_rows(0, 10, model).size(), 2u);
    EXPECT_EQ(views::registered_labels(), strings({"sub/inner/a.txt", "bad.bin"}));
    // A failed outcome and a null outcome both give an empty listing.
    EXPECT_FALSE(
        views::folder_listing(std::make_shared<const engine::FolderOutcome>(engine::Failed{"no"}), false));
    EXPECT_FALSE(views::folder_listing(nullptr, false));
    model.listing.reset();
    // Without a listing no rows are produced.
    EXPECT_TRUE(views::folder_rows(0, 10, model).empty());
}

TEST(Tip, ColoursFollowTheThemeFlag) {
    struct Case {
        bool dark;
        std::uint32_t background, border, text;
    };
    // Each case gives the expected background, border and text colours for the light and the dark
    // theme.
    for (Case c : {Case{false, 0xf1eff7, 0xceccd5, 0x1b1a20}, Case{true, 0x2e2d33, 0x646269, 0xf1eff7}}) {
        // A new context for each case keeps the dark flag from carrying over into the light case.
        ui::test::TestAppContext cx;
        if (c.dark)
            theme::set_dark_theme(cx.app(), true);
        auto text = std::make_shared<const std::string>("tip");
        auto w = cx.open_window(
            [text](ui::Window&, ui::App& app) {
                return ui::AnyView(app.new_entity<views::Tip>([&](auto&) { return views::Tip{text}; }));
            },
            {}, {300, 100});
        cx.run_until_parked();
        bool box = false, label = false;
        for (const auto& p : w.window().scene().primitives) {
            if (auto* q = std::get_if<ui::Quad>(&p))
                box |= q->background == ui::rgb(c.background) && q->border_color == ui::rgb(c.border);
            if (auto* t = std::get_if<ui::TextPrimitive>(&p))
                label |= t->layout->text == "tip" && t->colors.at(0).color == ui::rgb(c.text);
        }
        EXPECT_TRUE(box) << c.dark;
        EXPECT_TRUE(label) << c.dark;
    }
}
