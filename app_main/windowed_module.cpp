/*
 * The windowed module's entry, found by name; returns a static table pointing at run_windowed.
 */
#include "app_main/qt_module.hpp"
#include "app_main/run_windowed.hpp"

extern "C" const tavlo::app::WindowedModule* tavlo_app_windowed_module() {
    static const tavlo::app::WindowedModule module{tavlo::app::run_windowed};
    return &module;
}
