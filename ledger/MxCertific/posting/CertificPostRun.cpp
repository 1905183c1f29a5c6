// The posting run: under exclusive locks and in one transaction it checks
// the selection again, moves headers and lines to the posted tables, records
// the run in Postcond and adds the figures of the lines moved to AssAcc and
// AccSum, then adds the missing bank-journal rows. Amounts are summed
// exactly and written as 4-place decimals; any failure leaves every table
// as it was.
#include "CertificPostRun.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "BankTakeOver.h"
#include "CertificSql.h"
#include "CertificTrans.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwSchema.h"
#include "MqCwTableAccess.h"
#include "OleDateTime.h"
#include "PostingReport.h"

using mx::certific::InsertSql;
using mx::certific::MoneyFromText;
using mx::certific::MoneySql;
using mx::certific::MoveSql;
using mx::certific::QuantityFromText;
using mx::certific::QuantitySql;

namespace {

constexpr const char* kFailed = "记帐失败,所选凭证均未记帐!";
constexpr const char* kChanged = "凭证已被修改,请重新选择记帐范围!";
// Lines per statement: the first batch takes 1001, the others 1000.
constexpr size_t kFirstBatch = 1001;
constexpr size_t kBatch = 1000;
// New balance rows per text sent, and rows per UPDATE of existing ones.
constexpr size_t kBalanceBatch = 200;
constexpr size_t kBalanceRows = 500;
static_assert(kFirstBatch > 0 && kBatch > 0 && kBalanceBatch > 0 && kBalanceRows > 0, "every batch moves something");

// A whole number's text, without the formatter: the posting's statements
// carry a few thousand of them a run.
CString Num(long long v)
{
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, v);
    return CString(b, static_cast<int>(r.ptr - b));
}

