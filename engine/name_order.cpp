#include "engine/name_order.hpp"

#include "sys/lower_case.hpp"
#include "sys/utf8.hpp"

#include <string_view>

namespace tavlo::engine::detail {

std::string lower_key(const std::string& text) {
    // The full mapping takes an ASCII letter to its ASCII small letter and leaves every other ASCII
    // character alone; most names are ASCII, and ICU costs more than the rest of their handling.
    if (sys::is_ascii(text)) {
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
