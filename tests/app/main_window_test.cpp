// The root view as the window's own root on the test platform, driven by pointer and keys the way a
// user drives it.

#include "app/tavlo_app.hpp"
#include "catalog/texts.hpp"
#include "sys/fs.hpp"
#include "text_input/actions.hpp"
#include "theme/dark_theme.hpp"
#include "theme/palette.hpp"
#include "ui/test/test_platform.hpp"
#include "views/label_registry.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using namespace tavlo;
using app::TavloApp;
using app::ViewMode;
namespace fs = std::filesystem;

namespace {

constexpr ui::Duration poll_step{100};

class RootWindow : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tavlo-main-window-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        setenv("APPDATA", (root + "/appdata").c_str(), 1);
        setenv("LANGUAGE", "en", 1);
        text_input::bind_text_input_keys(cx.app());
    }
    void TearDown() override {
        view.reset();
        fs::remove_all(root);
        unsetenv("APPDATA");
    }

    // A windowed run unless said otherwise: settings are read and saved, folder results are polled.
    void open(std::vector<std::string> paths, bool headless = false) {
        window.emplace(cx.open_window(
            [&, paths](ui::Window& w, ui::App& a) {
                view = a.new_entity<TavloApp>(
                    [&](TavloApp::Cx& vcx) { return TavloApp::make(w, vcx, paths, headless); });
                return ui::AnyView(*view);
            },
            {}, {1180, 700}));
        cx.run_until_parked();
    }

    template <class F> void act(F&& f) {
        view->update(cx.app(), [&](TavloApp& self, TavloApp::Cx& vcx) {
            f(self);
            vcx.notify();
        });
        cx.run_until_parked();
    }
    const TavloApp& state() { return view->read(cx.app()); }
    const text_input::TextInput& field() { return state().exclude_input.read(cx.app()); }
    bool field_focused() { return field().focus_handle.is_focused(window->window()); }

    // Lets the polling task run on the simulated clock until the worker's outcome is taken.
    bool wait_for_outcome() {
        for (int i = 0; i < 1000; ++i) {
            if (state().folder_outcome && !state().job_receiver)
                return true;
            cx.advance_clock(poll_step);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::string file(const std::string& rel, const std::string& bytes) {
        const std::string path = root + "/" + rel;
        fs::create_directories(fs::path(path).parent_path());
        EXPECT_TRUE(sys::write_file(path, bytes));
        return path;
    }
    std::string folder(const std::string& rel) {
        fs::create_directories(root + "/" + rel);
        return root + "/" + rel;
    }

    ui::Point center_of(std::string_view label) {
        auto b = window->painted_bounds(label);
        EXPECT_TRUE(b) << label;
        return b ? b->center() : ui::Point{-1, -1};
    }

    bool painted(const std::string& text) {
        for (const auto& p : window->window().scene().primitives)
            if (auto* t = std::get_if<ui::TextPrimitive>(&p); t && t->layout->text == text)
                return true;
        return false;
    }

    const catalog::GuiTexts& en = catalog::gui_texts(catalog::Lang::en);
    std::string root;
    ui::test::TestAppContext cx;
    std::optional<ui::test::TestWindow> window;
    std::optional<ui::Entity<TavloApp>> view;
};

} // namespace

TEST_F(RootWindow, LeavingTheExcludeFieldByAClickAppliesAndSavesThePatterns) {
    // Each way a user leaves the field: a list row, empty space, a tab, a toolbar button.
    const std::vector<std::string> targets = {"b.txt", "empty space", "status bar", std::string(en.tab_text),
                                              std::string(en.only_tooltip)};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        fs::remove_all(root + "/appdata");
        const std::string l = folder("l");
        const std::string r = folder("r");
        file("l/a.log", "1\n");
        file("l/b.txt", "1\n");
        file("r/b.txt", "2\n");
        open({l, r});
        ASSERT_TRUE(wait_for_outcome());
        EXPECT_EQ(std::get<engine::Entries>(**state().folder_outcome).entries.size(), 2u);

        ASSERT_TRUE(field().last_bounds);
        window->simulate_click(field().last_bounds->center());
        ASSERT_TRUE(field_focused());
        window->simulate_input("*.log");
        EXPECT_EQ(state().settings.excludes, ""); // only taken over when the field is left

        ui::Point at = target == "empty space"  ? ui::Point{590, 500}
                       : target == "status bar" ? ui::Point{900, 700 - 14}
                                                : center_of(target);
        window->simulate_click(at);
        EXPECT_FALSE(field_focused());
        EXPECT_TRUE(state().focus.is_focused(window->window()));
        EXPECT_EQ(state().settings.excludes, "*.log");
        const auto saved = sys::read_file(root + "/appdata/Tavlo/settings.json");
        ASSERT_TRUE(saved);
        EXPECT_NE(saved->find("\"excludes\": \"*.log\""), std::string::npos) << *saved;
        ASSERT_TRUE(wait_for_outcome());
        const auto& entries = std::get<engine::Entries>(**state().folder_outcome).entries;
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].path, "b.txt");
    }
}

TEST_F(RootWindow, AClickInsideTheFieldKeepsItFocusedAndCommitsNothing) {
    const std::string l = folder("l");
    open({l, l});
    window->simulate_click(field().last_bounds->center());
    window->simulate_input("x");
    window->simulate_click(field().last_bounds->center() + ui::Point{20, 0});
    EXPECT_TRUE(field_focused());
    EXPECT_EQ(state().settings.excludes, "");
}

TEST_F(RootWindow, APressThatChangesNothingRequestsNoFrame) {
    file("a.txt", "1\n2\n");
    file("b.txt", "1\n3\n");
    open({root + "/a.txt", root + "/b.txt"});
    ASSERT_TRUE(state().text_result);
    const ui::Point in_text = state().text_metrics->vertical_track.origin + ui::Point{-400, 60};
    window->simulate_mouse_move(in_text);
    const size_t frames = window->window().frame_count();
    window->simulate_mouse_down(in_text);
    window->simulate_mouse_up(in_text);
    EXPECT_EQ(window->window().frame_count(), frames);
    // A press on a button changes its look: that one is drawn.
    const ui::Point swap = center_of(en.swap_tooltip);
    window->simulate_mouse_move(swap);
    const size_t before_press = window->window().frame_count();
    window->simulate_mouse_down(swap);
    EXPECT_GT(window->window().frame_count(), before_press);
}

TEST_F(RootWindow, ThePaletteFollowsTheThemeFlagNotTheDiffColours) {
    open({}, true);
    auto painted_background = [&] {
        for (const auto& p : window->window().scene().primitives)
            if (auto* q = std::get_if<ui::Quad>(&p); q && q->bounds.size == ui::Size{1180, 700})
                return q->background;
        return ui::Rgba{};
    };
    EXPECT_EQ(painted_background(), ui::rgb(theme::palette(false).background));
    // The flag alone: the window turns dark, while the difference colours stay those of `dark`.
    theme::set_dark_theme(cx.app(), true);
    cx.run_until_parked();
    EXPECT_FALSE(state().dark);
    EXPECT_EQ(painted_background(), ui::rgb(theme::palette(true).background));
}
