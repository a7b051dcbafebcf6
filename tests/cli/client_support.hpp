#pragma once

// Running the built tavlo-cli and other programs from the tests, in a private temporary folder.

#include "tests/support/scratch_folder.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace tavlo::cli::testing {

using test_support::ScratchFolder;

inline std::string tavlo_cli_path() {
    return std::string(TAVLO_BINARY_DIR) + "/cli/tavlo-cli";
}

struct Command {
    std::string output;
    int exit_code = -1;
};

// Runs a shell command line and collects its standard output.
inline Command run_shell(const std::string& command) {
    Command result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace tavlo::cli::testing
