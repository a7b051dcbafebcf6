#include "app/tavlo_app.hpp"

#include "catalog/texts.hpp"
#include "sys/file.hpp"
#include "sys/fs.hpp"
#include "sys/thread.hpp"
#include "sys/utf8.hpp"
#include "theme/dark_theme.hpp"
#include "ui/app.hpp"

#include <algorithm>
#include <cstring>
#include <future>
#include <optional>
#include <system_error>
#include <utility>

namespace tavlo::app {

namespace {

const catalog::GuiTexts& texts() {
    return catalog::gui_texts(catalog::current_lang);
}

} // namespace

TavloApp TavloApp::load(std::vector<std::string> paths, bool headless) {
    TavloApp self = begin(headless);
    self.open_paths(std::move(paths));
    return self;
}

std::future<TavloApp> TavloApp::load_ahead(TavloApp begun, std::vector<std::string> paths,
                                           ThreadsStarted threads_started) {
    // Without a thread for it, the load runs here and now.
    return sys::run_ahead([begun = std::move(begun), paths = std::move(paths),
                           threads_started = std::move(threads_started)]() mutable {
        // Held here, not in the task that the future keeps: should the load fail, the caller is not
        // left waiting for a call that cannot come.
        ThreadsStarted told = std::move(threads_started);
        begun.open_paths(std::move(paths));
        begun.compute_ahead(std::move(told));
        return std::move(begun);
    });
}

std::future<TavloApp> TavloApp::load_ahead_running(TavloApp begun, std::vector<std::string> paths) {
    auto started = std::make_shared<std::promise<void>>();
    std::future<void> threads_running = started->get_future();
    std::future<TavloApp> loading =
        load_ahead(std::move(begun), std::move(paths), [started] { started->set_value(); });
    // A load that fails before it says its threads run breaks the promise, which ends the wait too.
    started.reset();
    threads_running.wait();
    return loading;
}

TavloApp TavloApp::begin(bool headless) {
    TavloApp self;
    self.headless = headless;
    self.settings = headless ? Settings{} : Settings::load();

    if (headless)
        catalog::current_lang = catalog::Lang::ja;
    else
        catalog::current_lang = self.settings.locale ? *self.settings.locale : catalog::detect_os_lang();

    return self;
}

void TavloApp::open_paths(std::vector<std::string> paths) {
    if (paths.empty())
        return;
    if (paths.size() == 1) {
        open_side(Side::Left, paths[0]);
        return;
    }
    // A regular file on the right is read, and decoded, while the left side opens; the sides are still
    // opened in order. Only a regular file: two readers of one FIFO at once would split what is written
    // to it. Whether the right side is decoded at all depends on the left: after a binary left side it
    // opens as bytes. The left's verdict comes from its bytes alone, so it is known before it is decoded.
    const std::string& left = paths[0];
    const std::string& right = paths[1];
    struct RightAhead {
        sys::expected<std::string, sys::FsError> bytes;
        std::optional<engine::DecodedText> text;
    };
    std::future<RightAhead> ahead;
    // Declared after the worker's future so that, should this function throw, the promise is broken
    // (and the waiting worker released) before that future waits for the worker.
    std::promise<bool> decode_right;
    if (auto meta = sys::metadata(right); meta && meta->is_regular) {
        try {
            ahead = std::async(std::launch::async, [&right, name = path_display_name(right),
                                                    decode = decode_right.get_future()]() mutable {
                RightAhead got{sys::read_file(right, sys::FifoWait::DontWait), std::nullopt};
                if (got.bytes && !engine::is_binary_bytes(*got.bytes) && decode.get()) {
                    engine::DecodeResult decoded =
                        engine::decode_text(std::move(*got.bytes), std::move(name));
                    got.text = std::move(std::get<engine::DecodedText>(decoded));
                }
                return got;
            });
        } catch (const std::system_error&) {
            // No thread to read ahead on: the sides open one after the other below.
        }
    }
    if (!ahead.valid()) {
        open_side(Side::Left, left);
        open_side(Side::Right, right);
        return;
    }
    if (auto meta = sys::metadata(left); meta && meta->is_folder) {
        open_side(Side::Left, left);
        decode_right.set_value(mode != ViewMode::Binary);
    } else {
        auto bytes = sys::read_file(left, sys::FifoWait::DontWait);
        decode_right.set_value(mode != ViewMode::Binary && !(bytes && engine::is_binary_bytes(*bytes)));
        open_file_side(Side::Left, left, std::move(bytes));
    }
    RightAhead got = ahead.get();
    if (!got.text)
        open_file_side(Side::Right, right, std::move(got.bytes));
    else if (mode != ViewMode::Binary)
        open_text_side(Side::Right, right, std::move(*got.text));
    else // not expected: the left's verdict above is the one its opening gives
        open_side(Side::Right, right);
}

void TavloApp::compute_ahead(ThreadsStarted threads_started) {
    // The line measure needs only the lines, so it is taken on another thread while they are compared,
    // unless the line tables hold it already (ASCII texts).
    std::future<views::LineMeasure> measuring;
    if (text_dirty && text_doc[0] && text_doc[1] &&
        !(text_doc[0]->lines.ascii_longest() && text_doc[1]->lines.ascii_longest()))
        measuring = sys::run_ahead([&left = text_doc[0]->lines, &right = text_doc[1]->lines] {
            return views::measure_lines(left, right);
        });
    // The text and byte comparisons run on this thread; only a folder comparison starts more.
    if (threads_started && !folder_dirty)
        std::exchange(threads_started, nullptr)();
    recompute_dirty(std::move(threads_started));
    // What the first frame of the text view builds from the whole result.
    if (text_result) {
        if (measuring.valid())
            view_cache.keep_line_measure(text_result, measuring.get());
        else
            view_cache.line_measure(text_result);
        view_cache.display_list(text_result, settings.collapse_unchanged, text_view.expanded_blocks);
    }
}

TavloApp TavloApp::make(ui::Window& window, Cx& cx, std::vector<std::string> paths, bool headless) {
    return make(window, cx, load(std::move(paths), headless));
}

TavloApp TavloApp::make(ui::Window& window, Cx& cx, TavloApp loaded) {
    TavloApp self = std::move(loaded);
    const bool headless = self.headless;

    self.dark = self.settings.dark ? *self.settings.dark : (!headless && window.is_dark_appearance());
    theme::set_dark_theme(cx.app, self.dark);

    self.focus = cx.app.focus_handle();
    window.focus(self.focus);

    const std::string excludes = self.settings.excludes;
    const std::string_view placeholder = texts().exclude_placeholder;
    self.exclude_input = cx.app.new_entity<text_input::TextInput>(
        [&](text_input::TextInput::Cx& icx) { return text_input::TextInput(excludes, placeholder, icx); });

    ui::FocusHandle field_focus = self.exclude_input.read(cx.app).focus_handle;
    self.exclude_focus_out =
        window.on_focus_out(field_focus, [weak = cx.weak_entity()](ui::Window&, ui::App& app) {
            weak.update(app, [](TavloApp& view, Cx& vcx) { view.commit_excludes(vcx); });
        });

    if (!headless) {
        poll_compare_results_task(cx.app, cx.weak_entity());
        window.on_should_close(
            [weak = cx.weak_entity()](ui::Window&, ui::App& app) { return save_on_close(weak, app); });
    }

    return self;
}

void TavloApp::save_settings() const {
    if (!headless)
        settings.save();
}

bool save_on_close(const ui::WeakEntity<TavloApp>& view, ui::App& app) {
    view.update(app, [](TavloApp& self, TavloApp::Cx&) { self.settings.save(); });
    return true;
}

// --- opening, loading and clearing sides ---

std::string path_text(const std::string& path) {
    return sys::to_text_lossy(path);
}

std::string path_display_name(const std::string& path) {
    // Trailing separators (as shell completion writes a folder) and trailing "." components name the
    // same thing as the path without them.
    std::string_view rest = path;
    for (;;) {
        while (rest.ends_with('/'))
            rest.remove_suffix(1);
        if (!rest.ends_with("/."))
            break;
        rest.remove_suffix(2);
    }
    const std::size_t slash = rest.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return path_text(path);
    return path_text(std::string(name));
}

// Anything but a regular file (a FIFO, a device) is left to its opening, which reads it once and switches
// to bytes itself when they are binary: read here, what it holds would be gone before that.
bool is_binary_file(const std::string& path) {
    auto meta = sys::metadata(path);
    if (!meta || !meta->is_regular)
        return false;
    auto file = sys::File::open_no_wait(path);
    if (!file || !file->is_regular())
        return false;
    std::string first;
    if (!file->read_some(first, engine::binary_verdict_bytes))
        return false;
    return engine::is_binary_bytes(first);
}

void TavloApp::open_side(Side side, const std::string& path) {
    if (auto meta = sys::metadata(path); meta && meta->is_folder) {
        folder_path[side] = path;
        folder_dirty = true;
        mode = ViewMode::Folder;
        return;
    }
    // On the UI thread: a FIFO without a writer reads as empty instead of hanging the window.
    open_file_side(side, path, sys::read_file(path, sys::FifoWait::DontWait));
}

void TavloApp::open_file_side(Side side, const std::string& path,
                              sys::expected<std::string, sys::FsError> bytes) {
    std::string name = path_display_name(path);
    if (!bytes) {
        std::string message = texts().could_not_read_file(name, bytes.error().message);
        (mode == ViewMode::Binary ? binary_message : text_message)[side] = std::move(message);
        return;
    }
    if (mode == ViewMode::Binary) {
        set_binary_side(side, std::move(name), std::move(*bytes));
        return;
    }
    if (!engine::is_binary_bytes(*bytes)) {
        // The decoder cannot call these bytes binary, so they are not needed again and it consumes them.
        engine::DecodeResult decoded = engine::decode_text(std::move(*bytes), name);
        open_text_side(side, path, std::move(std::get<engine::DecodedText>(decoded)));
        return;
    }
    set_binary_side(side, std::move(name), std::move(*bytes));
    const Side other = engine::other(side);
    if (!binary_file[other] && text_path[other]) {
        const std::string other_path = *text_path[other];
        if (auto other_bytes = sys::read_file(other_path, sys::FifoWait::DontWait))
            set_binary_side(other, path_display_name(other_path), std::move(*other_bytes));
    }
    mode = ViewMode::Binary;
    notice = std::string(texts().opened_as_binary);
}

void TavloApp::open_text_side(Side side, const std::string& path, engine::DecodedText text) {
    set_text_side(side, std::move(text));
    text_path[side] = path;
    mode = ViewMode::Text;
}

void TavloApp::set_text_side(Side side, engine::DecodedText text) {
    text_doc[side] = std::move(text);
    text_path[side].reset();
    text_message[side].clear();
    text_dirty = true;
}

void TavloApp::set_binary_side(Side side, std::string name, std::string bytes) {
    binary_file[side] = BinaryFile{std::move(name), std::make_shared<const std::string>(std::move(bytes))};
    binary_message[side].clear();
    binary_dirty = true;
}

void TavloApp::close_side(Side side) {
    switch (mode) {
    case ViewMode::Text:
        text_doc[side].reset();
        text_path[side].reset();
        text_message[side].clear();
        text_dirty = true;
        return;
    case ViewMode::Binary:
        binary_file[side].reset();
        binary_message[side].clear();
        binary_dirty = true;
        return;
    case ViewMode::Folder:
        folder_path[side].reset();
        folder_dirty = true;
        return;
    }
}

void TavloApp::drop_on_side(Side side, const std::vector<std::filesystem::path>& paths, Cx& cx) {
    if (paths.empty())
        return;
    if (paths.size() == 1) {
        open_side(side, paths[0].string());
        cx.notify();
        return;
    }
    const std::string first = paths[0].string();
    const std::string second = paths[1].string();
    if (mode != ViewMode::Folder && (is_binary_file(first) || is_binary_file(second)))
        mode = ViewMode::Binary;
    open_side(Side::Left, first);
    open_side(Side::Right, second);
    cx.notify();
}

void TavloApp::drop_on_window(const std::vector<std::filesystem::path>& paths, float x, float window_width,
                              Cx& cx) {
    drop_on_side(x > window_width / 2 ? Side::Right : Side::Left, paths, cx);
}

void TavloApp::load_sample(Cx& cx) {
    const catalog::Lang lang = catalog::current_lang;
    set_text_side(Side::Left, engine::DecodedText::from_utf8(std::string(texts().sample_left_name),
                                                             std::string(sample_text(lang, Side::Left))));
    set_text_side(Side::Right, engine::DecodedText::from_utf8(std::string(texts().sample_right_name),
                                                              std::string(sample_text(lang, Side::Right))));
    cx.notify();
}

void TavloApp::paste_side(Side side, Cx& cx) {
    std::optional<std::string> text;
    if (auto item = cx.app.read_from_clipboard())
        text = item->text();
    if (text)
        set_text_side(side,
                      engine::DecodedText::from_utf8(std::string(texts().clipboard_name), std::move(*text)));
    else
        text_message[side] = std::string(texts().clipboard_read_failed);
    cx.notify();
}

void TavloApp::close_side_clicked(Side side, Cx& cx) {
    close_side(side);
    cx.notify();
}

void TavloApp::pick_side_path(Side side, Cx& cx) {
    if (headless) {
        text_message[side] = "ヘッドレスでは、ファイルやフォルダを選ぶ画面は使えません";
        return;
    }
    const bool folder = mode == ViewMode::Folder;
    ui::PathPromptOptions options;
    options.files = !folder;
    options.directories = folder;
    options.multiple = false;
    const auto& t = texts();
    options.title = std::string(folder ? (side == Side::Left ? t.open_left_folder : t.open_right_folder)
                                       : (side == Side::Left ? t.open_left_file : t.open_right_file));
    cx.app.prompt_for_paths(options,
                            [weak = cx.weak_entity(), side,
                             folder](ui::App& app, std::optional<std::vector<std::filesystem::path>> paths) {
                                if (!paths || paths->empty())
                                    return;
                                const std::string path = paths->front().string();
                                // apply_picked_path
                                weak.update(app, [&](TavloApp& self, Cx& vcx) {
                                    if (folder) {
                                        self.folder_path[side] = path;
                                        self.folder_dirty = true;
                                    } else {
                                        self.open_side(side, path);
                                    }
                                    vcx.notify();
                                });
                            });
}

void TavloApp::swap_sides(Cx& cx) {
    switch (mode) {
    case ViewMode::Text:
        std::swap(text_doc[0], text_doc[1]);
        std::swap(text_path[0], text_path[1]);
        std::swap(text_message[0], text_message[1]);
        text_dirty = true;
        break;
    case ViewMode::Binary:
        std::swap(binary_file[0], binary_file[1]);
        std::swap(binary_message[0], binary_message[1]);
        binary_dirty = true;
        break;
    case ViewMode::Folder:
        std::swap(folder_path[0], folder_path[1]);
        folder_dirty = true;
        break;
    }
    cx.notify();
}

} // namespace tavlo::app
