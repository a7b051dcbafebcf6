/*
 * Tests compare_lines through the rows it produces: their kinds and hunk counts, the fields of
 * each side, and the changed and unchanged segments of changed pairs under the whitespace and case
 * options. Further tests check lazily built segments shared between threads, RowSegmentBuilder
 * agreement with the table, and random-access iteration over Lines and DiffRows. Most tests go
 * through the local compare helper, so every such comparison is also checked against
 * check_diff_invariants. A last suite checks that same_lines agrees with an empty hunk list from
 * the full comparison.
 */
#include "engine/compare.hpp"
#include "engine/row_segments.hpp"
#include "tests/engine/diff_invariants.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <latch>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tavlo::engine {

// Lets gtest print RowKind values by name in failure messages. The array is indexed by the enum's
// integer value, so its order must follow the enum's.
void PrintTo(RowKind k, std::ostream* os) {
    static const char* names[] = {"Same", "Changed", "Removed", "Added"};
    *os << names[static_cast<int>(k)];
}

namespace {

using Kinds = std::vector<RowKind>;
using testing_support::check_diff_invariants;

constexpr auto Same = RowKind::Same;
constexpr auto Changed = RowKind::Changed;
constexpr auto Removed = RowKind::Removed;
constexpr auto Added = RowKind::Added;

struct Options {
    bool ws = false;
    bool icase = false;
};

// Every comparison made through this helper also expects check_diff_invariants to report no
// violation, given as the empty string.
TextDiff compare(const Lines& left, const Lines& right, Options opt = {}) {
    TextDiff diff = compare_lines(left, right, opt.ws, opt.icase);
    EXPECT_EQ(check_diff_invariants(diff, left, right, opt.ws), "");
    return diff;
}

Kinds kinds(const TextDiff& diff) {
    Kinds out;
    for (const DiffRow& row : diff.rows)
        out.push_back(row.kind);
    return out;
}

// "text" for an unchanged segment, "[text]" for a changed one.
std::string segments(const std::optional<RowSide>& side) {
    if (!side || !side->segments)
        return "<none>";
    std::string out;
    for (const Segment& seg : *side->segments)
        out += seg.changed ? "[" + std::string(seg.text) + "]" : std::string(seg.text);
    return out;
}

// Dereferences without checking, so it may only be called on a side that is present and has
// segments.
std::vector<Segment> segment_list(const std::optional<RowSide>& side) {
    return {side->segments->begin(), side->segments->end()};
}

// The expected field lists every row's kind in order. The hunks field is the expected number of
// hunks.
struct RowsCase {
    const char* name;
    Lines left, right;
    Options options;
    Kinds expected;
    std::size_t hunks;
};

TEST(CompareLines, RowsBlocksAndCounts) {
    // In "two blocks", the non-Same runs Changed, Removed and Added sit apart between Same rows,
    // giving 3 hunks. In the sigma case with both options, the blanks go first, so "ΟΣ ΟΣ" becomes
    // "ΟΣΟΣ" and only the last Σ lower-cases to ς. The key matches "οσος" but not "ος ος".
    const RowsCase cases[] = {
        {"two empty lists", {}, {}, {}, {}, 0},
        {"empty left", {}, {"a", "b", "c"}, {}, {Added, Added, Added}, 1},
        {"empty right", {"a", "b"}, {}, {}, {Removed, Removed}, 1},
        {"one changed line", {"A", "B", "C"}, {"A", "X", "C"}, {}, {Same, Changed, Same}, 1},
        {"removed last line", {"A", "B"}, {"A"}, {}, {Same, Removed}, 1},
        {"changed rows first, then removed", {"A", "B", "C"}, {"X", "Y"}, {}, {Changed, Changed, Removed}, 1},
        {"changed rows first, then added", {"A"}, {"X", "Y", "Z"}, {}, {Changed, Added, Added}, 1},
        {"two blocks",
         {"a", "b", "c", "d", "e"},
         {"a", "x", "c", "e", "f"},
         {},
         {Same, Changed, Same, Removed, Same, Added},
         3},
        {"whitespace ignored anywhere",
         {"a b", "\tc\u3000d \u00A0"},
         {"ab", "cd"},
         {true, false},
         {Same, Same},
         0},
        {"whitespace counts without the option", {"a b"}, {"ab"}, {}, {Changed}, 1},
        {"case ignored", {"ABC", "\u00C9t\u00C9"}, {"abc", "\u00E9t\u00E9"}, {false, true}, {Same, Same}, 0},
        {"capital sigma at a word's end lower-cases to the final sigma",
         {"\u039F\u0394\u039F\u03A3", "\u039F\u0394\u039F\u03A3"},
         {"\u03BF\u03B4\u03BF\u03C3", "\u03BF\u03B4\u03BF\u03C2"},
         {false, true},
         {Changed, Same},
         1},
        {"whitespace goes before case mapping, so the sigma is no longer final",
         {"\u039F\u03A3 \u039F\u03A3", "\u039F\u03A3 \u039F\u03A3"},
         {"\u03BF\u03C3\u03BF\u03C2", "\u03BF\u03C2 \u03BF\u03C2"},
         {true, true},
         {Same, Changed},
         1},
        {"full mapping: one character may become several", {"\u0130"}, {"i\u0307"}, {false, true}, {Same}, 0},
        {"bytes that are not UTF-8 compare as they are",
         {"\xFF", "a\xC3"},
         {"\xFE", "a\xC3"},
         {true, true},
         {Changed, Same},
         1},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TextDiff diff = compare(c.left, c.right, c.options);
        EXPECT_EQ(kinds(diff), c.expected);
        EXPECT_EQ(diff.hunks.size(), c.hunks);
    }
}

// A block of three left lines against two right ones pairs the first two as Changed and leaves the
// third Removed. All three form the hunk {0, 3}.
TEST(CompareLines, RowFieldsOfABlock) {
    const TextDiff diff = compare({"A", "B", "C"}, {"X", "Y"});
    ASSERT_EQ(diff.rows.size(), 3u);
    EXPECT_EQ(diff.hunks, (std::vector<Hunk>{{0, 3}}));
    EXPECT_EQ(diff.changed, 2u);
    EXPECT_EQ(diff.removed, 1u);
    EXPECT_EQ(diff.added, 0u);
    const DiffRow second = diff.rows[1];
    EXPECT_EQ(second.hunk, 0u);
    EXPECT_EQ(second.left->text, "B");
    EXPECT_EQ(second.left->line_no, 2u);
    EXPECT_EQ(second.right->text, "Y");
    EXPECT_EQ(second.right->line_no, 2u);
    const DiffRow third = diff.rows[2];
    EXPECT_EQ(third.left->text, "C");
    EXPECT_EQ(third.left->line_no, 3u);
    EXPECT_FALSE(third.right.has_value());
    // Only changed pairs get segments: the Removed row's left side has none, and neither does the
    // Same row below, which also belongs to no hunk.
    EXPECT_FALSE(third.left->segments.has_value());

    const TextDiff same = compare({"A", "B"}, {"A"});
    EXPECT_FALSE(same.rows[0].hunk.has_value());
    EXPECT_FALSE(same.rows[0].left->segments.has_value());
    EXPECT_EQ(same.rows[1].left->line_no, 2u);
}

// With both options, the keys "ab" and "x" make the rows Same, but each side still shows its own
// original line.
TEST(CompareLines, RowTextIsTheLineNotTheKey) {
    const TextDiff diff = compare({"a b", "X"}, {"ab", "x"}, {true, true});
    ASSERT_EQ(kinds(diff), (Kinds{Same, Same}));
    EXPECT_EQ(diff.rows[0].left->text, "a b");
    EXPECT_EQ(diff.rows[0].right->text, "ab");
    EXPECT_EQ(diff.rows[1].left->text, "X");
}

struct SegmentCase {
    const char* name;
    std::string left, right;
    Options options;
    std::string left_segments, right_segments;
};

std::string repeat(std::string_view piece, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += piece;
    return out;
}

// Lines over 2,000 characters are not split; each side becomes one changed segment. "wide" is
// 1,000 ASCII letters plus 1,000 two-byte characters, 2,000 characters in 3,000 bytes. It is still
// compared: the common "x" stays unchanged and the rest is changed. Counting bytes would have put
// it over the cut-off.
TEST(CompareLines, SegmentsOfChangedPairs) {
    const std::string a2001(2001, 'a'), a2000(2000, 'a'), a1999(1999, 'a');
    // 2,000 characters in 3,000 bytes.
    const std::string wide = std::string(1000, 'x') + repeat("\u00E9", 1000);
    const SegmentCase cases[] = {
        {"one blank against two", "foo bar", "foo  bar", {}, "foo bar", "foo [ ]bar"},
        {"empty line against x", "", "x", {}, "", "[x]"},
        {"changed middle", "hello world", "hello there world", {}, "hello world", "hello [there ]world"},
        {"multi-byte characters are whole", "a\u00E9b", "a\u00E8b", {}, "a[\u00E9]b", "a[\u00E8]b"},
        {"over 2,000 characters: one changed segment per side", a2001, "a", {}, "[" + a2001 + "]", "[a]"},
        {"empty line beside a long one still gets its segment", "", a2001, {}, "[]", "[" + a2001 + "]"},
        {"2,000 characters are still compared", a2000, a1999, {}, a1999 + "[a]", a1999},
        {"the cut-off counts characters, not bytes", wide, "x", {}, "x[" + wide.substr(1) + "]", "x"},
        {"case-insensitive characters: first character of the lower-case mapping",
         "\u0130X\u00C9",
         "ix\u00E9Q",
         {false, true},
         "\u0130X\u00C9",
         "ix\u00E9[Q]"},
        {"all whitespace characters are equal to each other",
         "a\tb c",
         "a b\u3000d",
         {true, false},
         "a\tb [c]",
         "a b\u3000[d]"},
        {"malformed bytes are characters of their own", "a\xFF\xFE", "a\xFE", {}, "a[\xFF]\xFE", "a\xFE"},
    };
    // Each case is a single pair, which must come out as exactly one Changed row before its
    // segments are read.
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TextDiff diff = compare(Lines{c.left}, Lines{c.right}, c.options);
        ASSERT_EQ(kinds(diff), (Kinds{Changed}));
        // Compared as booleans first: a failure must not print lines of thousands of characters.
        const std::string left = segments(diff.rows[0].left), right = segments(diff.rows[0].right);
        EXPECT_TRUE(left == c.left_segments) << (left.size() < 200 ? left : "(long)");
        EXPECT_TRUE(right == c.right_segments) << (right.size() < 200 ? right : "(long)");
    }
}

