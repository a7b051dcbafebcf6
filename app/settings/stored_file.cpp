#include "app/settings/stored_file.hpp"

#include "sys/file.hpp"
#include "sys/no_replace.hpp"

#include <cerrno>
#include <utility>

namespace tavlo::app::settings_file {

namespace {

using State = StoredFile::State;

// Enough names for a user who keeps backups of their own; past them the file is not replaced.
constexpr int s_backup_names = 1000;

StoredFile with_state(State state, StoredFile stored = {}) {
    stored.state = state;
    return stored;
}

State state_of_failure(const sys::FsError& error) {
    return error.not_found() ? State::Absent : State::Unreadable;
}

std::string backup_name(const std::string& path, int n) {
    return n == 0 ? path + ".bak" : path + ".bak." + std::to_string(n);
}

bool is_same_file(const std::string& name, const sys::Metadata& file) {
    auto meta = sys::metadata(name);
    return meta && meta->is_regular && meta->device == file.device && meta->inode == file.inode;
}

} // namespace

StoredFile read_stored_file(const std::string& path) {
    // The stat first spares a device the open, which for some has effects of its own.
    auto meta = sys::metadata(path);
    if (!meta)
        return with_state(state_of_failure(meta.error()));
    if (!meta->is_regular)
        return with_state(State::NotRegular);
    StoredFile stored;
    stored.meta = *meta;
    if (meta->size > max_file_size)
        return with_state(State::TooLarge, std::move(stored));
    auto file = sys::File::open_no_wait(path);
    if (!file)
        return with_state(state_of_failure(file.error()), std::move(stored));
    // The open file is looked at again: the path may have been given another file meanwhile.
    if (!file->is_regular())
        return with_state(State::NotRegular);
    if (file->size() > max_file_size)
        return with_state(State::TooLarge, std::move(stored));
    // One byte beyond the size shows a file that has grown since; it is read on only up to the bound.
    const std::size_t sized = static_cast<std::size_t>(file->size()) + 1;
    auto read = file->read_some(stored.bytes, sized);
    if (read && stored.bytes.size() == sized)
        read = file->read_some(stored.bytes, static_cast<std::size_t>(max_file_size) + 1 - sized);
    if (!read)
        return with_state(State::Unreadable);
    if (stored.bytes.size() > max_file_size) {
        stored.bytes = {};
        return with_state(State::TooLarge, std::move(stored));
    }
    return with_state(State::Read, std::move(stored));
}

sys::expected<KeptFile, sys::FsError> keep_stored_file(const std::string& path, const StoredFile& stored,
                                                       bool may_share) {
    const bool copyable = stored.state == State::Read;
    // A file that was not read can only be linked.
    if (!copyable && (stored.state != State::TooLarge || !may_share))
        return sys::unexpected(sys::fs_error(EINVAL));
    bool linkable = may_share;
    for (int n = 0; n < s_backup_names; ++n) {
        const std::string name = backup_name(path, n);
        if (linkable) {
            auto linked = sys::link_file(path, name);
            if (linked)
                return KeptFile{name, true};
            if (linked.error().code == EEXIST) {
                if (is_same_file(name, stored.meta))
                    return KeptFile{std::nullopt, true};
                continue;
            }
            // Another file system, or one without links: a copy of the bytes, when there are any.
            if (!copyable)
                return sys::unexpected(std::move(linked.error()));
            linkable = false;
        }
        auto copied = sys::create_new_file(name, stored.bytes);
        if (copied)
            return KeptFile{name, false};
        if (copied.error().code != EEXIST)
            return sys::unexpected(std::move(copied.error()));
    }
    return sys::unexpected(sys::fs_error(EEXIST));
}

} // namespace tavlo::app::settings_file
