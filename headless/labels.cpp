/*
 * Finds where to point for a label. find_label refreshes the window and first picks a registered
 * label equal to the query, else one that contains it. It rejects ambiguity, then returns the
 * centre of the painted bounds, which is checked against the window in a float order that places
 * NaN and -0 outside.
 */
#include "headless/labels.hpp"

#include "views/label_registry.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fmt/format.h>

namespace tavlo::headless {

namespace {

// A key whose signed order is the total order of floats: negative values have their magnitude bits
// flipped, so -NaN < -inf < … < -0 < +0 < … < +inf < +NaN.
std::int32_t total_order_key(float f) {
    auto bits = std::bit_cast<std::int32_t>(f);
    // bits >> 31 is -1 for a negative float and 0 otherwise, and shifted unsigned by 1 it becomes
    // 0x7FFFFFFF or 0. Only negatives get their magnitude bits flipped: -0.0f (0x80000000) becomes
    // -1, just below +0's 0.
    return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}

bool total_less(float a, float b) {
    return total_order_key(a) < total_order_key(b);
}

} // namespace

bool inside_content(ui::Point point, ui::Size content) {
    // A negative NaN sorts below 0 and a positive NaN above any width, so every NaN fails one of
    // these tests.
    return !total_less(point.x, 0.0f) && !total_less(point.y, 0.0f) && total_less(point.x, content.width) &&
           total_less(point.y, content.height);
}

std::vector<const std::string*> labels_containing(const std::vector<std::string>& labels,
                                                  std::string_view query) {
    std::vector<const std::string*> found;
    for (const std::string& label : labels)
        if (label.find(query) != std::string::npos)
            found.push_back(&label);
    return found;
}

sys::expected<ui::Point, std::string> find_label(HeadlessWindow& w, std::string_view query) {
    if (query.empty())
        return sys::unexpected(std::string("名前を指定してください"));
    refresh_window(w);
    const std::vector<std::string> labels = views::registered_labels();

    std::vector<const std::string*> candidates;
    for (const std::string& label : labels)
        if (label == query)
            candidates.push_back(&label);
    if (candidates.empty())
        candidates = labels_containing(labels, query);
    // Equal texts can appear several times; sorting and dropping repeats leaves one candidate per
    // distinct text, so the count below is of distinct labels.
    if (candidates.size() > 1) {
        std::ranges::sort(candidates, [](const std::string* a, const std::string* b) { return *a < *b; });
        auto repeated = std::ranges::unique(
            candidates, [](const std::string* a, const std::string* b) { return *a == *b; });
        candidates.erase(repeated.begin(), repeated.end());
    }
    if (candidates.empty())
        return sys::unexpected(fmt::format("見つかりません: {}", query));
    if (candidates.size() > 1)
        return sys::unexpected(fmt::format("{} 個あるので決められません: {}", candidates.size(), query));

    const std::string& label = *candidates.front();
    // One distinct text may still be registered by several elements; its count in the registry
    // decides whether the target is ambiguous.
    const auto drawn = std::ranges::count(labels, label);
    if (drawn > 1)
        return sys::unexpected(fmt::format("{} 個あるので決められません: {}", drawn, query));

    auto bounds = w.window.painted_bounds(label);
    const std::string off_screen = fmt::format("画面の外にあるので押せません: {}", query);
    if (!bounds)
        return sys::unexpected(off_screen);
    const ui::Point centre{bounds->origin.x + bounds->size.width * 0.5f,
                           bounds->origin.y + bounds->size.height * 0.5f};
    if (!inside_content(centre, w.window.content_size()))
        return sys::unexpected(off_screen);
    return centre;
}

} // namespace tavlo::headless
