#pragma once

// The two folder trees of the folder benchmark, shared by bench/engine_bytes_folder_bench.cpp and the
// gen_trees program (which the command-line benchmark script uses to time tavlo-cli against diff -rq).
//
// OUT/left and OUT/right each hold 200 folders of 100 text files of 2,048 bytes; 1 % of the files (200)
// differ in one line on the right. Everything comes from a fixed seed, so every run writes the same trees.

#include "sys/fs.hpp"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

namespace tavlo::bench {

struct TreeSpec {
    int folders = 200;
    int files_per_folder = 100;
    std::size_t file_size = 2048;
    int changed_every = 100; // one file in this many differs
    std::uint32_t seed = 20261215;
};

struct TreeStats {
    std::size_t files = 0;
    std::size_t changed = 0;
    std::size_t bytes = 0; // per side
};

namespace detail {

// A text of exactly `size` bytes: lines of lower-case words, each line ending in LF.
inline std::string text_file(std::mt19937& rng, std::size_t size) {
    static constexpr char s_letters[] = "abcdefghijklmnopqrstuvwxyz";
    std::string text;
    text.reserve(size);
    while (text.size() < size) {
        std::size_t line = 30 + rng() % 50;
        for (std::size_t i = 0; i < line && text.size() + 1 < size; ++i)
            text.push_back(rng() % 6 == 0 ? ' ' : s_letters[rng() % 26]);
        text.push_back('\n');
    }
    return text;
}

// The same text with one line in the middle rewritten (its length kept).
inline std::string change_one_line(std::mt19937& rng, std::string text) {
    std::size_t start = text.find('\n', text.size() / 2);
    if (start == std::string::npos || start + 1 >= text.size())
        return text + "x";
    std::size_t end = text.find('\n', start + 1);
    if (end == std::string::npos || end == start + 1)
        return text + "x";
    for (std::size_t i = start + 1; i < end; ++i)
        text[i] = static_cast<char>('A' + rng() % 26);
    return text;
}

inline bool write(const std::string& path, const std::string& bytes) {
    auto done = sys::write_file(path, bytes);
    if (!done)
        std::fprintf(stderr, "gen_trees: %s: %s\n", path.c_str(), done.error().message.c_str());
    return done.has_value();
}

} // namespace detail

// Writes out/left and out/right. Returns nothing when a folder or file cannot be written (the reason
// goes to standard error).
inline std::optional<TreeStats> write_trees(const std::string& out, const TreeSpec& spec = {}) {
    std::mt19937 rng(spec.seed);
    TreeStats stats;
    int counter = 0;
    for (int d = 0; d < spec.folders; ++d) {
        char folder[32];
        std::snprintf(folder, sizeof folder, "/dir%03d", d);
        for (const char* side : {"/left", "/right"}) {
            auto made = sys::create_folders(out + side + folder);
            if (!made) {
                std::fprintf(stderr, "gen_trees: %s%s%s: %s\n", out.c_str(), side, folder,
                             made.error().message.c_str());
                return std::nullopt;
            }
        }
        for (int f = 0; f < spec.files_per_folder; ++f, ++counter) {
            char name[32];
            std::snprintf(name, sizeof name, "/file%04d.txt", f);
            std::string left = detail::text_file(rng, spec.file_size);
            bool changed = counter % spec.changed_every == spec.changed_every / 2;
            std::string right = changed ? detail::change_one_line(rng, left) : left;
            if (!detail::write(out + "/left" + folder + name, left) ||
                !detail::write(out + "/right" + folder + name, right))
                return std::nullopt;
            ++stats.files;
            stats.changed += changed;
            stats.bytes += left.size();
        }
    }
    return stats;
}

} // namespace tavlo::bench
