#include "engine/big_array.hpp"

#include "sys/pages.hpp"

namespace tavlo::engine::detail {

namespace {

constexpr std::size_t map_threshold = 256 * 1024;
constexpr std::size_t huge_page = 2 * 1024 * 1024;

// A block of huge pages is mapped whole: the system places a mapping of whole huge pages on a huge-page
// boundary, so that all of it can be huge pages; a mapping of any other length may start anywhere, and
// what lies before its first boundary and after its last takes a fault per 4 KiB page.
std::size_t mapped(std::size_t bytes) {
    return bytes < huge_page ? bytes : (bytes + huge_page - 1) & ~(huge_page - 1);
}

void* map(std::size_t bytes) {
    bytes = mapped(bytes);
    void* p = sys::map_pages(bytes);
    if (p != nullptr && bytes >= huge_page)
        sys::advise_huge_pages(p, bytes); // a hint; without huge pages everything still works
    return p;
}

} // namespace

void* allocate_zeroed(std::size_t bytes) {
    if (bytes < map_threshold)
        return std::calloc(bytes, 1);
    return map(bytes);
}

void* allocate(std::size_t bytes) {
    if (bytes < map_threshold)
        return std::malloc(bytes);
    return map(bytes);
}

void* reallocate(void* data, std::size_t old_bytes, std::size_t new_bytes) {
    if (old_bytes >= map_threshold) {
        void* p = sys::remap_pages(data, mapped(old_bytes), mapped(new_bytes));
        if (p != nullptr && new_bytes >= huge_page)
            sys::advise_huge_pages(p, mapped(new_bytes));
        return p;
    }
    if (new_bytes < map_threshold)
        return std::realloc(data, new_bytes);
    void* p = map(new_bytes);
    if (p != nullptr) {
        std::memcpy(p, data, old_bytes);
        std::free(data);
    }
    return p;
}

void deallocate(void* data, std::size_t bytes) {
    if (bytes >= map_threshold)
        sys::unmap_pages(data, mapped(bytes));
    else
        std::free(data);
}

} // namespace tavlo::engine::detail
