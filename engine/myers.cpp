#include "engine/myers.hpp"

#include <algorithm>
#include <cstdint>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <iterator>

namespace tavlo::engine {

namespace {

constexpr std::uint32_t cost_budget = 20'000'000;
constexpr std::uint32_t min_cost_limit = 64;

void append_run(std::vector<CommonRun>& runs, std::size_t left_start, std::size_t right_start,
                std::size_t len) {
    if (!runs.empty()) {
        CommonRun& last = runs.back();
        if (last.left_start + last.len == left_start && last.right_start + last.len == right_start) {
            last.len += len;
            return;
        }
    }
    runs.push_back({left_start, right_start, len});
}

// Edit steps searched in a middle of n + m elements. The quotient is taken in 32-bit unsigned
// arithmetic; sizes beyond the 32-bit range are far past the budget and get the minimum.
std::int64_t cost_limit(std::size_t n, std::size_t m) {
    const std::size_t total = n + m;
    if (total > cost_budget)
        return min_cost_limit;
    const std::uint32_t q = cost_budget / std::max<std::uint32_t>(static_cast<std::uint32_t>(total), 1);
    return std::max(q, min_cost_limit);
}

struct Snake {
    std::int64_t x0, y0, x1, y1;
};

} // namespace

// Work items of the explicit stack that stands in for the recursion: compare left [left_lo, left_hi) with
// right [right_lo, right_hi), or append those two ranges, known to be equal, as one common run.
struct detail::MyersTask {
    enum Kind : std::uint8_t { Diff, Append } kind;
    std::size_t left_lo, left_hi, right_lo, right_hi;
};

namespace {

using Task = detail::MyersTask;

class MiddleSnakeSearch {
public:
    MiddleSnakeSearch(std::vector<std::int64_t>& forward, std::vector<std::int64_t>& reverse)
        : m_forward(forward)
        , m_reverse(reverse) {}

