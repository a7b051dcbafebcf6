#pragma once

// The lines of the text view in display order: comparison rows and folds.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace tavlo::views {

// One line of the text view: a comparison row, or a fold that hides `count` unchanged rows.
struct DisplayItem {
    enum class Kind : std::uint8_t { Row = 0, Fold = 1 };
    Kind kind = Kind::Row;
    std::uint64_t row = 0;   // Row: the comparison row; Fold: its first hidden row (`start`)
    std::uint64_t count = 0; // Fold only

    static DisplayItem make_row(std::uint64_t row) { return {Kind::Row, row, 0}; }
    static DisplayItem make_fold(std::uint64_t start, std::uint64_t count) {
        return {Kind::Fold, start, count};
    }
    bool is_fold() const { return kind == Kind::Fold; }
    std::uint64_t start() const { return row; }
    // Rows and folds ascend by this key.
    std::uint64_t key() const { return row; }
    friend bool operator==(const DisplayItem&, const DisplayItem&) = default;
};

// A list of display items in ascending key order, stored as runs: a run of consecutive rows is one
// entry however long it is, so the list of every row of a comparison costs nothing to build or keep.
class DisplayList {
    struct Run {
        std::uint64_t item;  // index of the run's first item
        std::uint64_t row;   // its first comparison row
        std::uint64_t count; // rows covered: shown one item each, or hidden by the fold
        bool fold;
        friend bool operator==(const Run&, const Run&) = default;
    };

public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DisplayItem;
        using difference_type = std::ptrdiff_t;
        using reference = DisplayItem;

        iterator() = default;
        iterator(const DisplayList* list, std::size_t item, std::size_t run)
            : m_list(list)
            , m_item(item)
            , m_run(run) {}

        DisplayItem operator*() const { return m_list->item_of(m_list->m_runs[m_run], m_item); }
        iterator& operator++() {
            const Run& r = m_list->m_runs[m_run];
            if (++m_item == r.item + (r.fold ? 1 : r.count))
                ++m_run;
            return *this;
        }
        iterator operator++(int) {
            auto t = *this;
            ++*this;
            return t;
        }
        friend difference_type operator-(const iterator& a, const iterator& b) {
            return static_cast<difference_type>(a.m_item) - static_cast<difference_type>(b.m_item);
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.m_item == b.m_item; }

    private:
        const DisplayList* m_list = nullptr;
        std::size_t m_item = 0;
        std::size_t m_run = 0;
    };

    DisplayList() = default;
    // Rows 0 to count - 1, one item each.
    static DisplayList every_row(std::uint64_t count);

    // Building, in ascending row order.
    void append_rows(std::uint64_t first_row, std::uint64_t count);
    void append_fold(std::uint64_t start, std::uint64_t count);

    std::size_t size() const { return static_cast<std::size_t>(m_size); }
    bool empty() const { return m_size == 0; }
    DisplayItem operator[](std::size_t i) const;
    // The number of items whose key is at most `key`.
    std::size_t count_up_to(std::uint64_t key) const;

    iterator begin() const { return {this, 0, 0}; }
    iterator end() const { return {this, size(), m_runs.size()}; }

    // Equal when they hold the same items (adjacent row runs are always merged, so the runs say it).
    friend bool operator==(const DisplayList& a, const DisplayList& b) { return a.m_runs == b.m_runs; }

private:
    static DisplayItem item_of(const Run& run, std::uint64_t item) {
        return run.fold ? DisplayItem::make_fold(run.row, run.count)
                        : DisplayItem::make_row(run.row + (item - run.item));
    }

    std::vector<Run> m_runs;
    std::uint64_t m_size = 0;
};

} // namespace tavlo::views
