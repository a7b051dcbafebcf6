#pragma once

// One file pair of a folder walk: both files read (relative to their open folders), then the verdict
// Same or Changed, with the contents kept when the caller wants them. Runs on any thread; everything
// it touches is its own or read-only.

#include "engine/folder.hpp"
#include "sys/fs.hpp"

#include <memory>
#include <optional>
#include <string>

namespace tavlo::engine::detail {

// The two open folders of one level of the walk; either is absent when it could not be opened.
struct FolderPair {
    std::optional<sys::Folder> left;
    std::optional<sys::Folder> right;
};

// A read buffer per side, kept from pair to pair by the thread that compares them.
struct PairScratch {
    std::string left;
    std::string right;
};

using MetaResult = sys::expected<sys::Metadata, sys::FsError>;

struct PairJob {
    std::shared_ptr<const FolderPair> folders;
    std::string name; // in both folders, as the file system spells it
    // Full paths, for the error texts and for opening where a folder is absent.
    const std::string* left_root = nullptr;
    const std::string* right_root = nullptr;
    std::size_t raw_skip = 0; // leading bytes of the entry's raw path that the roots already hold
    // Both listings said regular file: no metadata was read yet, the open file tells its size. Otherwise
    // the metadata of both paths, read by the walk.
    bool listed_regular = false;
    MetaResult left_meta;
    MetaResult right_meta;
};

struct PairWants {
    bool contents = false; // keep both contents of a Changed pair
    bool ignore_whitespace = false;
    bool ignore_case = false;
    bool strict = false;
};

// Fills the entry's sizes, status, binary flag, is_folder (a pair that turned into folders since it
// was listed) and detail; `contents` receives both contents of a Changed pair when wanted.
void compare_pair(const PairJob& job, const PairWants& wants, PairScratch& scratch, FolderEntry& entry,
                  std::optional<PairContents>& contents);

// The path of an entry below a root, as the error texts and link checks name it.
std::string join_path(const std::string& root, const std::string& relative);

// The read-error text of a file: "{path} を読み込めませんでした: {reason}", the path as text.
std::string read_error(const std::string& path, const sys::FsError& error);

} // namespace tavlo::engine::detail
