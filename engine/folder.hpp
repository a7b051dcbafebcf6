#pragma once

// Folder comparison: two folders walked together, recursively, into an ordered list of entries with
// their statuses. Reads the file system and whole files; keeps no state between calls.

#include "engine/textfile.hpp"
#include "engine/work_pool.hpp"
#include "sys/fs.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavlo::engine {

enum class FolderStatus : std::uint8_t {
    Same = 0,
    Changed = 1,
    Added = 2,       // only on the right
    Removed = 3,     // only on the left
    TypeDiffers = 4, // a folder on one side, a file on the other
    Error = 5,       // a file could not be read, or a folder could not be entered (a link loop)
};

struct FolderOptions {
    std::vector<std::string> excludes; // glob patterns, matched against the name and the relative path
    bool ignore_whitespace = false;
    bool ignore_case = false;
    bool strict = false; // differences in encoding, line endings or final line break count as changes
};

struct FolderEntry {
    std::optional<std::uint64_t> left_size;  // present when the left path is a regular file
    std::optional<std::uint64_t> right_size; // the same for the right path
    std::string path;                        // relative to the roots, parts joined by "/", as text
    std::optional<std::string> detail; // Error entries only: "{path} を読み込めませんでした: {reason}"
    std::uint32_t depth = 0;           // 0 directly inside the roots
    bool is_folder = false;            // a folder on either side
    bool binary = false;               // Same: the left file is not text; Changed: either file is not text
    FolderStatus status = FolderStatus::Same;
    // The relative path in the file system's own bytes. It equals `path` unless a name is not valid
    // UTF-8 (those become U+FFFD in `path`); join the roots with this one to open the entry's files.
    std::string raw_path;
};

// The entries of a finished walk, in walk order.
struct Entries {
    std::vector<FolderEntry> entries;
};

// A walk that could not start: a root is not a folder.
struct Failed {
    std::string message;
};

// Either Entries or Failed.
using FolderOutcome = std::variant<Entries, Failed>;

// Checks that both roots are folders (left first), then walks them.
FolderOutcome compare_folder_roots(const std::string& left_root, const std::string& right_root,
                                   const FolderOptions& options);

// Both contents of a file pair the walk found Changed: the two texts when both are text, else the bytes
// of both sides as read (either is binary).
struct PairContents {
    std::optional<DecodedText> left_text;
    std::optional<DecodedText> right_text;
    std::string left_bytes;
    std::string right_bytes;
};

// An entry as a walk hands it to its caller, in walk order, once it and every entry before it are known.
// A folder present on both sides comes before its contents, with the status Same; its final status is
// in the walk's list.
// A file pair's report as the caller made it, in pieces: a long report then never has to be copied into
// an ever larger buffer while it is made.
using ReportPieces = std::vector<std::string>;

struct WalkedEntry {
    const FolderEntry& entry;
    bool left_is_folder = false; // what the walk found at the left path (links followed)
    ReportPieces changed_report; // a Changed file pair: what FolderWalkHooks::changed_pair made
};

// How a caller takes part in a walk. File pairs are read and compared on a pool of threads (one per
// processor); the list and everything handed to on_entry stay in walk order.
struct FolderWalkHooks {
    // End the walk as soon as an entry is found that is not Same. The list then is not the whole
    // comparison, but it holds an entry other than Same exactly when the whole one would.
    bool stop_at_difference = false;
    // Runs on a pool thread for every file pair found Changed, with both contents; its result comes to
    // on_entry with the entry. Must be safe to run on several threads at once.
    std::function<ReportPieces(const FolderEntry&, PairContents)> changed_pair;
    // Runs on the calling thread.
    std::function<void(const WalkedEntry&)> on_entry;
    // Runs on the calling thread once the walk's worker threads run, which it then starts before it
    // looks at the roots: for a caller that holds back other work that would slow the start of threads
    // (loading a large shared library, which blocks every thread start while it runs).
    std::function<void()> threads_started;
    // Threads of the walk, its own counted; 0: one per usable processor. Those the system refuses to
    // start are done without.
    std::size_t threads = 0;
    // How the walk's threads are started; empty: as the system allows.
    ThreadStarter start_thread;
};

FolderOutcome compare_folder_roots(const std::string& left_root, const std::string& right_root,
                                   const FolderOptions& options, const FolderWalkHooks& hooks);

// Appends the entries of one level and, in pre-order, of the levels below it. True when an entry of
// this level has a status other than Same (deeper levels show through their folder's status).
// `prefix` is the relative path of the two folders ("" for the roots), used as text and as bytes.
bool compare_folder(const std::string& left, const std::string& right, const std::string& prefix,
                    std::uint32_t depth, const FolderOptions& options, std::vector<FolderEntry>& entries);

// A name from a folder listing: the bytes the file system uses, and the name as text with every invalid
// UTF-8 sequence replaced by U+FFFD.
struct EntryName {
    std::string raw;
    std::string text;
    sys::EntryKind kind = sys::EntryKind::Unknown; // what the listing said, links not followed
};

// The names of a folder, sorted stably by their full Unicode lower-case form compared byte by byte as
// UTF-8. A folder that cannot be listed gives no names.
std::vector<EntryName> list_dir_names(const std::string& folder);

// The next name of an open listing, stepping over entries that report an error; nothing at the end.
std::optional<EntryName> next_entry_name(sys::DirListing& listing);

// Whether the glob pattern matches the whole text: "?" one character, "*" any run (also across "/"),
// everything else itself, case-sensitive, on Unicode characters.
bool glob_match(std::string_view pattern, std::string_view text);

// The entries of a comparison counted by status, as both programs' totals show them: files and
// one-sided or mismatched folders; a folder present on both sides is only the sum of what lies below.
struct FolderCounts {
    std::size_t same = 0;
    std::size_t changed = 0;
    std::size_t added = 0;
    std::size_t removed = 0;
    std::size_t other = 0; // TypeDiffers and Error
};

FolderCounts count_entries(const std::vector<FolderEntry>& entries);

// A read-error detail taken apart again, so that a caller can name the file and the reason in its own
// language.
struct ReadErrorParts {
    std::string_view path;
    std::string_view reason;
};

// The two parts of a detail the walk wrote for a file it could not read, split at the first separator;
// nothing for any other text.
std::optional<ReadErrorParts> split_read_error(std::string_view detail);

} // namespace tavlo::engine
