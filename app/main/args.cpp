/*
 * Converts the raw argv bytes into UTF-8 strings and scans those strings for the help switch and
 * the help language. utf8_sequence checks one sequence at a time and to_text walks the input with
 * it. wants_help and help_lang work on the vector that args_as_text returns, so the conversion
 * comes first.
 */
#include "app/main/gui_main.hpp"

#include <string_view>

namespace tavlo::app {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0.
size_t utf8_sequence(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80)
        return 1;
    // A continuation byte, 0xc0, 0xc1 or any byte from 0xf5 up gets length 0 here, as does a
    // sequence that would run past the end of the text.
    size_t len = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
    if (len == 0 || i + len > s.size())
        return 0;
    unsigned char c1 = static_cast<unsigned char>(s[i + 1]);
    // The allowed range of the second byte is narrowed for four lead bytes. After 0xe0 it must be
    // 0xa0–0xbf, which refuses overlong forms. 0xed caps it at 0x9f, which refuses surrogates.
    // 0xf0 needs at least 0x90, and 0xf4 caps it at 0x8f, which keeps code points at or below
    // U+10FFFF.
    unsigned char lo = 0x80, hi = 0xbf;
    if (c == 0xe0)
        lo = 0xa0;
    else if (c == 0xed)
        hi = 0x9f;
    else if (c == 0xf0)
        lo = 0x90;
    else if (c == 0xf4)
        hi = 0x8f;
    if (c1 < lo || c1 > hi)
        return 0;
    for (size_t k = 2; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80)
            return 0;
    return len;
}

std::string to_text(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        size_t len = utf8_sequence(bytes, i);
        if (len == 0) {
            // Only one byte is used up per failure, so each byte of a bad sequence gets its own
            // replacement. For example, a text that ends in 0xE2 0x82 gives two U+FFFD: the lead
            // byte fails because its three-byte sequence runs past the end, and the lone 0x82 then
            // fails as well.
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        out.append(bytes.substr(i, len));
        i += len;
    }
    return out;
}

} // namespace

std::vector<std::string> args_as_text(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
        args.push_back(to_text(argv[i]));
    return args;
}

bool wants_help(const std::vector<std::string>& args) {
    for (size_t i = 1; i < args.size(); ++i)
        if (args[i] == "-h" || args[i] == "--help")
            return true;
    return false;
}

catalog::Lang help_lang(const std::vector<std::string>& args) {
    std::optional<std::string> value;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--")
            break;
        if (arg == "--lang") {
            // The value is skipped by the ++i, so in "--lang --" the "--" is taken as the value
            // and does not end the scan. A trailing "--lang" with nothing after it records an
            // empty value.
            value = i + 1 < args.size() ? args[i + 1] : std::string();
            ++i;
        } else if (arg.starts_with("--lang=")) {
            value = arg.substr(7);
        }
    }
    // Only the last value is kept. If that value names no language, the result is the OS language,
    // even when an earlier --lang named a valid one.
    if (value)
        if (auto lang = catalog::parse_lang_arg(*value))
            return *lang;
    return catalog::detect_os_lang();
}

} // namespace tavlo::app
