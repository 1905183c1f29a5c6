// libcurl POST for the packed-call transport on one kept easy handle: agent
// "MX HTTP AGENT", HTTP/1.1 with keep-alive, no "Expect: 100-continue",
// connect and transfer time-outs, proxy only from the connection's settings,
// replies with or without a status line and at most maxReply bytes.
#include "HttpPost.h"

#include <algorithm>
#include <cstdio>
#include <curl/curl.h>
#include <mutex>

namespace {

struct Sink
{
    std::vector<BYTE>* out;
    size_t max;
    bool overflow = false;
};

size_t Collect(char* p, size_t size, size_t n, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t k = size * n;
    if (sink->max > 0 && k > sink->max - std::min(sink->max, sink->out->size())) {
        sink->overflow = true;
        return 0;  // ends the transfer
    }
    sink->out->insert(sink->out->end(), reinterpret_cast<BYTE*>(p), reinterpret_cast<BYTE*>(p) + k);
    return k;
}

// Failures after which a kept connection may simply have been closed by the
// gateway while idle: the request is sent once more on a new connection.
bool MayBeClosedConnection(CURLcode rc)
{
    return rc == CURLE_SEND_ERROR || rc == CURLE_RECV_ERROR || rc == CURLE_GOT_NOTHING || rc == CURLE_PARTIAL_FILE;
}

// The gateway's answer to a request without the right access key.
constexpr long kRefusedKey = 403;

// What the user is told of a failed request: the cause, in words that tell
// a refused key from no gateway at the address and from one that is silent.
std::string FailureText(CURLcode rc, long status)
{
    if (rc == CURLE_OK && status == kRefusedKey)
        return "访问密钥不正确";
    switch (rc) {
    case CURLE_COULDNT_CONNECT:
        return "该地址没有运行数据服务器（连接被拒绝）";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "找不到数据服务器的地址";
    case CURLE_OPERATION_TIMEDOUT:
        return "数据服务器没有在规定时间内回复";
    default:
        return std::string("网关没有回复：") + curl_easy_strerror(rc);
    }
}

}  // namespace

void CHttpConnection::Reset()
{
    if (m_pCurl)
        curl_easy_cleanup(static_cast<CURL*>(m_pCurl));
    m_pCurl = nullptr;
    m_bUsed = false;
}

bool CHttpConnection::Post(const HttpPostRequest& r, const BYTE* body, int length, std::vector<BYTE>& reply,
                           std::string& error)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!m_pCurl) {
        m_pCurl = curl_easy_init();
        m_bUsed = false;
        if (!m_pCurl) {
            error = "libcurl 无法启动";
            return false;
        }
    }
    const bool kept = m_bUsed;
    int rc = CURLE_OK;
    if (Perform(r, body, length, reply, error, false, rc))
        return true;
    long opened = 0;
    curl_easy_getinfo(static_cast<CURL*>(m_pCurl), CURLINFO_NUM_CONNECTS, &opened);
    if (!kept || opened != 0 || !MayBeClosedConnection(static_cast<CURLcode>(rc)))
        return false;  // a new connection failed, or the gateway answered badly
    // The kept connection was gone: once more on a new one, same request id.
    return Perform(r, body, length, reply, error, true, rc);
}

bool CHttpConnection::Perform(const HttpPostRequest& r, const BYTE* body, int length, std::vector<BYTE>& reply,
                              std::string& error, bool fresh, int& code)
{
    auto* c = static_cast<CURL*>(m_pCurl);
    reply.clear();
    char url[2200];
    const bool v6 = r.host.find(':') != std::string::npos;
    std::snprintf(url, sizeof url, v6 ? "http://[%s]:%d%s" : "http://%s:%d%s", r.host.c_str(), r.port,
                  r.path.empty() ? "/" : r.path.c_str());
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Expect:");
    headers = curl_slist_append(headers, "Content-Type: application/octet-stream");
    std::string key, id, wait;
    if (!r.accessKey.empty()) {
        key = "X-Mx-Access-Key: " + r.accessKey;
        headers = curl_slist_append(headers, key.c_str());
    }
    if (!r.requestId.empty()) {
        id = "X-Mx-Request-Id: " + r.requestId;
        headers = curl_slist_append(headers, id.c_str());
    }
    if (r.lockWaitMs > 0) {
        wait = "X-Mx-Lock-Wait: " + std::to_string(r.lockWaitMs);
        headers = curl_slist_append(headers, wait.c_str());
    }
    std::string login;
    if (!r.loginTicket.empty()) {
        login = "X-Mx-Login: " + r.loginTicket;
        headers = curl_slist_append(headers, login.c_str());
    }
    Sink sink{&reply, r.maxReply};
    curl_easy_setopt(c, CURLOPT_URL, url);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "MX HTTP AGENT");
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(length));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_HTTP09_ALLOWED, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, fresh ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(r.transferMs));
    // No proxy from the environment: only the connection's own setting.
    curl_easy_setopt(c, CURLOPT_PROXY, r.proxyAccess != 1 && !r.proxy.empty() ? r.proxy.c_str() : "");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    const CURLcode rc = curl_easy_perform(c);
    code = rc;
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    m_bUsed = true;
    long opened = 0;
    curl_easy_getinfo(c, CURLINFO_NUM_CONNECTS, &opened);
    m_nConnects += opened;
    long status = 0;
    if (rc == CURLE_OK)
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (rc == CURLE_OK && status != kRefusedKey)
        return true;
    reply.clear();
    if (sink.overflow)
        error = "网关的回复超过 " + std::to_string(r.maxReply) + " 字节的上限";
    else
        error = FailureText(rc, status);
    return false;
}
