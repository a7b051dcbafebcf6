/*
 * Paints hand-built Scenes with ScenePainter into ARGB images on the offscreen Qt platform and
 * probes single pixels or counts coloured ones. The scenes cover quad fills, per-side borders and
 * corner radii, and clipping of each primitive by its own mask. They also cover per-span text
 * colours, drawing a line layout with and without Qt's own line object, SVG icons used as tinted
 * masks, scaled raster images, and asset preloading. MapAssets serves assets from an in-memory map
 * and counts reads, which lets the preload test prove that each asset is read once.
 */
#include "qt_env.hpp"
#include "ui/qt/scene_painter.hpp"
#include "ui/qt_text/qt_text_system.hpp"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>
#include <map>

namespace tavlo::ui::qt {
namespace {

class MapAssets : public AssetSource {
public:
    std::map<std::string, std::string, std::less<>> files;
    // Mutable so the const load can count. Misses are counted as well as hits.
    mutable int loads = 0;

    // The returned span points into the map's own string, so it stays valid only while that entry
    // is left unchanged.
    std::optional<std::span<const std::uint8_t>> load(std::string_view path) const override {
        ++loads;
        auto it = files.find(path);
        if (it == files.end())
            return std::nullopt;
        return std::span(reinterpret_cast<const std::uint8_t*>(it->second.data()), it->second.size());
    }
    // Returns each stored path that begins with prefix, in the map's sorted order. An empty prefix
    // lists them all.
    std::vector<std::string> list(std::string_view prefix) const override {
        std::vector<std::string> out;
        for (const auto& [path, bytes] : files)
            if (path.starts_with(prefix))
                out.push_back(path);
        return out;
    }
};

// A mask covering the whole 100 x 100 image, for primitives that must not be clipped.
const Bounds everything{{0, 0}, {100, 100}};

QImage render(const Scene& scene, const AssetSource* assets = nullptr) {
    // Sets up the shared offscreen platform before any QPainter or font work.
    testing::offscreen_platform();
    QImage image(100, 100, QImage::Format_ARGB32);
    // Pixels left untouched keep alpha 0, which the tests read as nothing drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ScenePainter(assets).paint(painter, scene);
    painter.end();
    return image;
}

QRgb px(const QImage& image, int x, int y) {
    return image.pixel(x, y);
}

TEST(ScenePainter, QuadFillsBordersAndRoundsItsCorners) {
    Quad q;
    q.bounds = {{10, 10}, {60, 40}};
    q.mask = everything;
    q.background = rgb(0xff0000);
    q.border_color = rgb(0x0000ff);
    q.border_widths = {4, 0, 4, 0}; // top and bottom only
    // Only one radius is set. The test expects it at the bottom-left corner, with the other three
    // corners square.
    q.corner_radii = {0, 0, 0, 20};
    Scene scene;
    scene.primitives.push_back(q);
    QImage image = render(scene);
    EXPECT_EQ(px(image, 40, 30), qRgb(255, 0, 0)); // inside
    EXPECT_EQ(px(image, 40, 11), qRgb(0, 0, 255)); // top border
    EXPECT_EQ(px(image, 40, 48), qRgb(0, 0, 255)); // bottom border
    EXPECT_EQ(px(image, 11, 30), qRgb(255, 0, 0)); // no left border
    EXPECT_EQ(qAlpha(px(image, 11, 11)), 255);     // square top-left corner
    // That corner's arc is centred at (30, 30). The point (11, 48) lies about 26 px from the
    // centre, beyond the 20 px radius, so it stays transparent.
    EXPECT_EQ(qAlpha(px(image, 11, 48)), 0);       // rounded bottom-left corner
    EXPECT_EQ(qAlpha(px(image, 80, 30)), 0);       // outside
}

TEST(ScenePainter, ContentMaskCutsEveryKindOfPrimitive) {
    // Keeps only x below 50 for both the quad and the stroke, so the right half of each must stay
    // empty.
    Bounds mask{{0, 0}, {50, 100}};
    Scene scene;
    Quad q = fill({{0, 0}, {100, 20}}, rgb(0x00ff00));
    q.mask = mask;
    scene.primitives.push_back(q);
    StrokedPath line = [] {
        // Stroke width 4.
        PathBuilder b(4);
        b.move_to({0, 60});
        b.line_to({100, 60});
        return std::move(b).build(rgb(0xff00ff));
    }();
    line.mask = mask;
    scene.primitives.push_back(line);
    QImage image = render(scene);
    EXPECT_EQ(px(image, 10, 10), qRgb(0, 255, 0));
    EXPECT_EQ(qAlpha(px(image, 60, 10)), 0);
    EXPECT_EQ(px(image, 10, 60), qRgb(255, 0, 255));
    EXPECT_EQ(qAlpha(px(image, 60, 60)), 0);
    EXPECT_EQ(qAlpha(px(image, 10, 66)), 0); // the stroke is 4 px wide around y = 60
}

TEST(ScenePainter, TextRunsTakeTheColoursOfTheirSpans) {
    auto& platform = testing::offscreen_platform();
    Font font{"Consolas", {}, 400, false};
    FontRun run{4, font};
    auto layout = std::make_shared<LineLayout>(platform.text_system()->layout_line("████", 20, {&run, 1}));
    ASSERT_GT(layout->width, 0);
    ASSERT_EQ(layout->glyphs().size(), 4u);
    TextPrimitive text;
    text.origin = {5, 40};
    text.mask = everything;
    text.layout = layout;
    // Each block character is three bytes: the first two red, the last two blue.
    text.colors = {{0, 6, rgb(0xff0000)}, {6, 12, rgb(0x0000ff)}};
    Scene scene;
    scene.primitives.push_back(text);
    QImage image = render(scene);
    int red = 0, blue = 0, misplaced = 0;
    // The boundary between the second and third glyph, shifted by the origin's x of 5. Pixels
    // within 1 px of it may take either colour, because antialiasing blends the edge.
    float split = 5 + layout->glyphs()[2].x;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            QRgb c = px(image, x, y);
            // Background and antialiased edge pixels are skipped, so only solid pixels are
            // classified.
            if (qAlpha(c) < 200)
                continue;
            bool is_red = qRed(c) > 200 && qBlue(c) < 50;
            bool is_blue = qBlue(c) > 200 && qRed(c) < 50;
            red += is_red;
            blue += is_blue;
            if ((is_red && x > split + 1) || (is_blue && x < split - 1))
                ++misplaced;
        }
    // At least 20 solid pixels of each colour, so both spans really were drawn.
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
    EXPECT_EQ(misplaced, 0);
}

// A line in one font and colour is drawn from the layout that measured it; the pixels must be those of
// a line laid out afresh for painting (the layout below no longer holds Qt's line, so it is).
TEST(ScenePainter, LineDrawnAsMeasuredMatchesALineLaidOutAgain) {
    auto& platform = testing::offscreen_platform();
    const Font mono{"Consolas", {}, 400, false};
    const Font ui{"Yu Gothic UI", {}, 700, true};
    struct Case {
        const char* text;
        Font font;
        float size;
        Point origin;
        std::vector<ColorSpan> colors;
    };
    const Rgba green = rgb(0x208040);
    // The cases vary size and fractional origin and mix fonts, scripts, a tab and right-to-left
    // text. They also vary whether colour spans are given.
    const std::vector<Case> cases = {
        {"int main() { return 0; }", mono, 14, {3, 20}, {{0, 24, green}}},
        {"AV To fi ffl Wa", ui, 13.5f, {2.5f, 21.25f}, {{0, 15, green}}},
        {"差分の比較 e\u0301 \xf0\x9d\x84\x9e", ui, 16, {4, 22}, {{0, 100, green}}},
        {"a\tb שלום abc", mono, 12, {1, 18}, {}}, // no span: the default colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        FontRun run{text.size(), c.font};
        auto measured =
            std::make_shared<LineLayout>(platform.text_system()->layout_line(text, c.size, {&run, 1}));
        // The measured layout must still hold Qt's line, or both drawings would take the same path
        // and prove nothing.
        ASSERT_NE(measured->platform_line(), nullptr);
        auto fresh = std::make_shared<LineLayout>(*measured);
        // After set_glyphs the copy holds no Qt line, as the next assertion requires, so painting
        // it must lay the line out again.
        fresh->set_glyphs(measured->glyphs());
        ASSERT_EQ(fresh->platform_line(), nullptr);
        auto draw = [&](std::shared_ptr<const LineLayout> layout) {
            TextPrimitive prim;
            prim.origin = c.origin;
            prim.mask = {{0, 0}, {400, 40}};
            prim.layout = std::move(layout);
            prim.colors = c.colors;
            Scene scene;
            scene.primitives.push_back(prim);
            // A white background makes the not-blank check below meaningful.
            QImage image(400, 40, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            ScenePainter().paint(painter, scene);
            painter.end();
            return image;
        };
        QImage as_measured = draw(measured);
        QImage again = draw(fresh);
        // Guards against both drawings being empty, which would make the equality hold trivially.
        EXPECT_NE(as_measured, [] {
            QImage blank(400, 40, QImage::Format_ARGB32);
            blank.fill(Qt::white);
            return blank;
        }());
        EXPECT_EQ(as_measured, again);
    }
}

// Builds one SVG whose rectangle fills the left half of a 20 x 20 view box, in a colour the tint
// must replace. Also encodes a 2 x 2 yellow PNG in memory.
MapAssets icon_and_image() {
    MapAssets assets;
    assets.files["icons/half.svg"] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20">)"
                                     R"(<rect x="0" y="0" width="10" height="20" fill="#123456"/></svg>)";
    QImage source(2, 2, QImage::Format_ARGB32);
    source.fill(qRgb(255, 255, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(source.save(&buffer, "PNG"));
    assets.files["images/yellow.png"] = png.toStdString();
    return assets;
}

TEST(ScenePainter, SvgIconsAreTintedMasksAndImagesAreScaled) {
    MapAssets assets = icon_and_image();
    Scene scene;
    scene.primitives.push_back(
        MonochromeSprite{{{0, 0}, {40, 40}}, everything, "icons/half.svg", rgb(0x00ff00)});
    // The 2 x 2 image is scaled to 40 x 40 at (50, 50), so it covers (85, 85).
    scene.primitives.push_back(ImageSprite{{{50, 50}, {40, 40}}, everything, "images/yellow.png"});
    // A path absent from the map makes load return nothing, and the sprite must then leave its
    // area untouched.
    scene.primitives.push_back(
        MonochromeSprite{{{0, 50}, {40, 40}}, everything, "icons/missing.svg", rgb(0xff0000)});
    QImage image = render(scene, &assets);
    EXPECT_EQ(px(image, 10, 20), qRgb(0, 255, 0)); // the shape in the tint, not in its own colour
    EXPECT_EQ(qAlpha(px(image, 30, 20)), 0);       // outside the shape
    EXPECT_EQ(px(image, 85, 85), qRgb(255, 255, 0));
    EXPECT_EQ(qAlpha(px(image, 10, 70)), 0); // a missing asset draws nothing
}

// Preloading reads and decodes every asset once, ahead; the frames painted afterwards read none and look
// as they do when each asset is loaded by the first frame that draws it. An icon drawn at two sizes is
// parsed once.
TEST(ScenePainter, PreloadedAssetsPaintAsAssetsLoadedOnFirstUse) {
    testing::offscreen_platform();
    Scene scene;
    scene.primitives.push_back(
        MonochromeSprite{{{0, 0}, {40, 40}}, everything, "icons/half.svg", rgb(0x00ff00)});
    // The same icon again at half size in another colour must not cause another read.
    scene.primitives.push_back(
        MonochromeSprite{{{0, 50}, {20, 20}}, everything, "icons/half.svg", rgb(0x0000ff)});
    scene.primitives.push_back(ImageSprite{{{50, 50}, {40, 40}}, everything, "images/yellow.png"});
    auto paint = [&](ScenePainter& painter) {
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        painter.paint(p, scene);
        p.end();
        return image;
    };

    MapAssets on_use = icon_and_image();
    ScenePainter lazy(&on_use);
    // Lazy loading gives the reference frame and the reference read count.
    const QImage expected = paint(lazy);
    EXPECT_EQ(on_use.loads, 2) << "each asset is read once, whatever the sizes it is drawn at";

    MapAssets ahead = icon_and_image();
    ScenePainter preloaded(&ahead);
    // Both assets are read here, before any frame is painted.
    preloaded.preload();
    EXPECT_EQ(ahead.loads, 2);
    // The preloaded frame must match the lazily loaded one pixel for pixel.
    EXPECT_EQ(paint(preloaded), expected);
    EXPECT_EQ(ahead.loads, 2) << "the frame read an asset again";
}

} // namespace
} // namespace tavlo::ui::qt
