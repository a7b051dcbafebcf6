#include "engine/folder.hpp"

#include "engine/compare.hpp"
#include "engine/meta.hpp"
#include "engine/textfile.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <numeric>
#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <utility>

namespace tavlo::engine {

namespace {

constexpr std::string_view s_read_failed = " を読み込めませんでした: ";
constexpr std::string_view s_replacement = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::size_t s_nul_scan_limit = 8000;             // as far as decode_text looks for a NUL

// The length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are malformed; `bad` then
// receives the length of the maximal subpart to replace by one U+FFFD.
std::size_t utf8_sequence(std::string_view s, std::size_t i, std::size_t& bad) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    bad = 1;
    if (lead < 0x80)
        return 1;
    std::size_t need;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0)
            lo = 0xA0;
        if (lead == 0xED)
            hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0)
            lo = 0x90;
        if (lead == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k <= need; ++k) {
        if (i + k >= s.size())
            return 0;
        unsigned char c = byte(i + k);
        if (c < lo || c > hi)
            return 0;
        lo = 0x80;
        hi = 0xBF;
        bad = k + 1;
    }
    return need + 1;
}

bool is_ascii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The bytes as text: every malformed sequence becomes U+FFFD (maximal subparts, as the Unicode
// standard recommends).
std::string to_text(std::string_view raw) {
    if (is_ascii(raw))
        return std::string(raw);
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        std::size_t bad;
        std::size_t len = utf8_sequence(raw, i, bad);
        if (len == 0) {
            text += s_replacement;
            i += bad;
            continue;
        }
        text.append(raw.substr(i, len));
        i += len;
    }
    return text;
}

