// Reading a file or URL whole for the grid's loaders.
#include "LoadFileOrUrl.h"

#include <string_view>

#include "MxCodePage.h"
#include "MxFile.h"

namespace mx::grid {

namespace {

bool IsSchemeChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
}

bool SameAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace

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
    const std::string_view scheme = s.substr(0, n);
    if (SameAscii(scheme, "file")) {
        if (pPath)
            *pPath = std::string(s.substr(n + 3));
        return UrlService::File;
    }
    if (SameAscii(scheme, "ftp"))
        return UrlService::Ftp;
    if (SameAscii(scheme, "http") || SameAscii(scheme, "https"))
        return UrlService::Http;
    return UrlService::Other;
}

bool LoadFileOrUrl(LPCSTR lpszPath, std::string& out)
{
    out.clear();
    std::string path;
    if (!lpszPath || ParseFileOrUrl(lpszPath, &path) != UrlService::File || path.empty())
        return false;
    if (!mx::ReadFile(path.c_str(), out)) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace mx::grid
