#include "cli/report_sink.hpp"

namespace tavlo::cli {

ReportSink::ReportSink(sys::FdWriter& writer, std::size_t piece)
    : m_writer(&writer)
    , m_piece(piece) {
    m_text.reserve(piece);
}

void ReportSink::spill(std::string_view text) {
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
