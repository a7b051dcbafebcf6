#include "sys/locale.hpp"

#include <cstdlib>
#include <string_view>

namespace tavlo::sys {

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            if (b == 0xE0)
                lo = 0xA0;
            if (b == 0xED)
                hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0)
                lo = 0x90;
            if (b == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        if (i + len > s.size())
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF))
                return false;
        }
        i += len;
    }
    return true;
}

std::string_view env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

std::optional<std::string> usable(std::string_view name) {
    if (name.empty() || name == "C" || name == "POSIX" || !valid_utf8(name))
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
        if (!entry.empty() && valid_utf8(entry))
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
