// The clearing windows' listing, hand writes, matching, 放弃, check and
// voucher drill-down.
#include "ClearWindow.h"

#include <cstdlib>

#include "AuxLists.h"
#include "BaseCommands.h"
#include "BooksShared.h"
#include "BookWindows.h"
#include "DirectoryRows.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"

namespace mx::assistant {

namespace {

// These numbers and the parameter lists in the map below have to agree with what the grid fires:
// three longs for a double click, two for a cell selection.
constexpr int kGridEventDblClick = 4;
constexpr int kGridEventSelectCell = 7;

}  // namespace

BEGIN_EVENTSINK_MAP(CClearWindow, CAuxLedgerWindow)
ON_EVENT(CClearWindow, 8310, kGridEventDblClick, OnGridDblClick, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CClearWindow, 8310, kGridEventSelectCell, OnSelectCell, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CClearWindow::CClearWindow(const CClearWindowRow& row, CWnd* pParent)
    : CAuxLedgerWindow(row.ledger, pParent), m_clear(row)
{
}

bool CClearWindow::ListMonthLines(const CString& strCode, const LONG keys[2], int nMonth, const char* pszGroup,
                                  const char* pszTotal)
{
    // The bound is exclusive, so no month length is needed: month 4 gives 1 May, which keeps 30
    // April in and 1 May out, and month 12 gives 1 January of the next year.
    const int year = g_tmLogonTime.wYear + (nMonth >= 12 ? 1 : 0);
    const COleDateTime before(year, nMonth >= 12 ? 1 : nMonth + 1, 1, 0, 0, 0);
    return ListLines(strCode, keys, before, pszGroup, pszTotal);
}

// Fills c only after the subject's row has been read, so a refused jump leaves the caller's
// conditions untouched.
bool CClearWindow::JumpToSubject(bool bLines, const CString& strCode, int nMonth, CAssistantJumpConditions& c)
{
    if (!bLines) {
        BookMessage(this, "无发生额，无法联查总帐");
        return false;
    }
    CMqCwRows rows;
    if (!ClearQuery(g_pDB, "SELECT sCode, sCodeName FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(strCode), rows) ||
        rows.empty() || rows[0].size() < 2)
        return false;
    c.strSubject.Format("%s %s", rows[0][0].c_str(), rows[0][1].c_str());
    c.nFirst = 1;
    c.nLast = nMonth;
    return true;
}

bool CClearWindow::ListLines(const CString& strCode, const LONG keys[2], const COleDateTime& before,
                             const char* pszGroup, const char* pszTotal)
{
    const CDirectoryRows directories;  // the names of the rows, each directory read once
    // Lines and grid are emptied together before anything can fail, so every early return leaves
    // them in agreement.
    m_lines.clear();
    m_grid.SetRowCount(0);
    m_grid.SetRowSelectFlag(TRUE);
    if (!AuxSelectSet(*this))
        return false;
    CMqCwRows rows;
    if (!ClearQuery(g_pDB, "SELECT lId, sMeasure, byExchId FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(strCode),
                    rows) ||
        rows.empty() || rows[0].size() < 3)
        return false;
    m_lCodeId = static_cast<LONG>(std::atol(rows[0][0].c_str()));
    // A unit of blanks alone counts as none. A subject with the unit 件 and a currency gives 1 + 1
    // + 2 = 4, one with neither gives 1.
    m_nAmountKind = ClearAmountKind(!CString(rows[0][1].c_str()).Trim().IsEmpty(), std::atol(rows[0][2].c_str()) != 0);
    // The layout is redone on each listing because the amount kind and the group column move the
    // other columns; m_cols must be current before any cell is written or a click is compared with
    // it.
    m_cols = LayoutClearGrid(m_grid, m_nAmountKind, m_clear.widths, true, pszGroup);
    CClearAccount account;
    account.lCodeId = m_lCodeId;
    account.keys[0] = keys[0];
    account.keys[1] = keys[1];
    if (!ReadClearLines(g_pDB, m_clear.party, account, before, m_lines)) {
        // Drops whatever the read may have left, to match the grid, which still has no rows.
        m_lines.clear();
        return false;
    }
    m_grid.SetRowCount(static_cast<LONG>(m_lines.size()));
    // Grid row i shows m_lines[i]. The double click and the voucher command index m_lines by grid
    // row, so the rows must keep this order.
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const LONG r = static_cast<LONG>(i);
        // Opening lines carry row datum 1.
        m_grid.SetRowData(r, m_lines[i].bBegin ? 1 : 0);
        WriteClearLine(m_grid, r, m_cols, m_lines[i]);
        if (m_cols.nGroup >= 0)
            m_grid.SetCellText(r, m_cols.nGroup, GroupText(m_lines[i]));
    }
    m_nCurrentRow = 0;
    // An account without lines is a successful listing, but gets no totals row.
    if (m_lines.empty())
        return true;
    m_grid.SetFocusToCell(0, 0);
    const LONG total = static_cast<LONG>(m_lines.size());
    // The totals row sits at index m_lines.size(), one past the last line, which is how the
    // handlers tell it from a line.
    m_grid.SetRowCount(total + 1);
    WriteClearTotals(m_grid, total, m_cols, ClearLineTotals(m_lines), pszTotal);
    return true;
}

// The row kept here may be the totals row, so its users check it against m_lines first.
void CClearWindow::OnSelectCell(LONG nRow, LONG) { m_nCurrentRow = nRow; }

void CClearWindow::OnGridDblClick(LONG, LONG nRow, LONG nCol)
{
    m_nCurrentRow = nRow;
    // With seven lines, rows 0 to 6 can be toggled and the totals in row 7 are ignored.
    if (nCol != m_cols.nClear || nRow < 0 || nRow >= static_cast<LONG>(m_lines.size()))
        return;
    CClearLine& l = m_lines[static_cast<size_t>(nRow)];
    const int to = ToggledClearFlag(l.nFlag);
    CString error;
    // The flag shown is passed along as the expected one: a line whose stored flag has since
    // changed is reported as Changed and not overwritten. Only a stored write updates the row in
    // place; the other results end in Refresh, after which l must not be used, since a new listing
    // replaces m_lines.
    switch (WriteClearFlags(g_pDB, {l.lId}, l.nFlag, to, &error)) {
    case EClearWrite::Stored:
        l.nFlag = to;
        ShowClearState(m_grid, nRow, m_cols, to);
        return;
    case EClearWrite::Changed:
        BookMessage(this, kClearLineChanged);
        break;
    case EClearWrite::Failed:
        BookMessage(this, error.IsEmpty() ? "写入数据库失败" : error.GetString());
        break;
    }
    Refresh();
}

void CClearWindow::OnAutoMatch()
{
    CAutoMatchDlg dlg(m_clear.party, MatchParties(), nullptr);
    dlg.DoModal();
    // Refreshes whatever the dialog returned, since the run may have marked listed lines, even
    // against partners outside the listing.
    Refresh();
}

void CClearWindow::OnReopenAll()
{
    if (MessageBox(m_clear.party.lpszReopenQuestion, "翎澈财务软件", MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    CString error;
    // Works on the whole party kind, not just the listed account, which is why the question comes
    // first.
    if (!ReopenAllClearLines(g_pDB, m_clear.party, &error))
        BookMessage(this, "反两清失败：" + error);
    Refresh();
}

void CClearWindow::OnCheck()
{
    CClearCheckFacts facts;
    CheckTexts(facts);
    facts.nAmountKind = m_nAmountKind;
    // Checks the lines in memory, so a pair split by the listing's end does not balance: a debit
    // of 30 April matched with a credit of 1 May fails in an April listing and passes in a May
    // one.
    facts.check = CheckClearLines(m_lines, m_nAmountKind);
    RunClearCheck(this, m_clear.party, facts);
}

void CClearWindow::OnVoucher()
{
    if (m_grid.GetRowCount() <= 0) {
        BookMessage(this, m_clear.pszNoLines);
        return;
    }
    if (m_nCurrentRow < 0 || m_nCurrentRow >= static_cast<LONG>(m_lines.size())) {
        BookMessage(this, "请选择凭证记录!");
        return;
    }
    const CClearLine& l = m_lines[static_cast<size_t>(m_nCurrentRow)];
    if (l.bBegin) {
        BookMessage(this, "期初数无法联查凭证");
        return;
    }
    // Column 1 holds the voucher number on every tab, as the group column is inserted after it.
    // The period is the line's own, not the listing's last month.
    mx::books::OpenVoucherInquiry(this, m_grid.GetCellText(m_nCurrentRow, 1), l.nPeriod, false);
}

// The commands come from the menu or an accelerator (lParam 0) and from the
// tool bar's buttons (lParam the tool bar).
BOOL CClearWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const bool fromBar = m_pToolBar && lParam == reinterpret_cast<LPARAM>(m_pToolBar->GetSafeHwnd());
    // A notification code or another control as sender sends the message to the base class, even
    // if its id equals one of the commands below.
    if (HIWORD(wParam) == 0 && (lParam == 0 || fromBar)) {
        switch (LOWORD(wParam)) {
        case 50061:
            OnAutoMatch();
            return TRUE;
        case 50029:
            OnReopenAll();
            return TRUE;
        case 50063:
            OnCheck();
            return TRUE;
        case ID_MXCMD_VOUCHER:
            OnVoucher();
            return TRUE;
        default:
            break;
        }
    }
    return CAuxLedgerWindow::OnCommand(wParam, lParam);
}

}  // namespace mx::assistant
