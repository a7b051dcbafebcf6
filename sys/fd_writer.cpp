#include "sys/fd_writer.hpp"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace tavlo::sys {

FdWriter FdWriter::standard_output() {
    return FdWriter(STDOUT_FILENO);
}

FdWriter FdWriter::standard_error() {
    return FdWriter(STDERR_FILENO);
}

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

void ignore_broken_pipe_signal() {
    std::signal(SIGPIPE, SIG_IGN);
}

void ignore_file_size_signal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace tavlo::sys
