#include "cli/report_sink.hpp"

namespace tavlo::cli {

ReportSink::ReportSink(sys::FdWriter& writer, std::size_t piece)
    : m_writer(&writer)
    , m_piece(piece) {
    m_text.reserve(piece);
}

ReportSink ReportSink::in_pieces(std::size_t piece) {
    ReportSink sink;
    sink.m_piece = piece;
    sink.m_in_pieces = true;
    return sink;
}

std::vector<std::string> ReportSink::take_pieces() {
    if (!m_text.empty())
        m_pieces.push_back(std::move(m_text));
    m_text = std::string();
    return std::move(m_pieces);
}

void ReportSink::spill(std::string_view text) {
    if (m_in_pieces) {
        if (!m_text.empty())
            m_pieces.push_back(std::move(m_text));
        m_text = std::string();
        if (text.size() >= m_piece) {
            m_pieces.emplace_back(text);
            return;
        }
        m_text.reserve(m_piece);
        m_text.append(text);
        return;
    }
    if (m_writer == nullptr) { // keeps everything: the size check only trips at the end of the address space
        m_text.append(text);
        return;
    }
    m_started = true;
    m_writer->write(m_text);
    m_text.clear();
    // A piece larger than the buffer goes out as it is, without a copy.
    if (text.size() >= m_piece)
        m_writer->write(text);
    else
        m_text.append(text);
}

} // namespace tavlo::cli
