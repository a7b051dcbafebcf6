/*
 * Turns an asset's bytes into a QImage, naming the reader's format after the path's extension. Qt
 * then builds only that reader, and it probes for a format only when the name has none.
 */
#include "ui/qt/image_decode.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace tavlo::ui::qt {

std::string_view image_format(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    // A name whose only dot is its first character, such as ".hidden", counts as having no
    // extension.
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return file.substr(dot + 1);
}

QImage decode_image(std::span<const std::uint8_t> bytes, std::string_view name) {
    // fromRawData does not copy, so the bytes must stay alive until read() returns.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const std::string_view format = image_format(name);
    QImageReader reader(&buffer, QByteArray(format.data(), static_cast<qsizetype>(format.size())).toLower());
    reader.setAutoDetectImageFormat(format.empty());
    return reader.read();
}

} // namespace tavlo::ui::qt
