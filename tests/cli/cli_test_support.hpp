#pragma once

// Shared helpers of the tavlo-cli tests: running the driver in-process with a fixed environment.

#include "cli/run.hpp"

#include <string>
#include <vector>

namespace tavlo::cli::testing {

// A console that is not a terminal, no width, English, and an empty standard input.
inline CliEnv plain_env() {
    CliEnv env;
    env.lang = catalog::Lang::en;
    env.stdin = [] { return sys::expected<std::string, sys::FsError>(std::string()); };
    return env;
}

inline CliOutput run(const std::vector<std::string>& args, const CliEnv& env = plain_env()) {
    return run_cli(args, env);
}

} // namespace tavlo::cli::testing
