// The one store of the bank reconciliation over RecpBank, RecpEnter,
// _BankCode and _BankEndCode: the reads of every window as row records, and
// every write one transaction under the reconciliation's locks ("Settle"
// shared, "RegMain RegSub" shared for the takeover, then "RecpBank
// RecpEnter _BankCode _BankEndCode" exclusive). A row a window changes is
// read again under the locks and refused when another session changed its
// state since; new ids come from the counters inside the transaction.
#pragma once

#include <utility>
#include <vector>

#include "ReconFigures.h"

namespace mx::cashier {

// What a write gave.
enum class EReconWrite {
    Ok,
    Locked,      // the locks were not had: nothing written
    Vanished,    // the row is not there any more (or is no row of this kind)
    Changed,     // another session reconciled the row since it was loaded
    InUse,       // the setup is enabled: items may not change
    Unbalanced,  // the adjusted balances differ: not enabled
    Reconciled,  // a row of the account is reconciled: not disabled
    Failed,      // a statement failed: nothing written (error says why)
};

// An account's opening setup as stored.
struct MX_API CReconSetup
{
    bool bDebitSide = true;    // _BankCode.bStmDebit; no row: debit side
    bool bSaved = false;       // a RecpBank balance row exists
    bool bEnterSaved = false;  // a RecpEnter balance row exists
    bool bEnabled = false;     // ... and reads "Y"
    bool bHasStart = false;
    COleDateTime dtStart;
    CURRENCY S{}, J{};  // the two balance rows (0 without)
    std::vector<CReconRow> bankItems, enterItems;
    CSetupFigures Figures() const { return SetupFigures(S, J, bankItems, enterItems, bDebitSide); }
};

// One line of the balance adjustment table.
struct CAdjustmentRow
{
    LONG lCodeId = 0;
    CString strAccount;  // "code(name)"
    CString strCutOff;   // the last cut-off as "%Y-%m-%d", "" none
    CAdjustment a;
};

class MX_API CReconStore
{
public:
    // ---- reads (false when the read failed; none found is no failure) ----
    static bool Bank(const CString& where, std::vector<CReconRow>& out);
    static bool Enter(const CString& where, std::vector<CReconRow>& out);
    static bool ReadSetup(LONG lCodeId, CReconSetup& out);
    // The statement's side: true for debit; an account without a _BankCode
    // row is on the debit side.
    static bool StatementDebit(LONG lCodeId);
    // Whether the account's reconciliation is enabled (its balance row "Y"
    // and none "N"), as the account choices test it.
    static bool IsEnabled(LONG lCodeId);
    // The statement's opening balance (its balance row; 0 without).
    static CURRENCY StatementOpening(LONG lCodeId);
    // The company journal's opening as the books hold it: the account's
    // balance at the start of the set's first month (AccSum), debit
    // positive. Every posted line of the account is taken over on enabling,
    // so the opening is the balance before all of them.
    static bool BookOpening(LONG lCodeId, CURRENCY& out);
    // The accounts that have a balance row (enabled or not), for the write-off.
    static bool SetUpAccounts(std::vector<LONG>& out);
    // The balance adjustment table: one row per enabled account.
    static bool Adjustments(std::vector<CAdjustmentRow>& out);
    // The audit: outstanding rows of every account up to the cut-off day
    // (none: no bound) at least nDays old at ageFrom, by account and date.
    static bool Audit(EReconSide side, const COleDateTime* pCutOff, LONG nDays, const COleDateTime& ageFrom,
                      std::vector<CReconRow>& out);
    // "code(name)" (name "(code)" with bNameFirst) of an account; "" when unknown.
    static CString AccountText(LONG lCodeId, bool bNameFirst);

    // ---- the opening setup ----
    // Stores the direction, the start date and both balances of an account
    // not enabled (refused with InUse when it is).
    static EReconWrite SaveSetup(LONG lCodeId, const COleDateTime& start, CURRENCY S, CURRENCY J, bool bDebitSide,
                                 CString& error);
    // Stores the statement's direction alone (refused once enabled).
    static EReconWrite SetDirection(LONG lCodeId, bool bDebitSide, CString& error);
    // Stores the setup as enabled and takes the posted lines over, in one
    // transaction: Unbalanced when the adjusted balances of what is stored
    // (with these balances) differ. pAdded: the rows taken over.
    static EReconWrite Enable(LONG lCodeId, const COleDateTime& start, CURRENCY S, CURRENCY J, bool bDebitSide,
                              CString& error, int* pAdded = nullptr);
    // Back to "N", the unreconciled taken-over rows deleted; Reconciled
    // when any row of the account is reconciled or written off.
    static EReconWrite Disable(LONG lCodeId, CString& error);

    // ---- items and statement lines ----
    // rec.byBegin says the kind: 1 an opening item (refused with InUse once
    // enabled), 2 a statement line (bank side only). rec.lId gets the new id.
    static EReconWrite Add(EReconSide side, CReconRow& rec, CString& error);
    // Rewrites the row's date, settlement, note, direction and amount (and
    // the company fields) after reading it again: Vanished when gone or of
    // another kind, Changed when reconciled meanwhile, InUse as for Add.
    static EReconWrite Edit(EReconSide side, const CReconRow& rec, CString& error);
    static EReconWrite Delete(EReconSide side, LONG lId, BYTE byBegin, CString& error);

    // ---- reconciling ----
    // Writes the pairs of an automatic run (lIds of both sides) and, with a
    // cut-off, the account's _BankEndCode, in one transaction; a pair one of
    // whose rows is no longer open is dropped: written[k] tells each pair.
    static EReconWrite WritePairs(LONG lCodeId, const std::vector<std::pair<LONG, LONG>>& pairs,
                                  const COleDateTime* pCutOff, std::vector<bool>& written, CString& error);
    // The hand tick: the mark read again under the locks decides (marked ->
    // 0, open -> 10); newFlag the row's mark afterwards.
    static EReconWrite Tick(EReconSide side, LONG lId, BYTE& newFlag, CString& error);
    // Clears the marks of the rows given (those still marked); nCleared how many.
    static EReconWrite CancelMarks(const std::vector<LONG>& enterIds, const std::vector<LONG>& bankIds, int& nCleared,
                                   CString& error);
    // Writes off every reconciled row of the account on both sides.
    static EReconWrite WriteOff(LONG lCodeId, int& nRows, CString& error);
};

}  // namespace mx::cashier
