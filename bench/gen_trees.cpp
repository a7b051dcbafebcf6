// gen_trees OUTDIR: writes the folder benchmark's two trees to OUTDIR/left and OUTDIR/right.

#include "bench/tree_data.hpp"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_trees OUTDIR\n");
        return 2;
    }
    auto stats = tavlo::bench::write_trees(argv[1]);
    if (!stats)
        return 1;
    std::printf("%zu files per side, %zu changed, %zu bytes per side\n", stats->files, stats->changed,
                stats->bytes);
    return 0;
}
