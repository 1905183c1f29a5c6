// The page engine's own readers of a report template: page lines, title
// lines and spacing (DirectDrawRpt), and paper, body font, borders, lines and
// alignment (DrawBody), with the template colour parser.
#include "MxMessageBox.h"
#include "MxProfile.h"
#include "QpOdbcInt.h"
#include "QpStateInt.h"
#include "QpTemplate.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace mx::qp {

bool ReadRptText(const char* lpszFile, const char* lpszSection, const char* lpszKey, size_t nBuffer, std::string* pOut)
{
    assert(pOut && nBuffer > 0);
    std::string buf(nBuffer, '\0');
    DWORD n = GetPrivateProfileString(lpszSection, lpszKey, "", buf.data(), static_cast<DWORD>(nBuffer), lpszFile);
    if (n == 0)
        return false;
    buf.resize(n);
    // Templates write every text behind an apostrophe: the first character goes.
    *pOut = buf.substr(mx::NextChar(buf, 0));
    return true;
}

int ReadRptInt(const char* lpszFile, const char* lpszSection, const char* lpszKey)
{
    return static_cast<int>(GetPrivateProfileInt(lpszSection, lpszKey, 0, lpszFile));
}

bool HasRptKey(const char* lpszFile, const char* lpszSection, const char* lpszKey)
{
    char buf[4];
    return GetPrivateProfileString(lpszSection, lpszKey, "", buf, sizeof buf, lpszFile) > 0;
}

std::string ReadRptWhole(const char* lpszFile, const char* lpszSection, const char* lpszKey, size_t nBuffer)
{
    assert(nBuffer > 0);
    std::string buf(nBuffer, '\0');
    DWORD n = GetPrivateProfileString(lpszSection, lpszKey, "", buf.data(), static_cast<DWORD>(nBuffer), lpszFile);
    buf.resize(n);
    return buf;
}

std::string NumberedKey(const char* lpszBase, int n)
{
    return std::string(lpszBase) + std::to_string(n);
}

int ParseColorText(const std::string& t)
{
    size_t open = t.find('(');
    if (open == std::string::npos)
        return -1;
    size_t c1 = t.find(',', open + 1);
    if (c1 == std::string::npos)
        return -1;
    size_t c2 = t.find(',', c1 + 1);
    if (c2 == std::string::npos)
        return -1;
    size_t close = t.find(')', c2 + 1);
    if (close == std::string::npos)
        return -1;
    auto part = [&](size_t a, size_t b) { return std::atoi(t.substr(a + 1, b - a - 1).c_str()) & 0xFF; };
    return part(open, c1) + part(c1, c2) * 256 + part(c2, close) * 65536;
}

RptLineTexts ReadLineTexts(const char* f, const char* sec, int nIndex, size_t nLong, size_t nShort)
{
    static const char* const kKeys[4] = {"ZBT", "OBT", "YBT", "ZT"};
    RptLineTexts t;
    for (int i = 0; i < 4; ++i) {
        std::string key = nIndex > 0 ? NumberedKey(kKeys[i], nIndex) : kKeys[i];
        t.has[i] = ReadRptText(f, sec, key.c_str(), i == RptLineTexts::ZBT ? nLong : nShort, &t.text[i]);
    }
    return t;
}

const PageLineOps& HeadLineOps()
{
    static const PageLineOps ops = {"TOPPAGE", RemoveAllTopPageLines, AppendTopPageLine, SetTopPageLineZbt,
                                    SetTopPageLineObt, SetTopPageLineYbt, SetTopPageFontface, SetTopPageLineZH,
                                    SetTopPageLineLine, SetTopPageLineStyles};
    return ops;
}

const PageLineOps& FootLineOps()
{
    static const PageLineOps ops = {"BOTTOMPAGE", RemoveAllBottomPageLines, AppendBottomPageLine,
                                    SetBottomPageLineZbt, SetBottomPageLineObt, SetBottomPageLineYbt,
                                    SetBottomPageFontface, SetBottomPageLineZH, SetBottomPageLineLine,
                                    SetBottomPageLineStyles};
    return ops;
}

int ParseRptColor(const char* lpsz)
{
    return ParseColorText(lpsz ? lpsz : "");
}

namespace {

const size_t kLong = 5998, kShort = 298;

// The engine's parser shows the format message for a malformed colour.
int ReadEngineColor(const char* f, const char* sec, const char* key)
{
    std::string t;
    ReadRptText(f, sec, key, kShort, &t);
    int cr = ParseColorText(t);
    if (cr == -1)
        ::MessageBox(nullptr, "字符串格式错误！应为：RGB(BYTE bRed,BYTE bGreen,BYTE bBlue)", nullptr, MB_OK);
    return cr;
}

using TextSetter = int (*)(int, const char*);

// Hands the texts the template gives to a line; absent ones stay as they are.
void SetLineTexts(const RptLineTexts& t, int k, TextSetter zbt, TextSetter obt, TextSetter ybt, TextSetter face)
{
    TextSetter set[4] = {zbt, obt, ybt, face};
    for (int i = 0; i < 4; ++i)
        if (t.has[i])
            set[i](k, t.text[i].c_str());
}

void ReadPageLine(const char* f, const PageLineOps& op)
{
    op.removeAll();
    if (!HasRptKey(f, op.section, "COUNT") || ReadRptInt(f, op.section, "COUNT") == 0)
        return;
    op.append();
    SetLineTexts(ReadLineTexts(f, op.section, 0, kLong, kShort), 0, op.zbt, op.obt, op.ybt, op.face);
    op.zh(0, ReadRptInt(f, op.section, "ZH"));
    op.line(0, ReadRptInt(f, op.section, "LINE"));
    int cr = ReadEngineColor(f, op.section, "COLOR");
    op.styles(0, ReadRptInt(f, op.section, "LINESTYLE"), cr);
}

struct TitleLineOps
{
    const char* section;
    int (*removeAll)();
    int (*append)();
    int (*zbt)(int, const char*);
    int (*obt)(int, const char*);
    int (*ybt)(int, const char*);
    int (*face)(int, const char*);
    int (*zh)(int, int);
};

void ReadTitleLines(const char* f, const TitleLineOps& op)
{
    op.removeAll();
    if (!HasRptKey(f, op.section, "COUNT"))
        return;
    int n = ReadRptInt(f, op.section, "COUNT");
    for (int i = 1; i <= n; ++i) {
        int k = op.append();
        SetLineTexts(ReadLineTexts(f, op.section, i, kLong, kShort), k, op.zbt, op.obt, op.ybt, op.face);
        if (int zh = ReadRptInt(f, op.section, NumberedKey("ZH", i).c_str()))
            op.zh(k, zh);
    }
}

}  // namespace
}  // namespace mx::qp

