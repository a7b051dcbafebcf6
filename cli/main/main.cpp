/*
 * Forwards argc and argv to cli_main and returns its result.
 */
#include "cli/cli_main.hpp"

int main(int argc, char** argv) {
    return tavlo::cli::cli_main(argc, argv);
}
