#include "cli/byte_source.hpp"

namespace tavlo::cli {

sys::expected<std::string_view, sys::FsError> ByteSource::piece(std::uint64_t offset, std::size_t n,
                                                                std::string& buffer) const {
    if (m_file == nullptr) {
        if (offset >= m_bytes.size())
            return std::string_view();
        return m_bytes.substr(static_cast<std::size_t>(offset), n);
    }
    // The read fills the buffer: growing it without zeroing first saves a pass over fresh pages. Nothing
    // in it is kept, so the old one goes first: no copy, and the allocator may reuse its pages.
    if (buffer.size() < n) {
        buffer = std::string();
        buffer.resize_and_overwrite(n, [](char*, std::size_t size) { return size; });
    }
    auto got = m_file->read_at(offset, buffer.data(), n);
    if (!got)
        return sys::unexpected(std::move(got.error()));
    return std::string_view(buffer.data(), *got);
}

sys::expected<std::optional<std::uint64_t>, sys::FsError> ByteSource::known_length() const {
    if (m_file == nullptr)
        return std::optional<std::uint64_t>(m_bytes.size());
    const std::uint64_t size = m_file->size();
    if (!m_file->is_regular() || size == 0)
        return std::optional<std::uint64_t>();
    char probe[2];
    auto last = m_file->read_at(size - 1, probe, 2);
    if (!last)
        return sys::unexpected(std::move(last.error()));
    if (*last != 1)
        return std::optional<std::uint64_t>();
    return std::optional<std::uint64_t>(size);
}

} // namespace tavlo::cli
