/*
 * Maps between the Lang enum and the texts that name it: fixed codes, each language's own name,
 * desktop language tags and --lang values. lang_code indexes the codes array by the enum's numeric
 * value, and lang_from_code returns all_langs at the matching index. So codes must keep the order
 * of Lang and all_langs. lang_from_tag only looks at two letters, whereas parse_lang_arg accepts
 * only exact spellings.
 */
#include "catalog/lang.hpp"

#include "sys/check.hpp"
#include "sys/locale.hpp"
#include "sys/lower_case.hpp"

#include <string>

namespace tavlo::catalog {

Lang current_lang = Lang::ja;

namespace {

constexpr std::array<std::string_view, lang_count> codes{"ja", "en", "nl", "pt-BR", "zh-CN", "ko"};

} // namespace

std::string_view lang_code(Lang lang) {
    const auto i = static_cast<std::size_t>(lang);
    // A value outside the six falls back to the "en" code instead of reading past the end of
    // codes.
    return i < lang_count ? codes[i] : codes[static_cast<std::size_t>(Lang::en)];
}

std::string_view own_language_name(Lang lang) {
    switch (lang) {
    case Lang::ja:
        return "日本語";
    case Lang::en:
        return "English";
    case Lang::nl:
        return "Nederlands";
    case Lang::pt_br:
        return "Português (Brasil)";
    case Lang::zh_cn:
        return "简体中文";
    case Lang::ko:
        return "한국어";
    }
    TAVLO_UNREACHABLE("unknown language");
}

std::optional<Lang> lang_from_code(std::string_view code) {
    for (std::size_t i = 0; i < lang_count; ++i) {
        if (codes[i] == code)
            return all_langs[i];
    }
    return std::nullopt;
}

Lang detect_os_lang() {
    const std::optional<std::string> name = sys::preferred_ui_language();
    // When no display language is found, the empty tag goes on to lang_from_tag, whose length
    // check turns it into English.
    return lang_from_tag(name ? *name : std::string());
}

Lang lang_from_tag(std::string_view tag) {
    const std::string lower = sys::lower_case(tag);
    if (lower.size() < 2)
        return Lang::en;
    // Takes the first two bytes of the lower-cased tag, so "pt-PT" gives pt_br and "zh-TW" gives
    // zh_cn.
    const std::string_view first(lower.data(), 2);
    if (first == "ja")
        return Lang::ja;
    if (first == "nl")
        return Lang::nl;
    if (first == "pt")
        return Lang::pt_br;
    if (first == "zh")
        return Lang::zh_cn;
    if (first == "ko")
        return Lang::ko;
    return Lang::en;
}

std::optional<Lang> parse_lang_arg(std::string_view value) {
    std::string v = sys::lower_case(value);
    // Turns "PT_br" into "pt-br". Region forms such as "ko-KR" still match nothing and give no
    // language.
    for (char& c : v) {
        if (c == '_')
            c = '-';
    }
    if (v == "pt-br")
        return Lang::pt_br;
    if (v == "zh-cn")
        return Lang::zh_cn;
    if (v == "ja")
        return Lang::ja;
    if (v == "en")
        return Lang::en;
    if (v == "nl")
        return Lang::nl;
    if (v == "pt")
        return Lang::pt_br;
    if (v == "zh")
        return Lang::zh_cn;
    if (v == "ko")
        return Lang::ko;
    return std::nullopt;
}

} // namespace tavlo::catalog
