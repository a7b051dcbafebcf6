/*
 * Maps a language to an interface font family, with one default for every language not named.
 */
#include "theme/ui_font.hpp"

namespace tavlo::theme {

const char* ui_font_family(catalog::Lang lang) {
    switch (lang) {
    case catalog::Lang::ko:
        return "Malgun Gothic";
    case catalog::Lang::zh_cn:
        return "Microsoft YaHei UI";
    default:
        return "Yu Gothic UI";
    }
}

} // namespace tavlo::theme
