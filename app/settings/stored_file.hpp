#pragma once

// A settings file as it is found on disk: read up to a bound, and kept under a name of its own before a
// save replaces a file that could not be used.

#include "sys/expected.hpp"
#include "sys/fs.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tavlo::app::settings_file {

// The largest settings file that is read. The record's fields other than the exclude patterns take under
// 300 bytes, and the patterns are a line typed into a one-line field: real ones stay far below a
// kilobyte. 4 MiB is thousands of times that, and still read in a few milliseconds; anything larger is
// not a settings file, and reading it whole (gigabytes) would keep the window from starting. The save
// never writes a record larger than this, so that what it writes is always read back.
inline constexpr std::uint64_t max_file_size = std::uint64_t(4) << 20;

struct StoredFile {
    enum class State : std::uint8_t {
        Absent,     // nothing at the path, or a link to nothing
        NotRegular, // a FIFO, a device, a folder: never read, holds nothing to keep
        Read,       // a regular file, its bytes in `bytes`
        TooLarge,   // a regular file larger than max_file_size; not read
        Unreadable, // there, but its metadata or its bytes could not be read (no permission, I/O error)
    };
    State state = State::Absent;
    std::string bytes;
    // What stat said of a regular file (Read, TooLarge).
    sys::Metadata meta;
};

// Looks at the path (links followed) and reads a regular file of at most max_file_size bytes; a larger
// one is found out from its size, or while reading one that grows, without reading more than
// max_file_size + 1 bytes.
StoredFile read_stored_file(const std::string& path);

// Where keep_stored_file kept the file.
struct KeptFile {
    std::optional<std::string> created; // the name it made; none when an existing backup already held it
    bool shares_file = false;           // that name is a further name of the file itself, not a copy
};

// Gives the regular file at `path` (links followed) a further name: the first of path.bak, path.bak.1,
// path.bak.2, … that is free, so that no earlier backup is ever replaced. With `may_share`, the file is
// linked where the file system allows it (any size, no bytes read), and a backup name that already is
// this very file counts as keeping it; else, and where links fail, a copy is made of `stored.bytes`, which
// needs a file that was read. A file that will be written in place needs a copy: a link would take the
// new bytes with it.
sys::expected<KeptFile, sys::FsError> keep_stored_file(const std::string& path, const StoredFile& stored,
                                                       bool may_share);

} // namespace tavlo::app::settings_file
