#include "engine/textfile.hpp"

#include "sys/utf8.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <mutex>
#include <unicode/ucnv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavlo::engine {

namespace {

constexpr char32_t replacement = 0xFFFD;

// UTF-16 as the WHATWG decoder reads it, without mark handling.
std::string decode_utf16(std::string_view bytes, bool big_endian) {
    std::string out;
    out.reserve(bytes.size() / 2 * 3 / 2 + 4);
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::uint32_t lead_surrogate = 0;
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        const std::uint32_t unit = big_endian ? (s[i] << 8 | s[i + 1]) : (s[i] | s[i + 1] << 8);
        if (lead_surrogate != 0) {
            const std::uint32_t lead = lead_surrogate;
            lead_surrogate = 0;
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                sys::append_utf8(out, 0x10000 + ((lead - 0xD800) << 10) + (unit - 0xDC00));
                continue;
            }
            sys::append_utf8(out, replacement);
            // The unit is read again below, on its own.
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            lead_surrogate = unit;
            continue;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            sys::append_utf8(out, replacement);
            continue;
        }
        sys::append_utf8(out, unit);
    }
    // A pending lead surrogate or an odd final byte (or both) end in one replacement character.
    if (lead_surrogate != 0 || i < n)
        sys::append_utf8(out, replacement);
    return out;
}

// The two-byte part of Shift_JIS: pairs with lead 0x81-0x9F or 0xE0-0xFC and trail 0x40-0x7E or
// 0x80-0xFC, indexed by the pointer (lead row * 188 + trail column). 0 marks an unmapped pair.
constexpr std::size_t sjis_pairs = 60 * 188;

const std::array<char16_t, sjis_pairs>& sjis_table() {
    static std::array<char16_t, sjis_pairs> table{};
    static std::once_flag once;
    std::call_once(once, [] {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* conv = ucnv_open("windows-31j", &status);
        if (U_FAILURE(status))
            return; // no converter data: every pair stays unmapped
        ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        for (std::size_t pointer = 0; pointer < sjis_pairs; ++pointer) {
            const std::size_t row = pointer / 188;
            const std::size_t col = pointer % 188;
            const char bytes[2] = {static_cast<char>(row < 31 ? 0x81 + row : 0xC1 + row),
                                   static_cast<char>(col < 0x3F ? 0x40 + col : 0x41 + col)};
            UChar out[4];
            status = U_ZERO_ERROR;
            ucnv_reset(conv);
            const int32_t len = ucnv_toUChars(conv, out, 4, bytes, 2, &status);
            if (U_SUCCESS(status) && len == 1)
                table[pointer] = out[0];
        }
        ucnv_close(conv);
    });
    return table;
}

// Shift_JIS as the WHATWG decoder reads it; the pair table comes from ICU.
std::string decode_shift_jis(std::string_view bytes) {
    const auto& table = sjis_table();
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b <= 0x80) {
            out.push_back(static_cast<char>(b));
            if (b == 0x80) { // 0x80 is U+0080, two bytes in UTF-8
                out.back() = static_cast<char>(0xC2);
                out.push_back(static_cast<char>(0x80));
            }
            ++i;
            continue;
        }
        if (b >= 0xA1 && b <= 0xDF) {
            sys::append_utf8(out, 0xFF61 - 0xA1 + b);
            ++i;
            continue;
        }
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (!lead) {
            sys::append_utf8(out, replacement);
            ++i;
            continue;
        }
        if (i + 1 >= n) { // a lead byte at the very end
            sys::append_utf8(out, replacement);
            ++i;
            continue;
        }
        const unsigned char t = s[i + 1];
        const bool trail_ok = (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC);
        if (trail_ok) {
            const std::size_t pointer =
                static_cast<std::size_t>(b - (b < 0xA0 ? 0x81 : 0xC1)) * 188 + (t - (t < 0x7F ? 0x40 : 0x41));
            if (pointer >= 8836 && pointer <= 10715) {
                sys::append_utf8(out, 0xE000 - 8836 + static_cast<char32_t>(pointer));
                i += 2;
                continue;
            }
            if (table[pointer] != 0) {
                sys::append_utf8(out, table[pointer]);
                i += 2;
                continue;
            }
        }
        sys::append_utf8(out, replacement);
        // An ASCII trail byte is read again on its own; any other is consumed with the lead.
        i += t < 0x80 ? 1 : 2;
    }
    return out;
}

