#pragma once

// The text pairs of the text benchmarks, generated with fixed seeds so every run sees the same bytes:
// W1: two texts of 1,000,000 lines (about 26 MB each) that differ in 30 scattered lines, a third each
//     changed, inserted and deleted;
// W2: two texts of 20,000 lines with 400 scattered edits of the same three kinds;
// W3: two texts of 200,000 lines without a common line;
// W4: two texts of 1,000,000 lines with 1,000 scattered edits, too many for the cost limit of the
//     difference search, so that everything between the first and the last edit is one large gap.
// Shared by bench/engine_text_bench.cpp and bench/gen_text_data.cpp.

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::bench {

struct TextPair {
    std::string left;
    std::string right;
};

namespace detail {

inline constexpr std::array<std::string_view, 48> s_words = {
    "value", "index", "count", "total", "buffer", "offset", "length", "result", "state", "frame",
    "item",  "left",  "right", "node",  "entry",  "table",  "list",   "map",    "key",   "name",
    "path",  "size",  "line",  "text",  "read",   "write",  "open",   "close",  "push",  "pop",
    "find",  "sort",  "merge", "split", "join",   "copy",   "move",   "next",   "prev",  "first",
    "last",  "begin", "end",   "data",  "info",   "error",  "check",  "limit"};

// One line of program-like text, about 25 bytes on average, almost always unique thanks to its number.
inline void append_line(std::string& out, std::mt19937_64& rng, char tag = 0) {
    const std::size_t indent = (rng() % 4) * 4;
    out.append(indent, ' ');
    if (tag != 0)
        out.push_back(tag);
    const int words = 1 + static_cast<int>(rng() % 3);
    for (int w = 0; w < words; ++w) {
        if (w > 0)
            out.push_back(w == 1 ? '.' : '_');
        out.append(s_words[rng() % s_words.size()]);
    }
    out.append(" = ");
    out.append(std::to_string(rng() % 100000));
    out.append(";\n");
}

// Two texts of `lines` lines from one stream, the right one with `edits` scattered edits: each edit
// changes, inserts or deletes one line, at places spread evenly over the text with some jitter.
inline TextPair edited_pair(std::size_t lines, std::size_t edits, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::mt19937_64 edit_rng(seed ^ 0x5eed);
    struct Edit {
        std::size_t at;
        int kind; // 0 changed, 1 inserted before, 2 deleted
    };
    std::vector<Edit> plan;
    const std::size_t stride = lines / edits;
    for (std::size_t e = 0; e < edits; ++e)
        plan.push_back({e * stride + edit_rng() % (stride - 1), static_cast<int>(e % 3)});

    TextPair pair;
    pair.left.reserve(lines * 26 + 64);
    pair.right.reserve(lines * 26 + 64);
    std::size_t next = 0;
    std::string line;
    for (std::size_t i = 0; i < lines; ++i) {
        line.clear();
        append_line(line, rng);
        pair.left.append(line);
        if (next < plan.size() && plan[next].at == i) {
            switch (plan[next].kind) {
            case 0:
                append_line(pair.right, edit_rng, '~');
                break;
            case 1:
                append_line(pair.right, edit_rng, '+');
                pair.right.append(line);
                break;
            default:
                break; // deleted
            }
            ++next;
            continue;
        }
        pair.right.append(line);
    }
    return pair;
}

} // namespace detail

inline TextPair make_w1() {
    return detail::edited_pair(1'000'000, 30, 101);
}

inline TextPair make_w2() {
    return detail::edited_pair(20'000, 400, 102);
}

// Every left line starts (after its indent) with 'L', every right line with 'R': no line is common.
inline TextPair make_w3() {
    std::mt19937_64 left_rng(103), right_rng(104);
    TextPair pair;
    constexpr std::size_t lines = 200'000;
    pair.left.reserve(lines * 27);
    pair.right.reserve(lines * 27);
    for (std::size_t i = 0; i < lines; ++i) {
        detail::append_line(pair.left, left_rng, 'L');
        detail::append_line(pair.right, right_rng, 'R');
    }
    return pair;
}

inline TextPair make_w4() {
    return detail::edited_pair(1'000'000, 1'000, 105);
}

} // namespace tavlo::bench