    // Finds the middle snake of left[0, n) and right[0, m) (pointers already offset to the middle), or
    // returns false when the cost limit is reached first.
    bool find(const std::uint32_t* left, std::int64_t n, const std::uint32_t* right, std::int64_t m,
              Snake& snake) {
        const std::int64_t delta = n - m;
        const bool odd = (delta & 1) != 0;
        const std::int64_t half = (n + m + 1) / 2;
        const std::int64_t max_d =
            std::min(half, cost_limit(static_cast<std::size_t>(n), static_cast<std::size_t>(m)));
        // Diagonals beyond +-(max_d + 1) are never read, so the arrays need only that width.
        const std::int64_t offset = max_d + 1;
        const std::size_t width = static_cast<std::size_t>(2 * max_d + 3);
        // Only diagonal 1 is read before it is written (by D = 0), so only it needs its zero; the rest
        // may hold values of an earlier search, which are overwritten before they are read. Zeroing
        // whole arrays would cost as much as the search itself on the short middles of a line's
        // characters.
        if (m_forward.size() < width) {
            m_forward.resize(width);
            m_reverse.resize(width);
        }
        std::int64_t* fv = m_forward.data() + offset;
        std::int64_t* rv = m_reverse.data() + offset;
        fv[1] = 0;
        rv[1] = 0;

        const std::uint32_t* a = left;
        const std::uint32_t* b = right;
        for (std::int64_t d = 0; d <= max_d; ++d) {
            for (std::int64_t k = -d; k <= d; k += 2) {
                const std::int64_t below = fv[k - 1], above = fv[k + 1];
                const bool down = k == -d || (k != d && below < above);
                std::int64_t x = down ? above : below + 1;
                std::int64_t y = x - k;
                const std::int64_t x0 = x, y0 = y;
                if (x < n && y < m && a[x] == b[y]) {
                    do {
                        ++x;
                        ++y;
                    } while (x < n && y < m && a[x] == b[y]);
                }
                fv[k] = x;
                if (odd) {
                    const std::int64_t kr = delta - k;
                    if (kr >= -(d - 1) && kr <= d - 1 && x + rv[kr] >= n) {
                        snake = {x0, y0, x, y};
                        return true;
                    }
                }
            }
            const std::uint32_t* ae = a + n - 1;
            const std::uint32_t* be = b + m - 1;
            for (std::int64_t k = -d; k <= d; k += 2) {
                const std::int64_t below = rv[k - 1], above = rv[k + 1];
                const bool down = k == -d || (k != d && below < above);
                std::int64_t x = down ? above : below + 1;
                std::int64_t y = x - k;
                const std::int64_t x0 = x, y0 = y;
                if (x < n && y < m && ae[-x] == be[-y]) {
                    do {
                        ++x;
                        ++y;
                    } while (x < n && y < m && ae[-x] == be[-y]);
                }
                rv[k] = x;
                if (!odd) {
                    const std::int64_t kf = delta - k;
                    if (kf >= -d && kf <= d && x + fv[kf] >= n) {
                        snake = {n - x, m - y, n - x0, m - y0};
                        return true;
                    }
                }
            }
        }
        return false;
    }

private:
    std::vector<std::int64_t>& m_forward;
    std::vector<std::int64_t>& m_reverse;
};

} // namespace

// The short path: the same search, written for the character comparison of paired lines, where it runs
// hundreds of thousands of times on a few dozen elements. Coordinates are 32-bit; the move rule "down when
// k = -D, or when k != D and V[k - 1] < V[k + 1], else right" is max(V[k - 1] + 1, V[k + 1]) with the two
// diagonals just outside -D..D fenced off; the overlap test is made only in the pass where it can hold;
// the reverse pass reads reversed copies of the ranges; the stack of pending ranges is an array indexed
// by hand.
namespace {

// Up to this n + m the cost limit is at least ceil((n + m) / 2), so it never cuts a search short.
constexpr std::uint32_t limit_never_binds = 6324;

// Below any x a search can reach, with room for the + 1.
constexpr std::int32_t fence = -(1 << 30);

struct ShortSnake {
    std::int32_t x0, y0, x1, y1;
};

// One step D of a search over the diagonals -D, -D + 2, ..., D of v: each starts from the further of its
// neighbours' points of D - 1 (the left one's x plus one, or the right one's x) and follows its snake.
// Both passes run this loop, the reverse one on the sequences reversed, so that each reads its elements
// by plain increasing index.
[[gnu::always_inline]] inline void advance(const std::uint32_t* a, std::int64_t n, const std::uint32_t* b,
                                           std::int64_t m, std::int32_t* v, std::int64_t d) {
    for (std::int64_t k = -d; k <= d; k += 2) {
        std::int64_t x = std::max(v[k - 1] + 1, v[k + 1]);
        const std::int64_t end = std::min(n, m + k); // x < n and y = x - k < m
        while (x < end && a[x] == b[x - k])
            ++x;
        v[k] = static_cast<std::int32_t>(x);
    }
}

// The same step, eight diagonals at a time where D is large enough for it: the starting points of
// diagonals k, k + 2, ..., k + 14 from one pair of loads, the first comparison of each snake by gather,
// and only the snakes that do start followed one by one. The diagonals of D's parity are the odd
// lanes of those loads, so the results are blended into them and stored back with the others unchanged.
constexpr std::int64_t s_vector_min_d = 7; // from here D has a group of eight diagonals

#if defined(__x86_64__)
[[gnu::target("avx2")]] void advance_vectors(const std::uint32_t* a, std::int64_t n, const std::uint32_t* b,
                                             std::int64_t m, std::int32_t* v, std::int64_t d) {
    const auto n32 = static_cast<std::int32_t>(n), m32 = static_cast<std::int32_t>(m);
    const __m256i lane_k = _mm256_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14);
    const __m256i next_lane = _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 7);
    const __m256i low_pairs = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256i high_pairs = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i nv = _mm256_set1_epi32(n32);
    const __m256i mv = _mm256_set1_epi32(m32);
    const auto* ai = reinterpret_cast<const int*>(a);
    const auto* bi = reinterpret_cast<const int*>(b);
    std::int64_t k = -d;
    for (; k + 14 <= d; k += 16) {
        // v[k - 1 .. k + 14]; the diagonals of D - 1 sit at the even positions.
        __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v + k - 1));
        __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v + k + 7));
        const __m256 evens = _mm256_shuffle_ps(_mm256_castsi256_ps(lo), _mm256_castsi256_ps(hi), 0x88);
        const __m256i below = _mm256_permute4x64_epi64(_mm256_castps_si256(evens), 0xD8); // v[k - 1 + 2i]
        __m256i above = _mm256_permutevar8x32_epi32(below, next_lane);                    // v[k + 1 + 2i]
        above = _mm256_blend_epi32(above, _mm256_set1_epi32(v[k + 15]), 0x80);
        __m256i x = _mm256_max_epi32(_mm256_add_epi32(below, one), above);
        const __m256i kk = _mm256_add_epi32(_mm256_set1_epi32(static_cast<std::int32_t>(k)), lane_k);
        const __m256i end = _mm256_min_epi32(nv, _mm256_add_epi32(mv, kk));
        const __m256i in = _mm256_cmpgt_epi32(end, x);
        if (!_mm256_testz_si256(in, in)) {
            const __m256i ax = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), ai, x, in, 4);
            const __m256i by =
                _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), bi, _mm256_sub_epi32(x, kk), in, 4);
            const __m256i starts = _mm256_and_si256(in, _mm256_cmpeq_epi32(ax, by));
            if (unsigned mask = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(starts)))) {
                alignas(32) std::int32_t xs[8];
                _mm256_store_si256(reinterpret_cast<__m256i*>(xs), x);
                for (; mask != 0; mask &= mask - 1) {
                    const int i = __builtin_ctz(mask);
                    const std::int64_t ki = k + 2 * i;
                    const std::int64_t e = std::min(n, m + ki);
                    std::int64_t xi = xs[i] + 1;
                    while (xi < e && a[xi] == b[xi - ki])
                        ++xi;
                    xs[i] = static_cast<std::int32_t>(xi);
                }
                x = _mm256_load_si256(reinterpret_cast<const __m256i*>(xs));
            }
        }
        lo = _mm256_blend_epi32(lo, _mm256_permutevar8x32_epi32(x, low_pairs), 0xAA);
        hi = _mm256_blend_epi32(hi, _mm256_permutevar8x32_epi32(x, high_pairs), 0xAA);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(v + k - 1), lo);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(v + k + 7), hi);
    }
    for (; k <= d; k += 2) {
        std::int64_t x = std::max(v[k - 1] + 1, v[k + 1]);
        const std::int64_t end = std::min(n, m + k);
        while (x < end && a[x] == b[x - k])
            ++x;
        v[k] = static_cast<std::int32_t>(x);
    }
}

