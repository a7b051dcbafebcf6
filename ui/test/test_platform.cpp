/*
 * Drives the framework deterministically for tests. The dispatcher runs ready tasks in a
 * seed-chosen order and fires timers only as the clock is advanced. The app context alternates
 * running tasks with drawing dirty windows until both settle. Each TestWindow simulation hands one
 * platform event to its window and then lets the context settle.
 */
#include "ui/test/test_platform.hpp"

#include "sys/check.hpp"
#include "sys/utf8.hpp"

namespace tavlo::ui::test {

void TestDispatcher::run_until_parked() {
    while (!m_ready.empty()) {
        // A random ready task is picked rather than the oldest, which exposes order dependencies;
        // the same seed replays the same order.
        size_t pick = static_cast<size_t>(m_rng() % m_ready.size());
        // The task is moved out and erased before it runs, since the work may push more tasks onto
        // m_ready.
        auto work = std::move(m_ready[pick]);
        m_ready.erase(m_ready.begin() + static_cast<std::ptrdiff_t>(pick));
        work();
    }
}

void TestDispatcher::advance_clock(Duration by) {
    // The target is clamped by later(): with the clock at 5 s, advancing by Duration::max() stops
    // at max instead of wrapping.
    Duration target = later(by);
    run_until_parked();
    while (!m_timers.empty() && m_timers.begin()->first <= target) {
        auto it = m_timers.begin();
        // The clock moves to each timer's due time, so its work reads that time from now(); max
        // keeps the clock from going backwards.
        m_now = std::max(m_now, it->first);
        auto work = std::move(it->second);
        m_timers.erase(it);
        work();
        // Tasks left by one timer run before the next one fires, and timers they add within the
        // target fire in this same loop.
        run_until_parked();
    }
    m_now = target;
}

sys::expected<std::unique_ptr<PlatformWindow>, std::string>
TestPlatform::open_window(const WindowOptions& options) {
    Size size = options.bounds ? options.bounds->size : default_window_size;
    return std::make_unique<TestPlatformWindow>(size);
}

TestAppContext::TestAppContext(std::shared_ptr<TextSystem> text_system, std::uint64_t seed, Frames frames)
    : m_platform(std::make_shared<TestPlatform>(std::move(text_system), seed))
    , m_app(std::make_unique<App>(m_platform))
    , m_frames(frames) {}

void TestAppContext::run_until_parked() {
    for (int round = 0;; ++round) {
        dispatcher().run_until_parked();
        // Under OnDraw only tasks settle the context; frames wait for TestWindow::draw.
        if (m_frames == Frames::OnDraw)
            return;
        bool drew = false;
        // Drawing can dispatch tasks, so rounds repeat until one draws nothing.
        for (Window* w : m_app->windows())
            if (w->is_dirty()) {
                w->draw(*m_app);
                drew = true;
            }
        if (!drew)
            return;
        // A frame that asks for itself again and again is a bug in the program under test.
        TAVLO_CHECK(round <= 1000, "windows never stop asking for frames");
    }
}

void TestAppContext::advance_clock(Duration by) {
    dispatcher().advance_clock(by);
    run_until_parked();
}

TestWindow TestAppContext::open_window(std::function<AnyView(Window&, App&)> build_root,
                                       WindowOptions options, Size size) {
    options.bounds = Bounds{{0, 0}, size};
    auto window = m_app->open_window(options, std::move(build_root));
    TAVLO_CHECK(window.has_value(), "the test window did not open", window.error());
    TestWindow test_window(*this, **window);
    run_until_parked();
    return test_window;
}

void TestWindow::simulate_resize(Size size) {
    platform_window().set_size(size);
    m_window->refresh();
    // Only the dispatcher runs, so nothing is drawn here even under WhenDirty.
    m_cx->dispatcher().run_until_parked();
}

void TestWindow::draw() {
    m_window->refresh();
    m_window->draw(m_cx->app());
    m_cx->run_until_parked();
}

void TestWindow::send(const PlatformInput& input) {
    m_window->dispatch_input(input, m_cx->app());
    m_cx->run_until_parked();
}

void TestWindow::simulate_mouse_move(Point at, std::optional<MouseButton> pressed, Modifiers modifiers) {
    send(MouseMoveEvent{at, pressed, modifiers});
}

void TestWindow::simulate_mouse_down(Point at, MouseButton button, unsigned click_count,
                                     Modifiers modifiers) {
    send(MouseDownEvent{button, at, modifiers, click_count, false});
}

void TestWindow::simulate_mouse_up(Point at, MouseButton button, unsigned click_count, Modifiers modifiers) {
    send(MouseUpEvent{button, at, modifiers, click_count});
}

void TestWindow::simulate_click(Point at, MouseButton button, unsigned count, Modifiers modifiers) {
    simulate_mouse_move(at, std::nullopt, modifiers);
    // Counts go from 1 to count: count 2 sends down and up with 1, then down and up with 2.
    for (unsigned i = 1; i <= count; ++i) {
        simulate_mouse_down(at, button, i, modifiers);
        simulate_mouse_up(at, button, i, modifiers);
    }
}

void TestWindow::simulate_mouse_exit() {
    send(MouseExitEvent{});
}

void TestWindow::simulate_scroll(Point at, ScrollDelta delta, Modifiers modifiers) {
    send(ScrollWheelEvent{at, delta, modifiers});
}

void TestWindow::simulate_file_enter(Point at, std::vector<std::filesystem::path> paths) {
    send(FileDropEvent{FileDropEvent::Kind::Entered, at, std::move(paths)});
}

void TestWindow::simulate_file_move(Point at) {
    send(FileDropEvent{FileDropEvent::Kind::Pending, at, {}});
}

void TestWindow::simulate_file_drop(Point at) {
    send(FileDropEvent{FileDropEvent::Kind::Submit, at, {}});
}

void TestWindow::simulate_file_exit() {
    send(FileDropEvent{FileDropEvent::Kind::Exited, {}, {}});
}

bool TestWindow::simulate_keystroke(const Keystroke& keystroke) {
    bool handled = m_window->dispatch_keystroke(keystroke, m_cx->app());
    m_cx->run_until_parked();
    return handled;
}

sys::expected<void, std::string> TestWindow::simulate_keystrokes(std::string_view text) {
    std::vector<Keystroke> strokes;
    while (!text.empty()) {
        // Parts are split at single blanks; empty parts from doubled or trailing blanks are
        // skipped, so "a  b " gives a and b.
        size_t blank = text.find(' ');
        std::string_view part = text.substr(0, blank);
        if (!part.empty()) {
            auto ks = Keystroke::parse(part);
            if (!ks)
                return sys::unexpected(ks.error());
            strokes.push_back(std::move(*ks));
        }
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    }
    for (const auto& ks : strokes)
        simulate_keystroke(ks);
    return {};
}

void TestWindow::simulate_input(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        // Advances i past one UTF-8 code point, so a multibyte character becomes one keystroke.
        sys::next_code_point(text, i);
        std::string ch(text.substr(start, i - start));
        Keystroke ks;
        ks.key = ch;
        // An uppercase ASCII letter goes out as its lowercase key with the uppercase key_char, so
        // "A" gives key "a"; no shift modifier is set.
        if (ch.size() == 1 && ch[0] >= 'A' && ch[0] <= 'Z')
            ks.key = std::string(1, static_cast<char>(ch[0] - 'A' + 'a'));
        ks.key_char = ch;
        simulate_keystroke(ks);
    }
}

} // namespace tavlo::ui::test
