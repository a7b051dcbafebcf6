#include "app/settings/settings.hpp"

#include "app/settings/json_reader.hpp"
#include "app/settings/ron_reader.hpp"
#include "app/settings/stored_file.hpp"
#include "app/settings/writer.hpp"
#include "sys/config.hpp"
#include "sys/fs.hpp"
#include "sys/no_replace.hpp"

#include <utility>

namespace tavlo::app {

namespace {

using settings_file::StoredFile;

// The record in the file at the path, when it can be read and parsed. Only regular files up to the bound
// are read: a FIFO would hang the start, a device or a huge file would never end.
std::optional<Settings> read_settings(const std::optional<std::string>& path,
                                      std::optional<Settings> (*parse)(std::string_view)) {
    if (!path)
        return std::nullopt;
    const StoredFile stored = settings_file::read_stored_file(*path);
    if (stored.state != StoredFile::State::Read)
        return std::nullopt;
    return parse(stored.bytes);
}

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
    if (auto s = read_settings(settings_path(), parse_settings_json))
        return *s;
    if (auto s = read_settings(legacy_settings_path(), parse_legacy_settings))
        return *s;
    return {};
}

void Settings::save() const {
    auto folder = settings_folder();
    auto path = settings_path();
    if (!folder || !path)
        return;
    const std::string text = serialize_settings(*this);
    // What the next start would not read is not written: the file there stays as it is.
    if (text.size() > settings_file::max_file_size)
        return;
    (void)sys::create_folders(*folder);
    // A file that could not be used (most often one edited by hand, or one far too large) is kept under a
    // free backup name before it is replaced; when that fails, nothing is replaced. One that cannot even
    // be read is left alone and nothing is saved: its bytes cannot be kept, and the new file would take
    // over its permissions, so that the next start could not read that one either.
    const StoredFile stored = settings_file::read_stored_file(*path);
    std::optional<std::string> kept;
    unsigned own_names = 0;
    switch (stored.state) {
    case StoredFile::State::Absent:
    case StoredFile::State::NotRegular:
        break;
    case StoredFile::State::Unreadable:
        return;
    case StoredFile::State::Read:
        if (parse_settings_json(stored.bytes))
            break;
        [[fallthrough]];
    case StoredFile::State::TooLarge: {
        auto backup = settings_file::keep_stored_file(*path, stored, true);
        if (!backup)
            return;
        if (backup->shares_file && sys::writes_in_place(*path, 1)) {
            // The file takes the new bytes where it is, and a backup that is another name of it would
            // take them too: a copy instead.
            if (backup->created)
                (void)sys::remove_file(*backup->created);
            backup = settings_file::keep_stored_file(*path, stored, false);
            if (!backup)
                return;
        }
        kept = std::move(backup->created);
        own_names = backup->shares_file ? 1 : 0;
        break;
    }
    }
    // A failed replace leaves the old file where it was; a backup made for it now would only pile up.
    if (!sys::replace_file(*path, text, own_names) && kept)
        (void)sys::remove_file(*kept);
}

} // namespace tavlo::app
