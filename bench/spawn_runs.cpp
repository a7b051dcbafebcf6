// spawn_runs RUNS OUTPUT PROGRAM [ARGS...]: starts PROGRAM RUNS times, one after the other, each with its
// standard output truncated to OUTPUT and its standard error to /dev/null, and prints the wall seconds
// of the whole batch and the user and system seconds of the children:
//     wall user sys
//
// Every program is started the same way (posix_spawn, which does not copy this process), so a batch
// measures the programs' own start, run and exit, not the cost of forking the shell that starts them.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

namespace {

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: spawn_runs RUNS OUTPUT PROGRAM [ARGS...]\n");
        return 2;
    }
    char* end = nullptr;
    const long runs = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || runs <= 0) {
        std::fprintf(stderr, "spawn_runs: RUNS must be a positive number\n");
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    double user = 0, sys = 0;
    const double start = now();
    for (long i = 0; i < runs; ++i) {
        pid_t pid = 0;
        if (const int error = posix_spawnp(&pid, argv[3], &actions, nullptr, argv + 3, environ); error != 0) {
            std::fprintf(stderr, "spawn_runs: cannot start %s: %s\n", argv[3], std::strerror(error));
            return 2;
        }
        int status = 0;
        rusage usage{};
        while (wait4(pid, &status, 0, &usage) < 0) {
            if (errno != EINTR) {
                std::perror("spawn_runs: wait4");
                return 2;
            }
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
            std::fprintf(stderr, "spawn_runs: %s failed\n", argv[3]);
            return 2;
        }
        user += seconds(usage.ru_utime);
        sys += seconds(usage.ru_stime);
    }
    const double wall = now() - start;
    posix_spawn_file_actions_destroy(&actions);
    std::printf("%.6f %.6f %.6f\n", wall, user, sys);
    return 0;
}
