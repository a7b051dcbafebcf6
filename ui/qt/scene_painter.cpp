/*
 * Draws a Scene with QPainter: paint walks the primitives in order and, for each one, saves the
 * painter, clips to its mask, dispatches on the variant and restores, so no pen, brush, clip or
 * hint carries over to the next. Quads become rounded paths, with the border as the ring between
 * the outer and inner edges. Text is redrawn from Qt's own layout when it has one font and one
 * colour, or else laid out again with format ranges. Icons and images come from caches filled on
 * first use.
 */
#include "ui/qt/scene_painter.hpp"

#include "sys/utf8.hpp"
#include "ui/qt/image_decode.hpp"
#include "ui/qt_text/qt_line.hpp"
#include "ui/qt_text/qt_string.hpp"
#include "ui/qt_text/qt_text_system.hpp"

#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <set>

namespace tavlo::ui::qt {

QColor to_qcolor(const Rgba& c) {
    // Channels are clamped into [0, 1] first: a red of 1.2 becomes 1, and an alpha of -0.1 becomes
    // 0.
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return QColor::fromRgbF(unit(c.r), unit(c.g), unit(c.b), unit(c.a));
}

namespace {

QRectF to_qrect(const Bounds& b) {
    return QRectF(b.origin.x, b.origin.y, b.size.width, b.size.height);
}

// A rectangle with its own radius at each corner, each cut to half the shorter side.
QPainterPath rounded_rect(const QRectF& r, Corners radii) {
    // Radii are capped at half the shorter side, so a 40×10 rectangle caps each radius at 5. The
    // std::max keeps clamp's upper bound non-negative for a rectangle of negative size.
    float limit = static_cast<float>(std::min(r.width(), r.height()) / 2);
    auto cut = [&](float v) { return std::clamp(v, 0.0f, std::max(0.0f, limit)); };
    qreal tl = cut(radii.top_left), tr = cut(radii.top_right), br = cut(radii.bottom_right),
          bl = cut(radii.bottom_left);
    QPainterPath path;
    if (tl == 0 && tr == 0 && br == 0 && bl == 0) {
        path.addRect(r);
        return path;
    }
    // The outline runs clockwise from the end of the top-left arc; each arcTo sweeps −90° through
    // the 2r square of its corner.
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// UTF-16 offset of every byte offset that starts a character, and of the end.
std::vector<int> utf16_offsets(std::string_view text) {
    // There is one slot per byte plus one for the end, and the bytes inside a character take that
    // character's start. For "aé😀": byte 0→0, bytes 1–2→1, bytes 3–6→2, end 7→4.
    std::vector<int> out(text.size() + 1, 0);
    int u = 0;
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        const char32_t c = sys::next_code_point(text, i);
        for (size_t k = start; k < i; ++k)
            out[k] = u;
        u += c >= 0x10000 ? 2 : 1;
    }
    out[text.size()] = u;
    return out;
}

} // namespace

void ScenePainter::paint(QPainter& painter, const Scene& scene, qreal device_pixel_ratio) {
    // These hints hold for the whole paint; the per-primitive save and restore bring Antialiasing
    // back after paint_quad changes it.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Primitive& p : scene.primitives) {
        painter.save();
        std::visit(
            [&](const auto& prim) {
                // With the default Qt::ReplaceClip this replaces the painter's clip, so each
                // primitive is clipped to its own mask only.
                painter.setClipRect(to_qrect(prim.mask));
                using T = std::decay_t<decltype(prim)>;
                if constexpr (std::is_same_v<T, Quad>)
                    paint_quad(painter, prim);
                else if constexpr (std::is_same_v<T, TextPrimitive>)
                    paint_text(painter, prim);
                else if constexpr (std::is_same_v<T, StrokedPath>)
                    paint_path(painter, prim);
                else if constexpr (std::is_same_v<T, MonochromeSprite>)
                    paint_sprite(painter, prim, device_pixel_ratio);
                else
                    paint_image(painter, prim);
            },
            p);
        painter.restore();
    }
}

