#pragma once

// The system's text for an errno value, and the locale it is written in. Until a program chooses, the
// texts follow the C library's current locale, which tavlo-cli never sets, so its texts are the C
// locale's. tavlo-app's toolkit sets the current locale from the environment when it starts; a start that
// reads files on other threads meanwhile fixes the texts to that locale first, because the C library's
// locale may not be changed while another thread reads it.

#include <string>

namespace tavlo::sys {

// From now on the texts are in the locale that setlocale(LC_ALL, "") sets from LC_ALL, the LC_ variables
// and LANG (or the C locale when they name one that is not installed, as setlocale then leaves it), held
// apart from the current locale, so that later changes of the current locale do not reach them. Call before
// other threads make error texts.
void error_texts_follow_environment();

// From now on the texts follow the current locale again. No other thread may be making an error text.
void error_texts_follow_current_locale();

// The text for `code`, such as "No such file or directory" for ENOENT in the C locale.
std::string error_text(int code);

} // namespace tavlo::sys
