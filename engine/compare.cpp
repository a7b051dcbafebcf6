#include "engine/compare.hpp"

#include "engine/myers.hpp"
#include "sys/utf8.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace tavlo::engine {

namespace {

constexpr std::uint32_t none = detail::PackedRow::none;
constexpr std::uint32_t whitespace_key = 0xFFFFFFFF;

// ---------------------------------------------------------------------------------------------------
// Characters. Lines are normally valid UTF-8; a byte that does not start a valid sequence is read as a
// character of its own, 0xDC00 + byte (a lone surrogate, which valid UTF-8 never holds).

constexpr char32_t escaped_byte_base = 0xDC00;

bool is_escaped_byte(char32_t c) {
    return c >= escaped_byte_base + 0x80 && c <= escaped_byte_base + 0xFF;
}

// Reads the character at s[i] and advances i.
char32_t next_char(const unsigned char* s, std::size_t n, std::size_t& i) {
    const unsigned char b = s[i];
    if (b < 0x80) {
        ++i;
        return b;
    }
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t c = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        c = b & 0x0F;
        lo = b == 0xE0 ? 0xA0 : 0x80;
        hi = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        c = b & 0x07;
        lo = b == 0xF0 ? 0x90 : 0x80;
        hi = b == 0xF4 ? 0x8F : 0xBF;
    }
    if (need == 0 || n - i <= need || s[i + 1] < lo || s[i + 1] > hi) {
        ++i;
        return escaped_byte_base + b;
    }
    for (std::size_t k = 1; k <= need; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
            ++i;
            return escaped_byte_base + b;
        }
        c = c << 6 | (s[i + k] & 0x3F);
    }
    i += need + 1;
    return c;
}

void append_char(std::string& out, char32_t c) {
    if (is_escaped_byte(c))
        out.push_back(static_cast<char>(c - escaped_byte_base));
    else
        sys::append_utf8(out, c);
}

bool is_white_space(char32_t c) {
    if (c < 0x80)
        return c == ' ' || (c >= 0x09 && c <= 0x0D);
    return !is_escaped_byte(c) && u_isUWhiteSpace(static_cast<UChar32>(c));
}

// The full lower-case mapping of a whole text (root locale, final sigma included), from and to the
// character lists above.
void lower_case(const std::u32string& chars, std::u16string& utf16, std::u16string& lowered,
                std::u32string& out) {
    utf16.clear();
    for (char32_t c : chars) {
        if (c >= 0x10000) {
            utf16.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
            utf16.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
        } else {
            utf16.push_back(static_cast<char16_t>(c));
        }
    }
    lowered.resize(utf16.size() * 3 + 8);
    UErrorCode status = U_ZERO_ERROR;
    int32_t len = u_strToLower(reinterpret_cast<UChar*>(lowered.data()), static_cast<int32_t>(lowered.size()),
                               reinterpret_cast<const UChar*>(utf16.data()),
                               static_cast<int32_t>(utf16.size()), "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        lowered.resize(static_cast<std::size_t>(len));
        status = U_ZERO_ERROR;
        len = u_strToLower(reinterpret_cast<UChar*>(lowered.data()), len,
                           reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                           "", &status);
    }
    out.clear();
    if (U_FAILURE(status)) { // cannot happen with a large enough buffer; keep the text as it is
        out = chars;
        return;
    }
    for (int32_t i = 0; i < len;) {
        UChar32 c;
        U16_NEXT(reinterpret_cast<const UChar*>(lowered.data()), i, len, c);
        out.push_back(static_cast<char32_t>(c));
    }
}

