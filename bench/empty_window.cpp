// empty_window: the floor of the windowed start. It starts the Qt platform and the framework the way
// tavlo-app does and opens one window of tavlo-app's size titled "empty window", whose only content is
// its background: no settings, no inputs, no text. tools/bench_app_start.sh times it with
// first_frame_wait, as the part of tavlo-app's start that Qt and the X server cost whatever is shown.
#include "ui/qt/qt_platform.hpp"
#include "ui/ui.hpp"

#include <cstdio>
#include <memory>

namespace {

struct Empty {
    using Cx = tavlo::ui::Context<Empty>;
    tavlo::ui::Div render(tavlo::ui::Window&, Cx&) {
        return tavlo::ui::div().size_full().bg(tavlo::ui::rgb(0xf3f3f3));
    }
};

} // namespace

int main() {
    using namespace tavlo::ui;
    auto platform = std::make_shared<qt::QtPlatform>();
    App app(platform);
    return platform->run(app, [](App& app) {
        WindowOptions options;
        options.bounds = Bounds{{0, 0}, {1180, 700}};
        options.title = "empty window";
        auto window = app.open_window(options, [](Window&, App& app) {
            return AnyView(app.new_entity<Empty>([](Empty::Cx&) { return Empty{}; }));
        });
        if (!window)
            std::fprintf(stderr, "empty_window: %s\n", window.error().c_str());
    });
}
