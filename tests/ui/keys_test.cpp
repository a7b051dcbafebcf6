/*
 * Checks keystroke notation, the action registry, keymap matching and key dispatch through a live
 * test window. A parsed Keystroke carries modifiers, a key and the character it types. The keymap
 * picks one binding for a keystroke from the stack of key contexts. The window then sends the
 * bound action to capture and bubble listeners along the focused path, or types the character into
 * the focused input handler. Two data-free registered actions serve as the bound actions
 * throughout.
 */
#include "tests/support/test_view.hpp"

#include <gtest/gtest.h>

using namespace tavlo::ui;
using tavlo::ui::test::TestAppContext;

namespace {

struct Inner : UnitAction<Inner> {
    static constexpr std::string_view action_name = "test::Inner";
};
struct Outer : UnitAction<Outer> {
    static constexpr std::string_view action_name = "test::Outer";
};
TAVLO_REGISTER_ACTION(Inner);
TAVLO_REGISTER_ACTION(Outer);

} // namespace

TEST(Keystroke, ParsesTheNotation) {
    // Each case gives notation and the parse it must yield. In "ctrl--" the first dash separates
    // and the second is the key, and a lone "-" is a key by itself.
    struct Case {
        const char* text;
        // Listed as {ctrl, alt, shift}: "alt-down" gives {false, true, false} and "shift-a"
        // {false, false, true}. "secondary" parses to the same set as ctrl.
        Modifiers mods;
        const char* key;
        // The text typed, or null for none: shift turns "a" into "A" and "space" types " ", while
        // the ctrl cases and named keys such as f8 and down type nothing.
        const char* key_char;
    } cases[] = {
        {"a", {}, "a", "a"},
        {"shift-a", {false, false, true}, "a", "A"},
        {"ctrl-shift-a", {true, false, true}, "a", nullptr},
        {"secondary-c", {true, false, false}, "c", nullptr},
        {"alt-down", {false, true, false}, "down", nullptr},
        {"f8", {}, "f8", nullptr},
        {"space", {}, "space", " "},
        {"ctrl--", {true, false, false}, "-", nullptr},
        {"-", {}, "-", "-"},
    };
    for (const auto& c : cases) {
        auto ks = Keystroke::parse(c.text);
        ASSERT_TRUE(ks) << c.text;
        EXPECT_EQ(ks->modifiers, c.mods) << c.text;
        EXPECT_EQ(ks->key, c.key) << c.text;
        EXPECT_EQ(ks->key_char, c.key_char ? std::optional<std::string>(c.key_char) : std::nullopt) << c.text;
    }
    // text() writes modifiers in the fixed order ctrl, alt, shift, whatever order they were given
    // in.
    EXPECT_EQ(Keystroke::parse("shift-alt-ctrl-x")->text(), "ctrl-alt-shift-x");
}

TEST(Keystroke, TextsThatDoNotParseGiveAnError) {
    // Rejected: empty text, a trailing separator with no key, an unknown modifier, and separators
    // other than a dash.
    for (const char* bad : {"", "ctrl-", "hyper-a", "ctrl a", "ctrl-\ta", "alt-shift-"})
        EXPECT_FALSE(Keystroke::parse(bad)) << bad;
}

TEST(ActionRegistry, BuildsActionsByNameWhateverTheirData) {
    auto& registry = ActionRegistry::global();
    // A unit action takes nothing from its data, so even malformed JSON still builds an Inner.
    auto built = registry.build("test::Inner", "{\"not\": [valid json");
    ASSERT_TRUE(built);
    EXPECT_EQ((*built)->name(), "test::Inner");
    // equals tells actions apart by type: the built action and its clone match a fresh Inner but
    // not an Outer.
    EXPECT_TRUE((*built)->equals(Inner{}));
    EXPECT_FALSE((*built)->equals(Outer{}));
    EXPECT_TRUE((*built)->clone()->equals(Inner{}));
    EXPECT_FALSE(registry.build("test::Missing"));
    // Lookup by C++ type finds the registration; a unit action has no schema, aliases or
    // documentation.
    const ActionRegistration* r = registry.find(std::type_index(typeid(Outer)));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name, "test::Outer");
    EXPECT_FALSE(r->json_schema());
    EXPECT_TRUE(r->deprecated_aliases.empty());
    EXPECT_FALSE(r->documentation);
}

