#include "ui/qt_text/qt_text_system.hpp"

#include "sys/utf8.hpp"
#include "ui/qt_text/qt_line.hpp"
#include "ui/qt_text/qt_string.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <map>

namespace tavlo::ui {

namespace {

// Installed fonts for the Windows families the program asks for.
const std::map<std::string, std::vector<std::string>, std::less<>> stand_ins = {
    {"Consolas", {"DejaVu Sans Mono"}},
    {"Yu Gothic UI", {"Noto Sans CJK JP", "DejaVu Sans"}},
    {"Microsoft YaHei UI", {"Noto Sans CJK SC", "DejaVu Sans"}},
    {"Malgun Gothic", {"Noto Sans CJK KR", "DejaVu Sans"}},
};

// Qt's font database needs a running application. One that we start lives as long as the process, so
// that every text system (and anything else of Qt) can share it.
void start_qt_if_needed() {
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tavlo";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace

struct QtTextSystem::Impl {
    std::map<std::string, QFont> fonts;

    // Asked for by every line laid out, so the key is plain bytes: each name with its length first, the
    // numbers as they are stored.
    const QFont& font(const Font& f, float size) {
        std::string key;
        auto add_raw = [&](auto value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
        auto add_name = [&](const std::string& name) {
            add_raw(name.size());
            key += name;
        };
        add_name(f.family);
        add_raw(f.weight);
        add_raw(f.italic);
        add_raw(size);
        for (const auto& fb : f.fallbacks)
            add_name(fb);
        auto it = fonts.find(key);
        if (it != fonts.end())
            return it->second;
        return fonts.emplace(std::move(key), QtTextSystem::qfont(f, size)).first->second;
    }
};

QFont QtTextSystem::qfont(const Font& f, float size) {
    QStringList families;
    for (const auto& name : family_list(f))
        families << QString::fromStdString(name);
    QFont q;
    q.setFamilies(families);
    // Our sizes are pixels; Qt takes whole pixels, or points.
    if (size == std::floor(size))
        q.setPixelSize(static_cast<int>(size));
    else
        q.setPointSizeF(size * 72.0 / 96.0);
    q.setWeight(static_cast<QFont::Weight>(f.weight));
    q.setItalic(f.italic);
    return q;
}

std::vector<std::string> QtTextSystem::family_list(const Font& font) {
    std::vector<std::string> out;
    auto add = [&](const std::string& name) {
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(name);
    };
    auto add_with_stand_ins = [&](const std::string& name) {
        add(name);
        if (auto it = stand_ins.find(name); it != stand_ins.end())
            for (const auto& s : it->second)
                add(s);
    };
    add_with_stand_ins(font.family);
    for (const auto& f : font.fallbacks)
        add_with_stand_ins(f);
    return out;
}

QtTextSystem::QtTextSystem() {
    start_qt_if_needed();
    m_impl = std::make_unique<Impl>();
}

QtTextSystem::~QtTextSystem() = default;

namespace {

size_t utf16_length(char32_t ch) {
    return ch >= 0x10000 ? 2 : 1;
}

} // namespace

LineLayout QtTextSystem::layout_line(std::string_view text, float font_size, std::span<const FontRun> runs) {
    LineLayout out;
    out.text = std::string(text);
    out.font_size = font_size;
    out.runs.assign(runs.begin(), runs.end());

    QString qtext = qt_string(text);
    Font first = runs.empty() ? Font{} : runs.front().font;
    // Runs that all ask for the layout's own font need no formats, which cost about a quarter of a short
    // line's layout; the comparison rows are laid out that way, many of them in every frame.
    const bool one_font =
        std::all_of(runs.begin(), runs.end(), [&](const FontRun& run) { return run.font == first; });
    auto positions = std::make_shared<QtLine>(qtext, m_impl->font(first, font_size), first, one_font);
    QTextLayout& layout = positions->layout();
    if (!one_font) {
        // Byte offsets of the runs become UTF-16 offsets of the formats.
        std::vector<std::pair<size_t, int>> char_starts; // (byte, utf16) of every character
        int u = 0;
        for (size_t i = 0; i < text.size();) {
            char_starts.push_back({i, u});
            u += static_cast<int>(utf16_length(sys::next_code_point(text, i)));
        }
        auto utf16_of = [&](size_t b) {
            for (const auto& cs : char_starts)
                if (cs.first >= b)
                    return cs.second;
            return static_cast<int>(qtext.size());
        };
        QList<QTextLayout::FormatRange> formats;
        size_t byte = 0;
        for (const auto& run : runs) {
            int start = utf16_of(byte);
            int end = utf16_of(byte + run.len);
            QTextLayout::FormatRange range;
            range.start = start;
            range.length = end - start;
            range.format.setFont(m_impl->font(run.font, font_size));
            formats.push_back(range);
            byte += run.len;
        }
        layout.setFormats(formats);
    }
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e9);
    layout.endLayout();
    if (!line.isValid())
        return out;
    out.width = static_cast<float>(line.naturalTextWidth());
    out.advance = static_cast<float>(line.horizontalAdvance());
    out.ascent = static_cast<float>(line.ascent());
    out.descent = static_cast<float>(line.descent());
    if (!text.empty()) {
        positions->set_line(line);
        out.set_glyph_positions(std::move(positions));
    }
    return out;
}

std::optional<float> QtTextSystem::advance(const Font& font, float font_size, char32_t ch) {
    QFontMetricsF metrics(m_impl->font(font, font_size));
    if (!metrics.inFontUcs4(ch))
        return std::nullopt;
    char32_t one[1] = {ch};
    return static_cast<float>(metrics.horizontalAdvance(QString::fromUcs4(one, 1)));
}

float QtTextSystem::ascent(const Font& font, float font_size) {
    return static_cast<float>(QFontMetricsF(m_impl->font(font, font_size)).ascent());
}

float QtTextSystem::descent(const Font& font, float font_size) {
    return static_cast<float>(QFontMetricsF(m_impl->font(font, font_size)).descent());
}

} // namespace tavlo::ui
