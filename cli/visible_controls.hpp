#pragma once

// Control characters shown in a visible form, so that text from files and file names cannot move the
// cursor, forge report lines or leave the terminal inside an escape sequence: C0 controls (except TAB)
// and DEL in caret notation ("^[" for ESC, "^M" for CR, "^?" for DEL), C1 controls as "\u{9B}".

#include <string>
#include <string_view>

namespace tavlo::cli {

// The visible form of a C0 control other than TAB, of DEL and of a C1 control; empty for every other
// character. Every form is printable ASCII, one column per byte.
std::string_view control_picture(char32_t c);

// The text with every control character that control_picture names replaced by its visible form.
std::string show_controls(std::string_view text);

} // namespace tavlo::cli
