// The report window: the hosted spreadsheet control, the add-ins and the
// ledger database, the two states, the control's events and printing.
#include "ReportView.h"

#include <ctime>
#include <memory>

#include "CommonDialogs.h"
#include "FormulaText.h"
#include "MainFrame.h"
#include "MxLibrary.h"
#include "MxPath.h"
#include "ReportApp.h"
#include "ReportDB.h"
#include "ReportDoc.h"
#include "ReportResource.h"
#include "SheetControl.h"
#include "SheetPaint.h"
#include "UiPrint.h"

// Hosts the spreadsheet control of a report window and moves it between a format state, where
// formulas are designed, and a data state, where they are computed. Entering the data state swaps
// the add-ins and asks for a recalculation; the control's start-of-recalculation event then holds
// each formula in m_held and writes back a copy with the period filled in. Returning to the format
// state restores the held formulas. The library handle, its entry points and the view count are
// shared by the views: OnInitialUpdate acquires them, and OnDestroy releases them with the last
// view that loaded the library.
class CMqCwDB;

#ifndef VK_ADD
#define VK_ADD 0x6B
#endif

namespace {

// The library that opens the ledger database, shared by the views.
HMODULE g_hSheetFuncs = nullptr;
// The three entry points point into the loaded library, so they may be called only while
// g_hSheetFuncs is held.
int (*g_pfnOpenDatabase)() = nullptr;
int (*g_pfnCloseDatabase)() = nullptr;
CMqCwDB* (*g_pfnGetCurrentDB)() = nullptr;
// Counts the views whose LoadLibrary call succeeded, not every open view; m_bLoadedFuncs records
// whether a view is among them.
int g_nViewCount = 0;

// The period placeholders in storage form, with their quotes: 年, 月, 季.
const char kYearHolder[] = "\"~c4ea\"";
const char kMonthHolder[] = "\"~d4c2\"";
const char kQuarterHolder[] = "\"~bcbe\"";

// Ends because the digits put in hold no quote: each pass takes one quoted placeholder away and
// cannot create an endless supply of new ones.
CString ReplaceAll(CString text, const char* pattern, int value)
{
    CString number;
    number.Format("%d", value);
    while (text.Find(pattern) >= 0)
        text = ReplaceFirst(text, pattern, number);
    return text;
}

// Each field falls back on its own to today's value, so a settings file that names only the year
// still gets the current month and day.
ReportDate ReadReportDate()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    ReportDate d;
    // The tm structure counts years from 1900 and months from 0, hence the two offsets.
    d.nYear = ReportIniInt("Date", "Year", local.tm_year + 1900);
    d.nMonth = ReportIniInt("Date", "Month", local.tm_mon + 1);
    d.nDay = ReportIniInt("Date", "Day", local.tm_mday);
    // Integer division groups the months by three: month 5 gives 7 / 3 = 2 and code 22, month 12
    // gives 14 / 3 = 4 and code 24. It uses the month just read, so a month from the settings file
    // moves the quarter too.
    d.nQuarterCode = (d.nMonth + 2) / 3 + 20;
    return d;
}

}  // namespace

IMPLEMENT_DYNCREATE(CReportView, CView)

BEGIN_MESSAGE_MAP(CReportView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CReportView, CView)
ON_EVENT(CReportView, IDC_BOOK, kSheetEvDblClick, OnBookDblClick, VTS_I4 VTS_I4)
ON_EVENT(CReportView, IDC_BOOK, kSheetEvSelChange, OnBookSelChange, VTS_NONE)
ON_EVENT(CReportView, IDC_BOOK, kSheetEvEndEdit, OnBookEndEdit, VTS_PBSTR VTS_PI2)
ON_EVENT(CReportView, IDC_BOOK, kSheetEvStartRecalc, OnBookStartRecalc, VTS_NONE)
ON_EVENT(CReportView, IDC_BOOK, kSheetEvRClick, OnBookRClick, VTS_I4 VTS_I4)
ON_EVENT(CReportView, IDC_BOOK, kSheetEvModified, OnBookModified, VTS_NONE)
ON_EVENT(CReportView, IDC_BOOK, kSheetEvKeyDown, OnBookKeyDown, VTS_PI2 VTS_I2)
END_EVENTSINK_MAP()

