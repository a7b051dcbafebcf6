/*
 * Compares two lines character by character and writes the result as segments. Each line becomes
 * one key per character, plus its byte offsets; when asked, case is folded and all whitespace
 * shares one key. The Myers diff of the keys gives the common runs, and each side is cut at them
 * into changed and unchanged views of the original line. All buffers live in the SegmentScratch
 * and are reused from build to build.
 */
#include "engine/segment_builder.hpp"

#include "engine/chars.hpp"
#include "sys/utf8.hpp"

namespace tavlo::engine::detail {

namespace {

// This value lies above every code point, so under ignore_whitespace a space and a tab match, and
// no real character collides with it.
constexpr std::uint32_t whitespace_key = 0xFFFFFFFF;

class SegmentBuilder {
public:
    SegmentBuilder(bool ignore_whitespace, bool ignore_case, SegmentScratch& scratch)
        : m_ws(ignore_whitespace)
        , m_case(ignore_case)
        , m_scratch(scratch) {}

    std::size_t build(std::string_view left, std::string_view right, std::vector<Segment>& out) {
        const std::size_t first = out.size();
        const bool left_ok = char_keys(left, m_scratch.left);
        const bool right_ok = char_keys(right, m_scratch.right);
        if (!left_ok || !right_ok) {
            out.push_back({left, true});
            out.push_back({right, true});
            // When a line is too long to compare, each side is one changed segment, so the left
            // count is 1.
            return 1;
        }
        m_scratch.runs.clear();
        myers_diff(m_scratch.left.keys, m_scratch.right.keys, 0, m_scratch.left.keys.size(), 0,
                   m_scratch.right.keys.size(), m_scratch.runs, m_scratch.myers);
        build_side(left, m_scratch.left, true, out);
        const std::size_t left_count = out.size() - first;
        build_side(right, m_scratch.right, false, out);
        return left_count;
    }

private:
    using Chars = SegmentScratch::Chars;

    // The character keys of a line; false when it has more than the cut-off number of characters.
    bool char_keys(std::string_view line, Chars& chars) {
        const auto* s = reinterpret_cast<const unsigned char*>(line.data());
        const std::size_t n = line.size();
        // Most lines are ASCII: one character per byte, no decoding, and the vectors sized once instead of
        // grown character by character. A line of more bytes than the cut-off takes the general way, which
        // stops reading at the cut-off.
        if (n <= max_segment_chars && sys::is_ascii(line)) {
            // Here a character's index is its byte offset; "ab" gives offsets 0, 1, 2.
            chars.keys.resize(n);
            chars.offsets.resize(n + 1);
            for (std::size_t i = 0; i < n; ++i) {
                chars.keys[i] = key_of(s[i]);
                chars.offsets[i] = static_cast<std::uint32_t>(i);
            }
            chars.offsets[n] = static_cast<std::uint32_t>(n);
            return true;
        }
        chars.keys.clear();
        chars.offsets.clear();
        for (std::size_t i = 0; i < n;) {
            // Checked before each character, so a line of exactly max_segment_chars characters
            // passes and one with a single character more fails.
            if (chars.keys.size() == max_segment_chars)
                return false;
            chars.offsets.push_back(static_cast<std::uint32_t>(i));
            const char32_t c = next_char(s, n, i);
            chars.keys.push_back(key_of(c));
        }
        chars.offsets.push_back(static_cast<std::uint32_t>(n));
        return true;
    }

    std::uint32_t key_of(char32_t c) const {
        if (m_ws && is_white_space(c))
            return whitespace_key;
        if (m_case) {
            // ASCII upper case moves up 32, e.g. 'A' (65) becomes 'a' (97); from U+00C0 on,
            // lower_first decides, and everything else stays as it is.
            if (c >= 'A' && c <= 'Z')
                return c + 32;
            if (c >= 0xC0)
                return lower_first(c);
        }
        return c;
    }

    void build_side(std::string_view line, const Chars& chars, bool left_side, std::vector<Segment>& out) {
        const std::size_t first = out.size();
        auto piece = [&](std::size_t from, std::size_t to, bool changed) {
            if (from == to)
                return;
            const std::string_view text =
                line.substr(chars.offsets[from], chars.offsets[to] - chars.offsets[from]);
            // Touching pieces with the same flag merge by widening the previous view, which works
            // because pieces are cut in order; first keeps the left side's last segment from
            // absorbing the right side's first.
            if (out.size() > first && out.back().changed == changed) {
                Segment& last = out.back();
                last.text = std::string_view(last.text.data(), last.text.size() + text.size());
                return;
            }
            out.push_back({text, changed});
        };
        std::size_t pos = 0;
        for (const CommonRun& run : m_scratch.runs) {
            const std::size_t start = left_side ? run.left_start : run.right_start;
            piece(pos, start, true);
            // Text between runs is changed and text inside a run is common; e.g. "abc" against
            // "axc" with runs at (0,0,1) and (2,2,1) gives a, changed b, c on the left and a,
            // changed x, c on the right.
            piece(start, start + run.len, false);
            pos = start + run.len;
        }
        piece(pos, chars.keys.size(), true);
        // A changed piece made only of whitespace is shown as unchanged; merging has already run,
        // so it stays a separate segment beside the unchanged ones.
        if (!m_ws)
            return;
        for (std::size_t i = first; i < out.size(); ++i) {
            Segment& seg = out[i];
            if (seg.changed && all_white_space(seg.text))
                seg.changed = false;
        }
    }

    static bool all_white_space(std::string_view text) {
        const auto* s = reinterpret_cast<const unsigned char*>(text.data());
        for (std::size_t i = 0; i < text.size();)
            if (!is_white_space(next_char(s, text.size(), i)))
                return false;
        return true;
    }

    bool m_ws, m_case;
    SegmentScratch& m_scratch;
};

} // namespace

std::size_t build_segments(std::string_view left, std::string_view right, bool ignore_whitespace,
                           bool ignore_case, SegmentScratch& scratch) {
    scratch.out.clear();
    return SegmentBuilder(ignore_whitespace, ignore_case, scratch).build(left, right, scratch.out);
}

} // namespace tavlo::engine::detail
