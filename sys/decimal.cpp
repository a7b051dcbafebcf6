/*
 * Parses an unsigned decimal digit by digit and rejects overflow before it happens.
 */
#include "sys/decimal.hpp"

#include <limits>

namespace tavlo::sys {

std::optional<std::size_t> parse_decimal(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    constexpr std::size_t max = std::numeric_limits<std::size_t>::max();
    std::size_t n = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        auto digit = static_cast<std::size_t>(ch - '0');
        // Tests n*10+digit <= max without overflowing. With 64-bit size_t and n =
        // 1844674407370955161, digit 5 passes and gives max, while digit 6 is rejected.
        if (n > (max - digit) / 10)
            return std::nullopt;
        n = n * 10 + digit;
    }
    return n;
}

} // namespace tavlo::sys
