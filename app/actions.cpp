#include "app/actions.hpp"

#include "ui/keymap.hpp"

namespace tavlo::app {

// Registered here, beside the bindings, so that every program that binds the keys links them.
TAVLO_REGISTER_ACTION(NextDiff);
TAVLO_REGISTER_ACTION(PrevDiff);
TAVLO_REGISTER_ACTION(Refresh);

void bind_app_keys(ui::App& app) {
    using ui::KeyBinding;
    std::vector<KeyBinding> bindings;
    bindings.push_back(KeyBinding::of<NextDiff>("alt-down"));
    bindings.push_back(KeyBinding::of<NextDiff>("f8"));
    bindings.push_back(KeyBinding::of<PrevDiff>("alt-up"));
    bindings.push_back(KeyBinding::of<PrevDiff>("f7"));
    bindings.push_back(KeyBinding::of<Refresh>("f5"));
    app.bind_keys(std::move(bindings));
}

} // namespace tavlo::app
