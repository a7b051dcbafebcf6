/*
 * Builds the root view for tests on the test platform, either as a window's root (open, which then
 * runs until parked) or beside a blank root (open_aside), so that no frame renders it. Each
 * constructor points APPDATA at the scratch folder's appdata and LANGUAGE at en.
 */
#include "tests/support/app/root_view.hpp"

#include "ui/div.hpp"
#include "ui/view.hpp"

#include <cstdlib>

namespace tavlo::test_support {

namespace {

struct Blank {
    // Renders an empty div, so the window's own frames never touch the root view.
    ui::AnyElement render(ui::Window&, ui::Context<Blank>&) { return ui::AnyElement(ui::div()); }
};

void choose_environment(const ScratchFolder& scratch) {
    ::setenv("APPDATA", scratch.path("appdata").c_str(), 1);
    ::setenv("LANGUAGE", "en", 1);
}

} // namespace

RootViewTest::RootViewTest() {
    choose_environment(scratch);
}

RootViewTest::RootViewTest(std::shared_ptr<ui::TextSystem> text_system)
    : cx(std::move(text_system)) {
    choose_environment(scratch);
}

// Only APPDATA is unset here; LANGUAGE stays as the constructor set it.
RootViewTest::~RootViewTest() {
    ::unsetenv("APPDATA");
}

void RootViewTest::open(std::vector<std::string> paths, bool headless) {
    window.emplace(cx.open_window([&, paths](ui::Window& w, ui::App& a) {
        view = a.new_entity<app::TavloApp>(
            [&](app::TavloApp::Cx& vcx) { return app::TavloApp::make(w, vcx, paths, headless); });
        return ui::AnyView(*view);
    }));
    // Lets the work the view started while opening run to its end before open returns.
    cx.run_until_parked();
}

void RootViewTest::open_aside(std::vector<std::string> paths, bool headless) {
    open_blank();
    // The blank window must exist first, since make_view builds the view for that window.
    make_view(std::move(paths), headless);
}

void RootViewTest::open_blank() {
    window.emplace(cx.open_window([](ui::Window&, ui::App& a) {
        return ui::AnyView(a.new_entity<Blank>([](auto&) { return Blank{}; }));
    }));
}

void RootViewTest::make_view(std::vector<std::string> paths, bool headless) {
    ui::Window& w = window->window();
    view = cx.app().new_entity<app::TavloApp>(
        [&](app::TavloApp::Cx& vcx) { return app::TavloApp::make(w, vcx, std::move(paths), headless); });
}

} // namespace tavlo::test_support
