// The balance engine of the auxiliary ledgers: per object of one kind (a
// department, ...) of a set of accounts, over a range of months of the
// year, the opening balance, the movements of the months, the movements of
// the year up to the last month and the closing balance, read from AssAcc
// and, when asked, the unposted vouchers' lines. A ledger is a row of
// CAuxBalanceKind; the department ledgers are the first.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "AuxKinds.h"
#include "BookBalance.h"
#include "BookData.h"
#include "MxExport.h"

namespace mx::assistant {

using mx::books::CBookAmounts;

// One object's figures. Balances are debit-positive (a credit balance is
// negative); movements are positive amounts as stored.
struct CAuxBalance
{
    LONG lKey = 0;
    LONG lKey2 = 0;                    // with a kind of two keys (a department's person)
    CBookAmounts opening;              // at the start of the first month
    CBookAmounts debit, credit;        // of the months chosen
    CBookAmounts cumDebit, cumCredit;  // of the year up to the last month
    CBookAmounts closing;              // at the end of the last month
};

// Every figure of b added to those of a total or subtotal (the keys stay).
MX_API void AuxBalanceAdd(CAuxBalance& to, const CAuxBalance& b);

// What a ledger reads: the object kind, its key in AssAcc rows and in
// voucher lines.
struct CAuxBalanceKind
{
    EAuxKind kind;
    LONG mx::books::CBookAuxSum::*pSumKey;
    LONG mx::books::CBookLine::*pLineKey;
    // A second key within the first (nullptr: none); rows need both.
    LONG mx::books::CBookAuxSum::*pSumKey2 = nullptr;
    LONG mx::books::CBookLine::*pLineKey2 = nullptr;
    // A kind the sub-accounts must keep as well (units by department or by
    // project), and an object the rows and lines must name (nullptr: none).
    std::optional<EAuxKind> alsoKind;
    LONG mx::books::CBookAuxSum::*pSumNeed = nullptr;
    LONG mx::books::CBookLine::*pLineNeed = nullptr;
    // Keyed by the lines' handler name (sName, byte for byte) instead: no
    // AssAcc row is read; the posted lines (and the unposted ones when
    // asked) of periods 0 to the last make the figures, those before the
    // first month the opening, the periods' lines read as sums by name; one
    // object is not asked. Each name gets a key from 1 in
    // CAuxBalanceQuery::pNames: those of the opening voucher's lines in
    // voucher order, then the others by their first line (the posted
    // lines', then the unposted lines', each in line-id order).
    bool bByHandler = false;
};
// Departments of a subject (21 department subject general ledger rows);
// accounts of one department, keyed by account.
MX_API extern const CAuxBalanceKind kDeptBalances;
MX_API extern const CAuxBalanceKind kDeptAccountBalances;
// The person balance tables: department and person of a subject (the
// subject table, by department and person), persons of a subject in one
// department (objectKind Dept), accounts of one person account (objectKind
// Person with lDept), each account on its own side.
MX_API extern const CAuxBalanceKind kPersonBalances;
MX_API extern const CAuxBalanceKind kPersonDeptBalances;
MX_API extern const CAuxBalanceKind kPersonAccountBalances;
// Projects (lItemId) of the accounts; of one class through the query's itemClass.
MX_API extern const CAuxBalanceKind kProjectBalances;
// Departments and their projects of the accounts (keyed by department, then
// project): every department's projects in one read.
MX_API extern const CAuxBalanceKind kProjectDeptBalances;
// Accounts of one project (objectKind Project, lObject the item), keyed by account.
MX_API extern const CAuxBalanceKind kProjectAccountBalances;
// The unit balance tables: units of a subject (by unit, or regrouped by
// their class through CAuxBalanceQuery::pRegroup), accounts of one unit
// (objectKind Unit), departments of a subject's unit lines (accounts
// keeping units and departments), unit and project pairs of a subject
// (accounts keeping units and projects).
MX_API extern const CAuxBalanceKind kUnitBalances;
MX_API extern const CAuxBalanceKind kUnitAccountBalances;
MX_API extern const CAuxBalanceKind kUnitDeptBalances;
MX_API extern const CAuxBalanceKind kUnitProjectBalances;
// Handler names (salesmen) of a subject's unit lines; "" is the lines of none.
MX_API extern const CAuxBalanceKind kUnitSalesmanBalances;

// What one fill asks for.
struct CAuxBalanceQuery
{
    std::vector<LONG> accounts;  // the subject and its sub-accounts of the kind
    bool bAllAccounts = false;   // every account, also one gone from the chart (accounts unused)
    bool bDebitSubject = true;   // the subject's direction: AssAcc openings are on its side
    // Accounts whose own direction differs from bDebitSubject's (by id),
    // when a list spans accounts of both sides.
    std::map<LONG, bool> accountDebit;
    // With a kind: the rows and lines of that one object only.
    std::optional<EAuxKind> objectKind;
    LONG lObject = 0;
    // Non-zero: the rows and lines of that department only as well (a
    // person's account within its department).
    LONG lDept = 0;
    // The rows and lines of one project class (sItemId) only, when given.
    std::optional<CString> itemClass;
    int nFirst = 1, nLast = 1;  // months of the year, nFirst <= nLast
    bool bUnposted = false;     // unposted vouchers count too (voided ones never)
    // Non-null: each object's figures go to the group it maps to (a unit to
    // its class); an object the map does not hold goes to group 0.
    const std::map<LONG, LONG>* pRegroup = nullptr;
    // With a kind keyed by handler: the names of keys 1, 2, ... (filled).
    std::vector<CString>* pNames = nullptr;
};

// The chart's accounts by id.
using CAccountsById = std::map<LONG, const mx::books::CBookAccount*>;

// A query over every account of the chart, also one gone from it
// (bAllAccounts), each on its own side; byId gets the chart's accounts.
MX_API CAuxBalanceQuery EveryAccountQuery(const std::vector<mx::books::CBookAccount>& chart, CAccountsById& byId);

// Whether a row shows: any of its nine figures (opening, debit and credit in
// quantity, foreign and money) is not zero.
MX_API bool AuxBalanceShown(const CAuxBalance& b);

// The accounts a ledger of the kind reads for a subject: the subject and
// those of its sub-accounts that keep the kind; false when the chart cannot
// be read or has no such subject.
MX_API bool AuxBalanceAccounts(const mx::books::CBookData& data, const CAuxBalanceKind& kind, const char* pszCode,
                               std::vector<LONG>& ids, bool& bDebitSubject);

// The objects with a figure, ascending by key (objects of key 0 are none),
// then by the second key,
// and their total; false when a read fails (rows and total then empty).
MX_API bool ReadAuxBalances(const mx::books::CBookData& data, const CAuxBalanceKind& kind, const CAuxBalanceQuery& q,
                            std::vector<CAuxBalance>& rows, CAuxBalance& total);

}  // namespace mx::assistant
