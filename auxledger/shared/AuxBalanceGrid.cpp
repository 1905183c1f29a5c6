// The balance lists' grid writer: one column builder and one group writer
// for every layout, driven by the layout kind.
#include "AuxBalanceGrid.h"

#include "AuxLedgerFrame.h"
#include "BookKinds.h"
#include "MxGridControl.h"
#include "MxbaseGlobals.h"

namespace mx::assistant {

using mx::books::CBookAmounts;

// The result works as two flags: quantity adds 1 and foreign currency adds 2, so a format with
// both gives 3 and a money-only one 0. A name that FindBookFormat does not know gives -1, on which
// the layout functions leave the grid without columns and the row writers add nothing.
int AuxLayoutKind(const CString& strLayout)
{
    const mx::books::CBookFormatKind* k = mx::books::FindBookFormat(strLayout);
    if (!k)
        return -1;
    return (k->bQuantity ? 1 : 0) + (k->bForeign ? 2 : 0);
}

// Money always takes one cell; kinds 1 and 2 add one more, kind 3 adds two. A kind of -1 also
// yields 1, so callers test for a negative kind themselves before using the width as a column
// count.
int AuxGroupWidth(int nKind) { return nKind == 3 ? 3 : nKind > 0 ? 2
                                                                 : 1; }

namespace {

// Drops the old columns and rows before setting the new column count, so nothing of an earlier
// layout stays. Focus operation is switched on here, and both layout functions switch it off again
// once their columns are added.
void StartGrid(CMxGrid& grid, LONG nCols)
{
    grid.Operate(1);
    grid.SetColCount(0);
    grid.SetRowCount(0);
    grid.SetReadOnly(TRUE);
    grid.SetOpFocus(TRUE);
    grid.SetColCount(nCols);
}

// One amount group's cells from column c on: quantity, foreign, money as the
// kind shows them; c advances past the group.
void WriteGroup(CMxGrid& grid, LONG row, LONG& c, int nKind, const CBookAmounts& a, bool bMoneyOnly)
{
    if (nKind == 1 || nKind == 3) {
        // With bMoneyOnly the cell is left unwritten but c still moves on, which keeps the money
        // figure under its own heading in the total row.
        if (!bMoneyOnly)
            SetQuantityCell(grid, row, c, a.dAmt);
        ++c;
    }
    if (nKind >= 2) {
        if (!bMoneyOnly)
            SetMoneyCell(grid, row, c, a.mFgn);
        ++c;
    }
    SetMoneyCell(grid, row, c++, a.mMoney);
}

// The new row's index is the old row count. Its row data starts at 0.
LONG NewRow(CMxGrid& grid)
{
    const LONG row = grid.GetRowCount();
    grid.SetRowCount(row + 1);
    grid.SetRowData(row, 0);
    return row;
}

}  // namespace

mx::books::CShownBalance ShownBalance(const CBookAmounts& debitPositive)
{
    return mx::books::CBookBalance::FromSigned(true, debitPositive).Shown();
}

void LayoutBalanceGrid(CMxGrid& grid, const CAuxBalanceLayout& layout, int nKind)
{
    const int w = AuxGroupWidth(nKind);
    // Besides the keys there are two direction columns and six amount groups (four without the
    // cumulative ones). Two keys, cumulative, kind 3: 2 + 2 + 6 * 3 = 22 columns. The captions
    // below and the cells in WriteBalanceRow must keep this same order and number.
    StartGrid(grid, nKind < 0 ? 0 : layout.nKeys + 2 + (layout.bCumulative ? 6 : 4) * w);
    if (nKind >= 0) {
        LONG col = -1, x = 0;
        for (int i = 0; i < layout.nKeys; ++i)
            ::AddCol(&grid, layout.pKeys[i].pszCaption, col, x, layout.pKeys[i].nWidth, -1);
        ::AddCol(&grid, "方向", col, x, layout.nDirectionWidth, -1);
        if (layout.bCumulative) {
            for (const char* caption : {"期初余额", "本期借方", "本期贷方", "累计借方", "累计贷方"})
                ::AddCol(&grid, caption, col, x, 100, nKind);
        } else {
            for (const char* caption : {"期初余额", "借方", "贷方"})
                ::AddCol(&grid, caption, col, x, 100, nKind);
        }
        ::AddCol(&grid, "方向", col, x, layout.nDirectionWidth, -1);
        ::AddCol(&grid, "期末余额", col, x, 100, nKind);
    }
    grid.SetOpFocus(FALSE);
}

void WriteBalanceRow(CMxGrid& grid, const CAuxBalanceLayout& layout, int nKind, const std::vector<CString>& keys,
                     const CAuxBalance& b, bool bTotal)
{
    if (nKind < 0)
        return;
    const LONG row = NewRow(grid);
    if (bTotal) {
        grid.SetRowSelectFlag(TRUE);
        grid.SetRowBackColor(row, static_cast<LONG>(kUnpostedRow));
    }
    LONG c = 0;
    // A row may pass fewer key texts than the layout has key columns; the rest become empty cells.
    // Texts beyond nKeys are not written.
    for (int i = 0; i < layout.nKeys; ++i, ++c)
        grid.SetCellText(row, c, i < static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(i)] : CString());
    const bool money = bTotal && layout.bTotalMoneyOnly;
    // Opening and closing are each turned into a direction and magnitudes, as their sides can
    // differ. Debit and credit movements are written as they stand.
    const mx::books::CShownBalance opening = ShownBalance(b.opening), closing = ShownBalance(b.closing);
    grid.SetCellText(row, c++, opening.strDirection);
    WriteGroup(grid, row, c, nKind, opening.magnitude, money);
    WriteGroup(grid, row, c, nKind, b.debit, money);
    WriteGroup(grid, row, c, nKind, b.credit, money);
    if (layout.bCumulative) {
        WriteGroup(grid, row, c, nKind, b.cumDebit, money);
        WriteGroup(grid, row, c, nKind, b.cumCredit, money);
    }
    grid.SetCellText(row, c++, closing.strDirection);
    WriteGroup(grid, row, c, nKind, closing.magnitude, money);
}

