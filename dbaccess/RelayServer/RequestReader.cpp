// Scans one HTTP request incrementally: header lines up to the empty line
// (LF ends a line, CR is dropped, names upper-cased, the first value of a
// name counts), then Content-Length bytes of body.
#include "MxCodePage.h"
#include "RequestReaderInt.h"

#include <cstdlib>

namespace relay {

// Turns the bytes gathered for one request into a request line, a header map and a body length.
// Scan resumes at m_pos on each call, so buf must still hold the same bytes from the request's
// start. TakeLine stores each finished header line, EndHead settles the length at the empty line,
// and Header and KeepAlive read the results. Reset has to come before the next request.
int CRequestReader::Scan(const std::vector<BYTE>& buf, const RequestLimits& limits)
{
    while (!m_headDone && m_pos < buf.size()) {
        const char c = static_cast<char>(buf[m_pos++]);
        // Line ends count too: with a limit of 16384, byte 16384 may still finish the head, while
        // reading byte 16385 gives 431.
        if (m_pos > limits.maxHeaderBytes)
            return 431;
        if (c == '\r')
            continue;
        if (c != '\n') {
            m_line += c;
            continue;
        }
        if (m_first) {
            m_first = false;
            if (!m_line.empty()) {
                m_requestLine.swap(m_line);
                m_line.clear();
                continue;
            }
        }
        if (m_line.empty()) {
            const int status = EndHead(limits);
            if (status != kMore)
                return status;
            break;
        }
        TakeLine();
    }
    if (!m_headDone)
        return kMore;
    // A 100-byte head with Content-Length 20 is complete at 120 bytes; further bytes in buf change
    // nothing.
    return buf.size() >= WholeLength() ? kComplete : kMore;
}

void CRequestReader::TakeLine()
{
    const size_t colon = m_line.find(':');
    if (colon != std::string::npos) {
        std::string name = m_line.substr(0, colon);
        mx::MakeUpperAscii(name);
        size_t v = colon + 1;
        while (v < m_line.size() && m_line[v] == ' ')
            ++v;
        m_headers.emplace(name, m_line.substr(v));
    }
    m_line.clear();
}

int CRequestReader::EndHead(const RequestLimits& limits)
{
    m_headDone = true;
    m_headEnd = m_pos;
    m_length = 0;
    if (const std::string* v = Header("CONTENT-LENGTH"); v && !v->empty()) {
        // strtoll clamps an overflowing number to the largest long long, so it meets the size
        // check below.
        m_length = std::strtoll(v->c_str(), nullptr, 10);
        if (m_length < 0)
            return 400;
    }
    if (m_length > limits.maxRequestBytes)
        return 413;
    return kMore;
}

const std::string* CRequestReader::Header(const char* upperName) const
{
    const auto it = m_headers.find(upperName);
    return it == m_headers.end() ? nullptr : &it->second;
}

bool CRequestReader::KeepAlive() const
{
    const size_t space = m_requestLine.rfind(' ');
    const std::string version = space == std::string::npos ? std::string() : m_requestLine.substr(space + 1);
    // rfind at position 0 is a prefix test: HTTP/1.1 passes, HTTP/1.0 and an empty version do not.
    if (version.rfind("HTTP/1.", 0) != 0 || version == "HTTP/1.0")
        return false;
    const std::string* connection = Header("CONNECTION");
    if (!connection)
        return true;
    std::string v = *connection;
    mx::MakeUpperAscii(v);
    return v.find("CLOSE") == std::string::npos;
}

}  // namespace relay
