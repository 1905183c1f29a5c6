// The audit, renumbering, voided-voucher and voucher-date rules. Every write
// runs under the save's table locks in one transaction, so a save on another
// workstation never sees a half-renumbered month, and a signature is written
// only while the stored voucher still meets the rules.
#include "CertificAuditRules.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>

#include "CertificLocks.h"
#include "CertificTrans.h"
#include "GetData.h"
#include "MakeCertific.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "MqCwQuery.h"
#include "SqlDialect.h"

namespace mx::certific {

namespace {

bool Erroneous(const CAuditFacts& f) { return f.byFlag == 2; }
bool Audited(const CAuditFacts& f) { return f.lUCheck != 0; }
bool OwnVoucher(const CAuditFacts& f) { return f.lUBill == f.lOperator; }
bool Unbalanced(const CAuditFacts& f) { return f.cyDebit.int64 != f.cyCredit.int64; }
bool OwnOrBadState(const CAuditFacts& f) { return OwnVoucher(f) || (f.byFlag != 0 && f.byFlag != 1); }

struct CRule
{
    bool (*applies)(const CAuditFacts&);
    const char* lpszText;
};

// The single signature: the first rule that applies refuses it.
const CRule kSignRules[] = {
    {&Erroneous, "标错的凭证不能审核"},
    {&Audited, "本凭证已审核过!"},
    {&OwnVoucher, "制单和审核不能为同一个人!"},
    {&Unbalanced, "借贷不平"},
};

// A batch's refusals with their report lines; an erroneous voucher is
// reported as such whatever else is wrong, an unbalanced one before a
// voucher of the operator's own.
const CRule kBatchRules[] = {
    {&Erroneous, "日期为%s的 凭证号为 %s - %d 的凭证为错误凭证\n"},
    {&Unbalanced, "日期为%s的 凭证号为 %s - %d 的凭证借贷不平\n"},
    {&OwnOrBadState, "日期为%s的 凭证号为 %s - %d 的凭证制单人和审核人相同\n"},
};

// The version of a single voucher the operator was shown, and where the
// version the write leaves goes.
struct CStoredVersion
{
    LONG lTieId = 0;
    CString sSeen;
    CString* pAfter = nullptr;
};

bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) != 0; }

CString Q(const char* text) { return CMqCwDB::SQLQuote(text ? text : ""); }

LONG ToLong(const std::string& s) { return static_cast<LONG>(std::strtol(s.c_str(), nullptr, 10)); }

// The tie condition of the vouchers: "lTieId IN (…)".
CString TiesIn(const std::vector<LONG>& ties)
{
    CString in;
    for (LONG tie : ties) {
        CString n;
        n.Format(in.IsEmpty() ? "%d" : ",%d", static_cast<int>(tie));
        in += n;
    }
    return "lTieId IN (" + in + ")";
}

// The rows of UnregMain that meet where, read under the locks, then updated
// with set; under the locks the rows read are the rows the update changes.
// A single voucher is written only when exactly it meets where; a batch
// writes whichever of its vouchers do. met gets the ties written.
StoreResult GuardedUpdate(const CString& where, const CString& set, bool bSingle, std::vector<LONG>& met,
                          const CStoredVersion* pVersion = nullptr)
{
    met.clear();
    if (!SelectYear())
        return StoreResult::Failed;
    CCertificSaveLocks locks(g_pDB);
    if (!locks.Ok())
        return StoreResult::Failed;
    CCertificTrans t(g_pDB);
    // A single voucher is signed as the operator sees it: the stored version
    // must still be the one shown.
    if (pVersion && !pVersion->sSeen.IsEmpty()) {
        CString now;
        if (!StoredVoucherVersion(t, pVersion->lTieId, now))
            return StoreResult::Failed;
        if (now.IsEmpty() || now != pVersion->sSeen)
            return StoreResult::Changed;
    }
    CCertificRows rows;
    if (!t.Query("SELECT lTieId FROM UnregMain WHERE " + where, rows))
        return StoreResult::Failed;
    if (rows.empty() || (bSingle && rows.size() != 1))
        return StoreResult::Changed;
    if (!t.Exec("UPDATE UnregMain SET " + set + " WHERE " + where))
        return StoreResult::Failed;
    if (pVersion && pVersion->pAfter && !StoredVoucherVersion(t, pVersion->lTieId, *pVersion->pAfter))
        return StoreResult::Failed;
    if (!t.Commit())
        return StoreResult::Failed;
    for (const auto& r : rows)
        met.push_back(r.empty() ? 0 : ToLong(r[0]));
    return StoreResult::Stored;
}