// Rows keep the order of the vector. The code and name fill the first two key columns, so the
// layout needs two keys for both to show.
void WriteAccountBalanceRows(CMxGrid& grid, const CAuxBalanceLayout& layout, int nKind, const CAccountsById& byId,
                             const std::vector<CAuxBalance>& rows)
{
    for (const CAuxBalance& b : rows) {
        const auto it = byId.find(b.lKey);
        CString code, name;
        if (it != byId.end()) {
            code = it->second->strCode;
            name = it->second->strName;
        } else {
            code.Format("%ld", static_cast<long>(b.lKey));
        }
        WriteBalanceRow(grid, layout, nKind, {code, name}, b, false);
    }
}

void LayoutThreeColumnGrid(CMxGrid& grid, int nKind)
{
    const int w = AuxGroupWidth(nKind);
    // Three text columns and the direction make 4, plus debit, credit and balance groups: kind 1
    // gives 4 + 3 * 2 = 10 columns.
    StartGrid(grid, nKind < 0 ? 0 : 4 + 3 * w);
    if (nKind >= 0) {
        LONG col = -1, x = 0;
        ::AddCol(&grid, "日期", col, x, 60, -1);
        ::AddCol(&grid, "凭证号", col, x, 60, -1);
        ::AddCol(&grid, "摘要", col, x, 120, -1);
        ::AddCol(&grid, "借方", col, x, 100, nKind);
        ::AddCol(&grid, "贷方", col, x, 100, nKind);
        ::AddCol(&grid, "方向", col, x, 40, -1);
        ::AddCol(&grid, "余额", col, x, 100, nKind);
    }
    grid.SetOpFocus(FALSE);
}

