// Random argument lists (any bytes, invalid UTF-8 included) through the language scan, the option
// parser and the output of every refusal. Nothing may crash, and every refusal must read as one.

#include "catalog/texts.hpp"
#include "cli/options.hpp"
#include "sys/check.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavlo;
    // Arguments are separated by NUL bytes, as in a process's argument block. The first byte picks the
    // OS language.
    if (size == 0)
        return 0;
    const auto os_lang = static_cast<catalog::Lang>(data[0] % catalog::lang_count);
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(std::move(current));
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(std::move(current));

    const catalog::Lang lang = cli::scan_lang(args, os_lang);
    const cli::ParseOutcome outcome = cli::parse_options(args, catalog::cli_texts(lang));
    if (const auto* error = std::get_if<cli::ParseError>(&outcome)) {
        TAVLO_CHECK(!error->message.empty(), "options refused without a message");
    } else if (const auto* run = std::get_if<cli::ParseRun>(&outcome)) {
        const cli::CliOptions& o = run->options;
        const std::size_t n = o.paths.size();
        const bool count_ok = o.git_external ? (n == 1 || n == 7 || n == 9) : n == 2;
        TAVLO_CHECK(count_ok, "options accepted with a wrong number of paths");
        TAVLO_CHECK(o.labels.size() <= 2, "options accepted with more than two labels");
        TAVLO_CHECK(!o.width || *o.width >= 20, "options accepted with a width under 20");
    }
    return 0;
}
