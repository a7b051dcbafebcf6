#include "engine/line_interner.hpp"

#include "engine/line_keys.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace tavlo::engine::detail {

namespace {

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
        while (!room_for(expected, cap))
            cap *= 2;
        m_slots = BigArray<Slot>(cap); // zero-filled: every slot empty
        m_mask = cap - 1;
        // Most lines of a big input are distinct: growing this list step by step would fault in its
        // first megabytes page by page before it is large enough for huge pages.
        m_first_line.reserve(expected);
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

    // intern for lines that mostly repeat, in order, the lines [known_first, known_first + known_count)
    // interned before (whose identifiers are known_ids): the second side of a comparison. Each line is
    // first compared with the known line after the last one it matched, which reads two neighbouring
    // texts instead of a random slot of the table; equal keys have one identifier, so a match gives the
    // same one the table would. The lines that do not match there are looked up in the table, in line
    // order, so new identifiers are handed out as intern would.
    void intern_following(std::size_t first, std::size_t count, std::uint32_t* out, std::size_t known_first,
                          std::size_t known_count, const std::uint32_t* known_ids) {
        constexpr std::size_t batch = 16;
        std::size_t pending[batch];
        std::uint32_t hashes[batch];
        std::size_t next_known = 0; // the known line the next line is compared with
        for (std::size_t base = 0; base < count; base += batch) {
            const std::size_t len = std::min(batch, count - base);
            std::size_t misses = 0;
            for (std::size_t j = 0; j < len; ++j) {
                const std::string_view key = m_key_of(first + base + j);
                if (next_known < known_count && m_key_of(known_first + next_known) == key) {
                    out[base + j] = known_ids[next_known++];
                    continue;
                }
                pending[misses] = j;
                hashes[misses] = slot_hash(key);
                __builtin_prefetch(&m_slots[hashes[misses] & m_mask]);
                ++misses;
            }
            for (std::size_t m = 0; m < misses; ++m)
                out[base + pending[m]] = lookup(first + base + pending[m], hashes[m]);
            // After an edit the lines match further on (or back): the known line that brought the last
            // line's identifier shows where, when it ended the batch unmatched.
            if (misses != 0 && pending[misses - 1] == len - 1) {
                const std::size_t line = m_first_line[out[base + len - 1]];
                if (line >= known_first && line < known_first + known_count)
                    next_known = line - known_first + 1;
            }
        }
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t id_plus_one = 0; // 0: empty
    };

    // The table is kept at most three quarters full. Each slot holds part of the hash, so a probe past
    // an occupied slot rarely reads a key, and eight slots share a cache line: fuller than half costs
    // little, while the table, the largest block of a comparison of distinct lines, is half the size.
    static bool room_for(std::size_t identifiers, std::size_t slots) { return identifiers * 4 <= slots * 3; }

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
        if (!room_for(m_first_line.size(), m_slots.size()))
            grow();
        return id;
    }

    // The old table is given back before the new one is made, and the new one is filled from the
    // identifiers' first lines: the two tables never exist at once, which on inputs without common
    // lines would be the peak of the whole comparison. The keys are read in the order of their lines.
    void grow() {
        const std::size_t cap = m_slots.size() * 2;
        m_slots = BigArray<Slot>();
        m_slots = BigArray<Slot>(cap);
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
    BigArray<Slot> m_slots;
    std::size_t m_mask = 0;
    BigArray<std::uint32_t> m_first_line; // by identifier: the line that brought it
};

} // namespace

// Lines are numbered left 0..nl-1, right nl..nl+nr-1 for the map.
void intern_lines(const Lines& left, const Lines& right, bool ignore_whitespace, bool ignore_case,
                  BigArray<std::uint32_t>& left_ids, BigArray<std::uint32_t>& right_ids) {
    const std::size_t nl = left.size(), nr = right.size();
    left_ids = BigArray<std::uint32_t>(nl);
    right_ids = BigArray<std::uint32_t>(nr);
    const LineStore* ls = left.store().get();
    const LineStore* rs = right.store().get();
    if (!ignore_whitespace && !ignore_case) {
        auto key_of = [ls, rs, nl](std::size_t i) { return i < nl ? ls->line(i) : rs->line(i - nl); };
        Interner<decltype(key_of)> interner(key_of, nl);
        interner.intern(0, nl, left_ids.data());
        interner.intern_following(nl, nr, right_ids.data(), 0, nl, left_ids.data());
        return;
    }
    KeyBuilder builder(ignore_whitespace, ignore_case);
    BigArray<std::string_view> keys;
    keys.reserve(nl + nr);
    for (std::size_t i = 0; i < nl; ++i)
        keys.push_back(builder.key(ls->line(i)));
    for (std::size_t i = 0; i < nr; ++i)
        keys.push_back(builder.key(rs->line(i)));
    auto key_of = [&keys](std::size_t i) { return keys[i]; };
    Interner<decltype(key_of)> interner(key_of, nl);
    interner.intern(0, nl, left_ids.data());
    interner.intern_following(nl, nr, right_ids.data(), 0, nl, left_ids.data());
}

} // namespace tavlo::engine::detail
