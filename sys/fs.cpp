#include "sys/fs.hpp"

#include "sys/error_text.hpp"
#include "sys/read_all.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tavlo::sys {

namespace {

// Closes the descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd)
        : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    // Closes now and reports the close error, which for writes can be the first sign of a full disk.
    int release_and_close() {
        int fd = m_fd;
        m_fd = -1;
        return ::close(fd);
    }

private:
    int m_fd;
};

} // namespace

bool FsError::not_found() const {
    return code == ENOENT || code == ENOTDIR;
}

bool FsError::access_denied() const {
    return code == EACCES || code == EPERM;
}

FsError fs_error(int code) {
    return FsError{code, error_text(code) + " (os error " + std::to_string(code) + ")"};
}

namespace {

// A name that holds a NUL names no file: the system would be handed only the part before it, which may
// well be another file.
bool holds_nul(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

Metadata metadata_of(const struct stat& st) {
    Metadata meta;
    meta.is_folder = S_ISDIR(st.st_mode);
    meta.is_regular = S_ISREG(st.st_mode);
    meta.size = static_cast<std::uint64_t>(st.st_size);
    meta.device = static_cast<std::uint64_t>(st.st_dev);
    meta.inode = static_cast<std::uint64_t>(st.st_ino);
    return meta;
}

// Opens and reads the file; with `meta`, also reports what fstat says about the open file.
// `at` is an open folder for a relative path, or AT_FDCWD.
expected<void, FsError> open_and_read(int at, const std::string& path, std::string& bytes, Metadata* meta,
                                      FifoWait fifo) {
    if (holds_nul(path))
        return unexpected(fs_error(EINVAL));
    // Opening a FIFO blocks until it has a writer. Without waiting, the open goes through at once; the
    // read then ends at once when nobody writes. Regular files ignore O_NONBLOCK. With DontWait, only a
    // descriptor whose read would block (a FIFO with a writer that has not written yet) is made
    // blocking again; with NeverWait that read fails instead.
    const int no_wait = fifo == FifoWait::Wait ? 0 : O_NONBLOCK | O_NOCTTY;
    Fd fd(::openat(at, path.c_str(), O_RDONLY | O_CLOEXEC | no_wait));
    if (fd.get() < 0)
        return unexpected(fs_error(errno));
    struct stat st {};
    const bool known = ::fstat(fd.get(), &st) == 0;
    if (!known && meta != nullptr)
        return unexpected(fs_error(errno));
    detail::ReadBounds bounds;
    bounds.regular = known && S_ISREG(st.st_mode);
    bounds.size = bounds.regular ? static_cast<std::uint64_t>(st.st_size) : 0;
    if (fifo == FifoWait::NeverWait)
        bounds.special_limit = special_file_limit;
    bytes.clear();
    auto read = detail::read_all(fd.get(), bounds, bytes);
    if (!read && read.error().code == EAGAIN && fifo == FifoWait::DontWait) {
        if (::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0)
            return unexpected(fs_error(errno));
        read = detail::read_all(fd.get(), bounds, bytes);
    }
    if (read && meta != nullptr)
        *meta = metadata_of(st);
    return read;
}

} // namespace

expected<std::string, FsError> read_file(const std::string& path, FifoWait fifo) {
    std::string bytes;
    auto read = open_and_read(AT_FDCWD, path, bytes, nullptr, fifo);
    if (!read)
        return unexpected(std::move(read.error()));
    return bytes;
}

expected<std::string, FsError> read_regular_file(const std::string& path) {
    if (holds_nul(path))
        return unexpected(fs_error(EINVAL));
    // The stat spares a device the open (which for some has effects of its own); the fstat after the open
    // catches a file swapped in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return unexpected(fs_error(errno));
    if (!S_ISREG(st.st_mode))
        return unexpected(fs_error(EINVAL));
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        return unexpected(fs_error(errno));
    if (::fstat(fd.get(), &st) != 0)
        return unexpected(fs_error(errno));
    if (!S_ISREG(st.st_mode))
        return unexpected(fs_error(EINVAL));
    std::string bytes;
    detail::ReadBounds bounds;
    bounds.regular = true;
    bounds.size = static_cast<std::uint64_t>(st.st_size);
    auto read = detail::read_all(fd.get(), bounds, bytes);
    if (!read)
        return unexpected(std::move(read.error()));
    return bytes;
}

expected<void, FsError> read_file(const std::string& path, std::string& bytes, Metadata& meta) {
    return open_and_read(AT_FDCWD, path, bytes, &meta, FifoWait::NeverWait);
}

expected<Folder, FsError> Folder::open(const std::string& path) {
    int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return unexpected(fs_error(errno));
    return Folder(fd);
}

expected<Folder, FsError> Folder::open(const Folder& base, const std::string& relative) {
    constexpr int flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    if (relative.size() < PATH_MAX) {
        int fd = ::openat(base.fd(), relative.c_str(), flags);
        if (fd < 0)
            return unexpected(fs_error(errno));
        return Folder(fd);
    }
    // Whole components at a time, each piece below the limit; a single name is never that long.
    int at = base.fd();
    std::optional<Folder> current;
    for (std::size_t start = 0; start < relative.size();) {
        std::size_t end = start;
        while (end < relative.size()) {
            const std::size_t slash = relative.find('/', end);
            const std::size_t next = slash == std::string::npos ? relative.size() : slash + 1;
            if (next - start >= PATH_MAX && end > start)
                break;
            end = next;
        }
        const std::string piece = relative.substr(start, end - start);
        int fd = ::openat(at, piece.c_str(), flags);
        if (fd < 0)
            return unexpected(fs_error(errno));
        current.emplace(Folder(fd));
        at = fd;
        start = end;
    }
    if (!current)
        return unexpected(fs_error(ENOENT));
    return std::move(*current);
}

Folder::Folder(Folder&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

Folder& Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

Folder::~Folder() {
    if (m_fd >= 0)
        ::close(m_fd);
}

expected<void, FsError> read_file(const Folder& folder, const std::string& name, std::string& bytes,
                                  Metadata& meta) {
    return open_and_read(folder.fd(), name, bytes, &meta, FifoWait::NeverWait);
}

expected<Metadata, FsError> metadata(const Folder& folder, const std::string& name) {
    struct stat st {};
    if (::fstatat(folder.fd(), name.c_str(), &st, 0) != 0)
        return unexpected(fs_error(errno));
    return metadata_of(st);
}

namespace {

expected<void, FsError> write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return unexpected(fs_error(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return {};
}

// A new file beside `target` that no one else has: the process id keeps other processes apart, the
// counter other saves of this process and files left behind by a process that was killed.
expected<std::pair<std::string, int>, FsError> create_temporary_beside(const std::string& target) {
    const std::string stem = target + ".tmp." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string name = stem + std::to_string(attempt);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return std::pair{std::move(name), fd};
        if (errno != EEXIST)
            return unexpected(fs_error(errno));
    }
    return unexpected(fs_error(EEXIST));
}

std::string parent_folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

expected<void, FsError> write_file(const std::string& path, std::string_view bytes) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        return unexpected(fs_error(errno));
    if (auto written = write_all(fd.get(), bytes); !written)
        return written;
    if (fd.release_and_close() != 0)
        return unexpected(fs_error(errno));
    return {};
}

namespace {

// The group a new file in the folder gets: the folder's own where it is set-group-ID.
gid_t group_of_new_file(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && (st.st_mode & S_ISGID) != 0)
        return st.st_gid;
    return ::getegid();
}

bool in_place_needed(const struct stat& st, const std::string& target, unsigned own_names) {
    return st.st_nlink > 1 + own_names || st.st_uid != ::geteuid() ||
           st.st_gid != group_of_new_file(parent_folder(target)) ||
           ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0;
}

// The regular file at the path (links followed), and the name of the file itself.
std::optional<std::pair<struct stat, std::string>> regular_file_at(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    std::string target = path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    return std::pair{st, std::move(target)};
}

} // namespace

bool writes_in_place(const std::string& path, unsigned own_names) {
    auto old = regular_file_at(path);
    return old && in_place_needed(old->first, old->second, own_names);
}

expected<void, FsError> replace_file(const std::string& path, std::string_view bytes, unsigned own_names) {
    auto old = regular_file_at(path);
    const std::string target = old ? old->second : path;
    // Where the new file cannot take the old one's place, the old one takes the bytes itself; never when
    // names the caller keeps for the old bytes would take them too.
    auto in_place = [&](int code) -> expected<void, FsError> {
        if (!old || own_names > 0)
            return unexpected(fs_error(code));
        return write_file(target, bytes);
    };
    if (old && in_place_needed(old->first, target, own_names))
        return in_place(EPERM);
    auto temporary = create_temporary_beside(target);
    if (!temporary)
        return in_place(temporary.error().code);
    const std::string& name = temporary->first;
    Fd fd(temporary->second);
    auto fail = [&](int code) -> expected<void, FsError> {
        ::unlink(name.c_str());
        return unexpected(fs_error(code));
    };
    if (old) {
        // What the new file is, should the system give it another owner or group than foreseen.
        struct stat made {};
        if (::fstat(fd.get(), &made) != 0)
            return fail(errno);
        if (made.st_uid != old->first.st_uid || made.st_gid != old->first.st_gid) {
            ::unlink(name.c_str());
            return in_place(EPERM);
        }
        if (::fchmod(fd.get(), old->first.st_mode & 07777) != 0)
            return fail(errno);
    }
    if (auto written = write_all(fd.get(), bytes); !written)
        return fail(written.error().code);
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    if (fd.release_and_close() != 0)
        return fail(errno);
    if (::rename(name.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(name.c_str());
        return in_place(code);
    }
    // The rename itself is on disk only once the folder is; a failure here no longer loses anything.
    if (Fd folder(::open(parent_folder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        folder.get() >= 0)
        (void)::fsync(folder.get());
    return {};
}

expected<void, FsError> create_folders(const std::string& path) {
    if (path.empty())
        return unexpected(fs_error(ENOENT));
    // Create each prefix that ends before a '/', then the whole path.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        std::string part = path.substr(0, end);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return unexpected(fs_error(errno));
        if (end == std::string::npos)
            break;
    }
    // EEXIST also covers a file in the way; only a folder counts as success.
    auto meta = metadata(path);
    if (!meta)
        return unexpected(meta.error());
    if (!meta->is_folder)
        return unexpected(fs_error(ENOTDIR));
    return {};
}

expected<Metadata, FsError> metadata(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return unexpected(fs_error(errno));
    return metadata_of(st);
}

expected<DirListing, FsError> DirListing::open(const std::string& path) {
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr)
        return unexpected(fs_error(errno));
    return DirListing(dir);
}

expected<DirListing, FsError> DirListing::open(const Folder& folder) {
    int fd = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return unexpected(fs_error(errno));
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        const int code = errno;
        ::close(fd);
        return unexpected(fs_error(code));
    }
    return DirListing(dir);
}

DirListing::DirListing(DirListing&& other) noexcept
    : m_dir(other.m_dir) {
    other.m_dir = nullptr;
}

DirListing& DirListing::operator=(DirListing&& other) noexcept {
    if (this != &other) {
        if (m_dir != nullptr)
            ::closedir(static_cast<DIR*>(m_dir));
        m_dir = other.m_dir;
        other.m_dir = nullptr;
    }
    return *this;
}

DirListing::~DirListing() {
    if (m_dir != nullptr)
        ::closedir(static_cast<DIR*>(m_dir));
}

std::optional<expected<std::string, FsError>> DirListing::next() {
    auto entry = next_entry();
    if (!entry)
        return std::nullopt;
    if (!*entry)
        return unexpected(std::move(entry->error()));
    return std::move((*entry)->name);
}

std::optional<expected<DirEntry, FsError>> DirListing::next_entry() {
    if (m_dir == nullptr)
        return std::nullopt;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(static_cast<DIR*>(m_dir));
        if (entry == nullptr) {
            int code = errno;
            ::closedir(static_cast<DIR*>(m_dir));
            m_dir = nullptr;
            if (code != 0)
                return unexpected(fs_error(code));
            return std::nullopt;
        }
        std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        EntryKind kind = EntryKind::Other;
        if (entry->d_type == DT_UNKNOWN)
            kind = EntryKind::Unknown;
        else if (entry->d_type == DT_REG)
            kind = EntryKind::Regular;
        else if (entry->d_type == DT_DIR)
            kind = EntryKind::Folder;
        return DirEntry{std::string(name), kind};
    }
}

} // namespace tavlo::sys
