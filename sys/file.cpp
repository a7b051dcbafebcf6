/*
 * Wraps a read-only descriptor together with the fstat results taken at opening, and reads it
 * three ways. read_some fills a chunk from the current position, and read_rest hands the rest to
 * detail::read_all with the stored size and the current offset. read_at uses pread, so the
 * position stays put. Every File comes through adopt, which stats the descriptor and closes it on
 * failure. A move leaves -1 behind, so only one object closes the descriptor.
 */
#include "sys/file.hpp"

#include "sys/read_all.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tavlo::sys {

expected<File, FsError> File::open(const std::string& path) {
    // No O_NONBLOCK here, so opening a FIFO blocks until a writer appears.
    return open_at(AT_FDCWD, path, 0);
}

expected<File, FsError> File::open(const Folder& folder, const std::string& name) {
    return open_at(folder.fd(), name, O_NONBLOCK | O_NOCTTY);
}

expected<File, FsError> File::open_no_wait(const std::string& path) {
    return open_at(AT_FDCWD, path, O_NONBLOCK | O_NOCTTY);
}

expected<File, FsError> File::open_at(int at, const std::string& path, int flags) {
    // O_CLOEXEC is always added, so the descriptor does not survive an exec.
    const int fd = ::openat(at, path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return unexpected(fs_error(errno));
    return adopt(fd);
}

expected<File, FsError> File::standard_input() {
    // A duplicate shares the file position with standard input and can be closed like any file.
    const int fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return unexpected(fs_error(errno));
    return adopt(fd);
}

expected<File, FsError> File::adopt(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // errno is saved before close, which may overwrite it.
        const int error = errno;
        ::close(fd);
        return unexpected(fs_error(error));
    }
    const bool regular = S_ISREG(st.st_mode);
    // Only a regular file keeps st_size; for pipes and devices the size stays 0.
    return File(fd, regular, regular ? static_cast<std::uint64_t>(st.st_size) : 0);
}

File::File(File&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_regular(other.m_regular)
    , m_size(other.m_size) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_regular = other.m_regular;
        m_size = other.m_size;
    }
    return *this;
}

File::~File() {
    if (m_fd >= 0)
        ::close(m_fd);
}

expected<void, FsError> File::read_some(std::string& bytes, std::size_t n) {
    std::size_t used = bytes.size();
    int failure = 0;
    // Grows the string by n and lets the lambda fill it in place; the lambda's return value sets
    // the final size, so the unread part is cut off again. With 10 bytes present, n = 100 and 40
    // bytes left in the file, the size ends at 50.
    bytes.resize_and_overwrite(used + n, [&](char* data, std::size_t size) {
        while (used < size) {
            const ssize_t got = ::read(m_fd, data + used, size - used);
            if (got < 0 && errno == EINTR)
                continue;
            // On an error the bytes read so far stay appended, yet the call reports the failure.
            if (got < 0)
                failure = errno;
            if (got <= 0)
                break;
            used += static_cast<std::size_t>(got);
        }
        return used;
    });
    if (failure != 0)
        return unexpected(fs_error(failure));
    return {};
}

expected<void, FsError> File::read_rest(std::string& bytes) {
    detail::ReadBounds bounds;
    bounds.regular = m_regular;
    bounds.size = m_size;
    if (m_regular) {
        // The offset and the size from opening together tell read_all how much of the file is
        // left.
        const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
        if (at < 0)
            return unexpected(fs_error(errno));
        bounds.position = static_cast<std::uint64_t>(at);
    }
    return detail::read_all(m_fd, bounds, bytes);
}

expected<std::uint64_t, FsError> File::size_now() const {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return unexpected(fs_error(errno));
    return static_cast<std::uint64_t>(st.st_size);
}

expected<std::size_t, FsError> File::read_at(std::uint64_t offset, char* data, std::size_t n) const {
    std::size_t done = 0;
    while (done < n) {
        // Each try asks at offset+done, so a short read resumes right after it; pread leaves the
        // shared position alone.
        const ssize_t got = ::pread(m_fd, data + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return unexpected(fs_error(errno));
        // End of file, so the returned count may be below n.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

} // namespace tavlo::sys
