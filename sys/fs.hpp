#pragma once

// File-system services: whole-file reads and writes, folder listings, metadata and folder creation.
// Paths are byte strings as the kernel takes them; nothing here interprets their encoding.

#include "sys/expected.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::sys {

// A failed file-system call: the errno value and the system's text for it,
// "No such file or directory (os error 2)".
struct FsError {
    int code = 0;
    std::string message;

    bool not_found() const;     // ENOENT, ENOTDIR
    bool access_denied() const; // EACCES, EPERM
};

// The FsError for an errno value.
FsError fs_error(int code);

// How a read treats a FIFO that has no writer yet. The console program opens a path it is given as usual
// and waits for its writer; the windowed program must not wait for one (the window would hang), so there
// the FIFO reads as what its writers have sent so far and closed (nothing, when there are none). A pipe
// that already has a writer, such as a shell's process substitution, reads in full either way.
// NeverWait, for folder walks, waits for nothing at all: a FIFO reads as with DontWait, but a read that
// would wait for another process (a writer that has not written, a terminal, a pseudo-terminal) fails
// with EAGAIN, and a file that is neither regular nor a folder reads no more than special_file_limit.
enum class FifoWait : std::uint8_t { Wait, DontWait, NeverWait };

// The most a NeverWait read takes from a device or a pipe, whose size says nothing (/dev/zero never
// ends); more fails with EFBIG.
inline constexpr std::size_t special_file_limit = std::size_t(64) << 20;

// Reads the whole file. Works on pipes and on files whose reported size is wrong (/proc). A path that
// holds a NUL names no file and fails with EINVAL, here and in the other reads of a whole file below.
expected<std::string, FsError> read_file(const std::string& path, FifoWait fifo = FifoWait::Wait);

// Reads the whole file only when it is a regular file (links followed). Anything else, a FIFO, a device,
// a socket or a folder, is refused with EINVAL before a byte is read, and the open never waits for the
// writer of a FIFO. For files the program keeps itself, which are never anything but regular files.
expected<std::string, FsError> read_regular_file(const std::string& path);

// Creates or truncates the file and writes the bytes. Not atomic.
expected<void, FsError> write_file(const std::string& path, std::string_view bytes);

// Replaces the file as a whole: the bytes go to a new file in the same folder, which is flushed to disk and
// then renamed over the old one, so that a crash or a full disk leaves the old content or the new one,
// never a part. A link to a regular file is followed (its target is replaced, the link stays) and the old
// file's permission bits are kept; anything else at the path that is not a folder is replaced itself.
// Where a new file would not be the same file, or the folder takes none, an existing regular file is
// written in place instead, as write_file does, and succeeds or fails as that write does: see
// writes_in_place, and a folder in which the new file cannot be made or renamed. `own_names` counts the
// further names of the file that the caller made itself (a backup linked to it), which must keep the old
// bytes: they are not counted as the file's own, and a file that has them is never written in place (the
// replace fails instead).
expected<void, FsError> replace_file(const std::string& path, std::string_view bytes, unsigned own_names = 0);

// Whether replace_file writes the file at the path in place from the start: a regular file (links followed)
// that has further names than its own and `own_names`, another owner than this user, another group than a
// new file in its folder gets, or that this user may not write. A new file renamed over it would leave the
// other names with the old bytes, take another owner or group, or replace a file made read-only to keep it
// as it is.
bool writes_in_place(const std::string& path, unsigned own_names = 0);

// Creates the folder and any missing parent folders; an existing folder is success.
expected<void, FsError> create_folders(const std::string& path);

// What stat(2) says about a path, links followed.
struct Metadata {
    bool is_folder = false;
    bool is_regular = false;
    std::uint64_t size = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

expected<Metadata, FsError> metadata(const std::string& path);

// Reads the whole file like read_file above into `bytes`, whose storage is reused (a walk over many
// files then allocates once), and fills `meta` from the open file (links followed), which spares the
// caller a stat of its own. On failure `meta` is left alone and `bytes` holds nothing useful. Meant for
// folder walks: it never waits for anything (FifoWait::NeverWait).
expected<void, FsError> read_file(const std::string& path, std::string& bytes, Metadata& meta);

// An open folder whose entries can be opened by name, which spares the kernel walking the folder's own
// path again for each of them. Holds a descriptor (O_PATH: no read permission needed) until destroyed.
class Folder {
public:
    static expected<Folder, FsError> open(const std::string& path);
    // The folder `relative` below `base`. A path longer than the system's limit is opened a part at a
    // time, so folders of any depth can be reached from an open ancestor.
    static expected<Folder, FsError> open(const Folder& base, const std::string& relative);

    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder();

    int fd() const { return m_fd; }

private:
    explicit Folder(int fd)
        : m_fd(fd) {}
    int m_fd = -1;
};

// read_file with a buffer and metadata, for the entry `name` of an open folder.
expected<void, FsError> read_file(const Folder& folder, const std::string& name, std::string& bytes,
                                  Metadata& meta);

// What stat(2) says about the entry `name` of an open folder, links followed.
expected<Metadata, FsError> metadata(const Folder& folder, const std::string& name);

// What a listing says an entry is, links not followed: a link is Other whatever it leads to. Unknown
// when the file system does not say.
enum class EntryKind : std::uint8_t { Unknown, Regular, Folder, Other };

struct DirEntry {
    std::string name;
    EntryKind kind = EntryKind::Unknown;
};

// An open folder listing. Names come as raw bytes; "." and ".." are left out.
class DirListing {
public:
    static expected<DirListing, FsError> open(const std::string& path);
    // The listing of an open folder (which needs read permission on it, as the path form does).
    static expected<DirListing, FsError> open(const Folder& folder);

    DirListing(DirListing&& other) noexcept;
    DirListing& operator=(DirListing&& other) noexcept;
    DirListing(const DirListing&) = delete;
    DirListing& operator=(const DirListing&) = delete;
    ~DirListing();

    // The next name, an error for an entry that could not be read, or nothing at the end.
    // After an error the listing is at its end: readdir(3) cannot step over a failed entry.
    std::optional<expected<std::string, FsError>> next();
    // The same with the entry's kind.
    std::optional<expected<DirEntry, FsError>> next_entry();

private:
    explicit DirListing(void* dir)
        : m_dir(dir) {}
    void* m_dir = nullptr; // DIR*
};

} // namespace tavlo::sys
