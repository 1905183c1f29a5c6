// The HTTP transport of RemoteSql: one POST of a compressed request to the
// gateway, reading the whole reply body.
#pragma once

#include <string>
#include <vector>

#include "MxWinTypes.h"

struct HttpPostRequest {
    const std::string& host;
    const std::string& path;
    int port;
    int proxyAccess;  // 1: direct; otherwise the proxy below when one is set
    const std::string& proxy;
    const std::string& accessKey;  // sent as "X-Mx-Access-Key" when not empty
    const std::string& requestId;  // sent as "X-Mx-Request-Id"
    int connectMs;
    int transferMs;
};

// Posts body and reads the reply, with or without a status line. true when
// a reply was read (possibly empty); false on a connect or transfer failure
// or a time-out.
bool HttpPost(const HttpPostRequest& r, const BYTE* body, int length, std::vector<BYTE>& reply);
