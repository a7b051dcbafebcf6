#include "sys/pages.hpp"

#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tavlo::sys {

void* map_pages(std::size_t bytes) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void* remap_pages(void* pages, std::size_t old_bytes, std::size_t new_bytes) {
    void* p = ::mremap(pages, old_bytes, new_bytes, MREMAP_MAYMOVE);
    return p == MAP_FAILED ? nullptr : p;
}

void unmap_pages(void* pages, std::size_t bytes) {
    ::munmap(pages, bytes);
}

void advise_huge_pages(void* start, std::size_t bytes) {
    ::madvise(start, bytes, MADV_HUGEPAGE);
}

bool populate_pages(void* start, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    if (bytes == 0)
        return true;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(start) + bytes;
    return ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0;
#else
    (void)start;
    (void)bytes;
    return false;
#endif
}

void keep_freed_memory() {
    // Below the size at which operator new asks for huge pages, blocks come from the heap, and a heap
    // that grows does so by a few megabytes at a time and never shrinks.
    constexpr int below_huge_pages = (2 << 20) - 4096;
    constexpr int grow_by = 8 << 20;
    constexpr int never = 1 << 30;
    ::mallopt(M_MMAP_THRESHOLD, below_huge_pages);
    ::mallopt(M_TOP_PAD, grow_by);
    ::mallopt(M_TRIM_THRESHOLD, never);
}

} // namespace tavlo::sys