bool has_avx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#else
void advance_vectors(const std::uint32_t* a, std::int64_t n, const std::uint32_t* b, std::int64_t m,
                     std::int32_t* v, std::int64_t d) {
    advance(a, n, b, m, v, d);
}

bool has_avx2() {
    return false;
}
#endif

template <bool Vectors>
[[gnu::always_inline]] inline void step(const std::uint32_t* a, std::int64_t n, const std::uint32_t* b,
                                        std::int64_t m, std::int32_t* v, std::int64_t d) {
    if (Vectors && d >= s_vector_min_d)
        advance_vectors(a, n, b, m, v, d);
    else
        advance(a, n, b, m, v, d);
}

// The middle snake of a[0, n) and b[0, m); ar and br are the same elements in reverse order. The overlap
// test runs after each pass, over only the diagonals whose counterpart the other pass has reached, in
// increasing k as the search would meet them; V[k - 1] and V[k + 1] still hold D - 1's points then,
// which give the snake's start.
template <bool Odd, bool Vectors>
bool find_short(const std::uint32_t* a, const std::uint32_t* ar, std::int32_t n, const std::uint32_t* b,
                const std::uint32_t* br, std::int32_t m, std::int32_t max_d, std::int32_t* fv,
                std::int32_t* rv, ShortSnake& snake) {
    const std::int32_t delta = n - m;
    // D = 0 starts from x = 0: V[1] = 0 wins the max over the fenced V[-1].
    fv[-1] = fence;
    fv[1] = 0;
    rv[-1] = fence;
    rv[1] = 0;
    for (std::int32_t d = 0; d <= max_d; ++d) {
        if (d > 0) {
            fv[-d - 1] = fence;
            fv[d + 1] = fence;
        }
        step<Vectors>(a, n, b, m, fv, d);
        if constexpr (Odd) {
            // Reverse diagonals delta - k within -(D - 1)..D - 1, the ones reached at D - 1.
            const std::int32_t lo = std::max(-d, delta - d + 1), hi = std::min(d, delta + d - 1);
            for (std::int32_t k = lo; k <= hi; k += 2) {
                if (fv[k] + rv[delta - k] >= n) {
                    const std::int32_t x0 = std::max(fv[k - 1] + 1, fv[k + 1]), x = fv[k];
                    snake = {x0, x0 - k, x, x - k};
                    return true;
                }
            }
        }
        if (d > 0) {
            rv[-d - 1] = fence;
            rv[d + 1] = fence;
        }
        step<Vectors>(ar, n, br, m, rv, d);
        if constexpr (!Odd) {
            // Forward diagonals delta - k within -D..D.
            const std::int32_t lo = std::max(-d, delta - d), hi = std::min(d, delta + d);
            for (std::int32_t k = lo; k <= hi; k += 2) {
                if (rv[k] + fv[delta - k] >= n) {
                    const std::int32_t x0 = std::max(rv[k - 1] + 1, rv[k + 1]), x = rv[k];
                    snake = {n - x, m - x + k, n - x0, m - x0 + k};
                    return true;
                }
            }
        }
    }
    return false;
}

