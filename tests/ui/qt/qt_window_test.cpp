#include "tests/ui/qt/qt_env.hpp"
#include "ui/qt/qt_window.hpp"
#include "ui/ui.hpp"

#include <QApplication>
#include <gtest/gtest.h>

using namespace tavlo::ui;
using tavlo::ui::qt::QtWindow;

namespace {

struct Filled {
    using Cx = Context<Filled>;
    Div render(Window&, Cx&) { return div().size_full().bg(rgb(0x336699)); }
};

} // namespace

// The window is made when it is opened but shown only with its first frame, so that it never shows
// empty; an activation asked for meanwhile reaches it when it is shown.
TEST(QtWindow, IsShownWithItsFirstFrameAndThenActivated) {
    const auto& platform = qt::testing::shared_offscreen_platform();
    App app(platform);
    platform->attach(app);
    Window* window = nullptr;
    app.update([&](App& a) {
        WindowOptions options;
        options.bounds = Bounds{{0, 0}, {300, 200}};
        options.title = "first frame";
        auto opened = a.open_window(options, [](Window&, App& app) {
            return AnyView(app.new_entity<Filled>([](Filled::Cx&) { return Filled{}; }));
        });
        ASSERT_TRUE(opened);
        window = *opened;
        a.activate();
    });
    ASSERT_NE(window, nullptr);
    QWidget* widget = static_cast<QtWindow&>(window->platform_window()).widget();
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->isVisible());
    EXPECT_TRUE(window->is_dirty());

    window->draw(app);
    EXPECT_TRUE(widget->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), widget);
    EXPECT_FALSE(platform->take_activation()) << "the activation was left pending";

    app.update([&](App& a) { a.remove_window(*window); });
    QCoreApplication::processEvents();
}
