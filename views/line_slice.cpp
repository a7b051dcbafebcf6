#include "views/line_slice.hpp"

#include "sys/utf8.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavlo::views {

namespace {

// A stop every so many bytes: a slice holds at most twice this much beyond what is in view.
constexpr std::size_t s_stop_every = 512;
// The longest run without a place to cut that is still shaped as one piece.
constexpr std::size_t s_longest_piece = 4096;

bool cuttable(unsigned char b) {
    return b == '\t' || (b >= 0x20 && b < 0x7f);
}

// Characters whose line cannot be cut: right-to-left letters and the marks and controls of direction
// (the order of the whole line's runs follows them), and what ends a line for the text system.
bool needs_whole_line(char32_t c) {
    if (c < 0x20)
        return c != '\t';
    return c == 0x7f || c == 0x85 || (c >= 0x0590 && c <= 0x08ff) || c == 0x200e || c == 0x200f ||
           c == 0x2028 || c == 0x2029 || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) ||
           (c >= 0xfb1d && c <= 0xfdff) || (c >= 0xfe70 && c <= 0xfeff) || (c >= 0x10800 && c <= 0x10fff) ||
           (c >= 0x1e800 && c <= 0x1efff);
}

} // namespace

std::string expand_tabs(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\t')
            out.append("    ");
        else
            out.push_back(c);
    }
    return out;
}

std::optional<LineStops> LineStops::measure(std::string_view line, const PieceAdvance& advance) {
    // Advances of the ASCII characters, measured when first met.
    std::array<double, 128> ascii;
    ascii.fill(std::nan(""));
    const std::size_t n = line.size();
    LineStops out;
    out.m_stops.push_back({0, 0});
    double x = 0;
    std::size_t p = 0; // always a place where the line may be cut
    while (p < n) {
        const auto b = static_cast<unsigned char>(line[p]);
        if (cuttable(b) && (p + 1 == n || cuttable(static_cast<unsigned char>(line[p + 1])))) {
            if (std::isnan(ascii[b]))
                ascii[b] = advance(b == '\t' ? std::string_view("    ") : line.substr(p, 1));
            x += ascii[b];
            ++p;
        } else {
            std::size_t q = p + 1;
            while (q < n && !(cuttable(static_cast<unsigned char>(line[q - 1])) &&
                              cuttable(static_cast<unsigned char>(line[q]))))
                ++q;
            if (q - p > s_longest_piece)
                return std::nullopt;
            const std::string_view piece = line.substr(p, q - p);
            for (std::size_t i = 0; i < piece.size();)
                if (needs_whole_line(sys::next_code_point(piece, i)))
                    return std::nullopt;
            x += advance(expand_tabs(piece));
            p = q;
        }
        if (p < n && p - out.m_stops.back().byte >= s_stop_every)
            out.m_stops.push_back({p, x});
    }
    out.m_stops.push_back({n, x});
    return out;
}

LineSlice LineStops::slice(double x_from, double x_to) const {
    auto after = std::upper_bound(m_stops.begin(), m_stops.end(), x_from,
                                  [](double x, const Stop& s) { return x < s.x; });
    const Stop& first = after == m_stops.begin() ? m_stops.front() : *(after - 1);
    auto last = std::lower_bound(m_stops.begin(), m_stops.end(), x_to,
                                 [](const Stop& s, double x) { return s.x < x; });
    const Stop& end = last == m_stops.end() ? m_stops.back() : *last;
    return {first.byte, std::max(first.byte, end.byte), first.x};
}

const LineStops* LongLines::stops(int side, std::size_t line_no, int font_key, std::string_view line,
                                  const PieceAdvance& advance) {
    if (font_key != m_font_key) {
        m_lines.clear();
        m_font_key = font_key;
    }
    auto [it, added] = m_lines.try_emplace({side, line_no});
    if (added)
        it->second = LineStops::measure(line, advance);
    return it->second ? &*it->second : nullptr;
}

} // namespace tavlo::views
