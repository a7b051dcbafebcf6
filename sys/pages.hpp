#pragma once

// Memory straight from the system's page allocator, for blocks too large for the heap to serve well.
// Every call may be refused; the ones that return a block then return null.

#include <cstddef>

namespace tavlo::sys {

// Big tables start as fresh anonymous pages: zero-filled without a byte being written.
void* map_pages(std::size_t bytes);

// A growing big table moves its page mapping instead of copying its bytes (the old block stays on refusal).
void* remap_pages(void* pages, std::size_t old_bytes, std::size_t new_bytes);

// Pages of map_pages or remap_pages go back to the system at once; free() cannot take them.
void unmap_pages(void* pages, std::size_t bytes);

// Buffers written once from start to end fault once per 2 MiB instead of once per 4 KiB.
void advise_huge_pages(void* start, std::size_t bytes);

// Makes every page of a block present and writable in one call, instead of one fault per page when each
// is first written; the block may start and end anywhere. A hint: false when the system did not (too old
// for it, or the block is not writable memory), and nothing else changes.
bool populate_pages(void* start, std::size_t bytes);

// From here on the heap keeps what is freed for the next allocation instead of handing it back to the
// system: for many threads that each allocate and free file-sized blocks in turn (a folder walk), where
// every block handed back is faulted in again, zeroed, by the next one, while the other threads wait on
// the heap's lock. Blocks of huge pages still come from mappings of their own. A hint, as the rest.
void keep_freed_memory();

} // namespace tavlo::sys
