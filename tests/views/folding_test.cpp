/*
 * Checks views::fold_rows, which turns a comparison's rows into a display list where long runs of
 * unchanged rows collapse into folds, and the DisplayList it returns. Comparisons are built from a
 * string of row kinds, and results are printed in a compact notation so that each case reads as
 * one string. The cases show three rows of context kept beside every difference, a hidden run
 * needing at least two rows, and a fold opening only when its start row is in the expanded set.
 */
#include "views/folding.hpp"
#include "views_fixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tavlo;
using views::DisplayItem;
using views::DisplayList;

namespace {

// Builds a comparison whose rows have the given kinds: 's' same, 'c' changed, 'r' removed, 'a' added.
engine::TextDiff diff_with_kinds(std::string_view kinds) {
    std::string left, right;
    int n = 0;
    for (char k : kinds) {
        const std::string line = "line" + std::to_string(n++) + "\n";
        switch (k) {
        case 's':
            left += line;
            right += line;
            break;
        // The line keeps its number on both sides and differs only by prefix, so compare_lines
        // pairs the two as one changed row; FoldRows.Cases checks this through kinds_of.
        case 'c':
            left += "old " + line;
            right += "new " + line;
            break;
        case 'r':
            left += line;
            break;
        case 'a':
            right += line;
            break;
        }
    }
    engine::TextDiff diff = engine::compare_lines(engine::split_lines(left).lines,
                                                  engine::split_lines(right).lines, false, false);
    return diff;
}

std::string kinds_of(const engine::TextDiff& diff) {
    std::string s;
    for (std::size_t i = 0; i < diff.rows.size(); ++i)
        s.push_back("scra"[static_cast<int>(diff.rows.kind(i))]);
    return s;
}

// "R0 R1 F4:2 R6" notation.
std::string show(const DisplayList& items) {
    std::string s;
    for (const DisplayItem& item : items) {
        if (!s.empty())
            s += ' ';
        // A fold prints its first row and how many rows it hides; a row prints its own index.
        s += item.is_fold() ? "F" + std::to_string(item.start()) + ":" + std::to_string(item.count)
                            : "R" + std::to_string(item.row);
    }
    return s;
}

struct FoldCase {
    const char* kinds;
    std::set<std::uint64_t> expanded;
    const char* expected;
};

} // namespace

TEST(FoldRows, Cases) {
    const std::string s10(10, 's');
    // Take "cssssssssc": rows 1–3 and 6–8 stay as context, which leaves rows 4 and 5 as F4:2. With
    // only seven same rows, just row 4 would be hidden, too few to fold. Expanding 4 opens the
    // fold; 5 is not a fold start and changes nothing.
    const std::vector<FoldCase> cases = {
        {"", {}, ""},
        {"sssssssssr", {}, "F0:6 R6 R7 R8 R9"},
        {"ssssssssssr", {}, "F0:7 R7 R8 R9 R10"},
        {"assssssssss", {}, "R0 R1 R2 R3 F4:7"},
        {"csssssssc", {}, "R0 R1 R2 R3 R4 R5 R6 R7 R8"},
        {"cssssssssc", {}, "R0 R1 R2 R3 F4:2 R6 R7 R8 R9"},
        {"cssssssssc", {4}, "R0 R1 R2 R3 R4 R5 R6 R7 R8 R9"},
        {"cssssssssc", {5}, "R0 R1 R2 R3 F4:2 R6 R7 R8 R9"},
        {"ssssc", {}, "R0 R1 R2 R3 R4"},
        {"sssssc", {}, "F0:2 R2 R3 R4 R5"},
        {"sssssscssssssssc", {}, "F0:3 R3 R4 R5 R6 R7 R8 R9 F10:2 R12 R13 R14 R15"},
        {"sssssscssssssssc", {10}, "F0:3 R3 R4 R5 R6 R7 R8 R9 R10 R11 R12 R13 R14 R15"},
    };
    for (const FoldCase& c : cases) {
        engine::TextDiff diff = diff_with_kinds(c.kinds);
        // Confirms the rows came out as the requested kinds, since the expected strings assume
        // them.
        ASSERT_EQ(kinds_of(diff), c.kinds);
        EXPECT_EQ(show(views::fold_rows(diff.rows, c.expanded)), c.expected) << c.kinds;
    }
}

