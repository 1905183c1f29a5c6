// The template interface that qp shares on purpose with report classes built
// on it (LiteReport): profile reads with the templates' rule that a text drops
// its first character, numbered key names, the colour parser, the texts of a
// page or title line and the engine's operations on the page head and foot.
#pragma once

#include "MxCodePage.h"
#include "MxExport.h"

#include <string>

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

// The texts of a page or title line: ZBT, OBT, YBT and ZT (with the line
// number behind each key when nIndex > 0); ZBT through the long buffer.
struct RptLineTexts
{
    enum {
        ZBT,
        OBT,
        YBT,
        ZT
    };
    bool has[4] = {};
    std::string text[4];
};
MX_API RptLineTexts ReadLineTexts(const char* lpszFile, const char* lpszSection, int nIndex, size_t nLong,
                                  size_t nShort);

// The page engine's operations on the page head line or the page foot line.
struct PageLineOps
{
    const char* section;
    int (*removeAll)();
    int (*append)();
    int (*zbt)(int, const char*);
    int (*obt)(int, const char*);
    int (*ybt)(int, const char*);
    int (*face)(int, const char*);
    int (*zh)(int, int);
    int (*line)(int, int);
    void (*styles)(int, int, int);
};
MX_API const PageLineOps& HeadLineOps();
MX_API const PageLineOps& FootLineOps();

}  // namespace mx::qp
