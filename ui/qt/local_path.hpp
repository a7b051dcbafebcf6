#pragma once

// File-system paths from what Qt hands over (drops, the open dialog). A path here is bytes as the kernel
// takes them, which need not be valid UTF-8; Qt's QString forms would replace such bytes by U+FFFD and
// name a file that does not exist.

#include <optional>
#include <string>

class QString;
class QUrl;

namespace tavlo::ui::qt {

// The path of a local file URL, from the percent-encoded bytes the URL carries; none for any other URL.
std::optional<std::string> local_file_path(const QUrl& url);

// A path that Qt gives as text, as the bytes that name it.
std::string path_bytes(const QString& path);

} // namespace tavlo::ui::qt
