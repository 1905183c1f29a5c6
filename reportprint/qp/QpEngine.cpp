// The page engine's state, its reset and release, error numbers and messages,
// the window scale, the font table and font selection, and the text and line
// primitives every part of a page is drawn with.
#include "MxCodePage.h"
#include "MxFormat.h"
#include "MxMessageBox.h"
#include "QpStateInt.h"

#include <algorithm>
#include <cstring>

namespace mx::qp {

// Holds the single PageEngineState that the whole engine shares, and the helpers that turn layout
// lengths, fonts and text into GDI calls. Lengths pass through ScaleLen to follow the window
// scale, and MapSign turns downward y values into the device's direction just before drawing.
// SetDispWordNo and DeselectWordNo must be used as a pair around measuring or drawing, because the
// state has room for one selected font. Failures go through ReportError, which stores a number for
// later questions and shows a box if that is switched on. The state is created on first use, so
// static objects may call in here while they are being constructed.
PageEngineState& State()
{
    static PageEngineState s;
    return s;
}

namespace {

// Indexed by font size minus 1, so size 1 reads the first entry and size 37 the last.
const int kFontHeights[37] = {140, 120, 83, 78, 71, 68, 50, 47, 43, 36, 32, 29, 22, 19, 15, 12, 14, 16, 19,
                              20, 22, 26, 29, 32, 35, 38, 42, 50, 58, 62, 70, 77, 81, 90, 115, 156, 242};

// Numbers above 36 have no text and give an empty string, never null, so the result can go
// straight to a message box.
const char* ErrorText(int n)
{
    if (n >= 0 && n <= 9)
        return "No error";
    switch (n) {
    case 10:
        return "一般性错误";
    case 11:
        return "ODBC: 连接ODBC数据源失败";
    case 12:
        return "ODBC: 未连接有效的的数据源";
    case 13:
        return "ODBC: 结果字段总数为0";
    case 14:
        return "ODBC: 底层ODBC分字段数据区列表内存申请失败";
    case 15:
        return "ODBC: 获取原始字段信息失败";
    case 16:
        return "ODBC: 底层ODBC分字段数据区内存申请失败";
    case 17:
        return "ODBC: 底层ODBC分字段数据区绑定失败";
    case 18:
        return "ODBC: 释放SQL语句句柄资源失败";
    case 19:
        return "ODBC: 分配SQL语句句柄资源失败";
    case 20:
        return "ODBC: 直接执行SQL语句失败";
    case 21:
        return "ODBC: 预备SQL语句失败";
    case 22:
        return "ODBC: 间接执行SQL语句失败";
    case 23:
        return "ODBC: 字段数据区不存在";
    case 24:
        return "ODBC: 取数据失败或已经超过最后一条记录";
    case 25:
        return "ODBC: 各字段总宽度为0";
    case 26:
        return "DISPLAY: 连接打印机失败";
    case 27:
        return "DISPLAY: 打印机初始化错";
    case 28:
        return "DISPLAY: 错误, 报表页数为0";
    case 29:
        return "DISPLAY: 指定报表页号超界";
    case 30:
        return "DISPLAY: 已到第一页";
    case 31:
        return "DISPLAY: 已到最后一页";
    case 32:
        return "FONT: 错误的字号";
    case 33:
        return "PAGE: 错误的页头行号";
    case 34:
        return "PAGE: 错误的页尾行号";
    case 35:
        return "TITLE: 错误的首标题行号";
    case 36:
        return "TITLE: 错误的尾标题行号";
    default:
        return "";
    }
}

// Library load and unload, as the library's application object does them.
struct CEngineLifetime
{
    // Message boxes are switched off first, so set-up cannot open one while the program loads.
    // These calls also create the state before this object is finished, so the state is destroyed
    // after it and QPFreeAll still finds it alive.
    CEngineLifetime()
    {
        DisableShowError();
        QPInitAll();
    }
    ~CEngineLifetime()
    {
        QPFreeAll();
        DisableShowError();
    }
} g_lifetime;

}  // namespace

// Returns 1 when the stored number means no error and 0 when it is one. Callers write "return
// ReportError(28), 0" to report and fail in one statement.
int ReportError(int nCode)
{
    PageEngineState& s = State();
    // A code outside 0 to 99 is not stored, so the previous number is tested and, if it is an
    // error, shown again. A code from 0 to 9 clears the error.
    if (nCode >= 0 && nCode <= 99)
        s.nErrorNo = nCode;
    if (s.nErrorNo < 10 || s.nErrorNo > 99)
        return 1;
    if (s.bShowError) {
        CString caption;
        caption.Format("报表调用错误: %03d", s.nErrorNo);
        ::MessageBox(nullptr, ErrorText(s.nErrorNo), caption, MB_OK);
    }
    return 0;
}

// The product is taken in 64 bits so a large length times the scale cannot overflow.
int ScaleLen(int nLen)
{
    long long p = static_cast<long long>(nLen) * State().nWinScale;
    // Rounds halves up and never returns less than 1, so thin lines stay visible at small scales.
    // At scale 25, 10 gives 250, then 2 plus 1 for the remainder of 50, so 3. A length of 0 or
    // below also becomes 1, which matters when such values are added up.
    long long r = p / 100 + (p % 100 >= 50 ? 1 : 0);
    return r < 1 ? 1 : static_cast<int>(r);
}

// Rounds positive lengths up, so it does not exactly reverse ScaleLen: at scale 25, 10 scales to
// 3, and 3 comes back as (25 + 300 - 1) / 25 = 12.
int UnscaleLen(int d)
{
    int sc = State().nWinScale;
    return (sc + d * 100 - 1) / sc;
}

// The engine measures y downwards from the top. MM_TEXT does the same, while the metric mapping
// modes count upwards and need y negated.
int MapSign(CDC* pDC)
{
    return pDC->GetMapMode() == MM_TEXT ? 1 : -1;
}

void GetTextHeight(CDC* pDC, int* pAveWidth, int* pHeight)
{
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    if (pAveWidth)
        *pAveWidth = tm.tmAveCharWidth;
    if (pHeight)
        *pHeight = tm.tmHeight + tm.tmExternalLeading;
}

// Selects and drops a font of its own, so it must not be called between another SetDispWordNo and
// its DeselectWordNo: that font would be lost.
int FontLineHeight(CDC* pDC, int nSize, const std::string& face)
{
    SetDispWordNo(pDC, nSize, face.c_str());
    int h = 0;
    GetTextHeight(pDC, nullptr, &h);
    DeselectWordNo(pDC);
    return h;
}

int TextExtent(CDC* pDC, const std::string& s)
{
    return s.empty() ? 0 : pDC->GetTextExtent(s.c_str(), static_cast<int>(s.size())).cx;
}

void DrawTextOut(CDC* pDC, int n, const char* lpsz, int x, int y, COLORREF bk, COLORREF fg)
{
    if (n <= 0)
        return;
    // A text cut inside a character shows a blank in place of the half.
    std::string buf = mx::CutBytes(lpsz ? lpsz : "", static_cast<size_t>(n));
    // Pads short text to exactly n bytes, so the opaque background covers the full width: "abc"
    // with n = 5 is drawn with two blanks after it.
    buf.resize(static_cast<size_t>(n), ' ');
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(bk);
    pDC->SetTextColor(fg);
    pDC->TextOut(x, MapSign(pDC) * y, buf.c_str(), n);
}

void DrawCellText(CDC* pDC, const char* lpsz, int nAlign, int l, int t, int r, int b, COLORREF bk, COLORREF fg)
{
    if (!lpsz)
        return;
    int sign = MapSign(pDC);
    CRect rc(l, t * sign, r, b * sign);
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(bk);
    pDC->SetTextColor(fg);
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in a
    // cell from turning into an underline.
    UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    fmt |= nAlign == 1 ? DT_CENTER : nAlign == 2 ? DT_RIGHT
                                                 : DT_LEFT;
    pDC->DrawText(lpsz, -1, &rc, fmt);
}

void DrawPlainLine(CDC* pDC, int x1, int y1, int x2, int y2, int nKind)
{
    int sign = MapSign(pDC);
    y1 *= sign;
    y2 *= sign;
    // Kind 1 is a straight line and kind 4 a box with the two points as opposite corners; other
    // kinds draw nothing.
    if (nKind == 1) {
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
    } else if (nKind == 4) {
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x1, y2);
        pDC->LineTo(x2, y2);
        pDC->LineTo(x2, y1);
        pDC->LineTo(x1, y1);
    }
}