// The conditions of a signature, repeating the rules: not audited, not
// erroneous, not the maker's, lines balanced.
CString SignWhere(const std::vector<LONG>& ties, LONG lOperator)
{
    CString where;
    where.Format(" AND lUCheck = 0 AND byFlag IN (0, 1) AND lUBill <> %d AND "
                 "(SELECT COALESCE(ROUND(SUM(CASE WHEN bDirect = 1 THEN mMoney ELSE -mMoney END), 4), 0) "
                 "FROM UnregSub WHERE UnregSub.lTieId = UnregMain.lTieId) = 0",
                 static_cast<int>(lOperator));
    return TiesIn(ties) + where;
}

// The conditions of an unsign: signed by the operator, not erroneous.
CString UnsignWhere(const std::vector<LONG>& ties, LONG lOperator)
{
    CString where;
    where.Format(" AND lUCheck = %d AND byFlag IN (0, 1)", static_cast<int>(lOperator));
    return TiesIn(ties) + where;
}

CString SignSet(LONG lOperator)
{
    CString set;
    set.Format("lUCheck = %d", static_cast<int>(lOperator));
    return set;
}

}  // namespace

const char* SignRefusal(const CAuditFacts& f)
{
    for (const CRule& r : kSignRules)
        if (r.applies(f))
            return r.lpszText;
    return "";
}

const char* UnsignRefusal(const CAuditFacts& f, bool& bSilent)
{
    bSilent = Erroneous(f);
    if (bSilent)
        return "";
    if (!Audited(f))
        return "本凭证还没有审核过!";
    if (f.lUCheck != f.lOperator)
        return "只能由审核人本人取消审核!";
    return "";
}

BatchOutcome BatchVerdict(const CAuditFacts& f, const char*& lpszLine)
{
    lpszLine = nullptr;
    if (Audited(f))
        return BatchOutcome::AlreadyAudited;
    for (const CRule& r : kBatchRules)
        if (r.applies(f)) {
            lpszLine = r.lpszText;
            return BatchOutcome::Failed;
        }
    if (f.byFlag == 1)
        lpszLine = "日期为%s的 凭证号为 %s - %d 的凭证为作废凭证\n";
    return BatchOutcome::Signed;
}

CString BatchLine(const char* lpszFormat, DATE dtBill, const char* lpszSign, LONG lRegId)
{
    CString line;
    line.Format(lpszFormat, COleDateTime(dtBill).Format("%Y-%m-%d").GetString(), lpszSign ? lpszSign : "",
                static_cast<int>(lRegId));
    return line;
}

StoreResult StoreSignature(LONG lTieId, LONG lOperator, const CString& sSeen, CString& sAfter)
{
    std::vector<LONG> met;
    const CStoredVersion version{lTieId, sSeen, &sAfter};
    return lOperator ? GuardedUpdate(SignWhere({lTieId}, lOperator), SignSet(lOperator), true, met, &version)
                     : StoreResult::Failed;
}

StoreResult StoreUnsign(LONG lTieId, LONG lOperator, const CString& sSeen, CString& sAfter)
{
    std::vector<LONG> met;
    const CStoredVersion version{lTieId, sSeen, &sAfter};
    return lOperator ? GuardedUpdate(UnsignWhere({lTieId}, lOperator), "lUCheck = 0", true, met, &version)
                     : StoreResult::Failed;
}

