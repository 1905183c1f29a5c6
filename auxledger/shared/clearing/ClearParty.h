// The party kinds of clearing and aging: what the matching run, the clearing
// check, the clearing window's lines, the aging engine and the aging periods
// read to work on the open lines of persons or of units. Every one of them
// takes a row of this table and names no kind itself; persons are the first
// row, units the second.
#pragma once

#include "AuxKinds.h"
#include "MqCwRights.h"
#include "MxExport.h"

namespace mx::assistant {

struct CClearParty
{
    EAuxKind kind;
    // The columns beside lCodeId that make one account of a party: its
    // lines are matched, listed and checked together. The last one is the
    // party's own id (the key of the party list a run is given).
    const char* lpszKeys[2];
    int nKeys;
    // Code rows the matching run and the aging window offer (a condition).
    const char* lpszMatchSubjects;
    const char* lpszWindowSubjects;
    // Matching reads only lines of positive money (a person's negative
    // line stays open); lines of any sign otherwise.
    bool bPositiveOnly;
    // Subjects kept in a currency are matched on mForeign; false: they are
    // listed with no line cleared.
    bool bMatchCurrency;
    int nAgeType;  // _Ages.byType of the party's aging periods
    ERight reconcile, statement, aging;
    int nClearQuery, nClearWindow, nStatementQuery, nStatementWindow, nAgingQuery, nAgingWindow;
    const char* lpszCheckCaption;  // the clearing check's dialog
    const char* lpszReopenQuestion;
    const char* lpszAgingTitle;
    // Aging: true signs each line by its subject's own side (a credit-side
    // subject ages credit minus debit) and gives every party of a non-zero
    // balance a row; false ages debit minus credit and gives rows to the
    // parties whose debits exceed their credits.
    bool bAgeOnAccountSide;
    // The age of a voucher of the cut-off day itself: 1 (a period of 30
    // days takes the vouchers up to 29 days before the cut-off) or 0 (it
    // takes those up to 30 days before).
    int nCutOffDayAge;

    // The party's own id column ("lPersonId").
    const char* PartyColumn() const { return lpszKeys[nKeys - 1]; }
};

MX_API extern const CClearParty kPersonParty;
MX_API extern const CClearParty kUnitParty;

struct CSubjectScope;
// The unit windows' scopes: 指定科目, 全部应收科目 (debit-side subjects),
// 全部应付科目 (credit-side ones).
constexpr int kUnitScopeCount = 3;
MX_API extern const CSubjectScope kUnitScopes[kUnitScopeCount];

// The amount kind of a subject in clearing: 1 money only, 2 with a unit,
// 3 with a currency, 4 with both. Kinds 1 and 2 compare and total mMoney,
// 3 and 4 mForeign.
inline int ClearAmountKind(bool bMeasure, bool bCurrency) { return 1 + (bMeasure ? 1 : 0) + (bCurrency ? 2 : 0); }
inline bool ClearOnForeign(int nAmountKind) { return nAmountKind >= 3; }

}  // namespace mx::assistant
