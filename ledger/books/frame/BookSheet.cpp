// The books' sheet writer: figures by the zero rule, the side heads of a
// book format and the number formats of the figure columns.
#include "BookSheet.h"

#include <cmath>
#include <string>
#include <utility>

#include "BookFrame.h"
#include "VCF1.h"

namespace mx::books {

bool CBookSheet::IsZeroQuantity(double v) { return std::fabs(v) < kBookQuantityZero; }

void CBookSheet::WriteInPlace() { m_book = m_sheet.LocalBook(); }

void CBookSheet::WriteText(LONG nRow, LONG nCol, const CString& strText)
{
    if (!m_book || !m_book->SetText(nRow, nCol, strText.GetString()))
        m_sheet.SetTextRC(nRow, nCol, strText);
}

void CBookSheet::WriteNumber(LONG nRow, LONG nCol, double v)
{
    if (!m_book || !m_book->SetNumber(nRow, nCol, v))
        m_sheet.SetNumberRC(nRow, nCol, v);
}

void CBookSheet::Number(LONG nRow, LONG nCol, double v)
{
    if (nCol > 0)
        WriteNumber(nRow, nCol, v);
}

void CBookSheet::WriteSide(LONG nRow, const CBookSideCols& cols, const CBookAmounts& a)
{
    if (!IsZeroQuantity(a.dAmt))
        Number(nRow, cols.nQty, a.dAmt);
    if (!IsZeroAmount(a.mFgn))
        Number(nRow, cols.nFgn, BookMoneyValue(a.mFgn));
    if (!IsZeroAmount(a.mMoney))
        Number(nRow, cols.nMoney, BookMoneyValue(a.mMoney));
}

void CBookSheet::WriteFigures(LONG nRow, const CBookAmounts& debit, const CBookAmounts& credit,
                              const CString& strDirection, const CBookAmounts& balance)
{
    WriteSide(nRow, m_layout.debit, debit);
    WriteSide(nRow, m_layout.credit, credit);
    if (!strDirection.IsEmpty())
        WriteText(nRow, m_layout.nDirection, strDirection);
    WriteSide(nRow, m_layout.balance, balance);
}

void CBookSheet::WritePrice(LONG nRow, LONG nCol, double v)
{
    if (m_layout.ePrices == EBookZero::Exact ? v != 0 : v > kBookQuantityZero || v < -kBookQuantityZero)
        Number(nRow, nCol, v);
}

void CBookSheet::ShowFormat(const CBookFormatKind& format, const CBookNumberFormats& formats)
{
    CVCF1& s = m_sheet;
    const bool qty = format.bQuantity, fgn = format.bForeign;
    const LONG last = s.GetMaxRow();
    const auto title = [&](const char* text, LONG r1, LONG c1, LONG r2, LONG c2) {
        if (c1 > 0)
            SheetCreateText(s, text, r1, c1, r2, c2);
    };
    const auto hide = [&](LONG c, bool bHidden) {
        if (c > 0)
            s.SetColHidden(c, bHidden);
    };
    const CBookSheetLayout& l = m_layout;
    title("单价", 1, l.nPrice, 2, l.nPrice);
    title("汇率", 1, l.nRate, 2, l.nRate);
    hide(l.nPrice, !qty);
    hide(l.nRate, !fgn);
    SheetCancelMerge(s, 1, l.debit.nQty > 0 ? l.debit.nQty : l.debit.nFgn, 2, l.balance.nMoney);
    const std::pair<const CBookSideCols*, const char*> sides[] = {
        {&l.debit, "借方"}, {&l.credit, "贷方"}, {&l.balance, "余额"}};
    for (const auto& [side, text] : sides) {
        hide(side->nQty, !qty);
        hide(side->nFgn, !fgn);
        if (!qty && !fgn) {
            title(text, 1, side->nMoney, 2, side->nMoney);
            continue;
        }
        // The group starts at the side's first column (a layout may have no
        // quantity column).
        const LONG first = side->nQty > 0 ? side->nQty : (side->nFgn > 0 ? side->nFgn : side->nMoney);
        title(text, 1, first, 1, side->nMoney);
        if (qty)
            title("数量", 2, side->nQty, 2, side->nQty);
        if (fgn)
            title("外币", 2, side->nFgn, 2, side->nFgn);
        title("金额", 2, side->nMoney, 2, side->nMoney);
    }
    if (qty)
        title("单价", 2, l.nBalancePrice, 2, l.nBalancePrice);
    if (fgn)
        title("汇率", 2, l.nBalanceRate, 2, l.nBalanceRate);
    hide(l.nBalancePrice, true);
    hide(l.nBalanceRate, true);
    // Each kind's columns take its format at once: one walk of the rows a
    // kind, not one a column. The selection then ends on the last column
    // formatted, as one column at a time left it.
    LONG lastCol = 0;
    FormatColumns({l.debit.nQty, l.credit.nQty, l.balance.nQty}, last, formats.strQuantity, lastCol);
    FormatColumns({l.nPrice, l.nBalancePrice}, last, formats.strPrice, lastCol);
    FormatColumns({l.nRate, l.nBalanceRate}, last, formats.strRate, lastCol);
    if (lastCol > 0)
        s.SetSelection(kFirstRow, lastCol, last > kFirstRow ? last : kFirstRow, lastCol);
}

void CBookSheet::FormatColumns(std::initializer_list<LONG> cols, LONG nLastRow, const char* pszFormat, LONG& nLastCol)
{
    const LONG lastRow = nLastRow > kFirstRow ? nLastRow : kFirstRow;
    bool any = false;
    for (LONG c : cols) {
        if (c <= 0)  // a kind the layout has no column for
            continue;
        if (any)
            m_sheet.AddSelection(kFirstRow, c, lastRow, c);
        else
            m_sheet.SetSelection(kFirstRow, c, lastRow, c);
        any = true;
        nLastCol = c;
    }
    if (any)
        m_sheet.SetNumberFormat(pszFormat);
}

void CBookSheet::FormatMoney(LONG nLastRow)
{
    // One selection of the six columns, ending on the last as one column at
    // a time left it.
    const CBookSheetLayout& l = m_layout;
    LONG lastCol = 0;
    FormatColumns({l.debit.nFgn, l.debit.nMoney, l.credit.nFgn, l.credit.nMoney, l.balance.nFgn, l.balance.nMoney},
                  nLastRow, kMoneyFormat, lastCol);
    if (lastCol > 0)
        m_sheet.SetSelection(kFirstRow, lastCol, nLastRow > kFirstRow ? nLastRow : kFirstRow, lastCol);
}

void CBookSheet::FormatColumn(LONG nCol, LONG nLastRow, const char* pszFormat)
{
    if (nCol <= 0)  // a kind the layout has no column for
        return;
    m_sheet.SetSelection(kFirstRow, nCol, nLastRow > kFirstRow ? nLastRow : kFirstRow, nCol);
    m_sheet.SetNumberFormat(pszFormat);
}

CString CBookSheet::DecimalFormat(int nDecimals)
{
    CString f = "#,##0";
    if (nDecimals > 0) {
        f += ".";
        for (int i = 0; i < nDecimals; ++i)
            f += "0";
    }
    return f;
}

}  // namespace mx::books
