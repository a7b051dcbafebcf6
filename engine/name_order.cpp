#include "engine/name_order.hpp"

#include "sys/lower_case.hpp"

#include <algorithm>
#include <string_view>

namespace tavlo::engine::detail {

namespace {

bool is_ascii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string lower_key(const std::string& text) {
    // The full mapping takes an ASCII letter to its ASCII small letter and leaves every other ASCII
    // character alone; most names are ASCII, and ICU costs more than the rest of their handling.
    if (is_ascii(text)) {
        std::string lower = text;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return lower;
    }
    return sys::lower_case(std::string_view(text));
}

void sort_names(std::vector<EntryName>& names) {
    sort_by_name(names, [](const EntryName& name) -> const EntryName& { return name; });
}

} // namespace tavlo::engine::detail
