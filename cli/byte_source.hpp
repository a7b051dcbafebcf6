#pragma once

// One side of a binary comparison: its bytes in memory, or a regular file read piece by piece, so that
// two large binary files are compared without holding either whole.

#include "sys/expected.hpp"
#include "sys/file.hpp"
#include "sys/fs.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::cli {

class ByteSource {
public:
    explicit ByteSource(std::string_view bytes)
        : m_bytes(bytes) {}
    explicit ByteSource(const sys::File& file)
        : m_file(&file) {}

    // The bytes at [offset, offset + n), fewer only at the end: a view into the memory, or into
    // `buffer` after a read.
    sys::expected<std::string_view, sys::FsError> piece(std::uint64_t offset, std::size_t n,
                                                        std::string& buffer) const;

    // The length, when it can be known without reading everything: always in memory; for a file
    // whose reported size shows true at both ends (pseudo-files report sizes that are not).
    sys::expected<std::optional<std::uint64_t>, sys::FsError> known_length() const;

private:
    std::string_view m_bytes;
    const sys::File* m_file = nullptr;
};

} // namespace tavlo::cli
