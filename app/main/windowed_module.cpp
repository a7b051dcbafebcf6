/*
 * Exports a table holding run_windowed for lookup by name. It is built once as a function-local
 * static.
 */
#include "app/main/gui_main.hpp"
#include "app/main/qt_module.hpp"

extern "C" const tavlo::app::WindowedModule* tavlo_app_windowed_module() {
    static const tavlo::app::WindowedModule module{tavlo::app::run_windowed};
    return &module;
}
