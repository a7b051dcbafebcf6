#pragma once

// Names made without replacing anything already there: for keeping a file aside before it is replaced.

#include "sys/expected.hpp"
#include "sys/fs.hpp"

#include <string>
#include <string_view>

namespace tavlo::sys {

// Gives the file that `path` leads to (links followed) the second name `name`. Fails with EEXIST when
// `name` exists, whatever it is, and with EXDEV when the two are on different file systems.
expected<void, FsError> link_file(const std::string& path, const std::string& name);

// Creates the file `name` holding the bytes, flushed to disk. Fails with EEXIST when `name` exists,
// whatever it is; a file that could not be written whole is removed again.
expected<void, FsError> create_new_file(const std::string& name, std::string_view bytes);

// Removes the name; a folder is refused.
expected<void, FsError> remove_file(const std::string& name);

} // namespace tavlo::sys