LONG ToLong(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

// The condition "column takes one of ids[from, to)", the ids distinct: a
// BETWEEN when they are every number of one range (a run of vouchers entered
// one after another, and their lines, nearly always are), which the engine
// reads as one range of its index in place of one seek per listed id and
// parses without a thousand literals; an IN list otherwise.
CString IdsCondition(const char* column, const std::vector<DWORD>& ids, size_t from = 0,
                     size_t to = static_cast<size_t>(-1))
{
    to = std::min(to, ids.size());
    assert(from < to);
    const auto [lo, hi] = std::minmax_element(ids.begin() + static_cast<std::ptrdiff_t>(from),
                                              ids.begin() + static_cast<std::ptrdiff_t>(to));
    if (static_cast<size_t>(*hi - *lo) == to - from - 1)
        return CString(column) + " BETWEEN " + Num(*lo) + " AND " + Num(*hi);
    CString s = CString(column) + " IN (";
    for (size_t i = from; i < to; ++i)
        s += (i > from ? "," : "") + Num(ids[i]);
    return s + ")";
}

// An amount with two places, rounded half away from zero, for messages.
CString MoneyText2(CURRENCY cy)
{
    const long long v = cy.int64;
    unsigned long long a = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    a = (a + 50) / 100;
    CString s;
    s.Format("%s%llu.%02llu", v < 0 && a ? "-" : "", a / 100, a % 100);
    return s;
}

// The last id of a counter and of the table itself: new ids go past both.
bool LastId(CCertificTrans& t, const char* table, LONG& last)
{
    LONG counter = 0, max = 0;
    bool found = false;
    if (!t.QueryLong(CString("SELECT lLastId FROM ABIdTable WHERE sTable = '") + table + "'", counter, found) ||
        !t.QueryLong(CString("SELECT MAX(lId) FROM ") + table, max, found))
        return false;
    last = std::max(counter, max);
    return true;
}

// ---- balances: one walk for AccSum and AssAcc ----

struct CBalanceKey
{
    LONG lCodeId = 0, lItemId = 0, lDeptId = 0, lPersonId = 0, lEnterId = 0;
    std::string sItemId;
    bool operator<(const CBalanceKey& o) const
    {
        return std::tie(lCodeId, lItemId, lDeptId, lPersonId, lEnterId, sItemId) <
               std::tie(o.lCodeId, o.lItemId, o.lDeptId, o.lPersonId, o.lEnterId, o.sItemId);
    }
};

// One period's row: opening, debit and credit of amount, foreign amount
// and quantity (millionths).
struct CBalance
{
    LONG lId = 0;
    CURRENCY mBegin{}, mDebit{}, mCredit{}, fBegin{}, fDebit{}, fCredit{};
    long long qBegin = 0, qDebit = 0, qCredit = 0;
};

// The period's movements of a new balance row: the run's sums of its key.
void TakeMovements(CBalance& b, const CPostingRow& r)
{
    b.mDebit = r.mDebit;
    b.mCredit = r.mCredit;
    b.fDebit = r.mFDebit;
    b.fCredit = r.mFCredit;
    b.qDebit = r.qDebit;
    b.qCredit = r.qCredit;
}

// What differs between the two balance tables.
struct CBalanceKind
{
    const char* lpszTable;
    const char* lpszKeySelect;  // lCodeId, lItemId, lDeptId, lPersonId, lEnterId, sItemId
    const char* lpszKeyGroup;   // the key's columns as a GROUP BY takes them
    // The key matched against the cells of a VALUES row: v.column1 for the
    // key's lCodeId, the auxiliary ids and the class from cell "first" on.
    CString (*keyMatch)(int first);
    bool bAuxKey;             // the VALUES row carries the auxiliary ids and class
    const char* lpszCols[9];  // mBegin mDebit mCredit fBegin fDebit fCredit qBegin qDebit qCredit
    CString (*insert)(const CBalanceKey&, int period, const CBalance&);
};

CString InsertAccSum(const CBalanceKey& k, int period, const CBalance& b)
{
    _AccSumInfo r{};
    r.lId = b.lId;
    r.lCodeId = k.lCodeId;
    r.byPeroid = static_cast<BYTE>(period);
    r.mBegin = b.mBegin;
    r.mDebet = b.mDebit;
    r.mCredit = b.mCredit;
    r.dAmtBegin = static_cast<double>(b.qBegin) / 1e6;
    r.dAmtDebet = static_cast<double>(b.qDebit) / 1e6;
    r.dAmtCredit = static_cast<double>(b.qCredit) / 1e6;
    r.mFgnBegin = b.fBegin;
    r.mFgnDebet = b.fDebit;
    r.mFgnCredit = b.fCredit;
    return InsertSql(MQCW_TBL_AccSum, &r);
}

CString InsertAssAcc(const CBalanceKey& k, int period, const CBalance& b)
{
    _AssAccInfo r{};
    r.lId = b.lId;
    r.byPeroid = static_cast<BYTE>(period);
    r.lCodeId = k.lCodeId;
    r.lItemId = k.lItemId;
    r.lDeptId = k.lDeptId;
    r.lPersonId = k.lPersonId;
    r.lEnterId = k.lEnterId;
    mqcw::StoreText(r.sItemId, sizeof r.sItemId, k.sItemId.c_str(), k.sItemId.size());
    r.mBegin = b.mBegin;
    r.mDebt = b.mDebit;
    r.mCredit = b.mCredit;
    r.mFBegin = b.fBegin;
    r.mFDebt = b.fDebit;
    r.mFCredit = b.fCredit;
    r.dBegin = static_cast<double>(b.qBegin) / 1e6;
    r.dDebt = static_cast<double>(b.qDebit) / 1e6;
    r.dCredit = static_cast<double>(b.qCredit) / 1e6;
    return InsertSql(MQCW_TBL_AssAcc, &r);
}

const CBalanceKind kAccSum = {"AccSum",
                              "lCodeId, 0, 0, 0, 0, ''",
                              "lCodeId",
                              [](int) { return CString("AccSum.lCodeId = v.column1"); },
                              false,
                              {"mBegin", "mDebet", "mCredit", "mFgnBegin", "mFgnDebet", "mFgnCredit", "dAmtBegin",
                               "dAmtDebet", "dAmtCredit"},
                              InsertAccSum};
const CBalanceKind kAssAcc = {"AssAcc",
                              "lCodeId, lItemId, lDeptId, lPersonId, lEnterId, sItemId",
                              "lCodeId, COALESCE(lItemId, 0), COALESCE(lDeptId, 0), COALESCE(lPersonId, 0), "
                              "COALESCE(lEnterId, 0), COALESCE(sItemId, '')",
                              [](int first) {
                                  auto cell = [first](int i) { return " = v.column" + Num(first + i); };
                                  return "AssAcc.lCodeId = v.column1 AND COALESCE(AssAcc.lItemId, 0)" + cell(0) +
                                         " AND COALESCE(AssAcc.lDeptId, 0)" + cell(1) +
                                         " AND COALESCE(AssAcc.lPersonId, 0)" + cell(2) +
                                         " AND COALESCE(AssAcc.lEnterId, 0)" + cell(3) +
                                         " AND COALESCE(AssAcc.sItemId, '')" + cell(4);
                              },
                              true,
                              {"mBegin", "mDebt", "mCredit", "mFBegin", "mFDebt", "mFCredit", "dBegin", "dDebt",
                               "dCredit"},
                              InsertAssAcc};

long long Signed(bool debitAccount, long long debit, long long credit)
{
    return debitAccount ? debit - credit : credit - debit;
}

// The closing of a period's row in the account's direction.
CBalance Closing(const CBalance& b, bool debitAccount)
{
    CBalance c;
    c.mBegin.int64 = b.mBegin.int64 + Signed(debitAccount, b.mDebit.int64, b.mCredit.int64);
    c.fBegin.int64 = b.fBegin.int64 + Signed(debitAccount, b.fDebit.int64, b.fCredit.int64);
    c.qBegin = b.qBegin + Signed(debitAccount, b.qDebit, b.qCredit);
    return c;
}

CBalanceKey KeyOf(const CPostingRow& r)
{
    return CBalanceKey{r.lCodeId, r.lItemId, r.lDeptId, r.lPersonId, r.lEnterId, r.sItemId.GetString()};
}

// Whether every key of the run has one row in period K and in each later
// period, counted by key (a run after the first of a year finds them all,
// and then adds to its rows in place).
bool RowsFromKComplete(CCertificTrans& t, const CBalanceKind& kind, const std::vector<const CPostingRow*>& rows, int K,
                       const CString& ids, bool& complete)
{
    complete = true;
    CCertificRows counts;
    if (!t.Query(CString("SELECT ") + kind.lpszKeyGroup + ", COUNT(*) FROM " + kind.lpszTable + " WHERE byPeroid >= " +
                     Num(K) + " AND byPeroid < 13 AND lCodeId IN (" + ids + ") GROUP BY " + kind.lpszKeyGroup,
                 counts))
        return false;
    std::map<CBalanceKey, LONG> from;
    for (const auto& r : counts) {
        if (r.size() != (kind.bAuxKey ? 7u : 2u)) {
            t.Fail();
            return false;
        }
        const CBalanceKey k = kind.bAuxKey ? CBalanceKey{ToLong(r[0]), ToLong(r[1]), ToLong(r[2]), ToLong(r[3]),
                                                         ToLong(r[4]), r[5]}
                                           : CBalanceKey{ToLong(r[0]), 0, 0, 0, 0, ""};
        from[k] = ToLong(r.back());
    }
    for (const CPostingRow* r : rows) {
        const auto it = from.find(KeyOf(*r));
        if (it == from.end() || it->second != 13 - K) {
            complete = false;
            break;
        }
    }
    return true;
}

// A 4-place figure plus a VALUES cell, rounded back to 4 places (the sums
// of 4-place amounts are exact on both engines). ROUND of a whole number is
// the engine's integer road; ROUND to places prints and parses the value.
CString AddAmount(const CString& stored, const CString& cell)
{
    return "ROUND((COALESCE(" + stored + ", 0) + " + cell + ") * 10000) / 10000.0";
}

CString AddQuantity(const CString& stored, const CString& cell)
{
    return "ROUND(CAST(COALESCE(" + stored + ", 0) AS NUMERIC) + " + cell + ", 6)";
}

// PostBalances when every key has its rows from K on: one UPDATE … FROM
// (VALUES …) per kBalanceRows keys adds the run's movements to period K's
// row and moves the openings of the later rows by K's net, in the engine;
// no row is read. A key whose net is nought leaves its later rows alone. A
// figure no key of the batch moves is left out of the SET and keeps its
// stored value, and has no cell in the VALUES rows, so most batches send,
// parse and write the amounts only: most accounts keep no foreign amount or
// quantity.
bool PostBalancesInPlace(CCertificTrans& t, const CBalanceKind& kind, const std::vector<const CPostingRow*>& rows, int K)
{
    const char* const* c = kind.lpszCols;
    const CString table = kind.lpszTable;
    const CString period = table + ".byPeroid";
    const CString inK = period + " = " + Num(K), later = period + " > " + Num(K);
    auto cell = [](int i) { return "v.column" + Num(i); };
    // One SET item per figure the batch moves, each after a comma.
    auto figure = [&](const char* col, int at, bool quantity, const CString& rowsMoved) {
        if (at == 0)
            return CString();
        const CString stored = table + "." + col;
        const CString sum = quantity ? AddQuantity(stored, cell(at)) : AddAmount(stored, cell(at));
        return ", " + CString(col) + " = CASE WHEN " + rowsMoved + " THEN " + sum + " ELSE " + stored + " END";
    };
    for (size_t from = 0; from < rows.size(); from += kBalanceRows) {
        const size_t to = std::min(rows.size(), from + kBalanceRows);
        bool movesForeign = false, movesQuantity = false;
        for (size_t i = from; i < to; ++i) {
            movesForeign = movesForeign || rows[i]->mFDebit.int64 != 0 || rows[i]->mFCredit.int64 != 0;
            movesQuantity = movesQuantity || rows[i]->qDebit != 0 || rows[i]->qCredit != 0;
        }
        // VALUES columns in order: lCodeId, the net of amount, of foreign
        // amount and of quantity, the auxiliary key when the kind has one, the
        // debit and credit of amount, of foreign amount and of quantity,
        // whether the later rows move; the foreign and quantity cells only
        // when the batch moves them. at holds each figure's cell, 0 for none.
        int n = 1;
        const int netM = ++n, netF = movesForeign ? ++n : 0, netQ = movesQuantity ? ++n : 0;
        const int key = kind.bAuxKey ? n + 1 : 0;
        if (kind.bAuxKey)
            n += 5;
        const int debitM = ++n, creditM = ++n;
        const int debitF = movesForeign ? ++n : 0, creditF = movesForeign ? ++n : 0;
        const int debitQ = movesQuantity ? ++n : 0, creditQ = movesQuantity ? ++n : 0;
        const int moves = ++n;
        CString values;
        for (size_t i = from; i < to; ++i) {
            const CPostingRow* r = rows[i];
            const bool debitAccount = r->bDirect != 0;
            CURRENCY dm{}, df{};
            dm.int64 = Signed(debitAccount, r->mDebit.int64, r->mCredit.int64);
            df.int64 = Signed(debitAccount, r->mFDebit.int64, r->mFCredit.int64);
            const long long dq = Signed(debitAccount, r->qDebit, r->qCredit);
            const bool laterMove = K < 12 && (dm.int64 != 0 || df.int64 != 0 || dq != 0);
            CString row = Num(r->lCodeId) + ", " + MoneySql(dm);
            if (netF)
                row += ", " + MoneySql(df);
            if (netQ)
                row += ", " + QuantitySql(dq);
            if (kind.bAuxKey)
                row += ", " + Num(r->lItemId) + ", " + Num(r->lDeptId) + ", " + Num(r->lPersonId) + ", " +
                       Num(r->lEnterId) + ", " + CMqCwDB::SQLQuote(r->sItemId.GetString());
            row += ", " + MoneySql(r->mDebit) + ", " + MoneySql(r->mCredit);
            if (debitF)
                row += ", " + MoneySql(r->mFDebit) + ", " + MoneySql(r->mFCredit);
            if (debitQ)
                row += ", " + QuantitySql(r->qDebit) + ", " + QuantitySql(r->qCredit);
            row += laterMove ? ", 1" : ", 0";
            values += CString(i > from ? ", (" : "(") + row + ")";
        }
        // The amount's three figures always have cells: the SET is never empty.
        const CString set = figure(c[1], debitM, false, inK) + figure(c[2], creditM, false, inK) +
                            figure(c[4], debitF, false, inK) + figure(c[5], creditF, false, inK) +
                            figure(c[7], debitQ, true, inK) + figure(c[8], creditQ, true, inK) +
                            figure(c[0], netM, false, later) + figure(c[3], netF, false, later) +
                            figure(c[6], netQ, true, later);
        const CString sql = "UPDATE " + table + " SET " + set.Mid(2) + " FROM (VALUES " + values + ") AS v WHERE " + period +
                            " >= " + Num(K) + " AND " + period + " < 13 AND " + kind.keyMatch(key) + " AND (" + inK + " OR " +
                            cell(moves) + " = 1)";
        if (!t.Exec(sql))
            return false;
    }
    return true;
}

// Adds the report rows to the balance table: period K's movements, and the
// openings of K+1..12 moved by K's net. Rows a key lacks from K on are made
// with ids past last, their opening the closing of the period before.
bool PostBalances(CCertificTrans& t, const CBalanceKind& kind, const std::vector<const CPostingRow*>& rows, int K,
                  LONG& last)
{
    assert(K >= 1 && K <= 12);
    if (rows.empty())
        return true;
    std::set<LONG> accounts;
    for (const CPostingRow* r : rows)
        accounts.insert(r->lCodeId);
    CString ids;
    for (LONG id : accounts)
        ids += (ids.IsEmpty() ? "" : ",") + Num(id);
    bool complete = false;
    if (!RowsFromKComplete(t, kind, rows, K, ids, complete))
        return false;
    if (complete)
        return PostBalancesInPlace(t, kind, rows, K);
    CString sql = CString("SELECT lId, byPeroid, ") + kind.lpszKeySelect;
    for (const char* c : kind.lpszCols)
        sql += CString(", ") + c;
    sql += CString(" FROM ") + kind.lpszTable + " WHERE byPeroid > 0 AND byPeroid < 13 AND lCodeId IN (" + ids + ")";
    CCertificRows stored;
    if (!t.Query(sql, stored))
        return false;
    std::map<CBalanceKey, std::map<int, CBalance>> existing;
    for (const auto& r : stored) {
        if (r.size() != 17) {
            t.Fail();
            return false;
        }
        CBalanceKey k{ToLong(r[2]), ToLong(r[3]), ToLong(r[4]), ToLong(r[5]), ToLong(r[6]), r[7]};
        CBalance b;
        b.lId = ToLong(r[0]);
        if (!MoneyFromText(r[8].c_str(), b.mBegin) || !MoneyFromText(r[9].c_str(), b.mDebit) ||
            !MoneyFromText(r[10].c_str(), b.mCredit) || !MoneyFromText(r[11].c_str(), b.fBegin) ||
            !MoneyFromText(r[12].c_str(), b.fDebit) || !MoneyFromText(r[13].c_str(), b.fCredit)) {
            t.Fail();
            return false;
        }
        b.qBegin = QuantityFromText(r[14].c_str());
        b.qDebit = QuantityFromText(r[15].c_str());
        b.qCredit = QuantityFromText(r[16].c_str());
        assert(ToLong(r[1]) >= 1 && ToLong(r[1]) <= 12);  // the query's periods
        existing[k][ToLong(r[1])] = b;
    }

    // The rows of period K get their new movements, the later rows their new
    // openings, each kind as one UPDATE ... FROM (VALUES …) per kBalanceRows
    // rows (the same text on both engines); new rows are INSERTs, sent
    // kBalanceBatch to a text. Every figure is computed here exactly and
    // written as its decimal text.
    const char* const* c = kind.lpszCols;
    CString moves, openings, inserts;
    size_t nMoves = 0, nOpenings = 0, nInserts = 0;
    auto flush = [&](CString& values, size_t& n, const CString& set) {
        if (n == 0)
            return true;
        const CString sql = CString("UPDATE ") + kind.lpszTable + " SET " + set + " FROM (VALUES " + values +
                            ") AS v WHERE " + kind.lpszTable + ".lId = v.column1";
        values.Empty();
        n = 0;
        return t.Exec(sql);
    };
    const CString setMoves = CString(c[1]) + " = v.column2, " + c[2] + " = v.column3, " + c[4] + " = v.column4, " +
                             c[5] + " = v.column5, " + c[7] + " = v.column6, " + c[8] + " = v.column7";
    const CString setOpenings = CString(c[0]) + " = v.column2, " + c[3] + " = v.column3, " + c[6] + " = v.column4";
    auto add = [&](CString& values, size_t& n, const CString& row, const CString& set) {
        values += (n ? ", (" : "(") + row + ")";
        return ++n < kBalanceRows || flush(values, n, set);
    };
    for (const CPostingRow* r : rows) {
        const CBalanceKey key{r->lCodeId, r->lItemId, r->lDeptId, r->lPersonId, r->lEnterId, r->sItemId.GetString()};
        const bool debitAccount = r->bDirect != 0;
        std::map<int, CBalance>& have = existing[key];
        const long long dm = Signed(debitAccount, r->mDebit.int64, r->mCredit.int64);
        const long long df = Signed(debitAccount, r->mFDebit.int64, r->mFCredit.int64);
        const long long dq = Signed(debitAccount, r->qDebit, r->qCredit);
        // Period K's opening for a new row: the closing of the latest row before K.
        CBalance before;
        for (const auto& [p, b] : have)
            if (p < K)
                before = Closing(b, debitAccount);
        // Every row a key has from K on is updated, every missing one made.
        for (int p = K; p <= 12; ++p) {
            auto it = have.find(p);
            bool ok = true;
            if (it != have.end()) {
                CBalance& b = it->second;
                if (p == K) {
                    b.mDebit.int64 += r->mDebit.int64;
                    b.mCredit.int64 += r->mCredit.int64;
                    b.fDebit.int64 += r->mFDebit.int64;
                    b.fCredit.int64 += r->mFCredit.int64;
                    b.qDebit += r->qDebit;
                    b.qCredit += r->qCredit;
                    ok = add(moves, nMoves,
                             Num(b.lId) + ", " + MoneySql(b.mDebit) + ", " + MoneySql(b.mCredit) + ", " +
                                 MoneySql(b.fDebit) + ", " + MoneySql(b.fCredit) + ", " + QuantitySql(b.qDebit) +
                                 ", " + QuantitySql(b.qCredit),
                             setMoves);
                } else {
                    b.mBegin.int64 += dm;
                    b.fBegin.int64 += df;
                    b.qBegin += dq;
                    ok = add(openings, nOpenings,
                             Num(b.lId) + ", " + MoneySql(b.mBegin) + ", " + MoneySql(b.fBegin) + ", " +
                                 QuantitySql(b.qBegin),
                             setOpenings);
                }
            } else {
                CBalance b = before;
                b.lId = ++last;
                if (p == K)
                    TakeMovements(b, *r);
                inserts += kind.insert(key, p, b) + ";\r\n";
                if (++nInserts == kBalanceBatch) {
                    ok = t.Exec(inserts);
                    inserts.Empty();
                    nInserts = 0;
                }
                it = have.emplace(p, b).first;
            }
            assert(it != have.end() && it->first == p);
            before = Closing(it->second, debitAccount);
            if (!ok)
                return false;
        }
    }
    return flush(moves, nMoves, setMoves) && flush(openings, nOpenings, setOpenings) &&
           (inserts.IsEmpty() || t.Exec(inserts));
}

// ---- the opening check ----

// The five class sums of the openings and the first period: debit-side
// classes debit-positive, the others credit-positive; diff their difference.
bool OpeningDifference(CCertificTrans& t, CURRENCY& diff)
{
    diff.int64 = 0;
    CCertificRows classes;
    if (!t.Query("SELECT sClsName, bClsDirect FROM zCodeClass WHERE lId > 0 ORDER BY lNum", classes))
        return false;
    std::string slots[5];
    int up = 0, down = 4;
    for (size_t i = 0; i < classes.size() && i < 5; ++i) {
        // Debit classes fill the slots from the front, the others from the
        // back: at most five, so the two ends never cross.
        assert(up <= down);
        if (ToLong(classes[i].at(1)) == 1)
            slots[up++] = classes[i][0];
        else
            slots[down--] = classes[i][0];
    }
    for (int i = 0; i < 5; ++i) {
        if (slots[i].empty())
            continue;
        const char* sum = i < 2 ? "(Code.bDirect * 2 - 1) * AccSum.mBegin + AccSum.mDebet - AccSum.mCredit"
                                : "(1 - Code.bDirect * 2) * AccSum.mBegin - AccSum.mDebet + AccSum.mCredit";
        CCertificRows rows;
        if (!t.Query(CString("SELECT SUM(") + sum +
                         ") FROM Code INNER JOIN AccSum ON Code.lId = AccSum.lCodeId WHERE Code.sType = " +
                         CMqCwDB::SQLQuote(slots[i].c_str()) + " AND Code.byGrade = 1 AND AccSum.byPeroid = 1",
                     rows))
            return false;
        CURRENCY s{};
        if (!rows.empty() && !rows[0].empty() && !MoneyFromText(rows[0][0].c_str(), s)) {
            t.Fail();
            return false;
        }
        diff.int64 += i < 2 ? s.int64 : -s.int64;
    }
    return true;
}

}  // namespace

