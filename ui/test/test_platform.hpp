#pragma once

#include "sys/expected.hpp"
#include "ui/app.hpp"
#include "ui/fixed_text_system.hpp"
#include "ui/input.hpp"
#include "ui/platform.hpp"
#include "ui/window.hpp"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>

namespace tavlo::ui::test {

// Runs every task on the calling thread, in an order fixed by its seed, on a clock that moves only
// when told to.
class TestDispatcher : public Dispatcher {
public:
    explicit TestDispatcher(std::uint64_t seed = 0)
        : m_rng(seed) {}

    void dispatch(std::function<void()> work) override { m_ready.push_back(std::move(work)); }
    void dispatch_after(Duration delay, std::function<void()> work) override {
        m_timers.emplace(later(delay), std::move(work));
    }
    Duration now() const override { return m_now; }

    // Runs tasks until none is ready; timers that are not yet due stay pending.
    void run_until_parked();

    // Moves the clock forward: every timer that falls due on the way fires at its own due time, in the
    // order of the due times, and the tasks it leaves run before the next one. The clock stops at the
    // end of its range instead of wrapping.
    void advance_clock(Duration by);

    size_t pending_timers() const { return m_timers.size(); }

private:
    Duration later(Duration delay) const {
        return delay > Duration::max() - m_now ? Duration::max() : m_now + delay;
    }

    std::mt19937_64 m_rng;
    std::deque<std::function<void()>> m_ready;
    std::multimap<Duration, std::function<void()>> m_timers;
    Duration m_now{0};
};

class TestPlatformWindow : public PlatformWindow {
public:
    explicit TestPlatformWindow(Size size)
        : m_size(size) {}

    Size content_size() const override { return m_size; }
    float scale_factor() const override { return 1; }
    bool is_dark_appearance() const override { return m_dark; }
    void set_title(std::string_view title) override { m_title = std::string(title); }
    void set_cursor(CursorStyle cursor) override { m_cursor = cursor; }
    void request_frame() override {}
    void present(const Scene&) override {}

    void set_size(Size size) { m_size = size; }
    void set_dark_appearance(bool dark) { m_dark = dark; }
    const std::string& title() const { return m_title; }
    CursorStyle cursor() const { return m_cursor; }

private:
    Size m_size;
    bool m_dark = false;
    std::string m_title;
    CursorStyle m_cursor = CursorStyle::Arrow;
};

// A platform without a screen: windows are test windows, the clipboard is a variable, the display is
// 1920 × 1080 at (0, 0).
class TestPlatform : public Platform {
public:
    static constexpr Size default_window_size{1180, 700};

    TestPlatform(std::shared_ptr<TextSystem> text_system, std::uint64_t seed)
        : m_dispatcher(seed)
        , m_text_system(std::move(text_system)) {}

    TestDispatcher& dispatcher() override { return m_dispatcher; }
    std::shared_ptr<TextSystem> text_system() override { return m_text_system; }
    sys::expected<std::unique_ptr<PlatformWindow>, std::string>
    open_window(const WindowOptions& options) override;
    std::optional<Bounds> primary_display() const override { return Bounds{{0, 0}, {1920, 1080}}; }
    std::optional<ClipboardItem> read_from_clipboard() override { return m_clipboard; }
    void write_to_clipboard(const ClipboardItem& item) override { m_clipboard = item; }
    void prompt_for_paths(const PathPromptOptions& options, PathPromptAnswer answer) override {
        m_prompts.push_back({options, std::move(answer)});
    }
    void activate() override {}
    void quit() override { m_quit = true; }

    // The open dialogs asked for and not yet answered, oldest first.
    const std::vector<std::pair<PathPromptOptions, PathPromptAnswer>>& pending_prompts() const {
        return m_prompts;
    }
    // Answers the oldest open dialog, as the user would.
    void answer_prompt(std::optional<std::vector<std::filesystem::path>> paths) {
        auto [options, answer] = std::move(m_prompts.front());
        m_prompts.erase(m_prompts.begin());
        answer(std::move(paths));
    }