// ---- a batch of vouchers ----

bool ReadBatchVouchers(const std::vector<LONG>& ties, LONG lOperator, std::map<LONG, CBatchVoucher>& out)
{
    out.clear();
    if (ties.empty())
        return true;
    if (!SelectYear())
        return false;
    // Each voucher's lines added as a load adds them: a debit line (bDirect
    // not 0) to the debit, any other to the credit, each amount to 4 places.
    const CString sql =
        CString("SELECT m.lTieId, m.dtBill, m.sSign, m.lRegId, m.byFlag, m.lUBill, m.lUCheck, ") +
        sqldialect::MoneySum("CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE 0 END").c_str() + ", " +
        sqldialect::MoneySum("CASE WHEN s.bDirect <> 0 THEN 0 ELSE s.mMoney END").c_str() +
        " FROM UnregMain m LEFT JOIN UnregSub s ON s.lTieId = m.lTieId WHERE m." + TiesIn(ties) +
        " GROUP BY m.lTieId, m.dtBill, m.sSign, m.lRegId, m.byFlag, m.lUBill, m.lUCheck";
    CCertificRows rows;
    if (!MqCwQueryRows(g_pDB, sql, rows))
        return false;
    for (const auto& r : rows) {
        if (r.size() != 9)
            return false;
        CBatchVoucher v;
        COleDateTime date;
        if (date.ParseDateTime(r[1].c_str()) && date.GetStatus() == COleDateTime::valid)
            v.dtBill = date.m_dt;
        v.sSign = r[2].c_str();
        v.lRegId = ToLong(r[3]);
        v.facts.byFlag = static_cast<BYTE>(ToLong(r[4]));
        v.facts.lUBill = ToLong(r[5]);
        v.facts.lUCheck = ToLong(r[6]);
        v.facts.cyDebit.int64 = std::strtoll(r[7].c_str(), nullptr, 10);
        v.facts.cyCredit.int64 = std::strtoll(r[8].c_str(), nullptr, 10);
        v.facts.lOperator = lOperator;
        out[ToLong(r[0])] = v;
    }
    return true;
}

StoreResult StoreSignatures(const std::vector<LONG>& ties, LONG lOperator, std::vector<LONG>& stored)
{
    stored.clear();
    if (ties.empty())
        return StoreResult::Stored;
    return lOperator ? GuardedUpdate(SignWhere(ties, lOperator), SignSet(lOperator), false, stored)
                     : StoreResult::Failed;
}

StoreResult StoreUnsigns(const std::vector<LONG>& ties, LONG lOperator, std::vector<LONG>& stored)
{
    stored.clear();
    if (ties.empty())
        return StoreResult::Stored;
    return lOperator ? GuardedUpdate(UnsignWhere(ties, lOperator), "lUCheck = 0", false, stored)
                     : StoreResult::Failed;
}

// ---- renumbering ----

namespace {

// Whether RegMain holds vouchers of the period, read inside the transaction.
bool PostedIn(CCertificTrans& t, int nPeroid, bool& posted)
{
    CString sql;
    sql.Format("SELECT COUNT(*) FROM RegMain WHERE byPeroid = %d", nPeroid);
    LONG n = 0;
    bool found = false;
    if (!t.QueryLong(sql, n, found))
        return false;
    posted = n > 0;
    return true;
}

}  // namespace

bool PeriodHasPosted(int nPeroid)
{
    if (!SelectYear())
        return false;
    CString sql;
    sql.Format("SELECT COUNT(*) FROM RegMain WHERE byPeroid = %d", nPeroid);
    LONG n = 0;
    return MqCwQueryNumber(g_pDB, sql, n) && n > 0;
}

