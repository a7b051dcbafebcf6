// gen_binary_pair OUTDIR [MIB]: writes b1-left.bin and b1-right.bin into OUTDIR (which must exist): MIB
// mebibytes (default 1024) of pseudo-random bytes from a fixed seed, and the same bytes with 1,000
// scattered runs of 1 to 8 changed bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Each pass of the main loop fills and writes exactly one such block. Because size is mib times
// this value, the files are always a whole number of blocks and no partial block is ever written.
constexpr std::size_t s_block = std::size_t(1) << 20;
constexpr std::size_t s_edits = 1000;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: gen_binary_pair OUTDIR [MIB]\n");
        return 2;
    }
    const std::string dir = argv[1];
    // strtoull with no end pointer turns text that is not a number into 0. That gives size 0,
    // which the check below rejects with the same message as a failed open.
    const std::size_t mib = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1024;
    const std::uint64_t size = std::uint64_t(mib) * s_block;
    std::FILE* left = std::fopen((dir + "/b1-left.bin").c_str(), "wb");
    std::FILE* right = std::fopen((dir + "/b1-right.bin").c_str(), "wb");
    // Both files are opened (and truncated) before this check, so a zero size or one failed open
    // can leave empty output files behind.
    if (left == nullptr || right == nullptr || size == 0) {
        std::fprintf(stderr, "gen_binary_pair: cannot write into %s\n", dir.c_str());
        return 1;
    }
    std::mt19937_64 rng(201), edit_rng(202);
    std::vector<std::uint64_t> edits;
    for (std::size_t e = 0; e < s_edits; ++e)
        edits.push_back(e * (size / s_edits) + edit_rng() % (size / s_edits - 8));
    // This buffer holds 131072 words, or 1 MiB. Each block is drawn fresh from rng, so the left
    // stream depends only on the seed and the block count.
    std::vector<std::uint64_t> words(s_block / 8);
    std::size_t next = 0;
    bool ok = true;
    for (std::uint64_t base = 0; base < size && ok; base += s_block) {
        for (auto& w : words)
            w = rng();
        // The left block is written before any edit touches the buffer. The same buffer is then
        // changed in place and written as the right block.
        ok = std::fwrite(words.data(), 1, s_block, left) == s_block;
        auto* bytes = reinterpret_cast<unsigned char*>(words.data());
        // Because the offsets ascend, next only moves forward. Each block handles just the edits
        // whose offset lies below its end, and an edit is never applied twice.
        while (next < edits.size() && edits[next] < base + s_block) {
            const std::size_t at = edits[next] - base;
            // Run lengths are drawn lazily, in offset order, after all 1000 offsets were drawn. So
            // the same seed always pairs each offset with the same length.
            const std::size_t len = 1 + edit_rng() % 8;
            // A run that reaches the block end is cut short rather than carried into the next
            // block. XOR with a nonzero constant changes every byte it touches.
            for (std::size_t k = 0; k < len && at + k < s_block; ++k)
                bytes[at + k] ^= 0x5A;
            ++next;
        }
        ok = ok && std::fwrite(words.data(), 1, s_block, right) == s_block;
    }
    // Both files are closed even after a failed write, because ok is combined after the fclose
    // call rather than short-circuiting it.
    ok = std::fclose(left) == 0 && ok;
    ok = std::fclose(right) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "gen_binary_pair: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
