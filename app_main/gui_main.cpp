#include "app_main/gui_main.hpp"

#include "app_main/args.hpp"
#include "app_main/qt_module.hpp"
#include "app_main/windowed_start.hpp"
#include "catalog/texts.hpp"
#include "headless/run_headless.hpp"

#include <cstdio>

namespace tavlo::app {

int gui_main(int argc, char** argv) {
    std::vector<std::string> args = args_as_text(argc, argv);
    // The options are read from the text; the paths keep their bytes, which need not be valid UTF-8, in
    // both runs. The filter looks only at ASCII, so it keeps the same arguments in both forms.
    const std::vector<std::string> raw_args(argv, argv + argc);
    if (wants_help(args)) {
        std::string_view usage = catalog::cli_texts(help_lang(args)).usage_app;
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        std::fflush(stdout);
        return 0;
    }
    // Both runs start on their inputs before Qt is loaded.
    for (const auto& arg : args)
        if (arg == "--headless")
            return headless::headless_main(raw_args, [] { return text_module().headless_text_system(); });
    WindowedStart start = start_windowed(raw_args);
    return windowed_module().run_windowed(std::move(start));
}

} // namespace tavlo::app
