// libcurl POST for the packed-call transport: agent "MX HTTP AGENT", no
// "Expect: 100-continue", connect and transfer time-outs, proxy only from
// the connection's settings, replies with or without a status line.
#include "HttpPost.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

namespace {

size_t Collect(char* p, size_t size, size_t n, void* user)
{
    auto* out = static_cast<std::vector<BYTE>*>(user);
    out->insert(out->end(), reinterpret_cast<BYTE*>(p), reinterpret_cast<BYTE*>(p) + size * n);
    return size * n;
}

}  // namespace

bool HttpPost(const HttpPostRequest& r, const BYTE* body, int length, std::vector<BYTE>& reply)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    reply.clear();
    CURL* c = curl_easy_init();
    if (!c)
        return false;
    char url[2200];
    const bool v6 = r.host.find(':') != std::string::npos;
    std::snprintf(url, sizeof url, v6 ? "http://[%s]:%d%s" : "http://%s:%d%s", r.host.c_str(), r.port,
                  r.path.empty() ? "/" : r.path.c_str());
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Expect:");
    headers = curl_slist_append(headers, "Content-Type: application/octet-stream");
    std::string key, id;
    if (!r.accessKey.empty()) {
        key = "X-Mx-Access-Key: " + r.accessKey;
        headers = curl_slist_append(headers, key.c_str());
    }
    if (!r.requestId.empty()) {
        id = "X-Mx-Request-Id: " + r.requestId;
        headers = curl_slist_append(headers, id.c_str());
    }
    curl_easy_setopt(c, CURLOPT_URL, url);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "MX HTTP AGENT");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(length));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_HTTP09_ALLOWED, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(r.transferMs));
    // No proxy from the environment: only the connection's own setting.
    curl_easy_setopt(c, CURLOPT_PROXY, r.proxyAccess != 1 && !r.proxy.empty() ? r.proxy.c_str() : "");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);
    const CURLcode rc = curl_easy_perform(c);
    curl_slist_free_all(headers);
    curl_easy_cleanup(c);
    if (rc != CURLE_OK) {
        reply.clear();
        return false;
    }
    return true;
}
