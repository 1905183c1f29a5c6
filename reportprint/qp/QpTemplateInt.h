// Template lookups shared by the page engine's readers and LiteReport's:
// profile reads with the templates' rule that a text drops its first
// character, numbered key names and the colour parser.
#pragma once

#include <string>

#include "MxCodePage.h"
#include "MxExport.h"

namespace mx::qp {

// A text value read through a buffer of nBuffer bytes; false when the key is
// missing or empty. The first character (the apostrophe) is dropped.
MX_API bool ReadRptText(const char* lpszFile, const char* lpszSection, const char* lpszKey, size_t nBuffer,
                        std::string* pOut);
// The value as written (compared whole: TEMPLATTYPE, ISSAPn).
MX_API std::string ReadRptWhole(const char* lpszFile, const char* lpszSection, const char* lpszKey, size_t nBuffer);
MX_API int ReadRptInt(const char* lpszFile, const char* lpszSection, const char* lpszKey);
MX_API bool HasRptKey(const char* lpszFile, const char* lpszSection, const char* lpszKey);
MX_API std::string NumberedKey(const char* lpszBase, int n);
// "RGB(r,g,b)" after the dropped character; -1 when a delimiter is missing.
MX_API int ParseColorText(const std::string& t);

}  // namespace mx::qp
