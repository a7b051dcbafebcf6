/*
 * Runs the application's UI-thread machinery: scheduled work, windows and deferred effects. spawn
 * and run_after give the dispatcher closures that reach the App only through update, and only
 * while the alive flag, the task's cancelled flag and the quit flag allow it. update, defer and
 * end_update share one update depth. Effects queued while that depth is above zero wait for the
 * outermost update to end; flush_effects then runs them until none are left. Window removal uses
 * the same queue.
 */
#include "ui/app.hpp"

#include "sys/check.hpp"
#include "ui/view.hpp"
#include "ui/window.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

namespace tavlo::ui {

// to_chars writes the id's digits into a stack buffer, and its end pointer gives their count for
// the message.
void detail::abort_double_lease(EntityId id) {
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), id);
    TAVLO_UNREACHABLE("an entity was asked for while it is being updated",
                      std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

App::App(std::shared_ptr<Platform> platform)
    : m_platform(std::move(platform)) {}

App::~App() {
    *m_alive = false;
    m_windows.clear();
}

void App::bind_keys(std::vector<KeyBinding> bindings) {
    for (auto& b : bindings)
        m_keymap.add(std::move(b));
}

// app is a raw pointer, so *alive must be checked before has_quit touches it; cancelled is the
// flag the returned Task shares.
static std::function<void()> guarded(std::shared_ptr<bool> alive, std::shared_ptr<bool> cancelled, App* app,
                                     std::function<void(App&)> work) {
    return [alive = std::move(alive), cancelled = std::move(cancelled), app, work = std::move(work)] {
        if (*alive && !*cancelled && !app->has_quit())
            app->update(work);
    };
}

Task App::spawn(std::function<void(App&)> work) {
    auto cancelled = std::make_shared<bool>(false);
    m_platform->dispatcher().dispatch(guarded(m_alive, cancelled, this, std::move(work)));
    return Task(cancelled);
}

Task App::run_after(Duration delay, std::function<void(App&)> work) {
    auto cancelled = std::make_shared<bool>(false);
    m_platform->dispatcher().dispatch_after(delay, guarded(m_alive, cancelled, this, std::move(work)));
    return Task(cancelled);
}

sys::expected<Window*, std::string> App::open_window(const WindowOptions& options,
                                                     std::function<AnyView(Window&, App&)> build_root) {
    auto platform_window = m_platform->open_window(options);
    if (!platform_window)
        return sys::unexpected(platform_window.error());
    // The window joins m_windows before its root is built, so build_root already finds it in
    // windows().
    auto window = std::make_unique<Window>(*this, std::move(*platform_window), options);
    Window* w = window.get();
    m_windows.push_back(std::move(window));
    // update runs synchronously, so capturing w and build_root by reference holds; effects the
    // build leaves run before the return.
    update([&](App& app) { w->set_root(build_root(*w, app)); });
    return w;
}

std::vector<Window*> App::windows() const {
    std::vector<Window*> out;
    for (const auto& w : m_windows)
        out.push_back(w.get());
    return out;
}

void App::remove_window(Window& window) {
    auto it =
        std::find_if(m_windows.begin(), m_windows.end(), [&](const auto& w) { return w.get() == &window; });
    if (it == m_windows.end())
        return;
    // The window goes after the current update, so that no handler is left holding it.
    std::shared_ptr<Window> doomed(std::move(*it));
    m_windows.erase(it);
    // The closure holds the last owner, so the window is destroyed only when the effect batch
    // holding it is dropped, after the hooks ran.
    defer([doomed](App& app) {
        for (auto& hook : app.m_window_closed_hooks)
            hook(app);
    });
}

void App::prompt_for_paths(
    const PathPromptOptions& options,
    std::function<void(App&, std::optional<std::vector<std::filesystem::path>>)> answer) {
    m_platform->prompt_for_paths(options,
                                 [alive = std::weak_ptr<bool>(m_alive), this, answer = std::move(answer)](
                                     std::optional<std::vector<std::filesystem::path>> paths) {
                                     auto a = alive.lock();
                                     if (a && *a)
                                         update([&](App& app) { answer(app, std::move(paths)); });
                                 });
}

void App::quit() {
    m_quit = true;
    m_platform->quit();
}

// The id is ignored: any entity change redraws every window.
void App::notify(EntityId) {
    refresh_windows();
}

void App::refresh_windows() {
    for (auto& w : m_windows)
        w->refresh();
}

void App::defer(std::function<void(App&)> effect) {
    m_effects.push_back(std::move(effect));
    if (m_update_depth == 0)
        flush_effects();
}

void App::end_update() {
    if (--m_update_depth == 0)
        flush_effects();
}

void App::flush_effects() {
    // A defer or end_update reached from inside a running effect stops here; the outer loop takes
    // what it queued.
    if (m_flushing)
        return;
    m_flushing = true;
    while (!m_effects.empty()) {
        // Moving the queue out lets effects queue more while this batch runs; the while loop picks
        // those up next.
        auto effects = std::move(m_effects);
        m_effects.clear();
        for (auto& effect : effects) {
            // Each effect runs as an update, so updates nested in it end without flushing.
            ++m_update_depth;
            effect(*this);
            --m_update_depth;
        }
    }
    m_flushing = false;
}

bool FocusHandle::is_focused(const Window& window) const {
    return m_id && window.focused() == *m_id;
}

void FocusHandle::focus(Window& window) const {
    window.focus(*this);
}

} // namespace tavlo::ui
