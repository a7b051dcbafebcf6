#include "catalog/texts.hpp"

#include "catalog/instances.hpp"

#include <array>

namespace tavlo::catalog {

namespace {

// In the order of Lang.
constexpr std::array<const GuiTexts*, lang_count> gui_records{&ja_gui,    &en_gui,    &nl_gui,
                                                              &pt_br_gui, &zh_cn_gui, &ko_gui};
constexpr std::array<const CliTexts*, lang_count> cli_records{&ja_cli,    &en_cli,    &nl_cli,
                                                              &pt_br_cli, &zh_cn_cli, &ko_cli};

// A byte outside the six languages can only come from a broken caller; English is the safe reading.
std::size_t index_of(Lang lang) {
    const auto i = static_cast<std::size_t>(lang);
    return i < lang_count ? i : static_cast<std::size_t>(Lang::en);
}

} // namespace

const GuiTexts& gui_texts(Lang lang) {
    return *gui_records[index_of(lang)];
}

const CliTexts& cli_texts(Lang lang) {
    return *cli_records[index_of(lang)];
}

std::string group_digits(std::uint64_t n, char sep) {
    const std::string digits = std::to_string(n);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += sep;
        out += digits[i];
    }
    return out;
}

std::string n_bytes(Lang lang, std::uint64_t count) {
    return gui_texts(lang).n_bytes(count);
}

} // namespace tavlo::catalog
