#include "sys/fd_writer.hpp"

#include <cerrno>
#include <unistd.h>

namespace tavlo::sys {

bool FdWriter::write(std::string_view bytes) {
    if (m_error)
        return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes to a non-empty request makes no progress; treat it like a full device.
            m_error = fs_error(n < 0 ? errno : ENOSPC);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool FdWriter::reader_gone() const {
    return m_error && m_error->code == EPIPE;
}

} // namespace tavlo::sys