namespace {

// Vouchers whose number changes, sent a VALUES list of this many at a time.
constexpr size_t kRenumberRows = 500;

// One voucher of a category whose number changes.
struct CRenumbered
{
    LONG lTieId;
    LONG lOld;
    LONG lNew;
};

// The new numbers of one category's vouchers sent to UnregMain, IoCashTable
// and SellMTable: one UPDATE … FROM (VALUES (tie, old, new), …) per table
// and kRenumberRows vouchers, each row matched by its tie, its old number,
// the category and the period as a voucher's own update would match it.
bool SendNumbers(CCertificTrans& t, const CString& sign, int nPeroid, const std::vector<CRenumbered>& moved)
{
    struct CTable
    {
        const char* lpszTable;
        const char* lpszPeriod;
    };
    const CTable tables[] = {{"UnregMain", "byPeroid"}, {"IoCashTable", "lPeroid"}, {"SellMTable", "lPeroid"}};
    for (size_t from = 0; from < moved.size(); from += kRenumberRows) {
        const size_t to = std::min(moved.size(), from + kRenumberRows);
        CString values;
        for (size_t i = from; i < to; ++i) {
            CString row;
            row.Format("%s(%d, %d, %d)", i > from ? ", " : "", static_cast<int>(moved[i].lTieId),
                       static_cast<int>(moved[i].lOld), static_cast<int>(moved[i].lNew));
            values += row;
        }
        for (const CTable& tb : tables) {
            const CString tn = tb.lpszTable;
            CString where;
            where.Format(" AND %s.%s = %d", tb.lpszTable, tb.lpszPeriod, nPeroid);
            const CString sql = "UPDATE " + tn + " SET lRegId = v.column3 FROM (VALUES " + values + ") AS v WHERE " +
                                tn + ".sSign = " + Q(sign) + " AND " + tn + ".lTieId = v.column1 AND " + tn +
                                ".lRegId = v.column2" + where;
            if (!t.Exec(sql))
                return false;
        }
    }
    return true;
}

}  // namespace

bool RenumberPeriod(CCertificTrans& t, int nPeroid)
{
    CCertificRows signs;
    if (!t.Query("SELECT lId, sSign FROM Sign WHERE lId > 0 ORDER BY lId", signs))
        return false;
    // The period's vouchers of every category in one read, each category's
    // in the order of their date; equal dates keep their numbers' order, so
    // a renumbering that changes nothing writes nothing.
    CString sql;
    sql.Format("SELECT g.lId, m.lTieId, m.lRegId FROM UnregMain m JOIN Sign g ON m.sSign = g.sSign WHERE g.lId > 0 "
               "AND m.byPeroid = %d ORDER BY g.lId, m.dtBill, m.lRegId, m.lTieId",
               nPeroid);
    CCertificRows vouchers;
    if (!t.Query(sql, vouchers))
        return false;
    std::set<LONG> numbered;  // a category named twice numbers its vouchers once
    size_t at = 0;
    for (size_t c = 0; c < signs.size(); ++c) {
        if (signs[c].size() != 2) {
            t.Fail();
            return false;
        }
        const LONG id = ToLong(signs[c][0]);
        const CString sign = signs[c][1].c_str();
        std::vector<CRenumbered> moved;
        LONG n = 0;
        for (; at < vouchers.size() && vouchers[at].size() == 3 && ToLong(vouchers[at][0]) == id; ++at) {
            const LONG tie = ToLong(vouchers[at][1]), old = ToLong(vouchers[at][2]);
            if (!numbered.insert(tie).second)
                continue;
            ++n;
            if (old != n)
                moved.push_back({tie, old, n});
        }
        if (!SendNumbers(t, sign, nPeroid, moved))
            return false;
    }
    return true;
}

