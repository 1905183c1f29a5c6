// The trial balance and reconciliation window and its discrepancy list (see
// CompulateDlg.h).
#include "CompulateDlg.h"

#include <cstdlib>

#include "ListPrint.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "NumberFormat.h"
#include "PeriodClose.h"
#include "SheetControl.h"
#include "TermDealQuery.h"
#include "TermDealSheet.h"
#include "TermDealWindows.h"
#include "TrialBalance.h"
#include "UiResource.h"

using namespace mx::termdeal;

namespace {

// Columns of the month sheet, counted from 1 in the order of the titles OnInitDialog gives
// LayoutSheet. The sheet's text is the state itself: an empty kColMark cell means the month is not
// marked.
constexpr int kColDate = 1, kColResult = 2, kColClosed = 3, kColMark = 4;
constexpr COLORREF kGrey = 0xC0C0C0;

// Adds the templates of both windows. Each constructor calls it, and when FirstCall returns false
// nothing is added again.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    using C = CTCompulateDlg;
    DLGTEMPLATEDATA d;
    d.nID = C::IDD;
    // Or-ed in, so the style bits DLGTEMPLATEDATA starts with are kept.
    d.dwStyle |= DS_CENTER;
    d.cx = 400;
    d.cy = 280;
    d.lpszCaption = "试算平衡";
    d.items = {
        DlgGroupBox("选择核对内容", IDC_STATIC, 4, 34, 392, 40),
        DlgCheckBox("总帐与明细帐", C::IDC_DETAIL, 12, 46, 70, 10),
        DlgCheckBox("总帐与部门帐", C::IDC_DEPT, 88, 46, 70, 10),
        DlgCheckBox("总帐与单位往来帐", C::IDC_UNIT, 164, 46, 80, 10),
        DlgCheckBox("总帐与个人往来帐", C::IDC_PERSON, 250, 46, 80, 10),
        DlgCheckBox("总帐与项目帐", C::IDC_PROJECT, 12, 60, 70, 10),
        DlgLText("双击\"是否要对帐\"栏，可以选择该月份是否要进行对帐。", IDC_STATIC, 88, 60, 300, 10),
        DlgGroupBox("", C::IDC_HOLDER, 4, 76, 392, 170),
        DlgControl("", C::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 84, 386, 158),
        DlgLText("", C::IDC_TEXT, 8, 250, 200, 10),
        DlgControl("", C::IDC_PROGRESS, "msctls_progress32", WS_VISIBLE, 8, 262, 384, 10),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);

    using E = CTCheckErrorDlg;
    DLGTEMPLATEDATA e;
    e.nID = E::IDD;
    e.dwStyle |= DS_CENTER;
    e.cx = 420;
    e.cy = 220;
    e.lpszCaption = "对帐错误信息表";
    e.items = {DlgGroupBox("", E::IDC_HOLDER, 4, 4, 412, 188),
               DlgControl("", E::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 12, 405, 176),
               DlgPushButton("打印", E::IDC_PRINT, 300, 200, 50, 14), DlgDefPushButton("退出", IDOK, 360, 200, 50, 14)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), e);
}

// The second number of each non-zero pair is a command ID inside 50000-50099, the range the
// message map sends to OnCommandRow; a button numbered outside it would not get there.
CToolBarInfo kBar[] = {{272, 50025}, {411, 50084}, {0, 0}, {412, 50026}, {0, 0}, {409, 50023}, {0, 0}, {300, 50009}, {301, 50010}};

}  // namespace

// ---- the discrepancies -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTCheckErrorDlg, CMxMiddleDialog)
ON_BN_CLICKED(CTCheckErrorDlg::IDC_PRINT, OnPrint)
END_MESSAGE_MAP()

CTCheckErrorDlg::CTCheckErrorDlg(const std::vector<CCheckError>* pErrors, CWnd* pParent)
    : CMxMiddleDialog(IDD, pParent), CProcess(this), m_pErrors(pErrors)
{
    // The base class is given only the template's ID, so the template has to be registered before
    // DoModal builds the window from it.
    RegisterTemplates();
}

void CTCheckErrorDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_sheet);
}

LRESULT CTCheckErrorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // ProcessWindowProc sees each message first; one it reports as handled never reaches the MFC
    // message map.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

