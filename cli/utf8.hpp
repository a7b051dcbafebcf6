#pragma once

// Small UTF-8 helpers for the command-line program: arguments arrive as bytes and become text with
// every malformed sequence replaced by U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavlo::cli {

// Operating-system strings are the raw bytes of argv.
using OsString = std::string;

// The bytes as UTF-8 text, each maximal malformed subpart replaced by U+FFFD.
std::string to_text(std::string_view bytes);

// Decodes one character of well-formed UTF-8 text at `pos` and advances `pos` past it. Malformed bytes
// count as U+FFFD, one byte at a time.
char32_t next_char(std::string_view text, std::size_t& pos);

void append_utf8(std::string& out, char32_t c);

// The Unicode White_Space property.
bool is_white_space(char32_t c);

} // namespace tavlo::cli
