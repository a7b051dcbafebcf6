#include "ui/qt/qt_window.hpp"

#include "sys/pages.hpp"
#include "ui/app.hpp"
#include "ui/qt/input_method.hpp"
#include "ui/qt/key_map.hpp"
#include "ui/qt/local_path.hpp"
#include "ui/qt/qt_platform.hpp"
#include "ui/window.hpp"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethod>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QStyleHints>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <cmath>
#ifdef TAVLO_HAVE_XCB
#include <xcb/xcb.h>
#endif
#include <utility>

namespace tavlo::ui::qt {

namespace {

MouseButton to_button(Qt::MouseButton b) {
    switch (b) {
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}

std::optional<MouseButton> held_button(Qt::MouseButtons buttons) {
    if (buttons & Qt::LeftButton)
        return MouseButton::Left;
    if (buttons & Qt::RightButton)
        return MouseButton::Right;
    if (buttons & Qt::MiddleButton)
        return MouseButton::Middle;
    return std::nullopt;
}

Point to_point(QPointF p) {
    return {static_cast<float>(p.x()), static_cast<float>(p.y())};
}

std::vector<std::filesystem::path> local_paths(const QMimeData* mime) {
    std::vector<std::filesystem::path> out;
    if (!mime || !mime->hasUrls())
        return out;
    for (const QUrl& url : mime->urls())
        if (auto path = local_file_path(url))
            out.emplace_back(std::move(*path));
    return out;
}

} // namespace

Qt::CursorShape to_cursor_shape(CursorStyle cursor) {
    switch (cursor) {
    case CursorStyle::PointingHand:
        return Qt::PointingHandCursor;
    case CursorStyle::IBeam:
        return Qt::IBeamCursor;
    case CursorStyle::ResizeLeftRight:
        return Qt::SizeHorCursor;
    case CursorStyle::ResizeUpDown:
        return Qt::SizeVerCursor;
    case CursorStyle::Arrow:
        break;
    }
    return Qt::ArrowCursor;
}

// --- widget ---

QtWindowWidget::QtWindowWidget(QtPlatform& platform, QtWindow* owner)
    : m_platform(platform)
    , m_owner(owner) {
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
}

App* QtWindowWidget::app() const {
    return m_owner ? m_platform.app() : nullptr;
}

Window* QtWindowWidget::window() const {
    App* a = app();
    if (!a)
        return nullptr;
    for (Window* w : a->windows())
        if (&w->platform_window() == m_owner)
            return w;
    return nullptr;
}

void QtWindowWidget::schedule_frame() {
    if (m_frame_posted)
        return;
    m_frame_posted = true;
    // The frame is drawn from the event loop, after whatever asked for it has finished.
    QPointer<QtWindowWidget> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            self->m_frame_posted = false;
            Window* w = self->window();
            if (w && w->is_dirty())
                w->draw(*self->app());
        },
        Qt::QueuedConnection);
}

void QtWindowWidget::show_scene(const Scene* scene) {
    m_scene = scene;
    m_scene_size = size();
    m_painted = QRegion();
    if (App* a = app())
        m_painter.set_asset_source(a->asset_source());
    update();
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput | Qt::ImEnabled);
}

bool QtWindowWidget::event(QEvent* event) {
    // Qt repaints a window once more after showing it, when the expose that came with the showing has
    // painted it already; the backing store holds that paint of the same scene.
    if (event->type() == QEvent::UpdateLater && m_scene && QRegion(rect()).subtracted(m_painted).isEmpty())
        return true;
    // A window blocked by a modal dialog gets no pointer events until the dialog goes: for it the
    // pointer has left, whether or not Qt says so.
    if (event->type() == QEvent::Leave || event->type() == QEvent::WindowBlocked)
        send(MouseExitEvent{});
    return QWidget::event(event);
}

void QtWindowWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (m_scene && m_owner)
        m_painter.paint(painter, *m_scene, devicePixelRatioF());
    m_painted += event->region();
    // Queued: the paint reaches the screen when this event is over.
    if (m_scene && !std::exchange(m_first_painted, true))
        for (auto& work : std::exchange(m_after_first_paint, {}))
            QTimer::singleShot(0, this, std::move(work));
}

void QtWindowWidget::after_first_paint(std::function<void()> work) {
    if (m_first_painted)
        QTimer::singleShot(0, this, std::move(work));
    else
        m_after_first_paint.push_back(std::move(work));
}

void QtWindowWidget::closeEvent(QCloseEvent* event) {
    // The framework decides; when it agrees it removes the window, which takes this widget with it.
    event->ignore();
    Window* w = window();
    if (!w)
        return;
    App& a = *app();
    a.update([&](App& app) {
        if (w->should_close(app))
            app.remove_window(*w);
    });
}

