#include "app/settings/settings.hpp"

#include "app/settings/json_reader.hpp"
#include "app/settings/ron_reader.hpp"
#include "app/settings/writer.hpp"
#include "sys/config.hpp"
#include "sys/fs.hpp"

namespace tavlo::app {

namespace {

std::optional<std::string> join_settings_folder(std::string_view tail) {
    auto folder = settings_folder();
    if (!folder)
        return std::nullopt;
    return *folder + "/" + std::string(tail);
}

} // namespace

std::optional<std::string> settings_folder() {
    return sys::config_folder("Tavlo");
}

std::optional<std::string> settings_path() {
    return join_settings_folder("settings.json");
}

std::optional<std::string> legacy_settings_path() {
    return join_settings_folder("data/app.ron");
}

Settings Settings::load() {
    // Only regular files: a FIFO there would hang the start, a device would never end.
    if (auto path = settings_path()) {
        if (auto bytes = sys::read_regular_file(*path)) {
            if (auto s = parse_settings_json(*bytes))
                return *s;
        }
    }
    if (auto path = legacy_settings_path()) {
        if (auto bytes = sys::read_regular_file(*path)) {
            if (auto s = parse_legacy_settings(*bytes))
                return *s;
        }
    }
    return {};
}

void Settings::save() const {
    auto folder = settings_folder();
    auto path = settings_path();
    if (!folder || !path)
        return;
    (void)sys::create_folders(*folder);
    // A file that could not be used (most often one edited by hand) is kept beside before it is
    // replaced; when that fails, nothing is replaced.
    if (auto bytes = sys::read_regular_file(*path); bytes && !parse_settings_json(*bytes))
        if (!sys::replace_file(*path + ".bak", *bytes))
            return;
    (void)sys::replace_file(*path, serialize_settings(*this));
}

} // namespace tavlo::app
