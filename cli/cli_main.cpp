#include "cli/cli_main.hpp"

#include "catalog/lang.hpp"
#include "cli/run.hpp"
#include "sys/console.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace tavlo::cli {

namespace {

// Writes the whole text; errors are ignored.
void write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

sys::expected<std::string, sys::FsError> read_stdin() {
    std::string data;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return sys::unexpected(sys::fs_error(errno));
        if (n == 0)
            return data;
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace

int cli_main(int argc, char** argv) {
    std::vector<OsString> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);

    const sys::ConsoleInfo console = sys::probe_console();
    CliEnv env;
    env.width = console.width;
    env.stdin = read_stdin;
    env.is_terminal = console.is_terminal;
    env.color_supported = console.color_supported;
    env.lang = catalog::detect_os_lang();

    const CliOutput output = run_cli(args, env);
    // A reader that went away (`tavlo-cli a b | head`) is a failed write like any other: it must not end
    // the process before standard error is written and the exit code returned.
    std::signal(SIGPIPE, SIG_IGN);
    write_all(STDOUT_FILENO, output.stdout);
    write_all(STDERR_FILENO, output.stderr);
    return static_cast<int>(output.exit_code);
}

} // namespace tavlo::cli
