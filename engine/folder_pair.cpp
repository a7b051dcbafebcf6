#include "engine/folder_pair.hpp"

#include "engine/compare.hpp"
#include "engine/meta.hpp"
#include "engine/textfile.hpp"
#include "sys/utf8.hpp"

#include <algorithm>
#include <cstring>

namespace tavlo::engine::detail {

namespace {

constexpr std::string_view s_read_failed = " を読み込めませんでした: ";
constexpr std::size_t s_nul_scan_limit = 8000; // as far as decode_text looks for a NUL

// decode_text's verdict on the bytes without decoding them: Binary exactly when no byte-order mark it
// knows (UTF-8, UTF-16 LE, UTF-16 BE) starts them and a NUL occurs among the first bytes it scans.
bool decodes_as_binary(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return false;
    return std::memchr(bytes.data(), 0, std::min(bytes.size(), s_nul_scan_limit)) != nullptr;
}

// One side: opened by name in its open folder, or by its full path where the folder is absent.
sys::expected<void, sys::FsError> read_side(const std::optional<sys::Folder>& folder, const std::string& name,
                                            const std::string& path, std::string& bytes,
                                            sys::Metadata& meta) {
    if (folder)
        return sys::read_file(*folder, name, bytes, meta);
    return sys::read_file(path, bytes, meta);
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
        entry.binary = decodes_as_binary(scratch.left);
        return;
    }
    if (decodes_as_binary(scratch.left) || decodes_as_binary(scratch.right)) {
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
        if (!left_meta && right_meta) {
            entry.status = FolderStatus::Added;
            entry.is_folder = right_meta->is_folder;
        } else if (left_meta && !right_meta) {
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
