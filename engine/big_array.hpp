#pragma once

// A growable array of trivially copyable values for the engine's large tables (line spans, rows, hash
// slots). Large arrays live in their own anonymous mappings: they start zero-filled without being
// written, grow by remapping instead of copying, and ask for transparent huge pages, so that a table of
// tens of megabytes costs a few dozen page faults instead of thousands. Small ones use the heap.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace tavlo::engine::detail {

// Storage helpers (big_array.cpp). Blocks below a threshold come from the ordinary heap, larger ones
// are mappings; the size decides which, so callers pass the size they asked for.
void* allocate_zeroed(std::size_t bytes);
// The same without zeroing what comes from the heap (mappings start zero-filled all the same).
void* allocate(std::size_t bytes);
void* reallocate(void* data, std::size_t old_bytes, std::size_t new_bytes);
void deallocate(void* data, std::size_t bytes);

template <class T> class BigArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    BigArray() = default;
    // n zero-initialised values.
    explicit BigArray(std::size_t n) {
        if (n == 0)
            return;
        m_data = static_cast<T*>(allocate_zeroed(n * sizeof(T)));
        if (m_data == nullptr)
            throw std::bad_alloc();
        m_size = m_capacity = n;
    }
    BigArray(const BigArray&) = delete;
    BigArray& operator=(const BigArray&) = delete;
    BigArray(BigArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr))
        , m_size(std::exchange(other.m_size, 0))
        , m_capacity(std::exchange(other.m_capacity, 0)) {}
    BigArray& operator=(BigArray&& other) noexcept {
        if (this != &other) {
            release();
            m_data = std::exchange(other.m_data, nullptr);
            m_size = std::exchange(other.m_size, 0);
            m_capacity = std::exchange(other.m_capacity, 0);
        }
        return *this;
    }
    ~BigArray() { release(); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T& back() { return m_data[m_size - 1]; }
    const T& back() const { return m_data[m_size - 1]; }

    void push_back(const T& value) {
        if (m_size == m_capacity)
            reserve(m_capacity < 64 ? 64 : m_capacity * 2);
        m_data[m_size++] = value;
    }

    void reserve(std::size_t n) {
        if (n <= m_capacity)
            return;
        const std::size_t old_bytes = m_capacity * sizeof(T);
        const std::size_t new_bytes = n * sizeof(T);
        // Room beyond the size is written before it is read, so it is not zeroed.
        void* p = m_data == nullptr ? allocate(new_bytes) : reallocate(m_data, old_bytes, new_bytes);
        if (p == nullptr)
            throw std::bad_alloc();
        m_data = static_cast<T*>(p);
        m_capacity = n;
    }

private:
    void release() {
        if (m_data != nullptr)
            deallocate(m_data, m_capacity * sizeof(T));
        m_data = nullptr;
        m_size = m_capacity = 0;
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace tavlo::engine::detail
