#include "app/tavlo_app.hpp"

#include "app/theme.hpp"
#include "catalog/texts.hpp"
#include "sys/fs.hpp"
#include "ui/div.hpp"
#include "ui/test/test_platform.hpp"
#include "ui/view.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using namespace tavlo;
using app::TavloApp;
using app::ViewMode;
using catalog::Lang;
namespace fs = std::filesystem;

namespace {

struct Blank {
    ui::AnyElement render(ui::Window&, ui::Context<Blank>&) { return ui::AnyElement(ui::div()); }
};

// A root view on the test platform, built by TavloApp::make in a window of its own, plus a scratch folder.
class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tavlo-app-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        setenv("APPDATA", (root + "/appdata").c_str(), 1);
        setenv("LANGUAGE", "en", 1);
    }
    void TearDown() override {
        view.reset();
        fs::remove_all(root);
        unsetenv("APPDATA");
    }

    void make(std::vector<std::string> paths, bool headless = true) {
        window.emplace(cx.open_window([](ui::Window&, ui::App& a) {
            return ui::AnyView(a.new_entity<Blank>([](auto&) { return Blank{}; }));
        }));
        ui::Window& w = window->window();
        view = cx.app().new_entity<TavloApp>(
            [&](TavloApp::Cx& vcx) { return TavloApp::make(w, vcx, std::move(paths), headless); });
    }

    template <class F> void act(F&& f) {
        view->update(cx.app(), [&](TavloApp& self, TavloApp::Cx& vcx) { f(self, vcx); });
    }
    const TavloApp& state() { return view->read(cx.app()); }
    void recompute() {
        act([&](TavloApp& self, auto&) { self.recompute(window->window()); });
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

    const catalog::GuiTexts& en = catalog::gui_texts(Lang::en);
    std::string root;
    ui::test::TestAppContext cx;
    std::optional<ui::test::TestWindow> window;
    std::optional<ui::Entity<TavloApp>> view;
};

const std::string binary_bytes = std::string("PK\0\x01\x02 data", 11);

} // namespace

TEST_F(Shell, HeadlessStartIsJapaneseLightWithDefaultsAndOpensOnlyTheFirstTwoPaths) {
    file("appdata/Tavlo/settings.json", R"({"locale": "nl", "dark": true})");
    const std::string a = file("a.txt", "one\n");
    const std::string b = file("b.txt", "two\n");
    const std::string c = file("c.txt", "three\n");
    make({a, b, c});
    EXPECT_EQ(catalog::current_lang, Lang::ja);
    EXPECT_FALSE(state().dark);
    EXPECT_FALSE(app::dark_theme(cx.app()));
    EXPECT_EQ(state().settings, app::Settings{});
    ASSERT_TRUE(state().text_doc[0] && state().text_doc[1]);
    EXPECT_EQ(state().text_doc[1]->name, "b.txt");
    EXPECT_TRUE(state().text_dirty);
    EXPECT_FALSE(state().text_result);
    EXPECT_EQ(cx.dispatcher().pending_timers(), 0u);
    EXPECT_TRUE(state().focus.is_focused(window->window()));
}

TEST_F(Shell, WindowedStartTakesLanguageAndThemeFromTheSettingsElseTheWindow) {
    file("appdata/Tavlo/settings.json", R"({"locale": "nl", "dark": false, "excludes": "*.o"})");
    make({}, false);
    EXPECT_EQ(catalog::current_lang, Lang::nl);
    EXPECT_FALSE(state().dark);
    EXPECT_EQ(*state().exclude_input.read(cx.app()).content, "*.o");
    EXPECT_EQ(*state().exclude_input.read(cx.app()).placeholder, catalog::gui_texts(Lang::nl).exclude_placeholder);
    EXPECT_EQ(cx.dispatcher().pending_timers(), 1u); // the polling task
}

TEST_F(Shell, WindowedStartWithoutAStoredThemeFollowsTheWindow) {
    fs::remove_all(root + "/appdata");
    window.emplace(cx.open_window([](ui::Window&, ui::App& a) {
        return ui::AnyView(a.new_entity<Blank>([](auto&) { return Blank{}; }));
    }));
    window->platform_window().set_dark_appearance(true);
    ui::Window& w = window->window();
    view = cx.app().new_entity<TavloApp>([&](TavloApp::Cx& vcx) { return TavloApp::make(w, vcx, {}, false); });
    EXPECT_TRUE(state().dark);
    EXPECT_TRUE(app::dark_theme(cx.app()));
    EXPECT_EQ(catalog::current_lang, Lang::en); // LANGUAGE=en
}

