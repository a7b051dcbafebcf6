#pragma once

#include "sys/expected.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace tavlo::ui {

// A command that key bindings and elements can send along the focus path, by value.
class Action {
public:
    virtual ~Action() = default;

    virtual std::string_view name() const = 0;
    virtual std::type_index type() const = 0;
    virtual std::unique_ptr<Action> clone() const = 0;

    bool equals(const Action& other) const { return type() == other.type(); }
};

// An action without data: `struct Refresh : UnitAction<Refresh> { static constexpr std::string_view
// action_name = "tavlo::Refresh"; };`. All instances of one unit action are equal.
template <class Self> class UnitAction : public Action {
public:
    std::string_view name() const override { return Self::action_name; }
    std::type_index type() const override { return typeid(Self); }
    std::unique_ptr<Action> clone() const override { return std::make_unique<Self>(); }
};

// What the registry knows of one action type.
struct ActionRegistration {
    std::string name;
    // Builds an instance from JSON configuration text (from a key map, say).
    std::unique_ptr<Action> (*build)(std::string_view json);
    std::optional<std::string> (*json_schema)();
    std::vector<std::string> deprecated_aliases;
    std::type_index type;
    std::optional<std::string> deprecation_message;
    std::optional<std::string> documentation;
};

// Every action of the process, filled by static initializers before main runs.
class ActionRegistry {
public:
    static ActionRegistry& global();

    // A second registration of a name or a type is a programming error and aborts.
    void add(ActionRegistration registration);

    sys::expected<std::unique_ptr<Action>, std::string> build(std::string_view name,
                                                              std::string_view json = "null") const;
    const ActionRegistration* find(std::string_view name) const;
    const ActionRegistration* find(std::type_index type) const;
    const std::vector<ActionRegistration>& all() const { return m_registrations; }

private:
    std::vector<ActionRegistration> m_registrations;
};

template <class A> ActionRegistration unit_action_registration() {
    return ActionRegistration{
        .name = std::string(A::action_name),
        // A unit action has nothing to configure: whatever the data, it builds.
        .build = [](std::string_view) -> std::unique_ptr<Action> { return std::make_unique<A>(); },
        .json_schema = []() -> std::optional<std::string> { return std::nullopt; },
        .deprecated_aliases = {},
        .type = typeid(A),
        .deprecation_message = std::nullopt,
        .documentation = std::nullopt,
    };
}

} // namespace tavlo::ui

#define TAVLO_UI_CONCAT_INNER(a, b) a##b
#define TAVLO_UI_CONCAT(a, b) TAVLO_UI_CONCAT_INNER(a, b)

// Registers a unit action at static initialization. Put it in a source file that the program links
// for other reasons too (the one that binds the action's keys): the linker drops unreferenced objects of
// a static library, registrations and all.
#define TAVLO_REGISTER_ACTION(Type)                                                                          \
    [[maybe_unused]] static const bool TAVLO_UI_CONCAT(registered_action_, __COUNTER__) =                    \
        (::tavlo::ui::ActionRegistry::global().add(::tavlo::ui::unit_action_registration<Type>()), true)
