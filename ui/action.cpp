/*
 * Keeps the process-wide list of action registrations, looked up by name, deprecated alias or C++
 * type, and builds actions from a name and a JSON string.
 */
#include "ui/action.hpp"

#include "sys/check.hpp"

#include <fmt/format.h>

namespace tavlo::ui {

ActionRegistry& ActionRegistry::global() {
    // This function-local static is created on first use and shared by every caller.
    static ActionRegistry registry;
    return registry;
}

void ActionRegistry::add(ActionRegistration registration) {
    // A registration whose name matches an existing name or alias, or whose type is already
    // registered, fails the check.
    TAVLO_CHECK(!find(registration.name) && !find(registration.type), "action registered twice",
                registration.name);
    m_registrations.push_back(std::move(registration));
}

sys::expected<std::unique_ptr<Action>, std::string> ActionRegistry::build(std::string_view name,
                                                                          std::string_view json) const {
    const ActionRegistration* r = find(name);
    if (!r)
        return sys::unexpected(fmt::format("no action named \"{}\"", name));
    return r->build(json);
}

// Scans in registration order, and a primary name or an alias both match; the first match wins.
const ActionRegistration* ActionRegistry::find(std::string_view name) const {
    for (const auto& r : m_registrations) {
        if (r.name == name)
            return &r;
        for (const auto& alias : r.deprecated_aliases)
            if (alias == name)
                return &r;
    }
    return nullptr;
}

const ActionRegistration* ActionRegistry::find(std::type_index type) const {
    for (const auto& r : m_registrations)
        if (r.type == type)
            return &r;
    return nullptr;
}

} // namespace tavlo::ui
