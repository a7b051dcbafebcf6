// Long lines painted a slice at a time, with the Qt text system and the installed fonts, give the same
// pixels as the whole line shaped at once: ASCII, tabs, wide characters, combining marks and emoji
// sequences, the in-line highlights of a changed row, at several horizontal offsets.

#include "tests/ui/qt/qt_env.hpp"
#include "ui/qt/scene_painter.hpp"
#include "views/diff_view.hpp"
#include "views_fixture.hpp"

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace tavlo;

namespace {

// A 614 × 100 view, the same width as in the other diff view tests.
constexpr ui::Size s_size{614, 100};

// Appends whole copies of piece until the string holds at least bytes bytes. Multi-byte characters
// are never cut, and the length may overshoot by less than one piece.
std::string repeat(std::string_view piece, std::size_t bytes) {
    std::string out;
    while (out.size() < bytes)
        out += piece;
    return out;
}

// The rendered pixels, plus the byte length of the longest text run painted, which shows whether
// the line was sliced.
struct Painted {
    QImage image;
    std::size_t longest_text = 0;
};

Painted paint(const engine::TextDiff& diff, float scroll_x, std::size_t long_line_bytes) {
    // Uses the Qt offscreen platform's text system, so real fonts do the shaping.
    ui::test::TestAppContext cx(ui::qt::testing::offscreen_platform().text_system());
    catalog::current_lang = catalog::Lang::en;
    views::DiffViewInputs in;
    in.diff = std::make_shared<const engine::TextDiff>(diff);
    in.items = std::make_shared<const views::DisplayList>(views::identity_rows(diff.rows.size()));
    in.measure = views::measure_lines(diff);
    in.metrics = std::make_shared<views::TextViewMetrics>();
    in.hits = std::make_shared<views::FoldHits>();
    in.scroll_x = scroll_x;
    // The size-type maximum passed in by the caller means no line is long enough to be sliced.
    in.long_line_bytes = long_line_bytes;
    in.palette = test_palette();
    in.colors = test_diff_colors();
    ui::Scene scene;
    scene.primitives =
        paint_in_host(cx, s_size, [in](ui::Bounds b, ui::Window& w) { views::paint_diff_rows(in, b, w); });
    Painted out{
        QImage(static_cast<int>(s_size.width), static_cast<int>(s_size.height), QImage::Format_ARGB32)};
    // Both images start black, so pixels that nothing paints compare equal.
    out.image.fill(Qt::black);
    QPainter painter(&out.image);
    ui::qt::ScenePainter().paint(painter, scene);
    // Ends the painter before the image is read.
    painter.end();
    for (const ui::Primitive& p : scene.primitives)
        if (const auto* t = std::get_if<ui::TextPrimitive>(&p))
            out.longest_text = std::max(out.longest_text, t->layout->text.size());
    return out;
}

} // namespace

TEST(LongLines, SlicesPaintTheSamePixelsAsTheWholeLine) {
    struct Case {
        const char* name;
        std::string left, right;
    };
    // About 20,000 bytes of code-like ASCII, which becomes a single line once a newline is added.
    const std::string ascii = repeat("var total=merge(count,42);if(a<b){x+=\"s\"}", 20'000);
    std::string changed = ascii;
    // One character in the middle differs, so the row is painted as changed.
    changed[9'001] = '#';
    const std::vector<Case> cases = {
        {"ascii", ascii, ascii},
        {"tabs", repeat("\tif(x)\t\treturn y;", 20'000), repeat("\tif(x)\t\treturn y;", 20'000)},
        {"wide", repeat("abc漢字かなabc 한국어 x全角ｶﾅy;", 20'000),
         repeat("abc漢字かなabc 한국어 x全角ｶﾅy;", 20'000)},
        {"graphemes",
         repeat("cafe\u0301 x\u0308y 👍🏽 👨‍👩‍👧 🇯🇵 1\uFE0F\u20E3 ok;", 20'000),
         repeat("cafe\u0301 x\u0308y 👍🏽 👨‍👩‍👧 🇯🇵 1\uFE0F\u20E3 ok;", 20'000)},
        {"changed", ascii, changed},
        // Fewer than 2000 characters: a character comparison gives the changed row highlights of its own.
        {"highlights", repeat("漢字漢字ab", 4'200) + "漢", repeat("漢字漢字ab", 4'200) + "字"},
    };
    for (const Case& c : cases) {
        const engine::TextDiff diff = diff_of((c.left + "\n").c_str(), (c.right + "\n").c_str());
        // The offsets run from the start of the line up to 1e9, far past the end of any of these
        // lines.
        for (float sx : {0.0f, 77.25f, 5'000.0f, 70'123.7f, 1e9f}) {
            const Painted whole = paint(diff, sx, std::numeric_limits<std::size_t>::max());
            // Passing slice_min_bytes as the threshold sends these long lines through the sliced
            // path; the next check confirms that no painted run reaches 4000 bytes.
            const Painted sliced = paint(diff, sx, views::slice_min_bytes);
            EXPECT_LT(sliced.longest_text, 4'000u) << c.name << " at " << sx;
            // Requires every pixel to match the unsliced painting.
            EXPECT_TRUE(sliced.image == whole.image) << c.name << " at " << sx;
        }
    }
}
