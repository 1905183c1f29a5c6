// Form files on local disks, web servers and FTP servers through libcurl:
// reading http, https, ftp and ftps (bodies capped at 64 MiB, time-outs,
// redirects only within http and https, data used only after a 2xx status
// or a completed FTP transfer), writing ftp and ftps with the login dialog,
// and OpenFile / SaveFile on top.
#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "CommonDialogs.h"
#include "FormFile.h"
#include "FormNetLogin.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "TableCtrl.h"
#include "ZStream.h"

namespace {

constexpr long kConnectSeconds = 20;
constexpr long kTransferSeconds = 300;
constexpr char kFilter[] = "翎澈表单文件( *.tbl )|*.tbl||";

void InitCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body
{
    std::string bytes;
    bool tooLarge = false;
};

size_t OnBody(char* p, size_t size, size_t count, void* user)
{
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    if (body->bytes.size() + n > static_cast<size_t>(FORM_MAX_BYTES)) {
        body->tooLarge = true;
        return 0;
    }
    body->bytes.append(p, n);
    return n;
}

struct Upload
{
    const std::string* bytes;
    size_t at;
};

size_t OnUpload(char* p, size_t size, size_t count, void* user)
{
    auto* up = static_cast<Upload*>(user);
    const size_t n = std::min(size * count, up->bytes->size() - up->at);
    std::memcpy(p, up->bytes->data() + up->at, n);
    up->at += n;
    return n;
}

// The parts of a URL as the save needs them; a path without "://" is a
// local file.
struct UrlParts
{
    CString scheme;  // lower case; empty for a local file
    CString server;
};

UrlParts SplitUrl(const CString& name)
{
    UrlParts parts;
    const int sep = name.Find("://");
    if (sep <= 0)
        return parts;
    parts.scheme = name.Left(sep);
    parts.scheme.MakeLower();
    CString rest = name.Mid(sep + 3);
    const int slash = rest.Find('/');
    CString host = slash >= 0 ? rest.Left(slash) : rest;
    const int at = host.ReverseFind('@');
    if (at >= 0)
        host = host.Mid(at + 1);
    const int colon = host.Find(':');
    parts.server = colon >= 0 ? host.Left(colon) : host;
    return parts;
}

bool IsFtp(const CString& scheme) { return scheme == "ftp" || scheme == "ftps"; }
bool IsHttp(const CString& scheme) { return scheme == "http" || scheme == "https"; }

void CommonOptions(CURL* c, const char* url)
{
    curl_easy_setopt(c, CURLOPT_URL, url);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, kTransferSeconds);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "");
}

size_t ReadUrl(const char* url, std::string& bytes)
{
    InitCurl();
    CURL* c = curl_easy_init();
    if (!c)
        return 0;
    Body body;
    CommonOptions(c, url);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(FORM_MAX_BYTES));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    const CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    char* scheme = nullptr;
    curl_easy_getinfo(c, CURLINFO_SCHEME, &scheme);
    const bool http = scheme && (std::strcmp(scheme, "HTTP") == 0 || std::strcmp(scheme, "HTTPS") == 0 ||
                                 std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0);
    curl_easy_cleanup(c);
    // Only a whole body counts: a 2xx answer, or an FTP transfer that
    // completed (curl reports its end as success).
    if (rc != CURLE_OK || body.tooLarge || (http && (status < 200 || status > 299)))
        return 0;
    bytes = std::move(body.bytes);
    return bytes.size();
}

size_t ReadLocal(const char* path, std::string& bytes)
{
    FILE* f = std::fopen(mx::OsPath(path).c_str(), "rb");
    if (!f)
        return 0;
    std::string data;
    char step[4096];
    size_t n = 0;
    bool failed = false;
    while ((n = std::fread(step, 1, sizeof step, f)) > 0)
        data.append(step, n);
    failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return 0;
    bytes = std::move(data);
    return bytes.size();
}