BOOL CTCheckErrorDlg::OnInitDialog()
{
    // Must come first: the base call runs DoDataExchange, which binds m_sheet to its control, and
    // everything below works through m_sheet.
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    LayoutSheet(m_sheet, this, IDC_HOLDER, {15, 10, 20, 10, 15, 15, 15},
                {"对帐方式", "期间", "科目", "辅助项", "总帐数值", "明细帐数值", "说明"});
    CQueryRows set;
    CString sql;
    // Nothing of the row is shown. The query only tests that the account set can be read, and
    // m_nRows is taken from the list only after that succeeds.
    sql.Format("SELECT sAccId FROM zAccountM WHERE lId = %d", static_cast<int>(g_lAccountId));
    if (!SelectYear() || !QueryRows(sql, set) || set.empty()) {
        AfxMessageBox("数据库数据有误", MB_OK | MB_ICONINFORMATION);
    } else if (m_pErrors) {
        m_nRows = static_cast<int>(m_pErrors->size());
    }
    // At least one row is kept whatever the count: with 0 discrepancies the sheet gets 1 row,
    // which is then hidden.
    m_sheet.SetMaxRow(m_nRows > 0 ? m_nRows : 1);
    if (m_nRows == 0)
        m_sheet.SetRowHidden(1, TRUE);
    for (int i = 0; i < m_nRows; ++i) {
        const CCheckError& e = (*m_pErrors)[static_cast<size_t>(i)];
        const LONG r = i + 1;
        m_sheet.SetTextRC(r, 1, CheckKindText(e.nKind));
        m_sheet.SetTextRC(r, 2, e.strPeriod);
        m_sheet.SetTextRC(r, 3, e.strCode);
        m_sheet.SetTextRC(r, 4, e.strItem);
        m_sheet.SetNumberRC(r, 5, e.dLedger);
        m_sheet.SetNumberRC(r, 6, e.dDetail);
        m_sheet.SetTextRC(r, 7, CheckSideText(e.nSide));
    }
    const LONG last = m_nRows > 0 ? m_nRows : 1;
    // The number format goes to the selected cells, so columns 5 and 6 are selected first; the
    // selection then returns to the first cell.
    m_sheet.SetSelection(1, 5, last, 6);
    m_sheet.SetNumberFormat("#,##0.00");
    m_sheet.SetSelection(1, 1, 1, 1);
    return TRUE;
}

// Columns 5 and 6 print their figure with two decimals and separators, a 0
// as an empty cell; the others their text.
int CTCheckErrorDlg::Print()
{
    CPrintLayout layout;
    if (!SelectYear() || !ReadPrintLayout(29, layout))
        return 0;
    CPrintList list;
    list.colAligns = {{4, 2}, {5, 2}};
    for (LONG r = 1; r <= m_nRows; ++r)
        for (size_t k = 0; k < layout.titles.size(); ++k) {
            const LONG c = static_cast<LONG>(k + 1);
            CString text;
            // k counts from 0, so 4 and 5 are sheet columns 5 and 6, the ledger and detail
            // figures.
            if (k == 4 || k == 5) {
                const double v = m_sheet.GetNumberRC(r, c);
                if (v != 0)
                    ftoaWithSap(v, 2, text);
            } else {
                text = m_sheet.GetTextRC(r, c);
            }
            // Pushed even when empty: the cells form one flat list, row after row, and a skipped
            // one would shift all that follow.
            list.cells.push_back(text);
        }
    // Without discrepancies the list still gets one blank row, with a cell for each title.
    if (m_nRows == 0)
        list.cells.resize(layout.titles.size());
    return PrintLayoutList(29, list, 0, this);
}

// ---- the window ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTCompulateDlg, CMxMiddleDialog)
ON_COMMAND_RANGE(50000, 50099, OnCommandRow)
ON_CONTROL_RANGE(BN_CLICKED, CTCompulateDlg::IDC_DETAIL, CTCompulateDlg::IDC_DETAIL, OnCheckBox)
ON_CONTROL_RANGE(BN_CLICKED, CTCompulateDlg::IDC_DEPT, CTCompulateDlg::IDC_PROJECT, OnCheckBox)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CTCompulateDlg, CMxMiddleDialog)
ON_EVENT(CTCompulateDlg, CTCompulateDlg::IDC_SHEET, kSheetEvClick, OnClickSheet, VTS_I4 VTS_I4)
ON_EVENT(CTCompulateDlg, CTCompulateDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickSheet, VTS_I4 VTS_I4)
ON_EVENT(CTCompulateDlg, CTCompulateDlg::IDC_SHEET, kSheetEvKeyDown, OnKeyDownSheet, VTS_PI2 VTS_I2)
END_EVENTSINK_MAP()

CTCompulateDlg::CTCompulateDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this)
{
    RegisterTemplates();
}

void CTCompulateDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_sheet);
    // The five flags follow the boxes only when UpdateData(TRUE) runs, which OnCheckBox and
    // CheckBooks do before reading them.
    DDX_Check(pDX, IDC_DETAIL, m_bCheckDetail);
    DDX_Check(pDX, IDC_DEPT, m_bCheckDept);
    DDX_Check(pDX, IDC_UNIT, m_bCheckUnit);
    DDX_Check(pDX, IDC_PERSON, m_bCheckPerson);
    DDX_Check(pDX, IDC_PROJECT, m_bCheckProject);
}

BOOL CTCompulateDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    // The toolbar comes before the EnableCommand calls below, which do nothing without one. Check
    // stays disabled until a month is marked and a box ticked, the error list until a check finds
    // something.
    DrawAToolBar(kBar, static_cast<int>(sizeof kBar / sizeof kBar[0]));
    LayoutSheet(m_sheet, this, IDC_HOLDER, {15, 15, 10, 14}, {"对帐日期", "对帐结果", "是否结帐", "是否要对帐"});
    LoadMonths();
    EnableCommand(kCmdErrors, false);
    EnableCommand(kCmdCheck, false);
    return TRUE;
}

LRESULT CTCompulateDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    // Taken here because a dialog's default handling turns WM_CLOSE into a cancel, which would end
    // the window without WriteResults.
    if (message == WM_CLOSE) {
        // Only the exit command and the close box keep the results.
        WriteResults();
        EndDialog(IDOK);
        return 0;
    }
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

void CTCompulateDlg::EnableCommand(UINT nID, bool bEnable)
{
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->EnableButton(static_cast<int>(nID), bEnable);
}

// The account set's row and its periods in byPeroid order; the months
// before the start month shaded and left without marks.
void CTCompulateDlg::LoadMonths()
{
    // m_months and m_labels run parallel to the sheet: index i belongs to row i + 1. After a
    // failed load both stay empty, so ToggleMark refuses every row and CheckBooks finds no month
    // to check.
    m_months.clear();
    m_labels.clear();
    const auto fail = [this] {
        MessageBeep(MB_ICONQUESTION);
        m_sheet.SetMaxRow(1);
        m_sheet.SetRowHidden(1, TRUE);
    };
    CQueryRows set;
    CString sql;
    sql.Format("SELECT sAccId, sGrade, dtBegin FROM zAccountM WHERE lId = %d", static_cast<int>(g_lAccountId));
    if (!SelectYear() || !QueryRows(sql, set) || set.empty())
        return fail();
    m_strAccId = set[0][0];
    SetDlgItemText(IDC_TEXT, set[0][1]);
    const CString& begin = set[0][2];
    // Characters 6 and 7 of the date text are the month: "2024-03-01" gives 3. A text too short to
    // hold them counts as January.
    m_nStartMonth = begin.GetLength() >= 7 ? std::atoi(begin.Mid(5, 2).GetString()) : 1;
    std::vector<CPeriod> periods;
    if (!CPeriodClose(g_pDB, m_strAccId).ReadPeriods(periods) || periods.empty())
        return fail();
    const LONG n = static_cast<LONG>(periods.size());
    m_sheet.SetMaxRow(n);
    m_sheet.SetShowRowHeading(TRUE);
    m_sheet.SetTopLeftText("月份");
    m_sheet.SetSelection(1, 1, n, 4);
    m_sheet.SetAlignment(3, TRUE, 2, 0);
    m_sheet.SetBorder(1, 1, 1, 1, 1, 0, kGrey, kGrey, kGrey, kGrey, kGrey);
    // The selection is narrowed so that the font goes only to the two columns that hold "√".
    m_sheet.SetSelection(1, kColClosed, n, kColMark);
    m_sheet.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, RGB(255, 0, 0), FALSE, FALSE);
    for (LONG r = 1; r <= n; ++r) {
        const CPeriod& p = periods[static_cast<size_t>(r - 1)];
        // Month and label are stored before the start month test below, so that skipped rows still
        // keep index and row in step.
        m_months.push_back(p.nPeriod);
        CString label;
        label.Format("%d.%02d", p.nYear, p.nPeriod);
        m_sheet.SetRowText(r, label);
        m_labels.push_back(label);
        if (p.nPeriod < m_nStartMonth)
            continue;
        if (p.bClosed)
            m_sheet.SetTextRC(r, kColClosed, "√");
        // Without a stored check date the result stays blank too, so a month never checked does
        // not show as "不平".
        if (!p.strChecked.IsEmpty()) {
            m_sheet.SetTextRC(r, kColDate, p.strChecked);
            m_sheet.SetTextRC(r, kColResult, p.bAgreed ? "平" : "不平");
        }
    }
    // Rows are taken as months in order from January: a start month of 4 shades rows 1 to 3 and
    // makes row 4 the current one.
    if (m_nStartMonth > 1 && m_nStartMonth - 1 <= n) {
        m_sheet.SetSelection(1, 1, m_nStartMonth - 1, 4);
        m_sheet.SetPattern(4, RGB(0, 255, 0), RGB(255, 255, 255));
        m_nCurRow = m_nStartMonth;
    }
    m_sheet.SetActiveCell(m_nCurRow, m_nCurCol);
}

