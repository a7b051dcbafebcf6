#pragma once

#include "ui/action.hpp"
#include "ui/app.hpp"

namespace tavlo::text_input {

#define TAVLO_TEXT_INPUT_ACTION(Name)                                                                        \
    struct Name : ui::UnitAction<Name> {                                                                     \
        static constexpr std::string_view action_name = "text_input::" #Name;                                \
    }

TAVLO_TEXT_INPUT_ACTION(Backspace);
TAVLO_TEXT_INPUT_ACTION(Delete);
TAVLO_TEXT_INPUT_ACTION(Left);
TAVLO_TEXT_INPUT_ACTION(Right);
TAVLO_TEXT_INPUT_ACTION(SelectLeft);
TAVLO_TEXT_INPUT_ACTION(SelectRight);
TAVLO_TEXT_INPUT_ACTION(SelectAll);
TAVLO_TEXT_INPUT_ACTION(Home);
TAVLO_TEXT_INPUT_ACTION(End);
TAVLO_TEXT_INPUT_ACTION(Paste);
TAVLO_TEXT_INPUT_ACTION(Copy);
TAVLO_TEXT_INPUT_ACTION(Cut);
TAVLO_TEXT_INPUT_ACTION(Submit);

#undef TAVLO_TEXT_INPUT_ACTION

// The key context of the field's element; the bindings below apply only inside it.
inline constexpr std::string_view key_context = "TextInput";

// Binds the field's thirteen keys.
void bind_text_input_keys(ui::App& app);

} // namespace tavlo::text_input
