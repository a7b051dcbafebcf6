#pragma once

// UTF-8 for the command-line program: arguments arrive as bytes and become text with every malformed
// sequence replaced by U+FFFD. The decoding itself is the shared one in sys.

#include "sys/utf8.hpp"
#include "sys/white_space.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace tavlo::cli {

// Operating-system strings are the raw bytes of argv.
using OsString = std::string;

// The bytes as UTF-8 text, each maximal malformed subpart replaced by U+FFFD.
inline std::string to_text(std::string_view bytes) {
    return sys::to_text_lossy(bytes);
}

// Decodes one character at `pos` and advances `pos` past it; each maximal malformed subpart counts as
// one U+FFFD.
inline char32_t next_char(std::string_view text, std::size_t& pos) {
    return sys::next_code_point(text, pos);
}

using sys::is_white_space;

} // namespace tavlo::cli