    bool has_quit() const { return m_quit; }

private:
    TestDispatcher m_dispatcher;
    std::shared_ptr<TextSystem> m_text_system;
    std::optional<ClipboardItem> m_clipboard;
    std::vector<std::pair<PathPromptOptions, PathPromptAnswer>> m_prompts;
    bool m_quit = false;
};

class TestAppContext;

// A window of the test platform, with simulated input. Every simulated event is dispatched as the
// platform would dispatch it, after which the dispatcher runs until parked and dirty windows draw.
class TestWindow {
public:
    TestWindow(TestAppContext& cx, Window& window)
        : m_cx(&cx)
        , m_window(&window) {}

    Window& window() const { return *m_window; }
    TestPlatformWindow& platform_window() const {
        return static_cast<TestPlatformWindow&>(m_window->platform_window());
    }
    Size content_size() const { return m_window->viewport_size(); }

    // The window takes the new size and asks for a frame; the new layout shows once it is drawn.
    void simulate_resize(Size size);
    // Marks the window for redraw and draws one frame.
    void draw();

    void simulate_mouse_move(Point at, std::optional<MouseButton> pressed = std::nullopt,
                             Modifiers modifiers = {});
    void simulate_mouse_down(Point at, MouseButton button = MouseButton::Left, unsigned click_count = 1,
                             Modifiers modifiers = {});
    void simulate_mouse_up(Point at, MouseButton button = MouseButton::Left, unsigned click_count = 1,
                           Modifiers modifiers = {});
    // A move to the point, then count presses and releases with click counts 1, 2, …
    void simulate_click(Point at, MouseButton button = MouseButton::Left, unsigned count = 1,
                        Modifiers modifiers = {});
    // The pointer leaves the window.
    void simulate_mouse_exit();
    void simulate_scroll(Point at, ScrollDelta delta, Modifiers modifiers = {});
    void simulate_file_enter(Point at, std::vector<std::filesystem::path> paths);
    void simulate_file_move(Point at);
    void simulate_file_drop(Point at);
    void simulate_file_exit();

    // A key press: bindings of the focused contexts first, else the typed character to the input handler.
    bool simulate_keystroke(const Keystroke& keystroke);
    // Keystrokes in the framework's notation, separated by blanks: "ctrl-a backspace".
    sys::expected<void, std::string> simulate_keystrokes(std::string_view text);
    // Each character of the text typed as a key without modifiers.
    void simulate_input(std::string_view text);

    std::optional<Bounds> painted_bounds(std::string_view selector) const {
        return m_window->painted_bounds(selector);
    }

private:
    void send(const PlatformInput& input);

    TestAppContext* m_cx;
    Window* m_window;
};

// When the windows of a test application draw.
enum class Frames : std::uint8_t {
    WhenDirty, // whenever the dispatcher has parked and a window asked for a frame
    OnDraw,    // only through TestWindow::draw: the caller decides when a frame is drawn
};

// A test application: the framework on the test platform.
class TestAppContext {
public:
    explicit TestAppContext(std::shared_ptr<TextSystem> text_system = std::make_shared<FixedTextSystem>(),
                            std::uint64_t seed = 0, Frames frames = Frames::WhenDirty);

    App& app() { return *m_app; }
    TestPlatform& platform() { return *m_platform; }
    TestDispatcher& dispatcher() { return m_platform->dispatcher(); }

    template <class F> decltype(auto) update(F&& f) { return m_app->update(std::forward<F>(f)); }

    // Runs the ready tasks and (with Frames::WhenDirty) draws the windows that asked for a frame, until
    // nothing is left to do.
    void run_until_parked();
    void advance_clock(Duration by);

    void write_to_clipboard(ClipboardItem item) { m_platform->write_to_clipboard(item); }
    std::optional<ClipboardItem> read_from_clipboard() { return m_platform->read_from_clipboard(); }

    TestWindow open_window(std::function<AnyView(Window&, App&)> build_root, WindowOptions options = {},
                           Size size = TestPlatform::default_window_size);

private:
    std::shared_ptr<TestPlatform> m_platform;
    std::unique_ptr<App> m_app;
    Frames m_frames;
};

} // namespace tavlo::ui::test
