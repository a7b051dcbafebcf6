#pragma once

#include "ui/platform.hpp"
#include "ui/scene.hpp"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace tavlo::ui::qt {

QColor to_qcolor(const Rgba& c);

// Draws a frame's scene with QPainter, primitive by primitive, each cut to its content mask. Keeps
// the decoded images and the rasterised, tinted icons of earlier frames.
class ScenePainter {
public:
    explicit ScenePainter(const AssetSource* assets = nullptr)
        : m_assets(assets) {}

    void set_asset_source(const AssetSource* assets) {
        if (assets != m_assets)
            m_sprites.clear(), m_images.clear(), m_svgs.clear();
        m_assets = assets;
    }

    // Decodes every raster image of the asset source and parses every SVG now, as the first paint that
    // draws them would.
    void preload();

    void paint(QPainter& painter, const Scene& scene, qreal device_pixel_ratio = 1);

private:
    void paint_quad(QPainter& painter, const Quad& quad);
    void paint_text(QPainter& painter, const TextPrimitive& text);
    void paint_path(QPainter& painter, const StrokedPath& path);
    void paint_sprite(QPainter& painter, const MonochromeSprite& sprite, qreal dpr);
    void paint_image(QPainter& painter, const ImageSprite& image);
    const QImage& image(const std::string& asset);
    QSvgRenderer* svg(const std::string& asset);

    const AssetSource* m_assets;
    // (asset, pixel width, pixel height, packed colour) -> tinted icon
    std::map<std::tuple<std::string, int, int, QRgb>, QImage> m_sprites;
    std::map<std::string, QImage, std::less<>> m_images;
    std::map<std::string, std::unique_ptr<QSvgRenderer>, std::less<>> m_svgs; // parsed once per asset
};

} // namespace tavlo::ui::qt
