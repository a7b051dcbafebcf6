#include "ui/qt/local_path.hpp"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QUrl>

namespace tavlo::ui::qt {

std::optional<std::string> local_file_path(const QUrl& url) {
    if (!url.isLocalFile())
        return std::nullopt;
    // Fully encoded, the path keeps a byte that is not UTF-8 as its %XX escape, which decodes back to it.
    QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // A host names a network share, as toLocalFile writes it.
    if (const QString host = url.host(QUrl::FullyEncoded); !host.isEmpty())
        bytes.prepend(("//" + host).toLatin1());
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string path_bytes(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace tavlo::ui::qt
