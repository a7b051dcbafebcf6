/*
 * Checks the layout engine's flex, block and absolute placement against hand-worked sizes. Each
 * test asks for leaf layouts first, then a parent holding their ids. It runs compute_layout on the
 * root with the available space, and reads each node's final bounds. Small helpers build
 * fixed-size styles, flex rows, growing items and measured leaves whose size comes from a
 * callback.
 */
#include "ui/layout.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace tavlo::ui;

namespace {

// A flex row with a fixed size, used as the parent in most tests.
Style row(float w, float h) {
    Style s;
    s.display = Display::Flex;
    s.direction = FlexDirection::Row;
    s.size = {Length::px(w), Length::px(h)};
    return s;
}

Style fixed(float w, float h) {
    Style s;
    s.size = {Length::px(w), Length::px(h)};
    return s;
}

// Basis 0 means the item's whole main size comes from its share of free space.
Style growing() {
    Style s;
    s.grow = 1;
    s.shrink = 1;
    s.basis = Length::px(0);
    return s;
}

// A leaf whose content is a fixed width of unbreakable text.
MeasureFn content(float w, float h) {
    // The engine passes a known width or height when it has settled one; otherwise the leaf
    // reports its natural w × h.
    return
        [w, h](std::optional<float> kw, std::optional<float> kh, std::optional<float>, std::optional<float>) {
            return Size{kw.value_or(w), kh.value_or(h)};
        };
}

Bounds box(float x, float y, float w, float h) {
    return {{x, y}, {w, h}};
}

} // namespace

TEST(Layout, GrowTakesWhatIsLeftAfterFixedItemsAndGaps) {
    LayoutEngine e;
    LayoutId a = e.request_layout(fixed(50, 20), {});
    LayoutId b = e.request_layout(growing(), {});
    LayoutId c = e.request_layout(fixed(70, 20), {});
    Style s = row(300, 100);
    s.gap = {10, 10};
    LayoutId ids[] = {a, b, c};
    LayoutId root = e.request_layout(s, ids);
    // Free space is 300 − 50 − 70 − 2 × 10 = 160, so b starts at 50 + 10 = 60 and c at 60 + 160 +
    // 10 = 230.
    e.compute_layout(root, {1000, 1000});
    EXPECT_EQ(e.bounds(a), box(0, 0, 50, 20));
    // Stretched across the row, since b has no height of its own.
    EXPECT_EQ(e.bounds(b), box(60, 0, 160, 100));
    EXPECT_EQ(e.bounds(c), box(230, 0, 70, 20));
}

TEST(Layout, GrowDistributesFreeSpaceOnTopOfTheBasis) {
    LayoutEngine e;
    Style a = growing(), b = growing();
    a.basis = Length::px(100);
    b.basis = Length::px(50);
    b.grow = 2;
    LayoutId ia = e.request_layout(a, {}), ib = e.request_layout(b, {});
    LayoutId ids[] = {ia, ib};
    LayoutId root = e.request_layout(row(300, 10), ids);
    // The bases sum to 150 of 300, so growing 1:2 adds 50 to a's 100 and 100 to b's 50, making
    // both 150 wide.
    e.compute_layout(root, {300, 10});
    // 150 free: a gets a third, b two thirds.
    EXPECT_FLOAT_EQ(e.bounds(ia).size.width, 150);
    EXPECT_FLOAT_EQ(e.bounds(ib).size.width, 150);
    EXPECT_FLOAT_EQ(e.bounds(ib).origin.x, 150);
}

TEST(Layout, ShrinkInProportionToTheBasisAndRespectsFlexNone) {
    LayoutEngine e;
    Style a = fixed(150, 10), b = fixed(50, 10), keep = fixed(100, 10);
    keep.shrink = 0;
    LayoutId ia = e.request_layout(a, {}), ib = e.request_layout(b, {}), ik = e.request_layout(keep, {});
    LayoutId ids[] = {ia, ib, ik};
    LayoutId root = e.request_layout(row(200, 10), ids);
    // The weights are basis × shrink, 150:50; keep, with shrink 0, is placed after 75 + 25 = 100.
    e.compute_layout(root, {200, 10});
    // 100 too much, taken 3:1 from a and b; keep stays.
    EXPECT_FLOAT_EQ(e.bounds(ia).size.width, 75);
    EXPECT_FLOAT_EQ(e.bounds(ib).size.width, 25);
    EXPECT_FLOAT_EQ(e.bounds(ik).size.width, 100);
    EXPECT_FLOAT_EQ(e.bounds(ik).origin.x, 100);
}

