#include "engine/glob.hpp"

#include "engine/folder.hpp"
#include "sys/utf8.hpp"

namespace tavlo::engine {

namespace detail {

bool glob_match_points(std::u32string_view pattern, std::u32string_view text) {
    std::size_t t = 0, p = 0;
    std::size_t star = std::u32string_view::npos, star_t = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            star = p;
            star_t = t;
            ++p;
        } else if (star != std::u32string_view::npos) {
            t = ++star_t;
            p = star + 1;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

} // namespace detail

bool glob_match(std::string_view pattern, std::string_view text) {
    return detail::glob_match_points(sys::code_points(pattern), sys::code_points(text));
}

} // namespace tavlo::engine