RenumberResult RenumberMonth(int nPeroid)
{
    if (!SelectYear())
        return RenumberResult::Failed;
    CCertificSaveLocks locks(g_pDB);
    if (!locks.Ok())
        return RenumberResult::Failed;
    CCertificTrans t(g_pDB);
    bool posted = false;
    if (!PostedIn(t, nPeroid, posted))
        return RenumberResult::Failed;
    if (posted)
        return RenumberResult::Posted;
    return RenumberPeriod(t, nPeroid) && t.Commit() ? RenumberResult::Done : RenumberResult::Failed;
}

// ---- voided vouchers ----

bool ReadVoidedVouchers(int nPeroid, std::vector<CVoidedVoucher>& out)
{
    out.clear();
    if (!SelectYear())
        return false;
    CString sql;
    sql.Format("SELECT lTieId, sSign, lRegId, lUBill FROM UnregMain WHERE byFlag = 1 AND byPeroid = %d ORDER BY sSign, "
               "dtBill, lRegId",
               nPeroid);
    CMqCwRows rows;
    const bool ok = MqCwQueryRows(g_pDB, sql, rows);
    for (const std::vector<std::string>& row : rows) {
        if (row.size() < 4)
            break;
        CVoidedVoucher v;
        v.lTieId = static_cast<LONG>(std::atol(row[0].c_str()));
        v.sSign = row[1].c_str();
        v.lRegId = static_cast<LONG>(std::atol(row[2].c_str()));
        v.lUBill = static_cast<LONG>(std::atol(row[3].c_str()));
        out.push_back(v);
    }
    return ok;
}

namespace {

// Drops the rows of arr that belong to a deleted voucher (its key).
template <typename T>
void DropRows(CMxArray<T>& arr, int nPeroid, const CString& sign, LONG lRegId)
{
    for (int i = arr.GetSize() - 1; i >= 0; --i)
        if (arr[i].lPeroid == nPeroid && arr[i].lRegId == lRegId && sign == arr[i].sSign)
            arr.RemoveAt(i);
}

}  // namespace

DeleteResult DeleteVoidedVouchers(int nPeroid, const std::vector<LONG>& tieIds, LONG lOperator, bool bRenumber,
                                  CMakeCertific* pOwner)
{
    if (!SelectYear())
        return DeleteResult::Failed;
    CCertificSaveLocks locks(g_pDB);
    if (!locks.Ok())
        return DeleteResult::Failed;
    CCertificTrans t(g_pDB);
    struct CGone
    {
        CString sign;
        LONG lRegId;
    };
    std::vector<CGone> gone;
    for (LONG tie : tieIds) {
        CString sql;
        sql.Format("SELECT sSign, lRegId, lUBill, byFlag, byPeroid FROM UnregMain WHERE lTieId = %d",
                   static_cast<int>(tie));
        CCertificRows rows;
        if (!t.Query(sql, rows))
            return DeleteResult::Failed;
        if (rows.size() != 1 || rows[0].size() < 5 || ToLong(rows[0][3]) != 1 || ToLong(rows[0][4]) != nPeroid)
            return DeleteResult::Changed;
        if (ToLong(rows[0][2]) != lOperator)
            return DeleteResult::NotMaker;
        const CString sign = rows[0][0].c_str();
        const LONG regId = ToLong(rows[0][1]);
        CString del;
        del.Format("DELETE FROM UnregMain WHERE lTieId = %d;\r\nDELETE FROM UnregSub WHERE lTieId = %d;\r\n"
                   "DELETE FROM IoCashTable WHERE lPeroid = %d AND sSign = %s AND lRegId = %d;\r\n"
                   "DELETE FROM SellMTable WHERE lPeroid = %d AND sSign = %s AND lRegId = %d;\r\n",
                   static_cast<int>(tie), static_cast<int>(tie), nPeroid, Q(sign).GetString(),
                   static_cast<int>(regId), nPeroid, Q(sign).GetString(), static_cast<int>(regId));
        if (!t.Exec(del))
            return DeleteResult::Failed;
        gone.push_back({sign, regId});
    }
    if (bRenumber) {
        bool posted = false;
        if (!PostedIn(t, nPeroid, posted))
            return DeleteResult::Failed;
        if (posted)
            return DeleteResult::Posted;
        if (!RenumberPeriod(t, nPeroid))
            return DeleteResult::Failed;
    }
    if (!t.Commit())
        return DeleteResult::Failed;
    if (pOwner)
        for (const CGone& g : gone) {
            DropRows(pOwner->m_arrCashFlow, nPeroid, g.sign, g.lRegId);
            DropRows(pOwner->m_arrSellInfo, nPeroid, g.sign, g.lRegId);
        }
    return DeleteResult::Done;
}

