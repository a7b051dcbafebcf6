#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo::ui {

struct ClipboardString {
    std::string text;
    std::optional<std::string> metadata;
};

struct ClipboardImage {
    std::string format; // "png", …
    std::vector<std::uint8_t> bytes;
};

using ClipboardEntry = std::variant<ClipboardString, ClipboardImage>;

// What the clipboard holds: one item of one or more entries.
struct ClipboardItem {
    std::vector<ClipboardEntry> entries;

    static ClipboardItem from_text(std::string text) {
        return {{ClipboardString{std::move(text), std::nullopt}}};
    }

    // The text entries joined in order; none when there is no text entry at all.
    std::optional<std::string> text() const {
        std::optional<std::string> out;
        for (const auto& e : entries)
            if (auto* s = std::get_if<ClipboardString>(&e))
                out = out.value_or("") + s->text;
        return out;
    }
};

} // namespace tavlo::ui
