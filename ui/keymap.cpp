/*
 * Builds key bindings from their written form and picks, for a pressed key, the binding whose
 * context sits deepest in the focus path, falling back to bindings without a context.
 */
#include "ui/keymap.hpp"

#include "sys/check.hpp"

#include <cctype>
#include <fmt/format.h>

namespace tavlo::ui {

static bool is_identifier(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

sys::expected<KeyBinding, std::string> KeyBinding::make(std::string_view keystroke,
                                                        std::unique_ptr<Action> action,
                                                        std::optional<std::string_view> context) {
    auto ks = Keystroke::parse(keystroke);
    if (!ks)
        return sys::unexpected(ks.error());
    if (context && !is_identifier(*context))
        return sys::unexpected(fmt::format("key context \"{}\" is not a name", *context));
    KeyBinding b{std::move(*ks), std::move(action), std::nullopt};
    if (context)
        b.context = std::string(*context);
    return b;
}

KeyBinding KeyBinding::must(sys::expected<KeyBinding, std::string> binding) {
    TAVLO_CHECK(binding.has_value(), "bad key binding", binding.error());
    return std::move(*binding);
}

const KeyBinding* Keymap::match(const Keystroke& pressed, std::span<const std::string> contexts) const {
    const KeyBinding* best = nullptr;
    // A binding without a context gets depth -1, so it beats the starting value -2 but loses to
    // any binding whose context matched, whose depth is its index, 0 or more.
    long best_depth = -2;
    for (const auto& b : m_bindings) {
        if (!b.keystroke.matches(pressed))
            continue;
        long depth = -1;
        if (b.context) {
            depth = -2;
            // Scans from the deepest end, so a context that appears twice in the path counts at
            // its deepest position.
            for (size_t i = contexts.size(); i-- > 0;)
                if (contexts[i] == *b.context) {
                    depth = static_cast<long>(i);
                    break;
                }
            // A binding whose context is not on the focus path at all is skipped.
            if (depth == -2)
                continue;
        }
        // ">=" lets a later binding replace an earlier one of the same depth. With contexts
        // [Workspace, Editor] and bindings for Editor and for no context, they get depths 1 and
        // -1, so the Editor binding wins.
        if (depth >= best_depth) {
            best = &b;
            best_depth = depth;
        }
    }
    return best;
}

} // namespace tavlo::ui