// Under the whitespace option, the blanks inserted on the right count as unchanged. They stay a
// segment of their own between "a" and "b" rather than being merged with them, and only "c"
// remains changed.
TEST(CompareLines, WhitespaceOnlySegmentsBecomeUnchangedWithoutMerging) {
    const TextDiff diff = compare({"ab"}, {"a  bc"}, {true, false});
    const DiffRow row = diff.rows[0];
    ASSERT_EQ(row.kind, Changed);
    EXPECT_EQ(std::vector<Segment>(row.left->segments->begin(), row.left->segments->end()),
              (std::vector<Segment>{{"ab", false}}));
    EXPECT_EQ(std::vector<Segment>(row.right->segments->begin(), row.right->segments->end()),
              (std::vector<Segment>{{"a", false}, {"  ", false}, {"b", false}, {"c", true}}));

    // Without the option the blanks stay changed, and segments alternate.
    const TextDiff plain = compare({"ab"}, {"a  bc"});
    EXPECT_EQ(segments(plain.rows[0].right), "a[  ]b[c]");
}

// The DecodedText inputs are destroyed before the result is read, and the copy is read after the
// original is reset. So the rows' text and segments must not depend on either of them.
TEST(CompareLines, ResultOutlivesItsInputs) {
    TextDiff diff;
    {
        DecodedText left = DecodedText::from_utf8("l", "keep\nold line\n");
        DecodedText right = DecodedText::from_utf8("r", "keep\nnew line\n");
        diff = compare_lines(left.lines, right.lines, false, false);
    }
    const TextDiff copy = diff;
    diff = TextDiff{};
    ASSERT_EQ(copy.rows.size(), 2u);
    EXPECT_EQ(copy.rows[0].left->text, "keep");
    EXPECT_EQ(segments(copy.rows[1].left), "[old] line");
    EXPECT_EQ(segments(copy.rows[1].right), "[new] line");

    // Without segments, a changed side still has its text and line number.
    const auto bare = copy.rows.right(1, WithSegments::No);
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->text, "new line");
    EXPECT_EQ(bare->line_no, 2u);
    EXPECT_FALSE(bare->segments.has_value());
}