TEST(Layout, AutomaticMinimumKeepsContentUnlessMinIsZeroOrOverflowHidden) {
    struct Case {
        const char* name;
        void (*tweak)(Style&);
        float expected;
    } cases[] = {
        {"auto minimum", [](Style&) {}, 192},
        {"min width 0", [](Style& s) { s.min_size.width = Length::px(0); }, 100},
        {"overflow hidden", [](Style& s) { s.overflow_x = Overflow::Hidden; }, 100},
    };
    for (const auto& c : cases) {
        LayoutEngine e;
        Style s;
        c.tweak(s);
        // The leaf wants 192 in a row of 100; only an explicit zero minimum or hidden overflow
        // lets it shrink to fit.
        LayoutId text = e.request_measured_layout(s, content(192, 20));
        LayoutId ids[] = {text};
        LayoutId root = e.request_layout(row(100, 20), ids);
        e.compute_layout(root, {100, 20});
        EXPECT_FLOAT_EQ(e.bounds(text).size.width, c.expected) << c.name;
    }
}

TEST(Layout, MinHeightZeroLetsAGrowingColumnChildBeSmallerThanItsContent) {
    LayoutEngine e;
    Style body = growing();
    body.min_size.height = Length::px(0);
    LayoutId inner = e.request_layout(fixed(10, 500), {});
    LayoutId inner_ids[] = {inner};
    LayoutId ib = e.request_layout(body, inner_ids);
    LayoutId bar = e.request_layout(fixed(10, 28), {});
    Style col = row(100, 200);
    col.direction = FlexDirection::Column;
    LayoutId ids[] = {ib, bar};
    LayoutId root = e.request_layout(col, ids);
    e.compute_layout(root, {100, 200});
    // The body gets 200 − 28 = 172 and ignores its 500-high child because its minimum height is
    // zero. It stretches to the full 100 width, while bar keeps its own width of 10.
    EXPECT_EQ(e.bounds(ib), box(0, 0, 100, 172));
    EXPECT_EQ(e.bounds(bar), box(0, 172, 10, 28));
}

TEST(Layout, PaddingBorderAndPercentages) {
    LayoutEngine e;
    Style child;
    child.size = {Length::percent(50), Length::percent(100)};
    LayoutId c = e.request_layout(child, {});
    Style s = fixed(220, 120);
    s.display = Display::Flex;
    s.padding = {8, 12, 8, 8};
    s.border_widths = Edges<float>::all(1);
    LayoutId ids[] = {c};
    LayoutId root = e.request_layout(s, ids);
    // The third argument offsets the whole tree, so every bounds read back is in that shifted
    // space. The padding is given as top, right, bottom, left, so the horizontal insets are 12 +
    // 8.
    e.compute_layout(root, {1000, 1000}, {5, 5});
    // Content box: 220 - 20 - 2 = 198 wide, 120 - 16 - 2 = 102 high, starting at 5 + 1 + 8.
    EXPECT_EQ(e.bounds(c), box(14, 14, 99, 102));
    EXPECT_EQ(e.bounds(root), box(5, 5, 220, 120));
}

TEST(Layout, AbsoluteChildrenArePlacedAgainstThePaddingBox) {
    LayoutEngine e;
    Style tl = fixed(30, 40);
    tl.position = Position::Absolute;
    tl.inset.top = Length::px(10);
    tl.inset.left = Length::px(20);
    Style br = fixed(30, 40);
    br.position = Position::Absolute;
    br.inset.right = Length::px(10);
    br.inset.bottom = Length::px(10);
    Style fill;
    fill.position = Position::Absolute;
    fill.inset.top = Length::px(0);
    fill.inset.left = Length::px(0);
    fill.size = {Length::full(), Length::full()};
    LayoutId a = e.request_layout(tl, {}), b = e.request_layout(br, {}), f = e.request_layout(fill, {});
    LayoutId flow = e.request_layout(fixed(10, 10), {});
    Style s = row(200, 100);
    s.padding = Edges<float>::all(5);
    LayoutId ids[] = {a, flow, b, f};
    LayoutId root = e.request_layout(s, ids);
    // Insets are measured from the padding box's edges, not the content box: b lands at x = 200 −
    // 10 − 30 = 160 and y = 100 − 10 − 40 = 50.
    e.compute_layout(root, {200, 100});
    EXPECT_EQ(e.bounds(a), box(20, 10, 30, 40));
    EXPECT_EQ(e.bounds(b), box(160, 50, 30, 40));
    EXPECT_EQ(e.bounds(f), box(0, 0, 200, 100));
    // Absolute children take no room in the line.
    EXPECT_EQ(e.bounds(flow), box(5, 5, 10, 10));
}

