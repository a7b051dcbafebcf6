#pragma once

// The settings record from a value tree, for both notations of the settings file: the same field names,
// defaults, and duplicate and missing-field rules, with what differs between them named in a Spelling.

#include "app/settings/settings.hpp"
#include "app/settings/value.hpp"

#include <optional>

namespace tavlo::app::settings_file {

struct Spelling {
    // JSON: the settings and the options may also be written as arrays of their fields in order.
    bool records_as_arrays = false;
    // The older notation writes a language as a bare name, JSON as a string.
    bool language_as_name = false;
    // An optional value may stand without Some(...): always in JSON, in the older notation only with
    // its implicit_some switch.
    bool bare_optionals = false;
};

inline constexpr Spelling json_spelling{
    .records_as_arrays = true, .language_as_name = false, .bare_optionals = true};

// The record at the tree's root; none when a field is missing, doubled or of the wrong kind.
std::optional<Settings> settings_from_tree(const Tree& tree, const Spelling& spelling);

} // namespace tavlo::app::settings_file