namespace {

// Types what it is given; records everything else.
struct RecordingInput : InputHandler {
    std::string* typed;
    explicit RecordingInput(std::string* t)
        : typed(t) {}
    std::optional<Utf16Selection> selected_text_range(bool, Window&, App&) override { return std::nullopt; }
    std::optional<Utf16Range> marked_text_range(Window&, App&) override { return std::nullopt; }
    std::optional<std::string> text_for_range(Utf16Range, std::optional<Utf16Range>&, Window&,
                                              App&) override {
        return std::nullopt;
    }
    // Only committed text is recorded, appended in arrival order; the range and any marked text
    // are ignored.
    void replace_text_in_range(std::optional<Utf16Range>, std::string_view text, Window&, App&) override {
        *typed += text;
    }
    void replace_and_mark_text_in_range(std::optional<Utf16Range>, std::string_view,
                                        std::optional<Utf16Range>, Window&, App&) override {}
    void unmark_text(Window&, App&) override {}
    std::optional<Bounds> bounds_for_range(Utf16Range, Window&, App&) override { return std::nullopt; }
    std::optional<size_t> character_index_for_point(Point, Window&, App&) override { return std::nullopt; }
    bool accepts_text_input(Window&, App&) override { return true; }
};

// "Tavlo" at the root with an Outer listener; "TextInput" inside it, focusable, with an Inner listener
// and an input handler while focused.
struct KeyFixture : ::testing::Test {
    TestAppContext cx;
    FocusHandle field = cx.app().focus_handle();
    std::vector<std::string> log;
    std::string typed;
    // Optional so SetUp can open it once the bindings exist. Declared after log and typed, it is
    // destroyed before them, so its listeners and input handler never outlive the members they
    // write to.
    std::optional<tavlo::ui::test::TestWindow> window;

    void SetUp() override {
        cx.app().bind_keys({});
        std::vector<KeyBinding> b;
        // "left" is bound twice, to Inner only inside TextInput and to Outer everywhere, so the
        // focused path decides which fires.
        b.push_back(KeyBinding::of<Inner>("left", "TextInput"));
        b.push_back(KeyBinding::of<Outer>("left"));
        b.push_back(KeyBinding::of<Outer>("f8"));
        b.push_back(KeyBinding::of<Inner>("enter", "TextInput"));
        cx.app().bind_keys(std::move(b));
        // Each frame builds the tree anew; the field's canvas hands the window a fresh
        // RecordingInput for the field handle every time it paints.
        window.emplace(open_view(cx, [this](Window&, Context<TestView>&) -> AnyElement {
            return div()
                .key_context("Tavlo")
                .size_full()
                .on_action<Outer>([this](const Outer&, Window&, App&) { log.push_back("outer"); })
                .child(div()
                           .key_context("TextInput")
                           .track_focus(field)
                           .h_px(20)
                           .on_action<Inner>([this](const Inner&, Window&, App&) { log.push_back("inner"); })
                           .child(canvas([this](Bounds, Window& w, App&) {
                                      w.handle_input(field, std::make_unique<RecordingInput>(&typed));
                                  }).size_full()));
        }));
    }

    void press(const char* keystroke) { window->simulate_keystroke(*Keystroke::parse(keystroke)); }
};

} // namespace

