// CReport: a printed table built from a report template and the caller's
// cell texts, handed to the page engine for preview or printing; and the
// library's plain exports (column alignments, print dialog switch, reports
// straight from a template or a database).
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "MxWinUser.h"

#include <vector>

struct RptSpace
{
    int32_t HEADTOTIT = 0, INTIT = 0, TITTOCOL = 0, INPAPER = 0, COLTOBT = 0, INBT = 0, BTTOFOOT = 0;
};

// Texts of title and page lines are string objects of their own: callers
// replace them between the build and the preview or print, at any length.
// An empty text stands for "none" (the face then falls back to 宋体).
struct RptTitleLine
{
    int32_t ZH = 11;
    CString ZT, ZBT, OBT, YBT;
};

struct RptPageLine
{
    int32_t ZH = 0;
    CString ZT, ZBT, OBT, YBT;
    int32_t LINE = 0;
    int32_t LINESTYLE = 0;
    int32_t COLOR = 0;
};

struct RptCellTexts
{
    char* OBT = nullptr;
    char* ZBT = nullptr;
    char* YBT = nullptr;
};

struct RptCellPos
{
    int32_t STARTCOL = 0, INCOL = 0, STARTROW = 0, INROW = 0, SAPINTO = 0;
};

struct RptTitleCell
{
    int32_t bSeparable = 0;
    RptCellTexts* pTexts = nullptr;
    RptCellPos* pPos = nullptr;
};

struct RptBody
{
    int32_t nWidthMode = 0;
    int32_t bDrawLine = 0;
    int32_t bShowPage = 0;
    int32_t bNoFixed = 1;
    int32_t nPaperSize = 9;
    int32_t nPaperWidth = 0, nPaperHeight = 0;
    int32_t nOrientation = 1;
    int32_t nTablePos = 0;
    int32_t nWordAlign = 0;
    char* pszBaseFace = nullptr;
    int32_t nBaseSize = 0;
    int32_t nBorderWidth = 0;
    int32_t nLineWidth = 0;
    int32_t nCols = 0;
    int32_t nRows = 0;
    int* pColWidths = nullptr;
    char** ppColTitles = nullptr;
    int* pColFixed = nullptr;
    char** ppCells = nullptr;
    int32_t nBorderStyle = 0;
    int32_t crBorder = 0;
    int32_t crLine = 0;
};

// The lists of a report (ordered, first element first).
using CRptTitleLineList = std::vector<RptTitleLine*>;
using CRptTitleCellList = std::vector<RptTitleCell*>;

class MX_API CReport
{
public:
    CReport();
    virtual ~CReport();
    CReport(const CReport&) = delete;
    CReport& operator=(const CReport&) = delete;

    BOOL StructRpt(const char* pszTemplate, char** ppCells, int nCellCount);
    BOOL StructTheRpt(const char* pszTemplate, char** ppCells, int nCellCount, int nCols, char** ppColTitles,
                      int* pColWidths, int nWidthMode);
    BOOL RptDataWithTitle(const char* pszTemplate, char** ppCells, int nCellCount, int nCols,
                          const CRptTitleCellList& titleCells, int* pColWidths, int nWidthMode);
    void SetCelFixed(int nCol, int nFixed);
    void DeStructRpt();
    int InitData(unsigned long nDisabledCmd);
    int PrintDirect(HWND hWnd, int nWidthMode);
    int StrColunm(HWND hWnd, char** ppTexts, int n, int* pInts, int m);

    // The hand-over to the page engine; bPreview selects the preview's
    // variant (its font range, fallback size and page-line switches).
    int InitDirect(HWND hWnd, int nWidthMode, bool bPreview = false, bool bHead = true, bool bFoot = true);

    RptSpace* m_pSpace = nullptr;
    CRptTitleLineList m_TopTitles;
    CRptTitleLineList m_BottomTitles;
    CRptTitleCellList m_TitleCells;
    RptBody* m_pBody = nullptr;
    RptPageLine* m_pTopPage = nullptr;
    RptPageLine* m_pBottomPage = nullptr;

private:
    bool IsMemTemplate(const char* pszTemplate) const;
    void StructTopPage(const char* f);
    void StructBottomPage(const char* f);
    void StructTopTitle(const char* f);
    void StructBottomTitle(const char* f);
    void StructColTitle(const char* f);
    void SetSpaces(const char* f);
    void StructBody(const char* f);
    void NewBody(const char* f);
    void ReadTemplateLines(const char* f);
    void OwnPageMargins();
    void HandLines(bool bHead, bool bFoot);

    bool m_bOwnColumns = false;
    // The caller's cells padded with empty cells to whole rows, when the
    // count is not a multiple of the columns (the engine reads whole rows).
    std::vector<char*> m_padCells;
};

// The cells as whole rows of nCols: the caller's array itself, or a copy in
// pPad padded with empty cells.
MX_API char** PadToRows(char** ppCells, int nCellCount, int nCols, std::vector<char*>* pPad);

extern "C" {
MX_API void SetColWordAlign(int nCol, int nAlign);
MX_API int IsShowPrintDlg(int bShow);
MX_API int DirectDrawQP(const char* pszTemplate, char** ppCells, int nCellCount);
MX_API int AccessDirectToDB(const char* pszTemplate);
}
