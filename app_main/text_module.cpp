/*
 * The text module's entry, found by name; returns a static table pointing at headless_text_system.
 */
#include "app_main/qt_module.hpp"
#include "headless/qt/headless_text_system.hpp"

extern "C" const tavlo::app::TextModule* tavlo_app_text_module() {
    static const tavlo::app::TextModule module{tavlo::headless::headless_text_system};
    return &module;
}
