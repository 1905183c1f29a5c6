// The gateway's HTTP request reader: scans the bytes a connection has
// buffered so far, a block at a time, and tells when one request (head and
// Content-Length bytes of body) is complete or why it is refused.
#pragma once

#include "MxWinTypes.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace relay {

struct RequestLimits
{
    size_t maxHeaderBytes = 16384;
    long long maxRequestBytes = 64 << 20;
};

class CRequestReader
{
public:
    enum {
        kMore = 0,
        kComplete = 200
    };

    // Continues the scan over buf (the connection's bytes from the start of
    // this request); kMore, kComplete or a refusal status (400, 413, 431).
    int Scan(const std::vector<BYTE>& buf, const RequestLimits& limits);
    void Reset() { *this = CRequestReader(); }

    bool Started() const { return m_pos > 0; }
    bool HeadDone() const { return m_headDone; }
    // Bytes of the whole request (head and body); 0 until the head is read.
    size_t WholeLength() const { return m_headDone ? m_headEnd + static_cast<size_t>(m_length) : 0; }
    size_t HeadEnd() const { return m_headEnd; }
    size_t BodyLength() const { return static_cast<size_t>(m_length); }
    // HTTP/1.1 (or later) without "Connection: close".
    bool KeepAlive() const;
    // The first value of a header, by its upper-case name.
    const std::string* Header(const char* upperName) const;

private:
    int EndHead(const RequestLimits& limits);
    void TakeLine();

    size_t m_pos = 0;
    std::string m_line;
    bool m_first = true;
    bool m_headDone = false;
    size_t m_headEnd = 0;
    long long m_length = 0;
    std::string m_requestLine;
    std::map<std::string, std::string> m_headers;
};

}  // namespace relay