CReportView::CReportView() : m_date(ReadReportDate()) {}

// m_pMenu is null except while OnBookRClick shows its popup, and deleting null does nothing.
CReportView::~CReportView() { delete m_pMenu; }

// The cast is unchecked: the view has to be paired with a CReportDoc. A view without a document
// yields null, which callers test for.
CReportDoc* CReportView::GetDocument() const { return static_cast<CReportDoc*>(m_pDocument); }

int CReportView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // The control starts with an empty rectangle; OnInitialUpdate shows it and gives it the client
    // area. Returning -1 makes the creation of the view's window fail.
    if (!m_book.Create(this, IDC_BOOK, FALSE, CRect(0, 0, 0, 0)))
        return -1;
    return 0;
}

void CReportView::OnSize(UINT, int cx, int cy)
{
    // A size message may come while the control has no window yet. SWP_NOMOVE makes the two zero
    // coordinates irrelevant.
    if (m_book.m_hWnd)
        m_book.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE);
}

// The control paints itself, so nothing is drawn here. The BeginPaint and EndPaint pair is still
// needed to validate the update region; without it Windows would keep sending WM_PAINT.
void CReportView::OnPaint()
{
    PAINTSTRUCT ps;
    BeginPaint(&ps);
    EndPaint(&ps);
}

void CReportView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    m_book.ShowWindow(SW_SHOW);
    CRect r;
    GetClientRect(&r);
    m_book.SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOMOVE);
    if (GetDocument() && GetDocument()->m_bBlank)
        ApplyBlankDefaults();
    ShowStateButtons();

    // The format state's add-in answers every ledger function with a fixed
    // text, which is what a formula cell shows while the report is designed,
    // whatever its expression (two such texts added are no error); the data
    // state's computes from the ledger.
    const CString folder = mx::ProgramFolder();
    m_nDesignAddIn = m_book.AddInRegister(mx::JoinPath(folder.GetString(), "SheetFuncs2.dll"), TRUE);
    m_book.AddInForCell(m_nDesignAddIn, TRUE);
    const CString funcs = mx::JoinPath(folder.GetString(), "SheetFuncs.dll");
    if (HMODULE lib = ::LoadLibrary(funcs)) {
        if (!g_hSheetFuncs)
            g_hSheetFuncs = lib;
        else
            ::FreeLibrary(lib);  // the shared handle holds it
        m_nDataAddIn = m_book.AddInRegister(funcs, FALSE);
        m_bLoadedFuncs = TRUE;
        ++g_nViewCount;
        // Only a view that finds no open database resolves the entry points and opens it; later
        // views share g_pReportDB. If an export is missing or the opening fails, the pointer stays
        // null and the next view to load the library tries again.
        if (!g_pReportDB) {
            g_pfnOpenDatabase = reinterpret_cast<int (*)()>(::GetProcAddress(g_hSheetFuncs, "OpenDatabase"));
            g_pfnCloseDatabase = reinterpret_cast<int (*)()>(::GetProcAddress(g_hSheetFuncs, "CloseDatabase"));
            g_pfnGetCurrentDB = reinterpret_cast<CMqCwDB* (*)()>(::GetProcAddress(g_hSheetFuncs, "GetCurrentDB"));
            if (g_pfnOpenDatabase && g_pfnCloseDatabase && g_pfnGetCurrentDB && g_pfnOpenDatabase())
                g_pReportDB = g_pfnGetCurrentDB();
        }
    }
    SetStatusText(CellStatusText(1, 1));
}

