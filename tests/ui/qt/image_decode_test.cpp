/*
 * Checks two things. First, image_format returns the extension of a file name's last component
 * exactly as written. Second, decode_image gives the same image and pixel format as Qt's own
 * detection whenever the name's extension matches the bytes or is missing, and a null image
 * otherwise.
 */
#include "qt_env.hpp"
#include "ui/qt/image_decode.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>
#include <string>

namespace tavlo::ui::qt {
namespace {

// Views the array's bytes in place, so the span is valid only while that QByteArray lives and is
// not modified.
std::span<const std::uint8_t> bytes_of(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())};
}

TEST(ImageFormat, IsTheExtensionOfTheFileName) {
    struct Case {
        std::string_view name, format;
    };
    // A dot inside a directory name gives no extension, and neither does the leading dot of a
    // hidden file or a trailing dot. Case is kept, as the PNG case shows.
    for (const Case& c : {Case{"images/logo.png", "png"}, Case{"a.b/logo.PNG", "PNG"}, Case{"a.b/logo", ""},
                          Case{"images/.hidden", ""}, Case{"logo.", ""}, Case{"", ""}})
        EXPECT_EQ(image_format(c.name), c.format) << c.name;
}

TEST(ImageDecode, GivesWhatQtFindsByItself) {
    testing::offscreen_platform();
    // Colour and alpha vary per pixel, so a decode that dropped alpha or mixed channels would not
    // compare equal to Qt's result.
    QImage source(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgba(30 * x, 40 * y, 200, 50 + 20 * x));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(source.save(&buffer, "PNG"));
    const QImage found = QImage::fromData(png);
    ASSERT_FALSE(found.isNull());

    // Upper-case and missing extensions must give exactly what Qt's detection gives.
    for (std::string_view name : {"images/logo.png", "images/LOGO.PNG", "images/logo"}) {
        const QImage decoded = decode_image(bytes_of(png), name);
        EXPECT_EQ(decoded, found) << name;
        EXPECT_EQ(decoded.format(), found.format()) << name;
    }
    // The named format only: bytes of another format are not read.
    EXPECT_TRUE(decode_image(bytes_of(png), "images/logo.gif").isNull());
    EXPECT_TRUE(decode_image(bytes_of(QByteArray("not an image")), "images/logo.png").isNull());
}

} // namespace
} // namespace tavlo::ui::qt
