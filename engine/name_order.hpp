#pragma once

// The order of names in a folder listing: stable, by the full Unicode lower-case form of their text.

#include "engine/folder.hpp"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace tavlo::engine::detail {

// The full Unicode lower-case form (root locale, so a final capital sigma becomes a final sigma).
std::string lower_key(const std::string& text);

// Sorts items stably by the lower-case form of their names' text; `name_of` gives an item's EntryName.
template <typename T, typename NameOf> void sort_by_name(std::vector<T>& items, NameOf name_of) {
    std::vector<std::string> keys;
    keys.reserve(items.size());
    for (const auto& item : items)
        keys.push_back(lower_key(name_of(item).text));
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // std::string compares its bytes as unsigned char, which is the code point order of UTF-8.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

void sort_names(std::vector<EntryName>& names);

} // namespace tavlo::engine::detail