namespace {
double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void CCertificPostRun::Step(const char* lpszName)
{
    const double now = NowMs();
    if (!m_stepMs.empty())
        m_stepMs.back() = now - m_dStepStart;
    m_dStepStart = now;
    m_steps.emplace_back(lpszName, CCertificTrans::Statements() + 1);
    m_stepMs.push_back(0);
}

CCertificPostRun::Result CCertificPostRun::Fail(CMqCwDB* pDB, const CString& sError)
{
    m_sMessage = kFailed;
    CString why = sError;
    if (why.IsEmpty() && pDB)
        why = pDB->QRYGetErrorInfo();
    if (!why.IsEmpty())
        m_sMessage += "\n" + why;
    return PostFailed;
}

CCertificPostRun::Result CCertificPostRun::Run(CMqCwDB* pDB, const std::vector<DWORD>& tieIds, BYTE byPeriod,
                                               LONG lUserId, BOOL bSharedLock)
{
    m_sMessage.Empty();
    m_nPosted = 0;
    m_steps.clear();
    m_stepMs.clear();
    if (!pDB || !CMqCwDB::QRY_CurrDB())
        return Fail(pDB, "Cann't select database!");
    std::vector<DWORD> ids(tieIds);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    const int K = byPeriod;
    if (ids.empty() || K < 1 || K > 12) {
        m_sMessage = kChanged;
        return PostSelectionChanged;
    }

    // The wizard's shared lock is traded for the run's.
    Result result = PostFailed;
    MqCwUnderRunLocks(
        pDB, bSharedLock != FALSE, [&] {
            CCertificTrans t(pDB);
            result = Post(pDB, t, ids, K, lUserId);
            if (result == PostDone && !t.Commit())
                result = Fail(pDB, CString()); }, [&] { result = Fail(pDB, CString()); });
    if (result == PostDone) {
        m_nPosted = static_cast<int>(ids.size());
        // The reads that follow (the month's books, its closing) are planned
        // for the lines just posted, and the balance rows rewritten in place
        // leave no heap of dead versions; a failure here loses nothing.
        Step("statistics");
        pDB->QRYRefreshStatistics("RegMain RegSub AccSum AssAcc");
    }
    if (!m_stepMs.empty())
        m_stepMs.back() = NowMs() - m_dStepStart;
    return result;
}

CCertificPostRun::Result CCertificPostRun::Post(CMqCwDB* pDB, CCertificTrans& t, const std::vector<DWORD>& ids,
                                                int K, LONG lUserId)
{
    // Run hands over the selection sorted, without repeats, and a period
    // that can be posted into.
    assert(!ids.empty() && K >= 1 && K <= 12);
    assert(std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<DWORD>()) == ids.end());
    if (!t.Ok())
        return Fail(pDB, CString());
    const CString in = IdsCondition("lTieId", ids);

