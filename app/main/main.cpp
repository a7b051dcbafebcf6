/*
 * The process entry point; it hands argc and argv to gui_main and returns its exit code.
 */
#include "app/main/gui_main.hpp"

int main(int argc, char** argv) {
    return tavlo::app::gui_main(argc, argv);
}
