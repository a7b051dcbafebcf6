/*
 * Picks the configuration folder from environment variables, where a variable that is set but
 * empty counts as unset.
 */
#include "sys/config.hpp"

#include <cstdlib>

namespace tavlo::sys {

namespace {

// Folds an unset and an empty variable into one case, so an empty APPDATA or HOME falls through to
// the next choice. It also makes xdg->front() below safe to call.
std::optional<std::string> env_value(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v)
        return std::nullopt;
    return std::string(v);
}

} // namespace

std::optional<std::string> config_folder(std::string_view name) {
    if (auto appdata = env_value("APPDATA"))
        return *appdata + "/" + std::string(name);
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    if (auto xdg = env_value("XDG_CONFIG_HOME"); xdg && xdg->front() == '/')
        return *xdg + "/" + std::string(name);
    if (auto home = env_value("HOME"))
        return *home + "/.config/" + std::string(name);
    // Reached only when HOME is unset or empty too.
    return std::nullopt;
}

} // namespace tavlo::sys