// A builder outside the table, reused from row to row in any order, gives every changed row the
// segments the table hands out, under every option, for lines beyond the cut-off too.
TEST(CompareLines, RowSegmentBuilderGivesTheTablesSegments) {
    const std::vector<std::string> words = {"a", "b", " ", "\t", "X", "x", "\u03A3", "\u03C3", "\xFF", "ab"};
    std::mt19937 rng(5);
    auto random_line = [&] {
        std::string line;
        for (int i = rng() % 15; i > 0; --i)
            line += words[rng() % words.size()];
        return line;
    };
    std::vector<std::string> l(400), r(380);
    for (auto& s : l)
        s = random_line();
    for (auto& s : r)
        s = random_line();
    l[7] = std::string(2001, 'a');
    r[7] = std::string(1999, 'a');
    const Lines left(l), right(r);
    for (const Options opt : {Options{}, Options{true, false}, Options{false, true}, Options{true, true}}) {
        SCOPED_TRACE(testing::Message() << opt.ws << opt.icase);
        const TextDiff diff = compare_lines(left, right, opt.ws, opt.icase);
        ASSERT_GT(diff.changed, 100u);
        RowSegmentBuilder builder;
        for (std::size_t step = 0; step < diff.rows.size(); ++step) {
            // Multiplying by 37 visits rows out of order, so the builder must not rely on state
            // left from the row before.
            const std::size_t i = (step * 37) % diff.rows.size(); // not in row order
            if (diff.rows.kind(i) != Changed)
                continue;
            builder.build(diff.rows, i);
            const DiffRow row = diff.rows[i];
            ASSERT_EQ(std::vector<Segment>(builder.left().begin(), builder.left().end()),
                      segment_list(row.left))
                << "row " << i;
            ASSERT_EQ(std::vector<Segment>(builder.right().begin(), builder.right().end()),
                      segment_list(row.right))
                << "row " << i;
        }
    }
}

