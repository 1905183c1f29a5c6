// What every clearing window does with the lines of one party account: the
// listing (posted lines of vouchers not voided, up to a date, each with its
// header from the same join), the checked writes of the clearing state
// (RegSub.byFlag: 0 open, 1 cleared by hand, 2 cleared by the matching run),
// the reopening of every cleared line of the party kind, and the clearing
// check over the cleared lines. Money is exact throughout.
#pragma once

#include <vector>

#include "BookBalance.h"
#include "CString.h"
#include "ClearParty.h"
#include "MqCwTrans.h"
#include "MxExport.h"
#include "OleDateTime.h"

class CMqCwDB;

namespace mx::assistant {

// One party account: the subject and the values of the party's key columns
// (person: department and person).
struct CClearAccount
{
    LONG lCodeId = 0;
    LONG keys[2] = {0, 0};
};

// A line as the clearing window shows it.
struct CClearLine
{
    LONG lId = 0;
    CString strDate;  // "YYYY-MM-DD"
    CString strSign;  // the voucher's category sign
    LONG lRegId = 0;  // the voucher number
    int nPeriod = 0;  // the voucher's period
    CString strDigest, strBill;
    bool bDebit = true;
    mx::books::CBookAmounts a;
    int nFlag = 0;                  // 0 open, 1 by hand, 2 by matching
    bool bBegin = false;            // an opening line
    LONG lDeptId = 0, lItemId = 0;  // the line's department and project item
    CString strName;                // its salesman
};

// The lines of the account whose voucher is dated before `before` (the first
// day after the chosen month), in date, category, number and line order;
// false when the read fails.
MX_API bool ReadClearLines(CMqCwDB* pDB, const CClearParty& party, const CClearAccount& account,
                           const COleDateTime& before, std::vector<CClearLine>& out);
// The same over several subjects (the party's key values in pKeys), their
// lines merged in that order.
MX_API bool ReadClearLines(CMqCwDB* pDB, const CClearParty& party, const std::vector<LONG>& codes, const LONG* pKeys,
                           const COleDateTime& before, std::vector<CClearLine>& out);

// The debit and credit totals of the lines (the totals row).
struct CClearTotals
{
    mx::books::CBookAmounts debit, credit;
};
MX_API CClearTotals ClearLineTotals(const std::vector<CClearLine>& lines);

// The outcome of a checked write.
enum class EClearWrite {
    Stored,
    Changed,  // the lines no longer hold the state they were chosen in
    Failed,   // the database refused; nothing is stored
};

// Sets byFlag = nTo on the lines whose byFlag is nFrom, in one transaction
// under the voucher lines' lock: the lines in that state are counted first
// and the write is made only when every one of them still is.
MX_API EClearWrite WriteClearFlags(CMqCwDB* pDB, const std::vector<LONG>& ids, int nFrom, int nTo,
                                   CString* pError = nullptr);

// A double click on a line shown in state nShown: an open line becomes
// cleared by hand, a cleared one open.
inline int ToggledClearFlag(int nShown) { return nShown == 0 ? 1 : 0; }
// The text of a line another user changed since the listing.
MX_API extern const char* const kClearLineChanged;

// 放弃: every cleared line of the party kind (of every subject and party)
// open again, in one transaction; false when it is not stored.
MX_API bool ReopenAllClearLines(CMqCwDB* pDB, const CClearParty& party, CString* pError = nullptr);

// The clearing check over the cleared lines: money totals for amount kinds
// 1 and 2, foreign totals for 3 and 4 (kind 4 judged on foreign alone).
struct CClearCheck
{
    CURRENCY mDebit{}, mCredit{};    // money of the cleared lines
    CURRENCY mFDebit{}, mFCredit{};  // foreign amounts of the cleared lines
    bool bBalanced = true;
};
MX_API CClearCheck CheckClearLines(const std::vector<CClearLine>& lines, int nAmountKind);
MX_API extern const char* const kClearBalanced;  // "往来两清检查平衡"

// The person of a name within a department (the first of that name there by
// id); false when the department has none of that name or the read fails
// (bFailed tells which).
MX_API bool PersonInDept(CMqCwDB* pDB, LONG lDeptId, const char* pszName, LONG& lPersonId, bool* pFailed = nullptr);

// "1, 2, 3" of ids (integers only) for an IN list: count of them from first.
MX_API CString IdList(const std::vector<LONG>& ids, size_t first = 0, size_t count = static_cast<size_t>(-1));

// A choice of the subjects a window reads together: the chosen subject
// (pszSubjects null) or every subject of the party's windows passing
// pszSubjects (a condition on Code).
struct CSubjectScope
{
    UINT nID;                    // its radio button
    const char* pszLabel;        // "指定科目"
    const char* pszSubjects;     // null: the chosen one
    const char* pszSubjectLine;  // the window's subject text; null: the chosen subject's
    const char* pszNone;         // said when the party has no subject of the scope
};
// The subjects of a scope (null: the chosen one), in code order; false when
// the read fails.
MX_API bool ScopeSubjectIds(CMqCwDB* pDB, const CClearParty& party, const CSubjectScope* pScope, LONG lChosen,
                            std::vector<LONG>& ids);

// A query's rows; false when it fails (no row is no failure).
MX_API bool ClearQuery(CMqCwDB* pDB, const CString& sql, CMqCwRows& rows);

}  // namespace mx::assistant