// ---- the voucher date ----

namespace {

// The latest voucher date of a table for a period and category; false when
// it holds none.
bool LatestDate(const char* table, int nPeroid, const char* lpszSign, COleDateTime& latest)
{
    CString sql;
    sql.Format("SELECT MAX(dtBill), MAX(lRegId) FROM %s WHERE byPeroid = %d AND sSign = %s", table, nPeroid,
               Q(lpszSign).GetString());
    std::string text;
    bool found = false;
    if (MqCwQueryText(g_pDB, sql, text, &found) && found)
        found = latest.ParseDateTime(text.c_str()) && latest.GetStatus() == COleDateTime::valid;
    return found;
}

bool MonthOpen(int nYear, int nMonth)
{
    CString sql;
    sql.Format("SELECT COUNT(*) FROM zPeroid WHERE nYear = %d AND byPeroid = %d AND bConclude = 0", nYear, nMonth);
    LONG n = 0;
    return MqCwQueryNumber(g_pDB, sql, n) && n > 0;
}

}  // namespace

int CheckCertificDate(const char* lpszText, const char* lpszSign, const COleDateTime& now, COleDateTime& date,
                      CString& message)
{
    message.Empty();
    CString text = lpszText ? lpszText : "";
    text.Trim();
    if (text.IsEmpty() || !date.ParseDateTime(text) || date.GetStatus() != COleDateTime::valid) {
        message = "请输入合法的日期";
        return 1;
    }
    date.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
    const _zAccountMInfo* set = CGetData::m_pzAccountMInfo;
    const COleDateTime begin = set ? COleDateTime(set->dtBegin) : COleDateTime(g_tmLogonTime.wYear, 1, 1, 0, 0, 0);
    if (date.GetYear() != g_tmLogonTime.wYear) {
        message.Format("制单日期应在本年度的会计期间内!即%s -- %s", begin.Format("%Y.%m.%d").GetString(),
                       COleDateTime(begin.GetYear(), 12, 31, 0, 0, 0).Format("%Y.%m.%d").GetString());
        return 2;
    }
    if (date.GetMonth() < begin.GetMonth()) {
        message = "制单月份不能小于会计年度的月份";
        return 3;
    }
    const bool selected = SelectYear();
    if (selected && !MonthOpen(date.GetYear(), date.GetMonth())) {
        message.Format("结帐月不能制单!即%d.%d不能制单", date.GetYear(), date.GetMonth());
        return 4;
    }
    if (date > now) {
        message = "制单日期不能大于系统时间";
        return 5;
    }
    if (selected && set && set->bDateOrder) {
        COleDateTime latest, other;
        bool any = LatestDate("RegMain", date.GetMonth(), lpszSign, latest);
        if (LatestDate("UnregMain", date.GetMonth(), lpszSign, other) && (!any || other > latest)) {
            latest = other;
            any = true;
        }
        latest.SetDate(latest.GetYear(), latest.GetMonth(), latest.GetDay());
        if (any && date < latest) {
            message.Format("制单不序时!即必须大于或等于%s", latest.Format("%Y.%m.%d").GetString());
            return 6;
        }
    }
    return 0;
}

}  // namespace mx::certific
