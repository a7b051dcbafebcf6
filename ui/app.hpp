#pragma once

#include "sys/expected.hpp"
#include "ui/clipboard.hpp"
#include "ui/entity.hpp"
#include "ui/focus.hpp"
#include "ui/keymap.hpp"
#include "ui/platform.hpp"
#include "ui/task.hpp"

#include <any>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tavlo::ui {

class AnyView;
class Window;

// The application: owns the windows, the entities' bookkeeping, the globals, the key map and the
// platform. Everything runs on the UI thread.
class App {
public:
    explicit App(std::shared_ptr<Platform> platform);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Platform& platform() { return *m_platform; }
    std::shared_ptr<TextSystem> text_system() const { return m_platform->text_system(); }

    // Builds an entity with build(Context<T>&) -> T; defined in "ui/context.hpp".
    template <class T, class F> Entity<T> new_entity(F&& build);

    // Globals: one value per type for the whole application.
    template <class T> void set_global(T value) {
        m_globals[typeid(T)] = std::move(value);
        refresh_windows();
    }
    template <class T> const T* try_global() const {
        auto it = m_globals.find(typeid(T));
        return it == m_globals.end() ? nullptr : std::any_cast<T>(&it->second);
    }

    void bind_keys(std::vector<KeyBinding> bindings);
    const Keymap& keymap() const { return m_keymap; }

    FocusHandle focus_handle() { return FocusHandle(++m_last_focus_id); }

    // Work on the UI thread: at the dispatcher's next turn, or after a delay on its clock.
    Task spawn(std::function<void(App&)> work);
    Task run_after(Duration delay, std::function<void(App&)> work);
    Duration now() const { return m_platform->dispatcher().now(); }

    sys::expected<Window*, std::string> open_window(const WindowOptions& options,
                                                    std::function<AnyView(Window&, App&)> build_root);
    std::vector<Window*> windows() const;
    // Closes the window at once (after its close request, if any, agreed) and runs the closed hooks.
    void remove_window(Window& window);
    void on_window_closed(std::function<void(App&)> hook) {
        m_window_closed_hooks.push_back(std::move(hook));
    }

    void quit();
    bool has_quit() const { return m_quit; }
    void activate() { m_platform->activate(); }

    std::optional<ClipboardItem> read_from_clipboard() { return m_platform->read_from_clipboard(); }
    void write_to_clipboard(const ClipboardItem& item) { m_platform->write_to_clipboard(item); }

    // Asks the platform's open dialog for paths; answer(App&, paths) runs inside an update once it has
    // answered (with none when it was cancelled).
    void
    prompt_for_paths(const PathPromptOptions& options,
                     std::function<void(App&, std::optional<std::vector<std::filesystem::path>>)> answer);

    void set_asset_source(std::shared_ptr<AssetSource> source) { m_assets = std::move(source); }
    const AssetSource* asset_source() const { return m_assets.get(); }

    // The state of an entity changed: the windows draw again.
    void notify(EntityId id);

    // Runs after the outermost update in progress (or at once, when none is).
    void defer(std::function<void(App&)> effect);

    // Runs f(App&) and then the effects it left behind.
    template <class F> decltype(auto) update(F&& f) {
        begin_update();
        struct End {
            App& app;
            ~End() { app.end_update(); }
        } end{*this};
        return f(*this);
    }

    void begin_update() { ++m_update_depth; }
    void end_update();

private:
    void refresh_windows();
    void flush_effects();

    std::shared_ptr<Platform> m_platform;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    EntityId m_last_entity_id = 0;
    FocusId m_last_focus_id = 0;
    std::unordered_map<std::type_index, std::any> m_globals;
    Keymap m_keymap;
    std::vector<std::unique_ptr<Window>> m_windows;
    std::vector<std::function<void(App&)>> m_window_closed_hooks;
    std::vector<std::function<void(App&)>> m_effects;
    std::shared_ptr<AssetSource> m_assets;
    int m_update_depth = 0;
    bool m_flushing = false;
    bool m_quit = false;
};

} // namespace tavlo::ui