// The first character of a single character's full lower-case mapping, or the character itself.
char32_t lower_first(char32_t c) {
    if (is_escaped_byte(c))
        return c;
    UChar in[2];
    int32_t in_len = 0;
    U16_APPEND_UNSAFE(in, in_len, static_cast<UChar32>(c));
    UChar out[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t len = u_strToLower(out, 8, in, in_len, "", &status);
    if (U_FAILURE(status) || len == 0)
        return c;
    UChar32 first;
    int32_t i = 0;
    U16_NEXT(out, i, len, first);
    return static_cast<char32_t>(first);
}

// ---------------------------------------------------------------------------------------------------
// Line keys and identifiers.

// Stable storage for the keys that differ from their lines: chunks that double in size up to 1 MiB, no
// allocation per line.
class KeyArena {
public:
    std::string_view store(std::string_view text) {
        if (m_chunks.empty() || m_used + text.size() > m_capacity) {
            m_next_chunk = std::min(m_next_chunk * 2, max_chunk);
            m_capacity = std::max(m_next_chunk, text.size());
            m_chunks.push_back(std::unique_ptr<char[]>(new char[m_capacity]));
            m_used = 0;
        }
        char* dest = m_chunks.back().get() + m_used;
        std::memcpy(dest, text.data(), text.size());
        m_used += text.size();
        return {dest, text.size()};
    }

private:
    static constexpr std::size_t max_chunk = 1 << 20;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    std::size_t m_next_chunk = 2048;
    std::size_t m_used = 0;
    std::size_t m_capacity = 0;
};

class KeyBuilder {
public:
    KeyBuilder(bool ignore_whitespace, bool ignore_case)
        : m_ws(ignore_whitespace)
        , m_case(ignore_case) {}

    // The comparison key of a line: the line itself when the options leave it unchanged.
    std::string_view key(std::string_view line) {
        const auto* s = reinterpret_cast<const unsigned char*>(line.data());
        const std::size_t n = line.size();
        bool ascii = true, affected = false;
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char b = s[i];
            if (b >= 0x80) {
                ascii = false;
                break;
            }
            if ((m_ws && is_white_space(b)) || (m_case && b >= 'A' && b <= 'Z'))
                affected = true;
        }
        if (ascii) {
            if (!affected)
                return line;
            m_text.clear();
            for (std::size_t i = 0; i < n; ++i) {
                const unsigned char b = s[i];
                if (m_ws && is_white_space(b))
                    continue;
                m_text.push_back(static_cast<char>(m_case && b >= 'A' && b <= 'Z' ? b + 32 : b));
            }
            return m_arena.store(m_text);
        }
        m_chars.clear();
        for (std::size_t i = 0; i < n;) {
            const char32_t c = next_char(s, n, i);
            if (m_ws && is_white_space(c))
                continue;
            m_chars.push_back(c);
        }
        const std::u32string* result = &m_chars;
        if (m_case) {
            lower_case(m_chars, m_utf16, m_lowered16, m_lowered);
            result = &m_lowered;
        }
        m_text.clear();
        for (char32_t c : *result)
            append_char(m_text, c);
        if (m_text == line)
            return line;
        return m_arena.store(m_text);
    }

private:
    bool m_ws, m_case;
    KeyArena m_arena;
    std::string m_text;
    std::u32string m_chars, m_lowered;
    std::u16string m_utf16, m_lowered16;
};

inline std::uint64_t read64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}

// A fast 64-bit hash of a byte string, eight bytes a step.
std::uint64_t hash_bytes(std::string_view text) {
    constexpr std::uint64_t k0 = 0xa0761d6478bd642full, k1 = 0xe7037ed1a0b428dbull,
                            k2 = 0x8ebc6af09c88c6e3ull;
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t h = k0 ^ n;
    while (n >= 16) {
        h = mix(read64(p) ^ k1, read64(p + 8) ^ h);
        p += 16;
        n -= 16;
    }
    std::uint64_t a = 0, b = 0;
    if (n >= 8) {
        a = read64(p);
        b = read64(p + n - 8);
    } else if (n >= 4) {
        std::uint32_t x, y;
        std::memcpy(&x, p, 4);
        std::memcpy(&y, p + n - 4, 4);
        a = x;
        b = y;
    } else if (n > 0) {
        a = static_cast<unsigned char>(p[0]) << 16 | static_cast<unsigned char>(p[n >> 1]) << 8 |
            static_cast<unsigned char>(p[n - 1]);
    }
    return mix(a ^ k1 ^ h, b ^ k2);
}

