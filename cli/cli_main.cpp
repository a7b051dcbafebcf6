#include "cli/cli_main.hpp"

#include "catalog/lang.hpp"
#include "cli/run.hpp"
#include "sys/console.hpp"
#include "sys/fd_writer.hpp"
#include "sys/file.hpp"
#include "sys/out_of_memory.hpp"
#include "sys/standard_fds.hpp"

#include <malloc.h>
#include <new>
#include <utility>

namespace tavlo::cli {

namespace {

sys::expected<std::string, sys::FsError> read_stdin() {
    auto in = sys::File::standard_input();
    if (!in)
        return sys::unexpected(std::move(in.error()));
    std::string data;
    if (auto read = in->read_rest(data); !read)
        return sys::unexpected(std::move(read.error()));
    return data;
}

} // namespace

int cli_main(int argc, char** argv) {
    // Before anything is opened: a file given the number of a closed standard input would be read as "-".
    sys::reserve_standard_descriptors();
    sys::ignore_file_size_signal();
    sys::exit_on_unhandled_out_of_memory(program_name);
    // One heap for all threads: what a folder walk's worker frees after a large pair is then reused by
    // the next pair on any thread, instead of every worker keeping a heap as large as the largest pair
    // it has compared.
    mallopt(M_ARENA_MAX, 1);
    std::vector<OsString> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);

    const sys::ConsoleInfo console = sys::probe_console();
    sys::FdWriter out = sys::FdWriter::standard_output();
    CliEnv env;
    env.width = console.width;
    env.stdin = read_stdin;
    env.is_terminal = console.is_terminal;
    env.color_supported = console.color_supported;
    env.lang = catalog::detect_os_lang();
    env.stdout_writer = &out;

    // A reader that went away (`tavlo-cli a b | head`) must not end the process: the exit code still says
    // whether the files differ. The report may be written while it is produced, so this holds from here on.
    sys::ignore_broken_pipe_signal();
    CliOutput output;
    try {
        output = run_cli(args, env);
    } catch (const std::bad_alloc&) {
        // Whatever was built is gone with the unwinding. An uncoloured report of two files allocates
        // nothing once it has started to stream, so nothing of it has been written; a coloured or a folder
        // report that ran out of memory after its first piece has gone out ends here, cut short, with
        // exit code 2.
        output = CliOutput{};
        output.stderr = std::string(program_name) + ": out of memory\n";
        output.exit_code = 2;
    }
    out.write(output.stdout);
    // Every failed write but a closed pipe is an error: a script must not take a report cut short on a
    // full disk for a whole one.
    if (out.failed() && !out.reader_gone()) {
        output.stderr +=
            std::string(program_name) + ": could not write standard output: " + out.error()->message + "\n";
        output.exit_code = 2;
    }
    sys::FdWriter::standard_error().write(output.stderr);
    return static_cast<int>(output.exit_code);
}

} // namespace tavlo::cli
