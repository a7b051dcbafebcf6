#pragma once

// Control characters shown in a visible form, so that text from files, file names and arguments cannot
// move the cursor, forge report lines or leave the terminal inside an escape sequence: C0 controls
// (except TAB) and DEL in caret notation ("^[" for ESC, "^M" for CR, "^?" for DEL), C1 controls as
// "\u{9B}". Every name or argument a program writes to a terminal goes through here.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavlo::sys {

// The visible form of a C0 control other than TAB, of DEL and of a C1 control; empty for every other
// character. Every form is printable ASCII, one column per byte.
std::string_view control_picture(char32_t c);

// One character of a text as it is written: the visible form of a control, U+FFFD for an ill-formed
// subpart (a stray byte such as 0x9B is CSI to a terminal that reads 8-bit controls), else its own bytes.
struct VisibleChar {
    std::string_view bytes;
    char32_t c = 0;
};

// Reads the character at `pos`, which must be inside the text, and advances `pos` past it.
VisibleChar next_visible_char(std::string_view text, std::size_t& pos);

// The text with every character replaced by its written form.
std::string show_controls(std::string_view text);
// The same, appended to `out`.
void append_visible(std::string& out, std::string_view text);

} // namespace tavlo::sys
