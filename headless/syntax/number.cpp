/*
 * Strict text-to-number parsers for the script. parse_f32 accepts a sign, the inf and nan words,
 * or a form that is_decimal approves, then lets std::from_chars convert it. When from_chars
 * reports out of range, is_beyond_range chooses between infinity and zero from the digits and the
 * exponent. parse_unsigned reads digits against an upper bound without overflowing.
 */
#include "headless/syntax/number.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace tavlo::headless {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i])
            return false;
    }
    return true;
}

// Where a decimal number that does not fit lies: above the range (true) or below it.
bool is_beyond_range(std::string_view number) {
    size_t i = 0;
    std::int64_t digits_before_point = 0; // significant ones
    std::int64_t zeros_after_point = 0;   // before the first significant digit
    bool seen_significant = false;
    for (; i < number.size() && is_digit(number[i]); ++i)
        if (seen_significant || number[i] != '0') {
            seen_significant = true;
            ++digits_before_point;
        }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && is_digit(number[i]); ++i) {
            if (!seen_significant && number[i] == '0')
                ++zeros_after_point;
            else
                seen_significant = true;
        }
    }
    std::int64_t exponent = 0;
    if (i < number.size()) {
        // The text has passed is_decimal, so the character left here is 'e' or 'E' and at least
        // one exponent digit follows.
        ++i; // 'e'
        bool negative = number[i] == '-';
        if (number[i] == '+' || number[i] == '-')
            ++i;
        for (; i < number.size(); ++i)
            exponent = std::min<std::int64_t>(exponent * 10 + (number[i] - '0'), 1'000'000'000);
        if (negative)
            exponent = -exponent;
    }
    // The order of magnitude is the exponent plus the significant digits before the point, or
    // minus the zeros after it. For "1e39": 39 + 1 = 40 > 0, so infinity. For "0.001e-50": -50 - 2
    // = -52, so zero.
    return exponent + (digits_before_point > 0 ? digits_before_point : -zeros_after_point) > 0;
}

// Digits with an optional decimal point (at least one digit), then an optional exponent.
bool is_decimal(std::string_view s) {
    size_t i = 0, digits = 0;
    for (; i < s.size() && is_digit(s[i]); ++i)
        ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && is_digit(s[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i == s.size())
        return true;
    if (s[i] != 'e' && s[i] != 'E')
        return false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t exponent_start = i;
    for (; i < s.size() && is_digit(s[i]); ++i) {
    }
    return i > exponent_start && i == s.size();
}

} // namespace

std::optional<float> parse_f32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    float value;
    // The sign is removed first, so "-inf" and "+NaN" work, and "-0" gives -0.0f.
    if (equals_ignoring_ascii_case(text, "inf") || equals_ignoring_ascii_case(text, "infinity")) {
        value = std::numeric_limits<float>::infinity();
    } else if (equals_ignoring_ascii_case(text, "nan")) {
        value = std::numeric_limits<float>::quiet_NaN();
    } else {
        if (!is_decimal(text))
            return std::nullopt;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc::result_out_of_range)
            value = is_beyond_range(text) ? std::numeric_limits<float>::infinity() : 0.0f;
        else if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<std::uint64_t> parse_unsigned(std::string_view text, std::uint64_t max) {
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (!is_digit(c))
            return std::nullopt;
        std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // value * 10 + digit <= max exactly when value <= (max - digit) / 10. With max 255, value
        // 25 and digit 6 give 249 / 10 = 24, so 256 is refused; digit 5 gives 25, so 255 passes.
        if (value > (max - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace tavlo::headless
