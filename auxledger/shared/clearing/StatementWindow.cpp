// The statement windows' listing: the lines, the totals and the balance.
#include "StatementWindow.h"

#include <cstdlib>

#include "AuxLists.h"
#include "BookWindows.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"

namespace mx::assistant {

// Only a reference to the row is kept, so the row must outlive the window.
CStatementWindow::CStatementWindow(const CStatementRow& row, CWnd* pParent)
    : CAuxLedgerWindow(row.ledger, pParent), m_statement(row)
{
}

bool CStatementWindow::FillStatement(const std::vector<LONG>& codes, const LONG keys[2], const COleDateTime& end,
                                     bool bIncludeCleared)
{
    m_lines.clear();
    m_grid.SetRowCount(0);
    if (codes.empty() || !mx::books::SelectAccountSet())
        return false;
    // Kind 1 stands for money-only windows without a query. Otherwise the first subject alone
    // decides the columns for the whole list.
    int kind = 1;
    if (!m_statement.bMoneyOnly) {
        CMqCwRows rows;
        CString sql;
        sql.Format("SELECT sMeasure, byExchId FROM Code WHERE lId = %ld", static_cast<long>(codes.front()));
        if (!ClearQuery(g_pDB, sql, rows) || rows.empty() || rows[0].size() < 2)
            return false;
        kind = ClearAmountKind(!CString(rows[0][0].c_str()).Trim().IsEmpty(), std::atol(rows[0][1].c_str()) != 0);
    }
    m_cols = LayoutClearGrid(m_grid, kind, {80, 70, 110, 0, 90, 30}, false);
    m_grid.SetRowSelectFlag(TRUE);
    // Lines dated on or before the cut-off day.
    const COleDateTime next = end + COleDateTimeSpan(1, 0, 0, 0);
    // Read into a local list, so a failed read leaves m_lines empty like the grid.
    std::vector<CClearLine> lines;
    if (!ReadClearLines(g_pDB, m_statement.party, codes, keys,
                        COleDateTime(next.GetYear(), next.GetMonth(), next.GetDay(), 0, 0, 0), lines))
        return false;
    // Cleared lines are dropped before the totals are taken, so totals and balance cover just the
    // lines listed.
    for (const CClearLine& l : lines)
        if (bIncludeCleared || l.nFlag == 0)
            m_lines.push_back(l);
    m_grid.SetRowCount(static_cast<LONG>(m_lines.size()));
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_grid.SetRowData(static_cast<LONG>(i), 0);
        // The mark is changed on a copy; m_lines keeps the stored flag, 1 or 2.
        CClearLine shown = m_lines[i];
        // The statement marks every cleared line alike.
        if (shown.nFlag)
            shown.nFlag = 1;
        WriteClearLine(m_grid, static_cast<LONG>(i), m_cols, shown);
    }
    if (m_lines.empty())
        return true;
    m_grid.SetFocusToCell(0, 0);
    // The totals and the balance from the lines, each measure in its column.
    const CClearTotals t = ClearLineTotals(m_lines);
    const LONG total = static_cast<LONG>(m_lines.size());
    m_grid.SetRowCount(total + 2);
    WriteClearTotals(m_grid, total, m_cols, t);
    const LONG balance = total + 1;
    m_grid.SetRowBackColor(balance, static_cast<LONG>(kUnpostedRow));
    m_grid.SetCellText(balance, 2, "余额");
    // The net is debit minus credit. Its sign picks the column and its magnitude is shown: 125.00
    // against 100.00 puts 25.00 under debit, the reverse puts 25.00 under credit.
    mx::books::CBookAmounts d = t.debit;
    d.Sub(t.credit);
    CURRENCY money{}, fgn{};
    money.int64 = d.mMoney.int64 < 0 ? -d.mMoney.int64 : d.mMoney.int64;
    fgn.int64 = d.mFgn.int64 < 0 ? -d.mFgn.int64 : d.mFgn.int64;
    // Amounts are in 1/10000, so a net of a single unit (0.0001) shows in neither column and is
    // not treated as a zero balance either.
    if (money.int64 > 1)
        SetMoneyCell(m_grid, balance, d.mMoney.int64 > 0 ? m_cols.nDebitMoney : m_cols.nCreditMoney, money);
    else if (money.int64 == 0 && m_statement.bZeroBalanceShown)
        m_grid.SetCellNumber(balance, m_cols.nCreditMoney, 0.0);
    // The foreign column index is negative when the layout has no currency. The side follows the
    // foreign net's own sign, so it can differ from the money's side.
    if (m_cols.nDebitForeign >= 0 && fgn.int64 > 1)
        SetMoneyCell(m_grid, balance, d.mFgn.int64 >= 0 ? m_cols.nDebitForeign : m_cols.nCreditForeign, fgn);
    return true;
}

}  // namespace mx::assistant