// One hash map from key to identifier for both sides. Identifiers are handed out in order of first
// appearance. Slots hold 32 bits of the hash and the identifier + 1; the key of an identifier is read
// from the line that first brought it.
template <class KeyOf> class Interner {
public:
    Interner(KeyOf key_of, std::size_t expected)
        : m_key_of(std::move(key_of)) {
        std::size_t cap = 1024;
        while (cap < expected * 2)
            cap *= 2;
        m_slots = detail::BigArray<Slot>(cap); // zero-filled: every slot empty
        m_mask = cap - 1;
    }

    // Identifiers of lines [first, first + count) (indices as understood by key_of), into out.
    void intern(std::size_t first, std::size_t count, std::uint32_t* out) {
        constexpr std::size_t batch = 16;
        std::uint32_t hashes[batch];
        for (std::size_t base = 0; base < count; base += batch) {
            const std::size_t len = std::min(batch, count - base);
            for (std::size_t j = 0; j < len; ++j) {
                hashes[j] = slot_hash(m_key_of(first + base + j));
                __builtin_prefetch(&m_slots[hashes[j] & m_mask]);
            }
            for (std::size_t j = 0; j < len; ++j)
                out[base + j] = lookup(first + base + j, hashes[j]);
        }
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t id_plus_one = 0; // 0: empty
    };

    static std::uint32_t slot_hash(std::string_view key) {
        const std::uint64_t h = hash_bytes(key);
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }

    std::uint32_t lookup(std::size_t line, std::uint32_t hash) {
        const std::string_view key = m_key_of(line);
        std::size_t i = hash & m_mask;
        while (true) {
            Slot& slot = m_slots[i];
            if (slot.id_plus_one == 0)
                break;
            if (slot.hash == hash && m_key_of(m_first_line[slot.id_plus_one - 1]) == key)
                return slot.id_plus_one - 1;
            i = (i + 1) & m_mask;
        }
        const auto id = static_cast<std::uint32_t>(m_first_line.size());
        m_first_line.push_back(static_cast<std::uint32_t>(line));
        m_slots[i] = {hash, id + 1};
        if (m_first_line.size() * 2 > m_slots.size())
            grow();
        return id;
    }

    // The old table is given back before the new one is made, and the new one is filled from the
    // identifiers' first lines: the two tables never exist at once, which on inputs without common
    // lines would be the peak of the whole comparison. The keys are read in the order of their lines.
    void grow() {
        const std::size_t cap = m_slots.size() * 2;
        m_slots = detail::BigArray<Slot>();
        m_slots = detail::BigArray<Slot>(cap);
        m_mask = cap - 1;
        for (std::size_t id = 0; id < m_first_line.size(); ++id) {
            const std::uint32_t hash = slot_hash(m_key_of(m_first_line[id]));
            std::size_t i = hash & m_mask;
            while (m_slots[i].id_plus_one != 0)
                i = (i + 1) & m_mask;
            m_slots[i] = {hash, static_cast<std::uint32_t>(id + 1)};
        }
    }

    KeyOf m_key_of;
    detail::BigArray<Slot> m_slots;
    std::size_t m_mask = 0;
    detail::BigArray<std::uint32_t> m_first_line; // by identifier: the line that brought it
};

// Identifiers of both sides' lines: left first, then right. Lines are numbered left 0..nl-1, right
// nl..nl+nr-1 for the map.
void intern_lines(const Lines& left, const Lines& right, bool ignore_whitespace, bool ignore_case,
                  detail::BigArray<std::uint32_t>& left_ids, detail::BigArray<std::uint32_t>& right_ids) {
    const std::size_t nl = left.size(), nr = right.size();
    left_ids = detail::BigArray<std::uint32_t>(nl);
    right_ids = detail::BigArray<std::uint32_t>(nr);
    const detail::LineStore* ls = left.store().get();
    const detail::LineStore* rs = right.store().get();
    if (!ignore_whitespace && !ignore_case) {
        auto key_of = [ls, rs, nl](std::size_t i) { return i < nl ? ls->line(i) : rs->line(i - nl); };
        Interner<decltype(key_of)> interner(key_of, nl);
        interner.intern(0, nl, left_ids.data());
        interner.intern(nl, nr, right_ids.data());
        return;
    }
    KeyBuilder builder(ignore_whitespace, ignore_case);
    detail::BigArray<std::string_view> keys;
    keys.reserve(nl + nr);
    for (std::size_t i = 0; i < nl; ++i)
        keys.push_back(builder.key(ls->line(i)));
    for (std::size_t i = 0; i < nr; ++i)
        keys.push_back(builder.key(rs->line(i)));
    auto key_of = [&keys](std::size_t i) { return keys[i]; };
    Interner<decltype(key_of)> interner(key_of, nl);
    interner.intern(0, nl, left_ids.data());
    interner.intern(nl, nr, right_ids.data());
}

// ---------------------------------------------------------------------------------------------------
// Segments of a changed pair.

} // namespace

