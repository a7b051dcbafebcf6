/*
 * Tests the window actions and the asset table. The first two tests check that the three window
 * actions build from the global registry and reach a root view's handlers whether that view or the
 * text field inside it has the focus. The `Shell` view logs each action it receives, so the test
 * compares that log with the keystrokes it sent. The remaining tests read the asset table: they
 * check exact-path lookup, prefix listing in table order, the shape of each icon, and the logo's
 * PNG header.
 */
#include "app/actions.hpp"
#include "app/assets.hpp"
#include "text_input/actions.hpp"
#include "text_input/text_input.hpp"
#include "ui/test/test_platform.hpp"
#include "ui/ui.hpp"

#include <gtest/gtest.h>

using namespace tavlo;
using namespace tavlo::ui;
using tavlo::ui::test::TestAppContext;

TEST(WindowActions, AreRegisteredAndBuildFromAnyData) {
    for (const char* name : {"tavlo::NextDiff", "tavlo::PrevDiff", "tavlo::Refresh"}) {
        // The data is deliberately malformed JSON, yet a built action is required, so these
        // actions must ignore their data entirely.
        auto a = ActionRegistry::global().build(name, "{\"unexpected\": [1, 2");
        ASSERT_TRUE(a) << name;
        EXPECT_EQ((*a)->name(), name);
    }
    EXPECT_TRUE(app::Refresh{}.equals(app::Refresh{}));
    EXPECT_FALSE(app::Refresh{}.equals(app::NextDiff{}));
    EXPECT_TRUE(app::NextDiff{}.clone()->equals(app::NextDiff{}));
}

namespace {

// A root in the "Tavlo" context with the exclude field inside, counting the window actions.
struct Shell {
    Entity<text_input::TextInput> field;
    FocusHandle focus;
    // Not owned: it points at a vector in the test's frame, which must outlive the window that
    // renders this view.
    std::vector<std::string>* log;

    // The handlers sit on the root div around the field, and the test's log shows actions
    // dispatched while the nested field is focused still reach them.
    AnyElement render(Window&, Context<Shell>&) {
        return div()
            .key_context("Tavlo")
            .track_focus(focus)
            .size_full()
            .on_action<app::NextDiff>([this](const app::NextDiff&, Window&, App&) { log->push_back("next"); })
            .on_action<app::PrevDiff>([this](const app::PrevDiff&, Window&, App&) { log->push_back("prev"); })
            .on_action<app::Refresh>(
                [this](const app::Refresh&, Window&, App&) { log->push_back("refresh"); })
            .child(div().w_px(320).child(field));
    }
};

} // namespace

TEST(WindowActions, GlobalKeysWorkAlsoWhileTheTextFieldHasTheFocus) {
    TestAppContext cx;
    std::vector<std::string> log;
    text_input::bind_text_input_keys(cx.app());
    app::bind_app_keys(cx.app());
    auto field = cx.app().new_entity<text_input::TextInput>(
        [](text_input::TextInput::Cx& c) { return text_input::TextInput("*.log", "", c); });
    FocusHandle root_focus = cx.app().focus_handle();
    auto w = cx.open_window([&](Window&, App& a) {
        return AnyView(a.new_entity<Shell>([&](auto&) { return Shell{field, root_focus, &log}; }));
    });
    // The root must hold the focus before the first keystrokes, and running until parked lets the
    // focus change settle.
    w.window().focus(root_focus);
    cx.run_until_parked();
    // From the expected log: f8 and alt-down both give next, f7 and alt-up both give prev, and f5
    // gives refresh.
    ASSERT_TRUE(w.simulate_keystrokes("f8 alt-down f7 alt-up f5"));
    w.window().focus(field.read(cx.app()).focus_handle);
    cx.run_until_parked();
    // With the field focused, f8 and alt-up still log next and prev, while left goes to the field,
    // logs nothing and leaves the selection at {0, 0}.
    ASSERT_TRUE(w.simulate_keystrokes("f8 alt-up left"));
    EXPECT_EQ(log, (std::vector<std::string>{"next", "next", "prev", "prev", "refresh", "next", "prev"}));
    EXPECT_EQ(field.read(cx.app()).selected_range, (text_input::ByteRange{0, 0}));
}