    // The year's first posting needs openings in balance.
    Step("check");
    if (!m_bSkipOpeningCheck) {
        CCertificRows posted;
        if (!t.Query("SELECT lId FROM RegMain WHERE byPeroid > 0 LIMIT 1", posted))
            return Fail(pDB, CString());
        CURRENCY diff{};
        if (posted.empty()) {
            if (!OpeningDifference(t, diff))
                return Fail(pDB, CString());
            if (diff.int64 != 0) {
                m_sMessage.Format("试算结果不平衡, 差额为%s!\n请到\"期初余额\"中调整后再记帐!",
                                  MoneyText2(diff).GetString());
                return PostOpeningUnbalanced;
            }
        }
    }

    // The selection as it stands now: every voucher still unposted, of
    // period K, audited or voided, not erroneous. The engine counts the
    // headers that qualify (an empty flag or auditor reads as 0) and the
    // voided among them, reading the headers by their ids alone (a
    // condition on the period would lead it to the period's index); only
    // the voided ones' ids are read.
    CCertificRows counts;
    if (!t.Query("SELECT SUM(CASE WHEN byPeroid = " + Num(K) +
                     " AND COALESCE(byFlag, 0) IN (0, 1) AND (COALESCE(lUCheck, 0) <> 0 OR byFlag = 1) THEN 1 ELSE 0 "
                     "END), MAX(lId), SUM(CASE WHEN byFlag = 1 THEN 1 ELSE 0 END) FROM UnregMain WHERE " +
                     in,
                 counts) ||
        counts.size() != 1 || counts[0].size() != 3)
        return Fail(pDB, CString());
    // The headers read are those of the selection, each once: when as many
    // qualify as were chosen, every one does.
    if (std::atoll(counts[0][0].c_str()) != static_cast<long long>(ids.size())) {
        m_sMessage = kChanged;
        return PostSelectionChanged;
    }
    const LONG lastHeader = ToLong(counts[0][1]);
    std::set<LONG> voidedTies;
    if (std::atoll(counts[0][2].c_str()) > 0) {
        CCertificRows rows;
        if (!t.Query("SELECT lTieId FROM UnregMain WHERE " + in + " AND byFlag = 1", rows))
            return Fail(pDB, CString());
        for (const auto& r : rows)
            voidedTies.insert(ToLong(r.at(0)));
    }

