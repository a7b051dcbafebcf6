/*
 * Reads folder listings into name lists ordered by sort_names; list_names returns open failures as
 * errors, while read_names and list_dir_names give no names for them.
 */
#include "engine/folder_listing.hpp"

#include "engine/name_order.hpp"
#include "sys/utf8.hpp"

#include <utility>

namespace tavlo::engine {

namespace detail {

std::vector<EntryName> read_names(sys::expected<sys::DirListing, sys::FsError> listing) {
    std::vector<EntryName> names;
    // A listing that could not be opened gives the same empty list as an empty folder.
    if (!listing)
        return names;
    while (auto name = next_entry_name(*listing))
        names.push_back(std::move(*name));
    sort_names(names);
    return names;
}

sys::expected<std::vector<EntryName>, sys::FsError> list_names(const FolderResult& folder) {
    if (!folder)
        return sys::unexpected(folder.error());
    auto listing = sys::DirListing::open(*folder);
    if (!listing)
        return sys::unexpected(std::move(listing.error()));
    return read_names(std::move(listing));
}

} // namespace detail

std::vector<EntryName> list_dir_names(const std::string& folder) {
    return detail::read_names(sys::DirListing::open(folder));
}

std::optional<EntryName> next_entry_name(sys::DirListing& listing) {
    while (auto next = listing.next_entry()) {
        // An entry that fails to read is skipped and the listing goes on.
        if (!*next)
            continue;
        // The text is made before the raw bytes are moved on; the text may be lossy, the raw name
        // stays exact.
        std::string text = sys::to_text_lossy((*next)->name);
        return EntryName{std::move((*next)->name), std::move(text), (*next)->kind};
    }
    return std::nullopt;
}

} // namespace tavlo::engine
