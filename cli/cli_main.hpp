#pragma once

namespace tavlo::cli {

// The process entry of tavlo-cli: gathers the console environment, runs the driver, writes standard
// output and then standard error, and returns the exit code.
int cli_main(int argc, char** argv);

} // namespace tavlo::cli