void CReportView::ApplyBlankDefaults()
{
    m_book.PutLong(kSheetDispSetting101, 1);
    m_book.PutLong(kSheetDispSetting110, 0);
    m_book.PutText(kSheetDispTitle, "翎澈报表");
    m_book.PutLong(kSheetDispSetting23, FALSE);
    m_book.PutLong(kSheetDispMaxRow, 25);
    m_book.PutLong(kSheetDispMaxCol, 5);
    m_book.SetHeadingMode(TRUE, TRUE, TRUE);
    m_book.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
    m_book.Select(-1, -1, -1, -1);
    m_book.PutLong(kSheetDispSetting1308, 1);
    // Both sizes are read before anything is scaled, so the factors below apply to the control's
    // initial sizes.
    const short h = m_book.RowHeight(1);
    const short w = m_book.ColWidth(1);
    m_book.SetProtection(FALSE, FALSE);
    m_book.PutLong(kSheetDispColWidthDefault, static_cast<LONG>(h * 1.3));
    m_book.PutLong(kSheetDispRowHeightDefault, static_cast<LONG>(w * 0.8));
    // The cast drops the fraction: a height of 255 becomes 331, not 331.5.
    m_book.SetRowHeights(-1, -1, static_cast<short>(h * 1.3), TRUE);
    m_book.SetColWidths(-1, -1, static_cast<short>(w * 1.6), TRUE);
    m_book.SetDefaultFont("宋体", 9);
    m_book.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
    m_book.SetFocus();
    m_book.PutText(kSheetDispNumberFormat, "#,##0.00");
    m_book.Select(1, 1, 1, 1);
    m_book.PutLong(kSheetDispSetting6, 1);
    m_book.PutLong(kSheetDispSetting25, 1);
    m_book.PutText(kSheetDispPrintHeader, "");
    m_book.PutText(kSheetDispPrintFooter, "");
    m_book.PutLong(kSheetDispSetting101, 0);
    // Set only after the settings above, because OnBookModified ignores its event while this is
    // FALSE; setting up a blank report therefore does not mark it as changed.
    m_bStarTitle = TRUE;
    m_book.Call(kSheetDispRefresh);
}

void CReportView::ShowStateButtons()
{
    // The tool bar offers the state that is not the current one.
    if (CMainFrame* f = ReportMainFrame()) {
        f->m_wndToolBar.HideButton(ID_FORMAT_STATE, m_bFormatMode);
        f->m_wndToolBar.HideButton(ID_DATA_STATE, !m_bFormatMode);
    }
}

void CReportView::SetStatusText(const CString& strText)
{
    if (CMainFrame* f = ReportMainFrame())
        f->SetMessageText(strText);
}

// SendMessage returns only after WindowProc has handled the message, so the document's flag is
// already set when the caller goes on.
void CReportView::MarkModified() { SendMessage(WM_REPORT_MODIFIED); }

LRESULT CReportView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_REPORT_MODIFIED && GetDocument())
        GetDocument()->SetModifiedFlag(TRUE);
    return CView::WindowProc(message, wParam, lParam);
}

void CReportView::OnDataState()
{
    m_book.AddInEnable(m_nDesignAddIn, FALSE);
    // Has to be cleared before the recalculation below: OnBookStartRecalc returns at once in the
    // format state, and the period placeholders would stay in the formulas.
    m_bFormatMode = FALSE;
    ShowStateButtons();
    // Filled cells become read-only, empty ones stay open for input.
    m_book.PutLong(kSheetDispRepaint, 0);
    const LONG rows = m_book.MaxRow(), cols = m_book.MaxCol();
    for (LONG r = 1; r <= rows; ++r)
        for (LONG c = 1; c <= cols; ++c) {
            // Judged before the recalculation, so figures that arrive later do not change which
            // cells are locked. SetProtection names no cell, which is why the active cell is moved
            // first.
            const BOOL filled = !m_book.TextRC(r, c).IsEmpty();
            m_book.SetActiveCell(r, c);
            m_book.SetProtection(filled, FALSE);
        }
    m_book.PutLong(kSheetDispRepaint, 1);
    m_book.PutBool(kSheetDispEnableProtection, TRUE);
    m_book.PutLong(kSheetDispSetting1447, 0);
    m_book.AddInEnable(m_nDataAddIn, TRUE);
    m_book.PutLong(kSheetDispSetting55, 1);
    m_book.Call(kSheetDispRecalc);
    m_book.SetActiveCell(1, 1);
    MarkModified();
}

