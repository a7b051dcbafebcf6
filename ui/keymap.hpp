#pragma once

#include "sys/expected.hpp"
#include "ui/action.hpp"
#include "ui/keystroke.hpp"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavlo::ui {

// A keystroke that sends an action while the focus is inside an element with the given key context
// (or anywhere, without one).
struct KeyBinding {
    Keystroke keystroke;
    std::unique_ptr<Action> action;
    std::optional<std::string> context;

    static sys::expected<KeyBinding, std::string>
    make(std::string_view keystroke, std::unique_ptr<Action> action,
         std::optional<std::string_view> context = std::nullopt);

    // For bindings written into the program: a malformed keystroke there is a programming error.
    template <class A>
    static KeyBinding of(std::string_view keystroke, std::optional<std::string_view> context = std::nullopt) {
        return must(make(keystroke, std::make_unique<A>(), context));
    }

private:
    static KeyBinding must(sys::expected<KeyBinding, std::string> binding);
};

class Keymap {
public:
    void add(KeyBinding binding) { m_bindings.push_back(std::move(binding)); }
    const std::vector<KeyBinding>& bindings() const { return m_bindings; }

    // The binding for a key press, given the key contexts of the focus path from the root down. A binding
    // whose context lies deeper in the path wins; among equals the one bound last.
    const KeyBinding* match(const Keystroke& pressed, std::span<const std::string> contexts) const;

private:
    std::vector<KeyBinding> m_bindings;
};

} // namespace tavlo::ui
