// Guards the balances the posting writes against any drift from the voucher
// lines: a few hundred random balanced vouchers over four periods (voided,
// audited and unaudited ones, auxiliary keys, quantities, foreign amounts),
// posted run by run with the months closed between, must leave every AccSum
// row (leaves and ancestors, every later opening) and every AssAcc row equal
// to the cent to what plain SQL over the posted lines and the openings gives.
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <tuple>

#include "MxMoney.h"
#include "PostingTestSupport.h"
#include "SqlTestSupport.h"

namespace {

using namespace posttest;
using savetest::Rows;

// A money or quantity cell of a plain query: money in 1/10000, quantities
// in millionths (both from the engine's text, rounded once).
std::int64_t Scaled(const std::string& cell, double scale)
{
    if (cell.empty() || cell == "NULL")
        return 0;
    return std::llround(std::strtod(cell.c_str(), nullptr) * scale);
}

std::vector<std::string> Split(const std::string& row)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t bar = row.find('|', from);
        out.push_back(row.substr(from, bar - from));
        if (bar == std::string::npos)
            return out;
        from = bar + 1;
    }
}

// Opening, debit and credit of amount, foreign amount and quantity.
using Figures = std::array<std::int64_t, 9>;
enum { mB,
       mD,
       mC,
       fB,
       fD,
       fC,
       qB,
       qD,
       qC };
// A balance row's key (account, item, department, person, unit, item class)
// with its period.
using Key = std::tuple<LONG, LONG, LONG, LONG, LONG, std::string>;
using Table = std::map<std::pair<Key, int>, Figures>;

Figures FromCells(const std::vector<std::string>& c, size_t at)
{
    Figures f{};
    for (int i = 0; i < 9; ++i)
        f[i] = Scaled(c.at(at + i), i >= qB ? 1e6 : 1e4);
    return f;
}

Key KeyOf(const std::vector<std::string>& c, size_t at)
{
    return Key(std::atol(c[at].c_str()), std::atol(c[at + 1].c_str()), std::atol(c[at + 2].c_str()),
               std::atol(c[at + 3].c_str()), std::atol(c[at + 4].c_str()), c[at + 5] == "NULL" ? "" : c[at + 5]);
}

class PostingExactnessTest : public PostingTest
{
protected:
    // The stored rows of a balance table: key columns, period, the nine figures.
    Table Stored(const std::string& select)
    {
        Table t;
        for (const std::string& r : Rows(m_set, select)) {
            const auto c = Split(r);
            t[{KeyOf(c, 0), std::atoi(c.at(6).c_str())}] = FromCells(c, 7);
        }
        return t;
    }

    // Openings as stored before any posting (period 1) and the movements of
    // the posted lines, carried forward period by period in each account's
    // direction. Keys without an opening start at their first movement.
    Table Expected(const Table& openings, const std::string& movements)
    {
        std::map<Key, std::map<int, Figures>> moved;
        for (const std::string& r : Rows(m_set, movements)) {
            const auto c = Split(r);
            Figures f = FromCells(c, 7);
            moved[KeyOf(c, 0)][std::atoi(c.at(6).c_str())] = f;
        }
        std::map<Key, Figures> start;
        for (const auto& [k, f] : openings)
            if (k.second == 1)
                start[k.first] = f;
        std::map<LONG, bool> debit;
        for (const std::string& r : Rows(m_set, "SELECT lId, bDirect FROM Code"))
            debit[std::atol(Split(r)[0].c_str())] = Split(r)[1] == "1";
        Table out;
        std::map<Key, bool> keys;
        for (const auto& [k, f] : start)
            keys[k] = true;
        for (const auto& [k, m] : moved)
            keys[k] = true;
        for (const auto& [k, unused] : keys) {
            const int sign = debit[std::get<0>(k)] ? 1 : -1;
            Figures run{};
            bool begun = start.count(k) != 0;
            if (begun) {
                run[mB] = start[k][mB];
                run[fB] = start[k][fB];
                run[qB] = start[k][qB];
            }
            for (int p = 1; p <= 12; ++p) {
                Figures row{};
                row[mB] = run[mB];
                row[fB] = run[fB];
                row[qB] = run[qB];
                auto m = moved[k].find(p);
                if (m != moved[k].end()) {
                    begun = true;
                    for (int i : {mD, mC, fD, fC, qD, qC})
                        row[i] = m->second[i];
                }
                if (begun)
                    out[{k, p}] = row;
                run[mB] = row[mB] + sign * (row[mD] - row[mC]);
                run[fB] = row[fB] + sign * (row[fD] - row[fC]);
                run[qB] = row[qB] + sign * (row[qD] - row[qC]);
            }
        }
        return out;
    }
};

