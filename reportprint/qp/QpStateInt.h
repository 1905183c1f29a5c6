// The page engine's one layout (PageEngineState) and the primitives its
// parts share: scaling, error reporting, fonts, text and line drawing.
// Private to qp; tests read the state through mx::qp::State().
#pragma once

#include "qp.h"

#include <algorithm>
#include <string>
#include <vector>

namespace mx::qp {

struct PageLineRec
{
    int ZH = 0;
    std::string ZT, ZBT, OBT, YBT;
    int COLOR = 0;
    int LINE = 0;
    int LINESTYLE = 0;
};

struct TitleLineRec
{
    int ZH = 0;
    std::string ZT, ZBT, OBT, YBT;
};

struct ColumnRec
{
    int nLeft = 0, nRight = 0, nDrawRight = 0, nShownWidth = 0, nWidth = 0;
    int nChars = 0, nShownChars = 0, nReserved1 = 0, nReserved2 = 0;
    int nAlign = 0, nSourceCol = 0, bVisible = 1, bFixed = 0;
    std::string strTitle;
};

struct TitleCellRec
{
    int bSeparable = 0, SAPINTO = 0, STARTROW = 0, INROW = 0, STARTCOL = 0, INCOL = 0;
    std::string OBT, ZBT, YBT;
};

struct OdbcState;

struct PageEngineState
{
    // Engine.
    int nWinScale = 100;
    int bShowError = 0;
    int nErrorNo = 0;
    int nWordDim = 0;
    int nSpecialWid = 0;
    CFont* pCurFont = nullptr;
    HGDIOBJ hOldFont = nullptr;  // by handle: no wrapper object is made for it
    int nBaseFontSize = 11;
    std::string szBaseFontFace;

    // Table data and paging.
    char** ppCells = nullptr;
    int bFileIsOpened = 0;
    std::vector<std::string> fileCells;  // the texts of a loaded file
    std::vector<char*> fileCellPtrs;
    int nRowCount = 1, nRowsPerPage = 0, nFirstRow = 0, nRowsOnPage = 1;
    int nCurrentPage = 0, nTotalPages = 0, bLastPage = 0, nRowHeight = 0;
    int nCurY = 0, nWordAlign = 0, bDispWord = 1;

    // Printing.
    int bShowPrintDlg = 1, nPrinterState = 0;
    HWND hProgressWnd = nullptr;
    int nStartPrtPage = 0, nEndPrtPage = 0, nCopies = 1;
    CDC* pPrinterDC = nullptr;
    int bDocStarted = 0, bPrinterDCFailed = 0, nSavedScale = 100;
    int nSavedFirstRow = 0, nSavedRowsPerPage = 0, nSavedCurrentPage = 0, nSavedTotalPages = 0;
    std::string strLastPrintFile;
    std::string strLastPrinter;  // the printer of the last print job

    // Page set-up and page lines.
    int nPageWidth = 2100, nPageHeight = 2970, nPgSize = 1, nOrientation = 1;
    int nLeftMargin = 100, nRightMargin = 100, nTopMargin = 0, nBottomMargin = 0;
    int bDrawPageHead = 0, bDrawPageFoot = 0, nSpaceToTitle = 0, nSpaceToBottom = 0;
    std::vector<PageLineRec> topPageLines, bottomPageLines;
    int nTopPageLineHeight = 100, nBottomPageLineHeight = 100;
    int nTopPageLineIndent = 50, nBottomPageLineIndent = 50;

    // Title lines.
    std::vector<TitleLineRec> topTitles, bottomTitles;
    int nTitleCySpace = 0, nTitleToCol = 0, bShowPage = 1, bDrawLine = 1, nBottomCySpace = 0;

    // Table.
    int nBorderStyle = 1, crBorder = 0, crLine = 0, nLineWidth = 2, nBorderWidth = 3;
    int nTablePos = 1, nLineDistance = 10, nColToBottom = 20;
    std::vector<std::vector<ColumnRec>> hPages;
    std::vector<std::vector<TitleCellRec>> cellPages;
    int nCurHPage = 0, bHOnePage = 0;

