// Reconciliation with the general ledger and the month-end close with its
// undo: the figures of both books, the close's checks in order, the
// carry-forward and the close flag in one checked transaction, the undo's
// rules.
#pragma once

#include "AssetsDeprRun.h"
#include "CString.h"

namespace assets {

// The fixed-asset side (the value valid in the month of every asset not
// reduced by then, one entry per asset; their accumulated depreciation of
// the month) against the month's balance of the reconciliation accounts.
struct CReconcileFigures
{
    double assetValue = 0, ledgerValue = 0, assetDepr = 0, ledgerDepr = 0;
    bool balanced = false;
};
// false with the reason when a read failed (the figures are then not
// balanced).
bool Reconcile(int m, CReconcileFigures& out, CString& error);
// "结果：平衡" or "结果：不平衡".
const char* VerdictText(bool balanced);

// The parameters the close reads.
struct CCloseOptions
{
    bool reconcile = false;      // bAutoZW
    bool allowUnequal = false;   // bAllowUnequality
    bool vouchersFirst = false;  // bWriteZWBeforeEnd
};
bool ReadCloseOptions(CCloseOptions& out, CString& error);

// Every depreciable card of the month (the run's exemptions apply) with
// value left above salvage and months due has its depreciation of the
// month; false with done when a read failed.
bool IsDepreciationDone(const CDeprMonth& w, bool& done);

// The close's checks before the reconciliation, in order (a later or the
// same month closed, later card activity, missing depreciation, vouchers
// still to be made when required); the first refusal, empty when the close
// may go on. A failing read refuses.
CString CloseRefusal(const CDeprMonth& w);
// The carry-forward of every depreciable card into month m + 1 (none after
// December) and the close flag of month m, in one transaction; false with
// the reason when nothing was stored.
bool CloseMonth(const CDeprMonth& w, CString& error);

// The undo's checks (a closed month that is the login month, no later card
// activity, the ledger month open); empty when it may run.
CString UndoCloseRefusal(const CDeprMonth& w);
bool UndoClose(const CDeprMonth& w, CString& error);

}  // namespace assets
