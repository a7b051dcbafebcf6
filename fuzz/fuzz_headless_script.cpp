// Random scripts through the headless run's parsers: the step lists of --steps and of a steps file,
// every step, the key notation and the window size. Nothing may crash or hang, every error must read
// as a message, and the lists must give back the text they were cut from.

#include "headless/syntax/key_sequence.hpp"
#include "headless/syntax/options.hpp"
#include "headless/syntax/step.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace tavlo::headless;

// Repeat counts add at most max_key_inputs; every other input stands for one character of the text.
void check_inputs(const std::vector<SimulatedInput>& inputs, std::string_view text) {
    if (inputs.size() > max_key_inputs + text.size())
        std::abort();
    for (const SimulatedInput& input : inputs)
        if (input.text.empty())
            std::abort();
}

void check_step(std::string_view text) {
    auto step = parse_step(text);
    if (!step) {
        if (step.error().empty())
            std::abort();
        return;
    }
    if (*step)
        if (const auto* keys = std::get_if<KeysStep>(&**step))
            check_inputs(keys->inputs, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    auto inputs = parse_key_sequence(text);
    if (inputs)
        check_inputs(*inputs, text);
    else if (inputs.error().empty())
        std::abort();

    std::string joined;
    bool first = true;
    for (const std::string& step : split_steps(text)) {
        if (!first)
            joined += ';';
        joined += step;
        first = false;
        check_step(step);
    }
    if (joined != text)
        std::abort();

    for (const std::string& line : split_step_lines(text)) {
        if (line.find('\n') != std::string::npos)
            std::abort();
        check_step(line);
    }

    if (auto size_value = parse_size(text); !size_value && size_value.error().empty())
        std::abort();
    return 0;
}