TEST_F(Shell, TwoFoldersStartAFolderComparisonThatPollingDelivers) {
    const std::string l = folder("l");
    const std::string r = folder("r");
    file("l/x.txt", "1\n");
    file("r/x.txt", "2\n");
    make({l, r});
    EXPECT_EQ(state().mode, ViewMode::Folder);
    EXPECT_TRUE(state().folder_dirty);
    recompute();
    EXPECT_EQ(state().shown_title, "l ↔ r - Tavlo");
    EXPECT_EQ(window->platform_window().title(), "l ↔ r - Tavlo");
    EXPECT_TRUE(state().job_receiver);
    bool taken = false;
    for (int i = 0; i < 500 && !taken; ++i) {
        act([&](TavloApp& self, auto&) { taken = app::poll_compare_result(self); });
        if (!taken)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(taken);
    EXPECT_FALSE(state().job_receiver);
    const auto* entries = std::get_if<engine::Entries>(state().folder_outcome->get());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->entries.size(), 1u);
    EXPECT_EQ(entries->entries[0].status, engine::FolderStatus::Changed);
}

TEST_F(Shell, FolderComparisonRefusesRootsThatAreNotFolders) {
    const std::string f = file("f.txt", "x");
    make({});
    act([&](TavloApp& self, auto&) {
        self.folder_path = {f, root + "/missing"};
        app::start_folder_comparison(self);
    });
    ASSERT_TRUE(state().folder_outcome);
    const auto* failed = std::get_if<engine::Failed>(state().folder_outcome->get());
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message, catalog::gui_texts(catalog::current_lang).left_not_folder(f));
    EXPECT_FALSE(state().job_receiver);
    act([&](TavloApp& self, auto&) {
        self.folder_path[1].reset();
        app::start_folder_comparison(self);
    });
    EXPECT_FALSE(state().folder_outcome);
    EXPECT_FALSE(state().job_receiver);
}

TEST_F(Shell, ARestartedComparisonNeverShowsTheEarlierOutcome) {
    const std::string l = folder("l");
    const std::string r = folder("r");
    file("l/a.txt", "1\n");
    make({l, r});
    recompute();
    act([&](TavloApp& self, auto&) {
        self.folder_path[1] = l; // compare l with itself: no differences
        app::start_folder_comparison(self);
    });
    bool taken = false;
    for (int i = 0; i < 500 && !taken; ++i) {
        act([&](TavloApp& self, auto&) { taken = app::poll_compare_result(self); });
        if (!taken)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(taken);
    const auto& entries = std::get<engine::Entries>(**state().folder_outcome).entries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].status, engine::FolderStatus::Same);
}

TEST(SplitPatterns, SplitsAtBothCommasAndTrims) {
    EXPECT_EQ(app::split_patterns(" *.log ,, target、node_modules "),
              (std::vector<std::string>{"*.log", "target", "node_modules"}));
    EXPECT_EQ(app::split_patterns("\u3000a b\u00a0,"), (std::vector<std::string>{"a b"}));
    EXPECT_TRUE(app::split_patterns("").empty());
    EXPECT_TRUE(app::split_patterns(" , 、 ,").empty());
}

TEST(PathDisplayName, LastComponentElseTheWholePath) {
    EXPECT_EQ(app::path_display_name("/tmp/x/a.txt"), "a.txt");
    EXPECT_EQ(app::path_display_name("/"), "/");
    EXPECT_EQ(app::path_display_name("/tmp/.."), "/tmp/..");
    EXPECT_EQ(app::path_display_name("/tmp/b\xff.txt"), "b\xEF\xBF\xBD.txt");
}

TEST(Samples, HaveTheirLengthsAndDifferInEveryLanguage) {
    const std::size_t lengths[6][2] = {{322, 390}, {268, 305}, {283, 319}, {302, 351}, {261, 305}, {264, 322}};
    for (Lang lang : catalog::all_langs) {
        const auto i = static_cast<std::size_t>(lang);
        EXPECT_EQ(app::sample_text(lang, 0).size(), lengths[i][0]);
        EXPECT_EQ(app::sample_text(lang, 1).size(), lengths[i][1]);
        auto l = engine::DecodedText::from_utf8("l", std::string(app::sample_text(lang, 0)));
        auto r = engine::DecodedText::from_utf8("r", std::string(app::sample_text(lang, 1)));
        EXPECT_FALSE(engine::compare_lines(l.lines, r.lines, false, false).hunks.empty());
        // One line differs only in its blanks.
        const auto ws = engine::compare_lines(l.lines, r.lines, true, false);
        const auto plain = engine::compare_lines(l.lines, r.lines, false, false);
        EXPECT_LT(ws.changed + ws.added + ws.removed, plain.changed + plain.added + plain.removed);
    }
}
