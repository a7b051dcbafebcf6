#pragma once

// Inside the catalog only: the twelve constant records, one source file per language, and the small
// helpers their formatters share.

#include "catalog/texts.hpp"

#include <cstddef>
#include <string_view>

namespace tavlo::catalog {

extern const GuiTexts ja_gui, en_gui, nl_gui, pt_br_gui, zh_cn_gui, ko_gui;
extern const CliTexts ja_cli, en_cli, nl_cli, pt_br_cli, zh_cn_cli, ko_cli;

// The word that follows a count in English, Dutch and Portuguese: singular exactly when the count is 1.
constexpr std::string_view plural(std::size_t count, std::string_view one, std::string_view other) {
    return count == 1 ? one : other;
}

} // namespace tavlo::catalog