    // Debits equal credits on every voucher that counts: the engine sums each
    // voucher's lines exactly and names only those that differ; the first of
    // them not voided is refused, by its category and number.
    CCertificRows unbalanced;
    if (!t.Query("SELECT lTieId FROM UnregSub WHERE " + in +
                     " GROUP BY lTieId HAVING MX_MONEYSUM(CASE WHEN bDirect <> 0 THEN mMoney ELSE -mMoney END) <> 0 "
                     "ORDER BY lTieId",
                 unbalanced))
        return Fail(pDB, CString());
    for (const auto& u : unbalanced) {
        if (u.empty())
            return Fail(pDB, CString());
        const LONG tie = ToLong(u[0]);
        if (voidedTies.count(tie))
            continue;
        CCertificRows head;
        if (!t.Query("SELECT sSign, lRegId FROM UnregMain WHERE lTieId = " + Num(tie), head) || head.size() != 1 ||
            head[0].size() != 2)
            return Fail(pDB, CString());
        m_sMessage.Format("%s - %d 号凭证借贷不平,所选凭证均未记帐!", head[0][0].c_str(),
                          static_cast<int>(ToLong(head[0][1])));
        return PostUnbalancedVoucher;
    }

    // The ids of the lines to move: one range when they are every number of
    // one (a run entered in one go nearly always is), else read in order.
    // The same read tells which optional keys of the report's grouping the
    // lines use.
    std::vector<DWORD> lineIds;
    CCertificRows bounds;
    if (!t.Query("SELECT MIN(lId), MAX(lId), COUNT(*), " + CPostingReport::KeysUsedColumns() +
                     " FROM UnregSub WHERE " + in,
                 bounds) ||
        bounds.size() != 1 || bounds[0].size() != 3 + CPostingReport::kOptionalKeys)
        return Fail(pDB, CString());
    const unsigned keysUsed = CPostingReport::KeysUsed(bounds[0], 3);
    const long long nLines = std::atoll(bounds[0][2].c_str());
    const long long lo = std::atoll(bounds[0][0].c_str()), hi = std::atoll(bounds[0][1].c_str());
    if (nLines > 0 && hi - lo + 1 == nLines) {
        lineIds.reserve(static_cast<size_t>(nLines));
        for (long long id = lo; id <= hi; ++id)
            lineIds.push_back(static_cast<DWORD>(id));
    } else if (nLines > 0) {
        CCertificRows idRows;
        if (!t.Query("SELECT lId FROM UnregSub WHERE " + in + " ORDER BY lTieId, nRow", idRows))
            return Fail(pDB, CString());
        lineIds.reserve(idRows.size());
        for (const auto& r : idRows) {
            if (r.size() != 1)
                return Fail(pDB, CString());
            lineIds.push_back(static_cast<DWORD>(ToLong(r[0])));
        }
    }

