#pragma once

// The persisted options, exclude patterns, theme and language of the windowed program, and the
// settings file that keeps them between runs.

#include "catalog/lang.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::app {

struct CompareOptions {
    bool ignore_whitespace = false;
    bool ignore_case = false;

    friend bool operator==(const CompareOptions&, const CompareOptions&) = default;
};

struct Settings {
    CompareOptions options;
    bool only_differences = false;
    bool collapse_unchanged = false;
    std::string excludes;
    std::optional<bool> dark;
    std::optional<catalog::Lang> locale;

    friend bool operator==(const Settings&, const Settings&) = default;

    // The stored settings, else those of the older file, else the defaults. Never fails.
    static Settings load();
    // Replaces settings.json as a whole. A file there that could not be used is first kept under the
    // first free name of settings.json.bak, settings.json.bak.1, …; one that cannot be read is left as
    // it is and nothing is saved. Every failure is ignored and leaves the old file as it was.
    void save() const;
};

// The folder that holds the settings: $APPDATA/Tavlo, else $XDG_CONFIG_HOME/Tavlo, else
// $HOME/.config/Tavlo; none when none of them is set and non-empty.
std::optional<std::string> settings_folder();
// settings_folder joined with "settings.json".
std::optional<std::string> settings_path();
// settings_folder joined with "data/app.ron", the older file; only ever read.
std::optional<std::string> legacy_settings_path();

} // namespace tavlo::app