// ASCII lines get their character keys straight from the bytes; a line with any other character goes
// through the decoder. Appending the same non-ASCII character to both lines of a pair adds one common
// element after everything, which the comparison takes off as common suffix before it looks at the rest:
// the segments are those of the bare pair with that character joined to the end as unchanged. So the
// two routes must give the same segments, under every option.
TEST(CompareLines, AsciiLinesGetTheSegmentsOfTheDecoder) {
    const std::string alphabet = "aAbBxX \t\r=;";
    const std::string tail = "\u00E9";
    std::mt19937 rng(211);
    auto random_line = [&] {
        std::string line(rng() % 30, ' ');
        for (char& c : line)
            c = alphabet[rng() % alphabet.size()];
        return line;
    };
    std::size_t changed = 0;
    for (int iter = 0; iter < 3000; ++iter) {
        const std::string l = random_line(), r = random_line();
        // iter cycles through all four option combinations: bit 0 of iter mod 4 turns on the
        // whitespace option, bit 1 the case option.
        const Options opt{iter % 2 == 1, iter % 4 >= 2};
        SCOPED_TRACE(testing::Message() << iter << " [" << l << "] [" << r << "]");
        const TextDiff ascii = compare(Lines{l}, Lines{r}, opt);
        const TextDiff decoded = compare(Lines{l + tail}, Lines{r + tail}, opt);
        ASSERT_EQ(kinds(ascii), kinds(decoded));
        if (kinds(ascii) != Kinds{Changed})
            continue;
        ++changed;
        for (const bool left : {true, false}) {
            const std::vector<Segment> bare = segment_list(left ? ascii.rows[0].left : ascii.rows[0].right);
            std::vector<Segment> with_tail =
                segment_list(left ? decoded.rows[0].left : decoded.rows[0].right);
            ASSERT_FALSE(with_tail.empty());
            // The appended character must end the last segment and be unchanged. After it is cut
            // off, an empty segment is dropped, so that a tail which formed a segment of its own
            // does not leave an extra entry.
            Segment& last = with_tail.back();
            ASSERT_FALSE(last.changed);
            ASSERT_TRUE(last.text.ends_with(tail));
            last.text.remove_suffix(tail.size());
            if (last.text.empty())
                with_tail.pop_back();
            EXPECT_EQ(with_tail, bare);
        }
    }
    // Guards against a generator that yields too few changed pairs for the comparison above to
    // mean anything.
    EXPECT_GT(changed, 2000u);
}

