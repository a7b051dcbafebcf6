#include "app/headless_paths.hpp"

#include <array>
#include <string_view>

namespace tavlo::app {

namespace {

// The options of the headless run that take the next argument as their value.
constexpr std::array<std::string_view, 4> options_with_value{"--size", "--steps", "--shots", "--steps-file"};

} // namespace

std::vector<std::string> headless_paths(const std::vector<std::string>& args) {
    std::vector<std::string> paths;
    bool skip_next = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (skip_next) {
            skip_next = false;
            continue;
        }
        if (arg.size() >= 2 && arg.starts_with("--")) {
            for (std::string_view option : options_with_value)
                if (arg == option)
                    skip_next = true;
            continue;
        }
        paths.push_back(arg);
    }
    return paths;
}

} // namespace tavlo::app
