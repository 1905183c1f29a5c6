// The bank reconciliation's rows as the windows hold them: one record per
// sheet row (the RecpBank or RecpEnter row it stands for), the row kinds and
// marks as named values, and the fixed conditions of the four tables.
#pragma once

#include "CString.h"
#include "MqCwRecords.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"
#include "OleDateTime.h"

namespace mx::cashier {

// Row kinds (byBegin), told by this column alone.
enum : BYTE {
    kReconBalance = 0,  // the side's opening balance; on RecpBank the account's switch
    kReconOpening = 1,  // an opening outstanding item
    kReconCurrent = 2,  // a statement line, or a line taken over from a posted voucher
};
// Marks (byFlag); readers test 0 against not 0 only.
enum : BYTE {
    kReconOpen = 0,
    kReconAuto = 1,     // paired by the automatic reconciliation
    kReconTicked = 10,  // ticked by hand
};
// The switch of a RecpBank balance row.
inline constexpr const char* kReconEnabled = "Y";
inline constexpr const char* kReconSaved = "N";

// Which table a row belongs to.
enum class EReconSide { Bank,
                        Enter };

// One row of either table. The company fields stay empty on the bank side.
struct MX_API CReconRow
{
    LONG lId = 0;
    LONG lCodeId = 0;
    BYTE byBegin = kReconCurrent;
    DATE dtDate = 0;
    CString strSettle, strNote;
    bool bDebit = true;
    CURRENCY mMoney{};
    BYTE byFlag = kReconOpen;
    bool bDelete = false;
    // The company side.
    CString strSign, strDigest;
    LONG lCertifId = 0;
    DATE dtNote = 0;
    SHORT nRow = 0;

    bool Reconciled() const { return byFlag != kReconOpen; }

    static CReconRow Of(const _RecpBankInfo& r);
    static CReconRow Of(const _RecpEnterInfo& r);
    void To(_RecpBankInfo& r) const;
    void To(_RecpEnterInfo& r) const;
};

// The fixed conditions, the account id formatted in as a number.
namespace recon {
// Both tables: the opening setup's balance rows and items.
MX_API CString Setup(LONG lCodeId);
// RecpBank: the setup is enabled ("in use").
MX_API CString InUse(LONG lCodeId);
// Both: the side's balance row.
MX_API CString BalanceRow(LONG lCodeId);
// Both: any reconciled row.
MX_API CString Reconciled(LONG lCodeId);
// RecpEnter: the company-side opening items (written-off ones too).
MX_API CString EnterItems(LONG lCodeId);
// RecpBank: the bank-side opening items.
MX_API CString BankItems(LONG lCodeId);
// RecpBank: the statement window's rows (balance row first).
MX_API CString Statement(LONG lCodeId);
// Both: the reconciliation window's rows, reconciled ones with bShow.
MX_API CString ReconList(LONG lCodeId, bool bShowReconciled);
// Both: the status query's rows; nKind 0 all, 1 outstanding, 2 reconciled.
MX_API CString Status(LONG lCodeId, int nKind);
// Both: rows to write off.
MX_API CString WriteOff(LONG lCodeId);
// RecpBank: the statement balance row the account choices test.
MX_API CString Enabled(LONG lCodeId);
// RecpBank: the balance rows of every enabled account.
MX_API CString EnabledAccounts();
// Any table: the rows of the enabled accounts (their ids as a subquery).
MX_API CString OfEnabledAccounts(const char* pszColumn = "lCodeId");
// Both: the outstanding rows of every account, up to a cut-off day when given.
MX_API CString Audit(const COleDateTime* pCutOff);
}  // namespace recon

}  // namespace mx::cashier
