/*
 * Exports the module's function table for lookup by name. The table is a function-local static, so
 * each call returns the same address.
 */
#include "app/main/qt_module.hpp"

#include "app/main/gui_main.hpp"
#include "headless/qt/headless_text_system.hpp"

extern "C" const tavlo::app::QtModule* tavlo_app_qt_module() {
    static const tavlo::app::QtModule module{tavlo::app::run_windowed, tavlo::headless::headless_text_system};
    return &module;
}
