#pragma once

// Where a report goes as it is produced. By default the whole text is kept in memory, as one text or in
// pieces. A streaming sink hands the text to standard output in pieces once a piece's worth has
// gathered, so that a report of hundreds of megabytes never has to exist whole. Only a writer that cannot
// fail after its first byte (except in the write itself) may be given a streaming sink: what has been written
// cannot be taken back when a later step fails.

#include "sys/fd_writer.hpp"

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::cli {

class ReportSink {
public:
    // Keeps everything.
    ReportSink() = default;
    // Writes to `writer` in pieces of about `piece` bytes. The buffer is allocated here, so appending
    // never allocates afterwards.
    ReportSink(sys::FdWriter& writer, std::size_t piece);
    // Keeps everything in pieces of about `piece` bytes: a long text is never copied into a larger
    // buffer as it grows, and never holds twice its size while it does.
    static ReportSink in_pieces(std::size_t piece);

    ReportSink(ReportSink&&) = default;
    ReportSink& operator=(ReportSink&&) = default;

    void append(std::string_view text) {
        if (m_text.size() + text.size() > m_piece) [[unlikely]] {
            spill(text);
            return;
        }
        m_text.append(text);
    }
    void push(char c) {
        if (m_text.size() >= m_piece) [[unlikely]]
            spill({});
        m_text.push_back(c);
    }

    // Whether what is appended still goes anywhere: false once a streaming write has failed.
    bool open() const { return m_writer == nullptr || !m_writer->failed(); }
    // Whether any byte has been handed on already.
    bool started() const { return m_started; }
    // The text that has not been handed on: all of it for a sink that keeps everything.
    std::string take() { return std::move(m_text); }
    // All of the text of a sink made by in_pieces, in order.
    std::vector<std::string> take_pieces();

private:
    void spill(std::string_view text);

    sys::FdWriter* m_writer = nullptr;
    std::size_t m_piece = std::numeric_limits<std::size_t>::max();
    std::string m_text;
    std::vector<std::string> m_pieces; // what a sink made by in_pieces has finished
    bool m_in_pieces = false;
    bool m_started = false;
};

} // namespace tavlo::cli