TEST(Layout, CentringBothWaysAndSpaceBetween) {
    LayoutEngine e;
    LayoutId c = e.request_layout(fixed(50, 20), {});
    Style s = row(200, 100);
    s.direction = FlexDirection::Column;
    s.align_items = Align::Center;
    s.justify = Justify::Center;
    LayoutId ids[] = {c};
    LayoutId root = e.request_layout(s, ids);
    e.compute_layout(root, {200, 100});
    // Centred in a 200 × 100 column: x = (200 − 50) / 2 = 75 and y = (100 − 20) / 2 = 40.
    EXPECT_EQ(e.bounds(c), box(75, 40, 50, 20));

    LayoutEngine e2;
    LayoutId x = e2.request_layout(fixed(20, 10), {}), y = e2.request_layout(fixed(20, 10), {}),
             z = e2.request_layout(fixed(20, 10), {});
    Style r = row(100, 10);
    r.justify = Justify::SpaceBetween;
    LayoutId ids2[] = {x, y, z};
    LayoutId root2 = e2.request_layout(r, ids2);
    e2.compute_layout(root2, {100, 10});
    // 100 − 3 × 20 = 40 is split over two gaps of 20, giving x = 0, 40, 80.
    EXPECT_FLOAT_EQ(e2.bounds(y).origin.x, 40);
    EXPECT_FLOAT_EQ(e2.bounds(z).origin.x, 80);
}

TEST(Layout, ABlockStacksItsChildrenAndStretchesThemAcross) {
    LayoutEngine e;
    // Default styles lay these out as a block, which settles each child's width to the parent's
    // 100. The measure callback therefore returns 100 rather than 30 or 60.
    LayoutId a = e.request_measured_layout(Style{}, content(30, 20));
    LayoutId b = e.request_measured_layout(Style{}, content(60, 16));
    LayoutId ids[] = {a, b};
    Style s;
    s.size.width = Length::px(100);
    LayoutId root = e.request_layout(s, ids);
    e.compute_layout(root, {500, 500});
    EXPECT_EQ(e.bounds(a), box(0, 0, 100, 20));
    EXPECT_EQ(e.bounds(b), box(0, 20, 100, 16));
    EXPECT_FLOAT_EQ(e.bounds(root).size.height, 36);
}

TEST(Layout, AutoSizedRowWrapsToItsContentAndMaxWidthCapsIt) {
    LayoutEngine e;
    // Text that wraps: 300 wide on one line, 20 high per 100 px of width.
    MeasureFn wrapping = [](std::optional<float> kw, std::optional<float>, std::optional<float> aw,
                            std::optional<float>) {
        float w = kw ? *kw : std::min(300.0f, aw.value_or(300.0f));
        // Clamping to at least 1 keeps a zero width from dividing by zero.
        float lines = std::ceil(300.0f / std::max(w, 1.0f));
        return Size{w, 20 * lines};
    };
    LayoutId t = e.request_measured_layout(Style{}, wrapping);
    Style tip;
    tip.max_size.width = Length::px(110);
    tip.padding = {4, 5, 4, 5};
    LayoutId ids[] = {t};
    LayoutId root = e.request_layout(tip, ids);
    e.compute_layout(root, {1000, 1000});
    EXPECT_FLOAT_EQ(e.bounds(root).size.width, 110);
    EXPECT_FLOAT_EQ(e.bounds(t).size.width, 100);
    // Padding of 5 each side leaves 110 − 10 = 100 for the text, so ceil(300 / 100) = 3 lines make
    // 60, plus 4 + 4 gives 68.
    EXPECT_FLOAT_EQ(e.bounds(root).size.height, 68);
}
