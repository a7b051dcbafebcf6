/*
 * Reads the command line before anything else runs: the arguments as text, the help flag and the
 * help language.
 */
#include "app_main/args.hpp"

#include "sys/utf8.hpp"

namespace tavlo::app {

std::vector<std::string> args_as_text(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
        args.push_back(sys::to_text_lossy(argv[i]));
    return args;
}

bool wants_help(const std::vector<std::string>& args) {
    // Starts at 1 to skip the program name; unlike help_lang, it does not stop at "--".
    for (size_t i = 1; i < args.size(); ++i)
        if (args[i] == "-h" || args[i] == "--help")
            return true;
    return false;
}

catalog::Lang help_lang(const std::vector<std::string>& args) {
    std::optional<std::string> value;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--")
            break;
        if (arg == "--lang") {
            // A trailing "--lang" yields an empty value; ++i skips the value so it is not read as
            // an option.
            value = i + 1 < args.size() ? args[i + 1] : std::string();
            ++i;
        } else if (arg.starts_with("--lang=")) {
            // 7 is the length of "--lang=".
            value = arg.substr(7);
        }
    }
    // A missing or unparsable value falls back to the detected display language.
    if (value)
        if (auto lang = catalog::parse_lang_arg(*value))
            return *lang;
    return catalog::detect_os_lang();
}

} // namespace tavlo::app
