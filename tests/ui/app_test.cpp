/*
 * Tests the UI runtime through TestAppContext, which owns a test platform and an app with a
 * virtual clock. open_view opens a window whose render callback returns the root element.
 * run_until_parked runs queued work, including frames that notify asked for, and advance_clock
 * moves virtual time and fires the timers that fall due. The tests cover entities, timers, tasks,
 * frame timing, focus, globals, window closing, path prompts, seeded dispatch order and resizing.
 */
#include "tests/support/test_view.hpp"

#include <gtest/gtest.h>

using namespace tavlo::ui;
using tavlo::ui::test::TestAppContext;

namespace {

// Plain state held in entities; value lets a test see whether an update or a paint reached it.
struct Counter {
    int value = 0;
};

} // namespace

TEST(Entity, UpdateGivesExclusiveAccessAndNotifyAsksForAFrame) {
    TestAppContext cx;
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement { return div(); });
    auto counter = cx.app().new_entity<Counter>([](auto&) { return Counter{}; });
    // Read before the update so that the check below counts only the frame the notify asks for.
    size_t frames = w.window().frame_count();
    int seen = counter.update(cx.app(), [](Counter& c, Context<Counter>& ecx) {
        ++c.value;
        ecx.notify();
        return c.value;
    });
    EXPECT_EQ(seen, 1);
    // notify marks the window dirty, but the frame is drawn only when queued work runs, which
    // run_until_parked does.
    EXPECT_TRUE(w.window().is_dirty());
    cx.run_until_parked();
    EXPECT_EQ(w.window().frame_count(), frames + 1);
    EXPECT_EQ(counter.read(cx.app()).value, 1);
}

TEST(Entity, AListenerOfAReleasedEntityDoesNothing) {
    TestAppContext cx;
    // Kept outside the scope so it can still be called after the entity it was made for is gone.
    std::function<void(const int&, Window&, App&)> listener;
    WeakEntity<Counter> weak;
    int calls = 0;
    {
        auto counter = cx.app().new_entity<Counter>([&](Context<Counter>& ecx) {
            listener = ecx.listener([&](Counter&, const int&, Window&, Context<Counter>&) { ++calls; });
            return Counter{};
        });
        weak = counter.downgrade();
        auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement { return div(); });
        listener(0, w.window(), cx.app());
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(weak.upgrade());
    }
    // counter was the only strong handle, so once it left scope the weak handle no longer upgrades
    // and the listener leaves calls at 1.
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement { return div(); });
    listener(0, w.window(), cx.app());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(weak.upgrade());
    // Updating through a released weak handle yields a result that tests false.
    EXPECT_FALSE(weak.update(cx.app(), [](Counter&, Context<Counter>&) {}));
}

TEST(EntityDeathTest, UpdatingAnEntityThatIsBeingUpdatedAborts) {
    EXPECT_DEATH(
        {
            TestAppContext cx;
            auto counter = cx.app().new_entity<Counter>([](auto&) { return Counter{}; });
            counter.update(cx.app(), [&](Counter&, Context<Counter>&) {
                // A nested update of the same entity must abort, with a message matching "being
                // updated".
                counter.update(cx.app(), [](Counter&, Context<Counter>&) {});
            });
        },
        "being updated");
}

TEST(Clock, TimersFireInDueOrderAtTheirOwnTimeWhenTheClockIsAdvanced) {
    TestAppContext cx;
    std::vector<std::pair<int, long>> fired;
    auto record = [&](int tag) {
        return [&, tag](App& app) { fired.push_back({tag, static_cast<long>(app.now().count())}); };
    };
    cx.app().run_after(Duration{300}, record(300)).detach();
    cx.app()
        .run_after(Duration{100},
                   [&](App& app) {
                       fired.push_back({100, static_cast<long>(app.now().count())});
                       // Falls due within the same advance, before the 300 ms timer.
                       app.run_after(Duration{50}, record(150)).detach();
                   })
        .detach();
    cx.app().run_after(Duration{200}, record(200)).detach();
    // Cancelled before the clock moves, so this timer never fires, although 10 ms falls inside the
    // advance.
    Task cancelled = cx.app().run_after(Duration{10}, record(10));
    cancelled.cancel();
    // Advancing to 250 fires 100, then the 150 it schedules, then 200. now() at each firing is
    // that timer's due time, not 250, and the 300 timer stays pending.
    cx.advance_clock(Duration{250});
    EXPECT_EQ(fired, (std::vector<std::pair<int, long>>{{100, 100}, {150, 150}, {200, 200}}));
    EXPECT_EQ(cx.app().now(), Duration{250});
    // A zero advance fires nothing that is not already due.
    cx.advance_clock(Duration{0});
    EXPECT_EQ(fired.size(), 3u);
    // 250 + 50 reaches 300, so the last timer fires and reports 300.
    cx.advance_clock(Duration{50});
    EXPECT_EQ(fired.back(), (std::pair<int, long>{300, 300}));
}

