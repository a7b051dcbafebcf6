// The open dialog on a real X server, asked for by the side header's button: it must be painted, not
// left as a rectangle of one colour. The test starts its own program again under xvfb-run, so that Qt
// runs on the X server there instead of the screenless platform of the other tests.

#include "app/actions.hpp"
#include "app/tavlo_app.hpp"
#include "catalog/texts.hpp"
#include "tests/support/scratch_folder.hpp"
#include "text_input/actions.hpp"
#include "ui/app.hpp"
#include "ui/qt/qt_platform.hpp"
#include "ui/qt/qt_window.hpp"
#include "ui/view.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavlo;
namespace fs = std::filesystem;

namespace {

// When this variable is set, the run is the child under xvfb-run, and its value is the scratch
// home folder.
constexpr const char* child_flag = "TAVLO_OPEN_DIALOG_CHILD";

// Runs Qt's event loop until the condition holds; the limit only keeps a broken run from hanging.
template <class F> bool process_until(F done) {
    // At most 30 seconds of wall time, with events processed for up to 50 ms in each round.
    QElapsedTimer guard;
    guard.start();
    while (!done()) {
        if (guard.elapsed() > 30000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

QFileDialog* shown_dialog() {
    // The first visible file dialog among the top-level widgets, or null when none is shown.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Several colours: painted; one: a black (or otherwise blank) rectangle.
bool has_content(const QImage& image) {
    // An image that was not grabbed counts as having no content.
    if (image.isNull())
        return false;
    // Every pixel is compared with the top-left one; a single different pixel means something was
    // painted.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

void send_click(QWidget* widget, QPointF at) {
    // Qt mouse events carry the global position as well, so it is mapped from the widget's local
    // point.
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so move, press and release arrive in this order before
    // returning.
    QCoreApplication::sendEvent(widget, &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    // The release reports no buttons still held, as after a real click.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

TEST(OpenDialogOnX, HeaderButtonOpensAPaintedDialog) {
    // Runs only as the child started by RunsUnderXvfb, which sets the flag.
    if (!std::getenv(child_flag))
        GTEST_SKIP() << "runs only under xvfb-run, started by OpenDialogOnX.RunsUnderXvfb";
    const fs::path home = std::getenv(child_flag);
    // xcb makes Qt use the X server provided by xvfb-run.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Settings go to the scratch folder, and English is chosen so the label and title match the en
    // catalog.
    setenv("APPDATA", (home / "appdata").c_str(), 1);
    setenv("LANGUAGE", "en", 1);
    auto platform = std::make_shared<ui::qt::QtPlatform>();
    ui::App app(platform);
    // The platform is attached to the app before any window is opened.
    platform->attach(app);
    text_input::bind_text_input_keys(app);
    app::bind_app_keys(app);

    std::optional<ui::Entity<app::TavloApp>> view;
    ui::WindowOptions options;
    options.title = "Tavlo";
    options.bounds = ui::Bounds{{0, 0}, {1180, 700}};
    auto opened = app.update([&](ui::App& a) {
        return a.open_window(options, [&](ui::Window& w, ui::App& a2) {
            view = a2.new_entity<app::TavloApp>(
                [&](app::TavloApp::Cx& vcx) { return app::TavloApp::make(w, vcx, {}, false); });
            return ui::AnyView(*view);
        });
    });
    ASSERT_TRUE(opened);
    ui::Window& window = **opened;
    QWidget* widget = static_cast<ui::qt::QtWindow&>(window.platform_window()).widget();
    // Waits until the window is exposed and a frame has been drawn with nothing left to redraw, so
    // painted_bounds can find the button.
    ASSERT_TRUE(process_until([&] {
        return widget->windowHandle() && widget->windowHandle()->isExposed() && window.frame_count() > 0 &&
               !window.is_dirty();
    }));

    const auto& en = catalog::gui_texts(catalog::Lang::en);
    const auto button = window.painted_bounds(en.open_label);
    ASSERT_TRUE(button);
    send_click(widget, QPointF(button->center().x, button->center().y));
    QFileDialog* dialog = nullptr;
    // Waits until the dialog is both visible and exposed on the X server before grabbing it.
    ASSERT_TRUE(process_until([&] {
        dialog = shown_dialog();
        return dialog && dialog->windowHandle() && dialog->windowHandle()->isExposed();
    }));
    EXPECT_EQ(dialog->windowTitle().toStdString(), en.open_left_file);
    QImage grabbed;
    const bool painted = process_until([&] {
        // The dialog may be exposed before it is painted, so grabbing is repeated until it shows
        // more than one colour.
        grabbed = dialog->screen()->grabWindow(dialog->winId()).toImage();
        return has_content(grabbed);
    });
    // The one colour found is printed in hex to help find the failure.
    EXPECT_TRUE(painted) << "the dialog shows one colour, " << std::hex << grabbed.pixel(0, 0);

    // Rejecting the dialog is cancel, so no left document may be loaded.
    dialog->reject();
    ASSERT_TRUE(process_until([] { return shown_dialog() == nullptr; }));
    EXPECT_FALSE(view->read(app).text_doc[0]);
    // The window is removed inside an update before the view's last handle goes.
    app.update([&](ui::App& a) { a.remove_window(window); });
    view.reset();
}

TEST(OpenDialogOnX, RunsUnderXvfb) {
    if (std::getenv(child_flag))
        GTEST_SKIP() << "this is the child";
    // The test is skipped instead of failed when there is no xvfb-run.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed: no X server to open the dialog on";
    const test_support::ScratchFolder scratch("tavlo-open-dialog");
    const fs::path home = scratch.path();
    char self[4096];
    // One byte is kept free because readlink does not add a terminating NUL.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    // The child gets the flag and HOME set to the scratch folder; -a picks a free display, the
    // screen is 1280x1024 at 24 bits, only the child test is selected, and stderr is merged into
    // the output.
    const std::string command = std::string("env ") + child_flag + "='" + home.string() + "' HOME='" +
                                home.string() + "' xvfb-run -a -s '-screen 0 1280x1024x24' '" + self +
                                "' --gtest_filter=OpenDialogOnX.HeaderButtonOpensAPaintedDialog 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string out;
    std::array<char, 4096> buf;
    size_t got;
    // All output is read until end of file so it can be shown if the child fails.
    while ((got = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        out.append(buf.data(), got);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    // The summary line confirms that the child test ran and passed instead of being skipped.
    EXPECT_NE(out.find("[  PASSED  ] 1 test."), std::string::npos) << out;
}