// Everything one segment build needs besides the two lines; reused from pair to pair.
struct detail::SegmentScratch {
    struct Chars {
        std::vector<std::uint32_t> keys;
        std::vector<std::uint32_t> offsets; // byte offset of each character, plus the line's end
    };
    Chars left, right;
    std::vector<CommonRun> runs;
    MyersWorkspace myers;
    std::vector<Segment> out; // the left side's segments, then the right side's
};

namespace {

using detail::SegmentScratch;

class SegmentBuilder {
public:
    SegmentBuilder(bool ignore_whitespace, bool ignore_case, SegmentScratch& scratch)
        : m_ws(ignore_whitespace)
        , m_case(ignore_case)
        , m_scratch(scratch) {}

    // Both sides' segments into scratch.out, left first; returns how many belong to the left.
    std::size_t build(std::string_view left, std::string_view right) {
        std::vector<Segment>& out = m_scratch.out;
        out.clear();
        const bool left_ok = char_keys(left, m_scratch.left);
        const bool right_ok = char_keys(right, m_scratch.right);
        if (!left_ok || !right_ok) {
            out.push_back({left, true});
            out.push_back({right, true});
            return 1;
        }
        m_scratch.runs.clear();
        myers_diff(m_scratch.left.keys, m_scratch.right.keys, 0, m_scratch.left.keys.size(), 0,
                   m_scratch.right.keys.size(), m_scratch.runs, m_scratch.myers);
        build_segments(left, m_scratch.left, true);
        const std::size_t left_count = out.size();
        build_segments(right, m_scratch.right, false);
        return left_count;
    }

private:
    using Chars = SegmentScratch::Chars;

    // The character keys of a line; false when it has more than the cut-off number of characters.
    bool char_keys(std::string_view line, Chars& chars) {
        chars.keys.clear();
        chars.offsets.clear();
        const auto* s = reinterpret_cast<const unsigned char*>(line.data());
        const std::size_t n = line.size();
        for (std::size_t i = 0; i < n;) {
            if (chars.keys.size() == max_segment_chars)
                return false;
            chars.offsets.push_back(static_cast<std::uint32_t>(i));
            const char32_t c = next_char(s, n, i);
            chars.keys.push_back(key_of(c));
        }
        chars.offsets.push_back(static_cast<std::uint32_t>(n));
        return true;
    }

    std::uint32_t key_of(char32_t c) const {
        if (m_ws && is_white_space(c))
            return whitespace_key;
        if (m_case) {
            if (c >= 'A' && c <= 'Z')
                return c + 32;
            if (c >= 0xC0)
                return lower_first(c);
        }
        return c;
    }

    void build_segments(std::string_view line, const Chars& chars, bool left_side) {
        std::vector<Segment>& out = m_scratch.out;
        const std::size_t first = out.size();
        auto piece = [&](std::size_t from, std::size_t to, bool changed) {
            if (from == to)
                return;
            const std::string_view text =
                line.substr(chars.offsets[from], chars.offsets[to] - chars.offsets[from]);
            if (out.size() > first && out.back().changed == changed) {
                Segment& last = out.back();
                last.text = std::string_view(last.text.data(), last.text.size() + text.size());
                return;
            }
            out.push_back({text, changed});
        };
        std::size_t pos = 0;
        for (const CommonRun& run : m_scratch.runs) {
            const std::size_t start = left_side ? run.left_start : run.right_start;
            piece(pos, start, true);
            piece(start, start + run.len, false);
            pos = start + run.len;
        }
        piece(pos, chars.keys.size(), true);
        if (!m_ws)
            return;
        for (std::size_t i = first; i < out.size(); ++i) {
            Segment& seg = out[i];
            if (seg.changed && all_white_space(seg.text))
                seg.changed = false;
        }
    }

    static bool all_white_space(std::string_view text) {
        const auto* s = reinterpret_cast<const unsigned char*>(text.data());
        for (std::size_t i = 0; i < text.size();)
            if (!is_white_space(next_char(s, text.size(), i)))
                return false;
        return true;
    }

    bool m_ws, m_case;
    SegmentScratch& m_scratch;
};

// ---------------------------------------------------------------------------------------------------
// Rows.

class RowWriter {
public:
    RowWriter(detail::RowTable& table, TextDiff& diff)
        : m_table(table)
        , m_diff(diff) {}

