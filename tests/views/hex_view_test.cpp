/*
 * Tests hex comparison rendering. hex_row_text formats one 16-byte row as hex pairs and printable
 * characters. HexPaint paints two byte strings through views::paint_hex_rows and collects the
 * quads and the HexViewMetrics the painter writes back. The tests count quads by fill colour and
 * read scroll and row metrics based on 20 px rows.
 */
#include "views/hex_view.hpp"
#include "views_fixture.hpp"

#include <gtest/gtest.h>
#include <string>

using namespace tavlo;

TEST(HexRowText, FillsMissingPositionsWithBlanks) {
    const std::string bytes("AB\0", 3);
    auto [hex, chars] = views::hex_row_text(bytes, 0);
    // The hex column is always 47 characters, 16 × 3 − 1. The three bytes take 8, and each of the
    // 13 missing slots takes three spaces. The NUL byte shows as '.' in the character column.
    EXPECT_EQ(hex, "41 42 00" + std::string(13 * 3, ' '));
    EXPECT_EQ(hex.size(), 47u);
    EXPECT_EQ(chars, "AB." + std::string(13, ' '));

    std::string full;
    for (int i = 0; i < 18; ++i)
        full.push_back(static_cast<char>(i == 17 ? 0x7f : 0x2e));
    // Row 1 of 18 bytes holds only bytes 16 and 17. 0x7f prints as '.' in the character column, as
    // NUL does.
    auto [hex1, chars1] = views::hex_row_text(full, 1);
    EXPECT_EQ(hex1, "2e 7f" + std::string(14 * 3, ' '));
    EXPECT_EQ(chars1, ".." + std::string(14, ' '));
}

namespace {

struct HexPaint {
    ui::test::TestAppContext cx;
    std::shared_ptr<views::HexViewMetrics> metrics = std::make_shared<views::HexViewMetrics>();
    std::vector<ui::Quad> quads;

    void paint(std::string left, std::string right, ui::Size size, std::uint64_t first = 0,
               float scroll_x = 0, std::optional<std::size_t> range = std::nullopt) {
        views::HexViewInputs in;
        in.left = std::make_shared<const std::string>(std::move(left));
        in.right = std::make_shared<const std::string>(std::move(right));
        // The byte comparison is computed from the same strings the painter draws.
        in.diff = std::make_shared<const engine::ByteDiff>(engine::compare_bytes(*in.left, *in.right));
        in.metrics = metrics;
        in.first_row = first;
        in.scroll_x = scroll_x;
        in.current_range = range;
        in.palette = test_palette();
        in.colors = test_diff_colors();
        const auto primitives =
            paint_in_host(cx, size, [in](ui::Bounds b, ui::Window& w) { views::paint_hex_rows(in, b, w); });
        quads.clear();
        for (const auto& p : primitives)
            if (auto* q = std::get_if<ui::Quad>(&p))
                quads.push_back(*q);
    }

    // Returns the number of quads filled with exactly this colour.
    size_t count(ui::Rgba colour) const {
        return std::count_if(quads.begin(), quads.end(),
                             [&](const ui::Quad& q) { return q.background == colour; });
    }
};

} // namespace

TEST(HexView, MetricsAndFillerOfUnevenSides) {
    HexPaint h;
    // The fixed text system's "0" is 7.8 px wide at 13 px: content 2S + 10c + 24 = 1163.6.
    h.paint(std::string(20, 'a'), std::string(40, 'a'), {1000, 45});
    // 1163.6 px of content in a 1000 px view leaves 163.6 px to scroll; at 1200 px everything
    // fits.
    EXPECT_NEAR(h.metrics->max_scroll_x, 163.6f, 1e-3);
    h.paint(std::string(20, 'a'), std::string(40, 'a'), {1200, 45});
    EXPECT_EQ(h.metrics->max_scroll_x, 0);
    // 45 px holds 2 whole 20 px rows, and 40 bytes make 3 rows of 16.
    EXPECT_EQ(h.metrics->visible_rows, 2u);
    EXPECT_EQ(h.metrics->total_rows, 3u);
    // Three rows are drawn (visible + 1); the left side has no bytes in row 2 only.
    EXPECT_EQ(h.count(test_diff_colors().filler.to_rgba()), 1u);
    // Bytes 20..39 differ on the right only: 4 in row 1 and 16 in row 2, two boxes each.
    EXPECT_EQ(h.count(test_diff_colors().added_span.to_rgba()), 40u);
    EXPECT_EQ(h.count(test_diff_colors().removed_span.to_rgba()), 0u);
}

TEST(HexView, EmptyFilesAndRowsPastTheEndDrawOnlyTheBackground) {
    HexPaint h;
    h.paint("", "", {800, 5});
    EXPECT_EQ(h.metrics->visible_rows, 1u);
    EXPECT_EQ(h.metrics->total_rows, 0u);
    EXPECT_EQ(h.quads.size(), 1u);

    // Starting at row 7 of a one-row comparison leaves nothing to draw but the background.
    h.paint("abc", "abd", {800, 100}, 7);
    EXPECT_EQ(h.metrics->total_rows, 1u);
    EXPECT_EQ(h.quads.size(), 1u);
}

TEST(HexView, CurrentRangeMarksItsRowsAtTheLeftEdgeWhileScrolled) {
    HexPaint h;
    std::string left(48, 'x'), right = left;
    for (int i = 20; i < 35; ++i)
        right[i] = 'y';
    // Bytes 20..34 fall in row 1 (bytes 16–31) and row 2 (bytes 32–47), so range 0 marks y 20 and
    // y 40. scroll_x of 1e6 is far past max_scroll_x, yet the 3 px markers stay at x 0.
    h.paint(left, right, {1100, 200}, 0, 1e6f, 0);
    std::vector<float> marker_rows;
    for (const ui::Quad& q : h.quads)
        if (q.background == ui::rgb(test_palette().accent)) {
            EXPECT_EQ(q.bounds.left(), 0);
            EXPECT_EQ(q.bounds.size.width, 3);
            marker_rows.push_back(q.bounds.top());
        }
    EXPECT_EQ(marker_rows, (std::vector<float>{20, 40}));
    // The offset column moved left by the whole clamped offset.
    ASSERT_EQ(h.count(ui::rgb(test_palette().surface)), 3u);
    for (const ui::Quad& q : h.quads) {
        if (q.background == ui::rgb(test_palette().surface)) {
            EXPECT_NEAR(q.bounds.left(), -h.metrics->max_scroll_x, 1e-3);
        }
    }
}
