/*
 * Valid UTF-8 converts directly; invalid text first goes through sys::to_text_lossy and is then
 * converted.
 */
#include "ui/qt_text/qt_string.hpp"

#include "sys/utf8.hpp"

namespace tavlo::ui {

QString qt_string(std::string_view text) {
    if (sys::is_valid_utf8(text))
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const std::string lossy = sys::to_text_lossy(text);
    return QString::fromUtf8(lossy.data(), static_cast<qsizetype>(lossy.size()));
}

} // namespace tavlo::ui
