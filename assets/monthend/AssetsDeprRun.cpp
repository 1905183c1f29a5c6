// The month's depreciation run and the depreciation functions it shares.
#include "AssetsDeprRun.h"

#include "AssetsWrites.h"
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <map>
#include <set>
#include <string>

#include "AssetsBook.h"
#include "AssetsCertific.h"
#include "AssetsDepr.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwTrans.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "OleDateTime.h"
#include "MqCwQuery.h"

namespace assets {

namespace {

constexpr char kReadError[] = "数据库读取错误！";

// The month (1-12) of a card date in year y, 0 for another year or no date.
int MonthInYear(const std::string& text, int y)
{
    COleDateTime t;
    if (text.empty() || !ParseCardDate(text.c_str(), t) || t.GetYear() != y)
        return 0;
    return t.GetMonth();
}

// Every first cell of a query; false when it failed.
bool ReadColumn(const CString& sql, std::vector<std::string>& out)
{
    return MqCwQueryColumn(g_pDB, sql, out);
}

CString CheckCalcDepr(const CDeprMonth&)
{
    bool ok = false, found = false;
    const std::string v = ReadCell("SELECT bCalcDepr FROM AS_AccInfo", ok, found);
    if (!ok)
        return kReadError;
    return found && !v.empty() && std::atoi(v.c_str()) == 0 ? CString(kNoDeprBook) : CString();
}

CString CheckClosedMonth(const CDeprMonth& w)
{
    int last = 0;
    if (!ReadLastClosedMonth(last))
        return kReadError;
    if (last < w.m)
        return "";
    CString s;
    s.Format("您在%d月份已经进行了结账，本月不能重新计提折旧！", last);
    return s;
}

CString CheckLaterChange(const CDeprMonth& w)
{
    int last = 0;
    if (!ReadLastChangeMonth(w.y, last))
        return kReadError;
    if (w.m >= last)
        return "";
    CString s;
    s.Format("您在%d月份已经进行了固定资产操作，不能重新计提本月（%d月）折旧！", last, w.m);
    return s;
}

CString CheckLedgerClosed(const CDeprMonth& w)
{
    CString sql;
    sql.Format("SELECT bConclude FROM zPeroid WHERE byPeroid=%d", w.m);
    bool ok = false, found = false;
    const std::string v = ReadCell(sql, ok, found);
    if (!ok)
        return kReadError;
    return found && std::atoi(v.c_str()) != 0 ? CString("财务已经结账，本月不能重新计提折旧！") : CString();
}

// A depreciation asset voucher of the month already made into a ledger
// voucher (the negation of the pending test).
CString MadeVoucherRefusal(const CDeprMonth& w)
{
    CString sql;
    sql.Format("SELECT A.lId FROM AS_CertificMain A, AS_CertificSub B WHERE A.byPeroid = %d AND "
               "COALESCE(A.nFlag, 0) <> 0 AND COALESCE(A.sFlag, '') <> '' AND A.lTieId = B.lTieId AND "
               "B.sDigest = '%s'",
               w.m, kDigestDepr);
    bool ok = false, found = false;
    ReadCell(sql, ok, found);
    if (!ok)
        return kReadError;
    return found ? CString("本月存在折旧凭证，不能重新计提折旧！\n") + kRedoDeprAfterVoucher : CString();
}

// The month's depreciation may be computed up to the day of its latest
// reduction.
CString CheckReductionDay(const CDeprMonth& w)
{
    CString sql;
    sql.Format("SELECT DISTINCT dDisposeDate FROM AS_Cards WHERE iTransPeriod=%d AND iOptType=%d", w.m,
               static_cast<int>(kOptReduction));
    std::vector<std::string> dates;
    if (!ReadColumn(sql, dates))
        return kReadError;
    int day = 0;
    for (const std::string& d : dates) {
        COleDateTime t;
        if (!d.empty() && ParseCardDate(d.c_str(), t) && (day == 0 || t.GetDay() > day))
            day = t.GetDay();
    }
    if (day == 0 || w.d <= day)
        return "";
    CString s;
    s.Format("您不能在本月%d日之后计提本月折旧！", day);
    return s;
}

// The columns of a record the depreciation functions read: the rest of a
// wide row is never fetched.
CColumns Only(const CColumns& cols, bool (*wanted)(const std::string& name))
{
    CColumns out;
    for (const CColumn& c : cols)
        if (wanted(c.name))
            out.push_back(c);
    return out;
}

bool CardColumn(const std::string& name)
{
    static const std::set<std::string> names = {"sCardNum", "iOptType", "sDeptNum", "sStatusID",
                                                "sDeprMethodID", "lLife", "dStartdate", "dInputDate",
                                                "dblValue", "dblBV", "dblBVRate"};
    return names.count(name) != 0;
}

// The input figures and each slot's depreciation, total and months, up to
// slot nLast.
bool RecordColumn(const std::string& name, int nLast)
{
    if (name == "sCardNum" || name == "dblInputDeprTotal" || name == "lInputDeprMonths")
        return true;
    for (const char* slot : {"dblDepr", "dblDeprT", "lDeprMonths"}) {
        const size_t n = std::char_traits<char>::length(slot);
        if (name.size() > n && name.compare(0, n, slot) == 0 &&
            name.find_first_not_of("0123456789", n) == std::string::npos)
            return std::atoi(name.c_str() + n) <= nLast;
    }
    return false;
}

// The newest version of every card, by card number (the versions in id
// order, the last one kept).
bool LoadCards(CMqCwTrans& t, std::map<std::string, CAssetsCard>& cards)
{
    // One record read into, its columns bound once.
    CAssetsCard one;
    const CColumns cols = Only(one.Columns(), CardColumn);
    CMqCwRows rows;
    if (!t.Query("SELECT " + ColumnList(cols) + " FROM AS_Cards ORDER BY sCardID", rows))
        return false;
    for (const auto& r : rows) {
        one = CAssetsCard();
        Assign(cols, CCells(r.begin(), r.end()));
        std::string key = one.sCardNum.GetString();
        cards.insert_or_assign(std::move(key), std::move(one));
    }
    return true;
}

bool LoadRecords(CMqCwTrans& t, int nLastSlot, std::vector<CAssetsDeprTransaction>& records)
{
    CAssetsDeprTransaction one;
    CColumns cols;
    for (const CColumn& c : one.Columns())
        if (RecordColumn(c.name, nLastSlot))
            cols.push_back(c);
    CMqCwRows rows;
    if (!t.Query("SELECT " + ColumnList(cols) + " FROM AS_DeprTransactions ORDER BY sCardNum", rows))
        return false;
    records.reserve(rows.size());
    for (const auto& r : rows) {
        one = CAssetsDeprTransaction();
        Assign(cols, CCells(r.begin(), r.end()));
        if (!one.sCardNum.IsEmpty())
            records.push_back(std::move(one));
    }
    return true;
}

// A two-column query as a map of the first cell to the second.
bool LoadPairs(CMqCwTrans& t, const char* sql, std::map<std::string, std::string>& out)
{
    CMqCwRows rows;
    if (!t.Query(sql, rows))
        return false;
    for (const auto& r : rows)
        if (r.size() >= 2)
            out[r[0]] = r[1];
    return true;
}

// The value increases entered this month per card (after - before of each
// sheet).
bool LoadIncreases(CMqCwTrans& t, int m, std::map<std::string, mx::CMoney>& out)
{
    CString sql;
    sql.Format("SELECT DISTINCT a.sCardNum, v.sNum, v.sBeforeVoucher, v.sAfterVoucher FROM AS_Cards a, AS_Vouchers v "
               "WHERE v.sNum = a.sVoucherNum AND a.iOptType = 0 AND a.iTransPeriod = %d",
               m);
    CMqCwRows rows;
    if (!t.Query(sql, rows))
        return false;
    for (const auto& r : rows)
        if (r.size() >= 4)
            out[r[0]] += mx::CMoney::Of(r[3].c_str()) - mx::CMoney::Of(r[2].c_str());
    return true;
}

// Deletes month m's depreciation asset vouchers not yet made into ledger
// vouchers, with their lines and card links; a made one fails the
// transaction.
bool ClearDeprVouchers(CMqCwTrans& t, int m, CString& error)
{
    CString ties;
    ties.Format("SELECT a.lTieId FROM AS_CertificMain a, AS_CertificSub b WHERE a.lTieId = b.lTieId AND "
                "a.byPeroid = %d AND b.sDigest = '%s'",
                m, kDigestDepr);
    CMqCwRows made;
    if (!t.Query(std::string(ties.GetString()) +
                     " AND ((a.nFlag IS NOT NULL AND a.nFlag <> 0) OR (a.sFlag IS NOT NULL AND a.sFlag <> ''))",
                 made))
        return false;
    if (!made.empty()) {
        error = kVoucherMade;
        t.Fail(error);
        return false;
    }
    const std::string in = std::string(" IN (") + ties.GetString() + ")";
    return t.Exec("DELETE FROM AS_CardCertificRelation WHERE nMainId IN (SELECT lId FROM AS_CertificMain WHERE "
                  "lTieId" +
                  in + ")") &&
           t.Exec("DELETE FROM AS_CertificMain WHERE lTieId" + in) &&
           t.Exec("DELETE FROM AS_CertificSub WHERE lTieId NOT IN (SELECT lTieId FROM AS_CertificMain) AND "
                  "sDigest = '" +
                  std::string(kDigestDepr) + "'");
}

// Writes month m's slots of the cards: the new figures go into a temporary
// table a few hundred rows per INSERT, then one UPDATE joins them to the
// records by card number. One UPDATE over the records costs far less than
// one per batch, each of which walks the records again on PostgreSQL.
bool WriteSlots(CMqCwTrans& t, int m, const std::vector<std::pair<std::string, CDeprSlot>>& slots)
{
    constexpr size_t kRows = 400;
    if (!t.Exec("CREATE TEMPORARY TABLE AS_DeprSlotsNew (sCardNum VARCHAR(21) PRIMARY KEY, dblDepr DOUBLE PRECISION, "
                "dblDeprRate DOUBLE PRECISION, dblDeprT DOUBLE PRECISION, lDeprMonths INTEGER, lUsedMonths INTEGER, "
                "dblMonthValue DOUBLE PRECISION)"))
        return false;
    for (size_t i = 0; i < slots.size() && t.Ok(); i += kRows) {
        std::string sql = "INSERT INTO AS_DeprSlotsNew (sCardNum, dblDepr, dblDeprRate, dblDeprT, lDeprMonths, "
                          "lUsedMonths, dblMonthValue) VALUES ";
        for (size_t k = i; k < slots.size() && k < i + kRows; ++k) {
            const CDeprSlot& s = slots[k].second;
            CString row;
            row.Format(", %s, %.5f, %s, %d, %d, %s)", s.depr.Text().c_str(), s.rate, s.total.Text().c_str(),
                       static_cast<int>(s.deprMonths), static_cast<int>(s.usedMonths), s.monthValue.Text().c_str());
            sql += (k == i ? "(" : ", (") + Quote(slots[k].first.c_str()) + row.GetString();
        }
        t.Exec(sql);
    }
    CString update;
    update.Format("UPDATE AS_DeprTransactions SET dblDepr%d = v.dblDepr, dblDeprRate%d = v.dblDeprRate, dblDeprT%d = "
                  "v.dblDeprT, lDeprMonths%d = v.lDeprMonths, lUsedMonths%d = v.lUsedMonths, dblMonthValue%d = "
                  "v.dblMonthValue FROM AS_DeprSlotsNew v WHERE AS_DeprTransactions.sCardNum = v.sCardNum",
                  m, m, m, m, m, m);
    return t.Exec(update.GetString()) && t.Exec("DROP TABLE AS_DeprSlotsNew");
}

}  // namespace

bool CDeprBook::Load(CMqCwTrans& t, int nLastSlot)
{
    return LoadCards(t, cards) && LoadRecords(t, nLastSlot, records) &&
           LoadPairs(t, "SELECT sID, sName FROM AS_Depreciations", methods) &&
           LoadPairs(t, "SELECT sID, bNeedDepr FROM AS_Status", statuses);
}

const CAssetsCard* CDeprBook::Card(const CAssetsDeprTransaction& d) const
{
    const auto c = cards.find(d.sCardNum.GetString());
    return c == cards.end() ? nullptr : &c->second;
}

bool CDeprBook::Exempt(const CAssetsCard& c) const
{
    const auto method = methods.find(c.sDeprMethodID.GetString());
    const auto status = statuses.find(c.sStatusID.GetString());
    return (method != methods.end() && method->second == kNoDeprMethod) ||
           (status != statuses.end() && !status->second.empty() && std::atoi(status->second.c_str()) == 0);
}

bool ReadLastClosedMonth(int& month)
{
    month = 0;
    std::vector<std::string> row;
    const bool ok = MqCwQueryRow(g_pDB,
                                 "SELECT  bMonth1, bMonth2, bMonth3, bMonth4, bMonth5, bMonth6, bMonth7, bMonth8, "
                                 "bMonth9, bMonth10, bMonth11, bMonth12 FROM AS_Conclude",
                                 row);
    const int cols = static_cast<int>(row.size());
    for (int k = cols < 12 ? cols : 12; k >= 1 && month == 0; --k)
        if (std::atoi(row[static_cast<size_t>(k - 1)].c_str()) == 1)
            month = k;
    return ok;
}

bool ReadLastChangeMonth(int y, int& month)
{
    month = 0;
    for (const char* col : {"dInputDate", "dTransDate"}) {
        std::vector<std::string> dates;
        if (!ReadColumn(CString("SELECT DISTINCT ") + col + " FROM AS_Cards", dates))
            return false;
        for (const std::string& d : dates)
            if (MonthInYear(d, y) > month)
                month = MonthInYear(d, y);
    }
    return true;
}

int GetMonthsSinceStart(const CAssetsCard& c, int y, int m)
{
    COleDateTime s;
    if (!ParseCardDate(c.dStartdate, s))
        return 0;
    const COleDateTime first(y, m, 1, 0, 0, 0);
    if (s > first)
        return 0;
    const int n = 12 * (y - s.GetYear()) + (m - s.GetMonth());
    return n > 0 ? n : 0;
}

double GetPriorDeprTotal(const CAssetsDeprTransaction& d, int m)
{
    for (int k = m - 1; k >= 0; --k)
        if (k < CAssetsDeprTransaction::kSlots && !mx::MoneyIsZero(d.dblDeprT[k]))
            return d.dblDeprT[k];
    return d.dblInputDeprTotal;
}

bool IsDepreciationMonth(const CAssetsCard& c, const CDeprMonth& w)
{
    COleDateTime s, input;
    if (!ParseCardDate(c.dStartdate, s))
        return false;
    const int p = w.Period();
    if (s > COleDateTime(w.y, w.m, 1, 0, 0, 0) || w.m < p || w.m % p != 0)
        return false;
    if (s.GetYear() == w.y && s.GetMonth() == w.m)
        return false;
    if (c.iOptType == kOptAddition && ParseCardDate(c.dInputDate, input) && input.GetYear() == w.y &&
        input.GetMonth() == w.m)
        return false;
    return c.iOptType != kOptReduction;
}

bool IsLifeReached(const CAssetsCard& c, int y, int m) { return GetMonthsSinceStart(c, y, m) >= c.lLife; }

mx::CMoney DeprLimit(const CAssetsCard& c)
{
    return (mx::CMoney::FromDouble(c.dblValue) - mx::CMoney::FromDouble(c.dblBV)).ToCent();
}

CDeprSlot DepreciateCard(const CAssetsCard& c, const CAssetsDeprTransaction& d, mx::CMoney increaseThisMonth,
                         bool exempt, const CDeprMonth& w)
{
    CDeprSlot s;
    const mx::CMoney value = mx::CMoney::FromDouble(c.dblValue);
    const mx::CMoney prior = mx::CMoney::FromDouble(GetPriorDeprTotal(d, w.m)).ToCent();
    const LONG priorMonths = GetPriorDeprMonths(d, w.m);
    const int n = GetMonthsSinceStart(c, w.y, w.m);
    s.total = prior;
    s.deprMonths = priorMonths;
    s.usedMonths = n;
    s.monthValue = (value - s.total).ToCent();
    if (exempt || !IsDepreciationMonth(c, w))
        return s;
    s.depreciated = true;
    s.rate = MonthlyRate(c.lLife, c.dblBVRate);
    const int k = n - priorMonths > 0 ? n - static_cast<int>(priorMonths) : 0;
    // The rate's product to the cent; every sum after it exact.
    mx::CMoney amount = mx::CMoney::ToCent((value - increaseThisMonth).ToDouble() * k * s.rate);
    mx::CMoney total = prior + amount;
    const mx::CMoney limit = DeprLimit(c);
    if (total > limit || IsLifeReached(c, w.y, w.m)) {
        amount = limit - prior;
        total = limit;
    }
    // Accumulated depreciation already past value - salvage takes nothing
    // more (never a negative amount).
    if (amount < mx::CMoney()) {
        amount = mx::CMoney();
        total = prior;
    }
    s.depr = amount;
    s.total = total;
    s.monthValue = (value - s.total).ToCent();
    s.deprMonths = n < c.lLife ? n : c.lLife;
    return s;
}

const char kRedoDeprAfterVoucher[] =
    "如本月的折旧凭证生成后又增加了卡片，请先在“凭证查询”中删除本月的折旧凭证，再重新计提折旧并制单。";

CString CheckMadeVoucher(const CDeprMonth& w) { return MadeVoucherRefusal(w); }

const std::vector<CDeprGuard>& DeprGuards()
{
    static const std::vector<CDeprGuard> rows = {
        {"depreciating book", CheckCalcDepr},
        {"closed month", CheckClosedMonth},
        {"later change", CheckLaterChange},
        {"ledger closed", CheckLedgerClosed},
        {"made depreciation voucher", MadeVoucherRefusal},
        {"reduction day", CheckReductionDay},
    };
    return rows;
}

CString DeprRunRefusal(const CDeprMonth& w)
{
    for (const CDeprGuard& g : DeprGuards()) {
        const CString r = g.check(w);
        if (!r.IsEmpty())
            return r;
    }
    return "";
}

bool RunDepreciation(const CDeprMonth& w, CDeprRunResult& result, CString& error,
                     const std::function<void(int, int)>& progress)
{
    result = CDeprRunResult();
    error.Empty();
    CMqCwLocks locks;
    if (!TakeAssetsLocks(locks, {{"AS_Cards AS_Vouchers AS_Depreciations AS_Status AS_Departments", CMqCwLocks::kShared}, {"AS_DeprTransactions AS_DeprList", CMqCwLocks::kExclusive}, {kVoucherTables, CMqCwLocks::kExclusive}}, error))
        return false;
    CMqCwTrans t(g_pDB, "AS_DeprRun");
    CDeprBook book;
    std::map<std::string, std::string> deptSubjects;
    std::map<std::string, mx::CMoney> increases;
    // The run's date first, before any card and also when there is none:
    // the transaction writes from its start, so no other writer can slip
    // in between its reads and its writes.
    CString date;
    date.Format("%04d-%02d-%02d", w.y, w.m, w.d);
    CString sql;
    sql.Format("DELETE FROM AS_DeprList WHERE iPeriod=%d", w.m);
    t.Exec(sql);
    sql.Format("INSERT INTO AS_DeprList (iPeriod, dDate) VALUES (%d, '%s')", w.m, date.GetString());
    t.Exec(sql);
    const bool read = t.Ok() && book.Load(t, w.m - 1) &&
                      LoadPairs(t, "SELECT sNum, sSubjectNum FROM AS_Departments", deptSubjects) &&
                      LoadIncreases(t, w.m, increases);
    // The month's free depreciation vouchers go before any card is decided,
    // so a card skipped now keeps none; a made one refuses the run.
    if (read)
        ClearDeprVouchers(t, w.m, error);
    // The voucher every card's is made from (the default accounts read
    // once).
    CAssetsCertific prototype;
    prototype.nType = CAssetsCertific::kDepreciation;
    prototype.byPeroid = w.m;
    prototype.sDigest = kDigestDepr;
    prototype.sBillDate = CardDateText(w.y, w.m, w.d);
    std::map<std::string, LONG> accountIds;
    CAssetsVoucherBatch vouchers(t);
    std::vector<std::pair<std::string, CDeprSlot>> slots;
    const int n = static_cast<int>(book.records.size());
    result.cards = n;
    mx::CMoney sum;
    for (int i = 0; i < n && t.Ok(); ++i) {
        if (progress)
            progress(i + 1, n);
        const CAssetsDeprTransaction& rec = book.records[static_cast<size_t>(i)];
        const CAssetsCard* card = book.Card(rec);
        // A record without its card, a reduced card and a card without a
        // life are left as they are.
        if (!card || card->iOptType == kOptReduction || card->lLife <= 0)
            continue;
        const CAssetsCard& c = *card;
        const bool exempt = book.Exempt(c);
        const auto inc = increases.find(rec.sCardNum.GetString());
        const CDeprSlot s = DepreciateCard(c, rec, inc == increases.end() ? mx::CMoney() : inc->second, exempt, w);
        // The books' promise: a month's amount is never negative and never
        // takes the accumulated depreciation past value less salvage.
        assert(s.depr >= mx::CMoney() && (s.depr.IsZero() || s.total <= DeprLimit(c)));
        slots.emplace_back(rec.sCardNum.GetString(), s);
        if (s.depr.IsZero())
            continue;
        const std::string dept = c.sDeptNum.GetString();
        if (accountIds.find(dept) == accountIds.end()) {
            const auto subject = deptSubjects.find(dept);
            accountIds[dept] = subject == deptSubjects.end() || subject->second.empty()
                                   ? -1
                                   : GetAccountIdByCode(subject->second.c_str());
        }
        CAssetsCertific v = prototype;
        v.sCardNum = c.sCardNum;
        v.lAssetCodeId = accountIds[dept];
        v.dblDeprValue = s.depr.ToDouble();
        if (!vouchers.Add(v, error))
            break;
        ++result.depreciated;
        sum += s.depr;
    }
    if (t.Ok())
        WriteSlots(t, w.m, slots);
    if (t.Ok())
        vouchers.Flush(error);
    result.total = sum.ToDouble();
    if (t.Commit())
        return true;
    if (error.IsEmpty())
        error = t.ErrorOr("数据库写入错误！");
    result = CDeprRunResult();
    return false;
}

}  // namespace assets
