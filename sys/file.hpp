#pragma once

// A file open for reading, for callers that read it in pieces instead of whole: the first bytes to
// see what it holds, then the rest in order or any piece at an offset.

#include "sys/expected.hpp"
#include "sys/fs.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavlo::sys {

class File {
public:
    // Opens for reading; a FIFO waits for its writer, as read_file does.
    static expected<File, FsError> open(const std::string& path);
    // Opens the entry `name` of an open folder for reading without waiting for the writer of a FIFO;
    // its reads never wait either (see FifoWait::NeverWait). Callers that want only regular files
    // check is_regular.
    static expected<File, FsError> open(const Folder& folder, const std::string& name);
    // The same for a path, without waiting.
    static expected<File, FsError> open_no_wait(const std::string& path);
    // Standard input, read like any other file ("-" on the command line). Closing this File leaves
    // standard input itself open.
    static expected<File, FsError> standard_input();

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // What fstat said at the opening.
    bool is_regular() const { return m_regular; }
    std::uint64_t size() const { return m_size; }
    // What fstat says of the size now: a file cut or grown since its opening tells.
    expected<std::uint64_t, FsError> size_now() const;

    // Appends up to `n` bytes from the current position; fewer only at the end of the file.
    expected<void, FsError> read_some(std::string& bytes, std::size_t n);
    // Appends everything from the current position to the end of the file; a regular file ends where
    // it ended when it was opened, also while it grows.
    expected<void, FsError> read_rest(std::string& bytes);
    // Reads up to `n` bytes at `offset` without moving the position; fewer only at the end of the file.
    // Safe to call from several threads at once.
    expected<std::size_t, FsError> read_at(std::uint64_t offset, char* data, std::size_t n) const;

private:
    friend class MappedFile; // maps the descriptor
    static expected<File, FsError> open_at(int at, const std::string& path, int flags);
    // Takes over the descriptor (closed on failure too), with what fstat says of it.
    static expected<File, FsError> adopt(int fd);
    File(int fd, bool regular, std::uint64_t size)
        : m_fd(fd)
        , m_regular(regular)
        , m_size(size) {}
    int m_fd = -1;
    bool m_regular = false;
    std::uint64_t m_size = 0;
};

} // namespace tavlo::sys
