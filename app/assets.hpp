#pragma once

#include "ui/platform.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace tavlo::app {

struct EmbeddedAsset {
    std::string_view path;
    std::span<const std::uint8_t> bytes;
};

// The icons and the logo, compiled into the program from assets/ at build time, in a fixed order.
std::span<const EmbeddedAsset> embedded_assets();

// The program's asset source: exact, case-sensitive paths into the embedded table; nothing is read
// from disk.
class Assets : public ui::AssetSource {
public:
    std::optional<std::span<const std::uint8_t>> load(std::string_view path) const override;
    std::vector<std::string> list(std::string_view prefix) const override;
};

} // namespace tavlo::app
