#pragma once

// Text decoding and line splitting: file bytes become a DecodedText (lines, encoding, line-ending kind,
// final line break) or are classified as binary.
//
// Huge inputs are the normal case, so a text owns exactly one buffer and its lines are (offset, length)
// pairs into it. The buffer is shared, never copied: copying a DecodedText or its Lines is cheap, and a
// comparison result keeps the buffers it points into alive on its own.

#include "engine/big_array.hpp"
#include "engine/index_iterator.hpp"
#include "sys/mapped_file.hpp"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavlo::engine {

enum class TextEncoding : std::uint8_t {
    Utf8 = 0,    // UTF-8 without byte-order mark
    Utf8Bom = 1, // UTF-8 with the mark EF BB BF
    Utf16Le = 2, // mark FF FE
    Utf16Be = 3, // mark FE FF
    ShiftJis = 4,
};

// Which kinds of line break a text contains: one kind gives that kind, two or three give Mixed, none
// gives NoBreak.
enum class LineEnding : std::uint8_t {
    Crlf = 0,
    Lf = 1,
    Cr = 2,
    Mixed = 3,
    NoBreak = 4,
};

namespace detail {

// One buffer of UTF-8 text and the lines in it. Buffers up to 4 GiB use 8-byte spans; larger ones fall
// back to 16-byte spans.
struct LineStore {
    struct Span32 {
        std::uint32_t offset;
        std::uint32_t length;
    };
    struct Span64 {
        std::uint64_t offset;
        std::uint64_t length;
    };

    LineStore() = default;
    // `base` may point into the store itself (a short buffer): a store stays where it was made.
    LineStore(const LineStore&) = delete;
    LineStore& operator=(const LineStore&) = delete;

    std::string buffer;
    // The text's bytes in place of `buffer`, when they stay where a file's mapping put them.
    sys::MappedFile pages;
    // The first byte of the text: in `buffer` or in `pages`.
    const char* base = nullptr;
    BigArray<Span32> spans32;
    BigArray<Span64> spans64; // used instead of spans32 when the buffer exceeds 4 GiB
    bool wide = false;
    // The length of the longest line, when the splitter found every byte of the text it split to be
    // ASCII; none for other texts, and for stores made otherwise.
    std::optional<std::size_t> ascii_longest;

    std::size_t size() const { return wide ? spans64.size() : spans32.size(); }
    std::string_view line(std::size_t i) const {
        if (wide)
            return {base + spans64[i].offset, static_cast<std::size_t>(spans64[i].length)};
        return {base + spans32[i].offset, spans32[i].length};
    }
    std::string_view operator[](std::size_t i) const { return line(i); }
};

} // namespace detail

// The lines of a text, without their terminators, as views into one shared buffer. Immutable once built.
class Lines {
public:
    using iterator = detail::IndexIterator<detail::LineStore, std::string_view>;

    Lines() = default;
    // Copies the given texts into one new buffer (tests, small hand-made texts).
    Lines(std::initializer_list<std::string_view> texts);
    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, std::string_view>
    explicit Lines(const R& texts) {
        std::vector<std::string_view> views;
        for (auto&& t : texts)
            views.push_back(std::string_view(t));
        assign(views);
    }
    // Takes over a store built by the decoder.
    explicit Lines(std::shared_ptr<const detail::LineStore> store)
        : m_store(std::move(store)) {}

    std::size_t size() const { return m_store ? m_store->size() : 0; }
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t i) const { return m_store->line(i); }
    iterator begin() const { return {m_store.get(), 0}; }
    iterator end() const { return {m_store.get(), size()}; }

    // The shared buffer and line table; a comparison result holds on to it.
    const std::shared_ptr<const detail::LineStore>& store() const { return m_store; }
    // The length of the longest line when every line is known to be ASCII: the lines of a decoded text,
    // which the splitter looks at byte by byte anyway. None when not known.
    std::optional<std::size_t> ascii_longest() const {
        return m_store ? m_store->ascii_longest : std::optional<std::size_t>(0);
    }

    // Equal when both hold the same line texts.
    friend bool operator==(const Lines& a, const Lines& b);

private:
    void assign(const std::vector<std::string_view>& texts);

    std::shared_ptr<const detail::LineStore> m_store;
};

// A text read from a file, the clipboard or a built-in sample.
struct DecodedText {
    std::string name;          // the display name the caller passed in; not interpreted
    Lines lines;               // one per line, without terminators
    bool final_newline = true; // the decoded text ends with CR or LF; true for an empty text
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding line_ending = LineEnding::NoBreak;

    // A text that is already UTF-8 (a sample, pasted text): lines and line-ending kind from split_lines,
    // final_newline true when the text is empty or ends with CR or LF, encoding Utf8. Takes over the
    // string's buffer.
    static DecodedText from_utf8(std::string name, std::string text);
};

// The verdict for bytes that are not text: a copy of the display name.
struct Binary {
    std::string name;
};

// Either Text (a DecodedText) or Binary.
using DecodeResult = std::variant<DecodedText, Binary>;

// Decides whether bytes are text (and in which encoding) or binary, and splits text into lines. Never
// fails. Pass the bytes with std::move: bytes that are valid UTF-8 (also after a UTF-8 mark) stay in
// that very buffer and are not copied.
DecodeResult decode_text(std::string bytes, std::string name);
// The same for a mapped file: UTF-8 text (also after a UTF-8 mark) keeps the mapping as its buffer, so
// its bytes are neither copied nor read into fresh memory; any other text is decoded from a copy.
DecodeResult decode_text(sys::MappedFile bytes, std::string name);

// The verdict "binary or text" looks at no more than this many bytes from the start: the byte-order
// mark and a NUL among them. The verdict on a file's first bytes is the verdict on the whole.
inline constexpr std::size_t binary_verdict_bytes = 8000;

// Whether decode_text gives Binary for these bytes, without decoding them: no byte order mark (UTF-8,
// UTF-16 LE, UTF-16 BE) and a NUL among the first binary_verdict_bytes.
bool is_binary_bytes(std::string_view bytes);

// The lines of already-decoded UTF-8 text and the kind of line breaks in it. Breaks are CR LF, LF and
// a lone CR; text after the last break (or a non-empty text without breaks) is the last line.
struct SplitLines {
    Lines lines;
    LineEnding line_ending = LineEnding::NoBreak;
};
SplitLines split_lines(std::string_view text); // copies the text into the new buffer
SplitLines split_lines(std::string&& text);    // takes over the string's buffer
inline SplitLines split_lines(const char* text) {
    return split_lines(std::string_view(text));
}

} // namespace tavlo::engine
