#include "app/settings/writer.hpp"

#include <nlohmann/json.hpp>

namespace tavlo::app {

std::string serialize_settings(const Settings& s) {
    using Json = nlohmann::ordered_json;
    Json options = Json::object();
    options["ignore_whitespace"] = s.options.ignore_whitespace;
    options["ignore_case"] = s.options.ignore_case;
    Json record = Json::object();
    record["options"] = std::move(options);
    record["only_differences"] = s.only_differences;
    record["collapse_unchanged"] = s.collapse_unchanged;
    record["excludes"] = s.excludes;
    record["dark"] = s.dark ? Json(*s.dark) : Json(nullptr);
    record["locale"] = s.locale ? Json(std::string(catalog::lang_code(*s.locale))) : Json(nullptr);
    // Non-ASCII text is written as it is. The exclude text is UTF-8 wherever it came from; should it ever
    // not be, the file still has to read back, so a stray byte becomes U+FFFD instead of an exception.
    return record.dump(2, ' ', false, Json::error_handler_t::replace);
}

} // namespace tavlo::app
