// The paths the windowed and the headless run open, taken from the command line.

#include "app/headless_paths.hpp"

#include <array>
#include <gtest/gtest.h>

namespace tavlo::app {
namespace {

using Args = std::vector<std::string>;

TEST(HeadlessPaths, OptionsAndTheirValuesAreDropped) {
    // Each pair is a command line, program name first, and the paths it yields. "--lang" leaves
    // its next argument as a path, while "--shots" and "--steps-file" drop theirs. An "=value"
    // goes with its option, a trailing option just drops, and "-", "" and "-x" stay as paths.
    const std::array<std::pair<Args, Args>, 8> cases{{
        {{"app", "a.txt", "b.txt", "c.txt"}, {"a.txt", "b.txt", "c.txt"}},
        {{"app", "--size", "--steps", "dump", "x.txt"}, {"dump", "x.txt"}},
        {{"app", "--lang", "nl", "a.txt"}, {"nl", "a.txt"}},
        {{"app", "-", "", "-x"}, {"-", "", "-x"}},
        {{"app", "--steps=dump", "a.txt"}, {"a.txt"}},
        {{"app", "a.txt", "--steps"}, {"a.txt"}},
        {{"app", "--", "--shots", "s", "--steps-file", "f", "--headless", "b"}, {"b"}},
        {{"app"}, {}},
    }};
    for (const auto& [args, expected] : cases)
        EXPECT_EQ(headless_paths(args), expected);
}

} // namespace
} // namespace tavlo::app
