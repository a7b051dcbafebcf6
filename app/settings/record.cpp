/*
 * Reads a Settings value out of a parsed value tree, for either the JSON form or the older
 * parenthesised form. The Spelling flags decide how options, languages and optional values may be
 * written. settings_from_tree matches each root key against field_names and passes the field's
 * position to read_field, which uses the small readers for booleans, optionals, languages and
 * compare options. A field of the wrong kind or given twice empties the whole result. A missing
 * top-level field keeps its default from Settings.
 */
#include "app/settings/record.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace tavlo::app::settings_file {

namespace {

// read_field switches on a field's position in this list, and the array form uses the same order.
// Reordering the list would change both.
constexpr std::array<std::string_view, 6> field_names{
    "options", "only_differences", "collapse_unchanged", "excludes", "dark", "locale"};

using Members = std::vector<std::pair<std::string, NodeId>>;

// The members of a record; a record of the older notation that carries a name must carry this one.
const Members* record_members(const Tree& tree, NodeId id, std::string_view name) {
    const auto* object = tree.get<Object>(id);
    // A record with no name is accepted. A name, when one is present, must match exactly.
    if (!object || (object->name && *object->name != name))
        return nullptr;
    return &object->members;
}

std::optional<bool> boolean(const Tree& tree, NodeId id) {
    if (const auto* b = tree.get<Bool>(id))
        return b->value;
    return std::nullopt;
}

// Misspelt means the value is neither null nor Some(...), and bare values are not allowed.
enum class Optional : std::uint8_t { Absent, Present, Misspelt };

// What an optional field holds; `inner` names its value when it is present.
Optional optional_value(const Tree& tree, NodeId id, const Spelling& spelling, NodeId& inner) {
    if (tree.get<Null>(id))
        return Optional::Absent;
    if (const auto* some = tree.get<Some>(id)) {
        inner = some->inner;
        return Optional::Present;
    }
    // With bare_optionals, any node that is neither null nor Some is taken as the value itself.
    // For example, JSON "dark": true reads as present and true.
    if (!spelling.bare_optionals)
        return Optional::Misspelt;
    inner = id;
    return Optional::Present;
}

std::optional<catalog::Lang> language(const Tree& tree, NodeId id, const Spelling& spelling) {
    const std::string* code = nullptr;
    if (spelling.language_as_name) {
        if (const auto* name = tree.get<Name>(id))
            code = &name->text;
    } else if (const auto* string = tree.get<String>(id)) {
        code = &string->text;
    }
    if (!code)
        return std::nullopt;
    return catalog::lang_from_code(*code);
}

std::optional<CompareOptions> read_options(const Tree& tree, NodeId id, const Spelling& spelling) {
    // In the array form, [true, false] means ignore_whitespace is true and ignore_case is false.
    // It must hold exactly two booleans.
    if (const auto* array = spelling.records_as_arrays ? tree.get<Array>(id) : nullptr) {
        if (array->items.size() != 2)
            return std::nullopt;
        auto ws = boolean(tree, array->items[0]);
        auto ic = boolean(tree, array->items[1]);
        if (!ws || !ic)
            return std::nullopt;
        return CompareOptions{*ws, *ic};
    }
    const Members* members = record_members(tree, id, "CompareOptions");
    if (!members)
        return std::nullopt;
    std::optional<bool> ws;
    std::optional<bool> ic;
    // Unknown keys are skipped. A repeated key or a value that is not a boolean refuses the
    // options. Unlike the top-level fields, both keys must be present.
    for (const auto& [key, value] : *members) {
        std::optional<bool>* slot = key == "ignore_whitespace" ? &ws : key == "ignore_case" ? &ic : nullptr;
        if (!slot)
            continue;
        if (slot->has_value())
            return std::nullopt;
        *slot = boolean(tree, value);
        if (!slot->has_value())
            return std::nullopt;
    }
    if (!ws || !ic)
        return std::nullopt;
    return CompareOptions{*ws, *ic};
}

bool read_field(std::size_t field, const Tree& tree, NodeId id, const Spelling& spelling, Settings& out) {
    switch (field) {
    case 0: {
        auto options = read_options(tree, id, spelling);
        if (options)
            out.options = *options;
        return options.has_value();
    }
    case 1:
    case 2: {
        auto value = boolean(tree, id);
        if (value)
            (field == 1 ? out.only_differences : out.collapse_unchanged) = *value;
        return value.has_value();
    }
    case 3: {
        const auto* text = tree.get<String>(id);
        if (text)
            out.excludes = text->text;
        return text != nullptr;
    }
    case 4: {
        NodeId inner = 0;
        const Optional held = optional_value(tree, id, spelling, inner);
        // dark is cleared first, so a null value clears it instead of keeping an earlier value. A
        // present value that is not a boolean leaves dark empty and makes the field fail.
        out.dark.reset();
        if (held == Optional::Present)
            out.dark = boolean(tree, inner);
        return held == Optional::Absent || out.dark.has_value();
    }
    // This case serves position 5, locale. A language code that lang_from_code does not know makes
    // the field fail.
    default: {
        NodeId inner = 0;
        const Optional held = optional_value(tree, id, spelling, inner);
        out.locale.reset();
        if (held == Optional::Present)
            out.locale = language(tree, inner, spelling);
        return held == Optional::Absent || out.locale.has_value();
    }
    }
}

} // namespace

std::optional<Settings> settings_from_tree(const Tree& tree, const Spelling& spelling) {
    Settings out;
    const NodeId root = tree.root();
    if (const auto* array = spelling.records_as_arrays ? tree.get<Array>(root) : nullptr) {
        // The fields in order; missing trailing ones keep their defaults.
        if (array->items.size() > field_names.size())
            return std::nullopt;
        for (std::size_t i = 0; i < array->items.size(); ++i)
            if (!read_field(i, tree, array->items[i], spelling, out))
                return std::nullopt;
        return out;
    }
    const Members* members = record_members(tree, root, "Settings");
    if (!members)
        return std::nullopt;
    std::array<bool, field_names.size()> seen{};
    // Keys that match no field name are ignored. A key that matches a field already seen refuses
    // the whole record.
    for (const auto& [key, value] : *members) {
        for (std::size_t i = 0; i < field_names.size(); ++i) {
            if (key != field_names[i])
                continue;
            if (seen[i] || !read_field(i, tree, value, spelling, out))
                return std::nullopt;
            seen[i] = true;
        }
    }
    return out;
}

} // namespace tavlo::app::settings_file