TEST(FoldRows, EqualTextsAreNeverFolded) {
    engine::TextDiff diff = diff_with_kinds(std::string(10000, 's'));
    // 10,000 same rows have no difference to give context to, yet stay as 10,000 single rows and
    // are not folded.
    DisplayList items = views::fold_rows(diff.rows, {});
    ASSERT_EQ(items.size(), 10000u);
    EXPECT_EQ(items, views::identity_rows(10000));
}

TEST(FoldRows, CoversEveryRowOnceAndNeverHidesADifference) {
    const char* kinds = "ssssssssscsssssssssssrraassssssssscssssss";
    engine::TextDiff diff = diff_with_kinds(kinds);
    DisplayList items = views::fold_rows(diff.rows, {});
    std::uint64_t next = 0;
    bool last_was_fold = false;
    // Items must be contiguous in key order, and no fold may follow another. Every fold must hide
    // at least fold_min_hidden rows, all of them Same, and the keys must end exactly at the row
    // count.
    for (const DisplayItem& item : items) {
        ASSERT_EQ(item.key(), next);
        if (item.is_fold()) {
            EXPECT_FALSE(last_was_fold);
            EXPECT_GE(item.count, views::fold_min_hidden);
            for (std::uint64_t k = item.start(); k < item.start() + item.count; ++k)
                EXPECT_EQ(diff.rows.kind(k), engine::RowKind::Same);
            next += item.count;
        } else {
            ++next;
        }
        last_was_fold = item.is_fold();
    }
    EXPECT_EQ(next, diff.rows.size());
}

// Items by index and by key agree with the items in order, across runs of rows and folds.
TEST(DisplayList, IndexAndKeyLookupsAcrossRuns) {
    // Rows 7 and 8 are removed, leaving context at 4–6 and 9–11 with folds on either side.
    engine::TextDiff diff = diff_with_kinds("sssssssrrsssssssssss");
    DisplayList items = views::fold_rows(diff.rows, {});
    ASSERT_EQ(show(items), "F0:4 R4 R5 R6 R7 R8 R9 R10 R11 F12:8");
    std::size_t i = 0;
    for (const DisplayItem& item : items)
        EXPECT_EQ(items[i++], item);
    EXPECT_EQ(i, items.size());

    // key → number of items whose key is at most it
    const std::vector<std::pair<std::uint64_t, std::size_t>> up_to = {
        {0, 1}, {3, 1}, {4, 2}, {7, 5}, {11, 9}, {12, 10}, {19, 10}, {1000, 10}};
    // A fold counts as one item, so keys 0–3 all count only F0:4. Keys past the end count every
    // item.
    for (const auto& [key, count] : up_to)
        EXPECT_EQ(items.count_up_to(key), count) << key;

    // An empty list counts nothing. every_row(50) counts key + 1 items, up to its size.
    EXPECT_EQ(DisplayList().count_up_to(0), 0u);
    EXPECT_EQ(DisplayList::every_row(50).count_up_to(9), 10u);
    EXPECT_EQ(DisplayList::every_row(50).count_up_to(70), 50u);
    EXPECT_EQ(DisplayList::every_row(50)[49], DisplayItem::make_row(49));
}

TEST(DisplayList, RowsAppendedPieceByPieceEqualOneRun) {
    // A zero-length run adds nothing, and adjacent runs compare equal to one run over the same
    // rows.
    DisplayList pieces;
    pieces.append_rows(0, 2);
    pieces.append_rows(2, 0);
    pieces.append_rows(2, 3);
    EXPECT_EQ(pieces, DisplayList::every_row(5));
    EXPECT_EQ(pieces.size(), 5u);

    DisplayList gap;
    gap.append_rows(0, 2);
    gap.append_fold(2, 2);
    gap.append_rows(4, 1);
    // A fold in the middle makes the list differ from plain rows, even though its items still end
    // at row 4.
    EXPECT_NE(gap, DisplayList::every_row(3));
    EXPECT_EQ(show(gap), "R0 R1 F2:2 R4");
}
