// The page engine's exported interface: one process-wide report layout
// (paper, page and title lines, columns with title cells and horizontal
// pages, body rows) set, queried, paged, drawn and printed through plain
// functions. Lengths are 0.1 mm; texts are system-code-page strings.
#pragma once

#include "DC.h"
#include "MxExport.h"
#include "MxWinTypes.h"

#include <string>
#include <vector>

class CRptArchive;

#define QP_MSG_PRINTPAGE 2024

extern "C" {

// Lifecycle and errors.
MX_API int QPInitAll();
MX_API int QPFreeAll();
MX_API int EnableShowError();
MX_API int DisableShowError();
MX_API int IsShowError();
MX_API int GetErrorNo();
MX_API const char* GetErrorMsg();
MX_API int HasNoError();

// Scale and fonts.
MX_API int GetWinScale();
MX_API int SetWinScale(int nScale);
MX_API int Setworddim(int nOffset);
MX_API int SetSpecialWid(int nValue);
MX_API int SetBaseFontSize(int nSize);
MX_API int GetBaseFontSize();
MX_API int SetBaseFontFace(const char* lpszFace);
MX_API const char* GetBaseFontFace();
MX_API int SetDispWordNo(CDC* pDC, int nSize, const char* lpszFace);
MX_API void DeselectWordNo(CDC* pDC);
MX_API int FontSizeHeight(int nSize);

// Page size, paper and margins.
MX_API int SetPageWidth(int n);
MX_API int SetPageHeight(int n);
MX_API int GetPageWidth();
MX_API int GetPageHeight();
MX_API int GetPageWidthNoScale();
MX_API int GetPageHeightNoScale();
MX_API int SetPgSize(int nCode);
MX_API int GetPgSize();
MX_API int SetOrientation(int n);
MX_API int GetOrientation();
MX_API void RptSetPage(int nCode);
MX_API int SetPageLeftMargin(int n);
MX_API int SetPageRightMargin(int n);
MX_API int SetPageTopMargin(int n);
MX_API int SetPageBottomMargin(int n);
MX_API int GetPageLeftMarginNoScale();
MX_API int GetPageRightMarginNoScale();
MX_API int GetPageTopMarginNoScale();
MX_API int GetPageBottomMarginNoScale();
MX_API int SetSpaceToTitle(int n);
MX_API int SetSpaceToBottom(int n);
MX_API int IsDrawPageHead(int bFlag);
MX_API int IsDrawPageFoot(int bFlag);
MX_API int GetDrawPageHead();
MX_API int GetDrawPageFoot();
MX_API int SetTopPageLineHeight(int n);
MX_API int SetBottomPageLineHeight(int n);
MX_API int SetTopPageLineIndent(int n);
MX_API int SetBottomPageLineIndent(int n);
MX_API int GetTopPageLineHeight();
MX_API int GetBottomPageLineHeight();
MX_API int GetTopPageLineIndent();
MX_API int GetBottomPageLineIndent();
MX_API int GetTopPageLineHeightNoScale();
MX_API int GetBottomPageLineHeightNoScale();
MX_API int GetTopPageLineIndentNoScale();
MX_API int GetBottomPageLineIndentNoScale();

// Page head and foot lines.
MX_API int AppendTopPageLine();
MX_API int AppendBottomPageLine();
MX_API int CreateTopPageLine(int nIndex);
MX_API int CreateBottomPageLine(int nIndex);
MX_API int RemoveTopPageLine(int nIndex);
MX_API int RemoveBottomPageLine(int nIndex);
MX_API int RemoveAllTopPageLines();
MX_API int RemoveAllBottomPageLines();
MX_API int SetTopPageLineZH(int nIndex, int nSize);
MX_API int SetBottomPageLineZH(int nIndex, int nSize);
MX_API int SetTopPageFontface(int nIndex, const char* lpsz);
MX_API int SetBottomPageFontface(int nIndex, const char* lpsz);
MX_API int SetTopPageLineZbt(int nIndex, const char* lpsz);
MX_API int SetTopPageLineObt(int nIndex, const char* lpsz);
MX_API int SetTopPageLineYbt(int nIndex, const char* lpsz);
MX_API int SetBottomPageLineZbt(int nIndex, const char* lpsz);
MX_API int SetBottomPageLineObt(int nIndex, const char* lpsz);
MX_API int SetBottomPageLineYbt(int nIndex, const char* lpsz);
MX_API int SetTopPageLineLine(int nIndex, int nWidth);
MX_API int SetBottomPageLineLine(int nIndex, int nWidth);
MX_API void SetTopPageLineStyles(int nIndex, int nStyle, int crColor);
MX_API void SetBottomPageLineStyles(int nIndex, int nStyle, int crColor);
MX_API const char* GetTopPageLineObt(int nIndex);
MX_API const char* GetTopPageLineYbt(int nIndex);
MX_API const char* GetBottomPageLineZbt(int nIndex);
MX_API const char* GetBottomPageLineObt(int nIndex);
MX_API const char* GetBottomPageLineYbt(int nIndex);
MX_API int GetBottomPageLineZH(int nIndex);
MX_API int GetBottomPageLineLine(int nIndex);

// Title lines.
MX_API int AppendTopTitleLine();
MX_API int AppendBottomTitleLine();
MX_API int CreateTopTitleLine(int nIndex);
MX_API int CreateBottomTitleLine(int nIndex);
MX_API int RemoveTopTitleLine(int nIndex);
MX_API int RemoveBottomTitleLine(int nIndex);
MX_API int RemoveAllTopTitleLines();
MX_API int RemoveAllBottomTitleLines();
MX_API int SetTopTitleLineZH(int nIndex, int nSize);
MX_API int SetBottomTitleLineZH(int nIndex, int nSize);
MX_API int SetTopTitleLineFontface(int nIndex, const char* lpsz);
MX_API int SetBottomTitleLineFontface(int nIndex, const char* lpsz);
MX_API int SetTopTitleLineZbt(int nIndex, const char* lpsz);
MX_API int SetTopTitleLineObt(int nIndex, const char* lpsz);
MX_API int SetTopTitleLineYbt(int nIndex, const char* lpsz);
MX_API int SetBottomTitleLineZbt(int nIndex, const char* lpsz);
MX_API int SetBottomTitleLineObt(int nIndex, const char* lpsz);
MX_API int SetBottomTitleLineYbt(int nIndex, const char* lpsz);
MX_API int SetTitleCySpace(int n);
MX_API int SetTitleToCol(int n);
MX_API int SetBottomCySpace(int n);
MX_API int SetIsShowPage(int bFlag);
MX_API int GetbShowPage();
MX_API int SetDrawLine(int bFlag);
MX_API int GetTitleLine();

// Columns, title cells and horizontal pages.
MX_API int AddAHPage();
MX_API int AddTittleCellInPage();
MX_API int SetSPInCurPage(int nPage);
MX_API int GetSPInCurPage();
MX_API int GetSPInAllPages();
MX_API int SetIsHOnePage(int bFlag);
MX_API int GetIsHOnePage();
MX_API int RemoveColumnStruct();
MX_API int RemoveTitleCell();
MX_API int InsertCol(int nLeft, int nRight, int nWidth, int nReserved, const char* lpszTitle, int nChars, int bFixed,
                     int nSourceCol);
MX_API int GetColumnNumber();
MX_API int ColIsEmpty();
MX_API int SetColAlign(int nIndex, int nAlign);
MX_API int GetColAlign(int nIndex);
MX_API int GetColumnRealWidth(int nIndex);
MX_API int GetColWidth(int nIndex);
MX_API const char* GetColCellTitle(int nIndex);
MX_API int QPSetAFieldCapital(int nIndex, const char* lpszTitle);
MX_API int GetSPColFixed(int nIndex);
MX_API int SetTitleCell(const int* pPos, int bSeparable, char** ppTexts);
MX_API int SearchTitLine();
MX_API int IsTittleDBLine();
MX_API int* GetTittleIntPras(int nIndex);
MX_API int GetTittleBSeparable(int nIndex);
MX_API char** GetTittleStrs(int nIndex);
MX_API int SetBorderWidth(int nWidth, int nStyle, int crColor);
MX_API int SetLineWidth(int nWidth);
MX_API int GetLineWidthNoScale();
MX_API int SetLineColor(int crColor);
MX_API int SetTablePos(int nPos);
MX_API int GetTablePos();
MX_API int SetLineDistance(int n);
MX_API int SetColToBottom(int n);
MX_API int GetAllRowNumber();

// Data, paging, display and printing.
MX_API int SetRecords(char** ppCells, int nRowCount);
MX_API int SetFileIsOpened(int bFlag);
MX_API int SetIsDispWord(int bFlag);
MX_API int SetWordAline(int nAlign);
MX_API int SetNoPrintDlg(int bFlag);
MX_API int GetIsNoPrintDlg();
MX_API int SetPrinterState(int nState);
MX_API int GetPrinterState();
MX_API int GetStartPrtPage();
MX_API int GetEndPrtPage();
MX_API int GetRowCountPerPage();
MX_API int GetCurrentPageNo();
MX_API int GetTottalPage();
MX_API int GetRowHeight();
MX_API int GetLineCountEveryPrintPage(CDC* pDC);
MX_API int QPPrevScreenDisplay(HDC hDC);
MX_API int QPScreenDisplay(HDC hDC);
MX_API int QPEndScreenDisplay();
MX_API int FirstPageReady(int* pPage);
MX_API int LastPageReady(int* pPage);
MX_API int DefinitePageReady(int nPage, int* pPage);
MX_API int PriorPageReady(int* pPage);
MX_API int NextPageReady(int* pPage);
MX_API int QPPrint(HWND hWnd);
MX_API int QPPrevPrint(HWND hWnd);
MX_API int QPPrintDisplay(int nUnused);
MX_API int QPEndPrint();

// Saved report file sections, in the order 1..4 for both directions.
MX_API void SeriDisp(CRptArchive* pArchive);
MX_API void SeriBottomTitle(CRptArchive* pArchive);
MX_API void SeriTopTitle(CRptArchive* pArchive);
MX_API void SeriPage(CRptArchive* pArchive);

// ODBC data source and template readers.
MX_API int Odbc_ConnectToSource(const char* lpszDsn, const char* lpszUser, const char* lpszPassword);
MX_API int OdbcDisconnectFromSource();
MX_API int Odbc_DisconnectFromSource();
MX_API int Odbc_SetSqlStatement(const char* lpszSql);
MX_API int Odbc_CloseSqlStatement();
MX_API const char* Odbc_GetSqlStatement();
MX_API int Odbc_FetchData();
MX_API int Odbc_GetRowDiaplayWidth();
MX_API int Odbc_GetFieldRealWidth(int nField);
MX_API int OdbcGetFieldRealWidth(int nField);
MX_API const char* OdbcGetFieldCaption(int nField);
MX_API int OdbcGetFieldCount();
MX_API int Odbc_GetFieldCount();
MX_API int OdbcConnect(const char* lpszTemplate);
MX_API int DirectDrawRpt(const char* lpszTemplate);
MX_API int DrawBody(const char* lpszTemplate);

}  // extern "C"

