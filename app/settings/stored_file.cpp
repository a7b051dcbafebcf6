#include "app/settings/stored_file.hpp"

#include "sys/file.hpp"

#include <utility>

namespace tavlo::app::settings_file {

namespace {

using State = StoredFile::State;

StoredFile with_state(State state, StoredFile stored = {}) {
    stored.state = state;
    return stored;
}

State state_of_failure(const sys::FsError& error) {
    return error.not_found() ? State::Absent : State::Unreadable;
}

} // namespace

StoredFile read_stored_file(const std::string& path) {
    // The stat first spares a device the open, which for some has effects of its own.
    auto meta = sys::metadata(path);
    if (!meta)
        return with_state(state_of_failure(meta.error()));
    if (!meta->is_regular)
        return with_state(State::NotRegular);
    if (meta->size > max_file_size)
        return with_state(State::TooLarge);
    auto file = sys::File::open_no_wait(path);
    if (!file)
        return with_state(state_of_failure(file.error()));
    // The open file is looked at again: the path may have been given another file meanwhile.
    if (!file->is_regular())
        return with_state(State::NotRegular);
    if (file->size() > max_file_size)
        return with_state(State::TooLarge);
    // One byte beyond the size shows a file that has grown since; it is read on only up to the bound.
    StoredFile stored;
    const std::size_t sized = static_cast<std::size_t>(file->size()) + 1;
    auto read = file->read_some(stored.bytes, sized);
    if (read && stored.bytes.size() == sized)
        read = file->read_some(stored.bytes, static_cast<std::size_t>(max_file_size) + 1 - sized);
    if (!read)
        return with_state(State::Unreadable);
    if (stored.bytes.size() > max_file_size)
        return with_state(State::TooLarge);
    return with_state(State::Read, std::move(stored));
}

} // namespace tavlo::app::settings_file
