/*
 * Builds a line's comparison key along one of two paths. ASCII lines go through a byte loop. Any
 * other line is decoded to code points, has its whitespace dropped, is lower-cased as a whole and
 * is encoded again. A key equal to its line is returned as the line itself. Any other key is
 * copied into the arena, so it outlives the reused buffers.
 */
#include "engine/line_keys.hpp"

#include "engine/chars.hpp"

namespace tavlo::engine::detail {

std::string_view KeyBuilder::key(std::string_view line) {
    const auto* s = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    bool ascii = true, affected = false;
    // The scan stops at the first byte of 0x80 or above; affected reflects only the ASCII bytes
    // before it.
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char b = s[i];
        if (b >= 0x80) {
            ascii = false;
            break;
        }
        if ((m_ws && is_white_space(b)) || (m_case && b >= 'A' && b <= 'Z'))
            affected = true;
    }
    if (ascii) {
        if (!affected)
            return line;
        m_text.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char b = s[i];
            if (m_ws && is_white_space(b))
                continue;
            m_text.push_back(static_cast<char>(m_case && b >= 'A' && b <= 'Z' ? b + 32 : b));
        }
        return m_arena.store(m_text);
    }
    m_chars.clear();
    for (std::size_t i = 0; i < n;) {
        const char32_t c = next_char(s, n, i);
        if (m_ws && is_white_space(c))
            continue;
        m_chars.push_back(c);
    }
    const std::u32string* result = &m_chars;
    if (m_case) {
        lower_case(m_chars, m_utf16, m_lowered16, m_lowered);
        result = &m_lowered;
    }
    m_text.clear();
    for (char32_t c : *result)
        append_char(m_text, c);
    // A non-ASCII line can come out unchanged, for example one with no whitespace and nothing to
    // lower-case. It is then returned without storing a copy.
    if (m_text == line)
        return line;
    return m_arena.store(m_text);
}

} // namespace tavlo::engine::detail
