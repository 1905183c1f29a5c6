// The reconciliation windows' sheets as one design: a sheet is a table of
// columns (title, width, which field of the row record it shows), the rows
// are written from the records kept beside the sheet in the same order, the
// reconciled ones marked; the statement filter hides rows by the records'
// cells; the print goes through a layout of the account set.
#pragma once

#include <vector>

#include "ListPrint.h"
#include "MxExport.h"
#include "ReconFigures.h"
#include "VCF1.h"

class CWnd;

namespace mx::cashier {

// What a column shows of a record.
enum class ECell {
    Date,      // dtDate "%Y-%m-%d"
    NoteDate,  // dtNote, empty when not after 0
    Settle,
    Note,
    Direction,  // "借" / "贷"
    Amount,     // mMoney as a number
    Debit,      // mMoney when a debit, else empty
    Credit,
    Mark,     // "√" for a hand tick, "〇" for another mark
    MarkAny,  // "〇" for any mark
    Voucher,  // "%s-%04d" of category and number
    Sign,
    Number,  // the voucher number as a number
    Digest,
    Account,  // the account's "code(name)"
    Id,       // lId, hidden
    Blank,    // filled by the window (a running balance)
};

struct CReconColumn
{
    const char* pszTitle;
    int nWidth;
    ECell eCell;
};

struct CReconSheet
{
    const CReconColumn* pCols;
    int nCols;
    EFilterMoney eFilter;  // how the statement filter tests its rows
    template <int N>
    constexpr CReconSheet(const CReconColumn (&cols)[N], EFilterMoney e) : pCols(cols), nCols(N), eFilter(e)
    {
    }
    // The 1-based column of a cell kind; 0 when the sheet has none.
    LONG Column(ECell e) const;
};

// Applies the head (titles and widths on the frame of the dialog), hides the
// id columns, turns in-cell editing off; one hidden row.
MX_API void ReconHead(CVCF1& sheet, CWnd* pDlg, UINT nFrame, const CReconSheet& kind);
// Writes the records as rows 1..n (row 1 hidden when there are none), marks
// the reconciled ones; the amount columns "#,##0.00".
MX_API void ReconFill(CVCF1& sheet, const CReconSheet& kind, const std::vector<CReconRow>& rows);
// One row written again (its mark too).
MX_API void ReconWriteRow(CVCF1& sheet, const CReconSheet& kind, LONG nRow, const CReconRow& row);
// Shows every row, then hides those the filter does not keep; cells[k] are
// the filter's cells of sheet row k + 1.
MX_API void ReconApplyFilter(CVCF1& sheet, const CReconSheet& kind, const std::vector<CFilterCells>& cells,
                             const CReconFilter& f);
MX_API std::vector<CFilterCells> ReconFilterCells(const std::vector<CReconRow>& rows);

// The sheet printed through a layout: one printed row per sheet row (the
// hidden ones only with bHidden), print column k from sheet column k + 1,
// number columns (0-based, print side) as "%.2f" when not 0, else empty,
// the rest as the cell text. "Select DB Error!" when the set is not there.
struct CReconPrint
{
    int nLayout = 0;
    std::vector<int> numberCols;
    bool bHidden = false;
    CPrintList extras;  // alignments and head lines of the window
};
MX_API int ReconPrintSheet(CVCF1& sheet, const CReconPrint& how, int bPreview, CWnd* pOwner);

// The text of a record's cell as the sheets write it.
MX_API CString ReconCellText(const CReconRow& r, ECell e);

}  // namespace mx::cashier
