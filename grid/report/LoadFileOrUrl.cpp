// Reading a file or URL whole for the grid's loaders. Network logins are
// asked with the login dialog only when the server refuses the one tried
// (FTP: the stored login or anonymous; HTTP: none until a 401 from that
// server) and are kept in memory per scheme, host and port.
#include "LoadFileOrUrl.h"

#include <curl/curl.h>

#include <map>
#include <string_view>

#include "FtpLoginDlg.h"
#include "GridStore.h"
#include "MxCodePage.h"
#include "MxFile.h"

namespace mx::grid {

namespace {

bool IsSchemeChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
}

std::string LowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

struct Login
{
    std::string user;
    std::string password;
};

std::map<std::string, Login>& Logins()
{
    static std::map<std::string, Login> logins;
    return logins;
}

// Scheme, host and port of a URL as the key of its login; empty when the URL
// cannot be parsed.
std::string ServerKey(const std::string& url, std::string* pHost)
{
    CURLU* u = curl_url();
    if (!u)
        return {};
    std::string key;
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        key = LowerAscii(scheme) + "://" + LowerAscii(host) + ":" + port;
        *pHost = host;
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(u);
    return key;
}

struct Transfer
{
    std::string* out;
    size_t nMax;
    bool bTooBig = false;
};

size_t Collect(char* p, size_t size, size_t n, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * n;
    if (bytes > t->nMax - t->out->size()) {
        t->bTooBig = true;
        return 0;  // ends the transfer
    }
    t->out->append(p, bytes);
    return bytes;
}

enum class Outcome { Ok,
                     LoginRefused,
                     Failed };

// One attempt with or without a login; out holds the bytes only on Ok.
Outcome Fetch(const std::string& url, bool bHttp, const Login* pLogin, std::string& out)
{
    out.clear();
    CURL* c = curl_easy_init();
    if (!c)
        return Outcome::Failed;
    const UrlLimits& lim = LoadLimits();
    Transfer t{&out, lim.nMaxBytes};
    curl_slist* headers = nullptr;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, lim.nConnectSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, lim.nStallSeconds);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(lim.nMaxBytes));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "MxGrid");
    if (bHttp) {
        headers = curl_slist_append(headers, "Accept: text/*");
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    }
    if (pLogin) {
        curl_easy_setopt(c, CURLOPT_USERNAME, pLogin->user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, pLogin->password.c_str());
        if (bHttp)
            curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC | CURLAUTH_DIGEST);
    }
    const CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(c);
    curl_slist_free_all(headers);
    Outcome result = Outcome::Failed;
    if (bHttp) {
        if (rc == CURLE_OK && status == 200 && !t.bTooBig)
            result = Outcome::Ok;
        else if (rc == CURLE_OK && status == 401)
            result = Outcome::LoginRefused;
    } else if (rc == CURLE_OK && !t.bTooBig) {
        result = Outcome::Ok;
    } else if (rc == CURLE_LOGIN_DENIED) {
        result = Outcome::LoginRefused;
    }
    if (result != Outcome::Ok)
        out.clear();
    return result;
}

// The login dialog for one server; false when the user cancels.
bool AskLogin(const std::string& host, Login& login)
{
    CFtpLoginDlg dlg;
    dlg.m_strServer = host.c_str();
    dlg.m_strUser = login.user.c_str();
    if (dlg.DoModal() != IDOK)
        return false;
    mxgrid::store::WipeText(login.password);
    login.user = dlg.m_strUser.GetString();
    login.password = dlg.m_strPassword.GetString();
    return true;
}

bool LoadUrl(const std::string& url, bool bHttp, std::string& out)
{
    std::string host;
    const std::string key = ServerKey(url, &host);
    if (key.empty())
        return false;
    auto it = Logins().find(key);
    // FTP tries the server's login first (anonymous when none); HTTP sends
    // none until the server asks for one.
    bool bUseLogin = !bHttp && it != Logins().end();
    for (;;) {
        const Outcome o = Fetch(url, bHttp, bUseLogin ? &Logins()[key] : nullptr, out);
        if (o == Outcome::Ok)
            return true;
        if (o == Outcome::Failed)
            return false;
        if (bHttp && !bUseLogin && Logins().count(key)) {
            bUseLogin = true;  // the login kept for this server, before asking
            continue;
        }
        Login typed = Logins().count(key) ? Logins()[key] : Login{};
        if (!AskLogin(host, typed)) {
            mxgrid::store::WipeText(typed.password);
            return false;
        }
        Login& kept = Logins()[key];
        mxgrid::store::WipeText(kept.password);
        kept = std::move(typed);
        bUseLogin = true;
    }
}

}  // namespace

UrlLimits& LoadLimits()
{
    static UrlLimits limits;
    return limits;
}

void ForgetUrlLogins()
{
    for (auto& [key, login] : Logins())
        mxgrid::store::WipeText(login.password);
    Logins().clear();
}

UrlService ParseFileOrUrl(LPCSTR lpszPath, std::string* pPath)
{
    const std::string_view s = lpszPath ? lpszPath : "";
    // Scheme characters are ASCII, so the search cannot meet a trail byte
    // before the first non-ASCII byte ends the scheme.
    size_t n = 0;
    while (n < s.size() && IsSchemeChar(s[n]))
        ++n;
    if (n < 2 || s.substr(n, 3).compare("://") != 0) {
        if (pPath)
            *pPath = std::string(s);
        return UrlService::File;
    }
    const std::string scheme = LowerAscii(s.substr(0, n));
    if (scheme == "file") {
        if (pPath)
            *pPath = std::string(s.substr(n + 3));
        return UrlService::File;
    }
    if (pPath)
        *pPath = std::string(s);
    if (scheme == "ftp" || scheme == "ftps")
        return UrlService::Ftp;
    if (scheme == "http" || scheme == "https")
        return UrlService::Http;
    return UrlService::Other;
}

bool LoadFileOrUrl(LPCSTR lpszPath, std::string& out, bool* pbFetched)
{
    out.clear();
    if (pbFetched)
        *pbFetched = false;
    std::string path;
    if (!lpszPath)
        return false;
    switch (ParseFileOrUrl(lpszPath, &path)) {
    case UrlService::File:
        if (path.empty() || !mx::ReadFile(path.c_str(), out)) {
            out.clear();
            return false;
        }
        return true;
    case UrlService::Ftp:
    case UrlService::Http: {
        static const bool init = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!init)
            return false;
        const bool ok = LoadUrl(path, ParseFileOrUrl(lpszPath) == UrlService::Http, out);
        if (pbFetched)
            *pbFetched = ok;
        return ok;
    }
    case UrlService::Other: break;
    }
    return false;
}

}  // namespace mx::grid
