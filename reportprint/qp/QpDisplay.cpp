// Pages of the layout: the cell texts, rows per page and the page count, the
// current page and its five moves, drawing one page on any device context,
// and the print job over a range of pages and copies.
#include "MxCodePage.h"
#include "MxFormat.h"
#include "MxMessageBox.h"
#include "QpStateInt.h"
#include "UiPrint.h"

#include <algorithm>
#include <cstring>

namespace mx::qp {
namespace {

// Splits the rows held in the shared PageEngineState into pages, draws the current page on a
// device context, and runs the same drawing against a printer. QPPrevScreenDisplay measures how
// many rows fit and sets the page count; a page move then picks the first row, and QPScreenDisplay
// draws from that state. Printing reuses both steps: QPPrevPrint opens the device and saves the
// paging, QPPrintDisplay moves and draws page by page, and QPEndPrint puts the saved paging back.
// Rows per page must therefore be known before a job starts.
PrintDialogHook g_printDialog = nullptr;
bool g_bRunPrinter = false;  // a run's printer is set: jobs start from g_runPrinter
DEVMODE g_runPrinter{};
CDC g_printerDC;  // the engine's device-context object a job's printer attaches to

// Common tail of the page moves: clamp the first row, rows on the page.
int MakeCurrent(int* pPage, bool bClamp)
{
    PageEngineState& s = State();
    // A first row past the data falls back to the last row, or to 0 when there are fewer than two
    // rows.
    if (bClamp && s.nFirstRow >= s.nRowCount)
        s.nFirstRow = s.nRowCount < 2 ? 0 : s.nRowCount - 1;
    // With 25 rows, 10 per page and first row 20, 5 remain, so nRowsOnPage is 5 and bLastPage is
    // 1. A final page that is exactly full counts as last too, because the test below is >=.
    int remaining = s.nRowCount - s.nFirstRow;
    s.nRowsOnPage = std::min(s.nRowsPerPage, remaining);
    s.bLastPage = s.nRowsPerPage >= remaining ? 1 : 0;
    if (pPage)
        *pPage = s.nCurrentPage;
    return 1;
}

// Fails silently while no rows per page have been measured, but reports error 28 when the
// measurement is there and the page count is zero.
bool CanMove()
{
    PageEngineState& s = State();
    if (s.nRowsPerPage <= 0)
        return false;
    if (s.nTotalPages <= 0)
        return ReportError(28), false;
    return true;
}

// With two or more entries in hPages, each page of rows prints once for every entry after the
// first: 3 entries and 4 pages of rows give (3 - 1) * 4 = 8 printed pages.
int PrintedPages()
{
    PageEngineState& s = State();
    int hp = static_cast<int>(s.hPages.size());
    return hp < 2 ? s.nTotalPages : (hp - 1) * s.nTotalPages;
}

void ReleaseJob()
{
    PageEngineState& s = State();
    if (g_printerDC.m_hDC) {
        // The output file and printer name are looked up through the device handle, so both must
        // be read before DeleteDC. An empty file name keeps the one from the previous job.
        std::string f = mx::ui::LastPrintedFile(g_printerDC.m_hDC);
        if (!f.empty())
            s.strLastPrintFile = f;
        s.strLastPrinter = mx::ui::PrinterOfDC(g_printerDC.m_hDC);
        g_printerDC.DeleteDC();
    }
    s.pPrinterDC = nullptr;
}

}  // namespace
}  // namespace mx::qp

using namespace mx::qp;

namespace mx::qp {

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook)
{
    PrintDialogHook old = g_printDialog;
    g_printDialog = hook;
    return old;
}

const char* LastPrintFile()
{
    return State().strLastPrintFile.c_str();
}

const char* LastPrintPrinter()
{
    return State().strLastPrinter.c_str();
}

// Keeps its own copy of the DEVMODE, so the caller's may go away afterwards. Null means the same
// as ClearRunPrinter.
void SetRunPrinter(const DEVMODE* pDevMode)
{
    if (!pDevMode) {
        ClearRunPrinter();
        return;
    }
    g_runPrinter = *pDevMode;
    // Ends the fixed-size name array by force, which also means the strncpy below, one byte
    // shorter than the array, cannot leave it unterminated.
    g_runPrinter.dmDeviceName[CCHDEVICENAME - 1] = '\0';
    if (!g_runPrinter.dmDeviceName[0])
        std::strncpy(g_runPrinter.dmDeviceName, mx::CutBytes(mx::ui::DefaultPrinterName(), CCHDEVICENAME - 1).c_str(),
                     CCHDEVICENAME - 1);
    g_bRunPrinter = true;
}