std::string Text(const Table::key_type& k)
{
    const Key& key = k.first;
    return std::to_string(std::get<0>(key)) + "/" + std::to_string(std::get<1>(key)) + "/" +
           std::to_string(std::get<2>(key)) + "/" + std::to_string(std::get<3>(key)) + "/" +
           std::to_string(std::get<4>(key)) + "/" + std::get<5>(key) + " period " + std::to_string(k.second);
}

void ExpectSame(const Table& want, const Table& got, const char* table)
{
    for (const auto& [k, f] : want) {
        auto g = got.find(k);
        if (g == got.end()) {
            ADD_FAILURE() << table << " lacks " << Text(k);
            continue;
        }
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(g->second[i], f[i]) << table << " " << Text(k) << " figure " << i;
    }
    for (const auto& [k, f] : got)
        if (!want.count(k))
            ADD_FAILURE() << table << " has an extra row " << Text(k);
}

// The lines a random voucher may take: a leaf with what it needs.
const char* const kDebitable[] = {
    "1001",
    "100201",
    "100202 外币=%F",
    "1122 单位=001",
    "1122 单位=002",
    "1221 个人=001",
    "1221 个人=002",
    "140501 数量=%Q",
    "140502",
    "2202 单位=003",
    "22210101",
    "22210102",
    "4001",
    "5001 部门=01 项目=01:001",
    "5001 部门=02 项目=01:002",
    "6001 项目=01:001",
    "6001 项目=01:002",
    "6602 部门=01",
    "6602 部门=02",
};
const char* const kSigns[] = {"记", "收", "付", "转"};

