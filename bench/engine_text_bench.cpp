// W1, W2, W3: decode_text of both sides plus compare_lines, on the pairs of bench/bench_data.hpp.
// W3_segments: the same step on W3, then every row fetched with its segments, as a view that shows all
// rows would. compare_lines builds the segments of a changed row only when that row is first fetched,
// so W3 alone does no character comparison and W3_segments does all 200,000.
// W1 also reports the peak resident memory of that whole step, measured in a fresh child process that
// holds nothing but the two inputs: peak_rss_MB is its peak during the step (inputs included),
// input_rss_MB its resident size just before.

#include "bench/bench_data.hpp"
#include "engine/compare.hpp"
#include "engine/textfile.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace tavlo;

struct StepResult {
    std::size_t rows = 0;
    std::size_t hunks = 0;
    std::size_t segments = 0; // with fetch_segments: segments of all rows, both sides
};

std::size_t count_segments(const std::optional<engine::RowSide>& side) {
    return side && side->segments ? side->segments->size() : 0;
}

// The measured step: both sides decoded (taking over the bytes), then compared; with fetch_segments,
// every row is then fetched with its segments.
StepResult run_step(std::string left, std::string right, bool fetch_segments = false) {
    engine::DecodeResult l = engine::decode_text(std::move(left), "left");
    engine::DecodeResult r = engine::decode_text(std::move(right), "right");
    const auto& lt = std::get<engine::DecodedText>(l);
    const auto& rt = std::get<engine::DecodedText>(r);
    engine::TextDiff diff = engine::compare_lines(lt.lines, rt.lines, false, false);
    benchmark::DoNotOptimize(diff);
    StepResult result{diff.rows.size(), diff.hunks.size(), 0};
    if (fetch_segments) {
        for (const engine::DiffRow& row : diff.rows)
            result.segments += count_segments(row.left) + count_segments(row.right);
    }
    return result;
}

void run_pair(benchmark::State& state, const bench::TextPair& pair, bool fetch_segments = false) {
    StepResult result;
    for (auto _ : state) {
        state.PauseTiming();
        std::string left = pair.left, right = pair.right;
        state.ResumeTiming();
        result = run_step(std::move(left), std::move(right), fetch_segments);
    }
    state.counters["rows"] = static_cast<double>(result.rows);
    state.counters["hunks"] = static_cast<double>(result.hunks);
    if (fetch_segments)
        state.counters["segments"] = static_cast<double>(result.segments);
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * (pair.left.size() + pair.right.size())));
}

// Resident set in kB from /proc/self/status for a field such as "VmRSS:" or "VmHWM:".
long status_kb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t len = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, len, field) == 0)
            return std::stol(line.substr(len));
    return -1;
}

struct Memory {
    double input_mb = -1;
    double peak_mb = -1;
};

// In a fresh child: generate W1, reset the peak-RSS mark, run the step once, report the peak.
Memory measure_w1_memory() {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        ::close(fds[0]);
        bench::TextPair pair = bench::make_w1();
        Memory m;
        m.input_mb = status_kb("VmRSS:") / 1024.0;
        // "5" resets the peak resident set to the current one (Linux 4.0 and later).
        bool reset = false;
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            reset = std::fputs("5", f) >= 0;
            reset = std::fclose(f) == 0 && reset;
        }
        run_step(std::move(pair.left), std::move(pair.right));
        if (reset) {
            m.peak_mb = status_kb("VmHWM:") / 1024.0;
        } else { // the whole child's peak, generation included: an upper bound
            struct rusage usage {};
            ::getrusage(RUSAGE_SELF, &usage);
            m.peak_mb = usage.ru_maxrss / 1024.0;
        }
        const ssize_t written = ::write(fds[1], &m, sizeof m);
        ::_exit(written == sizeof m ? 0 : 1);
    }
    ::close(fds[1]);
    Memory m;
    if (::read(fds[0], &m, sizeof m) != sizeof m)
        m = {};
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return m;
}

void W1_decode_and_compare(benchmark::State& state) {
    // Measured before this process holds W1 itself, so the child starts from a small process.
    static const Memory memory = measure_w1_memory();
    static const bench::TextPair pair = bench::make_w1();
    run_pair(state, pair);
    state.counters["peak_rss_MB"] = memory.peak_mb;
    state.counters["input_rss_MB"] = memory.input_mb;
}
BENCHMARK(W1_decode_and_compare)->Unit(benchmark::kMillisecond);

void W2_decode_and_compare(benchmark::State& state) {
    static const bench::TextPair pair = bench::make_w2();
    run_pair(state, pair);
}
BENCHMARK(W2_decode_and_compare)->Unit(benchmark::kMillisecond);

void W3_decode_and_compare(benchmark::State& state) {
    static const bench::TextPair pair = bench::make_w3();
    run_pair(state, pair);
}
BENCHMARK(W3_decode_and_compare)->Unit(benchmark::kMillisecond);

void W3_segments(benchmark::State& state) {
    static const bench::TextPair pair = bench::make_w3();
    run_pair(state, pair, true);
}
BENCHMARK(W3_segments)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
