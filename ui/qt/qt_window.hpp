#pragma once

#include "ui/input.hpp"
#include "ui/platform.hpp"
#include "ui/qt/scene_painter.hpp"

#include <QElapsedTimer>
#include <QPointF>
#include <QPointer>
#include <QRegion>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <vector>

namespace tavlo::ui {
class App;
class Window;
} // namespace tavlo::ui

namespace tavlo::ui::qt {

class QtPlatform;
class QtWindow;

// The top-level widget of a window: turns Qt's events into the framework's input and paints the scene
// of the last frame.
class QtWindowWidget : public QWidget {
    Q_OBJECT

public:
    QtWindowWidget(QtPlatform& platform, QtWindow* owner);

    // The window is gone; events from now on are dropped.
    void detach() { m_owner = nullptr; }
    // The framework's window behind this widget, while it exists.
    Window* window() const;
    App* app() const;

    void schedule_frame();
    void show_scene(const Scene* scene);
    // Allocates and touches the pixels the first paint will draw into, and decodes the images, while
    // the widget is still hidden.
    void prepare_first_paint();
    // Runs work from the event loop once the widget has painted its first frame; at once (from the loop)
    // when it has. Work still waiting when the widget goes is dropped.
    void after_first_paint(std::function<void()> work);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // The form that Qt's input method calls when it has an argument, such as a point.
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab is a key like any other

private:
    void send(const PlatformInput& input);
    void press(QMouseEvent* event);

    QtPlatform& m_platform;
    QtWindow* m_owner;
    const Scene* m_scene = nullptr;
    QSize m_scene_size; // the size the scene was drawn for
    QRegion m_painted;  // what the backing store holds of the scene
    ScenePainter m_painter;
    bool m_frame_posted = false;
    bool m_first_painted = false;
    std::vector<std::function<void()>> m_after_first_paint;

    // Our own click counting, so that a third click in a row counts 3.
    QElapsedTimer m_last_press;
    QPointF m_last_press_at;
    int m_last_button = 0;
    unsigned m_click_count = 0;
};

class QtWindow : public PlatformWindow {
public:
    QtWindow(QtPlatform& platform, const WindowOptions& options);
    ~QtWindow() override;

    Size content_size() const override;
    float scale_factor() const override;
    bool is_dark_appearance() const override;
    void set_title(std::string_view title) override;
    void set_cursor(CursorStyle cursor) override;
    void request_frame() override;
    void present(const Scene& scene) override;
    void prepare_first_frame() override;
    // What the first frame does not need waits until it is painted, so as not to hold it up.
    void after_first_paint(std::function<void()> work);

    QtWindowWidget* widget() const { return m_widget; }

private:
    QtPlatform& m_platform;
    QPointer<QtWindowWidget> m_widget;
    bool m_first_frame = true; // the widget is shown when the first frame is presented
};

Qt::CursorShape to_cursor_shape(CursorStyle cursor);

} // namespace tavlo::ui::qt
