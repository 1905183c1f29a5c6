// The account set of the plan and department analysis tests: 6602's leaves
// by department (a month closed by its transfer, a red-ink reversal, a
// voided and an unposted voucher, a credit back), 6001 by project item (a
// red-ink line, a return), 5001 by both, plan rows for them, and the oracle
// over the same rows and lines in plain SQL.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "BlockReport.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "PlanReports.h"
#include "SetTest.h"

namespace plantest {

using namespace mx::assistant;
using std::int64_t;

// The shared fixture of the plan and analysis tests: 6602's leaves by
// department, 6001 by project item, 5001 by both.
class PlanFixture : public basetest::CSetTest
{
protected:
    void Fill() override
    {
        ASSERT_TRUE(m_set.AddAccount("660201", "办公费", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("660202", "差旅费", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("660203", "材料费", "损益", true, "件", 1));
        ASSERT_TRUE(m_set.AddAccount("4103", "本年利润", "权益", false));
        // Gives the three new leaves the department book, to go with the 部门 their voucher lines
        // carry below.
        Exec("UPDATE Code SET sAssBook = 'C' WHERE sCode IN ('660201', '660202', '660203')");
    }
    // The order matters: the vouchers go in first, then the department ids are read, and only then
    // are the plan rows built from those ids.
    void SetUpSet() override
    {
        // Worked figure for 660201 in department 01 over months 1 to 3: 100 - 30 + 200 = 270. The
        // transfer's 贷 100 is on the other side and is not spending, and neither the voided 999
        // nor the unposted 77 may reach a report.
        for (const char* v : {
                 "2003-01-10 记 660201 借 100 部门=01 / 1001 贷 100 posted",
                 "2003-01-15 记 660202 借 40.50 部门=02 / 1001 贷 40.50 posted",
                 "2003-01-20 记 1001 借 500 / 6001 贷 500 项目=01:001 posted",
                 "2003-01-25 记 5001 借 80 部门=01 项目=01:001 / 1001 贷 80 posted",
                 // January closed by its transfer.
                 "2003-01-31 转 4103 借 140.50 / 660201 贷 100 部门=01 / 660202 贷 40.50 部门=02 posted",
                 "2003-02-05 记 660201 借 30 部门=01 红字 / 1001 贷 30 红字 posted",
                 "2003-02-08 记 660201 借 200 部门=01 / 1001 贷 200 posted",
                 "2003-02-10 记 660203 借 10 部门=02 数量=1 外币=1.5 / 1001 贷 10 posted",
                 "2003-02-20 记 1001 借 300.25 / 6001 贷 300.25 项目=01:002 posted",
                 "2003-02-22 记 1001 借 20 红字 / 6001 贷 20 项目=01:001 红字 posted",
                 "2003-02-26 记 5001 借 1000 部门=02 项目=01:002 / 1001 贷 1000 posted",
                 "2003-03-01 记 660201 借 999 部门=01 / 1001 贷 999 posted void",
                 "2003-03-05 记 660203 借 60 部门=01 数量=2 外币=7 / 1001 贷 60 posted",
                 "2003-03-10 记 1001 借 12.34 / 660202 贷 12.34 部门=02 posted",
                 "2003-03-12 记 660201 借 77 部门=01 / 1001 贷 77",
             })
            Voucher(v);
        m_d1 = Id("SELECT lId FROM Dept WHERE sDeptId = '01'");
        m_d2 = Id("SELECT lId FROM Dept WHERE sDeptId = '02'");
        // A dept or item of 0 means the row is not kept by that key. 660203 has no row here, so
        // its amounts show up only under the parent 6602. The last row has a plan of 0, which must
        // count as no plan at all.
        struct
        {
            const char* code;
            LONG dept;
            LONG item;
            int month;
            const char* plan;
        } plans[] = {
            {"660201", m_d1, 0, 1, "150"},
            {"660201", m_d1, 0, 2, "150"},
            {"660202", m_d2, 0, 1, "50"},
            {"660201", m_d1, 0, 3, "40"},
            {"6001", 0, 1, 1, "600"},
            {"6001", 0, 2, 2, "250"},
            {"5001", m_d1, 1, 1, "100"},
            {"5001", m_d2, 2, 2, "900"},
            {"660202", m_d1, 0, 2, "0"},
        };
        int id = 0;
        // mPLast is 5 in every row, so a report that reads it in place of mPPlan gives a wrong
        // figure. The amounts are spliced in as decimal text and never pass through a double.
        for (const auto& p : plans)
            Exec("INSERT INTO Plan (lId, sItemId, lItemId, byPeroid, lCodeId, lDeptId, mPFact, mPLast, mPPlan) "
                 "VALUES (" +
                 std::to_string(++id) + ", '" + (p.item ? "01" : "") + "', " + std::to_string(p.item) + ", " +
                 std::to_string(p.month) + ", (SELECT lId FROM Code WHERE sCode = '" + p.code + "'), " +
                 std::to_string(p.dept) + ", 0, 5, " + p.plan + ")");
        // Moves the id counter past the ids written by hand, so that a row added later through the
        // counter does not collide with them.
        Exec("UPDATE ABIdTable SET lLastId = " + std::to_string(id) + " WHERE sTable = 'Plan'");
    }

    LONG Id(const std::string& sql) { return static_cast<LONG>(std::stol(Cell(sql))); }
    std::vector<CPlanSubject> Subjects(const std::vector<std::string>& codes)
    {
        std::vector<CString> entries;
        // An entry is a code, a space and a name; the lookup goes by the code, so "x" will do for
        // the name.
        for (const std::string& c : codes)
            entries.emplace_back((c + " x").c_str());
        std::vector<CPlanSubject> out;
        std::vector<CString> missing;
        EXPECT_TRUE(ResolvePlanSubjects(*g_pDB, entries, out, missing));
        EXPECT_TRUE(missing.empty());
        return out;
    }

    // ---- the oracle: plain SQL over the same rows and lines ----
    static std::string Prefixes(const std::vector<std::string>& codes)
    {
        // The prefixes are joined with OR in one condition, so a line under both 6602 and 660201
        // is still summed once. The list must not be empty, as "()" is no valid condition.
        std::string s;
        for (const std::string& c : codes)
            s += (s.empty() ? "" : " OR ") + std::string("a.sCode LIKE '") + c + "%'";
        return "(" + s + ")";
    }
    // An absent key adds no condition and so takes every department or item, whereas a key of 0
    // would select only the rows holding 0.
    static std::string Keys(const char* t, std::optional<LONG> dept, std::optional<LONG> item)
    {
        std::string s;
        if (dept)
            s += std::string(" AND ") + t + ".lDeptId = " + std::to_string(*dept);
        if (item)
            s += std::string(" AND ") + t + ".lItemId = " + std::to_string(*item);
        return s;
    }
    // Plan rows (above zero) of the leaves under the codes; -1 without any.
    int64_t OraclePlan(const std::vector<std::string>& codes, std::optional<LONG> dept, std::optional<LONG> item,
                       int first, int last)
    {
        const std::string where = " FROM Plan p JOIN Code a ON a.lId = p.lCodeId WHERE p.mPPlan > 0 AND a.bEnd = 1 AND "
                                  "p.byPeroid BETWEEN " +
                                  std::to_string(first) + " AND " + std::to_string(last) + " AND " + Prefixes(codes) +
                                  Keys("p", dept, item);
        // Counted first because a SUM over no rows is NULL, not a figure. Rows above zero cannot
        // sum to -1, so the marker stays unambiguous.
        if (Cell("SELECT COUNT(*)" + where) == "0")
            return -1;
        return m_set.MoneyCell("SELECT SUM(p.mPPlan)" + where);
    }
    int64_t OracleActual(const std::vector<std::string>& codes, std::optional<LONG> dept, std::optional<LONG> item,
                         int first, int last)
    {
        // Only lines on the account's own side count: the transfer's credit and the 12.34 credited
        // back to 660202 stay out, while a red-ink line stays on its side as a negative amount and
        // lowers the sum.
        return m_set.MoneyCell("SELECT SUM(s.mMoney) FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId JOIN Code a ON "
                               "a.lId = s.lCodeId WHERE h.byFlag = 0 AND s.bDirect = a.bDirect AND a.bEnd = 1 AND "
                               "h.byPeroid BETWEEN " +
                               std::to_string(first) + " AND " + std::to_string(last) + " AND " + Prefixes(codes) +
                               Keys("s", dept, item));
    }
    // Checks the four rows of group g of a block against actual and plan
    // (plan -1: the cells stay empty; a net group's plan is signed).
    static void ExpectExecution(const CBlock& b, size_t g, int64_t actual, int64_t plan, bool net = false)
    {
        // In a net group -1 is an ordinary amount, debit plans less credit plans, so the marker
        // applies to the other groups only.
        if (plan < 0 && !net) {
            for (int r = 0; r < 4; ++r)
                EXPECT_EQ(CBlockValue::Empty, b.cells[r][g].kind) << r;
            return;
        }
        const int64_t p = plan < 0 && !net ? 0 : plan;
        auto money = [&](int r, int64_t v) {
            // A net cell shows magnitude and side apart: -4000000 (400 in units of 1/10000) must
            // appear as 4000000 with 贷, and zero as 平.
            if (net) {
                EXPECT_EQ(v < 0 ? -v : v, b.cells[r][g].a.mMoney.int64) << r;
                EXPECT_STREQ(v > 0 ? "借" : v < 0 ? "贷"
                                                  : "平",
                             b.cells[r][g].strDirection.GetString())
                    << r;
            } else {
                EXPECT_EQ(v, b.cells[r][g].a.mMoney.int64) << r;
            }
        };
        money(0, actual);
        money(1, p);
        // Plan less actual, so overspending is negative. For item 001 over months 1 to 3 the net
        // plan is 100 - 600 = -500 and the actual 80 - 480 = -400; the difference of -100 shows as
        // 100.
        const int64_t diff = p - actual;
        EXPECT_EQ(net ? (diff < 0 ? -diff : diff) : diff, b.cells[2][g].a.mMoney.int64);
        // Without a plan to divide by, the rate cell holds the text "--" instead of a number.
        if (p == 0) {
            EXPECT_STREQ("--", b.cells[3][g].strText.GetString());
        } else {
            const double rate = static_cast<double>(actual) / static_cast<double>(p) * 100.0;
            // A net rate is compared without its sign: -400 against -500 gives 80, and so would
            // 400 against -500.
            EXPECT_NEAR(net ? std::fabs(rate) : rate, b.cells[3][g].dRate, 1e-9);
        }
    }

    // Ids of departments 01 and 02, which stay 0 until SetUpSet has read them.
    LONG m_d1 = 0, m_d2 = 0;
};

}  // namespace plantest
