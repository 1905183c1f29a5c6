// The one store of the cheque register over the Cheque table: the cheques of
// a bank account (with a find condition of typed values quoted, dates as
// day ranges), one cheque, the checks of a typed cheque, and the writes —
// add, change, delete, delete the reimbursed ones of a date range — each one
// transaction under "Code Dept Person" shared and "Cheque" exclusive,
// refused when the locks are not had, with the failure told. The register's
// two figures are computed here as well.
#pragma once

#include <vector>

#include "CString.h"
#include "MqCwRecords.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"

namespace mx::cashier {

// A cheque as the edit dialog takes it, the texts as typed.
struct CChequeEntry
{
    CString strNumber, strLimit, strBillDate, strWipeOut, strDept, strPerson, strUse, strMemo;
};

// A refusal of the edit: the message and the control that gets the focus
// (0: none); no message when the entry may be stored.
struct CChequeRefusal
{
    const char* pszMessage = nullptr;
    UINT nFocus = 0;
    explicit operator bool() const { return pszMessage != nullptr; }
};

// The edit dialog's controls the refusals name.
enum : UINT {
    kChequeNumberEdit = 8301,
    kChequeLimitEdit = 8083,
    kChequeBillDateEdit = 8302,
    kChequeWipeOutEdit = 10335,
    kChequeDeptEdit = 8052,
    kChequePersonEdit = 2111,
};

// What a write gave.
enum class EChequeWrite {
    Ok,
    Locked,      // the locks were not had: nothing written
    Vanished,    // the cheque is not there any more
    Reimbursed,  // a reimbursed cheque is deleted only with its date range
    Taken,       // the number belongs to another cheque
    Failed,      // a statement failed: nothing written
};

// Whether a typed amount may stand: digits with at most one "." and two
// decimals after it, no sign.
MX_API bool ChequeAmountTyped(const char* pszText);

class MX_API CChequeStore
{
public:
    // The cheques of the account in lId order; with a condition (built by
    // FindCondition) only those matching. false when the read fails.
    static bool List(LONG lCodeId, const CString& strCondition, std::vector<_ChequeInfo>& out);
    static bool Read(LONG lId, _ChequeInfo& out);
    // The find's condition: the cheques taken on that day and/or with that
    // number; empty when neither is given.
    static CString FindCondition(const COleDateTime* pDay, const CString& strNumber);

    // Checks a typed cheque in the edit dialog's order (the directories from
    // the base module's cache, today from the clock) and builds its record
    // (lId and lCodeId left to the caller).
    static CChequeRefusal Check(const CChequeEntry& e, _ChequeInfo& out);

    // The writes, each one transaction under the register's locks. Add
    // gives the new id in rec.lId; an added or changed number must be free
    // (the cheque's own number excepted); Edit rewrites every column.
    static EChequeWrite Add(_ChequeInfo& rec, CString& error);
    static EChequeWrite Edit(const _ChequeInfo& rec, CString& error);
    static EChequeWrite Delete(LONG lId, CString& error);
    // The reimbursed cheques of the account reimbursed from one day through
    // another, both included; nDeleted how many.
    static EChequeWrite DeleteReimbursed(LONG lCodeId, const COleDateTime& from, const COleDateTime& to, int& nDeleted,
                                         CString& error);

    // 预计未报金额: the expected amounts of the cheques not reimbursed.
    static CURRENCY Unreimbursed(const std::vector<_ChequeInfo>& cheques);
    // 科目截止余额（含未计帐凭证）: the account's opening of the year and
    // every non-voided posted and unposted line, in its own direction.
    // false when a read fails.
    static bool AccountBalance(LONG lCodeId, CURRENCY& out);
};

}  // namespace mx::cashier