namespace {

// Requests wait in the connection's buffer until something flushes it, here the round trip of the
// first frame's title: sent now, what the server does for the backing store is done while the program
// still waits for the first frame's content.
void send_pending_requests() {
#ifdef TAVLO_HAVE_XCB
    // Not every platform that answers for X has a connection: the screenless one does not.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
        xcb_flush(connection);
#endif
}

} // namespace

void QtWindowWidget::prepare_first_paint() {
    if (App* a = app()) {
        m_painter.set_asset_source(a->asset_source());
        m_painter.preload();
    }
    // The first paint would otherwise spend much of its time making the backing store and faulting in
    // its pages. Nothing reaches the screen: the store is not flushed, and the first paint covers it.
    QBackingStore* store = backingStore();
    if (!store || isVisible())
        return;
    const QRect area(QPoint(0, 0), size());
    store->resize(area.size());
    store->beginPaint(area);
    if (QPaintDevice* device = store->paintDevice()) {
        // The store's pixels are fresh shared memory: made present in one call rather than a fault for
        // each of its pages as the fill below reaches it.
        if (auto* image = dynamic_cast<QImage*>(device))
            sys::populate_pages(const_cast<uchar*>(image->constBits()),
                                static_cast<std::size_t>(image->sizeInBytes()));
        QPainter painter(device);
        painter.fillRect(area, palette().color(QPalette::Window));
    }
    store->endPaint();
    send_pending_requests();
}

void QtWindowWidget::hideEvent(QHideEvent*) {
    m_painted = QRegion();
}

void QtWindowWidget::resizeEvent(QResizeEvent* event) {
    m_painted = QRegion(); // the backing store may be made anew
    // Showing the window delivers the size its first frame was drawn for: drawing that frame again
    // would only paint the same pixels twice.
    if (m_scene && event->size() == m_scene_size)
        return;
    if (Window* w = window())
        w->refresh();
}

void QtWindowWidget::send(const PlatformInput& input) {
    if (Window* w = window())
        w->dispatch_input(input, *app());
}

void QtWindowWidget::mouseMoveEvent(QMouseEvent* event) {
    send(MouseMoveEvent{to_point(event->position()), held_button(event->buttons()),
                        to_modifiers(event->modifiers())});
}

void QtWindowWidget::press(QMouseEvent* event) {
    int button = static_cast<int>(event->button());
    QPointF at = event->position();
    int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    int distance = QGuiApplication::styleHints()->startDragDistance();
    bool again = m_last_press.isValid() && button == m_last_button && m_last_press.elapsed() <= interval &&
                 std::abs(at.x() - m_last_press_at.x()) <= distance &&
                 std::abs(at.y() - m_last_press_at.y()) <= distance;
    m_click_count = again ? m_click_count + 1 : 1;
    m_last_press.start();
    m_last_press_at = at;
    m_last_button = button;
    send(MouseDownEvent{to_button(event->button()), to_point(at), to_modifiers(event->modifiers()),
                        m_click_count, false});
}

void QtWindowWidget::mousePressEvent(QMouseEvent* event) {
    press(event);
}

void QtWindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends the second press of a double click as this event instead of a press.
    press(event);
}

void QtWindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    send(MouseUpEvent{to_button(event->button()), to_point(event->position()),
                      to_modifiers(event->modifiers()), std::max(1u, m_click_count)});
}

void QtWindowWidget::wheelEvent(QWheelEvent* event) {
    ScrollDelta delta;
    if (!event->pixelDelta().isNull()) {
        delta.unit = ScrollDelta::Unit::Pixels;
        delta.delta = to_point(QPointF(event->pixelDelta()));
    } else {
        // A notch of the wheel is 120 eighths of a degree and scrolls the system's number of lines.
        float lines = static_cast<float>(QApplication::wheelScrollLines());
        QPoint angle = event->angleDelta();
        delta.unit = ScrollDelta::Unit::Lines;
        delta.delta = {static_cast<float>(angle.x()) / 120.0f * lines,
                       static_cast<float>(angle.y()) / 120.0f * lines};
    }
    send(ScrollWheelEvent{to_point(event->position()), delta, to_modifiers(event->modifiers())});
    event->accept();
}

void QtWindowWidget::keyPressEvent(QKeyEvent* event) {
    auto keystroke = keystroke_from_qt(event->key(), event->modifiers(), event->text());
    if (!keystroke) {
        event->ignore();
        return;
    }
    send(KeyDownEvent{*keystroke});
    event->accept();
}

