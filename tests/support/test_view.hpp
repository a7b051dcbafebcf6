#pragma once

// A root view in a test window, for the tests that run on the ui layer's test platform. Header only: the
// tests that include it link that platform themselves.

#include "ui/test/test_platform.hpp"
#include "ui/ui.hpp"

#include <functional>

// A root view whose render is whatever the test says.
struct TestView {
    std::function<tavlo::ui::AnyElement(tavlo::ui::Window&, tavlo::ui::Context<TestView>&)> build;

    tavlo::ui::AnyElement render(tavlo::ui::Window& window, tavlo::ui::Context<TestView>& cx) {
        return build(window, cx);
    }
};

inline tavlo::ui::test::TestWindow
open_view(tavlo::ui::test::TestAppContext& cx,
          std::function<tavlo::ui::AnyElement(tavlo::ui::Window&, tavlo::ui::Context<TestView>&)> build,
          tavlo::ui::Size size = {400, 300}) {
    return cx.open_window(
        [build](tavlo::ui::Window&, tavlo::ui::App& app) {
            return tavlo::ui::AnyView(app.new_entity<TestView>([&](auto&) { return TestView{build}; }));
        },
        {}, size);
}