TEST(Clock, StopsAtTheEndOfItsRangeAndTimersSetThereStillFire) {
    TestAppContext cx;
    int fired = 0;
    cx.app().run_after(Duration{10}, [&](App&) { ++fired; }).detach();
    // Reaches the maximum and fires the 10 ms timer on the way.
    cx.advance_clock(Duration::max());
    EXPECT_EQ(cx.app().now(), Duration::max());
    // The clock does not wrap: now stays at the maximum.
    cx.advance_clock(Duration{500});
    EXPECT_EQ(cx.app().now(), Duration::max());
    // A timer set at the maximum still fires on the next advance, even one of 1, which brings
    // fired to 2.
    cx.app().run_after(Duration{500}, [&](App&) { ++fired; }).detach();
    cx.advance_clock(Duration{1});
    EXPECT_EQ(fired, 2);
}

TEST(Frames, OnDrawWindowsDrawOnlyWhenTheTestDrawsThem) {
    // In OnDraw mode, input and clock advances never draw a frame; only draw() does.
    TestAppContext cx(std::make_shared<FixedTextSystem>(), 0, tavlo::ui::test::Frames::OnDraw);
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement { return div(); });
    EXPECT_EQ(w.window().frame_count(), 0u);
    w.simulate_mouse_move({10, 10});
    cx.advance_clock(Duration{1000});
    EXPECT_EQ(w.window().frame_count(), 0u);
    w.draw();
    EXPECT_EQ(w.window().frame_count(), 1u);
    EXPECT_FALSE(w.window().is_dirty());
}

TEST(Tasks, ADroppedTaskNeverRunsAndADetachedOneDoes) {
    TestAppContext cx;
    int runs = 0;
    {
        // Dropping a Task before it runs cancels it. A detached task runs when work is drained, so
        // runs ends at 10, not 11.
        Task t = cx.app().spawn([&](App&) { ++runs; });
    }
    cx.app().spawn([&](App&) { runs += 10; }).detach();
    cx.run_until_parked();
    EXPECT_EQ(runs, 10);
}

TEST(Focus, FocusOutRunsWhenTheHandleLosesFocusUntilTheSubscriptionIsDropped) {
    TestAppContext cx;
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement { return div(); });
    FocusHandle a = cx.app().focus_handle(), b = cx.app().focus_handle();
    int outs = 0;
    Subscription sub = w.window().on_focus_out(a, [&](Window&, App&) { ++outs; });
    // Moving focus away from a handle that does not have it does not count as a focus-out.
    w.window().focus(b); // a was not focused
    w.window().focus(a);
    EXPECT_TRUE(a.is_focused(w.window()));
    w.window().focus(b);
    w.window().focus(a);
    // Losing focus to b and then to blur() gives two focus-outs.
    w.window().blur();
    EXPECT_EQ(outs, 2);
    // Assigning an empty Subscription drops the old one, and the callback stops.
    sub = Subscription();
    w.window().focus(a);
    w.window().focus(b);
    EXPECT_EQ(outs, 2);
}

// A local type serves as the key of its global; set_global replaces the stored value whole.
TEST(Globals, AbsentUntilSetAndReplacedWhole) {
    struct Flag {
        bool on = false;
    };
    TestAppContext cx;
    EXPECT_EQ(cx.app().try_global<Flag>(), nullptr);
    cx.app().set_global(Flag{true});
    ASSERT_NE(cx.app().try_global<Flag>(), nullptr);
    EXPECT_TRUE(cx.app().try_global<Flag>()->on);
    cx.app().set_global(Flag{false});
    EXPECT_FALSE(cx.app().try_global<Flag>()->on);
}