void ScenePainter::paint_quad(QPainter& painter, const Quad& quad) {
    QRectF outer = to_qrect(quad.bounds);
    const Edges<float>& w = quad.border_widths;
    // A 100×40 quad with 2px borders has a 96×36 inner box at (2, 2). Borders wider than the quad,
    // such as 6 + 6 on a width of 10, collapse it to a point at the centre.
    QRectF inner = outer.adjusted(w.left, w.top, -w.right, -w.bottom);
    if (inner.width() < 0 || inner.height() < 0)
        inner = QRectF(outer.center(), QSizeF(0, 0));
    const Corners& r = quad.corner_radii;
    // Each inner radius is the outer one less the thicker of its two adjoining borders, floored at
    // 0: radius 8 with top 2 and left 3 gives 5.
    Corners inner_radii{std::max(0.0f, r.top_left - std::max(w.top, w.left)),
                        std::max(0.0f, r.top_right - std::max(w.top, w.right)),
                        std::max(0.0f, r.bottom_right - std::max(w.bottom, w.right)),
                        std::max(0.0f, r.bottom_left - std::max(w.bottom, w.left))};
    QPainterPath outer_path = rounded_rect(outer, r);
    QPainterPath inner_path = rounded_rect(inner, inner_radii);
    bool has_border = (w.top > 0 || w.right > 0 || w.bottom > 0 || w.left > 0) && quad.border_color.a > 0;
    bool rounded = r.top_left > 0 || r.top_right > 0 || r.bottom_right > 0 || r.bottom_left > 0;
    // Square, borderless quads are most of a frame: no antialiasing, so that edges stay crisp.
    painter.setRenderHint(QPainter::Antialiasing, rounded);
    painter.setPen(Qt::NoPen);
    if (quad.background.a > 0) {
        painter.setBrush(to_qcolor(quad.background));
        // With a border the background stops at the inner edge, so a translucent border is not
        // blended over it.
        painter.drawPath(has_border ? inner_path : outer_path);
    }
    if (has_border) {
        painter.setBrush(to_qcolor(quad.border_color));
        painter.drawPath(outer_path.subtracted(inner_path));
    }
}

void ScenePainter::paint_text(QPainter& painter, const TextPrimitive& text) {
    const LineLayout& line = *text.layout;
    if (line.text.empty())
        return;
    // Format ranges split at every run and colour boundary.
    std::set<size_t> cuts{0, line.text.size()};
    size_t pos = 0;
    for (const auto& run : line.runs)
        cuts.insert(std::min(pos += run.len, line.text.size()));
    for (const auto& span : text.colors) {
        cuts.insert(std::min(span.start, line.text.size()));
        cuts.insert(std::min(span.end, line.text.size()));
    }
    auto color_at = [&](size_t start) {
        // The colour is opaque black unless a span covers the byte; where spans overlap, the last
        // one listed wins.
        Rgba color{0, 0, 0, 1};
        for (const auto& span : text.colors)
            if (span.start <= start && start < span.end)
                color = span.color;
        return color;
    };
    // A line in one font and one colour is drawn as it was laid out: one range over the whole line
    // shapes as no ranges do, and its colour is the pen the range would set.
    const auto* laid_out = dynamic_cast<const QtLine*>(line.platform_line());
    // Exactly two cuts means only {0, size}, with no run or colour boundary inside the line. The
    // cast gives null when the line's positions are not a QtLine.
    if (laid_out && laid_out->plain() && cuts.size() == 2) {
        painter.setPen(QPen(QBrush(to_qcolor(color_at(0))), 0));
        // QTextLayout draws from the line's top, so the baseline origin moves up by the ascent.
        laid_out->layout().draw(&painter, QPointF(text.origin.x, text.origin.y - laid_out->line().ascent()));
        return;
    }

    // qt_string replaces bad bytes the way utf16_offsets counts them, so the offsets below index
    // this QString.
    QString qtext = qt_string(line.text);
    std::vector<int> u16 = utf16_offsets(line.text);
    auto at = [&](size_t byte) { return u16[std::min(byte, line.text.size())]; };
    Font first = line.runs.empty() ? Font{} : line.runs.front().font;
    QTextLayout layout(qtext, QtTextSystem::qfont(first, line.font_size));
    QList<QTextLayout::FormatRange> formats;
    for (auto it = cuts.begin(); std::next(it) != cuts.end(); ++it) {
        size_t start = *it, end = *std::next(it);
        QTextLayout::FormatRange range;
        range.start = at(start);
        // Two cuts inside one character map to the same UTF-16 offset and give an empty range,
        // which is skipped.
        range.length = at(end) - at(start);
        if (range.length <= 0)
            continue;
        size_t run_end = 0;
        // The font comes from the run that contains the range's first byte; if the runs end before
        // the text does, the range keeps the layout's font from the first run.
        for (const auto& run : line.runs) {
            run_end += run.len;
            if (start < run_end) {
                range.format.setFont(QtTextSystem::qfont(run.font, line.font_size));
                break;
            }
        }
        range.format.setForeground(to_qcolor(color_at(start)));
        formats.push_back(range);
    }
    layout.setFormats(formats);
    QTextOption option;
    // No wrapping and a line width of 1e9 keep everything on one line, the same settings under
    // which layout_line measures it.
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine qline = layout.createLine();
    if (qline.isValid())
        qline.setLineWidth(1e9);
    layout.endLayout();
    if (!qline.isValid())
        return;
    layout.draw(&painter, QPointF(text.origin.x, text.origin.y - qline.ascent()));
}

