/*
 * Silences every Qt log message for the whole process by installing an empty handler, then builds
 * the Qt text system.
 */
#include "headless/qt/headless_text_system.hpp"

#include "ui/qt_text/qt_text_system.hpp"

#include <QtGlobal>

namespace tavlo::headless {

std::shared_ptr<ui::TextSystem> headless_text_system() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return std::make_shared<ui::QtTextSystem>();
}

} // namespace tavlo::headless