// Returns the index of the new row, or -1 when the kind is negative and nothing was written.
LONG WriteThreeColumnRow(CMxGrid& grid, int nKind, const CString& strDate, const CString& strVoucher,
                         const CString& strDigest, const CBookAmounts& debit, const CBookAmounts& credit,
                         const CBookAmounts& balance)
{
    if (nKind < 0)
        return -1;
    const LONG row = NewRow(grid);
    grid.SetCellText(row, 0, strDate);
    grid.SetCellText(row, 1, strVoucher);
    grid.SetCellText(row, 2, strDigest);
    LONG c = 3;
    WriteGroup(grid, row, c, nKind, debit, false);
    WriteGroup(grid, row, c, nKind, credit, false);
    const mx::books::CShownBalance shown = ShownBalance(balance);
    grid.SetCellText(row, c++, shown.strDirection);
    WriteGroup(grid, row, c, nKind, shown.magnitude, false);
    return row;
}

// Works in two passes: every month is read first, and rows are written only when all reads
// succeeded, so a failed read adds no row and leaves out empty. The range must hold at least one
// month, because the first one supplies the opening row.
bool WriteThreeColumnMonths(CMxGrid& grid, int nKind, const mx::books::CBookData& data, const CAuxBalanceKind& kind,
                            CAuxBalanceQuery q, int nFirst, int nLast, bool (*shown)(const CAuxBalance&),
                            CThreeColumnMonths& out)
{
    out = CThreeColumnMonths{};
    std::vector<CAuxBalance> rows;
    std::vector<CAuxBalance> month(static_cast<std::size_t>(nLast - nFirst + 1));
    for (int m = nFirst; m <= nLast; ++m) {
        // q is this function's own copy, so narrowing it to a single month does not touch the
        // caller's query.
        q.nFirst = q.nLast = m;
        if (!ReadAuxBalances(data, kind, q, rows, month[static_cast<std::size_t>(m - nFirst)]))
            return false;
    }
    WriteThreeColumnRow(grid, nKind, CString(), CString(), "上年结转", mx::books::CBookAmounts(),
                        mx::books::CBookAmounts(), month.front().opening);
    // out.rows gets one entry per row written, in step with the grid, so on a grid that started
    // without rows a row index finds its month and figures. Month 0 marks the opening row.
    out.rows.emplace_back(0, month.front());
    for (int m = nFirst; m <= nLast; ++m) {
        const CAuxBalance& b = month[static_cast<std::size_t>(m - nFirst)];
        if (!shown(b))
            continue;
        // 0 stands for not set yet, so the first shown month stays while nLast follows each later
        // one. If only months 3 and 5 of 1 to 12 are shown, the result is 3 and 5, with 1 + 2 * 2
        // = 5 entries in out.rows.
        out.nFirst = out.nFirst ? out.nFirst : m;
        out.nLast = m;
        CString date;
        date.Format("%4d.%02d", g_tmLogonTime.wYear, m);
        WriteThreeColumnRow(grid, nKind, date, CString(), "本月合计", b.debit, b.credit, b.closing);
        WriteThreeColumnRow(grid, nKind, date, CString(), "本年累计", b.cumDebit, b.cumCredit, b.closing);
        // Entered twice because the month has two grid rows, its own total and the year to date.
        out.rows.emplace_back(m, b);
        out.rows.emplace_back(m, b);
    }
    return true;
}

bool WriteThreeColumnMonths(CMxGrid& grid, int nKind, const mx::books::CBookData& data, const CAuxBalanceKind& kind,
                            CAuxBalanceQuery q, int nFirst, int nLast, bool bEveryMonth, bool& bAny)
{
    CThreeColumnMonths shown;
    auto every = [](const CAuxBalance&) { return true; };
    // Only the month's debit and credit count: a month that merely carries a balance forward is
    // not shown.
    auto moved = [](const CAuxBalance& b) { return !b.debit.IsZero() || !b.credit.IsZero(); };
    const bool ok = WriteThreeColumnMonths(grid, nKind, data, kind, q, nFirst, nLast,
                                           bEveryMonth ? +every : +moved, shown);
    // The opening row does not count as a month. After a failed read this is false too, since the
    // result was reset at the start.
    bAny = shown.nFirst != 0;
    return ok;
}

}  // namespace mx::assistant