void DrawPenLine(CDC* pDC, int x1, int y1, int x2, int y2, int nWidth, int nKind, COLORREF cr)
{
    CPen pen(PS_SOLID, nWidth, cr);
    // The old pen is kept so it can be selected again before the local CPen is destroyed, as a GDI
    // object must not be deleted while selected.
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, pen.m_hObject);
    DrawPlainLine(pDC, x1, y1, x2, y2, nKind);
    ::SelectObject(pDC->m_hDC, hOld);
}

// Text as wide as the space or wider gets offset 0 and so starts at the left edge; 60 in 100 gives
// 20.
int CenterByExtent(CDC* pDC, const char* lpsz, int nAvail)
{
    int w = TextExtent(pDC, lpsz ? lpsz : "");
    return w < nAvail ? (nAvail - w) / 2 : 0;
}

int CenterByCharWidths(CDC* pDC, const char* lpsz, int nAvail)
{
    int ave = 0;
    GetTextHeight(pDC, &ave, nullptr);
    int w = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(lpsz ? lpsz : ""); *p; ++p) {
        // Per byte, as the rule counts it: each byte of a double-byte
        // character is measured by its own code's width.
        int cw = ave;
        // Blanks and control codes keep the average width from above; other bytes replace it with
        // their own.
        if (*p > 32)
            pDC->GetCharWidth(*p, *p, &cw);
        w += cw;
    }
    return w < nAvail ? (nAvail - w) / 2 : 0;
}

