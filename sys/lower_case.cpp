/*
 * Lower-cases text with ICU's u_strToLower in the root locale. The UTF-8 form decodes its input to
 * UTF-16, maps that with the span form into a buffer with a little spare room, retries once with
 * the exact length ICU reports when that room falls short, and encodes the result back to UTF-8.
 */
#include "sys/lower_case.hpp"

#include "sys/utf8.hpp"

#include <algorithm>
#include <cstdint>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace tavlo::sys {

std::size_t lower_case(std::u16string_view text, std::span<char16_t> out) {
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t length = u_strToLower(
        reinterpret_cast<UChar*>(out.data()), static_cast<std::int32_t>(out.size()),
        reinterpret_cast<const UChar*>(text.data()), static_cast<std::int32_t>(text.size()), "", &status);
    // On overflow ICU still reports the full length it needs, which the caller compares with
    // out.size() to decide whether to call again.
    if (status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status))
        return static_cast<std::size_t>(length);
    // Only when ICU itself runs out of memory: the text stays as it is.
    if (text.size() <= out.size())
        std::copy(text.begin(), text.end(), out.begin());
    return text.size();
}

std::string lower_case(std::string_view text) {
    std::u16string utf16;
    utf16.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<UChar32>(next_code_point(text, i));
        if (U_IS_BMP(c)) {
            utf16.push_back(static_cast<char16_t>(c));
        } else {
            // A code point above U+FFFF takes two units, a lead and a trail surrogate.
            utf16.push_back(static_cast<char16_t>(U16_LEAD(c)));
            utf16.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        }
    }
    // The spare room covers mappings that grow: U+0130 becomes two units, so a one-unit text needs
    // 2 of the 9 units given, and no second call is made.
    std::u16string lowered(utf16.size() + 8, u'\0');
    std::size_t length = lower_case(utf16, lowered);
    if (length > lowered.size()) {
        lowered.resize(length);
        length = lower_case(utf16, lowered);
    }
    std::string out;
    out.reserve(length);
    const auto* units = reinterpret_cast<const UChar*>(lowered.data());
    const auto end = static_cast<std::int32_t>(length);
    for (std::int32_t i = 0; i < end;) {
        UChar32 c;
        // Joins each surrogate pair back into one code point before it is encoded as UTF-8.
        U16_NEXT(units, i, end, c);
        append_utf8(out, static_cast<char32_t>(c));
    }
    return out;
}

} // namespace tavlo::sys
