#pragma once

// Myers' O(ND) difference algorithm in its linear-space form (middle snake, divide and conquer) on
// sequences of 32-bit keys, with the common prefix and suffix stripped at every level and a cost limit
// that keeps very large, very different inputs from taking quadratic time.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavlo::engine {

// A run of equal elements: left[left_start + i] == right[right_start + i] for i < len. len >= 1.
struct CommonRun {
    std::size_t left_start = 0;
    std::size_t right_start = 0;
    std::size_t len = 0;

    friend bool operator==(const CommonRun&, const CommonRun&) = default;
};

// Appends to `runs` the common runs of left[left_lo, left_hi) and right[right_lo, right_hi), in
// increasing order on both sides, with full-sequence indices. A run that would start exactly where the
// last run in `runs` ends on both sides is merged into it. Everything between runs is a gap.
//
// Each level's cost limit is max(floor(20,000,000 / max(n + m, 1)), 64) edit steps for its middle of
// n + m elements; a middle without a snake within the limit is reported as one gap.
void myers_diff(std::span<const std::uint32_t> left, std::span<const std::uint32_t> right,
                std::size_t left_lo, std::size_t left_hi, std::size_t right_lo, std::size_t right_hi,
                std::vector<CommonRun>& runs);

namespace detail {
struct MyersTask;
struct MyersShortTask;
} // namespace detail

class MyersWorkspace;

namespace detail {

// myers_diff hands ranges of at most this many elements (both sides together) to the short path, longer
// ones to the general path. Both give the same runs; they are exposed so that tests can hold one
// against the other.
inline constexpr std::size_t myers_short_limit = 16384;

void myers_diff_general(std::span<const std::uint32_t> left, std::span<const std::uint32_t> right,
                        std::size_t left_lo, std::size_t left_hi, std::size_t right_lo, std::size_t right_hi,
                        std::vector<CommonRun>& runs, MyersWorkspace& workspace);
void myers_diff_short(std::span<const std::uint32_t> left, std::span<const std::uint32_t> right,
                      std::size_t left_lo, std::size_t left_hi, std::size_t right_lo, std::size_t right_hi,
                      std::vector<CommonRun>& runs, MyersWorkspace& workspace);

// Whether the short path of calls with this workspace steps eight diagonals at once with AVX2, which it
// does where the processor has it. Both ways give the same runs; tests hold each against the general path.
void use_vector_steps(MyersWorkspace& workspace, bool on);

} // namespace detail

// The buffers of one myers_diff call (the two diagonal arrays and the stack of pending ranges). A
// caller that runs many small comparisons in a row keeps one and passes it to every call, so that they
// are allocated once instead of per call. Results are the same either way. One workspace serves one
// call at a time.
class MyersWorkspace {
public:
    MyersWorkspace();
    MyersWorkspace(const MyersWorkspace&) = delete;
    MyersWorkspace& operator=(const MyersWorkspace&) = delete;
    ~MyersWorkspace();

private:
    friend void detail::myers_diff_general(std::span<const std::uint32_t>, std::span<const std::uint32_t>,
                                           std::size_t, std::size_t, std::size_t, std::size_t,
                                           std::vector<CommonRun>&, MyersWorkspace&);
    friend void detail::myers_diff_short(std::span<const std::uint32_t>, std::span<const std::uint32_t>,
                                         std::size_t, std::size_t, std::size_t, std::size_t,
                                         std::vector<CommonRun>&, MyersWorkspace&);
    friend void detail::use_vector_steps(MyersWorkspace&, bool);
    std::vector<std::int64_t> m_forward;
    std::vector<std::int64_t> m_reverse;
    std::vector<detail::MyersTask> m_stack;
    std::vector<std::int32_t> m_short_forward;
    std::vector<std::int32_t> m_short_reverse;
    std::vector<std::uint32_t> m_short_left_reversed;
    std::vector<std::uint32_t> m_short_right_reversed;
    std::vector<detail::MyersShortTask> m_short_stack;
    bool m_vector_steps;
};

// The same, with the caller's workspace.
void myers_diff(std::span<const std::uint32_t> left, std::span<const std::uint32_t> right,
                std::size_t left_lo, std::size_t left_hi, std::size_t right_lo, std::size_t right_hi,
                std::vector<CommonRun>& runs, MyersWorkspace& workspace);

} // namespace tavlo::engine
