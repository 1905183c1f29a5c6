// The roll-back run: under the posting run's locks and in one transaction it
// finds the vouchers to undo, moves their headers and lines back to the
// unposted tables, takes the figures of their lines out of AssAcc and AccSum
// (read, changed as integers and written back as exact decimals; rows left
// all zero are removed), removes their bank-journal rows, empties Postcond
// and resets the period. The figures are the posting report of the lines
// moved, the same report the posting run added, so the two cancel exactly.
#include "RollBackRun.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "CertificSql.h"
#include "CertificTrans.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwSchema.h"
#include "MqCwTableAccess.h"
#include "PostingReport.h"

using mx::certific::MoneyFromText;
using mx::certific::MoneySql;
using mx::certific::MoveSql;
using mx::certific::QuantityFromText;
using mx::certific::QuantitySql;

namespace {

constexpr const char* kFailed = "恢复记帐前状态失败,数据未作任何改变!";
// Lines copied per statement, balance statements per text sent.
constexpr size_t kLineBatch = 1000;
constexpr size_t kBalanceBatch = 200;

CString Num(long long v)
{
    CString s;
    s.Format("%lld", v);
    return s;
}

LONG ToLong(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

template <class T>
CString List(const std::vector<T>& ids, size_t from = 0, size_t to = static_cast<size_t>(-1))
{
    CString s;
    to = std::min(to, ids.size());
    for (size_t i = from; i < to; ++i)
        s += (i > from ? "," : "") + Num(ids[i]);
    return s;
}

// ---- the modes ----

struct CModeRow
{
    const char* lpszNothing;  // the message when no voucher is found
    // The headers' condition on RegMain for the first open period K.
    CString (*where)(int K);
};

CString LastRunWhere(int K) { return "lTieId IN (SELECT lIdexId FROM Postcond) AND byPeroid = " + Num(K); }
CString PeriodWhere(int K) { return "byPeroid = " + Num(K); }

const CModeRow kModes[] = {
    {"无可恢复最近一次记帐前状态的数据!", LastRunWhere},
    {"无可恢复月初状态的数据!", PeriodWhere},
};

// ---- balances ----

struct CKey
{
    LONG lCodeId = 0, lItemId = 0, lDeptId = 0, lPersonId = 0, lEnterId = 0;
    std::string sItemId;
    bool operator<(const CKey& o) const
    {
        return std::tie(lCodeId, lItemId, lDeptId, lPersonId, lEnterId, sItemId) <
               std::tie(o.lCodeId, o.lItemId, o.lDeptId, o.lPersonId, o.lEnterId, o.sItemId);
    }
};

// One stored row: amount, foreign amount (1/10000) and quantity
// (millionths), each opening, debit, credit.
struct CRow
{
    LONG lId = 0;
    int nPeriod = 0;
    long long v[9] = {};
    bool bChanged = false;
    bool Zero() const
    {
        return std::all_of(std::begin(v), std::end(v), [](long long x) { return x == 0; });
    }
};

// What differs between the two balance tables.
struct CKind
{
    const char* lpszTable;
    const char* lpszKeySelect;  // lCodeId, lItemId, lDeptId, lPersonId, lEnterId, sItemId
    const char* lpszCols[9];    // mBegin mDebit mCredit fBegin fDebit fCredit qBegin qDebit qCredit
};

const CKind kAccSum = {"AccSum",
                       "lCodeId, 0, 0, 0, 0, ''",
                       {"mBegin", "mDebet", "mCredit", "mFgnBegin", "mFgnDebet", "mFgnCredit", "dAmtBegin", "dAmtDebet",
                        "dAmtCredit"}};
const CKind kAssAcc = {"AssAcc",
                       "lCodeId, lItemId, lDeptId, lPersonId, lEnterId, sItemId",
                       {"mBegin", "mDebt", "mCredit", "mFBegin", "mFDebt", "mFCredit", "dBegin", "dDebt", "dCredit"}};

long long Signed(bool debitAccount, long long debit, long long credit)
{
    return debitAccount ? debit - credit : credit - debit;
}

// Takes the report rows out of the balance table: period K's movements, and
// from the openings of K+1..12 the net of K in the account's direction. A
// key whose rows are all zero afterwards loses them; a row the posting
// would have made and that is missing stops the run.
bool Reverse(CCertificTrans& t, const CKind& kind, const std::vector<const CPostingRow*>& rows, int K,
             const std::function<void()>& step)
{
    if (rows.empty())
        return true;
    std::set<LONG> accounts;
    for (const CPostingRow* r : rows)
        accounts.insert(r->lCodeId);
    CString sql = CString("SELECT lId, byPeroid, ") + kind.lpszKeySelect;
    for (const char* c : kind.lpszCols)
        sql += CString(", ") + c;
    sql += CString(" FROM ") + kind.lpszTable + " WHERE lCodeId IN (" +
           List(std::vector<LONG>(accounts.begin(), accounts.end())) + ")";
    CCertificRows stored;
    if (!t.Query(sql, stored))
        return false;
    std::map<CKey, std::vector<CRow>> have;
    for (const auto& s : stored) {
        if (s.size() != 17) {
            t.Fail();
            return false;
        }
        CRow row;
        row.lId = ToLong(s[0]);
        row.nPeriod = ToLong(s[1]);
        for (int i = 0; i < 9; ++i) {
            if (i < 6) {
                CURRENCY cy{};
                if (!MoneyFromText(s[static_cast<size_t>(8 + i)].c_str(), cy)) {
                    t.Fail();
                    return false;
                }
                row.v[i] = cy.int64;
            } else {
                row.v[i] = QuantityFromText(s[static_cast<size_t>(8 + i)].c_str());
            }
        }
        have[CKey{ToLong(s[2]), ToLong(s[3]), ToLong(s[4]), ToLong(s[5]), ToLong(s[6]), s[7]}].push_back(row);
    }

    std::vector<CKey> touched;
    for (const CPostingRow* r : rows) {
        const CKey key{r->lCodeId, r->lItemId, r->lDeptId, r->lPersonId, r->lEnterId, r->sItemId.GetString()};
        const bool debit = r->bDirect != 0;
        const long long movement[6] = {r->mDebit.int64, r->mCredit.int64, r->mFDebit.int64,
                                       r->mFCredit.int64, r->qDebit, r->qCredit};
        const long long net[3] = {Signed(debit, movement[0], movement[1]), Signed(debit, movement[2], movement[3]),
                                  Signed(debit, movement[4], movement[5])};
        auto it = have.find(key);
        bool periodFound = false;
        if (it != have.end())
            for (CRow& row : it->second) {
                if (row.nPeriod == K) {
                    for (int i = 0; i < 3; ++i) {
                        row.v[3 * i + 1] -= movement[2 * i];
                        row.v[3 * i + 2] -= movement[2 * i + 1];
                    }
                    row.bChanged = periodFound = true;
                } else if (row.nPeriod > K && row.nPeriod <= 12) {
                    for (int i = 0; i < 3; ++i)
                        row.v[3 * i] -= net[i];
                    row.bChanged = true;
                }
            }
        if (!periodFound) {
            t.Fail((CString(kind.lpszTable) + ": 记帐数据不完整").GetString());
            return false;
        }
        touched.push_back(key);
        if (step)
            step();
    }

    CString batch;
    size_t statements = 0;
    auto add = [&](const CString& s) {
        batch += s + ";\r\n";
        if (++statements % kBalanceBatch == 0) {
            const bool ok = t.Exec(batch);
            batch.Empty();
            return ok;
        }
        return true;
    };
    const char* const* c = kind.lpszCols;
    for (const CKey& key : touched) {
        std::vector<CRow>& keyRows = have[key];
        if (std::all_of(keyRows.begin(), keyRows.end(), [](const CRow& r) { return r.Zero(); })) {
            std::vector<LONG> ids;
            for (const CRow& r : keyRows)
                ids.push_back(r.lId);
            if (!add(CString("DELETE FROM ") + kind.lpszTable + " WHERE lId IN (" + List(ids) + ")"))
                return false;
            keyRows.clear();
            continue;
        }
        for (CRow& r : keyRows) {
            if (!r.bChanged)
                continue;
            r.bChanged = false;
            CString s = CString("UPDATE ") + kind.lpszTable + " SET ";
            for (int i = 0; i < 9; ++i) {
                CURRENCY cy{};
                cy.int64 = r.v[i];
                s += CString(i ? ", " : "") + c[i] + " = " + (i < 6 ? MoneySql(cy) : QuantitySql(r.v[i]));
            }
            if (!add(s + " WHERE lId = " + Num(r.lId)))
                return false;
        }
    }
    return batch.IsEmpty() || t.Exec(batch);
}

}  // namespace

void CRollBackRun::Step(const char* lpszName) { m_steps.emplace_back(lpszName, CCertificTrans::Statements() + 1); }

CRollBackRun::Result CRollBackRun::Fail(CMqCwDB* pDB, const CString& sError)
{
    m_sMessage = kFailed;
    CString why = sError;
    if (why.IsEmpty() && pDB)
        why = pDB->QRYGetErrorInfo();
    if (!why.IsEmpty())
        m_sMessage += "\n" + why;
    return RollBackFailed;
}

bool CRollBackRun::Survey(CMqCwDB* pDB, LONG lAccountId, CRollBackSurvey& out)
{
    out = CRollBackSurvey();
    if (!pDB || !CMqCwDB::QRY_CurrDB())
        return false;
    // Reads only: the transaction gives one consistent view and is rolled back.
    CCertificTrans t(pDB);
    CCertificRows set, periods, posted, run;
    if (!t.Query("SELECT sGrade, sAccId FROM zAccountM WHERE lId = " + Num(lAccountId), set) || set.empty() ||
        set[0].size() < 2) {
        out.sError = t.Error();
        return false;
    }
    out.bAccountSet = true;
    out.sGrade = set[0][0].c_str();
    out.sAccId = set[0][1].c_str();
    if (!t.Query("SELECT byPeroid FROM zPeroid WHERE sAccId = " + CMqCwDB::SQLQuote(out.sAccId) +
                     " AND bConclude = 0 ORDER BY byPeroid",
                 periods)) {
        out.sError = t.Error();
        return false;
    }
    if (periods.empty())
        return true;
    out.nPeriod = ToLong(periods[0].at(0));
    if (!t.Query("SELECT lId FROM RegMain WHERE byPeroid = " + Num(out.nPeriod) + " LIMIT 1", posted) ||
        !t.Query("SELECT lIdexId FROM Postcond LIMIT 1", run)) {
        out.sError = t.Error();
        return false;
    }
    out.bPeriodPosted = !posted.empty();
    out.bLastRun = !run.empty();
    return true;
}

CRollBackRun::Result CRollBackRun::Run(CMqCwDB* pDB, int nMode, LONG lAccountId,
                                       const std::function<void(int, int)>& progress)
{
    m_sMessage.Empty();
    m_nUndone = 0;
    m_nPeriod = 0;
    m_steps.clear();
    if (!pDB || !CMqCwDB::QRY_CurrDB())
        return Fail(pDB, "Cann't select database!");
    if (nMode < 0 || nMode >= static_cast<int>(std::size(kModes)))
        return Fail(pDB, CString());
    Result result = RollBackFailed;
    MqCwUnderRunLocks(
        pDB, false, [&] {
            CCertificTrans t(pDB);
            result = Undo(pDB, t, nMode, lAccountId, progress);
            if (result == RollBackDone && !t.Commit())
                result = Fail(pDB, t.Error()); }, [&] { result = Fail(pDB, CString()); });
    if (result != RollBackDone)
        m_nUndone = 0;
    return result;
}

CRollBackRun::Result CRollBackRun::Undo(CMqCwDB* pDB, CCertificTrans& t, int nMode, LONG lAccountId,
                                        const std::function<void(int, int)>& progress)
{
    if (!t.Ok())
        return Fail(pDB, t.Error());
    const CModeRow& mode = kModes[nMode];

    // The account set's first open period and the vouchers to undo, read
    // under the locks.
    Step("select");
    CCertificRows set, periods, heads;
    if (!t.Query("SELECT sAccId FROM zAccountM WHERE lId = " + Num(lAccountId), set))
        return Fail(pDB, t.Error());
    if (set.empty() || set[0].empty()) {
        t.Fail("数据库数据有误");
        return Fail(pDB, t.Error());
    }
    const CString accId = CMqCwDB::SQLQuote(set[0][0].c_str());
    if (!t.Query("SELECT byPeroid FROM zPeroid WHERE sAccId = " + accId + " AND bConclude = 0 ORDER BY byPeroid",
                 periods))
        return Fail(pDB, t.Error());
    const int K = periods.empty() ? 0 : ToLong(periods[0].at(0));
    if (K < 1 || K > 12) {
        m_sMessage = mode.lpszNothing;
        return RollBackNothing;
    }
    m_nPeriod = K;
    if (!t.Query("SELECT lTieId, sSign, lRegId FROM RegMain WHERE " + mode.where(K) + " ORDER BY lTieId", heads))
        return Fail(pDB, t.Error());
    if (heads.empty()) {
        m_sMessage = mode.lpszNothing;
        return RollBackNothing;
    }
    std::vector<LONG> ties;
    std::map<std::string, std::vector<LONG>> numbersBySign;
    for (const auto& h : heads) {
        ties.push_back(ToLong(h.at(0)));
        numbersBySign[h.at(1)].push_back(ToLong(h.at(2)));
    }
    const CString in = "lTieId IN (" + List(ties) + ")";

    // Headers back as unposted, without their poster.
    Step("headers");
    if (!t.Exec(MoveSql(MQCW_TBL_UnregMain, "RegMain", in + " AND byPeroid <> 0", {{"lUBook", "0"}}) + ";\r\n"))
        return Fail(pDB, t.Error());

    // Lines in batches (opening lines stay); the last batch takes the posted
    // rows away.
    Step("lines");
    CCertificRows lineRows;
    if (!t.Query("SELECT lId FROM RegSub WHERE " + in + " AND bBegin <> 1 ORDER BY lId", lineRows))
        return Fail(pDB, t.Error());
    std::vector<LONG> lines;
    for (const auto& l : lineRows)
        lines.push_back(ToLong(l.at(0)));
    for (size_t from = 0;;) {
        const size_t to = std::min(lines.size(), from + kLineBatch);
        CString batch;
        if (to > from)
            batch = MoveSql(MQCW_TBL_UnregSub, "RegSub", "lId IN (" + List(lines, from, to) + ")") + ";\r\n";
        if (to == lines.size())
            batch += "DELETE FROM RegSub WHERE " + in + " AND bBegin <> 1;\r\nDELETE FROM RegMain WHERE " + in +
                     " AND byPeroid <> 0;\r\n";
        if (!t.Exec(batch))
            return Fail(pDB, t.Error());
        if (to == lines.size())
            break;
        from = to;
    }

    // The figures of the lines moved back: voided vouchers count in neither
    // report, ancestors carry amounts only, as the posting added them.
    CPostingReport report;
    std::vector<DWORD> tieIds(ties.begin(), ties.end());
    if (report.Build([&t](const CString& sql, CCertificRows& rows) { return t.Query(sql, rows); }, tieIds) !=
        CPostingReport::ReportOk) {
        t.Fail(report.Message().GetString());
        return Fail(pDB, t.Error());
    }
    std::vector<const CPostingRow*> aux, sums;
    for (const CPostingRow& r : report.Auxiliary())
        if (r.lItemId || r.lDeptId || r.lPersonId || r.lEnterId || !r.sItemId.IsEmpty())
            aux.push_back(&r);
    for (const CPostingRow& r : report.Posting())
        sums.push_back(&r);
    // The bar runs once over the auxiliary rows, then again over the
    // account rows.
    int done = 0, total = 0;
    auto step = [&]() {
        if (progress)
            progress(++done, total);
    };
    Step("AssAcc");
    total = static_cast<int>(aux.size());
    if (!Reverse(t, kAssAcc, aux, K, step))
        return Fail(pDB, t.Error());
    Step("AccSum");
    done = 0;
    total = static_cast<int>(sums.size());
    if (!Reverse(t, kAccSum, sums, K, step))
        return Fail(pDB, t.Error());

    // Bank-journal rows of the undone vouchers, dated in the period.
    Step("RecpEnter");
    const CString range = " AND dtDate >= (SELECT dtBegin FROM zPeroid WHERE sAccId = " + accId + " AND byPeroid = " +
                          Num(K) + ") AND dtDate <= (SELECT dtEnd FROM zPeroid WHERE sAccId = " + accId +
                          " AND byPeroid = " + Num(K) + ")";
    CString bank;
    for (const auto& [sign, numbers] : numbersBySign)
        bank += "DELETE FROM RecpEnter WHERE sSign = " + CMqCwDB::SQLQuote(sign.c_str()) + " AND lCertifId IN (" +
                List(numbers) + ")" + range + ";\r\n";
    if (!t.Exec(bank))
        return Fail(pDB, t.Error());

    // The run is undone; the period's flag reset, its vouchers of kind 6
    // removed with their own lines only.
    Step("closing");
    const CString six = "byPeroid = " + Num(K) + " AND byFlag = 6";
    if (!t.Exec("DELETE FROM Postcond WHERE lId > 0;\r\nUPDATE zPeroid SET nEffect = 0 WHERE sAccId = " + accId +
                " AND byPeroid = " + Num(K) +
                ";\r\nDELETE FROM UnregSub WHERE lTieId IN (SELECT lTieId FROM UnregMain WHERE " + six +
                ");\r\nDELETE FROM UnregMain WHERE " + six + ";\r\n"))
        return Fail(pDB, t.Error());
    Step("commit");
    m_nUndone = static_cast<int>(ties.size());
    return RollBackDone;
}
