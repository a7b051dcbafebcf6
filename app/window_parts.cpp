/*
 * Helpers the window parts share: text joining and the metadata differences of the two loaded
 * texts.
 */
#include "app/window_parts.hpp"

#include "catalog/meta_text.hpp"

namespace tavlo::app::detail {

std::string join(const std::vector<std::string>& texts, std::string_view separator) {
    std::string out;
    for (const std::string& s : texts) {
        // The separator goes only after non-empty output, so leading empty texts add none: {"",
        // "a"} gives "a".
        if (!out.empty())
            out += separator;
        out += s;
    }
    return out;
}

std::vector<std::string> meta_diffs(const Frame& f) {
    const auto& docs = f.app.text_doc;
    if (!docs[0] || !docs[1])
        return {};
    return catalog::describe_meta_diffs(f.t, *docs[0], *docs[1]);
}

} // namespace tavlo::app::detail
