#pragma once

#include "ui/qt/qt_platform.hpp"

#include <cstdlib>
#include <memory>

namespace tavlo::ui::qt::testing {

// One platform for the whole test program, on Qt's screenless platform.
inline const std::shared_ptr<QtPlatform>& shared_offscreen_platform() {
    static std::shared_ptr<QtPlatform> platform = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return std::make_shared<QtPlatform>();
    }();
    return platform;
}

inline QtPlatform& offscreen_platform() {
    return *shared_offscreen_platform();
}

} // namespace tavlo::ui::qt::testing
