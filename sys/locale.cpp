#include "sys/locale.hpp"

#include "sys/utf8.hpp"

#include <cstdlib>
#include <string_view>

namespace tavlo::sys {

namespace {

std::string_view env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

std::optional<std::string> usable(std::string_view name) {
    if (name.empty() || name == "C" || name == "POSIX" || !is_valid_utf8(name))
        return std::nullopt;
    return std::string(name);
}

} // namespace

std::optional<std::string> preferred_ui_language() {
    // LANGUAGE is a priority list; its first non-empty entry is the preferred language.
    std::string_view list = env("LANGUAGE");
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        // Like a display-language list, entries that are not text are dropped, not taken as the choice.
        if (!entry.empty() && is_valid_utf8(entry))
            return usable(entry);
        if (colon == std::string_view::npos)
            break;
        list.remove_prefix(colon + 1);
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view value = env(var);
        if (!value.empty())
            return usable(value);
    }
    return std::nullopt;
}

} // namespace tavlo::sys
