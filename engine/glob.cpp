/*
 * Matches a whole text against a pattern in which * stands for any run of characters, empty runs
 * included, and ? stands for exactly one. glob_match compares bytes when both strings are ASCII
 * and code points otherwise, so ? always covers one whole character.
 */
#include "engine/glob.hpp"

#include "engine/folder.hpp"
#include "sys/utf8.hpp"

namespace tavlo::engine {

namespace detail {

namespace {

// On a mismatch this backtracks only to the latest *: that * takes one more text character, and
// matching restarts just after it. For "a*c" on "abc", 'b' fails against 'c', the * takes 'b', and
// then 'c' matches.
template <class Char> bool match(std::basic_string_view<Char> pattern, std::basic_string_view<Char> text) {
    constexpr auto none = std::basic_string_view<Char>::npos;
    std::size_t t = 0, p = 0;
    std::size_t star = none, star_t = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == Char('?') || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == Char('*')) {
            star = p;
            star_t = t;
            ++p;
        } else if (star != none) {
            t = ++star_t;
            p = star + 1;
        } else {
            return false;
        }
    }
    // Trailing stars can match the empty rest of the text. Any other leftover pattern character
    // means there is no match.
    while (p < pattern.size() && pattern[p] == Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

bool glob_match_points(std::u32string_view pattern, std::u32string_view text) {
    return match(pattern, text);
}

bool glob_match_ascii(std::string_view pattern, std::string_view text) {
    return match(pattern, text);
}

} // namespace detail

bool glob_match(std::string_view pattern, std::string_view text) {
    if (sys::is_ascii(pattern) && sys::is_ascii(text))
        return detail::glob_match_ascii(pattern, text);
    return detail::glob_match_points(sys::code_points(pattern), sys::code_points(text));
}

} // namespace tavlo::engine
