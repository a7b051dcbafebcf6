#include "sys/white_space.hpp"

#include <cstdint>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace tavlo::sys {

bool is_white_space(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

// Both ends are read inwards, so a long text costs only its blanks. ICU reads a maximal ill-formed
// subpart as one U+FFFD in either direction.
std::string_view trim_white_space(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t start = 0;
    while (start < length) {
        std::int32_t next = start;
        UChar32 c;
        U8_NEXT_OR_FFFD(bytes, next, length, c);
        if (!u_isUWhiteSpace(c))
            break;
        start = next;
    }
    std::int32_t end = length;
    while (end > start) {
        std::int32_t prev = end;
        UChar32 c;
        U8_PREV_OR_FFFD(bytes, start, prev, c);
        if (!u_isUWhiteSpace(c))
            break;
        end = prev;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

} // namespace tavlo::sys
