/*
 * Turns any source that can be indexed by position into a random-access iterator, so that standard
 * algorithms can run over it. The iterator stores only a pointer to the source and a position.
 * Stepping, adding and comparing change or read only the position. Each dereference calls
 * source[i] again and returns its value, so no reference into the source ever exists.
 */
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>

namespace tavlo::engine::detail {

// A random-access iterator over a source that hands out its elements by value, by index
// (`source[i]`): the lines of a text, the rows of a comparison.
template <class Source, class Value> class IndexIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using reference = Value;

    // A default-constructed iterator has a null source. It can be compared or moved, but it cannot
    // be dereferenced.
    IndexIterator() = default;
    IndexIterator(const Source* source, std::size_t i)
        : m_source(source)
        , m_i(i) {}

    Value operator*() const { return (*m_source)[m_i]; }
    // The offset n may be negative, and m_i + n wraps back to the earlier position.
    Value operator[](difference_type n) const { return (*m_source)[m_i + n]; }
    IndexIterator& operator++() {
        ++m_i;
        return *this;
    }
    IndexIterator operator++(int) {
        auto t = *this;
        ++m_i;
        return t;
    }
    IndexIterator& operator--() {
        --m_i;
        return *this;
    }
    IndexIterator operator--(int) {
        auto t = *this;
        --m_i;
        return t;
    }
    IndexIterator& operator+=(difference_type n) {
        m_i += n;
        return *this;
    }
    IndexIterator& operator-=(difference_type n) {
        m_i -= n;
        return *this;
    }
    friend IndexIterator operator+(IndexIterator it, difference_type n) { return it += n; }
    friend IndexIterator operator+(difference_type n, IndexIterator it) { return it += n; }
    friend IndexIterator operator-(IndexIterator it, difference_type n) { return it -= n; }
    // Both positions are made signed before subtracting, so an iterator before another gives a
    // negative distance (2 - 5 = -3) instead of a wrapped unsigned value.
    friend difference_type operator-(const IndexIterator& a, const IndexIterator& b) {
        return static_cast<difference_type>(a.m_i) - static_cast<difference_type>(b.m_i);
    }
    // Only the positions are compared, so iterators over different sources at the same index
    // compare equal.
    friend bool operator==(const IndexIterator& a, const IndexIterator& b) { return a.m_i == b.m_i; }
    friend auto operator<=>(const IndexIterator& a, const IndexIterator& b) { return a.m_i <=> b.m_i; }

private:
    const Source* m_source = nullptr;
    std::size_t m_i = 0;
};

} // namespace tavlo::engine::detail
