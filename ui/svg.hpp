#pragma once

#include "ui/element.hpp"
#include "ui/styled.hpp"

#include <string>

namespace tavlo::ui {

// A single-colour icon from an SVG asset, tinted with the text colour of its style.
class Svg : public Element, public Styled<Svg> {
public:
    explicit Svg(std::string asset)
        : m_asset(std::move(asset)) {}

    LayoutId request_layout(Window& window, App& app) override;
    void prepaint(Bounds, Window&, App&) override {}
    void paint(Bounds bounds, Window& window, App& app) override;

private:
    std::string m_asset;
    Rgba m_color;
};

inline Svg svg(std::string asset) {
    return Svg(std::move(asset));
}

// A full-colour image asset scaled to its box.
class Img : public Element, public Styled<Img> {
public:
    explicit Img(std::string asset)
        : m_asset(std::move(asset)) {}

    LayoutId request_layout(Window& window, App& app) override;
    void prepaint(Bounds, Window&, App&) override {}
    void paint(Bounds bounds, Window& window, App& app) override;

private:
    std::string m_asset;
};

inline Img img(std::string asset) {
    return Img(std::move(asset));
}

} // namespace tavlo::ui
