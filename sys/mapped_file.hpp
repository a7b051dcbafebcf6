#pragma once

// A regular file's bytes seen in place, through its pages in the system's file cache. Nothing is read
// into a buffer, so there is no fresh memory for the kernel to clear and no copy: for a large file read
// once by a program that ends soon after (the console program's two files).
//
// A file that another program cuts shorter while it is mapped loses the pages past its new end, and
// reading one of them raises SIGBUS, which would end the program; so does a page that the system fails
// to read from its disk. Every mapping is watched for that: the fault is absorbed by mapping zero pages
// over the rest of the mapping, and the mapping remembers it. Whoever used the bytes asks the watch once
// done with them, and reports the read as failed instead of what it made of them. A file rewritten in
// place while mapped shows its new bytes; that is the race every reader of a changing file has, over a
// longer stretch of time.

#include "sys/expected.hpp"
#include "sys/file.hpp"
#include "sys/fs.hpp"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string_view>

namespace tavlo::sys {

namespace detail {
struct MappingSlot;
}

// What a mapping's owner can still ask after handing the mapping on (into a decoded text, say), also
// once the mapping is gone.
class MappingWatch {
public:
    MappingWatch() = default;
    // A byte the mapping no longer had was read (the file was cut shorter, or its page could not be
    // read): such bytes read as zeros.
    bool lost_bytes() const { return m_lost && m_lost->load(std::memory_order_acquire); }
    // How many bytes the mapping showed.
    std::size_t size() const { return m_size; }

private:
    friend class MappedFile;
    MappingWatch(std::shared_ptr<const std::atomic<bool>> lost, std::size_t size)
        : m_lost(std::move(lost))
        , m_size(size) {}
    std::shared_ptr<const std::atomic<bool>> m_lost;
    std::size_t m_size = 0;
};

class MappedFile {
public:
    // The bytes of an open regular file, as many as fstat said at its opening (a file that grows since
    // maps as it was measured, as File::read_rest reads it). Refused for an empty file, anything but a
    // regular file, a file already shorter than measured, or when the system cannot map it; the caller
    // then reads the file instead.
    static expected<MappedFile, FsError> map(const File& file);

    MappedFile() = default;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    explicit operator bool() const { return m_data != nullptr; }
    std::string_view bytes() const { return {m_data, m_size}; }
    MappingWatch watch() const { return MappingWatch(m_lost, m_size); }

private:
    void release();

    const char* m_data = nullptr;
    std::size_t m_size = 0;   // the file's bytes
    std::size_t m_length = 0; // the mapping's, whole pages
    detail::MappingSlot* m_slot = nullptr;
    std::shared_ptr<std::atomic<bool>> m_lost;
};

} // namespace tavlo::sys