// Bit k set when text[at + k] is CR or LF, for the 64 bytes from `at` (fewer at the end of the text).
// `high` gets a bit set when one of those bytes is not ASCII: the bytes are in registers here anyway, so
// the line table learns at no cost what spares its readers a pass over the text.
inline std::uint64_t break_mask(const char* s, std::size_t at, std::size_t n, unsigned& high) {
    std::uint64_t mask = 0;
    std::size_t k = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    __m128i seen = _mm_setzero_si128();
    for (; k < 64 && at + k + 16 <= n; k += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at + k));
        const auto bits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr))));
        mask |= std::uint64_t(bits) << k;
        seen = _mm_or_si128(seen, chunk);
    }
    high |= static_cast<unsigned>(_mm_movemask_epi8(seen));
#endif
    for (; k < 64 && at + k < n; ++k) {
        if (s[at + k] == '\n' || s[at + k] == '\r')
            mask |= std::uint64_t(1) << k;
        high |= static_cast<unsigned char>(s[at + k]) >> 7;
    }
    return mask;
}

// How many LF bytes text holds. The plain loop is not vectorised by the compiler, and this pass over the
// whole text would then take as long as the splitting itself.
std::size_t count_line_feeds(std::string_view text) {
    const char* s = text.data();
    const std::size_t n = text.size();
    std::size_t count = 0, i = 0;
#if defined(__SSE2__)
    // Each byte of `sums` counts up to 255 matches of its lane; then the lanes are added up.
    const __m128i lf = _mm_set1_epi8('\n');
    while (i + 16 <= n) {
        __m128i sums = _mm_setzero_si128();
        for (int step = 0; step < 255 && i + 16 <= n; ++step, i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            sums = _mm_sub_epi8(sums, _mm_cmpeq_epi8(chunk, lf));
        }
        const __m128i total = _mm_sad_epu8(sums, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(total) + _mm_extract_epi16(total, 4));
    }
#endif
    for (; i < n; ++i)
        count += s[i] == '\n';
    return count;
}

// Splits the store's text from `begin` to its end into lines and stores them in the store.
LineEnding split_into(detail::LineStore& store, std::string_view buf, std::size_t begin) {
    store.base = buf.data();
    const std::size_t n = buf.size();
    store.wide = n > std::numeric_limits<std::uint32_t>::max();
    std::size_t longest = 0;
    auto push = [&store, &longest](std::size_t offset, std::size_t length) {
        longest = std::max(longest, length);
        if (store.wide)
            store.spans64.push_back({offset, length});
        else
            store.spans32.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)});
    };
    // The line table is made at its size at once when the text breaks its lines with LF (one quick pass
    // counts them): grown step by step, its first megabytes would be faulted in page by page.
    const std::size_t lf_count = count_line_feeds(buf.substr(begin));
    if (store.wide)
        store.spans64.reserve(lf_count + 1);
    else
        store.spans32.reserve(lf_count + 1);
    std::size_t lf = 0, crlf = 0, cr = 0;
    std::size_t start = begin;
    const char* s = buf.data();
    unsigned high = 0;
    // The breaks of 64 bytes at a time, as bits: a text of short lines has several in every block.
    for (std::size_t block = begin; block < n; block += 64) {
        for (std::uint64_t mask = break_mask(s, block, n, high); mask != 0; mask &= mask - 1) {
            const std::size_t i = block + static_cast<std::size_t>(__builtin_ctzll(mask));
            if (i < start)
                continue; // the LF of a CR LF, taken with its CR
            push(start, i - start);
            if (s[i] == '\n') {
                ++lf;
                start = i + 1;
            } else if (i + 1 < n && s[i + 1] == '\n') {
                ++crlf;
                start = i + 2;
            } else {
                ++cr;
                start = i + 1;
            }
        }
    }
    if (start < n)
        push(start, n - start);
    if (high == 0)
        store.ascii_longest = longest;
    const int kinds = (lf != 0) + (crlf != 0) + (cr != 0);
    if (kinds == 0)
        return LineEnding::NoBreak;
    if (kinds > 1)
        return LineEnding::Mixed;
    return crlf ? LineEnding::Crlf : (lf ? LineEnding::Lf : LineEnding::Cr);
}

SplitLines split_owned(std::string&& text, std::size_t begin) {
    auto store = std::make_shared<detail::LineStore>();
    store->buffer = std::move(text);
    const LineEnding ending = split_into(*store, store->buffer, begin);
    return {Lines(std::shared_ptr<const detail::LineStore>(std::move(store))), ending};
}

bool ends_with_break(std::string_view text) {
    return text.empty() || text.back() == '\n' || text.back() == '\r';
}

DecodedText make_text(std::string name, std::string&& decoded, std::size_t begin, TextEncoding encoding) {
    const bool final_newline = ends_with_break(std::string_view(decoded).substr(begin));
    SplitLines split = split_owned(std::move(decoded), begin);
    return DecodedText{std::move(name), std::move(split.lines), final_newline, encoding, split.line_ending};
}

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