// Segments are built on first access and cached in the shared table. Threads that fetch the rows of
// one TextDiff at once, in different orders and through different accessors, must all get the one
// cached list of each row, equal to what a fresh comparison of the same lines gives.
TEST(CompareLines, LazySegmentsAreSharedAndEqualAcrossThreads) {
    const std::vector<std::string> words = {"a", "b", "c",      " ",      "  ",   "\t",
                                            "X", "x", "\u03A3", "\u00E9", "\xFF", "ab"};
    std::mt19937 rng(99);
    auto random_line = [&] {
        std::string line;
        for (int i = rng() % 12; i > 0; --i)
            line += words[rng() % words.size()];
        return line;
    };
    std::vector<std::string> l(1500), r(1400);
    for (auto& s : l)
        s = random_line();
    for (auto& s : r)
        s = random_line();
    const Lines left(l), right(r);

    constexpr std::size_t thread_count = 8;
    for (const Options opt : {Options{}, Options{true, true}}) {
        SCOPED_TRACE(opt.ws);
        const TextDiff shared = compare_lines(left, right, opt.ws, opt.icase);
        ASSERT_GT(shared.changed, 500u);
        const std::size_t n = shared.rows.size();
        // seen[t][i]: where thread t found row i's left and right segments.
        std::vector<std::vector<std::pair<const Segment*, const Segment*>>> seen(
            thread_count, std::vector<std::pair<const Segment*, const Segment*>>(n));
        // The latch holds every thread until all have started, so the first accesses to each row's
        // segments actually overlap.
        std::latch start(thread_count);
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < thread_count; ++t) {
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                for (std::size_t step = 0; step < n; ++step) {
                    // Even threads walk forwards, odd ones backwards, each from its own start.
                    const std::size_t k = (step + t * 97) % n;
                    const std::size_t i = t % 2 == 0 ? k : n - 1 - k;
                    std::optional<RowSide> a, b;
                    // Every third thread reads whole rows with operator[]; the others fetch the
                    // right side before the left through the side accessors. Each access path thus
                    // races with the others.
                    if (t % 3 == 0) {
                        const DiffRow row = shared.rows[i];
                        a = row.left;
                        b = row.right;
                    } else {
                        b = shared.rows.right(i);
                        a = shared.rows.left(i);
                    }
                    // Records the address of the segment data, or null when a side has none, so
                    // identity can be compared after the join.
                    seen[t][i] = {a && a->segments ? a->segments->data() : nullptr,
                                  b && b->segments ? b->segments->data() : nullptr};
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();

        const TextDiff fresh = compare_lines(left, right, opt.ws, opt.icase);
        ASSERT_EQ(fresh.rows.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            const DiffRow mine = shared.rows[i], theirs = fresh.rows[i];
            ASSERT_EQ(mine.kind, theirs.kind);
            if (mine.kind != Changed)
                continue;
            for (std::size_t t = 0; t < thread_count; ++t) {
                // Every thread must have seen the same address as the final row, which shows one
                // cached list per side rather than a list built per access.
                ASSERT_EQ(seen[t][i].first, mine.left->segments->data()) << "row " << i << ", thread " << t;
                ASSERT_EQ(seen[t][i].second, mine.right->segments->data()) << "row " << i << ", thread " << t;
            }
            // The cached segments must also equal those of a fresh comparison, so building them
            // concurrently changed nothing.
            ASSERT_EQ(segment_list(mine.left), segment_list(theirs.left)) << "row " << i;
            ASSERT_EQ(segment_list(mine.right), segment_list(theirs.right)) << "row " << i;
        }
    }
}

// Lines and rows serve the standard algorithms as random-access ranges, in both directions.
TEST(CompareLines, LinesAndRowsAreRandomAccessRanges) {
    static_assert(std::ranges::random_access_range<Lines>);
    static_assert(std::ranges::random_access_range<DiffRows>);
    const Lines left{"a", "b", "c", "d"}, right{"a", "x", "c"};
    const TextDiff diff = compare(left, right);

    std::vector<std::string_view> backwards(std::make_reverse_iterator(left.end()),
                                            std::make_reverse_iterator(left.begin()));
    EXPECT_EQ(backwards, (std::vector<std::string_view>{"d", "c", "b", "a"}));
    EXPECT_EQ(left.end() - left.begin(), 4);
    EXPECT_EQ(left.begin()[2], "c");
    EXPECT_EQ(*(left.end() - 1), "d");

    const DiffRows& rows = diff.rows;
    ASSERT_EQ(rows.end() - rows.begin(), static_cast<std::ptrdiff_t>(rows.size()));
    Kinds reversed;
    // Walks back from end() with prefix decrement, which a random-access iterator must support.
    for (auto it = rows.end(); it != rows.begin();)
        reversed.push_back((*--it).kind);
    EXPECT_EQ(reversed, (Kinds{Removed, Same, Changed, Same}));
    auto changed = std::ranges::find_if(rows, [](const DiffRow& r) { return r.kind == Changed; });
    ASSERT_NE(changed, rows.end());
    EXPECT_EQ(changed - rows.begin(), 1);
    // changed[1] indexes relative to the iterator: the row after the changed one is the Same row
    // "c".
    EXPECT_EQ(changed[1].left->text, "c");
    EXPECT_LT(rows.begin(), changed);
}

TEST(CompareLines, PackedRowsStayWithin24Bytes) {
    EXPECT_LE(sizeof(detail::PackedRow), 24u);
}

// Random line lists over a small vocabulary, with every option combination: the invariants hold, and
// Same rows pair lines with equal keys (checked here for the plain comparison, where keys are texts).
TEST(CompareLines, InvariantsOnRandomInputs) {
    const std::vector<std::string> vocabulary = {"",  "a",     "A",      "a b",    "ab",
                                                 " ", "x y z", "\u03A3", "\u03C3", "\xFF"};
    std::mt19937 rng(42);
    for (int iter = 0; iter < 400; ++iter) {
        std::vector<std::string> l(rng() % 12), r(rng() % 12);
        for (auto& s : l)
            s = vocabulary[rng() % vocabulary.size()];
        for (auto& s : r)
            s = vocabulary[rng() % vocabulary.size()];
        const Lines left(l), right(r);
        for (int opt = 0; opt < 4; ++opt) {
            SCOPED_TRACE(iter * 4 + opt);
            const TextDiff diff = compare(left, right, {(opt & 1) != 0, (opt & 2) != 0});
            // Only the plain comparison's keys are the texts themselves; under an option, Same
            // rows may pair texts that differ.
            if (opt == 0) {
                for (const DiffRow& row : diff.rows) {
                    if (row.kind == Same) {
                        EXPECT_EQ(row.left->text, row.right->text);
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace tavlo::engine

namespace tavlo::engine {
namespace {

// same_lines is the walk's shortcut for "compare_lines finds no block"; it must agree on every input,
// under every combination of options.
TEST(SameLines, AgreesWithTheFullComparison) {
    // The cases include empty lists, reordered lines, whitespace and case variants, Unicode
    // whitespace and case mappings, and malformed bytes.
    struct Case {
        Lines left, right;
    };
    const Case cases[] = {
        {{}, {}},
        {{"a"}, {}},
        {{""}, {}},
        {{"a", "b"}, {"a", "b"}},
        {{"a", "b"}, {"b", "a"}},
        {{"a b"}, {"ab"}},
        {{"a\tb "}, {" a b"}},
        {{"Hello"}, {"hELLO"}},
        {{"ΣΑΣ"}, {"σας"}}, // final sigma under the full lower-case mapping
        {{"Straße"}, {"STRASSE"}},
        {{"a\u3000b"}, {"ab"}},     // an ideographic space is White_Space
        {{"caf\xe9"}, {"caf\xc9"}}, // malformed bytes compare as themselves
        {{"caf\xe9"}, {"caf\xe9"}},
        {{"x", " "}, {"x", ""}},
        {{"x", " "}, {"x"}},
    };
    for (bool ws : {false, true}) {
        for (bool ic : {false, true}) {
            for (std::size_t i = 0; i < std::size(cases); ++i) {
                SCOPED_TRACE(testing::Message() << "case " << i << " ws " << ws << " case " << ic);
                const auto& c = cases[i];
                EXPECT_EQ(same_lines(c.left, c.right, ws, ic),
                          compare_lines(c.left, c.right, ws, ic).hunks.empty());
                // Both argument orders are checked, so same_lines must agree with the full
                // comparison when the sides are swapped too.
                EXPECT_EQ(same_lines(c.right, c.left, ws, ic),
                          compare_lines(c.right, c.left, ws, ic).hunks.empty());
            }
        }
    }
}

} // namespace
} // namespace tavlo::engine
