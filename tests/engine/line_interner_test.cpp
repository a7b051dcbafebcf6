#include "engine/line_interner.hpp"
#include "engine/line_keys.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using tavlo::engine::Lines;
using tavlo::engine::detail::BigArray;
using tavlo::engine::detail::intern_lines;
using tavlo::engine::detail::KeyBuilder;

namespace {

// Identifiers as the interner must hand them out: equal keys get equal numbers, numbered in order of
// first appearance, the left side first.
std::vector<std::uint32_t> expected_ids(const std::vector<std::string>& left,
                                        const std::vector<std::string>& right, bool ignore_whitespace,
                                        bool ignore_case) {
    KeyBuilder builder(ignore_whitespace, ignore_case);
    std::unordered_map<std::string, std::uint32_t> ids;
    std::vector<std::uint32_t> out;
    for (const auto* side : {&left, &right})
        for (const std::string& line : *side)
            out.push_back(
                ids.try_emplace(std::string(builder.key(line)), static_cast<std::uint32_t>(ids.size()))
                    .first->second);
    return out;
}

// A right side made from the left one by runs of changed, inserted and deleted lines, so that the
// right side's lines mostly follow the left's in order and now and then do not.
std::vector<std::string> edited(const std::vector<std::string>& left, std::mt19937& rng,
                                const std::vector<std::string>& words) {
    std::vector<std::string> right;
    std::size_t i = 0;
    while (i < left.size()) {
        const unsigned roll = rng() % 40;
        const std::size_t run = 1 + rng() % 20;
        if (roll == 0) { // inserted
            for (std::size_t k = 0; k < run; ++k)
                right.push_back(words[rng() % words.size()]);
        } else if (roll == 1) { // deleted
            i += run;
        } else if (roll == 2) { // changed
            for (std::size_t k = 0; k < run && i < left.size(); ++k, ++i)
                right.push_back(left[i] + "~");
        } else {
            right.push_back(left[i++]);
        }
    }
    return right;
}

} // namespace

// The right side is matched against the left one line by line before the table is asked: whatever
// the edits, duplicates and options, every line must get the identifier the table alone would give.
TEST(LineInterner, GivesEveryLineTheIdentifierOfItsKeyInOrderOfFirstAppearance) {
    std::mt19937 rng(2101);
    struct Vocabulary {
        const char* what;
        std::size_t distinct; // how many different words the lines are drawn from
    };
    const Vocabulary vocabularies[] = {
        {"all lines alike", 1}, {"many duplicates", 7}, {"few duplicates", 5000}};
    for (const Vocabulary& vocabulary : vocabularies) {
        std::vector<std::string> words;
        for (std::size_t w = 0; w < vocabulary.distinct; ++w) {
            if (w % 2 == 0) {
                words.push_back((w % 3 == 0 ? " Word " : "word") + std::to_string(w) +
                                (w % 5 == 0 ? "\t" : ""));
                continue;
            }
            // Keys of one length that differ in one byte, anywhere: keys are compared in 8-byte pieces.
            std::string same_length(1 + w / 2 % 40, 'a');
            same_length[w / 80 % same_length.size()] = 'b';
            words.push_back(same_length);
        }
        for (int round = 0; round < 30; ++round) {
            std::vector<std::string> left;
            const std::size_t n = rng() % 3 == 0 ? rng() % 40 : rng() % 3000;
            for (std::size_t k = 0; k < n; ++k)
                left.push_back(words[rng() % words.size()]);
            const std::vector<std::string> right =
                round % 5 == 4 ? std::vector<std::string>{words[0], "only right"} : edited(left, rng, words);
            for (const bool ignore_whitespace : {false, true}) {
                for (const bool ignore_case : {false, true}) {
                    BigArray<std::uint32_t> left_ids, right_ids;
                    intern_lines(Lines(left), Lines(right), ignore_whitespace, ignore_case, left_ids,
                                 right_ids);
                    std::vector<std::uint32_t> got(left_ids.begin(), left_ids.end());
                    got.insert(got.end(), right_ids.begin(), right_ids.end());
                    ASSERT_EQ(got, expected_ids(left, right, ignore_whitespace, ignore_case))
                        << vocabulary.what << ", round " << round << ", ignore_whitespace "
                        << ignore_whitespace << ", ignore_case " << ignore_case;
                }
            }
        }
    }
}
