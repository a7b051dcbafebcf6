#pragma once

// Reading an open descriptor to its end, for the whole-file reads of fs.hpp and for File.

#include "sys/expected.hpp"
#include "sys/fs.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavlo::sys::detail {

struct ReadBounds {
    // A regular file reads up to `size`, what fstat said at the opening, from `position`: a file that
    // grows meanwhile reads as it was measured. One measured empty may still hold bytes (the files of
    // /proc say 0): it reads to its end, unless it shows a size meanwhile, which makes it an ordinary
    // file that was empty when measured.
    bool regular = false;
    std::uint64_t size = 0;
    std::uint64_t position = 0;
    // Anything else (a pipe, a device) reads to its end, but no further than this; more fails with EFBIG.
    std::size_t special_limit = static_cast<std::size_t>(-1);
};

// Appends to `bytes` (whose storage is reused) what the descriptor holds from its position. A read
// that fails ends it with that error (EAGAIN too, for a descriptor that must not wait); what was read
// before stays in `bytes`.
expected<void, FsError> read_all(int fd, const ReadBounds& bounds, std::string& bytes);

} // namespace tavlo::sys::detail