void CReportView::RestoreHeld()
{
    // Every cell gets back its own formula, on whatever sheet it stands.
    const LONG active = m_book.GetLong(kSheetDispSheet);
    LONG shown = active;
    // The map is ordered by sheet, then row, then column, so each sheet is selected at most once.
    // With sheet 1 active and formulas held on sheets 1 and 3, the loop switches once to 3 and the
    // end of the method switches back to 1.
    for (const auto& [key, formula] : m_held) {
        const auto [sheet, row, col] = key;
        if (sheet != shown) {
            m_book.PutLong(kSheetDispSheet, sheet);
            shown = sheet;
        }
        m_book.PutFormulaRC(row, col, formula);
    }
    // Emptying the map makes a repeated call harmless: there is nothing left to write over the
    // cells.
    m_held.clear();
    if (shown != active)
        m_book.PutLong(kSheetDispSheet, active);
}

void CReportView::OnFormatState()
{
    m_book.AddInEnable(m_nDataAddIn, FALSE);
    // Set before the formulas are written back, so that a recalculation started by those writes
    // leaves OnBookStartRecalc early instead of filling m_held while RestoreHeld walks through it.
    m_bFormatMode = TRUE;
    ShowStateButtons();
    RestoreHeld();
    m_book.AddInEnable(m_nDesignAddIn, TRUE);
    m_book.PutBool(kSheetDispEnableProtection, FALSE);
    m_book.Call(kSheetDispRecalc);
    MarkModified();
}

// The quotes are part of each placeholder and go with it, so a text argument becomes a number: for
// month 5 the month holder turns into a bare 5 and the quarter holder into 22. A formula without
// placeholders comes back unchanged.
CString CReportView::SubstitutePeriods(const CString& strFormula, const ReportDate& date)
{
    CString f = ReplaceAll(strFormula, kYearHolder, date.nYear);
    f = ReplaceAll(f, kMonthHolder, date.nMonth);
    return ReplaceAll(f, kQuarterHolder, date.nQuarterCode);
}

void CReportView::OnBookStartRecalc()
{
    if (m_bFormatMode)
        return;
    m_book.PutLong(kSheetDispSetting34, 0);
    const LONG active = m_book.GetLong(kSheetDispSheet);
    // On a second recalculation the cells still contain the dated formulas of the first. Without
    // restoring the originals here, the loop would hold those dated copies and the placeholders
    // would be lost.
    RestoreHeld();
    const LONG sheets = m_book.GetLong(kSheetDispNumSheets);
    for (LONG s = 1; s <= sheets; ++s) {
        m_book.PutLong(kSheetDispSheet, s);
        const LONG rows = m_book.MaxRow(), cols = m_book.MaxCol();
        for (LONG r = 1; r <= rows; ++r)
            for (LONG c = 1; c <= cols; ++c) {
                const CString formula = m_book.FormulaRC(r, c);
                if (formula.IsEmpty())
                    continue;
                // Formulas without a placeholder are held as well; only the write below is limited
                // to those that the substitution changed.
                m_held[{static_cast<int>(s), static_cast<int>(r), static_cast<int>(c)}] = formula;
                const CString dated = SubstitutePeriods(formula, m_date);
                if (dated != formula)
                    m_book.PutFormulaRC(r, c, dated);
            }
    }
    // The loop leaves the last sheet selected, so the user's sheet is selected again.
    m_book.PutLong(kSheetDispSheet, active);
    m_book.PutLong(kSheetDispSetting55, 0);
    m_book.PutLong(kSheetDispSetting34, 1);
}

CString CReportView::CellStatusText(LONG nRow, LONG nCol)
{
    const CString ref = m_book.Ref(nRow, nCol, FALSE);
    CString content = m_book.FormulaRC(nRow, nCol);
    if (content.IsEmpty())
        content = m_book.FormattedTextRC(nRow, nCol);
    else if (m_bFormatMode)
        content = DecodeFormulaText(content);
    else {
        // In the data state the cell may contain a dated copy, so the held original is shown, with
        // its placeholders. A formula that is not held is shown as the cell has it.
        const int sheet = static_cast<int>(m_book.GetLong(kSheetDispSheet));
        auto it = m_held.find({sheet, static_cast<int>(nRow), static_cast<int>(nCol)});
        if (it != m_held.end())
            content = DecodeFormulaText(it->second);
    }
    CString text;
    text.Format("  %s = %s", ref.GetString(), content.GetString());
    return text;
}

void CReportView::OnBookSelChange()
{
    LONG r = 1, c = 1;
    m_book.GetActiveCell(r, c);
    SetStatusText(CellStatusText(r, c));
}

