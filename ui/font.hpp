#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavlo::ui {

// A font asked for by family; the text system falls back to the fallbacks, in order, and then to
// whatever it has, for characters the family does not cover.
struct Font {
    std::string family;
    std::vector<std::string> fallbacks;
    std::uint16_t weight = 400;
    bool italic = false;

    friend bool operator==(const Font&, const Font&) = default;
};

// A stretch of a line's text, by byte length, in one font.
struct FontRun {
    size_t len = 0;
    Font font;

    friend bool operator==(const FontRun&, const FontRun&) = default;
};

} // namespace tavlo::ui
