#pragma once

// Our UTF-8 as a QString. Text positions cross between the two as UTF-16 offsets that we count ourselves
// (sys::next_code_point), so both sides must decode alike: one U+FFFD for each maximal ill-formed
// subpart. QString::fromUtf8 alone gives one for each byte of it (E3 81 becomes two).

#include <QString>
#include <string_view>

namespace tavlo::ui {

QString qt_string(std::string_view text);

} // namespace tavlo::ui
