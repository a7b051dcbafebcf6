// gen_long_lines OUTDIR: writes the long-line pair of the headless benchmark into OUTDIR (which must
// exist): long-left.txt and long-right.txt, one line each of 3,000,000 characters of minified-script-like
// text without a final line break, differing in one character in the middle; and small-left and
// small-right, a folder pair of 80 short files (more rows than a window shows), the reference the
// per-step cost of a big tree is compared with.

#include "bench/bench_data.hpp"

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr std::size_t s_long_chars = 3'000'000;

bool write(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Statements of a minified script, run together without blanks or line breaks.
std::string minified(std::size_t chars, std::mt19937_64& rng) {
    using tavlo::bench::detail::s_words;
    std::string out;
    out.reserve(chars + 64);
    while (out.size() < chars) {
        out.append("var ");
        out.append(s_words[rng() % s_words.size()]);
        out.push_back('=');
        out.append(s_words[rng() % s_words.size()]);
        out.push_back('(');
        out.append(std::to_string(rng() % 1000));
        out.append(");");
    }
    out.resize(chars);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_long_lines OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::mt19937_64 rng(106);
    const std::string left = minified(s_long_chars, rng);
    std::string right = left;
    right[right.size() / 2] = right[right.size() / 2] == 'x' ? 'y' : 'x';

    const tavlo::bench::TextPair small = tavlo::bench::detail::edited_pair(60, 3, 107);
    std::error_code ec;
    std::filesystem::create_directories(dir + "/small-left", ec);
    std::filesystem::create_directories(dir + "/small-right", ec);
    bool ok = write(dir + "/long-left.txt", left) && write(dir + "/long-right.txt", right);
    // The folder pair: one file changed, one on each side only.
    for (int i = 0; ok && i < 80; ++i) {
        const std::string name = "/file" + std::to_string(i) + ".txt";
        if (i != 5)
            ok = write(dir + "/small-left" + name, small.left);
        if (ok && i != 4)
            ok = write(dir + "/small-right" + name, i == 0 ? small.right : small.left);
    }
    if (!ok) {
        std::fprintf(stderr, "gen_long_lines: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