void QtWindowWidget::inputMethodEvent(QInputMethodEvent* event) {
    Window* w = window();
    if (!w)
        return;
    App& a = *app();
    a.update([&](App& app) {
        if (InputHandler* handler = w->input_handler())
            apply_input_method_event(*handler, *event, *w, app);
    });
    event->accept();
}

// Qt's own handlers repaint the whole widget when it gains or loses the focus; what the focus changes
// in the window is drawn by the framework's next frame, so that repaint would only paint the same scene
// again.
void QtWindowWidget::focusInEvent(QFocusEvent*) {}

void QtWindowWidget::focusOutEvent(QFocusEvent*) {
    Window* w = window();
    if (!w)
        return;
    App& a = *app();
    a.update([&](App& app) {
        if (InputHandler* handler = w->input_handler())
            handler->unmark_text(*w, app);
    });
}

QVariant QtWindowWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, QVariant());
}

QVariant QtWindowWidget::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    Window* w = window();
    if (!w)
        return query == Qt::ImEnabled ? QVariant(false) : QVariant();
    App& a = *app();
    return a.update([&](App& app) -> QVariant {
        InputHandler* handler = w->input_handler();
        if (!handler)
            return query == Qt::ImEnabled ? QVariant(false) : QVariant();
        return answer_input_method_query(*handler, query, argument, *w, app);
    });
}

void QtWindowWidget::dragEnterEvent(QDragEnterEvent* event) {
    auto paths = local_paths(event->mimeData());
    if (paths.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    send(FileDropEvent{FileDropEvent::Kind::Entered, to_point(event->position()), std::move(paths)});
}

void QtWindowWidget::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
    send(FileDropEvent{FileDropEvent::Kind::Pending, to_point(event->position()), {}});
}

void QtWindowWidget::dragLeaveEvent(QDragLeaveEvent*) {
    send(FileDropEvent{FileDropEvent::Kind::Exited, {}, {}});
}

void QtWindowWidget::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    send(FileDropEvent{FileDropEvent::Kind::Submit, to_point(event->position()),
                       local_paths(event->mimeData())});
}

// --- platform window ---

QtWindow::QtWindow(QtPlatform& platform, const WindowOptions& options)
    : m_platform(platform)
    , m_widget(new QtWindowWidget(platform, this)) {
    if (options.bounds) {
        const Bounds& b = *options.bounds;
        m_widget->setGeometry(
            static_cast<int>(std::lround(b.origin.x)), static_cast<int>(std::lround(b.origin.y)),
            static_cast<int>(std::lround(b.size.width)), static_cast<int>(std::lround(b.size.height)));
    } else {
        m_widget->resize(1024, 768);
    }
    if (options.min_size)
        m_widget->setMinimumSize(static_cast<int>(std::ceil(options.min_size->width)),
                                 static_cast<int>(std::ceil(options.min_size->height)));
    m_widget->setWindowTitle(QString::fromStdString(options.title));
    // The native window is made now, and shown with the first frame: it never shows empty, and what
    // making it costs is spent while the program prepares that frame.
    m_widget->winId();
}

QtWindow::~QtWindow() {
    if (!m_widget)
        return;
    m_widget->detach();
    m_widget->hide();
    m_widget->deleteLater();
}

Size QtWindow::content_size() const {
    if (!m_widget)
        return {};
    return {static_cast<float>(m_widget->width()), static_cast<float>(m_widget->height())};
}

float QtWindow::scale_factor() const {
    return m_widget ? static_cast<float>(m_widget->devicePixelRatioF()) : 1.0f;
}

bool QtWindow::is_dark_appearance() const {
    // Qt 6.4 has no colour-scheme query: a dark window background means a dark appearance.
    QPalette palette = m_widget ? m_widget->palette() : QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < 128;
}

void QtWindow::set_title(std::string_view title) {
    if (m_widget)
        m_widget->setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

void QtWindow::set_cursor(CursorStyle cursor) {
    if (m_widget)
        m_widget->setCursor(to_cursor_shape(cursor));
}

void QtWindow::request_frame() {
    if (m_widget)
        m_widget->schedule_frame();
}

void QtWindow::prepare_first_frame() {
    if (m_widget && m_first_frame)
        m_widget->prepare_first_paint();
}

void QtWindow::after_first_paint(std::function<void()> work) {
    if (m_widget)
        m_widget->after_first_paint(std::move(work));
}

void QtWindow::present(const Scene& scene) {
    if (!m_widget)
        return;
    m_widget->show_scene(&scene);
    if (std::exchange(m_first_frame, false)) {
        m_widget->show();
        if (m_platform.take_activation())
            activate_widget(*m_widget);
    }
}

} // namespace tavlo::ui::qt
