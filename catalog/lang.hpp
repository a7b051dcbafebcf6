#pragma once

// The six interface languages, the windowed program's current language, and the three ways a language
// gets named: the desktop's display language, the --lang option and the settings file's code.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavlo::catalog {

// The order matters: the language button steps through it, and the text records are stored in it.
enum class Lang : std::uint8_t {
    ja = 0,
    en = 1,
    nl = 2,
    pt_br = 3,
    zh_cn = 4,
    ko = 5,
};

inline constexpr std::size_t lang_count = 6;
inline constexpr std::array<Lang, lang_count> all_langs{Lang::ja,    Lang::en,    Lang::nl,
                                                        Lang::pt_br, Lang::zh_cn, Lang::ko};

// Where a language is optional and stored as a byte (the settings value), this byte means "unset".
inline constexpr std::uint8_t unset_lang_byte = 255;

// The windowed program's current language; Japanese until something sets it. Written and read on the
// UI thread only. The command-line program never uses it.
extern Lang current_lang;

// The code of a language: "ja", "en", "nl", "pt-BR", "zh-CN", "ko".
std::string_view lang_code(Lang lang);

// A language's own name, the same in every interface language: "日本語", "English", ….
std::string_view own_language_name(Lang lang);

// The language whose code is exactly `code` (case matters), as the settings file stores it.
std::optional<Lang> lang_from_code(std::string_view code);

// The default language: the first of the user's preferred display languages, through lang_from_tag.
// No display language at all gives English.
Lang detect_os_lang();

// Maps a language tag such as "en-US" or "ja_JP.UTF-8" to a language by its first two letters after
// full Unicode lower-casing; anything unknown is English. Never fails.
Lang lang_from_tag(std::string_view tag);

// The value of --lang: ja, en, nl, pt, pt-br, zh, zh-cn, ko in any case, "_" counting as "-".
// Anything else (blanks included) gives no language.
std::optional<Lang> parse_lang_arg(std::string_view value);

} // namespace tavlo::catalog
