#pragma once

// The comparison key of a line under the whitespace and case options.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::engine::detail {

// Stable storage for the keys that differ from their lines: chunks that double in size up to 1 MiB, no
// allocation per line.
class KeyArena {
public:
    std::string_view store(std::string_view text) {
        if (m_chunks.empty() || m_used + text.size() > m_capacity) {
            m_next_chunk = std::min(m_next_chunk * 2, max_chunk);
            m_capacity = std::max(m_next_chunk, text.size());
            m_chunks.push_back(std::unique_ptr<char[]>(new char[m_capacity]));
            m_used = 0;
        }
        char* dest = m_chunks.back().get() + m_used;
        std::memcpy(dest, text.data(), text.size());
        m_used += text.size();
        return {dest, text.size()};
    }

private:
    static constexpr std::size_t max_chunk = 1 << 20;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    std::size_t m_next_chunk = 2048;
    std::size_t m_used = 0;
    std::size_t m_capacity = 0;
};

class KeyBuilder {
public:
    KeyBuilder(bool ignore_whitespace, bool ignore_case)
        : m_ws(ignore_whitespace)
        , m_case(ignore_case) {}

    // The comparison key of a line: the line itself when the options leave it unchanged, else a text
    // that stays valid as long as the builder.
    std::string_view key(std::string_view line);

private:
    bool m_ws, m_case;
    KeyArena m_arena;
    std::string m_text;
    std::u32string m_chars, m_lowered;
    std::u16string m_utf16, m_lowered16;
};

} // namespace tavlo::engine::detail