void CTCompulateDlg::OnCommandRow(UINT nID)
{
    switch (nID) {
    case kCmdCheck: CheckBooks(); break;
    case kCmdMark: ToggleMark(m_nCurRow); break;
    case kCmdErrors:
        if (!m_errors.empty()) {
            // The list window gets a pointer to m_errors, not a copy; DoModal returns only once it
            // is closed, so the vector outlives its use.
            CTCheckErrorDlg dlg(&m_errors, this);
            dlg.DoModal();
        }
        break;
    case kCmdTrial: {
        CBalanceTableDlg dlg(nullptr);
        dlg.m_bCheck = 1;
        dlg.DoModal();
        break;
    }
    case kCmdHelp: SendMessage(WM_COMMAND, ID_HELP); break;
    // Posted, not sent, so this handler has returned before WindowProc writes the results and ends
    // the dialog.
    case kCmdExit: PostMessage(WM_CLOSE); break;
    default: break;
    }
}

// Either range of boxes lands here. The ID is not needed, since the state is worked out afresh
// from all five.
void CTCompulateDlg::OnCheckBox(UINT)
{
    UpdateData(TRUE);
    m_bAnyCheck = m_bCheckDetail || m_bCheckDept || m_bCheckUnit || m_bCheckPerson || m_bCheckProject;
    EnableCommand(kCmdCheck, m_bAnyCheck && m_nSelCount > 0);
}

void CTCompulateDlg::ToggleMark(LONG nRow)
{
    // Refuses the heading row, rows past the last month and months before the start month, so
    // m_nSelCount counts only months that can be checked.
    if (nRow < 1 || nRow > static_cast<LONG>(m_months.size()) || m_months[static_cast<size_t>(nRow - 1)] < m_nStartMonth)
        return;
    // The new state, not the old: an empty cell is about to become marked.
    const bool marked = m_sheet.GetTextRC(nRow, kColMark).IsEmpty();
    m_sheet.SetTextRC(nRow, kColMark, marked ? "√" : "");
    m_nSelCount += marked ? 1 : -1;
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->PressButton(kCmdMark, marked);
    // With marks but no box ticked the button is left alone; it is already disabled, at the start
    // or by OnCheckBox.
    if (m_nSelCount == 0)
        EnableCommand(kCmdCheck, false);
    else if (m_bAnyCheck)
        EnableCommand(kCmdCheck, true);
}

void CTCompulateDlg::OnDblClickSheet(LONG nRow, LONG nCol)
{
    if (nCol == kColMark)
        ToggleMark(nRow);
}

void CTCompulateDlg::OnKeyDownSheet(short* pKey, short)
{
    // The key acts on the current cell as kept in m_nCurRow and m_nCurCol, because the event
    // carries no position.
    if (pKey && *pKey == VK_SPACE && m_nCurCol == kColMark)
        ToggleMark(m_nCurRow);
}

