#include "sys/pages.hpp"

#include <sys/mman.h>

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

} // namespace tavlo::sys