    // ODBC: the fetched rows stay here; the connection lives in QpOdbc.cpp.
    std::vector<std::string> odbcRows;
};

MX_API PageEngineState& State();

// Primitives (rules of the engine's unit system and drawing).
MX_API int ReportError(int nCode);
MX_API int ScaleLen(int nLen);
MX_API int UnscaleLen(int nDev);
int MapSign(CDC* pDC);
void GetTextHeight(CDC* pDC, int* pAveWidth, int* pHeight);
// Height plus external leading of a font, selected and deselected again.
int FontLineHeight(CDC* pDC, int nSize, const std::string& face);
int TextExtent(CDC* pDC, const std::string& s);
MX_API void DrawTextOut(CDC* pDC, int n, const char* lpsz, int x, int y, COLORREF bk, COLORREF fg);
void DrawCellText(CDC* pDC, const char* lpsz, int nAlign, int l, int t, int r, int b, COLORREF bk, COLORREF fg);
void DrawPlainLine(CDC* pDC, int x1, int y1, int x2, int y2, int nKind);
void DrawPenLine(CDC* pDC, int x1, int y1, int x2, int y2, int nWidth, int nKind, COLORREF cr);
void FillPatternBand(CDC* pDC, int l, int t, int r, int nBitmap);
int CenterByExtent(CDC* pDC, const char* lpsz, int nAvail);
int CenterByCharWidths(CDC* pDC, const char* lpsz, int nAvail);
int CenterOffset(int nWidth, int nAvail);
std::string TrimBlanks(std::string s);

// Parts of a page, in drawing order, and their reserved heights.
void DrawPageHead(CDC* pDC);
void DrawTopTitles(CDC* pDC);
void DrawTable(CDC* pDC);
void DrawBottomTitles(CDC* pDC);
void DrawPageFoot(CDC* pDC);
int PageFixedHeight(CDC* pDC);
// Positions the current horizontal page's columns and fits them (table position).
MX_API void PositionColumns();
// The current horizontal page's columns and title cells (empty when none).
std::vector<ColumnRec>& CurColumns();
std::vector<TitleCellRec>* CurCells();
int LastVisibleColumn(const std::vector<ColumnRec>& cols);
void RemoveAllTitleCells();
void FreeFileCells();
void FreeOdbcRows();

// The list operations shared by page lines and title lines: a new line in
// the base font inserted at an index (negative: 0; past the end: appended),
// answering its index; removal answering 1, or 0 for an index outside.
template <class Rec> int CreateLineAt(std::vector<Rec>& l, int i)
{
    Rec r;
    r.ZH = State().nBaseFontSize;
    i = std::max(i, 0);
    if (static_cast<size_t>(i) >= l.size()) {
        l.push_back(r);
        return static_cast<int>(l.size()) - 1;
    }
    l.insert(l.begin() + i, r);
    return i;
}

template <class Rec> int RemoveLineAt(std::vector<Rec>& l, int i)
{
    if (i < 0 || static_cast<size_t>(i) >= l.size())
        return 0;
    l.erase(l.begin() + i);
    return 1;
}

// The line at an index, or nullptr after reporting nError.
template <class Rec> Rec* LineAt(std::vector<Rec>& l, int i, int nError)
{
    if (i < 0 || static_cast<size_t>(i) >= l.size())
        return ReportError(nError), nullptr;
    return &l[static_cast<size_t>(i)];
}

// Keeps the DC in MM_LOMETRIC for one drawing step and restores its mode.
class CLoMetric
{
public:
    explicit CLoMetric(CDC* pDC) : m_pDC(pDC), m_nOld(pDC->SetMapMode(MM_LOMETRIC)) {}
    ~CLoMetric() { m_pDC->SetMapMode(m_nOld); }
    CLoMetric(const CLoMetric&) = delete;
    CLoMetric& operator=(const CLoMetric&) = delete;

private:
    CDC* m_pDC;
    int m_nOld;
};

}  // namespace mx::qp
