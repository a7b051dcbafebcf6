#pragma once

// The root view of the main window and the one owner of the windowed program's comparison state.

#include "app/channel.hpp"
#include "app/settings/settings.hpp"
#include "app/view_cache.hpp"
#include "app/view_state.hpp"
#include "engine/bytes.hpp"
#include "engine/compare.hpp"
#include "engine/folder.hpp"
#include "engine/side.hpp"
#include "engine/textfile.hpp"
#include "sys/fs.hpp"
#include "sys/thread.hpp"
#include "text_input/text_input.hpp"
#include "ui/context.hpp"
#include "ui/element.hpp"
#include "ui/entity.hpp"
#include "ui/focus.hpp"
#include "ui/subscription.hpp"
#include "views/toolbar.hpp"
#include "views/view_mode.hpp"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::app {

using engine::Side;
using views::ViewMode;

// One side of the binary mode. The bytes are shared with the hex view and never change.
struct BinaryFile {
    std::string name;
    std::shared_ptr<const std::string> bytes;
};

// Told once that the threads of a computation ahead are running (TavloApp::compute_ahead).
using ThreadsStarted = std::function<void()>;

// Two values, the left one first: indexed by side, or by position where both are walked in order.
template <class T> struct Pair : std::array<T, 2> {
    using std::array<T, 2>::operator[];
    T& operator[](Side side) { return (*this)[engine::index(side)]; }
    const T& operator[](Side side) const { return (*this)[engine::index(side)]; }
};

class TavloApp {
public:
    using Cx = ui::Context<TavloApp>;

    // Builds the root view of `window` inside the entity construction of the framework: load, then make
    // with what it loaded.
    static TavloApp make(ui::Window& window, Cx& cx, std::vector<std::string> paths, bool headless);
    // What needs no window: settings, language, the first two paths opened (begin, then open_paths). It
    // sets catalog::current_lang, and may run on another thread while the platform starts, as long as
    // nothing reads the language meanwhile; compute_ahead may follow it there.
    static TavloApp load(std::vector<std::string> paths, bool headless);
    // The settings (none are read in a headless run) and the language they choose, which becomes
    // catalog::current_lang. Reads the environment.
    static TavloApp begin(bool headless);
    // Opens the first two paths. Reads the language and sets nothing shared, so it may run on another
    // thread once begin has returned.
    void open_paths(std::vector<std::string> paths);
    // Does now what the first render would do first: computes the dirty text and byte comparisons (and
    // what the text view's first frame builds from the result) and starts a dirty folder comparison.
    // `threads_started` (when given) is called once, as soon as every thread this starts is running: a
    // start that loads Qt meanwhile waits for it, since loading a shared library holds up every thread
    // start until it is done.
    void compute_ahead(ThreadsStarted threads_started = {});
    // open_paths and compute_ahead on another thread, for a start that brings up the platform
    // meanwhile. Call after begin, once the error texts no longer follow the current locale (Qt's start
    // changes it). `threads_started` as for compute_ahead; open_paths has ended its own threads by then.
    static std::future<TavloApp> load_ahead(TavloApp begun, std::vector<std::string> paths,
                                            ThreadsStarted threads_started = {});
    // load_ahead, returning once the load's threads run (or the load has failed before it could say
    // so): loading a shared library, as both starts do next, holds up every thread start until it is done.
    static std::future<TavloApp> load_ahead_running(TavloApp begun, std::vector<std::string> paths);
    // The rest of the construction, on the UI thread: theme, focus, exclude field, polling (windowed runs).
    static TavloApp make(ui::Window& window, Cx& cx, TavloApp loaded);

    // Recomputes what is dirty, sets the title, and builds the main window (build_main_window).
    ui::AnyElement render(ui::Window& window, Cx& cx);

    // --- the state, in this order ---
    std::optional<std::size_t> current_hunk;
    std::optional<std::size_t> scroll_to_row;
    TextViewState text_view;
    std::optional<std::size_t> current_range;
    std::optional<std::size_t> hex_scroll_to_row;
    HexViewState hex_view;
    std::optional<Receiver<engine::FolderOutcome>> job_receiver;
    Settings settings;
    Pair<std::string> text_message;
    Pair<std::string> binary_message;
    std::string shown_title;
    std::optional<std::string> notice;
    Pair<std::optional<engine::DecodedText>> text_doc;
    Pair<std::optional<std::string>> text_path;
    Pair<std::optional<BinaryFile>> binary_file;
    Pair<std::optional<std::string>> folder_path;
    std::optional<std::string> selected_entry;
    ui::FocusHandle focus;
    ui::Entity<text_input::TextInput> exclude_input;
    // The latest results; null while there is none.
    std::shared_ptr<const engine::TextDiff> text_result;
    std::shared_ptr<const engine::ByteDiff> byte_diff;
    std::shared_ptr<const engine::FolderOutcome> folder_outcome;
    bool text_dirty = false;
    bool binary_dirty = false;
    bool folder_dirty = false;
    bool dark = false;
    bool headless = false;
    ViewMode mode = ViewMode::Text;

    // What the bodies draw from that depends only on the results and the fold and list settings.
    ViewCache view_cache;

    // Keeps commit_excludes attached to the exclude field's loss of focus while the view lives.
    ui::Subscription exclude_focus_out;

