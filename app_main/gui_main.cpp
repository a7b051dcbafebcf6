#include "app_main/gui_main.hpp"

#include "app_main/args.hpp"
#include "app_main/qt_module.hpp"
#include "app_main/windowed_start.hpp"
#include "catalog/texts.hpp"
#include "headless/run_headless.hpp"
#include "sys/fd_writer.hpp"
#include "sys/standard_fds.hpp"

namespace tavlo::app {

namespace {

// A help text that did not reach its reader (a full disk, a closed descriptor) is a failure, as in the
// console program.
int write_help(catalog::Lang lang) {
    sys::FdWriter out = sys::FdWriter::standard_output();
    if (out.write(catalog::cli_texts(lang).usage_app))
        return 0;
    sys::FdWriter::standard_error().write(
        "tavlo-app: could not write standard output: " + out.error()->message + "\n");
    return 2;
}

} // namespace

int gui_main(int argc, char** argv) {
    // Before anything is opened: no file may take the number of a closed standard descriptor.
    sys::reserve_standard_descriptors();
    // A write past the file-size limit then fails as on a full disk: the help text, the headless run's
    // dumps, the window's settings file.
    sys::ignore_file_size_signal();
    std::vector<std::string> args = args_as_text(argc, argv);
    // The options are read from the text; the paths keep their bytes, which need not be valid UTF-8, in
    // both runs. The filter looks only at ASCII, so it keeps the same arguments in both forms.
    const std::vector<std::string> raw_args(argv, argv + argc);
    if (wants_help(args))
        return write_help(help_lang(args));
    // Both runs start on their inputs before Qt is loaded.
    for (const auto& arg : args)
        if (arg == "--headless")
            return headless::headless_main(raw_args, [] { return text_module().headless_text_system(); });
    WindowedStart start = start_windowed(raw_args);
    return windowed_module().run_windowed(std::move(start));
}

} // namespace tavlo::app
