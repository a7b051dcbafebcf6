/*
 * Checks that local_file_path turns a file URL into raw path bytes. Percent escapes are decoded
 * byte by byte, so non-UTF-8 paths survive. A host becomes a leading double slash, and URLs of
 * other schemes give nothing. A text path must round-trip to its UTF-8 bytes through
 * QUrl::fromLocalFile and path_bytes.
 */
#include "ui/qt/local_path.hpp"

#include <QString>
#include <QUrl>
#include <gtest/gtest.h>

namespace tavlo::ui::qt {
namespace {

TEST(LocalPath, DroppedUrlsGiveThePathBytesEvenWhereTheyAreNotUtf8) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"file:///tmp/b%FF.txt", "/tmp/b\xff.txt"},
        {"file:///tmp/caf%E9/x", "/tmp/caf\xe9/x"},
        {"file:///tmp/a%20b/%C3%A9.txt", "/tmp/a b/\xc3\xa9.txt"},
        {"file:///tmp/100%25", "/tmp/100%"},
        {"file://server/share/x", "//server/share/x"},
        {"https://example.org/x", std::nullopt},
    };
    for (const auto& [url, path] : cases)
        EXPECT_EQ(local_file_path(QUrl(QString::fromLatin1(url))), path) << url;
    // A path given as text round-trips through the URL a drop carries.
    const QString text = QString::fromUtf8("/tmp/日本 語/é.txt");
    EXPECT_EQ(local_file_path(QUrl::fromLocalFile(text)), path_bytes(text));
    EXPECT_EQ(path_bytes(text), "/tmp/日本 語/é.txt");
}

} // namespace
} // namespace tavlo::ui::qt