namespace mx::qp {

// What a print dialog answers: OK or cancel, the pages (1-based, inclusive;
// 0 for all) and the copies.
struct PrintChoice
{
    bool bOk = true;
    int nFromPage = 0;
    int nToPage = 0;
    int nCopies = 1;
    std::string strOutput;  // the file "Print to File" named; empty: the printer
};
// The print dialog the engine shows while bShowPrintDlg is set. The window
// layer has no print dialog of its own yet: callers (the preview, tests)
// install one; without one the job goes to the chosen printer with every
// page and one copy, as an OK on the dialog's defaults would.
using PrintDialogHook = PrintChoice (*)(HWND hOwner, int nMaxPage, DEVMODE* pDevMode);
MX_API PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);
// The PDF file the last print job wrote when it went to the virtual printer.
MX_API const char* LastPrintFile();
// The printer the last print job went to.
MX_API const char* LastPrintPrinter();

// The printer of a run: while set, every print job of the engine goes to
// this printer with its settings (device, copies, collation, duplex, colour,
// quality, paper source) in place of the default printer; the paper size and
// orientation stay those of each job's layout. A print dialog shown during
// the run starts from these settings and its answer still decides the job.
// Cleared by ClearRunPrinter or when the scope that set it ends.
MX_API void SetRunPrinter(const DEVMODE* pDevMode);
MX_API void ClearRunPrinter();
// Whether a run printer is set; copies it to *pDevMode when one is and
// pDevMode is not null.
MX_API bool GetRunPrinter(DEVMODE* pDevMode);

