// The reconciliation windows' sheet writer, filter and print.
#include "ReconSheet.h"

#include <cstring>
#include <map>

#include "CashierTemplates.h"
#include "MxGridControl.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MqCwDB.h"
#include "ReconStore.h"
#include "SheetConventions.h"
#include "MxMoney.h"

namespace mx::cashier {

// Writes reconciliation rows into a spreadsheet control, hides those a filter rejects and prints
// what the sheet holds. The column table of a CReconSheet drives the head, the cells and the
// formats. ReconHead comes first, then ReconFill puts rows[i] in sheet row i + 1. ReconApplyFilter
// relies on that same order, so its cells must come from the rows last filled. Column answers in
// the sheet's numbering from 1, and 0 means the sheet has no such column.
LONG CReconSheet::Column(ECell e) const
{
    for (int i = 0; i < nCols; ++i)
        if (pCols[i].eCell == e)
            return i + 1;
    return 0;
}

namespace {

bool IsNumber(ECell e) { return e == ECell::Amount || e == ECell::Debit || e == ECell::Credit || e == ECell::Number || e == ECell::Id; }

double Money(CURRENCY c) { return mx::CMoney::Of(c).ToDouble(); }

}  // namespace

// Serves the text columns only. Amounts, numbers and ids fall to the default and give an empty
// string, because WriteCells writes them as numbers.
CString ReconCellText(const CReconRow& r, ECell e)
{
    CString s;
    switch (e) {
    case ECell::Date:
        return COleDateTime(r.dtDate).Format("%Y-%m-%d");
    case ECell::NoteDate:
        // A date of zero or less counts as no note date; formatted, zero would show as 1899-12-30.
        return r.dtNote > 0 ? COleDateTime(r.dtNote).Format("%Y-%m-%d") : CString();
    case ECell::Settle:
        return r.strSettle;
    case ECell::Note:
        return r.strNote;
    case ECell::Direction:
        return r.bDebit ? "借" : "贷";
    case ECell::Mark:
        // The tick is tested first, so a ticked row shows √ whatever Reconciled() says.
        return r.byFlag == kReconTicked ? "√" : r.Reconciled() ? "〇"
                                                               : "";
    case ECell::MarkAny:
        return r.Reconciled() ? "〇" : "";
    case ECell::Voucher:
        // Voucher 7 with sign 记 gives 记-0007; numbers above 9999 are written in full.
        s.Format("%s-%04d", r.strSign.GetString(), static_cast<int>(r.lCertifId));
        return s;
    case ECell::Sign:
        return r.strSign;
    case ECell::Digest:
        return r.strDigest;
    case ECell::Account:
        return CReconStore::AccountText(r.lCodeId, false);
    default:
        return s;
    }
}

// Leaves the sheet in its empty state, one hidden row, which ReconFill shows again once there are
// rows.
void ReconHead(CVCF1& s, CWnd* pDlg, UINT nFrame, const CReconSheet& k)
{
    std::vector<const char*> titles;
    std::vector<int> widths;
    for (int i = 0; i < k.nCols; ++i)
        titles.push_back(k.pCols[i].pszTitle), widths.push_back(k.pCols[i].nWidth);
    SetSheetHead(s, pDlg, nFrame, k.nCols, titles.data(), widths.data(), kCashierSheetRowHeight);
    // The column titles are the head; lines carry no spreadsheet numbers
    // (the window's frame turns them off on its first sheet only).
    s.SetShowRowHeading(FALSE);
    s.SetMaxCol(k.nCols);
    // The id column is hidden but still filled, so each line carries its row's id.
    for (int i = 0; i < k.nCols; ++i)
        if (k.pCols[i].eCell == ECell::Id)
            s.SetColHidden(i + 1, TRUE);
    s.SetAllowInCellEditing(FALSE);
    s.SetMaxRow(1);
    s.SetRowHidden(1, TRUE);
}

namespace {

// The account texts of a fill by account id, each read once (null: read
// each one).
using CAccountTexts = std::map<LONG, CString>;

void WriteCells(CVCF1& s, const CReconSheet& k, LONG r, const CReconRow& row, CAccountTexts* pAccounts = nullptr)
{
    for (int i = 0; i < k.nCols; ++i) {
        const ECell e = k.pCols[i].eCell;
        const LONG c = i + 1;
        switch (e) {
        case ECell::Amount:
            s.SetNumberRC(r, c, Money(row.mMoney));
            break;
        case ECell::Debit:
        case ECell::Credit:
            // A debit row of 100 puts 100 under Debit and an empty text under Credit. The empty
            // text also clears the old figure when ReconWriteRow rewrites a row whose direction
            // has changed.
            if ((e == ECell::Debit) == row.bDebit)
                s.SetNumberRC(r, c, Money(row.mMoney));
            else
                s.SetTextRC(r, c, "");
            break;
        case ECell::Number:
            s.SetNumberRC(r, c, row.lCertifId);
            break;
        case ECell::Id:
            s.SetNumberRC(r, c, row.lId);
            break;
        case ECell::Blank:
            break;
        case ECell::Account:
            // The first row of an account reads its text and stores it; later rows with the same
            // lCodeId take it from the map.
            if (pAccounts) {
                auto it = pAccounts->find(row.lCodeId);
                if (it == pAccounts->end())
                    it = pAccounts->emplace(row.lCodeId, ReconCellText(row, e)).first;
                s.SetTextRC(r, c, it->second);
                break;
            }
            s.SetTextRC(r, c, ReconCellText(row, e));
            break;
        default:
            s.SetTextRC(r, c, ReconCellText(row, e));
        }
    }
}

}  // namespace

// Rewrites one line in place. The mark is set either way, so a row no longer reconciled loses it;
// number formats and borders are left as ReconFill set them.
void ReconWriteRow(CVCF1& s, const CReconSheet& k, LONG r, const CReconRow& row)
{
    WriteCells(s, k, r, row);
    mx::sheet::MarkReconciled(s, r, k.nCols, row.Reconciled());
}

void ReconFill(CVCF1& s, const CReconSheet& k, const std::vector<CReconRow>& rows)
{
    // Cutting the sheet to one row drops the old lines, and that last row is then cleared,
    // unmarked and hidden by hand. An empty list stops there.
    s.SetMaxRow(1);
    s.SetSelection(1, 1, 1, k.nCols);
    s.EditClear(1);
    mx::sheet::MarkReconciled(s, 1, k.nCols, false);
    s.SetRowHidden(1, TRUE);
    if (rows.empty())
        return;
    // Repainting stays off until the last line, so a return added in between would leave the sheet
    // frozen.
    s.SetRepaint(FALSE);
    s.SetRowHidden(1, FALSE);
    s.SetMaxRow(static_cast<LONG>(rows.size()));
    // Rows a filter hid before the reload are shown again.
    s.SetRowsHidden(1, static_cast<LONG>(rows.size()), FALSE);
    // Every row unmarked at once, then only the reconciled ones marked.
    s.SetSelection(1, 1, static_cast<LONG>(rows.size()), k.nCols);
    s.SetPattern(0, 0, 0xFFFFFF);
    // The rows name a few bank accounts many times: each account's text is read once.
    CAccountTexts accounts;
    for (size_t i = 0; i < rows.size(); ++i) {
        WriteCells(s, k, static_cast<LONG>(i + 1), rows[i], &accounts);
        if (rows[i].Reconciled())
            mx::sheet::MarkReconciled(s, static_cast<LONG>(i + 1), k.nCols, true);
    }
    // Only money columns get the format, 1234.5 showing as 1,234.50; ids and voucher numbers stay
    // plain.
    for (int i = 0; i < k.nCols; ++i)
        if (IsNumber(k.pCols[i].eCell) && k.pCols[i].eCell != ECell::Id && k.pCols[i].eCell != ECell::Number) {
            s.SetSelection(1, i + 1, static_cast<LONG>(rows.size()), i + 1);
            s.SetNumberFormat("#,##0.00");
        }
    s.SetSelection(1, 1, static_cast<LONG>(rows.size()), k.nCols);
    s.SetBorder(7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0);
    s.SetActiveCell(1, 1);
    s.SetRepaint(TRUE);
}

std::vector<CFilterCells> ReconFilterCells(const std::vector<CReconRow>& rows)
{
    std::vector<CFilterCells> out;
    out.reserve(rows.size());
    for (const CReconRow& r : rows)
        out.push_back(FilterCellsOf(r));
    return out;
}

// Every row is shown before the test, so a new filter replaces the last one and does not add to
// it.
void ReconApplyFilter(CVCF1& s, const CReconSheet& k, const std::vector<CFilterCells>& cells, const CReconFilter& f)
{
    const LONG n = static_cast<LONG>(cells.size());
    for (LONG r = 1; r <= n; ++r)
        s.SetRowHidden(r, FALSE);
    // An empty sheet still has its one blank row, which must stay hidden.
    if (n == 0)
        s.SetRowHidden(1, TRUE);
    for (LONG r = 1; r <= n; ++r)
        if (!FilterKeeps(f, k.eFilter, cells[static_cast<size_t>(r - 1)]))
            s.SetRowHidden(r, TRUE);
}

// Returns 0 after a message when the database cannot be selected, otherwise the result of
// PrintLayoutList. The number of columns comes from the layout's titles, not from the sheet.
int ReconPrintSheet(CVCF1& s, const CReconPrint& how, int bPreview, CWnd* pOwner)
{
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName)) {
        ::MessageBox(pOwner ? pOwner->m_hWnd : nullptr, "Select DB Error!", nullptr, MB_OK);
        return 0;
    }
    CPrintLayout layout;
    ReadPrintLayout(how.nLayout, layout);
    const int n = static_cast<int>(layout.titles.size());
    CPrintList list = how.extras;
    for (LONG r = 1; n > 0 && r <= s.GetMaxRow(); ++r) {
        // Without bHidden, filtered rows are left out of the print, and so is the blank row of an
        // empty sheet.
        if (!how.bHidden && s.GetRowHidden(r))
            continue;
        for (int c = 0; c < n; ++c) {
            CString text;
            bool number = false;
            // numberCols counts from 0 while the sheet counts from 1, so entry 3 means sheet
            // column 4.
            for (int k : how.numberCols)
                number = number || k == c;
            if (number) {
                const double v = s.GetNumberRC(r, c + 1);
                // Zero prints as an empty cell; 1234.5 prints as 1234.50, without the sheet's
                // thousands comma.
                if (v != 0)
                    text.Format("%.2f", v);
            } else {
                text = s.GetTextRC(r, c + 1);
            }
            // The cells form one flat list, n to a row, so every column must push one, even when
            // empty, or later cells shift.
            list.cells.push_back(text);
        }
    }
    return PrintLayoutList(how.nLayout, list, bPreview, pOwner);
}

}  // namespace mx::cashier
