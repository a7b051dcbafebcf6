#include "engine/big_array.hpp"

#include "sys/pages.hpp"

namespace tavlo::engine::detail {

namespace {

constexpr std::size_t map_threshold = 256 * 1024;
constexpr std::size_t huge_page = 2 * 1024 * 1024;

void* map(std::size_t bytes) {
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

void* reallocate(void* data, std::size_t old_bytes, std::size_t new_bytes) {
    if (old_bytes >= map_threshold) {
        void* p = sys::remap_pages(data, old_bytes, new_bytes);
        if (p != nullptr && new_bytes >= huge_page)
            sys::advise_huge_pages(p, new_bytes);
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
        sys::unmap_pages(data, bytes);
    else
        std::free(data);
}

} // namespace tavlo::engine::detail