TEST_F(KeyFixture, TheDeeperContextWinsAndGlobalBindingsBubbleToTheRoot) {
    press("left");
    EXPECT_EQ(log, (std::vector<std::string>{"outer"})); // nothing focused: the root element's contexts
    window->window().focus(field);
    cx.run_until_parked();
    press("left");
    // f8 has only a context-free binding, so from the focused field it reaches the root's Outer
    // listener.
    press("f8");
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "outer"}));
    // A focused handle that no element of the frame tracks: back to the root element.
    window->window().focus(cx.app().focus_handle());
    cx.run_until_parked();
    press("left");
    EXPECT_EQ(log.back(), "outer");
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(KeyFixture, UnboundKeysTypeIntoTheFocusedInputHandler) {
    press("a"); // not focused: no handler
    window->window().focus(field);
    cx.run_until_parked();
    // Text input goes straight to the focused handler without consulting the keymap.
    window->simulate_input("xY");
    press("shift-b");
    press("ctrl-c");    // a shortcut types nothing
    press("enter");     // bound: no text, though nothing handles it here
    press("backspace"); // unbound and types nothing
    EXPECT_EQ(typed, "xYB");
    EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
}

TEST_F(KeyFixture, CaptureListenersRunBeforeTheTargetAndCanStopIt) {
    TestAppContext cx2;
    std::vector<std::string> order;
    FocusHandle h = cx2.app().focus_handle();
    std::vector<KeyBinding> b;
    b.push_back(KeyBinding::of<Inner>("x"));
    cx2.app().bind_keys(std::move(b));
    auto w = open_view(cx2, [&](Window&, Context<TestView>&) -> AnyElement {
        return div()
            .capture_action<Inner>([&](const Inner&, Window& w, App&) {
                order.push_back("capture");
                // Lets the action go on past the capture phase. The leaf's listener then handles
                // it, and the expected order shows the root's bubble listener is not reached.
                w.propagate();
            })
            .on_action<Inner>([&](const Inner&, Window&, App&) { order.push_back("root"); })
            .child(div().track_focus(h).on_action<Inner>(
                [&](const Inner&, Window&, App&) { order.push_back("leaf"); }));
    });
    w.window().focus(h);
    cx2.run_until_parked();
    w.simulate_keystroke(*Keystroke::parse("x"));
    EXPECT_EQ(order, (std::vector<std::string>{"capture", "leaf"}));
}

TEST(Keymap, DeeperContextsWinThenLaterBindings) {
    Keymap map;
    map.add(KeyBinding::of<Outer>("f5"));
    map.add(KeyBinding::of<Inner>("f5"));
    map.add(KeyBinding::of<Outer>("f5", "Editor"));
    // f6 exists only under Tavlo, so an empty context path matches nothing.
    map.add(KeyBinding::of<Inner>("f6", "Tavlo"));
    Keystroke f5 = *Keystroke::parse("f5"), f6 = *Keystroke::parse("f6");
    std::vector<std::string> none, tavlo{"Tavlo"};
    EXPECT_TRUE(map.match(f5, none)->action->equals(Inner{}));  // the later of two global bindings
    EXPECT_TRUE(map.match(f5, tavlo)->action->equals(Inner{})); // "Editor" is not on the path
    EXPECT_FALSE(map.match(f6, none));
    EXPECT_TRUE(map.match(f6, tavlo));
    // make checks both parts: a context of two words and an unknown modifier each give an empty
    // result.
    EXPECT_FALSE(KeyBinding::make("f5", std::make_unique<Inner>(), "Two words"));
    EXPECT_FALSE(KeyBinding::make("hyper-f5", std::make_unique<Inner>()));
}

TEST(DivDeathTest, ClickBehaviourWithoutAnIdIsAProgrammingError) {
    // The statement runs in a child process, which must abort with a message containing "needs an
    // id" because click behaviour is given to a div without one.
    EXPECT_DEATH(
        {
            TestAppContext cx;
            open_view(cx, [](Window&, Context<TestView>&) -> AnyElement {
                return div().on_click([](const ClickEvent&, Window&, App&) {});
            });
        },
        "needs an id");
}
