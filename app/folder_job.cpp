#include "app/tavlo_app.hpp"
#include "catalog/texts.hpp"
#include "sys/fs.hpp"
#include "sys/processors.hpp"
#include "sys/thread.hpp"
#include "sys/white_space.hpp"
#include "ui/app.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

namespace tavlo::app {

namespace {

// Nothing on the folder job's thread recurses: the walk keeps its levels on the heap and compares each
// pair in fixed frames, so its stack use stays near 12 KiB whatever the depth of the trees or the size of
// the files. 2 MiB is a wide margin, and the same on every machine (not the process's stack limit).
constexpr std::size_t worker_stack_size = 2 * 1024 * 1024;
constexpr ui::Duration poll_interval{100};

} // namespace

std::vector<std::string> split_patterns(std::string_view text) {
    std::vector<std::string> out;
    constexpr std::string_view ideographic_comma = "\xE3\x80\x81";
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size();) {
        std::size_t sep = 0;
        if (i == text.size())
            sep = 1;
        else if (text[i] == ',')
            sep = 1;
        else if (text.substr(i, 3) == ideographic_comma)
            sep = 3;
        if (!sep) {
            ++i;
            continue;
        }
        const std::string_view piece = sys::trim_white_space(text.substr(start, i - start));
        if (!piece.empty())
            out.emplace_back(piece);
        i += sep;
        start = i;
    }
    return out;
}

void start_folder_comparison(TavloApp& app, ThreadsStarted threads_started, sys::DetachedStarter start) {
    app.folder_outcome.reset();
    app.job_receiver.reset();
    // Until a worker takes it over, the call is owed here.
    struct Owed {
        ThreadsStarted& call;
        ~Owed() {
            if (call)
                call();
        }
    } owed{threads_started};
    if (!app.folder_path[0] || !app.folder_path[1])
        return;
    engine::FolderOptions options;
    options.excludes = split_patterns(app.settings.excludes);
    options.ignore_whitespace = app.settings.options.ignore_whitespace;
    options.ignore_case = app.settings.options.ignore_case;
    options.strict = false;

    const auto& texts = catalog::gui_texts(catalog::current_lang);
    for (const Side side : engine::both_sides) {
        const std::string& root = *app.folder_path[side];
        auto meta = sys::metadata(root);
        if (meta && meta->is_folder)
            continue;
        const std::string shown = path_text(root);
        app.folder_outcome = std::make_shared<const engine::FolderOutcome>(engine::Failed{
            side == Side::Left ? texts.left_not_folder(shown) : texts.right_not_folder(shown)});
        return;
    }
    // A root that cannot be listed would compare as empty: that is refused here too, in the language of
    // the window, as the walk opens it.
    for (const Side side : engine::both_sides) {
        const std::string& root = *app.folder_path[side];
        auto folder = sys::Folder::open(root);
        auto listing = folder ? sys::DirListing::open(*folder)
                              : sys::expected<sys::DirListing, sys::FsError>(sys::unexpected(folder.error()));
        if (listing)
            continue;
        app.folder_outcome = std::make_shared<const engine::FolderOutcome>(
            engine::Failed{texts.could_not_read_entry(path_text(root), listing.error().message)});
        return;
    }

    auto [sender, receiver] = make_channel<engine::FolderOutcome>();
    FolderJob job{std::move(sender), *app.folder_path[0], *app.folder_path[1], std::move(options)};
    sys::ThreadBody body = [job = std::move(job), told = std::exchange(threads_started, nullptr)]() mutable {
        run_folder_compare_job(std::move(job), std::move(told));
    };
    app.job_receiver = std::move(receiver);
    if (!start(worker_stack_size, body))
        body();
}

void run_folder_compare_job(FolderJob job, ThreadsStarted threads_started) {
    engine::FolderWalkHooks hooks;
    if (threads_started) {
        hooks.threads_started = [&threads_started] { std::exchange(threads_started, nullptr)(); };
        // The caller starts Qt meanwhile, which takes one processor for most of a walk: a walk thread
        // more would only take turns with it, and the walk waits for its pairs in order.
        hooks.threads = std::max<std::size_t>(2, sys::usable_processors()) - 1;
    }
    engine::FolderOutcome outcome = engine::compare_folder_roots(job.left, job.right, job.options, hooks);
    // A root that is no longer a folder ends the walk before it starts any thread.
    if (threads_started)
        threads_started();
    job.sender.send(std::move(outcome));
}

bool poll_compare_result(TavloApp& app) {
    if (!app.job_receiver)
        return false;
    auto message = app.job_receiver->try_recv();
    if (!message)
        return false;
    app.folder_outcome = std::make_shared<const engine::FolderOutcome>(std::move(*message));
    app.job_receiver.reset();
    return true;
}

bool wait_for_compare_result(TavloApp& app, std::chrono::steady_clock::duration limit) {
    return app.job_receiver && app.job_receiver->wait_for_value(limit);
}

void poll_compare_results_task(ui::App& app, ui::WeakEntity<TavloApp> view) {
    app.run_after(poll_interval,
                  [view](ui::App& a) {
                      if (a.has_quit())
                          return;
                      const bool alive = view.update(a, [](TavloApp& self, TavloApp::Cx& cx) {
                          if (poll_compare_result(self))
                              cx.notify();
                      });
                      if (alive)
                          poll_compare_results_task(a, view);
                  })
        .detach();
}

} // namespace tavlo::app
