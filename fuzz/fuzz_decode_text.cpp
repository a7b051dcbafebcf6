// decode_text on arbitrary bytes: never fails, and every text it yields is well-formed UTF-8 split into
// lines without terminators.

#include "engine/textfile.hpp"
#include "sys/check.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Walks the string one sequence at a time and returns false at the first lead byte, truncation or
// continuation byte outside its allowed range; an empty string is valid.
bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t need = 0;
        // The usual continuation range; the cases below narrow it only for the second byte.
        unsigned char lo = 0x80, hi = 0xBF;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            // After E0 the second byte must be at least A0, which rules out overlong three-byte
            // forms; after ED at most 9F, which rules out surrogates.
            lo = b == 0xE0 ? 0xA0 : 0x80;
            hi = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            // After F0 at least 90 rules out overlong four-byte forms; after F4 at most 8F keeps
            // code points at or below U+10FFFF.
            lo = b == 0xF0 ? 0x90 : 0x80;
            hi = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // The sequence's last byte is at i + need; with size 2, a lead at 0 and need 2, that index
        // 2 is past the end.
        if (i + need >= s.size())
            return false;
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        if (b1 < lo || b1 > hi)
            return false;
        // Bytes after the second need only the 10xxxxxx pattern.
        for (std::size_t k = 2; k <= need; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += need + 1;
    }
    return true;
}

void check(bool ok) {
    TAVLO_CHECK(ok, "decoded text breaks an invariant");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const tavlo::engine::DecodeResult result = tavlo::engine::decode_text(bytes, "input");
    const std::string_view view(bytes);
    const bool marked =
        view.starts_with("\xEF\xBB\xBF") || view.starts_with("\xFF\xFE") || view.starts_with("\xFE\xFF");
    // Only the first 8000 bytes are searched for a NUL.
    const bool nul_early = view.substr(0, 8000).find('\0') != std::string_view::npos;
    if (const auto* binary = std::get_if<tavlo::engine::Binary>(&result)) {
        // Binary requires both: no byte-order mark and a NUL early on.
        check(!marked && nul_early);
        check(binary->name == "input");
        return 0;
    }
    check(marked || !nul_early);
    const auto& text = std::get<tavlo::engine::DecodedText>(result);
    check(text.name == "input");
    for (std::string_view line : text.lines) {
        check(line.find('\n') == std::string_view::npos && line.find('\r') == std::string_view::npos);
        check(valid_utf8(line));
    }
    // No lines: the decoded text was empty. No break at all: one line, not ending in a break.
    if (text.lines.empty())
        check(text.final_newline && text.line_ending == tavlo::engine::LineEnding::NoBreak);
    else if (text.line_ending == tavlo::engine::LineEnding::NoBreak)
        check(text.lines.size() == 1 && !text.final_newline);
    return 0;
}