TEST(Windows, ClosedHooksRunAfterAWindowIsRemovedAndCloseRequestsCanRefuse) {
    TestAppContext cx;
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement { return div(); });
    int closed = 0;
    cx.app().on_window_closed([&](App& app) {
        ++closed;
        // Inside the hook the removed window is already gone from windows(), so removing the last
        // window quits the app.
        if (app.windows().empty())
            app.quit();
    });
    bool allow = false;
    w.window().on_should_close([&](Window&, App&) { return allow; });
    // should_close asks the on_should_close callback, which reads allow at call time.
    EXPECT_FALSE(w.window().should_close(cx.app()));
    allow = true;
    EXPECT_TRUE(w.window().should_close(cx.app()));
    cx.app().remove_window(w.window());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(cx.platform().has_quit());
}

TEST(PathPrompt, DialogsAreAnsweredInOrderWithPathsOrNone) {
    std::vector<std::string> got;
    auto cx = std::make_unique<TestAppContext>();
    PathPromptOptions options;
    options.directories = true;
    options.files = false;
    options.title = "Open the left folder";
    cx->app().prompt_for_paths(options, [&](App&, std::optional<std::vector<std::filesystem::path>> paths) {
        got.push_back(paths ? paths->at(0).string() : "cancelled");
    });
    cx->app().prompt_for_paths(
        {}, [&](App&, auto paths) { got.push_back(paths ? "second" : "second cancelled"); });
    // Prompts wait in the platform until answered, in the order they were made.
    ASSERT_EQ(cx->platform().pending_prompts().size(), 2u);
    EXPECT_EQ(cx->platform().pending_prompts()[0].first.title, "Open the left folder");
    EXPECT_TRUE(cx->platform().pending_prompts()[0].first.directories);
    // Each answer goes to the oldest waiting prompt: the first gets the path, the second gets
    // nullopt and records "second cancelled".
    cx->platform().answer_prompt(std::vector<std::filesystem::path>{"/tmp/a"});
    cx->platform().answer_prompt(std::nullopt);
    EXPECT_EQ(got, (std::vector<std::string>{"/tmp/a", "second cancelled"}));
    EXPECT_TRUE(cx->platform().pending_prompts().empty());
}

TEST(Frames, AChangeNotifiedWhileAFrameIsDrawnShowsInTheNextFrame) {
    TestAppContext cx;
    auto counter = cx.app().new_entity<Counter>([](auto&) { return Counter{}; });
    std::vector<int> painted;
    auto w = open_view(cx, [&](Window&, Context<TestView>&) -> AnyElement {
        return canvas([&](Bounds, Window&, App& app) {
            counter.update(app, [&](Counter& c, Context<Counter>& ecx) {
                painted.push_back(c.value);
                // Post-increment tests the old value, so only the first paint (value 0) notifies
                // and the value becomes 1.
                if (c.value++ == 0)
                    ecx.notify();
            });
        });
    });
    // The first frame painted 0 and notified; that notify produced a second frame, which painted 1
    // and left the window clean.
    EXPECT_EQ(painted, (std::vector<int>{0, 1}));
    EXPECT_FALSE(w.window().is_dirty());
}

TEST(Dispatcher, TheSameSeedRunsReadyTasksInTheSameOrder) {
    // Each call builds a fresh context with its own seed, and the seed fixes the order in which
    // ready tasks run.
    auto order = [](std::uint64_t seed) {
        TestAppContext cx(std::make_shared<FixedTextSystem>(), seed);
        std::vector<int> ran;
        for (int i = 0; i < 12; ++i)
            cx.app().spawn([&ran, i](App&) { ran.push_back(i); }).detach();
        cx.run_until_parked();
        return ran;
    };
    std::vector<int> first = order(7);
    EXPECT_EQ(first.size(), 12u);
    EXPECT_EQ(order(7), first);
}

TEST(Windows, ASimulatedResizeLaysTheWindowOutAnew) {
    TestAppContext cx;
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement {
        return div().size_full().debug_selector("root");
    });
    // The test window's content starts at 400 by 300.
    EXPECT_EQ(w.painted_bounds("root"), (Bounds{{0, 0}, {400, 300}}));
    w.simulate_resize({800, 600});
    EXPECT_EQ(w.content_size(), (Size{800, 600}));
    // The last frame was laid out for the old size; the next one takes the new size.
    EXPECT_EQ(w.painted_bounds("root"), (Bounds{{0, 0}, {400, 300}}));
    EXPECT_TRUE(w.window().is_dirty());
    w.draw();
    EXPECT_EQ(w.painted_bounds("root"), (Bounds{{0, 0}, {800, 600}}));
    // Resizing the window leaves the platform's primary display unchanged.
    EXPECT_EQ(cx.platform().primary_display(), (Bounds{{0, 0}, {1920, 1080}}));
}