    // --- opening, loading and clearing sides (none of these notifies) ---
    void open_side(Side side, const std::string& path);
    // open_side for a path that is not a folder, with what reading it gave.
    void open_file_side(Side side, const std::string& path, sys::expected<std::string, sys::FsError> bytes);
    // open_file_side for bytes that decoded as text.
    void open_text_side(Side side, const std::string& path, engine::DecodedText text);
    void set_text_side(Side side, engine::DecodedText text);
    void set_binary_side(Side side, std::string name, std::string bytes);
    void close_side(Side side);

    // --- handlers (each notifies unless it changed nothing) ---
    void drop_on_side(Side side, const std::vector<std::filesystem::path>& paths, Cx& cx);
    // `x` is the pointer's horizontal position in the window, `window_width` the window's width.
    void drop_on_window(const std::vector<std::filesystem::path>& paths, float x, float window_width, Cx& cx);
    void load_sample(Cx& cx);
    void paste_side(Side side, Cx& cx);
    void close_side_clicked(Side side, Cx& cx);
    void pick_side_path(Side side, Cx& cx);
    void swap_sides(Cx& cx);

    void go_to_difference(bool forward, Cx& cx);
    void refresh_folder(Cx& cx);
    // The Refresh window action: refresh_folder in folder mode, nothing elsewhere.
    void refresh_action(Cx& cx);
    // The toggles take the value the button showed when it was built.
    void toggle_collapse(bool held, Cx& cx);
    void toggle_only_differences(bool held, Cx& cx);
    void toggle_ignore_whitespace(bool held, Cx& cx);
    void toggle_ignore_case(bool held, Cx& cx);
    void select_mode(ViewMode mode, Cx& cx);
    void cycle_language(catalog::Lang held, Cx& cx);
    void dismiss_notice(Cx& cx);
    void commit_excludes(Cx& cx);
    // `click_count` 0 stands for a click that came from the keyboard.
    void open_folder_entry(const engine::FolderEntry& entry, unsigned click_count, Cx& cx);
    // A click on the toolbar. The toggles act on what the toolbar showed (`shown`, `lang`) when it was
    // built, not on the state at the time of the click.
    void run_toolbar_command(views::ToolbarCommand command, const views::ToolbarModel& shown,
                             catalog::Lang lang, Cx& cx);

    // --- recomputation (the render's steps before the element tree) ---
    // Recomputes the dirty comparisons and sets the window title.
    void recompute(ui::Window& window);
    // Recomputes the dirty text and byte comparisons and starts a dirty folder comparison, which calls
    // `threads_started` (start_folder_comparison).
    void recompute_dirty(ThreadsStarted threads_started = {});
    void recompute_text();
    void recompute_bytes();
    void update_title(ui::Window& window);
    std::string window_title() const;

    // View positions, settled by the body builders. `first_row_of(i)` is the first comparison row of
    // display item i; the first rows strictly increase.
    void settle_text_view(std::size_t item_count,
                          const std::function<std::size_t(std::size_t)>& first_row_of);
    // Only with both binary files and a byte_diff.
    void settle_hex_view();

private:
    void save_settings() const;
};

// The exclude-pattern text as a pattern list: split at "," and "、", trimmed, empty pieces dropped.
std::vector<std::string> split_patterns(std::string_view text);

// The last path component as text (trailing separators and "." components aside), else the whole path:
// "left/" shows "left", "a/." shows "a", "/" and "x/.." show themselves.
std::string path_display_name(const std::string& path);
// A readable regular file whose bytes decode as binary; only the first bytes that decide it are read.
bool is_binary_file(const std::string& path);
// A path as text: invalid UTF-8 becomes U+FFFD.
std::string path_text(const std::string& path);

// The two built-in sample texts of a language.
std::string_view sample_text(catalog::Lang lang, Side side);

// --- background folder comparison ---
struct FolderJob {
    Sender<engine::FolderOutcome> sender;
    std::string left;
    std::string right;
    engine::FolderOptions options;
};

// `threads_started` (when given) is called once: by the worker, once the walk's threads run, or here,
// when no worker starts. When the system refuses the worker thread, the job runs here, on the calling
// thread, before this returns: slow, but the comparison still ends.
void start_folder_comparison(TavloApp& app, ThreadsStarted threads_started = {},
                             sys::DetachedStarter start = sys::start_detached_thread_or_keep);
// `threads_started` (when given) is called once, on this thread: once the walk's threads run, or, when
// the roots are refused, before the outcome is sent.
void run_folder_compare_job(FolderJob job, ThreadsStarted threads_started = {});
// Takes the outcome of the running folder comparison into `folder_outcome` and ends the job, once it has
// arrived; true when it was taken.
bool poll_compare_result(TavloApp& app);
// Waits at most `limit` for the outcome of the running folder comparison to arrive, and leaves it to
// poll_compare_result; true when it is there.
bool wait_for_compare_result(TavloApp& app, std::chrono::steady_clock::duration limit);
void poll_compare_results_task(ui::App& app, ui::WeakEntity<TavloApp> view);

// The main window's close request: saves the settings; always lets the window close.
bool save_on_close(const ui::WeakEntity<TavloApp>& view, ui::App& app);

} // namespace tavlo::app
