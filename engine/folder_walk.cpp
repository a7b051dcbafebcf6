// The folder walk, in this order:
//   limits       how many levels keep their folders open, the window and batch of pooled pairs
//   Walk         the class: its levels (Frame), its pooled pairs (Task)
//   levels       opening and listing a level, merging both sides' names, reopening released folders
//   walk         run: the loop over the stack, stopping early, folder statuses from the bottom up
//   entries      step and descend: one name's status, links back to an ancestor, entering a folder
//   pool         submit, flush and run_task: file pairs compared on the pool's threads
//   delivery     hand_over and deliver: entries to the caller in list order
//   entry points compare_folder_roots, compare_folder

#include "engine/folder.hpp"
#include "engine/folder_listing.hpp"
#include "engine/folder_pair.hpp"
#include "engine/glob.hpp"
#include "engine/name_order.hpp"
#include "engine/work_pool.hpp"
#include "sys/out_of_memory.hpp"
#include "sys/processors.hpp"
#include "sys/utf8.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <deque>
#include <exception>
#include <memory>
#include <new>
#include <utility>

namespace tavlo::engine {

namespace {

using detail::FolderPair;
using detail::FolderResult;
using detail::glob_match_points;
using detail::join_path;
using detail::list_names;
using detail::MetaResult;
using detail::read_error;
using detail::sort_by_name;
using FolderId = std::pair<std::uint64_t, std::uint64_t>; // device, inode

constexpr std::size_t s_none = static_cast<std::size_t>(-1);
// Levels whose folders stay open while the walk is below them; deeper, only every s_anchor_every-th
// level keeps them, and the others are opened again from there (by a path that may pass PATH_MAX)
// when the walk comes back. Descriptors then grow with depth / s_anchor_every, not with depth.
constexpr std::uint32_t s_open_levels = 64;
constexpr std::uint32_t s_anchor_every = 64;
// File pairs handed to the pool and not yet taken back in order. Each may hold its level's two folder
// descriptors, so this also bounds those: with the open levels of a tree up to some thousands of levels
// deep, below 1,000 at worst, under the usual limit of 1,024. A wide window lets the walk go on past a
// large pair that is still being compared.
constexpr std::size_t s_window_per_thread = 48;
constexpr std::size_t s_max_window = 384;
// Pairs handed to the pool in one job: a small file costs less to compare than a wake-up of a thread.
constexpr std::size_t s_batch = 8;

// Metadata that cannot be read because nothing is there (a dangling link among them): the path is
// absent. Any other failure leaves it unknown, which is an error and not an absence.
bool absent(const MetaResult& meta) {
    return !meta && meta.error().not_found();
}

MetaResult metadata_in(const std::optional<sys::Folder>& folder, const std::string& name) {
    if (!folder)
        return sys::unexpected(sys::fs_error(ENOENT));
    return sys::metadata(*folder, name);
}

// One walk below two folders, without recursion: a stack of levels, each with its names still to go.
// File pairs go to a pool of threads; their entries keep their places in the list, and the caller sees
// the entries in that order. A link that leads back to a folder on its own side's current path is not
// entered again.
class Walk {
public:
    Walk(const std::string& left, const std::string& right, const std::string& prefix,
         const FolderOptions& options, const FolderWalkHooks* hooks)
        : m_left(left)
        , m_right(right)
        , m_prefix(prefix)
        , m_skip(prefix.empty() ? 0 : prefix.size() + 1)
        , m_hooks(hooks) {
        for (const auto& pattern : options.excludes)
            m_patterns.push_back({pattern, sys::code_points(pattern), sys::is_ascii(pattern)});
        m_wants.contents = hooks != nullptr && hooks->changed_pair != nullptr;
        m_wants.ignore_whitespace = options.ignore_whitespace;
        m_wants.ignore_case = options.ignore_case;
        m_wants.strict = options.strict;
        m_stop_at_difference = hooks != nullptr && hooks->stop_at_difference;
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() {
        // Jobs still queued (after an exception) only mark themselves done.
        m_cancel = true;
        m_pool.reset();
    }

    // Appends the entries below the two folders, which are at `depth`. Fails, appending nothing, when
    // either folder cannot be listed: the read-error text of the first that cannot (left first).
    sys::expected<void, std::string> run(std::uint32_t depth, std::vector<FolderEntry>& out);

private:
    struct Item {
        EntryName name;
        std::string rel;
        bool listed_regular = false; // both listings said regular file; no metadata read yet
        MetaResult left_meta;
        MetaResult right_meta;
    };

    struct Frame {
        std::shared_ptr<const FolderPair> folders; // null while released (see s_open_levels)
        std::size_t entry = s_none;                // the folder's own entry; none for the walk's start
        std::uint32_t depth = 0;                   // of the entries inside
        FolderId left_id, right_id;
        std::vector<Item> items; // folders first, then files, each group in name order
        std::size_t next = 0;
    };

    struct Task {
        detail::PairJob job;
        FolderEntry entry;
        std::optional<PairContents> contents;
        ReportPieces report;
        std::exception_ptr failure;
        std::size_t index = 0; // of the entry in the list
        std::atomic<bool> done = false;
    };

    // The two folders of a level, open, with their names.
    struct Level {
        std::shared_ptr<FolderPair> folders;
        std::vector<EntryName> left_names;
        std::vector<EntryName> right_names;
    };

    bool excluded(const std::string& name, const std::string& rel) const;
    // Lists both folders, given as full paths; the failure is the read-error text of the first side
    // (left first) that could not be opened or listed.
    sys::expected<Level, std::string> open_level(FolderResult left, FolderResult right,
                                                 const std::string& left_path, const std::string& right_path);
    Frame make_frame(Level level, std::size_t entry, std::uint32_t depth, FolderId left_id, FolderId right_id,
                     const std::string& prefix);
    const std::string& raw_prefix(const Frame& frame) const {
        return frame.entry == s_none ? m_prefix : (*m_out)[frame.entry].raw_path;
    }
    const std::string& text_prefix(const Frame& frame) const {
        return frame.entry == s_none ? m_prefix : (*m_out)[frame.entry].path;
    }
    // The frame's folders, opened again from the nearest level that kept its own when released.
    const FolderPair& folders_of(std::size_t frame);
    void step(Item item);
    void descend(FolderEntry entry, const std::string& name, const MetaResult& lm, const MetaResult& rm);
    void submit(Item item, FolderEntry entry);
    void push(FolderEntry entry, bool left_is_folder = false);
    void deliver(bool wait_all);
    void flush(); // hands the batch of new pairs to the pool
    void run_task(Task& task, std::size_t slot, WorkPool& pool);
    void start_pool();
    void hand_over(std::size_t index, ReportPieces report);
    std::string full_path(const std::string& root, const std::string& raw_path) const {
        return join_path(root, raw_path.substr(m_skip));
    }

    const std::string& m_left;
    const std::string& m_right;
    const std::string& m_prefix;
    std::size_t m_skip; // bytes of a raw path that are the start prefix and its "/"
    const FolderWalkHooks* m_hooks;
    struct Pattern {
        std::string text;
        std::u32string points;
        bool ascii = false;
    };
    std::vector<Pattern> m_patterns;
    detail::PairWants m_wants;
    bool m_stop_at_difference = false;

    std::vector<FolderEntry>* m_out = nullptr;
    std::size_t m_first = 0;           // the list's size before the walk
    std::vector<std::size_t> m_parent; // of each entry from m_first on: its folder's entry, or none
    std::vector<bool> m_left_folder;   // of each entry from m_first on: the left path is a folder
    std::vector<Frame> m_stack;
    std::deque<std::unique_ptr<Task>> m_pending; // in list order
    std::vector<Task*> m_batch;                  // pending, not yet handed to the pool
    std::size_t m_delivered = 0;                 // entries handed to the caller
    bool m_stopped = false;
    std::optional<FolderEntry> m_difference; // the entry that stopped the walk
    std::atomic<bool> m_cancel = false;
    std::atomic<bool> m_found_difference = false;
    std::vector<detail::PairScratch> m_scratch;
    std::size_t m_window = 0;
    std::unique_ptr<WorkPool> m_pool; // last: its jobs use the members above
};

bool Walk::excluded(const std::string& name, const std::string& rel) const {
    if (m_patterns.empty())
        return false;
    // Most names are ASCII, and so are most patterns: those are matched byte by byte, as they are, without
    // splitting the names into code points for every entry of the walk. The name ends the relative path.
    const bool ascii = sys::is_ascii(rel);
    std::u32string name_points, rel_points;
    bool split = false;
    for (const auto& pattern : m_patterns) {
        if (ascii && pattern.ascii) {
            if (detail::glob_match_ascii(pattern.text, name) || detail::glob_match_ascii(pattern.text, rel))
                return true;
            continue;
        }
        if (!split) {
            name_points = sys::code_points(name);
            rel_points = sys::code_points(rel);
            split = true;
        }
        if (glob_match_points(pattern.points, name_points) || glob_match_points(pattern.points, rel_points))
            return true;
    }
    return false;
}

sys::expected<Walk::Level, std::string> Walk::open_level(FolderResult left, FolderResult right,
                                                         const std::string& left_path,
                                                         const std::string& right_path) {
    auto left_names = list_names(left);
    if (!left_names)
        return sys::unexpected(read_error(left_path, left_names.error()));
    auto right_names = list_names(right);
    if (!right_names)
        return sys::unexpected(read_error(right_path, right_names.error()));
    Level level{std::make_shared<FolderPair>(), std::move(*left_names), std::move(*right_names)};
    level.folders->left.emplace(std::move(*left));
    level.folders->right.emplace(std::move(*right));
    return level;
}

Walk::Frame Walk::make_frame(Level level, std::size_t entry, std::uint32_t depth, FolderId left_id,
                             FolderId right_id, const std::string& prefix) {
    // Left names, then the right names not already there (byte for byte), sorted again as a whole. Each
    // name keeps what the two listings said it is (none: not listed on that side).
    struct Listed {
        EntryName name;
        std::optional<sys::EntryKind> left;
        std::optional<sys::EntryKind> right;
    };
    const std::shared_ptr<FolderPair>& folders = level.folders;
    std::vector<EntryName>& right_names = level.right_names;
    std::vector<std::pair<std::string_view, std::size_t>> right_at;
    right_at.reserve(right_names.size());
    for (std::size_t i = 0; i < right_names.size(); ++i)
        right_at.emplace_back(right_names[i].raw, i);
    std::sort(right_at.begin(), right_at.end());
    std::vector<bool> paired(right_names.size());
    std::vector<EntryName>& left_names = level.left_names;
    std::vector<Listed> names;
    names.reserve(left_names.size() + right_names.size());
    for (auto& name : left_names) {
        const sys::EntryKind kind = name.kind;
        std::optional<sys::EntryKind> right_kind;
        auto it = std::lower_bound(right_at.begin(), right_at.end(), std::string_view(name.raw),
                                   [](const auto& at, std::string_view raw) { return at.first < raw; });
        if (it != right_at.end() && it->first == name.raw) {
            right_kind = right_names[it->second].kind;
            paired[it->second] = true;
        }
        names.push_back(Listed{std::move(name), kind, right_kind});
    }
    bool right_only = false;
    for (std::size_t i = 0; i < right_names.size(); ++i) {
        if (paired[i])
            continue;
        const sys::EntryKind kind = right_names[i].kind;
        names.push_back(Listed{std::move(right_names[i]), std::nullopt, kind});
        right_only = true;
    }
    if (right_only)
        sort_by_name(names, [](const Listed& listed) -> const EntryName& { return listed.name; });

    // Excluded entries are dropped before anything is asked of the file system about them. A listed
    // regular file is no link, so stat would only repeat that it is not a folder; its size comes from
    // the open file instead.
    Frame frame;
    frame.entry = entry;
    frame.depth = depth;
    frame.left_id = left_id;
    frame.right_id = right_id;
    std::vector<Item> files;
    for (auto& listed : names) {
        std::string rel = prefix.empty() ? listed.name.text : prefix + "/" + listed.name.text;
        if (excluded(listed.name.text, rel))
            continue;
        Item item{std::move(listed.name), std::move(rel), false, {}, {}};
        if (listed.left == sys::EntryKind::Regular && listed.right == sys::EntryKind::Regular) {
            item.listed_regular = true;
            files.push_back(std::move(item));
            continue;
        }
        item.left_meta = metadata_in(folders->left, item.name.raw);
        item.right_meta = metadata_in(folders->right, item.name.raw);
        const bool folder =
            (item.left_meta && item.left_meta->is_folder) || (item.right_meta && item.right_meta->is_folder);
        (folder ? frame.items : files).push_back(std::move(item));
    }
    frame.items.insert(frame.items.end(), std::make_move_iterator(files.begin()),
                       std::make_move_iterator(files.end()));
    frame.folders = std::move(level.folders);
    return frame;
}

const FolderPair& Walk::folders_of(std::size_t at) {
    Frame& frame = m_stack[at];
    if (frame.folders)
        return *frame.folders;
    std::size_t anchor = at;
    while (!m_stack[anchor].folders)
        --anchor; // the start level always keeps its folders
    const FolderPair& base = *m_stack[anchor].folders;
    const std::string& base_prefix = raw_prefix(m_stack[anchor]);
    const std::string& own = raw_prefix(frame);
    const std::string relative = base_prefix.empty() ? own : own.substr(base_prefix.size() + 1);
    auto reopened = std::make_shared<FolderPair>();
    if (base.left)
        if (auto folder = sys::Folder::open(*base.left, relative))
            reopened->left.emplace(std::move(*folder));
    if (base.right)
        if (auto folder = sys::Folder::open(*base.right, relative))
            reopened->right.emplace(std::move(*folder));
    frame.folders = std::move(reopened);
    return *frame.folders;
}

sys::expected<void, std::string> Walk::run(std::uint32_t depth, std::vector<FolderEntry>& out) {
    m_out = &out;
    if (m_hooks != nullptr && m_hooks->threads_started) {
        start_pool();
        m_hooks->threads_started();
    }
    auto start = open_level(sys::Folder::open(m_left), sys::Folder::open(m_right), m_left, m_right);
    if (!start)
        return sys::unexpected(std::move(start.error()));
    auto id = [](const MetaResult& meta) { return meta ? FolderId{meta->device, meta->inode} : FolderId{}; };
    const FolderId left_id = id(sys::metadata(m_left));
    const FolderId right_id = id(sys::metadata(m_right));
    const std::size_t first = out.size();
    m_first = first;
    m_delivered = first;
    m_stack.push_back(make_frame(std::move(*start), s_none, depth, left_id, right_id, m_prefix));

    while (!m_stack.empty() && !m_stopped) {
        Frame& frame = m_stack.back();
        if (frame.next == frame.items.size()) {
            m_stack.pop_back();
            continue;
        }
        step(std::move(frame.items[frame.next++]));
        if (m_found_difference.load(std::memory_order_relaxed))
            m_stopped = true;
        deliver(false);
    }
    m_stack.clear();
    if (!m_stopped)
        deliver(true);
    if (m_stopped) {
        // Nothing more is needed: what is queued is dropped, what runs is waited for.
        m_cancel = true;
        flush();
        for (auto& task : m_pending) {
            while (!task->done.load(std::memory_order_acquire))
                if (!m_pool->run_one())
                    m_pool->wait([&] { return task->done.load(std::memory_order_acquire); });
            if (!m_difference && !task->failure && task->entry.status != FolderStatus::Same)
                m_difference = std::move(task->entry);
        }
        m_pending.clear();
        out.resize(m_delivered);
        m_parent.resize(m_delivered - first);
        if (m_difference) {
            out.push_back(std::move(*m_difference));
            m_parent.push_back(s_none);
        }
    }
    // A folder on both sides is Changed when anything directly inside it is not Same; entries come
    // after their folders, so one pass from the end settles every level from the bottom up.
    for (std::size_t i = out.size(); i-- > first;)
        if (out[i].status != FolderStatus::Same && m_parent[i - first] != s_none)
            out[m_parent[i - first]].status = FolderStatus::Changed;
    return {};
}

void Walk::push(FolderEntry entry, bool left_is_folder) {
    m_parent.push_back(m_stack.back().entry);
    m_left_folder.push_back(left_is_folder);
    m_out->push_back(std::move(entry));
}

void Walk::step(Item item) {
    const Frame& frame = m_stack.back();
    FolderEntry entry;
    entry.path = std::move(item.rel);
    const std::string& raw = raw_prefix(frame);
    entry.raw_path = raw.empty() ? item.name.raw : raw + "/" + item.name.raw;
    entry.depth = frame.depth;
    if (item.listed_regular) {
        submit(std::move(item), std::move(entry));
        return;
    }
    const MetaResult& lm = item.left_meta;
    const MetaResult& rm = item.right_meta;
    if (lm && lm->is_regular)
        entry.left_size = lm->size;
    if (rm && rm->is_regular)
        entry.right_size = rm->size;
    if (!lm && !absent(lm)) {
        entry.status = FolderStatus::Error;
        entry.is_folder = rm && rm->is_folder;
        entry.detail = read_error(full_path(m_left, entry.raw_path), lm.error());
    } else if (!lm && !rm) {
        // Neither path can be looked at: the left is not there, the right is not there either or cannot
        // be looked at. A file pair whose reads both fail; the left one is read first, and told.
        submit(std::move(item), std::move(entry));
        return;
    } else if (!rm && !absent(rm)) {
        entry.status = FolderStatus::Error;
        entry.is_folder = lm && lm->is_folder;
        entry.detail = read_error(full_path(m_right, entry.raw_path), rm.error());
    } else if (!lm && rm) {
        entry.status = FolderStatus::Added;
        entry.is_folder = rm->is_folder;
    } else if (lm && !rm) {
        entry.status = FolderStatus::Removed;
        entry.is_folder = lm->is_folder;
    } else if (lm && rm && lm->is_folder != rm->is_folder) {
        entry.status = FolderStatus::TypeDiffers;
        entry.is_folder = true;
    } else if (lm && rm && lm->is_folder) {
        descend(std::move(entry), item.name.raw, lm, rm);
        return;
    } else {
        submit(std::move(item), std::move(entry));
        return;
    }
    push(std::move(entry), lm && lm->is_folder);
}

void Walk::descend(FolderEntry entry, const std::string& name, const MetaResult& lm, const MetaResult& rm) {
    entry.is_folder = true;
    const FolderId left_id{lm->device, lm->inode};
    const FolderId right_id{rm->device, rm->inode};
    std::optional<std::size_t> left_at, right_at;
    for (std::size_t i = 0; i < m_stack.size(); ++i) {
        if (!left_at && m_stack[i].left_id == left_id)
            left_at = i;
        if (!right_at && m_stack[i].right_id == right_id)
            right_at = i;
    }
    if (left_at || right_at) {
        // A link back to an ancestor. When both sides lead back to the ancestor at the same level, what
        // lies below is exactly what that ancestor's comparison already covers: Same. Otherwise the two
        // cannot be walked together.
        if (left_at != right_at) {
            entry.status = FolderStatus::Error;
            entry.detail =
                read_error(full_path(left_at ? m_left : m_right, entry.raw_path), sys::fs_error(ELOOP));
        }
        push(std::move(entry), true);
        return;
    }
    const std::size_t parent = m_stack.size() - 1;
    const FolderPair& folders = folders_of(parent);
    auto open_child = [&](const std::optional<sys::Folder>& in) -> FolderResult {
        if (!in)
            return sys::unexpected(sys::fs_error(ENOENT)); // the parent went away
        return sys::Folder::open(*in, name);
    };
    auto level = open_level(open_child(folders.left), open_child(folders.right),
                            full_path(m_left, entry.raw_path), full_path(m_right, entry.raw_path));
    if (!level) {
        // Its contents are unknown: not entered, and not taken for empty.
        entry.status = FolderStatus::Error;
        entry.detail = std::move(level.error());
        push(std::move(entry), true);
        return;
    }
    const std::uint32_t depth = m_stack[parent].depth;
    const std::uint32_t below = depth - m_stack.front().depth;
    if (below >= s_open_levels && below % s_anchor_every != 0)
        m_stack[parent].folders.reset(); // pending pairs of this level keep their own reference
    push(std::move(entry), true);
    const std::size_t at = m_out->size() - 1;
    const std::string prefix = (*m_out)[at].path;
    m_stack.push_back(make_frame(std::move(*level), at, depth + 1, left_id, right_id, prefix));
}

void Walk::submit(Item item, FolderEntry entry) {
    const std::size_t frame = m_stack.size() - 1;
    folders_of(frame);
    start_pool();
    auto task = std::make_unique<Task>();
    task->job.folders = m_stack[frame].folders;
    task->job.name = std::move(item.name.raw);
    task->job.left_root = &m_left;
    task->job.right_root = &m_right;
    task->job.raw_skip = m_skip;
    task->job.listed_regular = item.listed_regular;
    task->job.left_meta = std::move(item.left_meta);
    task->job.right_meta = std::move(item.right_meta);
    task->entry = std::move(entry);
    push(FolderEntry{});
    task->index = m_out->size() - 1;
    m_batch.push_back(task.get());
    m_pending.push_back(std::move(task));
    if (m_batch.size() >= s_batch)
        flush();
    if (m_pending.size() >= m_window) {
        flush();
        Task& oldest = *m_pending.front();
        while (!oldest.done.load(std::memory_order_acquire))
            if (!m_pool->run_one())
                m_pool->wait([&] { return oldest.done.load(std::memory_order_acquire); });
    }
}

void Walk::start_pool() {
    if (m_pool)
        return;
    const std::size_t threads =
        m_hooks != nullptr && m_hooks->threads != 0 ? m_hooks->threads : sys::usable_processors();
    m_pool =
        std::make_unique<WorkPool>(threads, m_hooks != nullptr ? m_hooks->start_thread : ThreadStarter());
    m_scratch.resize(m_pool->slots());
    m_window = std::min(s_max_window, s_window_per_thread * m_pool->slots());
}

void Walk::flush() {
    if (m_batch.empty())
        return;
    // The job holds the pool itself: once a task is marked done, the walk may end and let go of
    // m_pool while this job still has to report to the pool.
    m_pool->submit([this, pool = m_pool.get(), batch = std::move(m_batch)](std::size_t slot) {
        for (Task* task : batch)
            run_task(*task, slot, *pool);
    });
    m_batch.clear();
}

void Walk::run_task(Task& task, std::size_t slot, WorkPool& pool) {
    if (!m_cancel.load(std::memory_order_relaxed)) {
        // A pair too large for the memory left is an entry that cannot be compared, not the end of the
        // program, also where failed allocations otherwise end it at once.
        const sys::OutOfMemoryThrows throwing;
        try {
            detail::compare_pair(task.job, m_wants, m_scratch[slot], task.entry, task.contents);
            if (task.contents && m_hooks != nullptr && m_hooks->changed_pair)
                task.report = m_hooks->changed_pair(task.entry, std::move(*task.contents));
            task.contents.reset();
        } catch (const std::bad_alloc&) {
            task.contents.reset();
            task.report = ReportPieces();
            m_scratch[slot] = detail::PairScratch();
            task.entry.status = FolderStatus::Error;
            task.entry.binary = false;
            task.entry.detail = read_error(full_path(m_left, task.entry.raw_path), sys::fs_error(ENOMEM));
        } catch (...) {
            task.failure = std::current_exception();
        }
        if (m_stop_at_difference && task.entry.status != FolderStatus::Same)
            m_found_difference.store(true, std::memory_order_relaxed);
    }
    task.job.folders.reset(); // its descriptors close as soon as no one needs them
    task.done.store(true, std::memory_order_release);
    pool.finished();
}

void Walk::hand_over(std::size_t index, ReportPieces report) {
    const FolderEntry& entry = (*m_out)[index];
    ++m_delivered;
    if (m_stop_at_difference && entry.status != FolderStatus::Same)
        m_stopped = true;
    if (m_hooks == nullptr || !m_hooks->on_entry)
        return;
    m_hooks->on_entry(WalkedEntry{entry, m_left_folder[index - m_first], std::move(report)});
}

void Walk::deliver(bool wait_all) {
    while (m_delivered < m_out->size() && !m_stopped) {
        if (m_pending.empty() || m_pending.front()->index != m_delivered) {
            hand_over(m_delivered, ReportPieces());
            continue;
        }
        Task& task = *m_pending.front();
        if (!task.done.load(std::memory_order_acquire)) {
            if (!wait_all)
                return;
            flush();
            if (!m_pool->run_one())
                m_pool->wait([&] { return task.done.load(std::memory_order_acquire); });
            continue;
        }
        if (task.failure)
            std::rethrow_exception(task.failure);
        (*m_out)[task.index] = std::move(task.entry);
        ReportPieces report = std::move(task.report);
        m_pending.pop_front();
        hand_over(m_delivered, std::move(report));
    }
}

} // namespace

FolderOutcome compare_folder_roots(const std::string& left_root, const std::string& right_root,
                                   const FolderOptions& options) {
    return compare_folder_roots(left_root, right_root, options, FolderWalkHooks{});
}

FolderOutcome compare_folder_roots(const std::string& left_root, const std::string& right_root,
                                   const FolderOptions& options, const FolderWalkHooks& hooks) {
    auto left = sys::metadata(left_root);
    if (!left || !left->is_folder)
        return Failed{"左の " + sys::to_text_lossy(left_root) + " はフォルダではありません"};
    auto right = sys::metadata(right_root);
    if (!right || !right->is_folder)
        return Failed{"右の " + sys::to_text_lossy(right_root) + " はフォルダではありません"};
    Entries result;
    const std::string prefix;
    Walk walk(left_root, right_root, prefix, options, &hooks);
    if (auto walked = walk.run(0, result.entries); !walked)
        return Failed{std::move(walked.error())};
    return result;
}

bool compare_folder(const std::string& left, const std::string& right, const std::string& prefix,
                    std::uint32_t depth, const FolderOptions& options, std::vector<FolderEntry>& entries) {
    const std::size_t first = entries.size();
    {
        Walk walk(left, right, prefix, options, nullptr);
        if (!walk.run(depth, entries))
            return true; // nothing of the two folders could be compared
    }
    return std::any_of(
        entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
        [depth](const FolderEntry& e) { return e.depth == depth && e.status != FolderStatus::Same; });
}

} // namespace tavlo::engine