TEST_P(PostingExactnessTest, EveryBalanceRowAgreesWithThePostedLines)
{
    std::mt19937 rng(20031231);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto line = [&](bool debit, std::int64_t cents) {
        std::string l = kDebitable[pick(static_cast<int>(std::size(kDebitable)))];
        char buf[64];
        std::snprintf(buf, sizeof buf, "%d.%02d", pick(900) + 1, pick(100));
        if (const size_t at = l.find("%F"); at != std::string::npos)
            l.replace(at, 2, buf);
        std::snprintf(buf, sizeof buf, "%d.%03d", pick(50), pick(1000) + 1);
        if (const size_t at = l.find("%Q"); at != std::string::npos)
            l.replace(at, 2, buf);
        const size_t blank = l.find(' ');
        const std::string code = l.substr(0, blank), tags = blank == std::string::npos ? "" : l.substr(blank);
        std::snprintf(buf, sizeof buf, " %s %lld.%02lld", debit ? "借" : "贷", static_cast<long long>(cents / 100),
                      static_cast<long long>(cents % 100));
        return code + buf + tags;
    };

    const Table openSums = Stored("SELECT lCodeId, 0, 0, 0, 0, '', byPeroid, mBegin, mDebet, mCredit, mFgnBegin, "
                                  "mFgnDebet, mFgnCredit, dAmtBegin, dAmtDebet, dAmtCredit FROM AccSum");
    const Table openAux = Stored("SELECT lCodeId, lItemId, lDeptId, lPersonId, lEnterId, sItemId, byPeroid, mBegin, "
                                 "mDebt, mCredit, mFBegin, mFDebt, mFCredit, dBegin, dDebt, dCredit FROM AssAcc");

    // Random balanced vouchers over periods 1 to 4.
    std::map<int, std::vector<DWORD>> postable;
    for (int v = 0; v < 240; ++v) {
        const int month = 1 + pick(4);
        std::string text = "2003-0" + std::to_string(month) + "-" + std::to_string(10 + pick(18)) + " " +
                           kSigns[pick(4)] + " ";
        std::int64_t total = 0;
        const int debits = 1 + pick(3);
        for (int d = 0; d < debits; ++d) {
            const std::int64_t cents = 1 + pick(2000000);
            total += cents;
            text += (d ? " / " : "") + line(true, cents);
        }
        const std::int64_t first = total > 1 && pick(2) ? 1 + pick(static_cast<int>(total - 1)) : total;
        text += " / " + line(false, first);
        if (first < total)
            text += " / " + line(false, total - first);
        const int kind = pick(10);
        const bool voided = kind == 0, audited = kind > 1;
        const DWORD tie = Voucher(text + (voided ? " void" : ""), audited);
        if (voided || audited)
            postable[month].push_back(tie);
    }

    // Posted run by run, the months closed between, as the wizard does.
    for (int K = 1; K <= 4; ++K) {
        Exec("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid < " + std::to_string(K));
        const std::vector<DWORD>& all = postable[K];
        const size_t half = all.size() / 2;
        for (const auto& run : {std::vector<DWORD>(all.begin(), all.begin() + half),
                                std::vector<DWORD>(all.begin() + half, all.end())}) {
            ASSERT_LE(run.size(), 500u);
            if (run.empty())
                continue;
            ASSERT_EQ(CCertificPostRun::PostDone, Post(run, K)) << K << ": " << m_run.Message().GetString();
        }
    }
    ASSERT_GT(Num("SELECT COUNT(*) FROM RegSub s, RegMain h WHERE s.lTieId = h.lTieId AND h.byPeroid > 0"), 300);
    ASSERT_GT(Num("SELECT COUNT(*) FROM RegMain WHERE byFlag = 1"), 0);
    ASSERT_GT(Num("SELECT COUNT(*) FROM UnregMain"), 0);

    // Movements of leaves and ancestors (code prefixes); quantities and
    // foreign amounts of the leaves only.
    const char* leafOnly = "CASE WHEN a.lId = l.lId AND s.bDirect %s THEN s.%s ELSE 0 END";
    char q[6][96];
    std::snprintf(q[0], sizeof q[0], leafOnly, "= 1", "mForeign");
    std::snprintf(q[1], sizeof q[1], leafOnly, "= 0", "mForeign");
    std::snprintf(q[2], sizeof q[2], leafOnly, "= 1", "dAmount");
    std::snprintf(q[3], sizeof q[3], leafOnly, "= 0", "dAmount");
    const std::string sums =
        std::string("SELECT a.lId, 0, 0, 0, 0, '', h.byPeroid, 0, SUM(CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE 0 "
                    "END), SUM(CASE WHEN s.bDirect = 0 THEN s.mMoney ELSE 0 END), 0, SUM(") +
        q[0] + "), SUM(" + q[1] + "), 0, SUM(" + q[2] + "), SUM(" + q[3] +
        ") FROM RegSub s, RegMain h, Code l, Code a WHERE s.lTieId = h.lTieId AND h.byFlag = 0 AND h.byPeroid > 0 "
        "AND s.lCodeId = l.lId AND l.sCode LIKE a.sCode || '%' GROUP BY a.lId, h.byPeroid";
    const std::string aux =
        "SELECT s.lCodeId, s.lItemId, s.lDeptId, s.lPersonId, s.lEnterId, s.sItemId, h.byPeroid, 0, "
        "SUM(CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE 0 END), SUM(CASE WHEN s.bDirect = 0 THEN s.mMoney ELSE 0 END), "
        "0, SUM(CASE WHEN s.bDirect = 1 THEN s.mForeign ELSE 0 END), SUM(CASE WHEN s.bDirect = 0 THEN s.mForeign ELSE "
        "0 END), 0, SUM(CASE WHEN s.bDirect = 1 THEN s.dAmount ELSE 0 END), SUM(CASE WHEN s.bDirect = 0 THEN "
        "s.dAmount ELSE 0 END) FROM RegSub s, RegMain h WHERE s.lTieId = h.lTieId AND h.byFlag = 0 AND h.byPeroid > 0 "
        "AND (s.lItemId <> 0 OR s.lDeptId <> 0 OR s.lPersonId <> 0 OR s.lEnterId <> 0 OR s.sItemId <> '') "
        "GROUP BY s.lCodeId, s.lItemId, s.lDeptId, s.lPersonId, s.lEnterId, s.sItemId, h.byPeroid";
    ExpectSame(Expected(openSums, sums),
               Stored("SELECT lCodeId, 0, 0, 0, 0, '', byPeroid, mBegin, mDebet, mCredit, mFgnBegin, mFgnDebet, "
                      "mFgnCredit, dAmtBegin, dAmtDebet, dAmtCredit FROM AccSum"),
               "AccSum");
    ExpectSame(Expected(openAux, aux),
               Stored("SELECT lCodeId, lItemId, lDeptId, lPersonId, lEnterId, sItemId, byPeroid, mBegin, mDebt, "
                      "mCredit, mFBegin, mFDebt, mFCredit, dBegin, dDebt, dCredit FROM AssAcc"),
               "AssAcc");
    // Per period the first-level accounts' debits equal their credits.
    for (const std::string& r :
         Rows(m_set, "SELECT a.byPeroid, SUM(a.mDebet), SUM(a.mCredit) FROM AccSum a, Code c WHERE a.lCodeId = c.lId "
                     "AND c.byGrade = 1 GROUP BY a.byPeroid")) {
        const auto c = Split(r);
        EXPECT_EQ(Scaled(c[1], 1e4), Scaled(c[2], 1e4)) << "period " << c[0];
    }
    // The test support's own closing from the lines agrees too.
    for (const std::string& code : m_set.Codes()) {
        if (code != "4001") {
            EXPECT_EQ(m_set.BookedClosing(code, 12), m_set.ExpectedClosing(code, 12)) << code;
        }
    }
}

DBTEST_ENGINES(PostingExactnessTest);

}  // namespace
