// The one reader of the grid's file loaders (titles, feet, templates and
// resource files): the whole content of a local file or of a URL. Local files
// and file: URLs are read here; FTP and HTTP give nothing until the Internet
// transfer is built, and any other scheme reads nothing.
#pragma once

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
// read. An empty file is read: true with nothing in out.
MX_API bool LoadFileOrUrl(LPCSTR lpszPath, std::string& out);

}  // namespace mx::grid
