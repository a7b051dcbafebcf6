/*
 * Tells whether a character has the Unicode White_Space property, using ICU's property lookup.
 */
#include "cli/utf8.hpp"

#include <unicode/uchar.h>

namespace tavlo::cli {

bool is_white_space(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

} // namespace tavlo::cli
