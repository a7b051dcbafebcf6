#pragma once

// Writing to an open file descriptor (standard output, standard error) in full. The first failure is
// kept and ends the writing: later writes are dropped, so that a full disk or a closed pipe is reported
// once, by whoever asks at the end.

#include "sys/fs.hpp"

#include <optional>
#include <string_view>

namespace tavlo::sys {

class FdWriter {
public:
    explicit FdWriter(int fd)
        : m_fd(fd) {}
    static FdWriter standard_output();
    static FdWriter standard_error();

    // Writes all of the bytes; false when this or an earlier write failed.
    bool write(std::string_view bytes);

    bool failed() const { return m_error.has_value(); }
    // The first failure, if any.
    const std::optional<FsError>& error() const { return m_error; }
    // The reader of a pipe went away (EPIPE): not worth a message, since nobody reads any more.
    bool reader_gone() const;

private:
    int m_fd;
    std::optional<FsError> m_error;
};

// A reader of standard output that goes away (`tavlo-cli a b | head`) would otherwise end the process
// with SIGPIPE; ignored, the write fails with EPIPE (reader_gone) and the program ends as it chooses.
void ignore_broken_pipe_signal();

// A write past the file-size limit (`ulimit -f`) would end the process with SIGXFSZ, its report cut short
// without a word and a save half done; ignored, the write fails with EFBIG and is handled like a full
// disk.
void ignore_file_size_signal();

} // namespace tavlo::sys
