/*
 * Registers the thirteen text-input actions and binds each to one key, all limited to the key
 * context named by key_context, so the keys act only inside a field's element.
 * bind_text_input_keys collects every binding in one vector and hands them to the app in one call;
 * fields get no key actions until it has run on the app.
 */
#include "text_input/actions.hpp"

#include "ui/keymap.hpp"

namespace tavlo::text_input {

// Registered here, beside the bindings, so that every program that binds the keys links them.
TAVLO_REGISTER_ACTION(Backspace);
TAVLO_REGISTER_ACTION(Delete);
TAVLO_REGISTER_ACTION(Left);
TAVLO_REGISTER_ACTION(Right);
TAVLO_REGISTER_ACTION(SelectLeft);
TAVLO_REGISTER_ACTION(SelectRight);
TAVLO_REGISTER_ACTION(SelectAll);
TAVLO_REGISTER_ACTION(Home);
TAVLO_REGISTER_ACTION(End);
TAVLO_REGISTER_ACTION(Paste);
TAVLO_REGISTER_ACTION(Copy);
TAVLO_REGISTER_ACTION(Cut);
TAVLO_REGISTER_ACTION(Submit);

// When adding an action, declare it in the header, register it above and bind it here. The
// bindings do not follow the order of the declarations.
void bind_text_input_keys(ui::App& app) {
    using ui::KeyBinding;
    std::vector<KeyBinding> bindings;
    bindings.push_back(KeyBinding::of<Backspace>("backspace", key_context));
    bindings.push_back(KeyBinding::of<Delete>("delete", key_context));
    bindings.push_back(KeyBinding::of<Left>("left", key_context));
    bindings.push_back(KeyBinding::of<Right>("right", key_context));
    bindings.push_back(KeyBinding::of<SelectLeft>("shift-left", key_context));
    bindings.push_back(KeyBinding::of<SelectRight>("shift-right", key_context));
    bindings.push_back(KeyBinding::of<SelectAll>("secondary-a", key_context));
    bindings.push_back(KeyBinding::of<Paste>("secondary-v", key_context));
    bindings.push_back(KeyBinding::of<Copy>("secondary-c", key_context));
    bindings.push_back(KeyBinding::of<Cut>("secondary-x", key_context));
    bindings.push_back(KeyBinding::of<Home>("home", key_context));
    bindings.push_back(KeyBinding::of<End>("end", key_context));
    bindings.push_back(KeyBinding::of<Submit>("enter", key_context));
    // The app takes the whole list in one call.
    app.bind_keys(std::move(bindings));
}

} // namespace tavlo::text_input