void ClearRunPrinter()
{
    g_bRunPrinter = false;
    g_runPrinter = DEVMODE{};
}

bool GetRunPrinter(DEVMODE* pDevMode)
{
    if (g_bRunPrinter && pDevMode)
        *pDevMode = g_runPrinter;
    return g_bRunPrinter;
}

// Saves the run printer before replacing it, so scopes can nest and each one puts back what it
// found, including having none. Passing null clears the run printer while the scope lives.
CRunPrinterScope::CRunPrinterScope(const DEVMODE* pDevMode)
{
    m_bHadPrevious = GetRunPrinter(&m_previous);
    SetRunPrinter(pDevMode);
}

CRunPrinterScope::~CRunPrinterScope()
{
    if (m_bHadPrevious)
        SetRunPrinter(&m_previous);
    else
        ClearRunPrinter();
}

}  // namespace mx::qp

extern "C" {

// Stores the pointer without copying the cells, so the array must outlive its use here. The page
// count is not worked out again; QPPrevScreenDisplay does that.
int SetRecords(char** ppCells, int nRowCount)
{
    State().ppCells = ppCells;
    return State().nRowCount = nRowCount;
}

int SetFileIsOpened(int b)
{
    return State().bFileIsOpened = b;
}
int SetIsDispWord(int b)
{
    return State().bDispWord = b;
}

// Takes 0, 1 or 2 and returns 0; a refused value leaves the alignment alone and returns a nonzero
// number, such as 1 for 3 or -3 for -1.
int SetWordAline(int n)
{
    if (n < 0 || n > 2)
        return n - 2;
    State().nWordAlign = n;
    return 0;
}

// Nonzero lets QPPrevPrint call the print dialog hook; zero makes it start the job without asking.
int SetNoPrintDlg(int b)
{
    return State().bShowPrintDlg = b;
}
int GetIsNoPrintDlg()
{
    return State().bShowPrintDlg;
}

// While nonzero, QPPrintDisplay sends a progress message per page. The state falls back to 0 at
// the end of a job, so it has to be set again before the next one.
int SetPrinterState(int n)
{
    int old = State().nPrinterState;
    State().nPrinterState = n;
    return old;
}

int GetPrinterState()
{
    return State().nPrinterState;
}
int GetStartPrtPage()
{
    return State().nStartPrtPage;
}
int GetEndPrtPage()
{
    return State().nEndPrtPage;
}
int GetRowCountPerPage()
{
    return State().nRowsPerPage;
}
int GetCurrentPageNo()
{
    return State().nCurrentPage;
}
int GetTottalPage()
{
    return State().nTotalPages;
}
int GetRowHeight()
{
    return State().nRowHeight;
}

// Gives the data rows that fit between the fixed parts of a page, and leaves the row height in
// nRowHeight as a side effect.
int GetLineCountEveryPrintPage(CDC* pDC)
{
    PageEngineState& s = State();
    CLoMetric lometric(pDC);
    int avail = ScaleLen(s.nPageHeight) - PageFixedHeight(pDC);
    SetDispWordNo(pDC, s.nBaseFontSize, s.szBaseFontFace.c_str());
    int H = 0;
    GetTextHeight(pDC, nullptr, &H);
    DeselectWordNo(pDC);
    int rowH = H + ScaleLen(s.nLineDistance) + ScaleLen(s.nLineWidth);
    int titleRows = SearchTitLine();
    // At least one title row is set aside. With 2000 units available, rows of 60 and 2 title rows,
    // 1880 / 60 gives 31 data rows.
    avail -= rowH * (titleRows > 0 ? titleRows : 1);
    s.nRowHeight = rowH;
    return rowH > 0 ? avail / rowH : 0;
}

int QPPrevScreenDisplay(HDC hDC)
{
    PageEngineState& s = State();
    CDC* pDC = CDC::FromHandle(hDC);
    if (!pDC)
        return 0;
    int n = GetLineCountEveryPrintPage(pDC);
    // When the rows do not fill one page, the page shrinks to the row count. With no rows that is
    // 0, and the function returns 0 before the page count below could divide by it.
    if (s.nRowCount < n) {
        s.nRowsPerPage = s.nRowCount;
        s.bLastPage = 1;
    } else
        s.nRowsPerPage = n;
    s.nRowsOnPage = s.nRowsPerPage;
    if (s.nRowsPerPage <= 0)
        return 0;
    s.nCurrentPage = 0;
    // Rounds up: 25 rows at 10 per page give 34 / 10 = 3 pages.
    s.nTotalPages = (s.nRowCount + s.nRowsPerPage - 1) / s.nRowsPerPage;
    return 1;
}

int QPScreenDisplay(HDC hDC)
{
    PageEngineState& s = State();
    CDC* pDC = CDC::FromHandle(hDC);
    if (!pDC)
        return 0;
    CLoMetric lometric(pDC);
    // The drawing position restarts at the top margin for each page, before the first part is
    // drawn.
    s.nCurY = s.nTopMargin;
    DrawPageHead(pDC);
    DrawTopTitles(pDC);
    DrawTable(pDC);
    DrawBottomTitles(pDC);
    DrawPageFoot(pDC);
    return 1;
}

int QPEndScreenDisplay()
{
    return 1;
}

int FirstPageReady(int* pPage)
{
    if (!CanMove())
        return 0;
    State().nCurrentPage = 0;
    State().nFirstRow = 0;
    return MakeCurrent(pPage, true);
}

int LastPageReady(int* pPage)
{
    if (!CanMove())
        return 0;
    PageEngineState& s = State();
    s.nCurrentPage = s.nTotalPages - 1;
    s.nFirstRow = s.nRowsPerPage * s.nCurrentPage;
    return MakeCurrent(pPage, true);
}

// Page numbers here start at 0, so with 3 pages the valid range is 0 to 2; anything else reports
// error 29 and leaves the current page as it was.
int DefinitePageReady(int nPage, int* pPage)
{
    if (!CanMove())
        return 0;
    PageEngineState& s = State();
    if (nPage < 0 || nPage >= s.nTotalPages)
        return ReportError(29), 0;
    s.nCurrentPage = nPage;
    s.nFirstRow = nPage * s.nRowsPerPage;
    return MakeCurrent(pPage, true);
}

int PriorPageReady(int* pPage)
{
    PageEngineState& s = State();
    if (s.nRowsPerPage <= 0)
        return 0;
    if (s.nCurrentPage <= 0)
        return ReportError(30), 0;
    --s.nCurrentPage;
    s.nFirstRow = std::max(0, s.nFirstRow - s.nRowsPerPage);
    return MakeCurrent(pPage, false);
}

int NextPageReady(int* pPage)
{
    PageEngineState& s = State();
    if (s.nRowsPerPage == 0)
        return 0;
    if (s.nCurrentPage >= s.nTotalPages - 1)
        return ReportError(31), 0;
    ++s.nCurrentPage;
    s.nFirstRow += s.nRowsPerPage;
    return MakeCurrent(pPage, true);
}

// QPEndPrint runs only after QPPrevPrint has succeeded, so QPPrevPrint must undo its own changes
// on each failing path.
int QPPrint(HWND hWnd)
{
    if (!QPPrevPrint(hWnd)) {
        State().nPrinterState = 0;
        return 0;
    }
    QPPrintDisplay(0);
    QPEndPrint();
    return 1;
}

int QPPrevPrint(HWND hWnd)
{
    PageEngineState& s = State();
    s.hProgressWnd = hWnd;
    int pages = PrintedPages();
    DEVMODE dm;
    mx::ui::DefaultDevMode(&dm);
    int runCopies = 1;
    // GetRunPrinter must come first, because it overwrites the default printer's settings in dm
    // before the copies are read from them.
    if (GetRunPrinter(&dm) && (dm.dmFields & DM_COPIES) && dm.dmCopies > 1)
        runCopies = dm.dmCopies;
    dm.dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
    dm.dmOrientation = static_cast<short>(s.nOrientation == 2 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    dm.dmPaperSize = static_cast<short>(s.nPgSize);
    // Page size 0 means a custom sheet, described to the driver as it lies in portrait. A
    // landscape page 2970 wide and 2100 high is therefore passed as length 2970 and width 2100.
    if (s.nPgSize == 0) {
        dm.dmPaperSize = DMPAPER_USER;
        dm.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
        bool portrait = s.nOrientation != 2;
        dm.dmPaperLength = static_cast<short>(portrait ? s.nPageHeight : s.nPageWidth);
        dm.dmPaperWidth = static_cast<short>(portrait ? s.nPageWidth : s.nPageHeight);
    }
    s.nCopies = runCopies;
    s.nStartPrtPage = 0;
    s.nEndPrtPage = pages - 1;
    std::string output;
    if (s.bShowPrintDlg && g_printDialog) {
        PrintChoice c = g_printDialog(hWnd, pages, &dm);
        output = c.strOutput;
        // Clearing bPrinterDCFailed lets a caller tell a cancelled dialog from a printer that
        // could not be opened. Nothing else needs undoing, since the scale is not changed yet.
        if (!c.bOk) {
            s.bPrinterDCFailed = 0;
            return 0;
        }
        s.nCopies = std::max(1, c.nCopies);
        if (c.nFromPage > 0 && c.nToPage >= c.nFromPage) {
            s.nStartPrtPage = c.nFromPage - 1;
            // The dialog counts from 1 and the state from 0: pages 3 to 9 of 5 become 2 to 4.
            s.nEndPrtPage = std::min(c.nToPage, pages) - 1;
        }
    }
    // The engine repeats the pages once per copy itself; the device prints each once.
    dm.dmCopies = 1;
    // Printing ignores the window zoom. Each failure below must put the scale back, as QPEndPrint
    // does for a job that ran.
    s.nSavedScale = s.nWinScale;
    s.nWinScale = 100;
    if (!g_printerDC.CreateDC(nullptr, dm.dmDeviceName, output.empty() ? nullptr : output.c_str(), &dm)) {
        s.bPrinterDCFailed = 1;
        s.nWinScale = s.nSavedScale;
        ::MessageBox(nullptr, "连接打印机失败!", "", MB_OK);
        ReportError(26);
        return 0;
    }
    s.pPrinterDC = &g_printerDC;
    if (g_printerDC.StartDoc("PrintReport") <= 0) {
        ::MessageBox(nullptr, "打印机初始化错", "", MB_OK);
        ReleaseJob();
        s.nWinScale = s.nSavedScale;
        ReportError(27);
        return 0;
    }
    // Saved for QPEndPrint, since printing moves the same current page and first row that the
    // screen uses.
    s.nSavedFirstRow = s.nFirstRow;
    s.nSavedRowsPerPage = s.nRowsPerPage;
    s.nSavedCurrentPage = s.nCurrentPage;
    s.nSavedTotalPages = s.nTotalPages;
    s.bDocStarted = 1;
    s.nCurrentPage = 0;
    if (s.nRowsPerPage > 0)
        s.nTotalPages = (s.nRowCount + s.nRowsPerPage - 1) / s.nRowsPerPage;
    return 1;
}

int QPPrintDisplay(int)
{
    PageEngineState& s = State();
    int hp = static_cast<int>(s.hPages.size());
    // Each page of rows spans k printed pages. With k = 2, e = 5 is page of rows 2, part 2, and
    // its label reads 00003(2/2).
    int k = hp < 2 ? 1 : hp - 1;
    for (int copy = 0; copy < s.nCopies && s.pPrinterDC; ++copy) {
        for (int e = s.nStartPrtPage; e <= s.nEndPrtPage; ++e) {
            char label[50];
            if (hp < 2)
                mx::FormatBuf(label, sizeof label, "%05d", e);
            else
                mx::FormatBuf(label, sizeof label, "%05d(%d/%d)", e / k + 1, e % k + 1, k);
            // SendMessage returns after the window has handled the message, so passing the address
            // of the local label is valid.
            if (s.nPrinterState && s.hProgressWnd)
                ::SendMessage(s.hProgressWnd, QP_MSG_PRINTPAGE, reinterpret_cast<WPARAM>(label), s.nTotalPages);
            if (hp < 2) {
                // A page that cannot be made current is skipped before StartPage, so it produces
                // no sheet.
                if (!DefinitePageReady(e, nullptr))
                    continue;
            } else {
                if (!DefinitePageReady(e / k, nullptr))
                    continue;
                SetSPInCurPage(e % k + 1);
            }
            s.pPrinterDC->StartPage();
            QPScreenDisplay(s.pPrinterDC->m_hDC);
            // Clearing bDocStarted here keeps QPEndPrint from calling EndDoc on this document.
            if (s.pPrinterDC->EndPage() == -3) {
                s.bDocStarted = 0;
                break;
            }
        }
    }
    s.nPrinterState = 0;
    return 1;
}

int QPEndPrint()
{
    PageEngineState& s = State();
    // EndDoc has to come before ReleaseJob, which deletes the device context.
    if (s.bDocStarted && s.pPrinterDC)
        s.pPrinterDC->EndDoc();
    s.bDocStarted = 0;
    ReleaseJob();
    s.nWinScale = s.nSavedScale;
    s.nFirstRow = s.nSavedFirstRow;
    s.nRowsPerPage = s.nSavedRowsPerPage;
    s.nCurrentPage = s.nSavedCurrentPage;
    s.nTotalPages = s.nSavedTotalPages;
    // Works out nRowsOnPage and bLastPage again, which were not saved and still describe the last
    // printed page.
    DefinitePageReady(s.nCurrentPage, nullptr);
    return 1;
}

}  // extern "C"