// Up to this n + m, a middle is first checked for equal pairs that all lie on one chain.
constexpr std::uint32_t s_chain_limit = 24;

// When every pair of equal elements of a[0, n) and b[0, m) lies on one chain, increasing in both
// (in particular when there is none), that chain is the only longest common subsequence, and so what
// any shortest edit script keeps, the search's included: its pairs are handed to `keep` in order and
// true is returned. Otherwise false, and nothing handed out. n + m is at most s_chain_limit.
template <class Keep>
[[gnu::always_inline]] inline bool keep_chain(const std::uint32_t* a, std::uint32_t n, const std::uint32_t* b,
                                              std::uint32_t m, Keep keep) {
    std::int32_t partner[s_chain_limit]; // of each element of a: its equal in b, or -1
    std::int32_t last = -1;
    for (std::uint32_t i = 0; i < n; ++i) {
        std::int32_t found = -1;
        for (std::uint32_t j = 0; j < m; ++j) {
            if (a[i] == b[j]) {
                if (found >= 0 || static_cast<std::int32_t>(j) <= last)
                    return false;
                found = static_cast<std::int32_t>(j);
            }
        }
        partner[i] = found;
        if (found >= 0)
            last = found;
    }
    for (std::uint32_t i = 0; i < n; ++i)
        if (partner[i] >= 0)
            keep(i, static_cast<std::uint32_t>(partner[i]));
    return true;
}

} // namespace

struct detail::MyersShortTask {
    enum Kind : std::uint8_t { Diff, Append } kind;
    std::uint32_t left_lo, left_hi, right_lo, right_hi;
};

