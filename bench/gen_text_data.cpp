// gen_text_data OUTDIR: writes the benchmark text pairs w1-left.txt, w1-right.txt, w2-left.txt,
// w2-right.txt, w3-left.txt, w3-right.txt, w4-left.txt and w4-right.txt into OUTDIR (which must exist).

#include "bench/bench_data.hpp"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Closing flushes the stream, and the single state check afterwards catches a failed open, write
// or flush. Any of these reports the path and returns false.
bool write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "gen_text_data: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The right file is written only if the left one succeeded, so one failure stops the pair after a
// single message.
bool write_pair(const std::string& dir, const char* name, const tavlo::bench::TextPair& pair) {
    return write(dir + "/" + name + "-left.txt", pair.left) &&
           write(dir + "/" + name + "-right.txt", pair.right);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_text_data OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    // The || chain stops at the first pair that fails, so the later pairs are not written. The
    // reason was already printed by write, and the exit code is 1.
    if (!write_pair(dir, "w1", tavlo::bench::make_w1()) || !write_pair(dir, "w2", tavlo::bench::make_w2()) ||
        !write_pair(dir, "w3", tavlo::bench::make_w3()) || !write_pair(dir, "w4", tavlo::bench::make_w4()))
        return 1;
    return 0;
}
