#pragma once

#include "app/tavlo_app.hpp"
#include "tests/support/scratch_folder.hpp"
#include "ui/test/test_platform.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::test_support {

// The root view, made by TavloApp::make, in a window of the test platform. Its settings location (APPDATA)
// is a scratch folder of its own, empty until a test writes to it, and English is the display language of
// a windowed run. The view and the window go before the folder does: a view may still save into it.
class RootViewTest : public ::testing::Test {
protected:
    RootViewTest();
    // On a platform that measures text with `text_system`.
    explicit RootViewTest(std::shared_ptr<ui::TextSystem> text_system);
    ~RootViewTest() override;

    // Opens a window (of the main window's default size) with the root view as its root, then runs what
    // the opening started. A windowed run reads and saves the settings and polls for folder results.
    void open(std::vector<std::string> paths, bool headless = false);
    // Opens a window whose root is a blank view (open_blank), then makes the root view for that window
    // beside it (make_view): no frame runs the root view's render, so a test takes each of its steps
    // itself. Called apart, the two let a test set the window up in between.
    void open_aside(std::vector<std::string> paths, bool headless);
    void open_blank();
    void make_view(std::vector<std::string> paths, bool headless);

    // f(TavloApp&, TavloApp::Cx&) on the root view, and nothing after it.
    template <class F> void update(F&& f) { view->update(cx.app(), std::forward<F>(f)); }
    // f(TavloApp&), then the frame it asks for.
    template <class F> void act(F&& f) {
        update([&](app::TavloApp& self, app::TavloApp::Cx& vcx) {
            f(self);
            vcx.notify();
        });
        cx.run_until_parked();
    }
    const app::TavloApp& state() { return view->read(cx.app()); }

    ScratchFolder scratch{"tavlo-app"};
    ui::test::TestAppContext cx;
    std::optional<ui::test::TestWindow> window;
    std::optional<ui::Entity<app::TavloApp>> view;
};

} // namespace tavlo::test_support