void ScenePainter::paint_path(QPainter& painter, const StrokedPath& path) {
    QPainterPath qpath;
    for (const auto& sub : path.subpaths) {
        if (sub.empty())
            continue;
        qpath.moveTo(sub.front().x, sub.front().y);
        for (size_t i = 1; i < sub.size(); ++i)
            qpath.lineTo(sub[i].x, sub[i].y);
    }
    // Flat caps end each stroke at its last point, and joins are mitred up to the path's miter
    // limit.
    QPen pen(to_qcolor(path.color), path.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(path.miter_limit);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(qpath);
}

void ScenePainter::paint_sprite(QPainter& painter, const MonochromeSprite& sprite, qreal dpr) {
    if (!m_assets)
        return;
    // The bitmap is sized in device pixels, rounded up: 16.5 logical pixels at ratio 2 give 33,
    // and 10 at 1.5 give 15.
    int pw = static_cast<int>(std::ceil(sprite.bounds.size.width * dpr));
    int ph = static_cast<int>(std::ceil(sprite.bounds.size.height * dpr));
    if (pw <= 0 || ph <= 0)
        return;
    QColor color = to_qcolor(sprite.color);
    // The packed colour is part of the key, so each tint of an icon at each pixel size is cached
    // separately.
    auto key = std::make_tuple(sprite.asset, pw, ph, color.rgba());
    auto it = m_sprites.find(key);
    if (it == m_sprites.end()) {
        QImage image(pw, ph, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        if (QSvgRenderer* renderer = svg(sprite.asset)) {
            if (renderer->isValid()) {
                QPainter p(&image);
                renderer->render(&p, QRectF(0, 0, pw, ph));
                // The icon's shape is its coverage: every drawn pixel takes the tint.
                p.setCompositionMode(QPainter::CompositionMode_SourceIn);
                p.fillRect(image.rect(), color);
            }
        }
        // A missing or unparsable SVG still caches a transparent image, so it is not looked up
        // again.
        it = m_sprites.emplace(key, std::move(image)).first;
    }
    painter.drawImage(to_qrect(sprite.bounds), it->second);
}

void ScenePainter::paint_image(QPainter& painter, const ImageSprite& sprite) {
    if (!m_assets)
        return;
    const QImage& decoded = image(sprite.asset);
    if (!decoded.isNull())
        painter.drawImage(to_qrect(sprite.bounds), decoded);
}

const QImage& ScenePainter::image(const std::string& asset) {
    auto it = m_images.find(asset);
    if (it == m_images.end()) {
        QImage decoded;
        // A failed load is cached as a null image too, so it is not retried. References to entries
        // survive inserts into the std::map until set_asset_source clears it.
        if (auto bytes = m_assets->load(asset))
            decoded = decode_image(*bytes, asset);
        it = m_images.emplace(asset, std::move(decoded)).first;
    }
    return it->second;
}

QSvgRenderer* ScenePainter::svg(const std::string& asset) {
    auto it = m_svgs.find(asset);
    if (it == m_svgs.end()) {
        std::unique_ptr<QSvgRenderer> renderer;
        // A missing asset caches a null renderer; the pointer returned stays owned by the map.
        if (auto bytes = m_assets->load(asset))
            renderer = std::make_unique<QSvgRenderer>(QByteArray(reinterpret_cast<const char*>(bytes->data()),
                                                                 static_cast<qsizetype>(bytes->size())));
        it = m_svgs.emplace(asset, std::move(renderer)).first;
    }
    return it->second.get();
}

void ScenePainter::preload() {
    if (!m_assets)
        return;
    // Names ending in ".svg" (case-sensitive) are parsed as SVG; every other name is decoded as a
    // raster image.
    for (const std::string& asset : m_assets->list("")) {
        if (asset.ends_with(".svg"))
            svg(asset);
        else
            image(asset);
    }
}

} // namespace tavlo::ui::qt
