#pragma once

// One side of a binary comparison: its bytes in memory, or a regular file read piece by piece, so that
// two large binary files are compared without holding either whole.

#include "sys/expected.hpp"
#include "sys/file.hpp"
#include "sys/fs.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::cli {

// Why a piece could not be had: a read that failed, or a file now shorter than it was when it was
// opened, cut while it was being compared.
struct ReadFailure {
    bool cut_short = false;
    sys::FsError error; // the failed read's, when the file was not cut short
};

class ByteSource {
public:
    explicit ByteSource(std::string_view bytes)
        : m_bytes(bytes) {}
    // A file reads as far as the size it had when it was opened, also while it grows. One that says it
    // is empty (the files of /proc) reads to its end.
    explicit ByteSource(const sys::File& file)
        : m_file(&file)
        , m_end(file.is_regular() && file.size() > 0 ? file.size() : s_unbounded) {}

    // The bytes at [offset, offset + n), fewer only at the end: a view into the memory, or into
    // `buffer` after a read. A file that ends before its measured size fails with cut_short; one whose
    // size still says more than it holds (a pseudo-file) ends where its bytes end.
    sys::expected<std::string_view, ReadFailure> piece(std::uint64_t offset, std::size_t n,
                                                       std::string& buffer) const;

    // The length, when it can be known without reading everything: always in memory; for a file, its
    // measured size once its last byte shows that it is there.
    sys::expected<std::optional<std::uint64_t>, ReadFailure> known_length() const;

private:
    static constexpr std::uint64_t s_unbounded = std::numeric_limits<std::uint64_t>::max();

    std::string_view m_bytes;
    const sys::File* m_file = nullptr;
    std::uint64_t m_end = s_unbounded;
};

} // namespace tavlo::cli
