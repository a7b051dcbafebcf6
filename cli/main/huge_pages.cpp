// Large allocations of tavlo-cli are backed by transparent huge pages.
//
// A comparison of big files holds a few large buffers (the files, their line tables, the rows of the
// comparison, the report) that are written once from start to end. With 4 KiB pages the first touch of
// every page is a fault, and on big inputs those faults cost more than the comparison itself; asking for
// huge pages on these buffers removes almost all of them. Small allocations are left to malloc as they
// are. Every block comes from malloc or aligned_alloc, so free() releases any of them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t huge_page = std::size_t(2) << 20;

void* allocate(std::size_t size) {
    if (size >= huge_page) {
        const std::size_t rounded = (size + huge_page - 1) & ~(huge_page - 1);
        if (void* p = std::aligned_alloc(huge_page, rounded)) {
            ::madvise(p, rounded, MADV_HUGEPAGE); // a refusal only costs the speed-up
            return p;
        }
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
