#include "app_main/run_windowed.hpp"

#include "app/actions.hpp"
#include "app/assets.hpp"
#include "app/tavlo_app.hpp"
#include "catalog/texts.hpp"
#include "text_input/actions.hpp"
#include "ui/qt/image_decode.hpp"
#include "ui/qt/qt_platform.hpp"
#include "ui/qt/qt_window.hpp"
#include "ui/window.hpp"
#include "views/first_fonts.hpp"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <functional>
#include <future>
#include <string_view>
#include <system_error>
#include <thread>

namespace tavlo::app {

namespace {

constexpr ui::Size main_window_size{1180, 700};
constexpr ui::Size main_window_min_size{640, 400};

void quit_when_no_windows(ui::App& app) {
    if (app.windows().empty())
        app.quit();
}

void open_main_window(ui::App& app, std::future<TavloApp>& loading, catalog::Lang lang,
                      std::function<void()> after_first_paint) {
    text_input::bind_text_input_keys(app);
    bind_app_keys(app);

    ui::Point origin{0, 0};
    if (auto display = app.platform().primary_display())
        origin = {display->origin.x + display->size.width / 2 - main_window_size.width / 2,
                  display->origin.y + display->size.height / 2 - main_window_size.height / 2};
    ui::WindowOptions options;
    options.bounds = ui::Bounds{origin, main_window_size};
    options.title = "Tavlo";
    options.app_id = "Tavlo";
    options.min_size = main_window_min_size;

    // The platform makes the window and prepares what painting its first frame needs, and the fonts of
    // that frame are loaded, while the load goes on; the platform shows the window once that frame is
    // drawn.
    auto window = app.open_window(options, [&loading, lang, after_first_paint = std::move(after_first_paint)](
                                               ui::Window& window, ui::App& app) mutable {
        if (auto* qt_window = dynamic_cast<ui::qt::QtWindow*>(&window.platform_window()))
            qt_window->after_first_paint(std::move(after_first_paint));
        window.prepare_first_frame();
        views::load_first_fonts(*app.text_system(), lang, [&loading] {
            return loading.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
        });
        TavloApp loaded = loading.get();
        return ui::AnyView(app.new_entity<TavloApp>(
            [&](TavloApp::Cx& cx) { return TavloApp::make(window, cx, std::move(loaded)); }));
    });
    if (!window) {
        // Not a broken invariant but the one failure the program cannot go on from: the fixed message with
        // the framework's error, as it stands, and an end without unwinding.
        std::fprintf(stderr, "ウィンドウを開けません: %s\n", window.error().c_str());
        std::fflush(stderr);
        std::abort();
    }
    app.on_window_closed(quit_when_no_windows);
    app.activate();
}

void set_window_icon(const ui::AssetSource& assets) {
    constexpr std::string_view logo_asset = "images/logo.png";
    auto bytes = assets.load(logo_asset);
    if (!bytes)
        return;
    // By its name, as the painter decodes its images: no image plugin is asked whether it reads the bytes.
    const QImage logo = ui::qt::decode_image(*bytes, logo_asset);
    if (!logo.isNull())
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(logo)));
}

} // namespace

int run_windowed(WindowedStart start) {
    // The inputs are read and compared meanwhile, while Qt starts and the platform makes the window.
    std::future<TavloApp> loading = std::move(start.loading);
    const catalog::Lang lang = start.lang;
    // The font configuration (some fifty files to read) is loaded while Qt starts the application; the
    // window's fonts then find it loaded.
    std::jthread font_configuration;
    try {
        font_configuration = std::jthread([] { FcInit(); });
    } catch (const std::system_error&) {
        FcInit(); // no thread to spare: the start takes the time itself
    }
    auto platform = std::make_shared<ui::qt::QtPlatform>();
    QApplication::setApplicationVersion(QStringLiteral(TAVLO_VERSION));
    auto assets = std::make_shared<Assets>();
    ui::App app(platform);
    app.set_asset_source(assets);
    // Decoding the logo and sending it to the window system would hold up the first frame; the window
    // icon follows that frame.
    platform->run(app, [&loading, lang, assets](ui::App& app) {
        open_main_window(app, loading, lang, [assets] { set_window_icon(*assets); });
    });
    return 0;
}

} // namespace tavlo::app
