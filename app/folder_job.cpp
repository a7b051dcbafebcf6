#include "app/tavlo_app.hpp"

#include "catalog/texts.hpp"
#include "sys/fs.hpp"
#include "ui/app.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>

namespace tavlo::app {

namespace {

constexpr std::size_t worker_stack_size = 2 * 1024 * 1024;
constexpr ui::Duration poll_interval{100};

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
           c == 0x3000;
}

// The character before byte `end` and its first byte, in valid UTF-8.
std::size_t char_start_before(std::string_view s, std::size_t end) {
    std::size_t i = end - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80)
        --i;
    return i;
}

char32_t decode_at(std::string_view s, std::size_t i, std::size_t& len) {
    const auto c = static_cast<unsigned char>(s[i]);
    auto t = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3f); };
    if (c < 0x80 || i + 1 >= s.size()) {
        len = 1;
        return c;
    }
    if ((c >> 5) == 0x6) {
        len = 2;
        return (static_cast<char32_t>(c & 0x1f) << 6) | t(1);
    }
    if ((c >> 4) == 0xe && i + 2 < s.size()) {
        len = 3;
        return (static_cast<char32_t>(c & 0x0f) << 12) | (t(1) << 6) | t(2);
    }
    if ((c >> 3) == 0x1e && i + 3 < s.size()) {
        len = 4;
        return (static_cast<char32_t>(c & 0x07) << 18) | (t(1) << 12) | (t(2) << 6) | t(3);
    }
    len = 1;
    return 0xfffd;
}

std::string_view trim_white_space(std::string_view s) {
    while (!s.empty()) {
        std::size_t len = 0;
        if (!is_white_space(decode_at(s, 0, len)))
            break;
        s.remove_prefix(len);
    }
    while (!s.empty()) {
        const std::size_t start = char_start_before(s, s.size());
        std::size_t len = 0;
        if (!is_white_space(decode_at(s, start, len)))
            break;
        s.remove_suffix(s.size() - start);
    }
    return s;
}

void* worker_main(void* arg) {
    std::unique_ptr<FolderJob> job(static_cast<FolderJob*>(arg));
    run_folder_compare_job(std::move(*job));
    return nullptr;
}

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
        const std::string_view piece = trim_white_space(text.substr(start, i - start));
        if (!piece.empty())
            out.emplace_back(piece);
        i += sep;
        start = i;
    }
    return out;
}

void start_folder_comparison(TavloApp& app) {
    app.folder_outcome.reset();
    app.job_receiver.reset();
    if (!app.folder_path[0] || !app.folder_path[1])
        return;
    engine::FolderOptions options;
    options.excludes = split_patterns(app.settings.excludes);
    options.ignore_whitespace = app.settings.options.ignore_whitespace;
    options.ignore_case = app.settings.options.ignore_case;
    options.strict = false;

    const auto& texts = catalog::gui_texts(catalog::current_lang);
    for (std::size_t side = 0; side < 2; ++side) {
        const std::string& root = *app.folder_path[side];
        auto meta = sys::metadata(root);
        if (meta && meta->is_folder)
            continue;
        const std::string shown = path_text(root);
        app.folder_outcome = std::make_shared<const engine::FolderOutcome>(
            engine::Failed{side == 0 ? texts.left_not_folder(shown) : texts.right_not_folder(shown)});
        return;
    }

    auto [sender, receiver] = make_channel<engine::FolderOutcome>();
    auto job = std::make_unique<FolderJob>(
        FolderJob{std::move(sender), *app.folder_path[0], *app.folder_path[1], std::move(options)});
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, worker_stack_size);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    FolderJob* raw = job.release();
    if (pthread_create(&thread, &attr, worker_main, raw) != 0) {
        std::fputs("tavlo: could not start the folder comparison thread\n", stderr);
        std::abort();
    }
    pthread_attr_destroy(&attr);
    app.job_receiver = std::move(receiver);
}

void run_folder_compare_job(FolderJob job) {
    engine::FolderOutcome outcome = engine::compare_folder_roots(job.left, job.right, job.options);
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

void poll_compare_results_task(ui::App& app, ui::WeakEntity<TavloApp> view) {
    app.run_after(poll_interval, [view](ui::App& a) {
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
