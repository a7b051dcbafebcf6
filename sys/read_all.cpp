#include "sys/read_all.hpp"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tavlo::sys::detail {

namespace {

constexpr std::size_t s_read_chunk = 64 * 1024;

// Reads into `bytes` from `used` up to its size; the count read, or the errno of a failed read. The
// buffer grows into uninitialised storage: zero-filling it first would write every byte twice, which
// on small files costs as much as the read itself.
struct Filled {
    std::size_t used = 0;
    int failure = 0;
    bool at_end = false;
};

Filled fill(int fd, std::string& bytes, std::size_t room) {
    Filled filled{bytes.size()};
    bytes.resize_and_overwrite(filled.used + room, [&](char* data, std::size_t size) {
        while (filled.used < size) {
            const ssize_t got = ::read(fd, data + filled.used, size - filled.used);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                filled.failure = errno;
            if (got <= 0) {
                filled.at_end = true;
                break;
            }
            filled.used += static_cast<std::size_t>(got);
        }
        return filled.used;
    });
    return filled;
}

} // namespace

expected<void, FsError> read_all(int fd, const ReadBounds& bounds, std::string& bytes) {
    if (bounds.regular && bounds.size > 0) {
        if (bounds.position >= bounds.size)
            return {};
        // The measured size has arrived: that is the end, without a read that only says so.
        const Filled filled = fill(fd, bytes, static_cast<std::size_t>(bounds.size - bounds.position));
        if (filled.failure != 0)
            return unexpected(fs_error(filled.failure));
        return {};
    }
    const std::size_t start = bytes.size();
    for (std::size_t room = s_read_chunk;; room = std::max(bytes.size() - start, s_read_chunk)) {
        // One byte beyond the limit shows whether there is more.
        if (const std::size_t read = bytes.size() - start;
            !bounds.regular && bounds.special_limit - read < room)
            room = bounds.special_limit - read + 1;
        const Filled filled = fill(fd, bytes, room);
        if (filled.failure != 0)
            return unexpected(fs_error(filled.failure));
        if (!bounds.regular && bytes.size() - start > bounds.special_limit) {
            bytes.resize(start);
            return unexpected(fs_error(EFBIG));
        }
        if (bounds.regular) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && st.st_size > 0) {
                bytes.resize(start); // it was empty when it was measured
                return {};
            }
        }
        if (filled.at_end)
            return {};
    }
}

} // namespace tavlo::sys::detail