void CReportView::OnBookDblClick(LONG nRow, LONG nCol)
{
    if (!m_book.FormulaRC(nRow, nCol).IsEmpty())
        OnCellFormula();
    else
        m_book.StartEdit(FALSE, TRUE, TRUE);
}

void CReportView::OnBookEndEdit(BSTR*, SHORT*) { MarkModified(); }

void CReportView::OnBookModified()
{
    CReportDoc* doc = GetDocument();
    if (!m_bStarTitle || !doc)
        return;
    const CString title = doc->GetTitle();
    // The test keeps repeated events from adding a second star.
    if (title.Right(1) != "*")
        doc->SetTitle(title + "*");
    doc->SetModifiedFlag(TRUE);
}

void CReportView::OnBookKeyDown(SHORT* pKey, SHORT)
{
    if (!pKey)
        return;
    if (*pKey == 187) {
        OnCellFormula();
        return;
    }
    if (*pKey == VK_DELETE) {
        LONG r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        m_book.GetSelection(r1, c1, r2, c2);
        // Only a selection of more than one cell is cleared here: A1 to A3 differs in its rows and
        // is handled, while for a single cell the key is passed on unchanged.
        if (r1 != r2 || c1 != c2) {
            m_book.Clear(3);
            *pKey = 0;
        }
    }
}

BOOL CReportView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ADD) {
        OnCellFormula();
        // TRUE ends the handling of the message, so the plus key of the number pad is not also
        // dispatched to the focused window.
        return TRUE;
    }
    return CView::PreTranslateMessage(pMsg);
}

void CReportView::OnBookRClick(LONG, LONG)
{
    if (!m_bFormatMode)
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_CONTEXT))
        return;
    // The popup belongs to menu, which therefore has to live until TrackPopupMenu has returned.
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    m_pMenu = new CSpawnMenu;
    m_pMenu->LoadToolBarResource(IDR_MAINFRAME);
    m_pMenu->RemapMenu(popup);
    if (CFrameWnd* f = GetParentFrame())
        f->UpdateMenuItems(popup);
    POINT pt{};
    ::GetCursorPos(&pt);
    // The call returns once the popup is closed, so the helper that draws it can be deleted right
    // after.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt.x, pt.y, this);
    delete m_pMenu;
    m_pMenu = nullptr;
}

namespace {

// A4 less the printer's margins (0.75 in left and right), in inches.
constexpr double kPortraitWidth = 8.27 - 1.5, kLandscapeWidth = 11.69 - 1.5;

// The width of the report's columns in inches, as the printed page takes it.
double ReportWidthInches(CReportBook& book)
{
    CSheetControl* ctl = book.Control();
    // A width of 0 fails the landscape test in OnPreparePrinting, so the orientation stays as it
    // was.
    if (!ctl)
        return 0;
    const CSheetSheet& s = ctl->Book().Sheet();
    int px = 0;
    for (int c = 1; c <= book.MaxCol(); ++c)
        px += SheetColPixels(s, c);
    // Column widths are counted at 96 pixels to the inch: 960 pixels make 10 inches.
    return px / 96.0;
}

}  // namespace

// Printing asks where and how with the print dialog, and pages through the
// sheet as the control paginates it; a report too wide for a portrait page
// but not for a landscape one (the balance sheet) is offered landscape, so
// that it prints on one page across.
BOOL CReportView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The area runs to the sheet's last row and column; 25 rows and 5 columns give A1:E25.
    m_book.PutText(kSheetDispPrintArea, "A1:" + m_book.Ref(m_book.MaxRow(), m_book.MaxCol(), FALSE));
    m_book.PutLong(kSheetDispSetting35, 0);
    // A print dialog supplied by the caller keeps its settings, orientation included.
    if (!pInfo->m_pPD) {
        pInfo->m_pPD = std::make_unique<CPrintDialog>(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION |
                                                                 PD_RETURNDC);
        mx::ui::DefaultDevMode(&pInfo->m_pPD->m_devMode);
        const double width = ReportWidthInches(m_book);
        // The limits are 6.77 and 10.19 inches. A report of 10 inches is turned to landscape; one
        // of 6 fits upright, and one of 11 fits neither way, so both keep the default orientation.
        if (width > kPortraitWidth && width <= kLandscapeWidth) {
            // A DEVMODE member counts only when its bit is set in dmFields.
            pInfo->m_pPD->m_devMode.dmFields |= DM_ORIENTATION;
            pInfo->m_pPD->m_devMode.dmOrientation = DMORIENT_LANDSCAPE;
        }
    }
    return DoPreparePrinting(pInfo);
}

