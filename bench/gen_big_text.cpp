// gen_big_text OUTDIR: writes big-left.txt and big-right.txt into OUTDIR (which must exist): two texts
// of 10,000,000 lines (about 260 MB each) from one stream, the right one with 100 edits of 1 to 5 lines
// each (changed, inserted or deleted), spread evenly with some jitter. At this size the difference
// search runs into its cost limit, so part of the pair comes out as one large gap: a report of several
// hundred megabytes, which is what the memory benchmark of tavlo-cli looks at.

#include "bench/bench_data.hpp"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t s_lines = 10'000'000;
constexpr std::size_t s_edits = 100;

bool write(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_big_text OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::mt19937_64 rng(105);
    std::mt19937_64 edit_rng(105 ^ 0x5eed);
    struct Edit {
        std::size_t at;
        std::size_t len;
        int kind; // 0 changed, 1 inserted before, 2 deleted
    };
    std::vector<Edit> plan;
    const std::size_t stride = s_lines / s_edits;
    for (std::size_t e = 0; e < s_edits; ++e)
        plan.push_back({e * stride + edit_rng() % (stride - 8), 1 + edit_rng() % 5, static_cast<int>(e % 3)});

    std::string left, right, line;
    left.reserve(s_lines * 26);
    right.reserve(s_lines * 26);
    std::size_t next = 0;
    for (std::size_t i = 0; i < s_lines; ++i) {
        line.clear();
        tavlo::bench::detail::append_line(line, rng);
        left += line;
        if (next < plan.size() && i >= plan[next].at && i < plan[next].at + plan[next].len) {
            const Edit& edit = plan[next];
            if (edit.kind == 0)
                tavlo::bench::detail::append_line(right, edit_rng, '~');
            if (edit.kind == 1) {
                tavlo::bench::detail::append_line(right, edit_rng, '+');
                right += line;
            }
            if (i + 1 == edit.at + edit.len)
                ++next;
            continue;
        }
        right += line;
    }
    if (!write(dir + "/big-left.txt", left) || !write(dir + "/big-right.txt", right)) {
        std::fprintf(stderr, "gen_big_text: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