    void push_same(std::size_t left, std::size_t right, std::size_t len) {
        for (std::size_t i = 0; i < len; ++i)
            m_table.rows.push_back({static_cast<std::uint32_t>(left + i),
                                    static_cast<std::uint32_t>(right + i), none, none, RowKind::Same});
    }

    // Changed rows only get their slot here; their segments are built when first asked for.
    void push_gap_rows(std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
        if (a == b && c == d)
            return;
        const auto hunk = static_cast<std::uint32_t>(m_diff.hunks.size());
        const std::size_t start = m_table.rows.size();
        const std::size_t pairs = std::min(b - a, d - c);
        for (std::size_t i = 0; i < pairs; ++i)
            m_table.rows.push_back({static_cast<std::uint32_t>(a + i), static_cast<std::uint32_t>(c + i),
                                    hunk, static_cast<std::uint32_t>(m_diff.changed + i), RowKind::Changed});
        for (std::size_t i = a + pairs; i < b; ++i)
            m_table.rows.push_back({static_cast<std::uint32_t>(i), none, hunk, none, RowKind::Removed});
        for (std::size_t i = c + pairs; i < d; ++i)
            m_table.rows.push_back({none, static_cast<std::uint32_t>(i), hunk, none, RowKind::Added});
        m_diff.changed += pairs;
        m_diff.removed += (b - a) - pairs;
        m_diff.added += (d - c) - pairs;
        m_diff.hunks.push_back({start, m_table.rows.size()});
    }

private:
    detail::RowTable& m_table;
    TextDiff& m_diff;
};

const std::shared_ptr<const detail::LineStore>& empty_store() {
    static const auto store = std::make_shared<const detail::LineStore>();
    return store;
}

} // namespace

// ---------------------------------------------------------------------------------------------------

namespace detail {

namespace {

constexpr std::size_t first_chunk_bytes = 16 * 1024;
constexpr std::size_t max_chunk_bytes = 4 * 1024 * 1024;

} // namespace

RowTable::~RowTable() {
    for (const Chunk& chunk : block_chunks)
        deallocate(chunk.data, chunk.bytes);
}

void* RowTable::allocate_block(std::size_t bytes) const {
    bytes = (bytes + alignof(Segment) - 1) / alignof(Segment) * alignof(Segment);
    if (block_chunks.empty() || block_chunks.back().bytes - chunk_used < bytes) {
        const std::size_t next = block_chunks.empty()
                                     ? first_chunk_bytes
                                     : std::min(block_chunks.back().bytes * 2, max_chunk_bytes);
        const std::size_t size = std::max(next, bytes);
        void* data = allocate_zeroed(size);
        if (data == nullptr)
            throw std::bad_alloc();
        block_chunks.push_back({data, size});
        chunk_used = 0;
    }
    void* p = static_cast<char*>(block_chunks.back().data) + chunk_used;
    chunk_used += bytes;
    return p;
}

const SegmentBlock& RowTable::segments_of(const PackedRow& row) const {
    std::atomic_ref<const SegmentBlock*> slot(segments[row.segments]);
    if (const SegmentBlock* built = slot.load(std::memory_order_acquire))
        return *built;

    // Built outside the lock, so that threads asking for different rows work in parallel.
    std::unique_ptr<SegmentScratch> scratch;
    {
        const std::lock_guard lock(build_lock);
        if (!spare_scratch.empty()) {
            scratch = std::move(spare_scratch.back());
            spare_scratch.pop_back();
        }
    }
    if (!scratch)
        scratch = std::make_unique<SegmentScratch>();
    SegmentBuilder builder(ignore_whitespace, ignore_case, *scratch);
    const std::size_t left_count = builder.build(left_lines->line(row.left), right_lines->line(row.right));

    const std::lock_guard lock(build_lock);
    const std::vector<Segment>& built = scratch->out;
    const SegmentBlock* block = slot.load(std::memory_order_relaxed); // slots change only under the lock
    if (block == nullptr) {
        void* p = allocate_block(sizeof(SegmentBlock) + built.size() * sizeof(Segment));
        auto* fresh = new (p) SegmentBlock{static_cast<std::uint32_t>(left_count),
                                           static_cast<std::uint32_t>(built.size() - left_count)};
        std::uninitialized_copy(built.begin(), built.end(), reinterpret_cast<Segment*>(fresh + 1));
        slot.store(fresh, std::memory_order_release);
        block = fresh;
    } // else another thread stored the same segments while this one built them: this build is dropped
    spare_scratch.push_back(std::move(scratch));
    return *block;
}

} // namespace detail