int CenterOffset(int nWidth, int nAvail)
{
    return nWidth < nAvail ? (nAvail - nWidth) / 2 : 0;
}

// Removes blanks at the end only; leading blanks and tabs stay.
std::string TrimBlanks(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Does nothing unless a file is marked open, so that flag must still be set when cells read from a
// file are to go.
void FreeFileCells()
{
    PageEngineState& s = State();
    if (!s.bFileIsOpened)
        return;
    // Compared before the vectors are cleared, while data() is still the old address. Rows handed
    // in through SetRecords live elsewhere, and their pointer is left alone.
    if (s.ppCells == s.fileCellPtrs.data())
        s.ppCells = nullptr;
    s.fileCells.clear();
    s.fileCellPtrs.clear();
}

void FreeOdbcRows()
{
    State().odbcRows.clear();
}

}  // namespace mx::qp

using namespace mx::qp;

extern "C" {

int QPInitAll()
{
    PageEngineState& s = State();
    // Table.
    s.nBorderStyle = 1;
    s.crBorder = 0;
    s.crLine = 0;
    s.nLineWidth = 2;
    s.nBorderWidth = 3;
    s.nTablePos = 1;
    s.nLineDistance = 10;
    s.nColToBottom = 20;
    s.nRowCount = 1;
    s.nRowsOnPage = 1;
    s.nCurY = 0;
    s.nCurHPage = 0;
    RemoveColumnStruct();
    RemoveAllTitleCells();
    // Paging and data.
    s.nCurrentPage = 0;
    s.nTotalPages = 0;
    s.nFirstRow = 0;
    s.bDispWord = 1;
    s.bPrinterDCFailed = 0;
    s.bLastPage = 0;
    s.nPrinterState = 0;
    s.nRowHeight = 0;
    s.ppCells = nullptr;
    s.bFileIsOpened = 0;
    s.bShowPrintDlg = 1;
    SetBaseFontSize(11);
    SetBaseFontFace("楷体");
    SetWinScale(100);
    SetPageWidth(2100);
    SetPageHeight(2970);
    // Page set-up: a head line that survives from the last report keeps margins.
    s.nLeftMargin = s.nRightMargin = 100;
    s.nTopMargin = s.nBottomMargin = s.bDrawPageHead ? 100 : 0;
    s.nSpaceToBottom = s.nSpaceToTitle = 0;
    // Must stay below the margins, which read the old bDrawPageHead to choose between 100 and 0.
    s.bDrawPageHead = s.bDrawPageFoot = 0;
    s.nPgSize = 1;
    s.nOrientation = 1;
    // Title lines.
    s.nTitleToCol = 0;
    s.nTitleCySpace = 0;
    s.bShowPage = 1;
    s.bDrawLine = 1;
    s.nBottomCySpace = 0;
    // Page lines.
    s.nTopPageLineHeight = s.nBottomPageLineHeight = 100;
    s.nTopPageLineIndent = s.nBottomPageLineIndent = 50;
    s.topPageLines.clear();
    s.bottomPageLines.clear();
    return 1;
}

int QPFreeAll()
{
    PageEngineState& s = State();
    RemoveColumnStruct();
    RemoveAllTitleCells();
    s.topTitles.clear();
    s.bottomTitles.clear();
    s.topPageLines.clear();
    s.bottomPageLines.clear();
    FreeOdbcRows();
    // Rows supplied by the caller stay attached when no file is open.
    if (s.bFileIsOpened) {
        FreeFileCells();
        s.ppCells = nullptr;
    }
    return 1;
}

int EnableShowError()
{
    int old = State().bShowError;
    State().bShowError = 1;
    return old;
}

int DisableShowError()
{
    int old = State().bShowError;
    State().bShowError = 0;
    return old;
}

int IsShowError()
{
    return State().bShowError;
}
int GetErrorNo()
{
    return State().nErrorNo;
}
const char* GetErrorMsg()
{
    return ErrorText(State().nErrorNo);
}
int HasNoError()
{
    return State().nErrorNo < 10 || State().nErrorNo > 99 ? 1 : 0;
}

int GetWinScale()
{
    return State().nWinScale;
}

// Values outside 20 to 1000 are ignored without an error. The lower limit also keeps the scale
// from becoming zero, which UnscaleLen divides by.
int SetWinScale(int nScale)
{
    int old = State().nWinScale;
    if (nScale >= 20 && nScale <= 1000)
        State().nWinScale = nScale;
    return old;
}

int Setworddim(int n)
{
    return State().nWordDim = n;
}
int SetSpecialWid(int n)
{
    return State().nSpecialWid = n;
}

// The size is not checked here; a bad one shows up as error 32 when SetDispWordNo uses it.
int SetBaseFontSize(int n)
{
    int old = State().nBaseFontSize;
    State().nBaseFontSize = n;
    return old;
}

int GetBaseFontSize()
{
    return State().nBaseFontSize;
}

int SetBaseFontFace(const char* lpsz)
{
    State().szBaseFontFace = mx::CutBytes(lpsz ? lpsz : "", 15);
    return 1;
}

const char* GetBaseFontFace()
{
    return State().szBaseFontFace.c_str();
}

int FontSizeHeight(int n)
{
    return n >= 1 && n <= 36 ? kFontHeights[n - 1] : 0;
}

// Creates the font, selects it and remembers the previous one. On a bad size nothing is selected
// and 0 is returned.
int SetDispWordNo(CDC* pDC, int nSize, const char* lpszFace)
{
    PageEngineState& s = State();
    if (nSize < 1 || nSize > 37)
        return ReportError(32), 0;
    // In MM_TEXT the window scale is left out of the font height; other mapping modes apply it.
    int sc = pDC->GetMapMode() == MM_TEXT ? 100 : s.nWinScale;
    LOGFONT lf{};
    lf.lfCharSet = 134;
    std::string face = mx::CutBytes(lpszFace ? lpszFace : "", LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, face.data(), face.size());
    lf.lfWeight = face == "黑体" ? sc * 600 / 100 : 0;
    // Size 11 has height 32: with no nSpecialWid and a scale of 50 in a metric mode this gives 32
    // * 50 * -1 / 100 = -16. GDI reads a negative height as character height, a positive one as
    // cell height.
    lf.lfHeight = (kFontHeights[nSize - 1] + s.nSpecialWid) * sc * MapSign(pDC) / 100;
    auto* pFont = new CFont;
    pFont->CreateFontIndirect(&lf);
    s.hOldFont = ::SelectObject(pDC->m_hDC, pFont->m_hObject);
    s.pCurFont = pFont;
    return 1;
}

void DeselectWordNo(CDC* pDC)
{
    PageEngineState& s = State();
    // The old font goes back first, because a font must not be deleted while it is selected.
    // Without a selected font both steps do nothing.
    if (s.hOldFont)
        ::SelectObject(pDC->m_hDC, s.hOldFont);
    delete s.pCurFont;
    s.pCurFont = nullptr;
    s.hOldFont = nullptr;
}

}  // extern "C"