using namespace mx::qp;

extern "C" {

int DirectDrawRpt(const char* f)
{
    ReadPageLine(f, HeadLineOps());
    ReadPageLine(f, FootLineOps());
    ReadTitleLines(f, {"TOPTITLE", RemoveAllTopTitleLines, AppendTopTitleLine, SetTopTitleLineZbt, SetTopTitleLineObt,
                       SetTopTitleLineYbt, SetTopTitleLineFontface, SetTopTitleLineZH});
    ReadTitleLines(f, {"BOTTOMTITLE", RemoveAllBottomTitleLines, AppendBottomTitleLine, SetBottomTitleLineZbt,
                       SetBottomTitleLineObt, SetBottomTitleLineYbt, SetBottomTitleLineFontface, SetBottomTitleLineZH});
    SetSpaceToTitle(ReadRptInt(f, "SPACE", "HEADTOTIT"));
    SetTitleToCol(ReadRptInt(f, "SPACE", "TITTOCOL"));
    SetColToBottom(ReadRptInt(f, "SPACE", "COLTOBT"));
    SetSpaceToBottom(ReadRptInt(f, "SPACE", "BTTOFOOT"));
    SetLineDistance(ReadRptInt(f, "SPACE", "INPAPER"));
    SetTitleCySpace(ReadRptInt(f, "SPACE", "INTIT"));
    SetBottomCySpace(ReadRptInt(f, "SPACE", "INBT"));
    return 1;
}

int DrawBody(const char* f)
{
    if (int o = ReadRptInt(f, "PAPER", "ORIENTATION"))
        SetOrientation(o);
    if (int p = ReadRptInt(f, "PAPER", "PAPERSIZE")) {
        SetPgSize(p);
        RptSetPage(p);
    }
    SetDrawLine(ReadRptInt(f, "TOPTITLE", "DRAWLINE"));
    SetIsShowPage(ReadRptInt(f, "TOPTITLE", "SHOWPAGE"));
    if (int b = ReadRptInt(f, "BASEWORDS", "BASEWORDS"))
        SetBaseFontSize(b);
    std::string t;
    if (ReadRptText(f, "BASEWORDS", "BASEFACE", kShort, &t))
        SetBaseFontFace(t.c_str());
    int style = ReadRptInt(f, "BORDERSTYLE", "STYLE");
    int width = ReadRptInt(f, "BORDERSTYLE", "WIDTH");
    if (width == 0) {
        ::MessageBox(nullptr, "Border line width must not EQ 0", nullptr, MB_OK);
        return 0;
    }
    SetBorderWidth(width, style, ReadEngineColor(f, "BORDERSTYLE", "COLOR"));
    int lw = ReadRptInt(f, "LINESTYLE", "WIDTH");
    if (lw == 0) {
        ::MessageBox(nullptr, "Line width must not EQ 0", nullptr, MB_OK);
        return 0;
    }
    SetLineWidth(lw);
    if (ReadRptText(f, "LINESTYLE", "COLOR", kShort, &t))
        SetLineColor(ReadEngineColor(f, "LINESTYLE", "COLOR"));
    SetWordAline(ReadRptInt(f, "ALIN", "WORDALIN"));
    SetTablePos(ReadRptInt(f, "ALIN", "BODYALIN"));
    return 1;
}

}  // extern "C"

namespace mx::qp::odbcside {

int Error(int nCode)
{
    return ReportError(nCode);
}
void ClearRows()
{
    FreeOdbcRows();
}
void AddRow(std::string row)
{
    State().odbcRows.push_back(std::move(row));
}

int FinishFetch()
{
    PageEngineState& s = State();
    int n = static_cast<int>(s.odbcRows.size());
    s.nRowCount = n;
    s.nRowsOnPage = std::min(20, n);
    return n;
}

size_t CutLen(const std::string& s, size_t n)
{
    return mx::CutLength(s, n);
}

}  // namespace mx::qp::odbcside

extern "C" {

int OdbcConnect(const char* f)
{
    std::string dsn, user, password, sql;
    if (ReadRptText(f, "ODBC", "SERVER", 5998, &dsn)) {
        ReadRptText(f, "ODBC", "USERNAME", 298, &user);
        ReadRptText(f, "ODBC", "PASSWORD", 298, &password);
        Odbc_DisconnectFromSource();
        if (!Odbc_ConnectToSource(dsn.c_str(), user.c_str(), password.c_str()))
            return 0;
    }
    if (ReadRptText(f, "SQL", "SQL", 5998, &sql)) {
        if (!Odbc_SetSqlStatement(sql.c_str()))
            return 0;
        if (Odbc_FetchData() == 0)
            return 0;
    }
    return 1;
}

}  // extern "C"