std::optional<std::size_t> DiffRows::hunk(std::size_t i) const {
    const auto h = m_table->rows[i].hunk;
    if (h == none)
        return std::nullopt;
    return h;
}

std::optional<RowSide> DiffRows::left(std::size_t i) const {
    return left(i, WithSegments::Yes);
}

std::optional<RowSide> DiffRows::right(std::size_t i) const {
    return right(i, WithSegments::Yes);
}

std::optional<RowSide> DiffRows::left(std::size_t i, WithSegments with) const {
    const detail::PackedRow& row = m_table->rows[i];
    if (row.left == none)
        return std::nullopt;
    RowSide side{m_table->left_lines->line(row.left), std::nullopt, std::size_t{row.left} + 1};
    if (with == WithSegments::Yes && row.segments != none)
        side.segments = m_table->segments_of(row).left();
    return side;
}

std::optional<RowSide> DiffRows::right(std::size_t i, WithSegments with) const {
    const detail::PackedRow& row = m_table->rows[i];
    if (row.right == none)
        return std::nullopt;
    RowSide side{m_table->right_lines->line(row.right), std::nullopt, std::size_t{row.right} + 1};
    if (with == WithSegments::Yes && row.segments != none)
        side.segments = m_table->segments_of(row).right();
    return side;
}

DiffRow DiffRows::operator[](std::size_t i) const {
    return DiffRow{hunk(i), left(i), right(i), kind(i)};
}

TextDiff compare_lines(const Lines& left, const Lines& right, bool ignore_whitespace, bool ignore_case) {
    // Rows refer to lines by 32-bit index; lists beyond that cannot be held in memory anyway.
    if (left.size() >= none || right.size() >= none)
        std::abort();

    auto table = std::make_shared<detail::RowTable>();
    table->left_lines = left.store() ? left.store() : empty_store();
    table->right_lines = right.store() ? right.store() : empty_store();
    table->ignore_whitespace = ignore_whitespace;
    table->ignore_case = ignore_case;

    std::vector<CommonRun> runs;
    {
        detail::BigArray<std::uint32_t> left_ids, right_ids;
        intern_lines(left, right, ignore_whitespace, ignore_case, left_ids, right_ids);
        myers_diff({left_ids.data(), left_ids.size()}, {right_ids.data(), right_ids.size()}, 0,
                   left_ids.size(), 0, right_ids.size(), runs);
    }

    // Exact row and pair counts first, so both tables are allocated once.
    std::size_t row_count = 0, pair_count = 0;
    {
        std::size_t l = 0, r = 0;
        for (const CommonRun& run : runs) {
            row_count += std::max(run.left_start - l, run.right_start - r) + run.len;
            pair_count += std::min(run.left_start - l, run.right_start - r);
            l = run.left_start + run.len;
            r = run.right_start + run.len;
        }
        row_count += std::max(left.size() - l, right.size() - r);
        pair_count += std::min(left.size() - l, right.size() - r);
    }
    table->rows.reserve(row_count);
    table->segments = detail::BigArray<const detail::SegmentBlock*>(pair_count); // all null

    TextDiff diff;
    RowWriter writer(*table, diff);
    std::size_t l = 0, r = 0;
    for (const CommonRun& run : runs) {
        writer.push_gap_rows(l, run.left_start, r, run.right_start);
        writer.push_same(run.left_start, run.right_start, run.len);
        l = run.left_start + run.len;
        r = run.right_start + run.len;
    }
    writer.push_gap_rows(l, left.size(), r, right.size());
    diff.rows = DiffRows(std::move(table));
    return diff;
}

bool same_lines(const Lines& left, const Lines& right, bool ignore_whitespace, bool ignore_case) {
    if (left.size() != right.size())
        return false;
    const std::size_t n = left.size();
    if (!ignore_whitespace && !ignore_case) {
        for (std::size_t i = 0; i < n; ++i)
            if (left[i] != right[i])
                return false;
        return true;
    }
    KeyBuilder builder(ignore_whitespace, ignore_case);
    for (std::size_t i = 0; i < n; ++i) {
        // A key is either its line or stored in the builder's arena, so the first stays valid.
        const std::string_view a = builder.key(left[i]);
        if (a != builder.key(right[i]))
            return false;
    }
    return true;
}

} // namespace tavlo::engine
