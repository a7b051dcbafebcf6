/*
 * Drives a test window with simulated pointer input and checks hover, press and drag-over styling,
 * click counts, releases outside, wheel units, file drops, painted bounds and tooltips. The
 * fixture draws an absolutely placed 80 × 30 button inside a full-size root. Its listeners append
 * to a shared log, and helpers read the last frame's scene for the button's background and the
 * tooltip's text. Hover and press are keyed by the element id path, so they hold across the
 * element tree rebuilt each frame. Tooltip timing follows the test app's clock, which only moves
 * when advanced.
 */
#include "tests/support/test_view.hpp"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace tavlo::ui;
using tavlo::ui::test::TestAppContext;
using tavlo::ui::test::TestWindow;

namespace {

// Four distinct backgrounds, so the painted colour alone tells which state styled the button.
const Rgba plain = rgb(0x111111), hovered = rgb(0x222222), pressed = rgb(0x333333), dragged = rgb(0x444444);

// The background of the quad painted at the button's place in the last frame.
std::optional<Rgba> button_colour(const Window& w) {
    // Matches only a quad with exactly the button's left, top, width and height.
    for (const auto& p : w.scene().primitives)
        if (auto* q = std::get_if<Quad>(&p); q && q->bounds == Bounds{{100, 50}, {80, 30}})
            return q->background;
    return std::nullopt;
}

struct Tip {
    std::string text;
    AnyElement render(Window&, Context<Tip>&) { return div().child(text); }
};

// The text of the tooltip painted in the last frame, if any.
std::optional<std::string> shown_tip(const Window& w) {
    // A shown tooltip with no text primitive gives an empty string rather than no value.
    if (!w.has_tooltip())
        return std::nullopt;
    // The tooltip paints last, above everything else.
    const auto& primitives = w.scene().primitives;
    for (auto it = primitives.rbegin(); it != primitives.rend(); ++it)
        if (auto* t = std::get_if<TextPrimitive>(&*it))
            return t->layout->text;
    return std::string();
}

struct PointerFixture : ::testing::Test {
    TestAppContext cx;
    std::vector<std::string> log;
    std::string tip_text = "the tip";
    // Opened in SetUp so the render callback can capture this fixture.
    std::optional<TestWindow> window;

    void SetUp() override {
        window.emplace(open_view(cx, [this](Window&, Context<TestView>&) -> AnyElement {
            return div()
                .id("root")
                .size_full()
                .on_drop([this](const ExternalPaths& p, Window&, App&) {
                    // Reports the first path only.
                    log.push_back("root drop " + p.paths.at(0).string());
                })
                .child(div()
                           .id("button", 1)
                           .absolute()
                           .left(Length::px(100))
                           .top(Length::px(50))
                           .w_px(80)
                           .h_px(30)
                           .bg(plain)
                           .cursor(CursorStyle::PointingHand)
                           .hover([](Style& s) { s.background = hovered; })
                           .active([](Style& s) { s.background = pressed; })
                           .drag_over([](Style& s) { s.background = dragged; })
                           .debug_selector("the button")
                           .tooltip([text = tip_text](Window&, App& app) {
                               // text is copied from tip_text when the element renders, so a
                               // redraw after tip_text changes gives the tooltip the new text.
                               return AnyView(app.new_entity<Tip>([&](auto&) { return Tip{text}; }));
                           })
                           .on_click([this](const ClickEvent& e, Window&, App&) {
                               log.push_back("click " + std::to_string(e.click_count()));
                           })
                           .on_mouse_up_out(MouseButton::Left, [this](const MouseUpEvent&, Window&,
                                                                      App&) { log.push_back("up outside"); })
                           .on_mouse_down(MouseButton::Right, [this](const MouseDownEvent&, Window&,
                                                                     App&) { log.push_back("right down"); })
                           .on_scroll_wheel([this](const ScrollWheelEvent& e, Window& w, App&) {
                               // Lines become 20 pixels each: −3 lines give −60, while a pixel
                               // delta passes through as is.
                               Point d = e.delta.pixels(20);
                               log.push_back("wheel " + std::to_string(static_cast<int>(d.y)));
                               (void)w;
                           })
                           .on_drop([this](const ExternalPaths& p, Window&, App&) {
                               log.push_back("button drop at " +
                                             std::to_string(static_cast<int>(p.position.x)));
                           }));
        }));
    }
};

} // namespace

