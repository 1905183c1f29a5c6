// The HTTP transport of RemoteSql: one kept libcurl handle per connection
// object, so that successive POSTs of compressed requests reuse one HTTP/1.1
// keep-alive connection; a kept connection that the gateway has closed is
// replaced by a new one, and the same request (with its request id) is sent
// once more on it.
#pragma once

#include "MxWinTypes.h"

#include <string>
#include <vector>

struct HttpPostRequest
{
    const std::string& host;
    const std::string& path;
    int port;
    int proxyAccess;  // 1: direct; otherwise the proxy below when one is set
    const std::string& proxy;
    const std::string& accessKey;  // sent as "X-Mx-Access-Key" when not empty
    const std::string& requestId;  // sent as "X-Mx-Request-Id"
    int connectMs;
    int transferMs;
    size_t maxReply;                          // largest reply body accepted (0: no limit)
    int lockWaitMs = 0;                       // sent as "X-Mx-Lock-Wait" when positive
    std::string loginTicket = std::string();  // sent as "X-Mx-Login" when not empty
};

class CHttpConnection
{
public:
    CHttpConnection() = default;
    CHttpConnection(const CHttpConnection&) = delete;
    CHttpConnection& operator=(const CHttpConnection&) = delete;
    ~CHttpConnection() { Reset(); }

    // Posts body and reads the reply, with or without a status line. true
    // when a reply was read (possibly empty); false on a connect or transfer
    // failure, a time-out or a reply over maxReply, with error set.
    bool Post(const HttpPostRequest& r, const BYTE* body, int length, std::vector<BYTE>& reply, std::string& error);
    // Closes the kept connection (a new gateway address, or the end).
    void Reset();
    // Connections opened by this object so far (tests, diagnostics).
    long Connects() const { return m_nConnects; }

private:
    bool Perform(const HttpPostRequest& r, const BYTE* body, int length, std::vector<BYTE>& reply, std::string& error,
                 bool fresh, int& code);

    void* m_pCurl = nullptr;  // CURL*
    bool m_bUsed = false;     // a transfer has run on the handle: its connection may be kept
    long m_nConnects = 0;
};