// The lines of a store whose bytes are in place (`text`, in its buffer or its pages), from `begin`, when
// they are valid UTF-8; none when not, and then the store (with the bytes `text` shows) is left to the
// caller. The splitter sees on its way whether every byte is ASCII, which is valid as it stands: only
// other text is checked, after the split, so ASCII text is read once less.
std::optional<DecodedText> take_if_utf8(std::shared_ptr<detail::LineStore>&& store, std::string_view text,
                                        std::size_t begin, std::string& name) {
    const LineEnding ending = split_into(*store, text, begin);
    if (!store->ascii_longest && !sys::is_valid_utf8(text.substr(begin)))
        return std::nullopt;
    return DecodedText{std::move(name), Lines(std::move(store)), ends_with_break(text.substr(begin)),
                       begin != 0 ? TextEncoding::Utf8Bom : TextEncoding::Utf8, ending};
}

// Text that is not valid UTF-8 (after the mark, when `view` starts with one): what follows a UTF-8 mark
// is decoded with replacement characters, anything else as Shift_JIS.
DecodedText decode_not_utf8(std::string_view view, std::string name) {
    if (view.starts_with(utf8_mark))
        return make_text(std::move(name), sys::to_text_lossy(view.substr(3)), 0, TextEncoding::Utf8Bom);
    return make_text(std::move(name), decode_shift_jis(view), 0, TextEncoding::ShiftJis);
}

} // namespace

Lines::Lines(std::initializer_list<std::string_view> texts) {
    assign(std::vector<std::string_view>(texts));
}

void Lines::assign(const std::vector<std::string_view>& texts) {
    auto store = std::make_shared<detail::LineStore>();
    std::size_t total = 0;
    for (auto t : texts)
        total += t.size();
    store->buffer.reserve(total);
    store->wide = total > std::numeric_limits<std::uint32_t>::max();
    for (auto t : texts) {
        const std::size_t offset = store->buffer.size();
        store->buffer.append(t);
        if (store->wide)
            store->spans64.push_back({offset, t.size()});
        else
            store->spans32.push_back(
                {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(t.size())});
    }
    store->base = store->buffer.data();
    m_store = std::move(store);
}

bool operator==(const Lines& a, const Lines& b) {
    return std::ranges::equal(a, b);
}

DecodedText DecodedText::from_utf8(std::string name, std::string text) {
    return make_text(std::move(name), std::move(text), 0, TextEncoding::Utf8);
}

SplitLines split_lines(std::string_view text) {
    return split_owned(std::string(text), 0);
}

SplitLines split_lines(std::string&& text) {
    return split_owned(std::move(text), 0);
}

bool is_binary_bytes(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return false;
    return std::memchr(bytes.data(), 0, std::min(bytes.size(), binary_verdict_bytes)) != nullptr;
}

DecodeResult decode_text(sys::MappedFile bytes, std::string name) {
    const std::string_view view = bytes.bytes();
    const bool marked = view.starts_with(utf8_mark);
    if (!marked && (view.starts_with("\xFF\xFE") || view.starts_with("\xFE\xFF") || is_binary_bytes(view)))
        return decode_text(std::string(view), std::move(name));
    auto store = std::make_shared<detail::LineStore>();
    store->pages = std::move(bytes);
    if (auto text = take_if_utf8(std::move(store), view, marked ? 3 : 0, name))
        return std::move(*text);
    return decode_not_utf8(view, std::move(name));
}

DecodeResult decode_text(std::string bytes, std::string name) {
    const bool marked = bytes.starts_with(utf8_mark);
    if (!marked) {
        const std::string_view view(bytes);
        if (view.starts_with("\xFF\xFE"))
            return make_text(std::move(name), decode_utf16(view.substr(2), false), 0, TextEncoding::Utf16Le);
        if (view.starts_with("\xFE\xFF"))
            return make_text(std::move(name), decode_utf16(view.substr(2), true), 0, TextEncoding::Utf16Be);
        if (is_binary_bytes(view))
            return Binary{std::move(name)};
    }
    // Valid text stays where it is; after a mark, the three mark bytes are simply skipped.
    auto store = std::make_shared<detail::LineStore>();
    store->buffer = std::move(bytes);
    const std::string_view text(store->buffer);
    if (auto decoded = take_if_utf8(std::move(store), text, marked ? 3 : 0, name))
        return std::move(*decoded);
    return decode_not_utf8(text, std::move(name));
}

} // namespace tavlo::engine
