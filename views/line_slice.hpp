#pragma once

// Long lines are shaped and painted a slice at a time: only the characters near the view. A slice starts
// at a stop, a place in the line whose pen position is known without shaping what lies before it. The
// pen positions are the sums of the advances of the line's pieces, and a line is cut into pieces only
// between two ASCII characters, where shaping the two sides apart gives each glyph the place it has in
// the whole line. The stops of a line are measured once, from the advances of its pieces.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavlo::views {

// Lines of more bytes than this are painted a slice at a time; shorter ones are shaped whole.
inline constexpr std::size_t slice_min_bytes = 4096;

// The pen advance of a piece of a line (tabs already expanded) as the view's text system shapes it alone.
using PieceAdvance = std::function<double(std::string_view piece)>;

// Every tab replaced by four blanks.
std::string expand_tabs(std::string_view text);

// Bytes [begin, end) of a line as stored, and the pen position of `begin` in the whole line, tabs expanded.
struct LineSlice {
    std::size_t begin = 0;
    std::size_t end = 0;
    double x = 0;
};

class LineStops {
public:
    // None when the line must be shaped whole: text laid out right to left (the whole line decides the
    // order of its runs), characters that end a line for the text system, or a run of more than a few
    // kilobytes without a place to cut.
    static std::optional<LineStops> measure(std::string_view line, const PieceAdvance& advance);

    // The bytes from the last stop at or before x_from to the first stop at or after x_to.
    LineSlice slice(double x_from, double x_to) const;

    // The pen position at the line's end.
    double advance() const { return m_stops.back().x; }

private:
    struct Stop {
        std::size_t byte = 0;
        double x = 0;
    };
    std::vector<Stop> m_stops; // ascending; the first at byte 0, the last at the line's end
};

// The stops of the long lines of one comparison, measured on first use. The advances depend on the fonts,
// so the key holds the font's identity (its fallback list follows the language).
class LongLines {
public:
    // Null when the line is shaped whole.
    const LineStops* stops(int side, std::size_t line_no, int font_key, std::string_view line,
                           const PieceAdvance& advance);

private:
    std::map<std::pair<int, std::size_t>, std::optional<LineStops>> m_lines;
    int m_font_key = -1;
};

} // namespace tavlo::views