    // The figures of the lines about to move, from the lines of the vouchers
    // not voided, grouped by the engine. A report that stops at an account
    // or currency is made again from the lines in their order, so that its
    // message is that of the first line at fault.
    Step("report");
    const CPostingReport::CReader read = [&t](const CString& sql, CCertificRows& rows) { return t.Query(sql, rows); };
    // Voided vouchers count nowhere; the headers read above name them.
    CString counted = " FROM UnregSub WHERE " + in;
    CString voided;
    for (LONG tie : voidedTies)
        voided += (voided.IsEmpty() ? "" : ",") + Num(tie);
    if (!voided.IsEmpty())
        counted += " AND lTieId NOT IN (" + voided + ")";
    CCertificRows groups;
    if (!t.Query(CPostingReport::GroupedSql(keysUsed, counted), groups))
        return Fail(pDB, CString());
    CPostingReport report;
    CPostingReport::Status status = report.BuildGrouped(read, groups);
    if (status == CPostingReport::ReportNoAccount || status == CPostingReport::ReportNoCurrency) {
        CCertificRows lines;
        if (!t.Query(CString("SELECT ") + CPostingReport::kLineColumns + counted + " ORDER BY lTieId, nRow",
                     lines))
            return Fail(pDB, CString());
        status = report.Build(read, lines, 0);
    }
    if (status != CPostingReport::ReportOk)
        return Fail(pDB, report.Message());
    // Every voucher that counts balanced above, so what is posted does too;
    // the report's lines are those of the vouchers not voided.
    assert(report.PostingDebit().int64 == report.PostingCredit().int64);
    assert(report.AuxiliaryDebit().int64 == report.PostingDebit().int64 &&
           report.AuxiliaryCredit().int64 == report.PostingCredit().int64);
    assert(static_cast<size_t>(report.Lines()) <= lineIds.size());

