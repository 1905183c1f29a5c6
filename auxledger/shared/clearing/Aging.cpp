// The aging engine: the open posted lines of a party kind summed per account and age bucket in one
// grouped query, then the rows the party kind keeps.
#include "Aging.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <map>

#include "BookBalance.h"
#include "BookData.h"
#include "ClearLines.h"
#include "MqCwDB.h"
#include "MxMoney.h"
#include "SqlDialect.h"

namespace mx::assistant {

namespace {

// Ages the open amounts of a list of subjects by party. RunAging fixes the subjects and, for
// foreign amounts, the currency and its rate; AgingEdges then gives the dates from which one SQL
// statement sorts the lines into buckets. The grouped sums are gathered per key pair, filtered by
// the party's rule, converted and totalled, and AgingBalances checks the sums before they are
// handed out. Amounts are added as the scaled integers of CURRENCY, so these sums are exact.
LONG Long(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

CURRENCY Money(const std::string& s)
{
    return mx::CMoney::Of(s.c_str()).ToCy();
}

// Drops the time of day, so that every edge falls on midnight and a cut-off with a time still
// counts its whole day.
COleDateTime Day(const COleDateTime& d) { return COleDateTime(d.GetYear(), d.GetMonth(), d.GetDay(), 0, 0, 0); }

// The rate of the currency in the cut-off's period: a fixed one, else a
// floating one; none when neither table has a non-zero rate.
bool ReadRate(CMqCwDB* pDB, int nExchId, int nPeriod, std::optional<double>& rate)
{
    rate.reset();
    for (const char* table : {"ExchgFix", "ExchgFlt"}) {
        CString sql;
        sql.Format("SELECT dCount FROM %s WHERE byExchId = %d AND byPeroid = %d ORDER BY lId", table, nExchId, nPeriod);
        CMqCwRows rows;
        if (!ClearQuery(pDB, sql, rows))
            return false;
        if (!rows.empty() && !rows[0].empty()) {
            const double d = std::strtod(rows[0][0].c_str(), nullptr);
            // A zero or non-finite rate counts as none and the next table is tried. Finding no
            // rate is still a success; only a failed query returns false.
            if (d != 0 && std::isfinite(d)) {
                rate = d;
                return true;
            }
        }
    }
    return true;
}

}  // namespace

// With nCutOffDayAge 1 and a first length of 30, edge 1 lies 30 days before edge 0, so bucket 0
// holds the cut-off day and the 29 days before it, ages 1 to 30. With nCutOffDayAge 0 it holds 31
// days, ages 0 to 30.
std::array<COleDateTime, kAgeBuckets> AgingEdges(const CClearParty& party, const COleDateTime& cutoff,
                                                 const CAgeLengths& lengths)
{
    std::array<COleDateTime, kAgeBuckets> e;
    const COleDateTime next = Day(cutoff) + COleDateTimeSpan(1, 0, 0, 0);
    e[0] = next;
    for (int j = 1; j < kAgeBuckets; ++j)
        e[static_cast<size_t>(j)] =
            next - COleDateTimeSpan(lengths[static_cast<size_t>(j - 1)] + 1 - party.nCutOffDayAge, 0, 0, 0);
    return e;
}

bool AgingBalances(const CAgingResult& r)
{
    std::array<std::int64_t, kAgeBuckets> totals{};
    std::int64_t balance = 0;
    for (const CAgingRow& row : r.rows) {
        std::int64_t sum = 0;
        for (size_t b = 0; b < kAgeBuckets; ++b) {
            sum += row.buckets[b].int64;
            totals[b] += row.buckets[b].int64;
        }
        // The buckets keep their sign while mBalance is a magnitude: buckets of -50 and 20 go with
        // a balance of 30.
        if ((sum < 0 ? -sum : sum) != row.mBalance.int64)
            return false;
        balance += row.mBalance.int64;
    }
    for (size_t b = 0; b < kAgeBuckets; ++b)
        if (totals[b] != r.totals[b].int64)
            return false;
    return balance == r.mBalance.int64;
}

bool RunAging(CMqCwDB* pDB, const CClearParty& party, const CAgingQuery& q, CAgingResult& out)
{
    out = CAgingResult();
    if (q.codes.empty())
        return true;
    CString ids = IdList(q.codes);
    CMqCwRows rows;
    CString sql;
    sql.Format("SELECT lId, byExchId FROM Code WHERE lId IN (%s)", ids.GetString());
    if (!ClearQuery(pDB, sql, rows))
        return false;
    // With bForeign the currency of the first listed subject kept in one,
    // and only the subjects of that currency.
    int nExchId = 0;
    if (q.bForeign) {
        std::map<LONG, int> exch;
        for (const auto& r : rows)
            if (r.size() > 1)
                exch[Long(r[0])] = static_cast<int>(Long(r[1]));
        // The list is walked in the caller's order because the query has none. A subject without a
        // Code row reads as 0, that is, no currency. For currencies 0, 2, 3, 2 the second subject
        // decides, and the second and fourth are aged.
        for (LONG id : q.codes)
            if (exch[id] != 0) {
                nExchId = exch[id];
                break;
            }
        if (nExchId == 0)
            return true;
        std::vector<LONG> same;
        for (LONG id : q.codes)
            if (exch[id] == nExchId)
                same.push_back(id);
        ids = IdList(same);
        if (!ReadRate(pDB, nExchId, q.cutoff.GetMonth(), out.dRate))
            return false;
    }
    const auto edges = AgingEdges(party, q.cutoff, q.lengths);
    CString bucket = "CASE";
    // CASE takes the first condition that holds, so the edges must run from the newest to the
    // oldest. No upper bound is needed here: the WHERE clause below drops everything from edge 0
    // on.
    for (int b = 0; b < kAgeBuckets - 1; ++b) {
        CString w;
        w.Format(" WHEN m.dtBill >= %s THEN %d", sqldialect::SqlDate(edges[static_cast<size_t>(b + 1)]).c_str(), b);
        bucket += w;
    }
    CString last;
    last.Format(" ELSE %d END", kAgeBuckets - 1);
    bucket += last;
    const bool bTwoKeys = party.nKeys == 2;
    const CString k0 = CString("s.") + party.lpszKeys[0];
    // A party with one key gets the constant 0 as its second, so the query and the map keep the
    // same shape for both kinds.
    const CString k1 = bTwoKeys ? CString("s.") + party.lpszKeys[1] : CString("0");
    const char* amount = q.bForeign ? "s.mForeign" : "s.mMoney";
    // d adds, c subtracts: a line on its subject's own side adds (every
    // subject debit-side for a party that ages debit minus credit).
    const char* side = party.bAgeOnAccountSide ? "c.bDirect" : "1";
    // Both flags are tested against zero, not against each other, so different non-zero values
    // still count as the same side. A credit line on a credit-side subject adds; with side 1 only
    // debit lines do.
    CString adds;
    adds.Format("(s.bDirect <> 0 AND %s <> 0) OR (s.bDirect = 0 AND %s = 0)", side, side);
    // The inner SELECT names the keys and the bucket so that the outer one can group by them
    // without repeating the CASE. LinesWithHeaders has to supply the aliases s and m used here.
    sql.Format("SELECT k0, k1, b, SUM(d), SUM(c) FROM (SELECT %s AS k0, %s AS k1, %s AS b, CASE WHEN %s THEN %s ELSE 0 "
               "END AS d, CASE WHEN %s THEN 0 ELSE %s END AS c FROM %s JOIN Code c ON c.lId = s.lCodeId WHERE %s AND "
               "s.lCodeId IN (%s) AND s.%s > 0 AND m.dtBill < %s%s) t GROUP BY k0, k1, b ORDER BY k0, k1, b",
               k0.GetString(), k1.GetString(), bucket.GetString(), adds.GetString(), amount, adds.GetString(), amount,
               mx::books::CBookData::LinesWithHeaders(false).GetString(),
               mx::books::CBookData::NotVoided("m").GetString(), ids.GetString(), party.PartyColumn(), sqldialect::SqlDate(edges[0]).c_str(),
               q.bUnclearedOnly ? " AND s.byFlag = 0" : "");
    if (!ClearQuery(pDB, sql, rows))
        return false;
    std::map<std::pair<LONG, LONG>, CAgingRow> byKey;
    for (const auto& r : rows) {
        if (r.size() < 5)
            return false;
        const int b = static_cast<int>(Long(r[2]));
        if (b < 0 || b >= kAgeBuckets)
            continue;
        CAgingRow& row = byKey[{Long(r[0]), Long(r[1])}];
        row.keys[0] = Long(r[0]);
        row.keys[1] = Long(r[1]);
        row.buckets[static_cast<size_t>(b)].int64 += Money(r[3]).int64 - Money(r[4]).int64;
    }
    // The currency's conversion: home = foreign × rate when bCal is set,
    // else foreign ÷ rate.
    bool bCal = true;
    if (q.bForeign) {
        sql.Format("SELECT bCal FROM Cyrency WHERE byExchId = %d", nExchId);
        if (!ClearQuery(pDB, sql, rows))
            return false;
        if (!rows.empty() && !rows[0].empty())
            bCal = Long(rows[0][0]) != 0;
    }
    CURRENCY home{};
    for (auto& [key, row] : byKey) {
        std::int64_t balance = 0;
        for (const CURRENCY& c : row.buckets)
            balance += c.int64;
        // A net of -30 drops the row of a party aged debit minus credit, but on the subjects' own
        // side it stays with a balance of 30. Dropped rows never reach the totals, counts or home
        // sum below.
        if (party.bAgeOnAccountSide ? balance == 0 : balance <= 0)
            continue;
        row.mBalance.int64 = balance < 0 ? -balance : balance;
        if (q.bForeign && out.dRate) {
            const double v = mx::books::BookMoneyValue(row.mBalance);
            // The home total is the sum of the converted rows, so it agrees with them. The
            // division is possible because ReadRate gives no zero rate.
            row.mHome = mx::books::BookMoney(bCal ? v * *out.dRate : v / *out.dRate);
            home.int64 += row.mHome->int64;
        }
        for (int b = 0; b < kAgeBuckets; ++b) {
            out.totals[static_cast<size_t>(b)].int64 += row.buckets[static_cast<size_t>(b)].int64;
            if (row.buckets[static_cast<size_t>(b)].int64 != 0)
                ++out.counts[static_cast<size_t>(b)];
        }
        out.mBalance.int64 += row.mBalance.int64;
        out.rows.push_back(row);
    }
    if (q.bForeign && out.dRate && !out.rows.empty())
        out.mHome = home;
    // An empty bucket keeps no share instead of 0, and a zero balance leaves out all of them,
    // which avoids a division by zero. Totals are signed, so a bucket with a negative net gets a
    // negative share.
    for (int b = 0; b < kAgeBuckets && out.mBalance.int64 != 0; ++b)
        if (out.totals[static_cast<size_t>(b)].int64 != 0)
            out.shares[static_cast<size_t>(b)] = static_cast<double>(out.totals[static_cast<size_t>(b)].int64) * 100.0 /
                                                 static_cast<double>(out.mBalance.int64);
    // The result is kept in a variable because assert disappears under NDEBUG; the check then
    // still empties the result and returns false.
    const bool bBalances = AgingBalances(out);
    assert(bBalances);
    if (!bBalances)
        out = CAgingResult();
    return bBalances;
}

}  // namespace mx::assistant
