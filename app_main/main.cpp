#include "app_main/gui_main.hpp"
#include "sys/out_of_memory.hpp"

int main(int argc, char** argv) {
    // A file larger than memory must end the program with a message, not an abort trace from deep inside
    // the event loop.
    tavlo::sys::exit_on_out_of_memory("tavlo-app");
    return tavlo::app::gui_main(argc, argv);
}