// One FTP upload; the curl code of the attempt.
CURLcode PutFtp(const char* url, const std::string& packed, const CString* pUser, const CString* pPassword,
                CString& error)
{
    InitCurl();
    CURL* c = curl_easy_init();
    if (!c)
        return CURLE_FAILED_INIT;
    char message[CURL_ERROR_SIZE] = {};
    Upload up{&packed, 0};
    CommonOptions(c, url);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, OnUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &up);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(packed.size()));
    if (pUser) {
        curl_easy_setopt(c, CURLOPT_USERNAME, LPCSTR(*pUser));
        curl_easy_setopt(c, CURLOPT_PASSWORD, pPassword ? LPCSTR(*pPassword) : "");
    }
    const CURLcode rc = curl_easy_perform(c);
    // The handle keeps a copy of the password: cleared before it goes.
    curl_easy_setopt(c, CURLOPT_PASSWORD, "");
    curl_easy_cleanup(c);
    error = message[0] ? message : curl_easy_strerror(rc);
    return rc;
}

// Codes after which the server took the login but not the file.
bool FileRefused(CURLcode rc)
{
    return rc == CURLE_UPLOAD_FAILED || rc == CURLE_REMOTE_FILE_NOT_FOUND || rc == CURLE_REMOTE_ACCESS_DENIED ||
           rc == CURLE_REMOTE_DISK_FULL || rc == CURLE_WRITE_ERROR || rc == CURLE_READ_ERROR;
}

}  // namespace

size_t CTableCtrl::LoadFileOrUrl(LPCSTR pszPath, std::string& bytes)
{
    bytes.clear();
    if (!pszPath || !*pszPath)
        return 0;
    if (std::strstr(pszPath, "://"))
        return ReadUrl(pszPath, bytes);
    return ReadLocal(pszPath, bytes);
}

BOOL CTableCtrl::OpenFile(LPCSTR pszFileName)
{
    CString name = pszFileName ? pszFileName : "";
    if (name.IsEmpty()) {
        CFileDialog dlg(TRUE, "tbl", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter, this);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        name = dlg.GetPathName();
    }
    std::string bytes;
    if (LoadFileOrUrl(name, bytes) == 0) {
        ClearFormForRead();
        m_strFileName = name;
        return FALSE;
    }
    const BOOL bRead = ReadImage(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), TRUE);
    m_strFileName = name;
    if (!bRead)
        return FALSE;
    // A form from the network runs none of its own code ("Global" and
    // "Load" are not installed) unless the host switches script execution
    // on again.
    if (!SplitUrl(name).scheme.IsEmpty())
        m_bExecScript = FALSE;
    if (m_hWnd) {
        OnFormCreated(FALSE);
        Invalidate();
    } else if (m_lReadyState != READYSTATE_LOADED)
        SetReadyState(READYSTATE_LOADED);
    return TRUE;
}

BOOL CTableCtrl::SaveFile(LPCSTR pszFileName)
{
    CString name = pszFileName ? pszFileName : "";
    if (name.IsEmpty()) {
        CFileDialog dlg(FALSE, "tbl", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, this);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        name = dlg.GetPathName();
    }
    std::string image;
    if (!WriteImage(image))
        return FALSE;
    const UrlParts url = SplitUrl(name);
    if (url.scheme.IsEmpty()) {
        CZStream z;
        if (z.CompressToFile(image.data(), static_cast<int>(image.size()), name, 6) != 0)
            return FALSE;
    } else if (IsHttp(url.scheme)) {
        AfxMessageBox("Not Support Save File To Http Server");
        return FALSE;
    } else if (IsFtp(url.scheme)) {
        std::string packed;
        if (!PackFormBytes(image, packed))
            return FALSE;
        CString error;
        // First anonymously; after an error the login dialog asks, again
        // after each failed login, until the file is written or Cancel.
        CURLcode rc = PutFtp(name, packed, nullptr, nullptr, error);
        while (rc != CURLE_OK) {
            if (FileRefused(rc)) {
                AfxMessageBox(error, MB_ICONSTOP);
                return FALSE;
            }
            AfxMessageBox(error, MB_ICONSTOP);
            CFtpLoginDlg dlg(url.server, this);
            if (dlg.DoModal() != IDOK)
                return FALSE;
            rc = PutFtp(name, packed, &dlg.m_strUser, &dlg.m_strPassword, error);
        }
    } else
        return FALSE;
    MarkFormSaved();
    return TRUE;
}