TEST_F(PointerFixture, HoverAndPressFollowTheElementIdAcrossFrames) {
    EXPECT_EQ(button_colour(window->window()), plain);
    window->simulate_mouse_move({120, 60});
    // The id path joins the root's id with the button's name and number as "button-1".
    EXPECT_TRUE(window->window().is_hovered_id("root/button-1"));
    EXPECT_EQ(button_colour(window->window()), hovered);
    EXPECT_EQ(window->window().cursor_style(), CursorStyle::PointingHand);
    window->simulate_mouse_down({120, 60});
    EXPECT_EQ(button_colour(window->window()), pressed);
    window->simulate_mouse_up({120, 60});
    window->simulate_mouse_move({10, 10});
    EXPECT_EQ(button_colour(window->window()), plain);
    EXPECT_EQ(window->window().cursor_style(), CursorStyle::Arrow);
}

TEST_F(PointerFixture, ClicksCarryTheirCountAndOnlyTheLeftButtonClicks) {
    // A double click yields two clicks, counted 1 then 2. The right-button click that follows
    // fires only the right-down listener.
    window->simulate_click({120, 60}, MouseButton::Left, 2);
    window->simulate_click({120, 60}, MouseButton::Right, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"click 1", "click 2", "right down"}));
}

TEST_F(PointerFixture, AReleaseOutsideIsNoClickButIsSeenAsAReleaseOutside) {
    window->simulate_mouse_down({120, 60});
    // Moving with the left button still held outside the button.
    window->simulate_mouse_move({300, 200}, MouseButton::Left);
    window->simulate_mouse_up({300, 200});
    // Pressed outside, released inside: no click either, and the release is not outside.
    window->simulate_mouse_down({10, 10});
    window->simulate_mouse_up({120, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"up outside"}));
}

TEST_F(PointerFixture, TheWheelDeliversLinesOrPixels) {
    window->simulate_scroll({120, 60}, {ScrollDelta::Unit::Lines, {0, -3}});
    window->simulate_scroll({120, 60}, {ScrollDelta::Unit::Pixels, {0, -7}});
    window->simulate_scroll({10, 10}, {ScrollDelta::Unit::Lines, {0, 1}}); // not over the button
    EXPECT_EQ(log, (std::vector<std::string>{"wheel -60", "wheel -7"}));
}

TEST_F(PointerFixture, FilesDraggedInStyleTheTargetAndTheInnermostTargetTakesTheDrop) {
    // The drag enters over the root and only styles the button once it moves onto it.
    window->simulate_file_enter({10, 10}, {"/tmp/a.txt"});
    window->simulate_file_move({120, 60});
    EXPECT_EQ(button_colour(window->window()), dragged);
    // The drop lands on the innermost target under the point, with its position.
    window->simulate_file_drop({150, 60});
    window->simulate_file_enter({10, 10}, {"/tmp/b.txt"});
    window->simulate_file_drop({10, 10});
    window->simulate_file_enter({120, 60}, {"/tmp/c.txt"});
    // Leaving without a drop delivers nothing and clears the drag-over style.
    window->simulate_file_exit();
    EXPECT_EQ(log, (std::vector<std::string>{"button drop at 150", "root drop /tmp/b.txt"}));
    EXPECT_EQ(button_colour(window->window()), plain);
}

TEST_F(PointerFixture, PaintedBoundsAreRecordedBySelectorForTheLastFrame) {
    EXPECT_EQ(window->painted_bounds("the button"), (Bounds{{100, 50}, {80, 30}}));
    EXPECT_FALSE(window->painted_bounds("nothing of that name"));
}

TEST(Tooltip, ShowsAfterTheHoverDelayAndGoesWithThePointer) {
    TestAppContext cx;
    // A local Tip with fixed text, hiding the namespace-scope one.
    struct Tip {
        AnyElement render(Window&, Context<Tip>&) { return div().child("a tip"); }
    };
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement {
        return div().size_full().child(div().id("target").w_px(50).h_px(50).tooltip(
            [](Window&, App& app) { return AnyView(app.new_entity<Tip>([](auto&) { return Tip{}; })); }));
    });
    auto shows_tip = [&] {
        for (const auto& p : w.window().scene().primitives)
            if (auto* t = std::get_if<TextPrimitive>(&p); t && t->layout->text == "a tip")
                return true;
        return false;
    };
    w.simulate_mouse_move({10, 10});
    // The delay is 500 on the test clock: at 499 nothing shows and one more tick shows the tip.
    cx.advance_clock(Duration{499});
    EXPECT_FALSE(w.window().has_tooltip());
    cx.advance_clock(Duration{1});
    EXPECT_TRUE(w.window().has_tooltip());
    EXPECT_TRUE(shows_tip());
    w.simulate_mouse_move({100, 100});
    EXPECT_FALSE(w.window().has_tooltip());
    EXPECT_FALSE(shows_tip());
    // Leaving before the delay is over shows nothing later.
    w.simulate_mouse_move({10, 10});
    // Leaving after 300 cancels the pending tip, so even 1000 later nothing appears.
    cx.advance_clock(Duration{300});
    w.simulate_mouse_move({100, 100});
    cx.advance_clock(Duration{1000});
    EXPECT_FALSE(w.window().has_tooltip());
}

