#include "sys/mapped_file.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tavlo::sys {

namespace detail {

// A live mapping's pages, for the SIGBUS handler to find, and the flag it sets for them.
struct MappingSlot {
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<std::atomic<bool>*> lost{nullptr};
};

} // namespace detail

namespace {

// The most mappings alive at once; a program maps only a few files at a time, and reads the rest.
constexpr std::size_t s_slot_count = 16;
detail::MappingSlot s_slots[s_slot_count];

struct sigaction s_previous {};
std::uintptr_t s_page = 4096;
std::once_flag s_installed;

// A read of a page that a mapping cannot give (the file lost it, or the disk would not give it). Ours
// when it falls in a live mapping: zero pages take the place of the rest of that mapping, so the read
// and every later one go on, and the mapping is marked. Anything else gets the action from before.
void on_bus_error(int signal, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (info->si_code > 0) { // raised by a fault, not sent by a process
        for (detail::MappingSlot& slot : s_slots) {
            const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
            const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
            if (address < begin || address >= end)
                continue;
            const std::uintptr_t page = address & ~(s_page - 1);
            void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
            if (zeros == MAP_FAILED)
                break;
            if (std::atomic<bool>* lost = slot.lost.load(std::memory_order_acquire))
                lost->store(true, std::memory_order_release);
            return;
        }
    }
    // Not ours: the action from before takes over. A fault runs its instruction again on return, under
    // that action; a signal that a process sent is sent again.
    ::sigaction(SIGBUS, &s_previous, nullptr);
    if (info->si_code <= 0)
        ::raise(signal);
}

void install_handler() {
    s_page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = on_bus_error;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &s_previous);
}

detail::MappingSlot* claim_slot() {
    for (detail::MappingSlot& slot : s_slots) {
        bool free = false;
        if (slot.taken.compare_exchange_strong(free, true, std::memory_order_acq_rel))
            return &slot;
    }
    return nullptr;
}

} // namespace

expected<MappedFile, FsError> MappedFile::map(const File& file) {
    if (!file.is_regular() || file.size() == 0)
        return unexpected(fs_error(EINVAL));
    if (file.size() > static_cast<std::uint64_t>(static_cast<std::size_t>(-1) / 2))
        return unexpected(fs_error(EFBIG));
    std::call_once(s_installed, install_handler);
    MappedFile mapped;
    mapped.m_slot = claim_slot();
    if (mapped.m_slot == nullptr)
        return unexpected(fs_error(EMFILE));
    mapped.m_lost = std::make_shared<std::atomic<bool>>(false);
    mapped.m_slot->lost.store(mapped.m_lost.get(), std::memory_order_release);

    mapped.m_size = static_cast<std::size_t>(file.size());
    mapped.m_length = (mapped.m_size + s_page - 1) & ~(s_page - 1);
    // Populated at once: one call sets up every page instead of a fault for every few of them.
    void* data = ::mmap(nullptr, mapped.m_length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.m_fd, 0);
    if (data == MAP_FAILED)
        return unexpected(fs_error(errno));
    mapped.m_data = static_cast<const char*>(data);
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    mapped.m_slot->begin.store(begin, std::memory_order_release);
    mapped.m_slot->end.store(begin + mapped.m_length, std::memory_order_release);
    // Cut shorter since it was measured: read, it reads as what it holds now.
    struct stat st {};
    if (::fstat(file.m_fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) < file.size())
        return unexpected(fs_error(EINVAL));
    return mapped;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_length(std::exchange(other.m_length, 0))
    , m_slot(std::exchange(other.m_slot, nullptr))
    , m_lost(std::move(other.m_lost)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_length = std::exchange(other.m_length, 0);
        m_slot = std::exchange(other.m_slot, nullptr);
        m_lost = std::move(other.m_lost);
    }
    return *this;
}

MappedFile::~MappedFile() {
    release();
}

void MappedFile::release() {
    if (m_slot == nullptr)
        return;
    // The slot forgets the pages before they go: a fault at this address afterwards is not ours.
    m_slot->begin.store(0, std::memory_order_release);
    m_slot->end.store(0, std::memory_order_release);
    if (m_data != nullptr)
        ::munmap(const_cast<char*>(m_data), m_length);
    m_slot->lost.store(nullptr, std::memory_order_release);
    m_slot->taken.store(false, std::memory_order_release);
    m_slot = nullptr;
    m_data = nullptr;
    m_size = 0;
    m_length = 0;
    m_lost.reset();
}

} // namespace tavlo::sys