void detail::myers_diff_short(std::span<const std::uint32_t> left, std::span<const std::uint32_t> right,
                              std::size_t left_lo, std::size_t left_hi, std::size_t right_lo,
                              std::size_t right_hi, std::vector<CommonRun>& runs, MyersWorkspace& workspace) {
    using ShortTask = detail::MyersShortTask;
    std::vector<ShortTask>& stack = workspace.m_short_stack;
    if (stack.size() < 64)
        stack.resize(64);
    std::size_t top = 0;
    auto push = [&](ShortTask::Kind kind, std::size_t al, std::size_t ah, std::size_t bl, std::size_t bh) {
        if (top == stack.size())
            stack.resize(2 * stack.size());
        stack[top++] = {kind, static_cast<std::uint32_t>(al), static_cast<std::uint32_t>(ah),
                        static_cast<std::uint32_t>(bl), static_cast<std::uint32_t>(bh)};
    };
    // Wide enough for the search on the whole ranges, and so for every search inside them.
    const std::size_t width = 2 * (((left_hi - left_lo) + (right_hi - right_lo) + 1) / 2) + 3;
    if (workspace.m_short_forward.size() < width) {
        workspace.m_short_forward.resize(width);
        workspace.m_short_reverse.resize(width);
    }
    const bool vectors = workspace.m_vector_steps;
    std::int32_t* const forward = workspace.m_short_forward.data();
    std::int32_t* const reverse = workspace.m_short_reverse.data();
    // Tasks hold positions relative to the ranges' starts.
    const std::uint32_t* a = left.data() + left_lo;
    const std::uint32_t* b = right.data() + right_lo;
    // The middles of the first search reversed, made when it starts (a pair that the common prefix and
    // suffix settle needs none); every later search lies inside them. The reverse of a[ml, ml + n)
    // starts at a_reversed + (a_reversed_end - ml - n).
    const std::uint32_t* a_reversed = nullptr;
    const std::uint32_t* b_reversed = nullptr;
    std::uint32_t a_reversed_end = 0, b_reversed_end = 0;
    auto append = [&](std::uint32_t al, std::uint32_t bl, std::uint32_t len) {
        append_run(runs, left_lo + al, right_lo + bl, len);
    };
    push(ShortTask::Diff, 0, left_hi - left_lo, 0, right_hi - right_lo);
    while (top > 0) {
        const ShortTask task = stack[--top];
        if (task.kind == ShortTask::Append) {
            append(task.left_lo, task.right_lo, task.left_hi - task.left_lo);
            continue;
        }
        const std::uint32_t al = task.left_lo, ah = task.left_hi, bl = task.right_lo, bh = task.right_hi;

        std::uint32_t p = 0;
        while (al + p < ah && bl + p < bh && a[al + p] == b[bl + p])
            ++p;
        if (p > 0)
            append(al, bl, p);
        if (al + p == ah)
            continue;

        std::uint32_t s = 0;
        while (al + p + s < ah && bl + p + s < bh && a[ah - 1 - s] == b[bh - 1 - s])
            ++s;

        const std::uint32_t ml = al + p, mr = bl + p;
        const std::uint32_t n = ah - s - ml, m = bh - s - mr;
        if (s > 0)
            push(ShortTask::Append, ah - s, ah, bh - s, bh);
        if (n == 0 || m == 0)
            continue;
        // Most middles of a line's characters are a few elements that share one or two, or none.
        if (n + m <= s_chain_limit && keep_chain(a + ml, n, b + mr, m, [&](std::uint32_t i, std::uint32_t j) {
                append(ml + i, mr + j, 1);
            }))
            continue;

        auto max_d = static_cast<std::int32_t>((n + m + 1) / 2);
        if (n + m > limit_never_binds)
            max_d = static_cast<std::int32_t>(std::min<std::int64_t>(max_d, cost_limit(n, m)));
        std::int32_t* fv = forward + max_d + 1;
        std::int32_t* rv = reverse + max_d + 1;
        ShortSnake snake;
        if (a_reversed == nullptr) {
            std::vector<std::uint32_t>& left_reversed = workspace.m_short_left_reversed;
            std::vector<std::uint32_t>& right_reversed = workspace.m_short_right_reversed;
            left_reversed.assign(std::reverse_iterator(a + ml + n), std::reverse_iterator(a + ml));
            right_reversed.assign(std::reverse_iterator(b + mr + m), std::reverse_iterator(b + mr));
            a_reversed = left_reversed.data();
            b_reversed = right_reversed.data();
            a_reversed_end = ml + n;
            b_reversed_end = mr + m;
        }
        const std::uint32_t* ar = a_reversed + (a_reversed_end - ml - n);
        const std::uint32_t* br = b_reversed + (b_reversed_end - mr - m);
        const auto n32 = static_cast<std::int32_t>(n), m32 = static_cast<std::int32_t>(m);
        bool found;
        if (((n - m) & 1) != 0)
            found = vectors ? find_short<true, true>(a + ml, ar, n32, b + mr, br, m32, max_d, fv, rv, snake)
                            : find_short<true, false>(a + ml, ar, n32, b + mr, br, m32, max_d, fv, rv, snake);
        else
            found = vectors
                        ? find_short<false, true>(a + ml, ar, n32, b + mr, br, m32, max_d, fv, rv, snake)
                        : find_short<false, false>(a + ml, ar, n32, b + mr, br, m32, max_d, fv, rv, snake);
        if (!found)
            continue;

        const auto x0 = static_cast<std::uint32_t>(snake.x0), y0 = static_cast<std::uint32_t>(snake.y0);
        const auto x1 = static_cast<std::uint32_t>(snake.x1), y1 = static_cast<std::uint32_t>(snake.y1);
        push(ShortTask::Diff, ml + x1, ah - s, mr + y1, bh - s);
        if (x1 > x0)
            push(ShortTask::Append, ml + x0, ml + x1, mr + y0, mr + y1);
        push(ShortTask::Diff, ml, ml + x0, mr, mr + y0);
    }
}

