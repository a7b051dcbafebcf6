#include "engine/folder_pair.hpp"

#include "engine/compare.hpp"
#include "engine/meta.hpp"
#include "engine/textfile.hpp"
#include "sys/file.hpp"
#include "sys/utf8.hpp"

#include <algorithm>
#include <cerrno>
#include <new>

namespace tavlo::engine::detail {

namespace {

constexpr std::string_view s_read_failed = " を読み込めませんでした: ";
// One side: opened by name in its open folder, or by its full path where the folder is absent. A file
// larger than the memory left is a read error of its own, which names it.
sys::expected<void, sys::FsError> read_side(const std::optional<sys::Folder>& folder, const std::string& name,
                                            const std::string& path, std::string& bytes,
                                            sys::Metadata& meta) {
    try {
        if (folder)
            return sys::read_file(*folder, name, bytes, meta);
        return sys::read_file(path, bytes, meta);
    } catch (const std::bad_alloc&) {
        bytes = std::string();
        return sys::unexpected(sys::fs_error(ENOMEM));
    }
}

MetaResult metadata_of(const std::optional<sys::Folder>& folder, const std::string& name,
                       const std::string& path) {
    if (folder)
        return sys::metadata(*folder, name);
    return sys::metadata(path);
}

// Pairs that differ hand their buffers on (to the decoder, to the caller) instead of copying them: the
// scratch buffers are kept for the equal pairs, which are most of a tree.
void compare_contents(const PairWants& wants, PairScratch& scratch, FolderEntry& entry,
                      std::optional<PairContents>& contents) {
    if (scratch.left == scratch.right) {
        entry.status = FolderStatus::Same;
        entry.binary = is_binary_bytes(scratch.left);
        return;
    }
    if (is_binary_bytes(scratch.left) || is_binary_bytes(scratch.right)) {
        entry.status = FolderStatus::Changed;
        entry.binary = true;
        if (wants.contents)
            contents =
                PairContents{std::nullopt, std::nullopt, std::move(scratch.left), std::move(scratch.right)};
        return;
    }
    DecodeResult left_result = decode_text(std::move(scratch.left), std::string());
    DecodeResult right_result = decode_text(std::move(scratch.right), std::string());
    auto& lt = std::get<DecodedText>(left_result);
    auto& rt = std::get<DecodedText>(right_result);
    // Only the verdict matters here: equal key lists are exactly a comparison without blocks.
    const bool changed = (wants.strict && !meta_diffs(lt, rt).empty()) ||
                         !same_lines(lt.lines, rt.lines, wants.ignore_whitespace, wants.ignore_case);
    entry.status = changed ? FolderStatus::Changed : FolderStatus::Same;
    if (changed && wants.contents)
        contents = PairContents{std::move(lt), std::move(rt), {}, {}};
}

// Binary pairs whose verdict is all that is wanted are compared in pieces of this size.
constexpr std::size_t s_piece = std::size_t(256) << 10;

sys::expected<sys::File, sys::FsError> open_side(const std::optional<sys::Folder>& folder,
                                                 const std::string& name, const std::string& path) {
    if (folder)
        return sys::File::open(*folder, name);
    return sys::File::open_no_wait(path);
}

// `bytes` becomes [offset, offset + n) of the file, fewer bytes at its end.
bool read_piece(const sys::File& file, std::uint64_t offset, std::size_t n, std::string& bytes) {
    bool ok = true;
    bytes.resize_and_overwrite(n, [&](char* data, std::size_t size) {
        auto got = file.read_at(offset, data, size);
        ok = got.has_value();
        return ok ? *got : 0;
    });
    return ok;
}

// Appends what follows the bytes already read, up to the size the file had when it was opened.
bool read_rest(const sys::File& file, std::string& bytes) {
    const std::size_t have = bytes.size();
    if (have >= file.size())
        return true;
    bool ok = true;
    bytes.resize_and_overwrite(static_cast<std::size_t>(file.size()), [&](char* data, std::size_t size) {
        auto got = file.read_at(have, data + have, size - have);
        ok = got.has_value();
        return have + (ok ? *got : 0);
    });
    return ok;
}

// A pair of regular files of which only the verdict is wanted. The first piece of each file shows
// whether the pair is binary; a binary pair is then compared piece by piece and only up to its first
// differing byte (not at all past the first piece when the sizes differ), so that large binaries are
// neither held whole nor read beyond what decides them. A text pair is read whole and compared as ever.
// False when a file cannot be opened or read or is no regular file now: the caller then decides the
// pair from what the paths are.
bool compare_open_files(const PairJob& job, const std::string& left_path, const std::string& right_path,
                        const PairWants& wants, PairScratch& scratch, FolderEntry& entry) {
    const FolderPair& folders = *job.folders;
    auto left = open_side(folders.left, job.name, left_path);
    if (!left || !left->is_regular())
        return false;
    auto right = open_side(folders.right, job.name, right_path);
    if (!right || !right->is_regular())
        return false;
    auto first_piece = [](const sys::File& file) {
        return static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), s_piece));
    };
    if (!read_piece(*left, 0, first_piece(*left), scratch.left) ||
        !read_piece(*right, 0, first_piece(*right), scratch.right))
        return false;
    const bool left_binary = is_binary_bytes(scratch.left);
    if (!left_binary && !is_binary_bytes(scratch.right)) {
        if (!read_rest(*left, scratch.left) || !read_rest(*right, scratch.right))
            return false;
        entry.left_size = left->size();
        entry.right_size = right->size();
        std::optional<PairContents> unwanted;
        compare_contents(wants, scratch, entry, unwanted);
        return true;
    }
    bool same = left->size() == right->size();
    for (std::uint64_t offset = 0; same;) {
        same = scratch.left == scratch.right;
        offset += scratch.left.size();
        if (!same || scratch.left.size() < s_piece || offset >= left->size())
            break;
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(left->size() - offset, s_piece));
        if (!read_piece(*left, offset, n, scratch.left) || !read_piece(*right, offset, n, scratch.right))
            return false;
    }
    entry.left_size = left->size();
    entry.right_size = right->size();
    entry.status = same ? FolderStatus::Same : FolderStatus::Changed;
    entry.binary = same ? left_binary : true;
    return true;
}

} // namespace

