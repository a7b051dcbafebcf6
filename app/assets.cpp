/*
 * Looks up embedded assets by scanning the compiled-in table in order: load returns the first
 * entry whose path matches exactly, list returns every path beginning with the prefix.
 */
#include "app/assets.hpp"

namespace tavlo::app {

std::optional<std::span<const std::uint8_t>> Assets::load(std::string_view path) const {
    for (const auto& a : embedded_assets())
        if (a.path == path)
            return a.bytes;
    return std::nullopt;
}

std::vector<std::string> Assets::list(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& a : embedded_assets())
        if (a.path.starts_with(prefix))
            out.emplace_back(a.path);
    return out;
}

} // namespace tavlo::app
