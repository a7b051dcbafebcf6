#pragma once

// Folder listings read into sorted names.

#include "engine/folder.hpp"
#include "sys/fs.hpp"

#include <string>
#include <vector>

namespace tavlo::engine::detail {

// The names of a listing, sorted; none when it could not be opened.
std::vector<EntryName> read_names(sys::expected<sys::DirListing, sys::FsError> listing);

using FolderResult = sys::expected<sys::Folder, sys::FsError>;

// The names of an opened folder, sorted; the error when it could not be opened or listed.
sys::expected<std::vector<EntryName>, sys::FsError> list_names(const FolderResult& folder);

} // namespace tavlo::engine::detail