std::string join_path(const std::string& root, const std::string& relative) {
    if (!root.empty() && root.back() == '/')
        return root + relative;
    return root + "/" + relative;
}

std::string read_error(const std::string& path, const sys::FsError& error) {
    std::string detail = sys::to_text_lossy(path);
    detail += s_read_failed;
    detail += error.message;
    return detail;
}

void compare_pair(const PairJob& job, const PairWants& wants, PairScratch& scratch, FolderEntry& entry,
                  std::optional<PairContents>& contents) {
    const FolderPair& folders = *job.folders;
    const std::string left_path =
        folders.left ? std::string() : join_path(*job.left_root, entry.raw_path.substr(job.raw_skip));
    const std::string right_path =
        folders.right ? std::string() : join_path(*job.right_root, entry.raw_path.substr(job.raw_skip));
    MetaResult left_meta = job.left_meta;
    MetaResult right_meta = job.right_meta;
    if (job.listed_regular && !wants.contents &&
        compare_open_files(job, left_path, right_path, wants, scratch, entry))
        return;
    if (job.listed_regular) {
        sys::Metadata lm, rm;
        if (read_side(folders.left, job.name, left_path, scratch.left, lm) && lm.is_regular &&
            read_side(folders.right, job.name, right_path, scratch.right, rm) && rm.is_regular) {
            entry.left_size = lm.size;
            entry.right_size = rm.size;
            compare_contents(wants, scratch, entry, contents);
            return;
        }
        // Gone or replaced since the listing: decided from what the paths are now, as for any pair.
        left_meta = metadata_of(folders.left, job.name, left_path);
        right_meta = metadata_of(folders.right, job.name, right_path);
        // Only a path that is not there is absent; one whose metadata fails otherwise is read below,
        // and its read error reported.
        auto absent = [](const MetaResult& meta) { return !meta && meta.error().not_found(); };
        if (absent(left_meta) && right_meta) {
            entry.status = FolderStatus::Added;
            entry.is_folder = right_meta->is_folder;
        } else if (left_meta && absent(right_meta)) {
            entry.status = FolderStatus::Removed;
            entry.is_folder = left_meta->is_folder;
        } else if (left_meta && right_meta && (left_meta->is_folder || right_meta->is_folder)) {
            // Folders now, after the walk has passed their level: recorded, not entered.
            entry.status = left_meta->is_folder != right_meta->is_folder ? FolderStatus::TypeDiffers
                                                                         : FolderStatus::Same;
            entry.is_folder = true;
        }
        if (entry.status != FolderStatus::Same || entry.is_folder) {
            if (left_meta && left_meta->is_regular)
                entry.left_size = left_meta->size;
            if (right_meta && right_meta->is_regular)
                entry.right_size = right_meta->size;
            return;
        }
    }
    if (left_meta && left_meta->is_regular)
        entry.left_size = left_meta->size;
    if (right_meta && right_meta->is_regular)
        entry.right_size = right_meta->size;
    sys::Metadata ignored;
    if (auto read = read_side(folders.left, job.name, left_path, scratch.left, ignored); !read) {
        entry.status = FolderStatus::Error;
        entry.detail =
            read_error(join_path(*job.left_root, entry.raw_path.substr(job.raw_skip)), read.error());
        return;
    }
    if (auto read = read_side(folders.right, job.name, right_path, scratch.right, ignored); !read) {
        entry.status = FolderStatus::Error;
        entry.detail =
            read_error(join_path(*job.right_root, entry.raw_path.substr(job.raw_skip)), read.error());
        return;
    }
    compare_contents(wants, scratch, entry, contents);
}

} // namespace tavlo::engine::detail

namespace tavlo::engine {

std::optional<ReadErrorParts> split_read_error(std::string_view detail) {
    const std::size_t at = detail.find(detail::s_read_failed);
    if (at == std::string_view::npos)
        return std::nullopt;
    return ReadErrorParts{detail.substr(0, at), detail.substr(at + detail::s_read_failed.size())};
}

} // namespace tavlo::engine
