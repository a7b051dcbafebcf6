#pragma once

#include "catalog/lang.hpp"

namespace tavlo::theme {

// The family of the interface font for a language.
const char* ui_font_family(catalog::Lang lang);

} // namespace tavlo::theme
