// Random scripts through the headless run's parsers: the step lists of --steps and of a steps file,
// every step, the key notation and the window size. Nothing may crash or hang, every error must read
// as a message, and the lists must give back the text they were cut from.

#include "headless/syntax/key_sequence.hpp"
#include "headless/syntax/options.hpp"
#include "headless/syntax/step.hpp"
#include "sys/check.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace tavlo::headless;

// Repeat counts add at most max_key_inputs; every other input stands for one character of the text.
void check_inputs(const std::vector<SimulatedInput>& inputs, std::string_view text) {
    TAVLO_CHECK(inputs.size() <= max_key_inputs + text.size(), "more inputs than the key sequence allows");
    for (const SimulatedInput& input : inputs)
        TAVLO_CHECK(!input.text.empty(), "an input without text");
}

void check_step(std::string_view text) {
    auto step = parse_step(text);
    if (!step) {
        TAVLO_CHECK(!step.error().empty(), "a step refused without a reason");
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
    else
        TAVLO_CHECK(!inputs.error().empty(), "a key sequence refused without a reason");

    std::string joined;
    bool first = true;
    for (const std::string& step : split_steps(text)) {
        if (!first)
            joined += ';';
        joined += step;
        first = false;
        check_step(step);
    }
    TAVLO_CHECK(joined == text, "the steps do not join back into the script");

    for (const std::string& line : split_step_lines(text)) {
        TAVLO_CHECK(line.find('\n') == std::string::npos, "a step line holds a line break");
        check_step(line);
    }

    const auto size_value = parse_size(text);
    TAVLO_CHECK(size_value || !size_value.error().empty(), "a size refused without a reason");
    return 0;
}