// Sets the run printer for its lifetime and puts back what was set before
// (nothing, or an outer run's printer) when it ends, also by an exception.
class MX_API CRunPrinterScope
{
public:
    explicit CRunPrinterScope(const DEVMODE* pDevMode);
    ~CRunPrinterScope();
    CRunPrinterScope(const CRunPrinterScope&) = delete;
    CRunPrinterScope& operator=(const CRunPrinterScope&) = delete;

private:
    bool m_bHadPrevious = false;
    DEVMODE m_previous{};
};

// The layout as it was laid out, read back by callers that check or draw
// it: the columns and the title cells of horizontal page nHPage (empty when
// there is no such page), the steps by which the layout shrank the base font,
// and the cell texts SetRecords was given (nullptr before).
struct LaidColumn
{
    int nLeft = 0, nRight = 0, nWidth = 0, nChars = 0, nSourceCol = 0, bVisible = 1, bFixed = 0;
    std::string strTitle;
};
struct LaidTitleCell
{
    int STARTCOL = 0;
    std::string OBT;
};
MX_API std::vector<LaidColumn> HPageColumns(int nHPage);
MX_API std::vector<LaidTitleCell> HPageTitleCells(int nHPage);
MX_API int GetWordDim();
MX_API char** GetRecords();

// Parses a template colour "RGB(r,g,b)"; -1 when malformed (no message).
MX_API int ParseRptColor(const char* lpsz);

}  // namespace mx::qp