    // Headers with the poster, and the run's marks.
    Step("headers");
    std::map<std::string, CString> asPosted = {{"lUBook", Num(lUserId)}};
    if (!t.Exec("DELETE FROM Postcond WHERE lId > 0;\r\n" + MoveSql(MQCW_TBL_RegMain, "UnregMain", in, asPosted) +
                ";\r\n" + MoveSql(MQCW_TBL_Postcond, "UnregMain", in, {{"lIdexId", "lTieId"}}) + ";\r\n"))
        return Fail(pDB, CString());

    // Lines in batches; the last one takes the unposted rows away.
    Step("lines");
    [[maybe_unused]] size_t moved = 0;
    for (size_t from = 0;;) {
        const size_t to = std::min(lineIds.size(), from + (from == 0 ? kFirstBatch : kBatch));
        assert(from <= to && to - from <= (from == 0 ? kFirstBatch : kBatch));
        assert(to > from || lineIds.empty());
        moved += to - from;
        CString batch;
        if (to > from)
            batch = MoveSql(MQCW_TBL_RegSub, "UnregSub", IdsCondition("lId", lineIds, from, to)) + ";\r\n";
        if (to == lineIds.size())
            batch += "DELETE FROM UnregSub WHERE " + in + ";\r\nDELETE FROM UnregMain WHERE " + in + ";\r\n";
        if (!t.Exec(batch))
            return Fail(pDB, CString());
        if (to == lineIds.size())
            break;
        from = to;
    }
    assert(moved == lineIds.size());  // every line in exactly one batch

