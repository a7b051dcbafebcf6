#include "sys/standard_fds.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tavlo::sys {

void reserve_standard_descriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is this one, the lower ones being open.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (opened != -1 && opened != fd)
            ::close(opened);
    }
}

} // namespace tavlo::sys