void CReportView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // The base class sets m_bContinuePrinting too, so it has to run first for the value below to
    // stand. With three pages, pages 2 and 3 pass the test and page 4 ends the job.
    CView::OnPrepareDC(pDC, pInfo);
    // The first page tells the count; the pages after the last are none.
    if (pInfo && pInfo->m_nCurPage > 1)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= pInfo->GetMaxPage();
}

void CReportView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pInfo || !pDC)
        return;
    short pages = 1;
    m_book.PreviewPage(pDC->GetSafeHdc(), static_cast<short>(pInfo->m_nCurPage), &pages);
    // A count of zero or less becomes one page; cast directly, a negative count would turn into a
    // huge page number.
    pInfo->SetMaxPage(pages > 0 ? static_cast<UINT>(pages) : 1u);
}

void CReportView::OnDestroy()
{
    CView::OnDestroy();
    if (!m_bLoadedFuncs)
        return;
    // Clearing the flag keeps a view from being counted down twice.
    m_bLoadedFuncs = FALSE;
    // The last view that loaded the library closes the database.
    if (--g_nViewCount == 0) {
        // The database is closed before the library is freed, because the closing function lives
        // in that library. Clearing the pointers lets a report opened later resolve them again and
        // reopen the database.
        if (g_pReportDB && g_pfnCloseDatabase && g_pfnCloseDatabase()) {
            g_pReportDB = nullptr;
            g_pfnCloseDatabase = nullptr;
            g_pfnOpenDatabase = nullptr;
            g_pfnGetCurrentDB = nullptr;
        }
        if (g_hSheetFuncs) {
            ::FreeLibrary(g_hSheetFuncs);
            g_hSheetFuncs = nullptr;
        }
    }
}

// Works on a separate control so that turning formulas into plain texts and numbers leaves the
// user's sheet untouched. Figures are read from m_book, which has the add-ins registered and its
// results computed; pError may be null.
BOOL CReportView::WriteShownCopy(LPCSTR lpszPath, short nFileType, BOOL bFormulaTexts, CString* pError)
{
    CReportBook copy;
    if (!copy.Create(this, IDC_TEMPBOOK, FALSE, CRect(0, 0, 0, 0))) {
        if (pError)
            *pError = "不能创建临时表格";
        return FALSE;
    }
    copy.CopyAll(m_book.WorkbookHandle());
    const LONG rows = m_book.MaxRow(), cols = m_book.MaxCol();
    copy.PutLong(kSheetDispMaxRow, rows);
    copy.PutLong(kSheetDispMaxCol, cols);
    copy.Select(1, 1, rows, cols);
    // Protection is taken off the copy before its cells are overwritten, since the data state
    // locks filled cells.
    copy.SetProtection(FALSE, FALSE);
    copy.PutBool(kSheetDispEnableProtection, FALSE);
    for (LONG r = 1; r <= rows; ++r)
        for (LONG c = 1; c <= cols; ++c) {
            CString text;
            // Formula texts take precedence over the number case below, whatever the file type. In
            // the data state the flag has no effect and the shown figures are written.
            if (bFormulaTexts && m_bFormatMode) {
                const CString formula = copy.FormulaRC(r, c);
                text = formula.IsEmpty() ? copy.FormattedTextRC(r, c) : DecodeFormulaText(formula);
            } else if (nFileType == kFileExcel && m_book.TypeRC(r, c) == kTypeNumber) {
                // A workbook keeps a figure a number, shown in the cell's own
                // format (its formatted text was stored as text).
                copy.PutNumberRC(r, c, m_book.NumberRC(r, c));
                continue;
            } else
                text = m_book.FormattedTextRC(r, c);
            copy.PutTextRC(r, c, text);
        }
    const BOOL ok = copy.Write(lpszPath, nFileType, pError);
    copy.DestroyWindow();
    return ok;
}
