// The grid of one party account's lines, laid out by amount kind, with each line's cells, clearing
// mark and colour, shared by the clearing window and the dunning letter.
#include "ClearGrid.h"

#include <cstdlib>

#include "BookWindows.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"

#include "AuxLedgerFrame.h"
#include "MxGridControl.h"

namespace mx::assistant {

namespace {

// Lays out the grid of a party account and writes lines, clearing states and totals into it.
// LayoutClearGrid comes first, and the columns it returns must be passed to each later write on
// that grid, since positions shift with the amount kind and the optional columns. The subject
// combo is filled separately, from a query.
constexpr COLORREF kClearedRow = 0xB3EE82;
constexpr COLORREF kOpenRow = 0xFFFFFF;

// The money column exists in each layout; quantity and foreign cells are skipped where the layout
// gave -1.
void Amounts(CMxGrid& grid, LONG row, int qty, int fgn, int money, const mx::books::CBookAmounts& a)
{
    SetMoneyCell(grid, row, money, a.mMoney);
    if (qty >= 0)
        SetQuantityCell(grid, row, qty, a.dAmt);
    if (fgn >= 0)
        SetMoneyCell(grid, row, fgn, a.mFgn);
}

}  // namespace

// Positions are computed before the columns are added, and the two must agree. For kind 4 with the
// 业务号 column and no group, width is 3 and first is 4: debit takes 4 to 6, credit 7 to 9, 两清 is 10,
// and the grid has 11 columns.
CClearColumns LayoutClearGrid(CMxGrid& grid, int nAmountKind, const CClearGridWidths& w, bool bBill,
                              const char* pszGroup)
{
    const bool qty = nAmountKind == 2 || nAmountKind == 4;
    const bool fgn = nAmountKind >= 3;
    const int width = 1 + (qty ? 1 : 0) + (fgn ? 1 : 0);
    const int shift = pszGroup ? 1 : 0;
    const int first = (bBill ? 4 : 3) + shift;
    CClearColumns c;
    c.bBill = bBill;
    c.nGroup = pszGroup ? 2 : -1;
    c.nDigest = 2 + shift;
    c.nDebitQty = qty ? first : -1;
    c.nDebitForeign = fgn ? first + (qty ? 1 : 0) : -1;
    c.nDebitMoney = first + width - 1;
    c.nCreditQty = qty ? first + width : -1;
    c.nCreditForeign = fgn ? first + width + (qty ? 1 : 0) : -1;
    c.nCreditMoney = first + 2 * width - 1;
    c.nClear = first + 2 * width;
    grid.Operate(1);
    grid.SetColCount(0);
    grid.SetRowCount(0);
    grid.SetReadOnly(TRUE);
    grid.SetOpFocus(TRUE);
    grid.SetColCount(c.nClear + 1);
    LONG col = -1, x = 0;
    CMxGridControl::AddCol(&grid, "日期", col, x, w.nDate, -1);
    CMxGridControl::AddCol(&grid, "凭证号数", col, x, w.nVoucher, -1);
    if (pszGroup)
        CMxGridControl::AddCol(&grid, pszGroup, col, x, 90, -1);
    CMxGridControl::AddCol(&grid, "摘要", col, x, w.nDigest, -1);
    if (bBill)
        CMxGridControl::AddCol(&grid, "业务号", col, x, w.nBill, -1);
    const int group = nAmountKind - 1;  // 0 money, 1 quantity, 2 foreign, 3 both
    // One call adds a whole side. The columns it makes for this group must number width, or 贷方 and
    // 两清 would miss their computed positions.
    CMxGridControl::AddCol(&grid, "借方", col, x, w.nAmount, group);
    CMxGridControl::AddCol(&grid, "贷方", col, x, w.nAmount, group);
    CMxGridControl::AddCol(&grid, "两清", col, x, w.nClear, -1);
    grid.SetOpFocus(FALSE);
    return c;
}

// Flag 0 writes too, wiping the mark and restoring white when a line is reopened. Nonzero values
// other than 1 show ○.
void ShowClearState(CMxGrid& grid, LONG nRow, const CClearColumns& c, int nFlag)
{
    grid.SetRowBackColor(nRow, static_cast<LONG>(nFlag ? kClearedRow : kOpenRow));
    grid.SetCellText(nRow, c.nClear, nFlag == 0 ? "" : nFlag == 1 ? "√"
                                                                  : "○");
}

void WriteClearLine(CMxGrid& grid, LONG nRow, const CClearColumns& c, const CClearLine& l)
{
    // Writes the line's own side and leaves the other side's cells alone, so the row should be
    // empty beforehand.
    if (l.bDebit)
        Amounts(grid, nRow, c.nDebitQty, c.nDebitForeign, c.nDebitMoney, l.a);
    else
        Amounts(grid, nRow, c.nCreditQty, c.nCreditForeign, c.nCreditMoney, l.a);
    // An open line sets neither mark nor colour, so a row that held a cleared line would keep
    // both.
    if (l.nFlag != 0)
        ShowClearState(grid, nRow, c, l.nFlag);
    grid.SetCellText(nRow, 0, l.strDate);
    CString voucher;
    // Voucher number 0 leaves the cell blank; sign "记" with number 7 gives "记-0007". The sign is
    // copied because Trim changes the string it is called on.
    if (l.lRegId)
        voucher.Format("%s-%04ld", CString(l.strSign).Trim().GetString(), static_cast<long>(l.lRegId));
    grid.SetCellText(nRow, 1, voucher);
    grid.SetCellText(nRow, c.nDigest, l.strDigest);
    // The 业务号 column has no index of its own; it directly follows 摘要.
    if (c.bBill)
        grid.SetCellText(nRow, c.nDigest + 1, l.strBill);
}

void WriteClearTotals(CMxGrid& grid, LONG nRow, const CClearColumns& c, const CClearTotals& t, const char* pszLabel)
{
    grid.SetRowBackColor(nRow, static_cast<LONG>(kUnpostedRow));
    grid.SetCellText(nRow, c.nDigest, pszLabel);
    Amounts(grid, nRow, c.nDebitQty, c.nDebitForeign, c.nDebitMoney, t.debit);
    Amounts(grid, nRow, c.nCreditQty, c.nCreditForeign, c.nCreditMoney, t.credit);
}

// The combo is reset after the query succeeds, so on false it keeps its old entries. Ids are
// appended to pIds without clearing it.
bool FillPartySubjects(HWND hCombo, const CClearParty& party, std::vector<LONG>* pIds)
{
    CMqCwRows rows;
    if (!mx::books::SelectAccountSet() ||
        !ClearQuery(g_pDB,
                    CString("SELECT lId, sCode, sCodeName FROM Code WHERE ") + party.lpszWindowSubjects +
                        " ORDER BY sCode",
                    rows) ||
        rows.empty())
        return false;
    ::SendMessage(hCombo, CB_RESETCONTENT, 0, 0);
    for (const auto& r : rows) {
        if (r.size() < 3)
            continue;
        CString entry;
        entry.Format("%s(%s)", r[2].c_str(), r[1].c_str());
        // A sorted combo may insert the entry anywhere, so the returned index, not a running
        // count, receives the item data.
        const LRESULT at = ::SendMessage(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.GetString()));
        ::SendMessage(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), std::atol(r[0].c_str()));
        if (pIds)
            pIds->push_back(static_cast<LONG>(std::atol(r[0].c_str())));
    }
    return true;
}

}  // namespace mx::assistant
