// The detail ledgers' oracle: every line of the accounts and objects from
// the voucher tables and the opening voucher's lines in plain SQL, the rows
// a ledger of a stated shape shows from them (openings, lines with their
// running balance, month rows, subtotals, total), and the checks of the
// engine's rows and the window's grid against them. It shares no code with
// the engine.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "AuxDetail.h"
#include "AuxDetailWindow.h"
#include "BaseTestSupport.h"

namespace auxoracle {

using mx::assistant::CAuxDetailRow;
using mx::assistant::CAuxDetailWindow;
using mx::assistant::EAuxDetailRow;
using std::int64_t;

// Money, foreign and quantity in 1/10000 units.
struct CFig
{
    // The scale lets decimals compare exactly as integers: 1.25 is held as 12500.
    int64_t m = 0, f = 0, q = 0;
    CFig operator+(const CFig& o) const { return {m + o.m, f + o.f, q + o.q}; }
    CFig operator-(const CFig& o) const { return {m - o.m, f - o.f, q - o.q}; }
    // A figure counts as zero only when all three parts are; money that nets to nothing with
    // foreign or quantity left still makes an opening row.
    bool Zero() const { return m == 0 && f == 0 && q == 0; }
};

// The oracle: every line of the accounts (on Code a) and objects (on the
// line s) of periods 0..last from the voucher tables, posted and, when
// asked, unposted, voided never; the groups' keys and sort texts.
struct CLine
{
    // One entry per group level, in step with sort.
    std::vector<long> keys;
    std::vector<std::string> sort;
    int period;
    bool posted, debit;
    CFig a;
};
// keys, sort and where are pasted into the query as SQL, so they may use the aliases s, h and a.
// where is joined on with AND; an OR at its top level needs its own brackets or it would escape
// the period and void filters.
inline std::vector<CLine> Lines(localsql::CSQLDB& year, const std::vector<std::string>& keys, const std::vector<std::string>& sort,
                                const std::string& where, int last, bool unposted)
{
    std::string cols;
    for (std::size_t i = 0; i < keys.size(); ++i)
        cols += keys[i] + " AS k" + std::to_string(i) + ", " + sort[i] + " AS o" + std::to_string(i) + ", ";
    auto one = [&](bool posted) {
        return "SELECT " + cols + "h.byPeroid AS p, " + (posted ? "1" : "0") +
               " AS posted, s.bDirect AS b, s.mMoney AS mm, s.mForeign AS mf, s.dAmount AS qa, h.dtBill AS d, "
               "h.sSign AS g, h.lRegId AS n, s.nRow AS r, s.lId AS i FROM " +
               (posted ? "RegSub s JOIN RegMain" : "UnregSub s JOIN UnregMain") +
               " h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE h.byFlag = 0 AND h.byPeroid "
               "BETWEEN 0 AND " +
               std::to_string(last) + " AND " + where;
    };
    // The running balance follows this order: by period, posted before unposted within it, then by
    // date, sign, number and row, with the line id as the last tie-break.
    const std::string sql = "SELECT * FROM (" + one(true) + (unposted ? " UNION ALL " + one(false) : "") +
                            ") t ORDER BY p, posted DESC, d, g, n, r, i";
    char** cells = nullptr;
    int nc = 0, nr = 0;
    EXPECT_EQ(0, year.GetData(sql.c_str(), cells, nc, nr)) << sql;
    std::vector<CLine> out;
    // Each level takes two columns, key then sort text, so the fixed columns start at k. With two
    // levels k is 4: row[4] is the period, row[5] posted, row[6] the side, row[7] to row[9] the
    // figures. The columns after these serve only the ordering.
    const std::size_t k = 2 * keys.size();
    for (int r = 0; r < nr; ++r) {
        char** row = cells + static_cast<std::size_t>(r) * static_cast<std::size_t>(nc);
        CLine l;
        for (std::size_t c = 0; c < keys.size(); ++c) {
            l.keys.push_back(std::stol(row[2 * c]));
            l.sort.push_back(row[2 * c + 1]);
        }
        l.period = std::stoi(row[k]);
        l.posted = std::string(row[k + 1]) == "1";
        l.debit = std::string(row[k + 2]) != "0";
        basetest::ParseMoney(row[k + 3], l.a.m);
        // A null foreign amount or quantity reads as zero; money has no such fallback. The
        // quantity is rounded, not cut, because a double product can land just under the whole
        // number.
        basetest::ParseMoney(row[k + 4] ? row[k + 4] : "0", l.a.f);
        l.a.q = std::llround(std::stod(row[k + 5] ? row[k + 5] : "0") * 10000);
        out.push_back(l);
    }
    year.ReleaseBuffer(cells, nc, nr);
    return out;
}

// What a ledger shows, stated for the oracle.
struct CShape
{
    // keys, sort and subtotals are indexed by the same level, so they need equal lengths and at
    // least one level.
    std::vector<std::string> keys, sort;  // per group level, outermost first
    std::vector<const char*> subtotals;   // per level; null none
    const char* opening;
    bool monthRows;
    const char* total;  // null none
    // yearToDate and moneyOnly touch only the total row; descending reverses the group order at
    // every level.
    bool yearToDate, moneyOnly, descending;
};
// Line rows carry an empty digest, subtotals carry only the keys down to their own level, and the
// total carries none. period and unposted are filled for line rows alone.
struct CWant
{
    EAuxDetailRow kind;
    std::string digest;
    CFig debit, credit, balance;
    std::vector<long> keys;
    int period = 0;
    bool unposted = false;
};
// Splits the lines into groups, sorts these, then walks them once, emitting rows and summing
// upwards. The groups point into all, so it must stay unchanged until the walk is over.
inline std::vector<CWant> Expected(localsql::CSQLDB& year, const CShape& s, const std::string& where, int first, int last, bool unposted)
{
    const std::vector<CLine> all = Lines(year, s.keys, s.sort, where, last, unposted);
    struct CGroup
    {
        std::vector<long> keys;
        std::vector<std::string> sort;
        // opening is signed, debit positive; beforeD and beforeC are the unsigned turnover of each
        // side before the range.
        CFig opening, beforeD, beforeC;
        std::vector<const CLine*> lines;
    };
    std::vector<CGroup> groups;
    for (const CLine& l : all) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const CGroup& g) { return g.keys == l.keys; });
        if (it == groups.end()) {
            groups.push_back({l.keys, l.sort, {}, {}, {}, {}});
            it = groups.end() - 1;
        }
        const CFig signed_ = l.debit ? l.a : CFig{} - l.a;
        if (l.period < first) {
            it->opening = it->opening + signed_;
            // Period 0 enters the opening but not the turnover. With first = 3, a debit of 100 in
            // period 0 and a credit of 30 in period 1 give opening 70, beforeD 0, beforeC 30.
            if (l.period > 0)
                (l.debit ? it->beforeD : it->beforeC) = (l.debit ? it->beforeD : it->beforeC) + l.a;
        } else {
            it->lines.push_back(&l);
        }
    }
    // Group order by the sort texts as numbers where they are, level by level.
    auto less = [&](const CGroup& a, const CGroup& b) {
        for (std::size_t i = 0; i < a.sort.size(); ++i) {
            if (a.sort[i] == b.sort[i])
                continue;
            // Sort texts under s.lCodeId stay text, so 100101 falls between 1001 and 1002; as
            // numbers it would come after both.
            const bool numeric = !a.sort[i].empty() && std::isdigit(static_cast<unsigned char>(a.sort[i][0])) &&
                                 s.keys[i] != "s.lCodeId";
            const bool lt = numeric ? std::stol(a.sort[i]) < std::stol(b.sort[i]) : a.sort[i] < b.sort[i];
            return s.descending ? !lt : lt;
        }
        return false;
    };
    // Groups that tie on every sort text keep the order in which their first lines came.
    std::stable_sort(groups.begin(), groups.end(), less);
    const std::size_t levels = s.keys.size();
    std::vector<CWant> want;
    struct CSub
    {
        CFig d, c, b;
        bool any = false;
    };
    std::vector<CSub> subs(levels);
    CFig totalD, totalC, totalB;
    bool any = false;
    // Closes levels from the innermost out to from. Each sum rolls into the level above before it
    // is cleared, even where the level has no subtotal row, so outer subtotals stay complete.
    auto close = [&](std::size_t from, const std::vector<long>& keys) {
        for (std::size_t lv = levels; lv-- > from;) {
            CSub& sub = subs[lv];
            if (s.subtotals[lv] && sub.any)
                want.push_back({EAuxDetailRow::Subtotal, s.subtotals[lv], sub.d, sub.c, sub.b,
                                std::vector<long>(keys.begin(), keys.begin() + static_cast<long>(lv) + 1)});
            if (lv > 0) {
                subs[lv - 1].d = subs[lv - 1].d + sub.d;
                subs[lv - 1].c = subs[lv - 1].c + sub.c;
                subs[lv - 1].b = subs[lv - 1].b + sub.b;
                subs[lv - 1].any = subs[lv - 1].any || sub.any;
            }
            sub = {};
        }
    };
    for (std::size_t gi = 0; gi < groups.size(); ++gi) {
        const CGroup& g = groups[gi];
        if (gi > 0) {
            // Finds the outermost level whose key changed. From {5,7} to {5,9} it is 1 and only
            // the inner level closes; from {5,9} to {6,7} it is 0 and both close.
            std::size_t differs = 0;
            while (differs + 1 < levels && groups[gi - 1].keys[differs] == g.keys[differs])
                ++differs;
            close(differs, groups[gi - 1].keys);
        }
        // Skipped only after the close above, so the previous group's subtotals still appear. A
        // skipped group adds nothing to the total, not even its earlier turnover under yearToDate.
        if (g.lines.empty() && g.opening.Zero())
            continue;
        CFig bal = g.opening, rangeD, rangeC;
        if (!g.opening.Zero()) {
            want.push_back({EAuxDetailRow::Opening, s.opening, {}, {}, bal, g.keys});
            any = true;
        }
        // The inner loop advances i, at least once per pass, and takes one period's run of lines;
        // this relies on the lines being in period order.
        for (std::size_t i = 0; i < g.lines.size();) {
            const int period = g.lines[i]->period;
            CFig md, mc;
            for (; i < g.lines.size() && g.lines[i]->period == period; ++i) {
                const CLine& l = *g.lines[i];
                bal = bal + (l.debit ? l.a : CFig{} - l.a);
                (l.debit ? md : mc) = (l.debit ? md : mc) + l.a;
                want.push_back({EAuxDetailRow::Line, "", l.debit ? l.a : CFig{}, l.debit ? CFig{} : l.a, bal,
                                g.keys, l.period, !l.posted});
            }
            rangeD = rangeD + md;
            rangeC = rangeC + mc;
            any = true;
            // Only periods with lines get month rows. With beforeD 100 and a first period of 50
            // debit, the month row shows 50 and the cumulative row 150, both with the same
            // balance.
            if (s.monthRows) {
                want.push_back({EAuxDetailRow::MonthTotal, "本月合计", md, mc, bal, g.keys});
                want.push_back(
                    {EAuxDetailRow::YearToDate, "本年累计", g.beforeD + rangeD, g.beforeC + rangeC, bal, g.keys});
            }
        }
        CSub& inner = subs[levels - 1];
        inner.d = inner.d + rangeD;
        inner.c = inner.c + rangeC;
        // Closing balances are added signed, so 70 debit and 20 credit give 50.
        inner.b = inner.b + bal;
        inner.any = true;
        // Subtotals hold the range's turnover alone, while the total may add the earlier periods:
        // 200 before and 50 in range give a subtotal of 50 and a total of 250.
        totalD = totalD + rangeD + (s.yearToDate ? g.beforeD : CFig{});
        totalC = totalC + rangeC + (s.yearToDate ? g.beforeC : CFig{});
        totalB = totalB + bal;
    }
    // No key change follows the last group, so its levels are closed here.
    if (!groups.empty())
        close(0, groups.back().keys);
    if (any && s.total) {
        auto money = [&](CFig f) { return s.moneyOnly ? CFig{f.m, 0, 0} : f; };
        want.push_back({EAuxDetailRow::Total, s.total, money(totalD), money(totalC), money(totalB), {}});
    }
    return want;
}
inline CFig Fig(const mx::books::CBookAmounts& a)
{
    return {a.mMoney.int64, a.mFgn.int64, std::llround(a.dAmt * 10000)};
}
inline void Expect(const std::vector<CAuxDetailRow>& got, const std::vector<CWant>& want)
{
    // A fatal check: it leaves the function on a mismatch, so got[i] below stays in range.
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i) + " " + want[i].digest);
        const CAuxDetailRow& g = got[i];
        EXPECT_EQ(want[i].kind, g.kind);
        if (g.kind == EAuxDetailRow::Line) {
            EXPECT_EQ(want[i].period, g.nPeriod);
            EXPECT_EQ(want[i].unposted, g.bUnposted);
        } else {
            EXPECT_EQ(want[i].digest, g.strDigest.GetString());
        }
        // Compares at most the first three keys, and for a subtotal only those down to its level.
        for (std::size_t k = 0; k < want[i].keys.size() && k < 3; ++k)
            EXPECT_EQ(want[i].keys[k], g.keys[k]) << "key " << k;
        for (auto [w, h, what] : {std::tuple{want[i].debit, Fig(g.debit), "debit"},
                                  std::tuple{want[i].credit, Fig(g.credit), "credit"},
                                  std::tuple{want[i].balance, Fig(g.balance), "balance"}}) {
            EXPECT_EQ(w.m, h.m) << what;
            EXPECT_EQ(w.f, h.f) << what;
            EXPECT_EQ(w.q, h.q) << what;
        }
    }
}
// The balance cells of every row in the grid of the layout: direction
// and money; the row count; the unposted mark.
inline void ExpectGrid(CAuxDetailWindow& w)
{
    CMxGrid& g = w.m_grid;
    const std::vector<CAuxDetailRow>& rows = w.Rows();
    ASSERT_EQ(static_cast<LONG>(rows.size()), g.GetRowCount());
    // Counted from the right, past the extra columns: 12 columns with 2 extra put money at index
    // 9. With no rows the value goes unused.
    const LONG money = g.GetColCount() - 1 - static_cast<LONG>(rows.empty() ? 0 : rows[0].columns.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CAuxDetailRow& r = rows[i];
        const LONG row = static_cast<LONG>(i);
        const int64_t m = r.balance.mMoney.int64;
        // The cell holds the magnitude, so a balance of -12345000 matches 1234.5; the sign is not
        // compared here.
        EXPECT_EQ(std::llabs(m), std::llround(g.GetCellNumber(row, money) * 10000)) << "row " << i;
        EXPECT_EQ(r.bUnposted ? 1 : 0, g.GetRowData(row));
        EXPECT_EQ(r.strDigest, g.GetCellText(row, 2 + w.Ledger().nKeys));
    }
}

// A case table's window: the address of the global the command sets.
template <class T>
CWnd* const* P(T*& p)
{
    // Passing the variable's address lets the reader see the window once it is set later. The cast
    // adjusts no pointer, so T's CWnd base must lie at the start of the object.
    return reinterpret_cast<CWnd* const*>(&p);
}

}  // namespace auxoracle
