// B1: compare_bytes on two 100 MB buffers with 1,000 differing places.
// F1: compare_folder_roots on two trees of 20,000 files of 2 KB in 200 folders, 1 % of the files changed,
//     with a warm page cache (one untimed walk first).

#include "bench/tree_data.hpp"
#include "engine/bytes.hpp"
#include "engine/folder.hpp"

#include <benchmark/benchmark.h>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace tavlo;

constexpr std::size_t s_buffer_size = 100'000'000;
constexpr int s_differing_places = 1000;

struct BufferPair {
    std::string left;
    std::string right;
};

const BufferPair& buffers() {
    static const BufferPair pair = [] {
        BufferPair p;
        std::mt19937_64 rng(105);
        p.left.resize(s_buffer_size);
        for (std::size_t i = 0; i + 8 <= s_buffer_size; i += 8) {
            std::uint64_t word = rng();
            std::memcpy(p.left.data() + i, &word, 8);
        }
        p.right = p.left;
        // Places spread evenly with some jitter, each 1 to 16 bytes long.
        const std::size_t stride = s_buffer_size / s_differing_places;
        for (int k = 0; k < s_differing_places; ++k) {
            std::size_t at = k * stride + rng() % (stride - 32);
            std::size_t len = 1 + rng() % 16;
            for (std::size_t i = at; i < at + len; ++i)
                p.right[i] = static_cast<char>(~p.left[i]);
        }
        return p;
    }();
    return pair;
}

void B1_compare_bytes(benchmark::State& state) {
    const BufferPair& data = buffers();
    std::size_t ranges = 0;
    for (auto _ : state) {
        engine::ByteDiff diff = engine::compare_bytes(data.left, data.right);
        ranges = diff.ranges.size();
        benchmark::DoNotOptimize(diff);
    }
    state.counters["ranges"] = static_cast<double>(ranges);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 2 * s_buffer_size));
}
BENCHMARK(B1_compare_bytes)->Unit(benchmark::kMillisecond);

// The trees live in a temporary folder for the whole run and are removed at exit.
class Trees {
public:
    Trees() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavlo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        m_root = pattern;
        m_stats = bench::write_trees(m_root);
    }
    ~Trees() {
        std::error_code ec;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ec);
    }
    bool ok() const { return m_stats.has_value(); }
    std::string left() const { return m_root + "/left"; }
    std::string right() const { return m_root + "/right"; }

private:
    std::string m_root;
    std::optional<bench::TreeStats> m_stats;
};

const Trees& f1_trees() {
    static Trees trees;
    return trees;
}

void F1_compare_folder_roots(benchmark::State& state) {
    const Trees& trees = f1_trees();
    if (!trees.ok()) {
        state.SkipWithError("could not write the trees");
        return;
    }
    engine::FolderOptions options;
    engine::compare_folder_roots(trees.left(), trees.right(), options); // warm the page cache
    std::size_t entries = 0, changed = 0;
    for (auto _ : state) {
        engine::FolderOutcome outcome = engine::compare_folder_roots(trees.left(), trees.right(), options);
        const auto& list = std::get<engine::Entries>(outcome).entries;
        entries = list.size();
        changed = 0;
        for (const auto& e : list)
            changed += !e.is_folder && e.status == engine::FolderStatus::Changed;
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["changed"] = static_cast<double>(changed);
}
BENCHMARK(F1_compare_folder_roots)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor under a walk's reading: open, read and close of the 40,000 files of both F1 trees by name
// in their open folders (opened once, outside the measurement), on 1 thread and on 8. Each thread takes
// every n-th file; one iteration reads them all.
void F1_open_read_close(benchmark::State& state) {
    const Trees& trees = f1_trees();
    struct Files {
        std::vector<int> folders;
        std::vector<std::pair<int, std::string>> files; // folder descriptor, name
    };
    static const Files files = [&trees] {
        Files out;
        for (const std::string& side : {trees.left(), trees.right()})
            for (const auto& dir : std::filesystem::directory_iterator(side)) {
                const int fd = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
                out.folders.push_back(fd);
                for (const auto& f : std::filesystem::directory_iterator(dir.path()))
                    out.files.emplace_back(fd, f.path().filename().string());
            }
        return out;
    }();
    if (!trees.ok() || files.files.empty()) {
        state.SkipWithError("could not write the trees");
        return;
    }
    const auto threads = static_cast<std::size_t>(state.threads());
    const auto index = static_cast<std::size_t>(state.thread_index());
    std::vector<char> buffer(64 * 1024);
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (std::size_t i = index; i < files.files.size(); i += threads) {
            const int fd =
                ::openat(files.files[i].first, files.files[i].second.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            const ssize_t got = ::read(fd, buffer.data(), buffer.size());
            bytes += got > 0 ? static_cast<std::size_t>(got) : 0;
            ::close(fd);
        }
    }
    benchmark::DoNotOptimize(bytes);
    if (index == 0)
        state.counters["files"] = static_cast<double>(files.files.size());
}
BENCHMARK(F1_open_read_close)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(8);

} // namespace

BENCHMARK_MAIN();
