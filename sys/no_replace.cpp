/*
 * Wraps linkat, an exclusive open and unlink, so that a name is made or removed but an existing
 * one is never overwritten, and turns errno into FsError.
 */
#include "sys/no_replace.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tavlo::sys {

expected<void, FsError> link_file(const std::string& path, const std::string& name) {
    // With AT_SYMLINK_FOLLOW the new name leads to the file a link points at, not to the link
    // itself.
    if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return unexpected(fs_error(errno));
    return {};
}

expected<void, FsError> create_new_file(const std::string& name, std::string_view bytes) {
    // O_EXCL makes the open fail when anything exists at the name, even a link that leads nowhere;
    // the umask narrows 0666.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return unexpected(fs_error(errno));
    int failure = 0;
    // Short writes continue from where they stopped, and EINTR retries.
    while (!bytes.empty() && failure == 0) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno != EINTR)
            failure = errno;
        else if (put == 0) // no progress: take it as the disk being full rather than loop
            failure = ENOSPC;
        else if (put > 0)
            bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    // The bytes reach the disk before success is reported.
    if (failure == 0 && ::fsync(fd) != 0)
        failure = errno;
    // A close error counts only when nothing failed before it, so the first errno is the one
    // reported.
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0)
        return {};
    ::unlink(name.c_str());
    return unexpected(fs_error(failure));
}

expected<void, FsError> remove_file(const std::string& name) {
    if (::unlink(name.c_str()) != 0)
        return unexpected(fs_error(errno));
    return {};
}

} // namespace tavlo::sys
