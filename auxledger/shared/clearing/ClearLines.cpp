// One party account's lines for every clearing window: listed with their headers, their clearing
// marks (RegSub.byFlag) written in checked transactions, and the clearing check.
#include "ClearLines.h"

#include <cstdlib>

#include "BookData.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwTableAccess.h"
#include "MxMoney.h"
#include "SqlDialect.h"
#include "MqCwQuery.h"

namespace mx::assistant {

// Reads a party account's lines through one query builder, derives totals and the clearing check
// from them, and writes clearing states back under an exclusive RegSub lock. The listing takes no
// lock here, so lines can change before a write; WriteClearFlags therefore recounts them in the
// expected state and reports a change instead of overwriting it. Reads return false on failure,
// which keeps a failed read apart from an empty result.
const char* const kClearLineChanged = "该分录已被其他用户修改";
const char* const kClearBalanced = "往来两清检查平衡";

namespace {

CURRENCY Money(const std::string& s)
{
    return mx::CMoney::Of(s.c_str()).ToCy();
}

LONG Long(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

// Adds the raw 64-bit values. CURRENCY is scaled by 10000, so 1.25 is held as 12500 and sums carry
// no rounding.
void AddMoney(CURRENCY& to, const CURRENCY& v) { to.int64 += v.int64; }

}  // namespace

bool ClearQuery(CMqCwDB* pDB, const CString& sql, CMqCwRows& rows)
{
    return MqCwQueryRows(pDB, sql, rows);
}

namespace {

// The lines of the party's keys on the subjects of a condition on lCodeId.
bool ReadLines(CMqCwDB* pDB, const CClearParty& party, const CString& codes, const LONG* pKeys,
               const COleDateTime& before, std::vector<CClearLine>& out)
{
    // Emptied before the query. A row with too few columns ends the read midway, so out is to be
    // used only when true is returned.
    out.clear();
    CString keys;
    // One condition per key column; pKeys must hold at least party.nKeys values.
    for (int k = 0; k < party.nKeys; ++k) {
        CString one;
        one.Format(" AND s.%s = %ld", party.lpszKeys[k], static_cast<long>(pKeys[k]));
        keys += one;
    }
    CString sql;
    // The select list, the 16-column test and the indexes r[0] to r[15] belong together and must
    // change together. codes carries its own operator, such as "= 5" or "IN (5, 7)". The date
    // bound is exclusive: to list through 31 March, pass 1 April. Ordering by lId last fixes the
    // order of otherwise equal lines.
    sql.Format("SELECT s.lId, m.dtBill, m.sSign, m.lRegId, s.sDigest, s.sBill, s.bDirect, s.mMoney, s.mForeign, "
               "s.dAmount, s.byFlag, s.bBegin, m.byPeroid, s.lDeptId, s.lItemId, s.sName FROM %s WHERE %s AND "
               "s.lCodeId %s%s AND m.dtBill < %s ORDER BY m.dtBill, m.sSign, m.lRegId, s.lTieId, s.nRow, s.lId",
               mx::books::CBookData::LinesWithHeaders(false).GetString(),
               mx::books::CBookData::NotVoided("m").GetString(), codes.GetString(), keys.GetString(), sqldialect::SqlDate(before).c_str());
    CMqCwRows rows;
    if (!ClearQuery(pDB, sql, rows))
        return false;
    out.reserve(rows.size());
    for (const auto& r : rows) {
        if (r.size() < 16)
            return false;
        CClearLine l;
        l.lId = Long(r[0]);
        // The first ten characters keep the date and drop a time part.
        l.strDate = CString(r[1].substr(0, 10).c_str());
        l.strSign = CString(r[2].c_str());
        l.lRegId = Long(r[3]);
        l.strDigest = CString(r[4].c_str());
        l.strBill = CString(r[5].c_str());
        l.bDebit = Long(r[6]) != 0;
        l.a.mMoney = Money(r[7]);
        l.a.mFgn = Money(r[8]);
        l.a.dAmt = std::strtod(r[9].c_str(), nullptr);
        l.nFlag = static_cast<int>(Long(r[10]));
        l.bBegin = Long(r[11]) != 0;
        l.nPeriod = static_cast<int>(Long(r[12]));
        l.lDeptId = Long(r[13]);
        l.lItemId = Long(r[14]);
        l.strName = CString(r[15].c_str()).Trim();
        out.push_back(l);
    }
    return true;
}

}  // namespace

bool ReadClearLines(CMqCwDB* pDB, const CClearParty& party, const CClearAccount& account,
                    const COleDateTime& before, std::vector<CClearLine>& out)
{
    CString code;
    code.Format("= %ld", static_cast<long>(account.lCodeId));
    return ReadLines(pDB, party, code, account.keys, before, out);
}

bool ReadClearLines(CMqCwDB* pDB, const CClearParty& party, const std::vector<LONG>& codes, const LONG* pKeys,
                    const COleDateTime& before, std::vector<CClearLine>& out)
{
    // Cleared here because the early return never reaches ReadLines. Without that return, an empty
    // list would produce "IN ()", which is not valid SQL.
    out.clear();
    if (codes.empty())
        return true;
    return ReadLines(pDB, party, "IN (" + IdList(codes) + ")", pKeys, before, out);
}

// Ids {4, 7, 9} with first 1 and count 2 give "7, 9"; first past the end gives an empty string.
// Comparing i - first with count avoids the overflow that first + count would have with the
// default count.
CString IdList(const std::vector<LONG>& ids, size_t first, size_t count)
{
    CString s;
    for (size_t i = first; i < ids.size() && i - first < count; ++i) {
        CString n;
        n.Format(i > first ? ", %ld" : "%ld", static_cast<long>(ids[i]));
        s += n;
    }
    return s;
}

// Sums open and cleared lines alike, each on its own side.
CClearTotals ClearLineTotals(const std::vector<CClearLine>& lines)
{
    CClearTotals t;
    for (const CClearLine& l : lines)
        (l.bDebit ? t.debit : t.credit).Add(l.a);
    return t;
}

EClearWrite WriteClearFlags(CMqCwDB* pDB, const std::vector<LONG>& ids, int nFrom, int nTo, CString* pError)
{
    // Nothing to change counts as stored, and no empty IN list reaches the database.
    if (ids.empty())
        return EClearWrite::Stored;
    // Declared before the transaction and so destroyed after it: the lock covers the count, the
    // update and the commit.
    CMqCwLocks locks(pDB, {{"RegSub", CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        if (pError)
            *pError = "分录正被其他用户使用";
        return EClearWrite::Failed;
    }
    CMqCwTrans t(pDB, "ClearFlags");
    CString where;
    where.Format("lId IN (%s) AND byFlag = %d", IdList(ids).GetString(), nFrom);
    LONG n = 0;
    bool found = false;
    // With 3 ids of which one has left state nFrom, the count is 2 and nothing is written. A
    // repeated id is counted once by the database, so duplicates in ids also end as Changed. A
    // count that could not be read is not reported as Changed.
    if (t.QueryLong("SELECT COUNT(*) FROM RegSub WHERE " + where, n, found) && n != static_cast<LONG>(ids.size())) {
        t.Rollback();
        return EClearWrite::Changed;
    }
    CString set;
    set.Format("UPDATE RegSub SET byFlag = %d WHERE ", nTo);
    t.Exec(set + where);
    // The update's own result is not tested; the commit decides between Stored and Failed.
    if (t.Commit())
        return EClearWrite::Stored;
    if (pError)
        *pError = t.ErrorOr("写入数据库失败");
    return EClearWrite::Failed;
}

bool ReopenAllClearLines(CMqCwDB* pDB, const CClearParty& party, CString* pError)
{
    CMqCwLocks locks(pDB, {{"RegSub", CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        if (pError)
            *pError = "分录正被其他用户使用";
        return false;
    }
    CString sql;
    // Takes states 1 and 2 alike, so no earlier state has to be checked first. The condition on
    // the party column keeps the update to lines that carry a party of this kind.
    sql.Format("UPDATE RegSub SET byFlag = 0 WHERE %s > 0 AND byFlag <> 0", party.PartyColumn());
    CMqCwTrans t(pDB, "ReopenClear");
    t.Exec(sql);
    if (t.Commit())
        return true;
    if (pError)
        *pError = t.ErrorOr("写入数据库失败");
    return false;
}

// Fills one pair of sums, foreign or money by the kind, and leaves the other at zero. A cleared
// debit of 100.00 balances cleared credits of 60.00 and 40.00, whether cleared by hand or by
// matching. With no cleared line both sums are zero and the check balances.
CClearCheck CheckClearLines(const std::vector<CClearLine>& lines, int nAmountKind)
{
    CClearCheck c;
    const bool bForeign = ClearOnForeign(nAmountKind);
    for (const CClearLine& l : lines) {
        if (l.nFlag == 0)
            continue;
        if (bForeign)
            AddMoney(l.bDebit ? c.mFDebit : c.mFCredit, l.a.mFgn);
        else
            AddMoney(l.bDebit ? c.mDebit : c.mCredit, l.a.mMoney);
    }
    c.bBalanced = bForeign ? c.mFDebit.int64 == c.mFCredit.int64 : c.mDebit.int64 == c.mCredit.int64;
    return c;
}

// lPersonId is left unchanged when false is returned. A null name is looked up as an empty one.
bool PersonInDept(CMqCwDB* pDB, LONG lDeptId, const char* pszName, LONG& lPersonId, bool* pFailed)
{
    CString sql;
    sql.Format("SELECT lPersonId FROM Person WHERE lDeptId = %ld AND sName = %s ORDER BY lPersonId",
               static_cast<long>(lDeptId), CMqCwDB::SQLQuote(pszName ? pszName : "").GetString());
    CMqCwRows rows;
    const bool ok = ClearQuery(pDB, sql, rows);
    if (pFailed)
        *pFailed = !ok;
    if (!ok || rows.empty() || rows[0].empty())
        return false;
    lPersonId = Long(rows[0][0]);
    return true;
}

bool ScopeSubjectIds(CMqCwDB* pDB, const CClearParty& party, const CSubjectScope* pScope, LONG lChosen,
                     std::vector<LONG>& ids)
{
    ids.clear();
    // Without a subject condition no query is made; a chosen id of 0 or less gives an empty list
    // and still returns true.
    if (!pScope || !pScope->pszSubjects) {
        if (lChosen > 0)
            ids.push_back(lChosen);
        return true;
    }
    CMqCwRows rows;
    // The two conditions are joined by a bare AND, so one that contains OR needs its own
    // parentheses.
    if (!ClearQuery(pDB,
                    CString("SELECT lId FROM Code WHERE ") + party.lpszWindowSubjects + " AND " + pScope->pszSubjects +
                        " ORDER BY sCode",
                    rows))
        return false;
    for (const auto& r : rows)
        if (!r.empty())
            ids.push_back(Long(r[0]));
    return true;
}

}  // namespace mx::assistant