    // Auxiliary balances of the keys that carry one; account balances of
    // every account and ancestor.
    Step("AssAcc");
    LONG lastAss = 0, lastSum = 0;
    std::vector<const CPostingRow*> aux, sums;
    for (const CPostingRow& r : report.Auxiliary())
        if (r.lItemId || r.lDeptId || r.lPersonId || r.lEnterId || !r.sItemId.IsEmpty())
            aux.push_back(&r);
    for (const CPostingRow& r : report.Posting())
        sums.push_back(&r);
    if (!LastId(t, "AssAcc", lastAss) || !PostBalances(t, kAssAcc, aux, K, lastAss))
        return Fail(pDB, CString());
    Step("AccSum");
    if (!LastId(t, "AccSum", lastSum) || !PostBalances(t, kAccSum, sums, K, lastSum))
        return Fail(pDB, CString());
    Step("RecpEnter");
    if (!TakeOverBankLines(t, 0))
        return Fail(pDB, CString());

    Step("counters");
    CString counters;
    const std::pair<const char*, LONG> kept[] = {
        {"AssAcc", lastAss}, {"AccSum", lastSum}, {"Postcond", lastHeader}};
    for (const auto& [table, last] : kept)
        counters += "UPDATE ABIdTable SET lLastId = " + Num(last) + " WHERE sTable = '" + table + "';\r\n";
    if (!t.Exec(counters))
        return Fail(pDB, CString());
    Step("commit");
    return PostDone;
}