TEST(Assets, LoadMatchesExactPathsOnly) {
    app::Assets assets;
    auto dismiss = assets.load("icons/dismiss.svg");
    ASSERT_TRUE(dismiss);
    std::string svg(reinterpret_cast<const char*>(dismiss->data()), dismiss->size());
    EXPECT_TRUE(svg.starts_with("<svg fill=\"#ffffff\" xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" "
                                "height=\"20\" viewBox=\"0 0 20 20\">"));
    // Each miss differs from a stored path only by case, extension, a leading slash or being
    // empty, so lookup must match byte for byte.
    for (const char* miss : {"Icons/dismiss.svg", "icons/dismiss", "/icons/dismiss.svg", ""})
        EXPECT_FALSE(assets.load(miss)) << miss;
    // No copy: the bytes are those of the table.
    EXPECT_EQ(assets.load("icons/dismiss.svg")->data(), dismiss->data());
}

TEST(Assets, EveryIconIsOneWhitePathOnA20PixelCanvas) {
    app::Assets assets;
    auto icons = assets.list("icons/");
    // The count must agree with the sixteen icon rows of the table in the test below.
    ASSERT_EQ(icons.size(), 16u);
    for (const auto& path : icons) {
        auto bytes = assets.load(path);
        ASSERT_TRUE(bytes) << path;
        std::string svg(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        EXPECT_NE(svg.find("fill=\"#ffffff\""), std::string::npos) << path;
        EXPECT_NE(svg.find("viewBox=\"0 0 20 20\""), std::string::npos) << path;
        size_t paths = 0;
        // Each search restarts one byte past the previous hit, so every "<path" is counted once.
        for (size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1))
            ++paths;
        EXPECT_EQ(paths, 1u) << path;
        // Searching from offset 1 finds any second svg element after the one the file starts with.
        EXPECT_EQ(svg.find("<svg", 1), std::string::npos) << path;
    }
}

TEST(Assets, TheTableInItsOrderWithTheSizeOfEachEntry) {
    struct Entry {
        const char* path;
        size_t bytes;
    } table[] = {
        {"icons/folder_open.svg", 571},
        {"icons/clipboard_paste.svg", 603},
        {"icons/arrow_swap.svg", 359},
        {"icons/arrow_up.svg", 238},
        {"icons/arrow_down.svg", 243},
        {"icons/spacebar.svg", 262},
        {"icons/text_change_case.svg", 670},
        {"icons/dismiss.svg", 421},
        {"icons/document_text.svg", 451},
        {"icons/code.svg", 393},
        {"icons/folder.svg", 446},
        {"icons/arrow_clockwise.svg", 257},
        {"icons/filter.svg", 267},
        {"icons/document.svg", 342},
        {"icons/arrow_collapse_all.svg", 329},
        {"icons/local_language.svg", 442},
        {"images/logo.png", 57005},
    };
    app::Assets assets;
    std::vector<std::string> expected;
    for (const auto& e : table) {
        expected.emplace_back(e.path);
        auto bytes = assets.load(e.path);
        ASSERT_TRUE(bytes) << e.path;
        EXPECT_EQ(bytes->size(), e.bytes) << e.path;
    }
    // An empty prefix lists every entry in table order; the logo is last, so the icon listing is
    // all but the final entry.
    EXPECT_EQ(assets.list(""), expected);
    EXPECT_EQ(assets.list("icons/"), std::vector<std::string>(expected.begin(), expected.end() - 1));
    EXPECT_EQ(assets.list("images/"), (std::vector<std::string>{"images/logo.png"}));
    EXPECT_TRUE(assets.list("fonts/").empty());
}

TEST(Assets, TheLogoIsA512SquareRgbaPng) {
    auto png = app::Assets().load("images/logo.png");
    ASSERT_TRUE(png);
    const auto& b = *png;
    // 33 bytes is the 8-byte signature plus the whole IHDR chunk: 4 length, 4 type, 13 data and 4
    // CRC.
    ASSERT_GT(b.size(), 33u);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), b.begin()));
    // Reads a big-endian 32-bit value; width is at 16 because 8 signature bytes, 4 length bytes
    // and the 4-byte type "IHDR" come first.
    auto be32 = [&](size_t at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    EXPECT_EQ(be32(16), 512); // IHDR width
    EXPECT_EQ(be32(20), 512); // height
    EXPECT_EQ(b[24], 8);      // bits per sample
    EXPECT_EQ(b[25], 6);      // RGBA
}