namespace {

struct LeaveCase {
    const char* name;
    Duration hovered_for; // before the pointer leaves
};

// Leaving with the tip already up, and leaving part way through the delay.
constexpr std::array leave_cases{
    LeaveCase{"with the tooltip shown", Window::tooltip_delay},
    LeaveCase{"during the hover delay", Duration{300}},
};

} // namespace

TEST_F(PointerFixture, ThePointerLeavingTheWindowTakesHoverCursorAndTooltipAlong) {
    for (const LeaveCase& c : leave_cases) {
        SCOPED_TRACE(c.name);
        window->simulate_mouse_move({120, 60});
        cx.advance_clock(c.hovered_for);
        window->simulate_mouse_exit();
        EXPECT_FALSE(window->window().is_hovered_id("root/button-1"));
        EXPECT_EQ(button_colour(window->window()), plain);
        EXPECT_EQ(window->window().cursor_style(), CursorStyle::Arrow);
        // The cursor is reset on the platform window too, not only in the window's own state.
        EXPECT_EQ(window->platform_window().cursor(), CursorStyle::Arrow);
        EXPECT_EQ(shown_tip(window->window()), std::nullopt);
        // Nothing comes back while the pointer stays away.
        cx.advance_clock(Duration{1000});
        EXPECT_EQ(shown_tip(window->window()), std::nullopt);
        EXPECT_EQ(button_colour(window->window()), plain);
    }
    // Coming back in hovers again, and the tooltip follows after a full delay.
    window->simulate_mouse_move({121, 61});
    EXPECT_EQ(button_colour(window->window()), hovered);
    cx.advance_clock(Window::tooltip_delay - Duration{1});
    EXPECT_EQ(shown_tip(window->window()), std::nullopt);
    cx.advance_clock(Duration{1});
    EXPECT_EQ(shown_tip(window->window()), "the tip");
}

TEST_F(PointerFixture, APressDismissesTheTooltipUntilThePointerMovesAgain) {
    // Pressed with the tooltip shown, and pressed before it showed.
    for (Duration hovered_for : {Window::tooltip_delay, Duration{300}}) {
        SCOPED_TRACE(hovered_for.count());
        window->simulate_mouse_move({120, 60});
        cx.advance_clock(hovered_for);
        window->simulate_mouse_down({120, 60});
        EXPECT_EQ(shown_tip(window->window()), std::nullopt);
        window->simulate_mouse_up({120, 60});
        // Still hovered, yet the press keeps the tip away even after a full delay has passed.
        cx.advance_clock(Duration{1000});
        EXPECT_EQ(shown_tip(window->window()), std::nullopt);
        EXPECT_EQ(button_colour(window->window()), hovered);
        // Moving on within the element starts a new delay.
        window->simulate_mouse_move({125, 60});
        cx.advance_clock(Window::tooltip_delay - Duration{1});
        EXPECT_EQ(shown_tip(window->window()), std::nullopt);
        cx.advance_clock(Duration{1});
        EXPECT_EQ(shown_tip(window->window()), "the tip");
        // Moves away so the next iteration begins from an unhovered button.
        window->simulate_mouse_move({10, 10});
    }
}

TEST_F(PointerFixture, TheTooltipShowsWhatTheElementShowsWhenTheDelayEnds) {
    window->simulate_mouse_move({120, 60});
    cx.advance_clock(Duration{300});
    tip_text = "the tip, changed";
    // The redraw makes the element's tooltip callback capture the changed text before the delay
    // runs out at 300 + 200 = 500.
    window->draw();
    cx.advance_clock(Duration{200});
    EXPECT_EQ(shown_tip(window->window()), "the tip, changed");
}