MyersWorkspace::MyersWorkspace()
    : m_vector_steps(has_avx2()) {}

void detail::use_vector_steps(MyersWorkspace& workspace, bool on) {
    workspace.m_vector_steps = on && has_avx2();
}
MyersWorkspace::~MyersWorkspace() = default;

void myers_diff(std::span<const std::uint32_t> left, std::span<const std::uint32_t> right,
                std::size_t left_lo, std::size_t left_hi, std::size_t right_lo, std::size_t right_hi,
                std::vector<CommonRun>& runs) {
    MyersWorkspace workspace;
    myers_diff(left, right, left_lo, left_hi, right_lo, right_hi, runs, workspace);
}

void myers_diff(std::span<const std::uint32_t> left, std::span<const std::uint32_t> right,
                std::size_t left_lo, std::size_t left_hi, std::size_t right_lo, std::size_t right_hi,
                std::vector<CommonRun>& runs, MyersWorkspace& workspace) {
    if ((left_hi - left_lo) + (right_hi - right_lo) <= detail::myers_short_limit)
        detail::myers_diff_short(left, right, left_lo, left_hi, right_lo, right_hi, runs, workspace);
    else
        detail::myers_diff_general(left, right, left_lo, left_hi, right_lo, right_hi, runs, workspace);
}

void detail::myers_diff_general(std::span<const std::uint32_t> left, std::span<const std::uint32_t> right,
                                std::size_t left_lo, std::size_t left_hi, std::size_t right_lo,
                                std::size_t right_hi, std::vector<CommonRun>& runs,
                                MyersWorkspace& workspace) {
    MiddleSnakeSearch search(workspace.m_forward, workspace.m_reverse);
    std::vector<Task>& stack = workspace.m_stack;
    stack.clear();
    stack.push_back({Task::Diff, left_lo, left_hi, right_lo, right_hi});
    while (!stack.empty()) {
        const Task task = stack.back();
        stack.pop_back();
        if (task.kind == Task::Append) {
            append_run(runs, task.left_lo, task.right_lo, task.left_hi - task.left_lo);
            continue;
        }
        const std::size_t al = task.left_lo, ah = task.left_hi, bl = task.right_lo, bh = task.right_hi;

        std::size_t p = 0;
        while (al + p < ah && bl + p < bh && left[al + p] == right[bl + p])
            ++p;
        if (p > 0)
            append_run(runs, al, bl, p);
        if (al + p == ah)
            continue;

        std::size_t s = 0;
        while (al + p + s < ah && bl + p + s < bh && left[ah - 1 - s] == right[bh - 1 - s])
            ++s;

        const std::size_t ml = al + p, mr = bl + p;
        const std::size_t n = ah - s - ml, m = bh - s - mr;
        // Pushed in reverse: the part before the snake runs first, the suffix is appended last.
        if (s > 0)
            stack.push_back({Task::Append, ah - s, ah, bh - s, bh});
        if (n == 0 || m == 0)
            continue;

        Snake snake;
        if (!search.find(left.data() + ml, static_cast<std::int64_t>(n), right.data() + mr,
                         static_cast<std::int64_t>(m), snake))
            continue; // no snake within the limit: the middle is one gap

        const auto x0 = static_cast<std::size_t>(snake.x0), y0 = static_cast<std::size_t>(snake.y0);
        const auto x1 = static_cast<std::size_t>(snake.x1), y1 = static_cast<std::size_t>(snake.y1);
        stack.push_back({Task::Diff, ml + x1, ah - s, mr + y1, bh - s});
        if (x1 > x0)
            stack.push_back({Task::Append, ml + x0, ml + x1, mr + y0, mr + y1});
        stack.push_back({Task::Diff, ml, ml + x0, mr, mr + y0});
    }
}

} // namespace tavlo::engine
