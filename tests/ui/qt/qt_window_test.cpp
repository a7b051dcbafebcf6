#include "tests/ui/qt/qt_env.hpp"
#include "ui/qt/qt_window.hpp"
#include "ui/ui.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <utility>

using namespace tavlo::ui;
using tavlo::ui::qt::QtWindow;

namespace {

struct Filled {
    using Cx = Context<Filled>;
    Div render(Window&, Cx&) {
        return div()
            .size_full()
            .bg(rgb(0x336699))
            .child(div().id("spot").w_px(50).h_px(50).hover([](Style& s) { s.background = rgb(0xffffff); }));
    }
};

class PaintCounter : public QObject {
public:
    int paints = 0;
    // Asks for a repaint while the first paint is going on, as showing a window does on X: Qt delivers
    // that request once the paint is over.
    bool update_while_painting = false;

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        if (++paints == 1 && update_while_painting)
            static_cast<QWidget*>(object)->update();
        return false;
    }
};

Window* open_filled(App& app, Size size) {
    Window* window = nullptr;
    app.update([&](App& a) {
        WindowOptions options;
        options.bounds = Bounds{{0, 0}, size};
        auto opened = a.open_window(options, [](Window&, App& app) {
            return AnyView(app.new_entity<Filled>([](Filled::Cx&) { return Filled{}; }));
        });
        if (opened)
            window = *opened;
    });
    return window;
}

void settle() {
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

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

// A 300 x 200 window of one colour on the shared screenless platform, opened but not drawn yet, its
// paints counted.
class FilledWindow : public ::testing::Test {
protected:
    void SetUp() override {
        platform->attach(app);
        window = open_filled(app, {300, 200});
        ASSERT_NE(window, nullptr);
        widget = qt_window().widget();
        ASSERT_NE(widget, nullptr);
        widget->installEventFilter(&counter);
    }
    void TearDown() override {
        if (widget)
            widget->removeEventFilter(&counter);
        if (window)
            app.update([&](App& a) { a.remove_window(*window); });
        QCoreApplication::processEvents();
    }
    QtWindow& qt_window() { return static_cast<QtWindow&>(window->platform_window()); }

    const std::shared_ptr<qt::QtPlatform>& platform = qt::testing::shared_offscreen_platform();
    App app{platform};
    Window* window = nullptr;
    QWidget* widget = nullptr;
    PaintCounter counter;
};

// Preparing the first frame shows nothing; the first frame is then drawn once and painted once, although
// showing the window delivers a resize (to the size the frame was drawn for) and a repaint request that
// comes after the paint, and the window gets the focus. A real resize still draws a new frame.
TEST_F(FilledWindow, FirstFrameIsDrawnAndPaintedOnce) {
    counter.update_while_painting = true;

    window->prepare_first_frame();
    EXPECT_FALSE(widget->isVisible()) << "preparing the first frame showed the window";
    EXPECT_EQ(counter.paints, 0);

    window->draw(app);
    widget->activateWindow();
    settle();
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(window->frame_count(), 1u);
    EXPECT_EQ(counter.paints, 1);

    widget->resize(320, 200);
    settle();
    EXPECT_EQ(window->frame_count(), 2u);
    EXPECT_GE(counter.paints, 2);
    EXPECT_EQ(window->viewport_size().width, 320);
}

// What the first frame does not need (the window icon, say) waits until that frame is painted, runs once,
// and what is asked for later runs from the event loop at once.
TEST_F(FilledWindow, WorkAfterTheFirstPaintWaitsForItAndRunsOnce) {
    int early = 0, late = 0, paints_then = -1;
    qt_window().after_first_paint([&] {
        ++early;
        paints_then = counter.paints;
    });

    window->draw(app);
    EXPECT_EQ(early, 0) << "ran when the frame was drawn, before it was painted";
    settle();
    EXPECT_EQ(early, 1);
    EXPECT_GE(paints_then, 1);
    qt_window().after_first_paint([&] { ++late; });
    EXPECT_EQ(late, 0) << "ran inside the call instead of from the event loop";
    settle();
    EXPECT_EQ(late, 1);

    widget->resize(320, 200);
    settle();
    EXPECT_GE(counter.paints, 2);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}

// Qt tells the window that the pointer has gone by a leave, or by blocking it behind a modal dialog.
TEST_F(FilledWindow, ThePointerIsGoneOnALeaveAndWhileAModalDialogBlocksTheWindow) {
    window->draw(app);
    settle();
    const std::pair<const char*, QEvent::Type> cases[] = {{"leave", QEvent::Leave},
                                                          {"blocked", QEvent::WindowBlocked}};
    for (const auto& [name, type] : cases) {
        SCOPED_TRACE(name);
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), widget->mapToGlobal(QPointF(10, 10)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        ASSERT_TRUE(window->is_hovered_id("spot"));
        QEvent gone(type);
        QCoreApplication::sendEvent(widget, &gone);
        EXPECT_FALSE(window->is_hovered_id("spot"));
    }
}
