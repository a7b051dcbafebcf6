#include "ui/qt/qt_platform.hpp"

#include "sys/check.hpp"
#include "ui/qt/local_path.hpp"
#include "ui/qt/qt_window.hpp"
#include "ui/qt_text/qt_text_system.hpp"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <utility>

namespace tavlo::ui::qt {

void QtDispatcher::dispatch(std::function<void()> work) {
    QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
}

void QtDispatcher::dispatch_after(Duration delay, std::function<void()> work) {
    QTimer::singleShot(std::chrono::milliseconds(delay), Qt::PreciseTimer, qApp, std::move(work));
}

namespace {

// Qt reads its own options from the command line; ours are not for it, so it sees only a name.
void start_qapplication() {
    if (auto* existing = QCoreApplication::instance()) {
        TAVLO_CHECK(qobject_cast<QApplication*>(existing) != nullptr,
                    "a Qt application without widgets is already running");
        return;
    }
    static int argc = 1;
    static char name[] = "tavlo-app";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    app->setQuitOnLastWindowClosed(false); // the program's window-closed hook decides
}

} // namespace

QtPlatform::QtPlatform() {
    start_qapplication();
    m_text_system = std::make_shared<QtTextSystem>();
}

QtPlatform::~QtPlatform() = default;

sys::expected<std::unique_ptr<PlatformWindow>, std::string>
QtPlatform::open_window(const WindowOptions& options) {
    if (!options.app_id.empty()) {
        QGuiApplication::setApplicationName(QString::fromStdString(options.app_id));
        QGuiApplication::setDesktopFileName(QString::fromStdString(options.app_id));
    }
    auto window = std::make_unique<QtWindow>(*this, options);
    if (!window->widget())
        return sys::unexpected(std::string("Qt could not create the window"));
    return window;
}

std::optional<Bounds> QtPlatform::primary_display() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    QRect g = screen->geometry();
    return Bounds{{static_cast<float>(g.x()), static_cast<float>(g.y())},
                  {static_cast<float>(g.width()), static_cast<float>(g.height())}};
}

std::optional<ClipboardItem> QtPlatform::read_from_clipboard() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText())
        return std::nullopt;
    return ClipboardItem::from_text(mime->text().toStdString());
}

void QtPlatform::write_to_clipboard(const ClipboardItem& item) {
    auto text = item.text();
    if (!text)
        return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
}

namespace {

// The framework's own window, when the active one is not known (no window manager gave it the focus).
QWidget* dialog_parent() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QtWindowWidget*>(w) && w->isVisible())
            return w;
    return nullptr;
}

void show_open_dialog(const PathPromptOptions& options, PathPromptAnswer answer) {
    auto* dialog = new QFileDialog(dialog_parent(), QString::fromStdString(options.title));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (options.directories) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly, !options.files);
    } else {
        dialog->setFileMode(options.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    QObject::connect(dialog, &QFileDialog::finished, dialog,
                     [dialog, answer = std::move(answer)](int result) {
                         if (result != QDialog::Accepted) {
                             answer(std::nullopt);
                             return;
                         }
                         std::vector<std::filesystem::path> paths;
                         for (const QString& file : dialog->selectedFiles())
                             paths.emplace_back(file.toStdString());
                         answer(std::move(paths));
                     });
    dialog->open();
}

} // namespace

void QtPlatform::prompt_for_paths(const PathPromptOptions& options, PathPromptAnswer answer) {
    // Asked for by a click, that is from inside the dispatch of a mouse event and an update of the
    // application: the dialog is shown from the event loop once those have returned, so that nothing of
    // ours is on the stack while it maps, takes the focus and paints.
    auto pending =
        std::make_shared<std::pair<PathPromptOptions, PathPromptAnswer>>(options, std::move(answer));
    QTimer::singleShot(0, qApp, [pending] { show_open_dialog(pending->first, std::move(pending->second)); });
}

void activate_widget(QWidget& widget) {
    widget.raise();
    widget.activateWindow();
}

void QtPlatform::activate() {
    bool waiting = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            activate_widget(*w);
        else if (qobject_cast<QtWindowWidget*>(w))
            waiting = true;
    }
    // A window that has not drawn its first frame yet is not shown yet; it is brought to the front
    // when it is.
    m_activation_pending = waiting;
}

bool QtPlatform::take_activation() {
    return std::exchange(m_activation_pending, false);
}

void QtPlatform::quit() {
    QCoreApplication::exit(0);
}

int QtPlatform::run(App& app, std::function<void(App&)> on_launch) {
    attach(app);
    QTimer::singleShot(0, qApp, [&app, on_launch = std::move(on_launch)] { app.update(on_launch); });
    return QApplication::exec();
}

} // namespace tavlo::ui::qt
