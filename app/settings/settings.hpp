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
    // Writes settings.json; every failure is ignored.
    void save() const;
};

// The folder that holds the settings: $APPDATA/Tavlo, else $XDG_CONFIG_HOME/Tavlo, else
// $HOME/.config/Tavlo; none when none of them is set and non-empty.
std::optional<std::string> settings_folder();
// settings_folder joined with "settings.json".
std::optional<std::string> settings_path();
// settings_folder joined with "data/app.ron", the older file; only ever read.
std::optional<std::string> legacy_settings_path();

// The JSON text of settings.json, in its fixed layout, without a final line break.
std::string serialize_settings(const Settings& settings);
// settings.json's text, or none when the text is not a valid settings record.
std::optional<Settings> parse_settings_json(std::string_view text);
// app.ron's text, or none when it has no usable "settings" entry.
std::optional<Settings> parse_legacy_settings(std::string_view text);

} // namespace tavlo::app