// The clicked cell becomes the highlighted one, with a heavy border.
void CTCompulateDlg::OnClickSheet(LONG nRow, LONG nCol)
{
    if (nRow < 1 || nCol < 1 || (nRow == m_nCurRow && nCol == m_nCurCol))
        return;
    // The old cell gets its grey border back before the members move on; afterwards its position
    // would be lost.
    m_sheet.SetSelection(m_nCurRow, m_nCurCol, m_nCurRow, m_nCurCol);
    m_sheet.SetBorder(1, 1, 1, 1, 1, 0, kGrey, kGrey, kGrey, kGrey, kGrey);
    m_nCurRow = nRow, m_nCurCol = nCol;
    m_sheet.SetActiveCell(nRow, nCol);
    m_sheet.SetSelection(nRow, nCol, nRow, nCol);
    m_sheet.SetBorder(5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The toolbar's mark button shows the state of the row just clicked.
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->PressButton(kCmdMark, !m_sheet.GetTextRC(nRow, kColMark).IsEmpty());
}

// Every marked month: "平", "不平", or no result when a read failed (its
// reason told once).
void CTCompulateDlg::CheckBooks()
{
    BeginWaitCursor();
    EnableCommand(kCmdErrors, false);
    // CBookCheck::Month appends to the list, so it is emptied once here and then gathers the
    // discrepancies of every marked month in sheet order.
    m_errors.clear();
    UpdateData(TRUE);
    CAuxKindSet aux;
    if (m_bCheckDept)
        aux = aux | CAuxKindSet{EAuxKind::Dept};
    if (m_bCheckPerson)
        aux = aux | CAuxKindSet{EAuxKind::Person};
    if (m_bCheckUnit)
        aux = aux | CAuxKindSet{EAuxKind::Unit};
    if (m_bCheckProject)
        aux = aux | CAuxKindSet{EAuxKind::Project};
    const CBookCheckOptions options = CBookCheckOptions::Reconciliation(m_bCheckDetail != FALSE, aux);
    CString failure;
    if (SelectYear()) {
        // One object serves all the months, because the sums ReadMonths keeps in it are what the
        // later Month calls use.
        CBookCheck check(g_pDB);
        // Several months marked: their lines are read at once.
        std::vector<int> marked;
        for (size_t i = 0; i < m_months.size(); ++i)
            if (!m_sheet.GetTextRC(static_cast<LONG>(i + 1), kColMark).IsEmpty())
                marked.push_back(m_months[i]);
        // Only the ledger comparison uses these sums, and ReadMonths leaves a lone month to its
        // own read. Marks on months 1 to 5 give two reads, 1-3 and 4-5. The return value can be
        // passed over: after a failure no sums are kept and each Month call reads its own lines.
        if (options.bLedgers && marked.size() > 1)
            check.ReadMonths(marked);
        for (size_t i = 0; i < m_months.size(); ++i) {
            const LONG r = static_cast<LONG>(i + 1);
            if (m_sheet.GetTextRC(r, kColMark).IsEmpty())
                continue;
            const EMonthCheck result = check.Month(m_months[i], m_labels[i], options, m_errors);
            if (result == EMonthCheck::Failed) {
                // Clearing the result makes WriteResults leave this month out. The loop goes on
                // with the other months, and only the first failure's text is kept.
                m_sheet.SetTextRC(r, kColResult, "");
                if (failure.IsEmpty())
                    failure = check.Error();
                continue;
            }
            // Agrees also covers a month with no AccSum rows for accounts of the chart: there is
            // nothing to compare.
            m_sheet.SetTextRC(r, kColResult, result == EMonthCheck::Agrees ? "平" : "不平");
            // The date the result is stored under, shown with it at once.
            m_sheet.SetTextRC(r, kColDate, COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0).Format("%Y-%m-%d"));
        }
    } else {
        failure = "The Database isnot Opened!";
    }
    // Enabled even if some month failed, as long as another one left discrepancies to show.
    EnableCommand(kCmdErrors, !m_errors.empty());
    EndWaitCursor();
    if (!failure.IsEmpty())
        AfxMessageBox(failure, MB_OK | MB_ICONINFORMATION);
}

// Stores the results of the marked months, reading them back from the sheet, and tells a failed
// write itself.
bool CTCompulateDlg::WriteResults()
{
    std::vector<std::pair<int, bool>> results;
    for (size_t i = 0; i < m_months.size(); ++i) {
        const LONG r = static_cast<LONG>(i + 1);
        const CString result = m_sheet.GetTextRC(r, kColResult);
        // The whole text is compared, so "不平" gives false. The word must stay the same as the one
        // CheckBooks and LoadMonths put in the cell.
        if (!m_sheet.GetTextRC(r, kColMark).IsEmpty() && !result.IsEmpty())
            results.emplace_back(m_months[i], result == "平");
    }
    // Nothing to store counts as success, and the database is not touched.
    if (results.empty())
        return true;
    if (!SelectYear()) {
        MessageBeep(MB_ICONQUESTION);
        return false;
    }
    CString date;
    // Zero-padded from the logon date, as in "2024-03-05", the same day CheckBooks shows in the
    // date column.
    date.Format("%04d-%02d-%02d", g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay);
    CPeriodClose periods(g_pDB, m_strAccId);
    if (periods.WriteChecks(results, date))
        return true;
    AfxMessageBox(periods.Message(), MB_OK | MB_ICONINFORMATION);
    return false;
}

namespace {

int RunCompulate()
{
    CTCompulateDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

// Its constructor, run when the module's static objects are set up, ties the Compulate window to
// RunCompulate; nothing else here refers to it.
const CTermDealWindowRegistrar s_compulate(TermDealWindow::Compulate, &RunCompulate);

}  // namespace
