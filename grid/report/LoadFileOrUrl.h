// The one reader of the grid's file loaders (titles, feet, templates and
// resource files): the whole content of a local file or of a URL. Local
// paths and file: URLs go through the platform's file functions; http,
// https, ftp and ftps through libcurl with certificates checked, 30 s to
// connect, a transfer abandoned after a 60 s stall, no redirects followed
// and a ceiling on the size. Fetched bytes are used only after a successful
// status (HTTP 200, a completed FTP transfer).
#pragma once

#include <cstddef>
#include <string>

#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx::grid {

enum class UrlService {
    File,
    Ftp,
    Http,
    Other,
};

// The service of a path or URL; for File, *pPath receives the local path.
MX_API UrlService ParseFileOrUrl(LPCSTR lpszPath, std::string* pPath = nullptr);
// Reads the whole resource into out; false (out empty) when nothing could be
// read. An empty file is read: true with nothing in out. *pbFetched tells
// whether the bytes came over the network.
MX_API bool LoadFileOrUrl(LPCSTR lpszPath, std::string& out, bool* pbFetched = nullptr);

// Logins typed for servers stay in memory for the process, one per scheme,
// host and port, so a login is never sent to another server. The prompt
// shows CFtpLoginDlg; Forget drops every login (wiped).
MX_API void ForgetUrlLogins();

// Limits of a transfer; tests lower them.
struct UrlLimits
{
    size_t nMaxBytes = 64u * 1024u * 1024u;
    long nConnectSeconds = 30;
    long nStallSeconds = 60;
};
MX_API UrlLimits& LoadLimits();

}  // namespace mx::grid
