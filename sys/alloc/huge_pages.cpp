// Large allocations of tavlo-cli and tavlo-app are backed by transparent huge pages. Each program
// compiles this file into its executable (it is in no library, so nothing else replaces its allocator).
//
// A comparison of big files holds a few large buffers (the files, their line tables, the rows of the
// comparison, the report) that are written once from start to end. With 4 KiB pages the first touch of
// every page is a fault, and on big inputs those faults cost more than the comparison itself; asking for
// huge pages on these buffers removes almost all of them. Small allocations are left to malloc as they
// are.
//
// Every form of operator new and delete is replaced here, the nothrow and aligned ones too: a block
// from one allocator must never reach another one's delete (the C++ runtime's nothrow new, for one, is
// what std::stable_sort takes its buffer from). Every block comes from malloc or aligned_alloc, so free()
// releases any of them, whichever delete is called.

#include "sys/pages.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t huge_page = std::size_t(2) << 20;

// A block of at least `size` bytes aligned to `align`, or null.
void* try_allocate(std::size_t size, std::size_t align) {
    if (size == 0)
        size = 1;
    if (size >= huge_page) {
        const std::size_t rounded = (size + huge_page - 1) & ~(huge_page - 1);
        if (rounded >= size) {
            if (void* p = std::aligned_alloc(align > huge_page ? align : huge_page, rounded)) {
                tavlo::sys::advise_huge_pages(p, rounded); // a refusal only costs the speed-up
                return p;
            }
        }
    }
    if (align <= alignof(std::max_align_t))
        return std::malloc(size);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) & ~(align - 1);
    return rounded < size ? nullptr : std::aligned_alloc(align, rounded);
}

// What operator new does when memory runs out: ask the new-handler to make room, then try again, or
// throw std::bad_alloc when there is no handler.
void* allocate(std::size_t size, std::size_t align) {
    for (;;) {
        if (void* p = try_allocate(size, align))
            return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

void* allocate_nothrow(std::size_t size, std::size_t align) noexcept {
    try {
        return allocate(size, align);
    } catch (...) {
        return nullptr;
    }
}

constexpr std::size_t plain = alignof(std::max_align_t);

} // namespace

void* operator new(std::size_t size) {
    return allocate(size, plain);
}
void* operator new[](std::size_t size) {
    return allocate(size, plain);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_nothrow(size, plain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_nothrow(size, plain);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocate(size, static_cast<std::size_t>(align));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocate_nothrow(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocate_nothrow(size, static_cast<std::size_t>(align));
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
