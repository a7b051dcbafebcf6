#pragma once

#include "ui/text_system.hpp"

#include <memory>

class QFont;

namespace tavlo::ui {

// The text system of Qt: font family lists with fallback, shaping by QTextLayout, metrics by
// QFontMetricsF. Without a running Qt application it starts one on Qt's "offscreen" platform (unless
// QT_QPA_PLATFORM names another), so that it works without a display.
//
// The Windows families that the program names come first in each list, followed by the installed
// fonts that stand in for them.
class QtTextSystem : public TextSystem {
public:
    QtTextSystem();
    ~QtTextSystem() override;

    LineLayout layout_line(std::string_view text, float font_size, std::span<const FontRun> runs) override;
    std::optional<float> advance(const Font& font, float font_size, char32_t ch) override;
    float ascent(const Font& font, float font_size) override;
    float descent(const Font& font, float font_size) override;

    // The families asked for, in order, with the stand-ins of the Windows ones.
    static std::vector<std::string> family_list(const Font& font);

    // The Qt font that shapes text of this font and pixel size; a platform that paints the shaped
    // lines uses the same one.
    static QFont qfont(const Font& font, float font_size);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tavlo::ui