// The code points of UTF-8 text, malformed bytes as U+FFFD.
std::u32string code_points(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t bad;
        std::size_t len = utf8_sequence(s, i, bad);
        if (len == 0) {
            out.push_back(U'\uFFFD');
            i += bad;
            continue;
        }
        char32_t cp = static_cast<unsigned char>(s[i]);
        if (len > 1) {
            cp &= 0xFFu >> (len + 1);
            for (std::size_t k = 1; k < len; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

bool glob_match_points(std::u32string_view pattern, std::u32string_view text) {
    std::size_t t = 0, p = 0;
    std::size_t star = std::u32string_view::npos, star_t = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            star = p;
            star_t = t;
            ++p;
        } else if (star != std::u32string_view::npos) {
            t = ++star_t;
            p = star + 1;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

// The full Unicode lower-case form (root locale, so a final capital sigma becomes a final sigma).
std::string lower_key(const std::string& text) {
    // The full mapping takes an ASCII letter to its ASCII small letter and leaves every other ASCII
    // character alone; most names are ASCII, and ICU costs more than the rest of their handling.
    if (is_ascii(text)) {
        std::string lower = text;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return lower;
    }
    std::string lower;
    icu::StringByteSink<std::string> sink(&lower, static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    icu::CaseMap::utf8ToLower("", 0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
                              nullptr, status);
    if (U_FAILURE(status))
        return text;
    return lower;
}

// Sorts items stably by the lower-case form of their names' text; `name_of` gives an item's EntryName.
template <typename T, typename NameOf> void sort_by_name(std::vector<T>& items, NameOf name_of) {
    std::vector<std::string> keys;
    keys.reserve(items.size());
    for (const auto& item : items)
        keys.push_back(lower_key(name_of(item).text));
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // std::string compares its bytes as unsigned char, which is the code point order of UTF-8.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

void sort_names(std::vector<EntryName>& names) {
    sort_by_name(names, [](const EntryName& name) -> const EntryName& { return name; });
}

std::string join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string read_error(const std::string& path, const sys::FsError& error) {
    std::string detail = to_text(path);
    detail += s_read_failed;
    detail += error.message;
    return detail;
}

// decode_text's verdict on the bytes without decoding them: Binary exactly when no byte-order mark it
// knows (UTF-8, UTF-16 LE, UTF-16 BE) starts them and a NUL occurs among the first bytes it scans. Two
// equal files need no more than this for their binary flag.
bool decodes_as_binary(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return false;
    return std::memchr(bytes.data(), 0, std::min(bytes.size(), s_nul_scan_limit)) != nullptr;
}

using MetaResult = sys::expected<sys::Metadata, sys::FsError>;
using FolderId = std::pair<std::uint64_t, std::uint64_t>; // device, inode

// One walk: the options, the patterns as code points, and the folders on the current path of each side.
// A link that leads back to a folder on its own side's current path is not entered again (below).
class Walk {
public:
    explicit Walk(const FolderOptions& options)
        : m_options(options) {
        for (const auto& pattern : options.excludes)
            m_patterns.push_back(code_points(pattern));
    }

    void enter(const MetaResult& left, const MetaResult& right) {
        m_left_path.push_back(left ? FolderId{left->device, left->inode} : FolderId{});
        m_right_path.push_back(right ? FolderId{right->device, right->inode} : FolderId{});
    }
    void leave() {
        m_left_path.pop_back();
        m_right_path.pop_back();
    }

    bool level(const std::string& left, const std::string& right, const std::string& prefix,
               const std::string& raw_prefix, std::uint32_t depth, std::vector<FolderEntry>& out);

private:
    struct Item {
        std::string rel;
        std::string raw_rel;
        std::string left;
        std::string right;
        MetaResult left_meta;
        MetaResult right_meta;
        // Both listings said regular file, and the metadata is still to be read (below).
        bool listed_regular = false;
        std::string raw_name; // the name in the two folders, for opening it there
        // The two open folders while the level's files are compared; none where a folder did not open.
        const sys::Folder* left_folder = nullptr;
        const sys::Folder* right_folder = nullptr;
    };

    bool excluded(const std::string& name, const std::string& rel) const;
    bool one(Item& item, std::uint32_t depth, std::vector<FolderEntry>& out);
    bool compare_listed_files(Item& item, FolderEntry& entry);
    void compare_files(const Item& item, FolderEntry& entry) const;
    void compare_contents(std::string_view left, std::string_view right, FolderEntry& entry) const;

    // Where on its side's current path the folder already is, if it is.
    static std::optional<std::size_t> position(const std::vector<FolderId>& path, const sys::Metadata& meta) {
        for (std::size_t i = 0; i < path.size(); ++i)
            if (path[i] == FolderId{meta.device, meta.inode})
                return i;
        return std::nullopt;
    }

    const FolderOptions& m_options;
    std::vector<std::u32string> m_patterns;
    std::vector<FolderId> m_left_path;
    std::vector<FolderId> m_right_path;
    // The contents of the current file pair; kept from file to file so that their storage is reused.
    std::string m_left_bytes;
    std::string m_right_bytes;
};

bool Walk::excluded(const std::string& name, const std::string& rel) const {
    if (m_patterns.empty())
        return false;
    std::u32string name_points = code_points(name);
    std::u32string rel_points = code_points(rel);
    for (const auto& pattern : m_patterns)
        if (glob_match_points(pattern, name_points) || glob_match_points(pattern, rel_points))
            return true;
    return false;
}

bool Walk::level(const std::string& left, const std::string& right, const std::string& prefix,
                 const std::string& raw_prefix, std::uint32_t depth, std::vector<FolderEntry>& out) {
    // Left names, then the right names not already there (byte for byte), sorted again as a whole. Each
    // name keeps what the two listings said it is (none: not listed on that side).
    struct Listed {
        EntryName name;
        std::optional<sys::EntryKind> left;
        std::optional<sys::EntryKind> right;
    };
    std::vector<EntryName> right_names = list_dir_names(right);
    // The right names by their bytes, for finding a left name's partner.
    std::vector<std::pair<std::string_view, std::size_t>> right_at;
    right_at.reserve(right_names.size());
    for (std::size_t i = 0; i < right_names.size(); ++i)
        right_at.emplace_back(right_names[i].raw, i);
    std::sort(right_at.begin(), right_at.end());
    std::vector<bool> paired(right_names.size());
    std::vector<EntryName> left_names = list_dir_names(left);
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

    // Excluded entries are dropped before anything is asked of the file system about them; they would
    // leave no trace anyway. Then folders first, files after, each group in name order.
    std::vector<Item> folders, files;
    for (auto& listed : names) {
        const EntryName& name = listed.name;
        std::string rel = prefix.empty() ? name.text : prefix + "/" + name.text;
        if (excluded(name.text, rel))
            continue;
        Item item;
        item.rel = std::move(rel);
        item.raw_rel = raw_prefix.empty() ? name.raw : raw_prefix + "/" + name.raw;
        item.left = join(left, name.raw);
        item.right = join(right, name.raw);
        // A listed regular file is no link, so stat would only repeat that it is not a folder; its size
        // comes from the open file instead.
        if (listed.left == sys::EntryKind::Regular && listed.right == sys::EntryKind::Regular) {
            item.listed_regular = true;
            item.raw_name = name.raw;
            files.push_back(std::move(item));
            continue;
        }
        item.left_meta = sys::metadata(item.left);
        item.right_meta = sys::metadata(item.right);
        bool folder =
            (item.left_meta && item.left_meta->is_folder) || (item.right_meta && item.right_meta->is_folder);
        (folder ? folders : files).push_back(std::move(item));
    }

    bool differs = false;
    for (auto& item : folders)
        differs |= one(item, depth, out);
    // The files are opened by name in their open folders. These stay open only for this loop, which does
    // not descend, so a deep tree holds no more than two descriptors of its own.
    std::optional<sys::Folder> left_folder, right_folder;
    if (std::any_of(files.begin(), files.end(), [](const Item& item) { return item.listed_regular; })) {
        if (auto opened = sys::Folder::open(left))
            left_folder.emplace(std::move(*opened));
        if (auto opened = sys::Folder::open(right))
            right_folder.emplace(std::move(*opened));
    }
    for (auto& item : files) {
        item.left_folder = left_folder ? &*left_folder : nullptr;
        item.right_folder = right_folder ? &*right_folder : nullptr;
        differs |= one(item, depth, out);
    }
    return differs;
}

// Appends the entry of one name (and, for two folders, the entries below it). True when it is not Same.
bool Walk::one(Item& item, std::uint32_t depth, std::vector<FolderEntry>& out) {
    FolderEntry entry;
    entry.path = std::move(item.rel);
    entry.raw_path = std::move(item.raw_rel);
    entry.depth = depth;
    if (item.listed_regular && compare_listed_files(item, entry)) {
        out.push_back(std::move(entry));
        return out.back().status != FolderStatus::Same;
    }
    const MetaResult& lm = item.left_meta;
    const MetaResult& rm = item.right_meta;
    if (lm && lm->is_regular)
        entry.left_size = lm->size;
    if (rm && rm->is_regular)
        entry.right_size = rm->size;

    if (!lm && rm) {
        entry.status = FolderStatus::Added;
        entry.is_folder = rm->is_folder;
    } else if (lm && !rm) {
        entry.status = FolderStatus::Removed;
        entry.is_folder = lm->is_folder;
    } else if (lm && rm && lm->is_folder != rm->is_folder) {
        entry.status = FolderStatus::TypeDiffers;
        entry.is_folder = true;
    } else if (lm && rm && lm->is_folder) {
        entry.is_folder = true;
        auto left_at = position(m_left_path, *lm);
        auto right_at = position(m_right_path, *rm);
        if (left_at || right_at) {
            // A link back to an ancestor. When both sides lead back to the ancestor at the same level,
            // what lies below is exactly what that ancestor's comparison already covers: Same. Otherwise
            // the two cannot be walked together.
            if (left_at != right_at) {
                entry.status = FolderStatus::Error;
                entry.detail = read_error(left_at ? item.left : item.right, sys::fs_error(ELOOP));
            }
            out.push_back(std::move(entry));
            return out.back().status != FolderStatus::Same;
        }
        // Copies: the list grows below, which moves its entries.
        const std::string rel = entry.path;
        const std::string raw_rel = entry.raw_path;
        std::size_t at = out.size();
        out.push_back(std::move(entry));
        enter(lm, rm);
        bool below = level(item.left, item.right, rel, raw_rel, depth + 1, out);
        leave();
        if (below)
            out[at].status = FolderStatus::Changed;
        return below;
    } else {
        compare_files(item, entry);
    }
    out.push_back(std::move(entry));
    return out.back().status != FolderStatus::Same;
}

// Two files both listings call regular: each is opened and read once, its size taken from the open file.
// False, with the metadata of both paths read, when that does not go through (a read error, or a file
// replaced since the listing); the general path then decides, as for any other pair.
bool Walk::compare_listed_files(Item& item, FolderEntry& entry) {
    auto read = [&](const sys::Folder* folder, const std::string& path, std::string& bytes,
                    sys::Metadata& meta) {
        return folder != nullptr ? sys::read_file(*folder, item.raw_name, bytes, meta)
                                 : sys::read_file(path, bytes, meta);
    };
    sys::Metadata left_meta, right_meta;
    if (read(item.left_folder, item.left, m_left_bytes, left_meta) && left_meta.is_regular &&
        read(item.right_folder, item.right, m_right_bytes, right_meta) && right_meta.is_regular) {
        entry.left_size = left_meta.size;
        entry.right_size = right_meta.size;
        compare_contents(m_left_bytes, m_right_bytes, entry);
        return true;
    }
    item.left_meta = sys::metadata(item.left);
    item.right_meta = sys::metadata(item.right);
    return false;
}

void Walk::compare_files(const Item& item, FolderEntry& entry) const {
    auto left = sys::read_file(item.left, sys::FifoWait::DontWait);
    if (!left) {
        entry.status = FolderStatus::Error;
        entry.detail = read_error(item.left, left.error());
        return;
    }
    auto right = sys::read_file(item.right, sys::FifoWait::DontWait);
    if (!right) {
        entry.status = FolderStatus::Error;
        entry.detail = read_error(item.right, right.error());
        return;
    }
    compare_contents(*left, *right, entry);
}

void Walk::compare_contents(std::string_view left, std::string_view right, FolderEntry& entry) const {
    if (left == right) {
        entry.status = FolderStatus::Same;
        entry.binary = decodes_as_binary(left);
        return;
    }
    DecodeResult left_text = decode_text(std::string(left), std::string());
    DecodeResult right_text = decode_text(std::string(right), std::string());
    const auto* lt = std::get_if<DecodedText>(&left_text);
    const auto* rt = std::get_if<DecodedText>(&right_text);
    if (lt == nullptr || rt == nullptr) {
        entry.status = FolderStatus::Changed;
        entry.binary = true;
        return;
    }
    if (m_options.strict && !meta_diffs(*lt, *rt).empty()) {
        entry.status = FolderStatus::Changed;
        return;
    }
    TextDiff diff = compare_lines(lt->lines, rt->lines, m_options.ignore_whitespace, m_options.ignore_case);
    entry.status = diff.hunks.empty() ? FolderStatus::Same : FolderStatus::Changed;
}

} // namespace

FolderOutcome compare_folder_roots(const std::string& left_root, const std::string& right_root,
                                   const FolderOptions& options) {
    auto left = sys::metadata(left_root);
    if (!left || !left->is_folder)
        return Failed{"左の " + to_text(left_root) + " はフォルダではありません"};
    auto right = sys::metadata(right_root);
    if (!right || !right->is_folder)
        return Failed{"右の " + to_text(right_root) + " はフォルダではありません"};
    Entries result;
    compare_folder(left_root, right_root, std::string(), 0, options, result.entries);
    return result;
}

bool compare_folder(const std::string& left, const std::string& right, const std::string& prefix,
                    std::uint32_t depth, const FolderOptions& options, std::vector<FolderEntry>& entries) {
    Walk walk(options);
    walk.enter(sys::metadata(left), sys::metadata(right));
    return walk.level(left, right, prefix, prefix, depth, entries);
}

std::vector<EntryName> list_dir_names(const std::string& folder) {
    std::vector<EntryName> names;
    auto listing = sys::DirListing::open(folder);
    if (!listing)
        return names;
    while (auto name = next_entry_name(*listing))
        names.push_back(std::move(*name));
    sort_names(names);
    return names;
}

std::optional<EntryName> next_entry_name(sys::DirListing& listing) {
    while (auto next = listing.next_entry()) {
        if (!*next)
            continue;
        std::string text = to_text((*next)->name);
        return EntryName{std::move((*next)->name), std::move(text), (*next)->kind};
    }
    return std::nullopt;
}

bool glob_match(std::string_view pattern, std::string_view text) {
    return glob_match_points(code_points(pattern), code_points(text));
}

FolderCounts count_entries(const std::vector<FolderEntry>& entries) {
    FolderCounts counts;
    for (const FolderEntry& entry : entries) {
        if (entry.is_folder && (entry.status == FolderStatus::Same || entry.status == FolderStatus::Changed))
            continue;
        switch (entry.status) {
        case FolderStatus::Same:
            ++counts.same;
            break;
        case FolderStatus::Changed:
            ++counts.changed;
            break;
        case FolderStatus::Added:
            ++counts.added;
            break;
        case FolderStatus::Removed:
            ++counts.removed;
            break;
        case FolderStatus::TypeDiffers:
        case FolderStatus::Error:
            ++counts.other;
            break;
        }
    }
    return counts;
}

} // namespace tavlo::engine
