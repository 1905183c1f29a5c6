// The fixed-asset parameters (the one row of AS_AccInfo) as one record, the
// rules the setup wizard and the options dialog share (next allocation
// month, code levels, reconciliation and default accounts) and the one
// writer of the row.
#pragma once

#include <string>

#include "CString.h"
#include "MxWinTypes.h"

namespace assets {

// What the wizard and the options dialog set; the defaults are the wizard's.
struct CAssetsParams
{
    int nYear = 0;                             // the login year
    int nStartMonth = 1;                       // the start month (1-12)
    int nMethod = 2;                           // sDeprMethodNum: method id, -1 none chosen
    bool bCalcDepr = true;                     // bCalcDepr and bNeedDepr
    int nPeriod = 1;                           // iDeprSendPeriod: 1, 2, 3, 4, 6 or 12
    bool bLastMonthMakeUp = true;              // bLastMonthMakeUpDepr
    CString levels[4] = {"2", "2", "1", "1"};  // sTypeNumType's digits
    bool bAutoNumber = false;                  // iCardNumType
    int nAutoScheme = 0;                       // iCardNumAutoType 0-3
    int nSequenceLength = 5;                   // iCardSequenceNumLength 1-5
    bool bReconcile = true;                    // bAutoZW
    CString sFixedAssetsCode;                  // sFixedAssetsSubjectNum
    CString sDeprTotalCode;                    // sDeprTotalSubjectNum
    bool bAllowUnequal = true;                 // bAllowUnequality
    bool bWriteBeforeEnd = true;               // bWriteZWBeforeEnd
    bool bSendAfterChange = true;              // bSendToZWAfterChange
    CString sDefaultAssetCode;                 // sDefaultAssetSubjectNum
    CString sDefaultDeprCode;                  // sDefaultDeprTotalSubjectNum
};

// The periods of the allocation list, in order.
inline constexpr int kAllocationPeriods[] = {1, 2, 3, 4, 6, 12};
// The card-number schemes of automatic numbering, in order.
extern const char* const kAutoSchemes[4];

// The smallest multiple of the period not below the start month.
int NextAllocationMonth(int nStartMonth, int nPeriod);
// The levels joined ("2211"); the refusal text of levels that are not
// consecutive ("编码定义必须连续") or do not sum to 1-10, else empty.
CString JoinLevels(const CString levels[4]);
CString CheckLevels(const CString levels[4]);
// The reconciliation codes (with reconciliation on) against the chart:
// the refusal text, empty when both are found; focus the field to go to.
CString CheckReconcileCodes(const CAssetsParams& p, UINT nFixedField, UINT nDeprField, UINT& focus);
// The default posting accounts: each, when given, must exist and be a
// detail account.
CString CheckDefaultAccounts(const CAssetsParams& p);
// The chart-of-accounts name of a code, "" when it is empty or unknown.
CString AccountName(const CString& code);

// Reads the row into p (the year and start month from dStartDate); false
// when there is none or the read failed.
bool LoadParams(CAssetsParams& p);

// The wizard's Finish in one transaction: with bReplace first the asset
// book's business rows (parameters, closing flags, cards, depreciation,
// vouchers, totals, lists) are deleted; then the parameter row and the
// closing row (every month 0, lID 1). false with the database's text in
// error: nothing changed.
bool WriteNewBook(const CAssetsParams& p, bool bReplace, CString& error);
// The options dialog's OK: the row's changeable columns; false with the
// database's text when the update failed.
bool UpdateParams(const CAssetsParams& p, CString& error);

}  // namespace assets
