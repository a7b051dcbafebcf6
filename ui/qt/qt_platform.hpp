#pragma once

#include "ui/app.hpp"
#include "ui/platform.hpp"

#include <QElapsedTimer>
#include <functional>
#include <memory>

class QWidget;

namespace tavlo::ui::qt {

// Runs work on Qt's event loop, on the thread of the application object.
class QtDispatcher : public Dispatcher {
public:
    QtDispatcher() { m_clock.start(); }

    void dispatch(std::function<void()> work) override;
    void dispatch_after(Duration delay, std::function<void()> work) override;
    Duration now() const override { return Duration(m_clock.elapsed()); }

private:
    QElapsedTimer m_clock;
};

// The desktop platform: a QApplication with one top-level widget per window, the system clipboard,
// QFileDialog, and the Qt text system. Create it before anything else of Qt, on the main thread.
class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    Dispatcher& dispatcher() override { return m_dispatcher; }
    std::shared_ptr<TextSystem> text_system() override { return m_text_system; }
    sys::expected<std::unique_ptr<PlatformWindow>, std::string>
    open_window(const WindowOptions& options) override;
    std::optional<Bounds> primary_display() const override;
    std::optional<ClipboardItem> read_from_clipboard() override;
    void write_to_clipboard(const ClipboardItem& item) override;
    void prompt_for_paths(const PathPromptOptions& options, PathPromptAnswer answer) override;
    void activate() override;
    void quit() override;

    // The application whose windows receive this platform's input. run() attaches it; tests that drive
    // the widgets without an event loop attach it themselves.
    void attach(App& app) { m_app = &app; }
    App* app() const { return m_app; }

    // Calls on_launch from the event loop, then runs the loop until the application quits.
    int run(App& app, std::function<void(App&)> on_launch);

    // Whether activate() was asked for while a window waited for its first frame; asking clears it.
    bool take_activation();

private:
    QtDispatcher m_dispatcher;
    std::shared_ptr<TextSystem> m_text_system;
    App* m_app = nullptr;
    bool m_activation_pending = false;
};

// Brings a top-level widget to the front and gives it the focus.
void activate_widget(QWidget& widget);

} // namespace tavlo::ui::qt
