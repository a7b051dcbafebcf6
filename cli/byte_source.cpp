#include "cli/byte_source.hpp"

#include <algorithm>

namespace tavlo::cli {

sys::expected<std::string_view, ReadFailure> ByteSource::piece(std::uint64_t offset, std::size_t n,
                                                               std::string& buffer) const {
    if (m_file == nullptr) {
        if (offset >= m_bytes.size())
            return std::string_view();
        return m_bytes.substr(static_cast<std::size_t>(offset), n);
    }
    if (offset >= m_end)
        return std::string_view();
    n = static_cast<std::size_t>(std::min<std::uint64_t>(n, m_end - offset));
    // The read fills the buffer: growing it without zeroing first saves a pass over fresh pages. Nothing
    // in it is kept, so the old one goes first: no copy, and the allocator may reuse its pages.
    if (buffer.size() < n) {
        buffer = std::string();
        buffer.resize_and_overwrite(n, [](char*, std::size_t size) { return size; });
    }
    auto got = m_file->read_at(offset, buffer.data(), n);
    if (!got)
        return sys::unexpected(ReadFailure{false, std::move(got.error())});
    if (*got < n && m_end != s_unbounded) {
        // Short of the measured end: a file cut meanwhile is smaller now; a pseudo-file still says more
        // than it holds.
        auto now = m_file->size_now();
        if (!now)
            return sys::unexpected(ReadFailure{false, std::move(now.error())});
        if (*now < m_end)
            return sys::unexpected(ReadFailure{true, {}});
    }
    return std::string_view(buffer.data(), *got);
}

sys::expected<std::optional<std::uint64_t>, ReadFailure> ByteSource::known_length() const {
    if (m_file == nullptr)
        return std::optional<std::uint64_t>(m_bytes.size());
    if (m_end == s_unbounded)
        return std::optional<std::uint64_t>();
    std::string probe;
    auto last = piece(m_end - 1, 1, probe);
    if (!last)
        return sys::unexpected(std::move(last.error()));
    if (last->empty())
        return std::optional<std::uint64_t>();
    return std::optional<std::uint64_t>(m_end);
}

} // namespace tavlo::cli
