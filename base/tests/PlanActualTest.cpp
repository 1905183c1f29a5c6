// Guards the plan actual (完成数) against a leaf counted twice when its parent
// is listed too, a line of the other side counted (a reversal, the month's
// transfer of an expense account), a red-ink line counted positive, a voided
// or unposted voucher counted, a line outside the months or of another
// department or project item counted, and a failed read reported as 0. Every
// figure is checked against plain SQL over the same lines and against the
// hand-computed value, to the cent, on both engines.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "PlanActual.h"
#include "SetTest.h"

namespace {

using mx::plan::CPlanScope;

class PlanActualTest : public basetest::CSetTest
{
protected:
    void Fill() override
    {
        ASSERT_TRUE(m_set.AddAccount("660201", "办公费", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("660202", "差旅费", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("4103", "本年利润", "权益", false));
        Exec("UPDATE Code SET sAssBook = 'C' WHERE sCode IN ('660201', '660202')");
    }
    void SetUpSet() override
    {
        Voucher("2003-01-10 记 660201 借 100 部门=01 / 1001 贷 100 posted");
        Voucher("2003-01-15 记 660202 借 40.50 部门=02 / 1001 贷 40.50 posted");
        Voucher("2003-01-20 记 1001 借 500 / 6001 贷 500 项目=01:001 posted");
        // January closed by its transfer: every expense credited, income debited.
        Voucher("2003-01-31 转 4103 借 140.50 / 660201 贷 100 部门=01 / 660202 贷 40.50 部门=02 posted");
        Voucher("2003-01-31 转 6001 借 500 项目=01:001 / 4103 贷 500 posted");
        // February: a red-ink reversal on each side, a sales return on the debit side.
        Voucher("2003-02-05 记 660201 借 30 部门=01 红字 / 1001 贷 30 红字 posted");
        Voucher("2003-02-08 记 660201 借 200 部门=01 / 1001 贷 200 posted");
        Voucher("2003-02-20 记 1001 借 300.25 / 6001 贷 300.25 项目=01:002 posted");
        Voucher("2003-02-22 记 1001 借 20 红字 / 6001 贷 20 项目=01:001 红字 posted");
        Voucher("2003-02-25 记 6001 借 50 项目=01:001 / 1001 贷 50 posted");
        // March: voided, unposted and an expense credited back.
        Voucher("2003-03-01 记 660201 借 999 部门=01 / 1001 贷 999 posted void");
        Voucher("2003-03-02 记 660201 借 77 部门=01 / 1001 贷 77");
        Voucher("2003-03-10 记 1001 借 12.34 / 660202 贷 12.34 部门=02 posted");
    }

    LONG Id(const std::string& sql) { return static_cast<LONG>(std::stol(Cell(sql))); }
    LONG Code(const std::string& code) { return Id("SELECT lId FROM Code WHERE sCode = '" + code + "'"); }
    LONG Dept(const std::string& code) { return Id("SELECT lId FROM Dept WHERE sDeptId = '" + code + "'"); }

    // The oracle: lines of leaves whose code begins with one of the codes,
    // where the line's side is its account's, summed signed.
    std::int64_t Oracle(const std::vector<std::string>& codes, const std::string& keyWhere, int first, int last)
    {
        std::string prefixes;
        for (const std::string& c : codes)
            prefixes += (prefixes.empty() ? "" : " OR ") + std::string("a.sCode LIKE '") + c + "%'";
        return m_set.MoneyCell("SELECT SUM(CASE WHEN s.bDirect = a.bDirect THEN s.mMoney ELSE 0 END) FROM RegSub s "
                               "JOIN RegMain h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE h.byFlag = "
                               "0 AND a.bEnd = 1 AND h.byPeroid BETWEEN " +
                               std::to_string(first) + " AND " + std::to_string(last) + " AND (" + prefixes + ") AND (" +
                               keyWhere + ")");
    }
};

TEST_P(PlanActualTest, SumsTheSubjectsOwnSideOfEachLeafOnce)
{
    const LONG d1 = Dept("01"), d2 = Dept("02");
    struct Case
    {
        std::vector<std::string> codes;
        std::optional<LONG> dept, item;
        int first, last;
        std::int64_t expected;  // by hand, 1/10000
    } cases[] = {
        {{"6602"}, d1, {}, 1, 1, 1000000},              // the transfer's credit counts nowhere
        {{"6602"}, d1, {}, 2, 2, 1700000},              // 200 and the red-ink -30
        {{"6602"}, d1, {}, 3, 3, 0},                    // voided and unposted
        {{"6602"}, d2, {}, 1, 12, 405000},              // the credit back in March is not spending
        {{"6602"}, {}, {}, 1, 12, 3105000},             // every department
        {{"6602", "660201"}, {}, {}, 1, 12, 3105000},   // a leaf under its listed parent once
        {{"660201", "660202"}, {}, {}, 2, 3, 1700000},  // leaves only
        {{"6001"}, {}, 1, 1, 12, 4800000},              // 500 and the red-ink -20; the return and transfer not
        {{"6001"}, {}, 2, 1, 12, 3002500},
        {{"6001"}, {}, {}, 2, 2, 2802500},
        {{"6001"}, d1, {}, 1, 12, 0},        // income kept by no department
        {{"1001"}, {}, {}, 1, 12, 7925900},  // a debit leaf: its own debits only (red ink less)
    };
    for (const Case& c : cases) {
        CPlanScope scope;
        std::string key = "1 = 1";
        for (const std::string& code : c.codes)
            scope.subjects.push_back(Code(code));
        scope.dept = c.dept;
        scope.item = c.item;
        scope.nFirst = c.first;
        scope.nLast = c.last;
        if (c.dept)
            key += " AND s.lDeptId = " + std::to_string(*c.dept);
        if (c.item)
            key += " AND s.lItemId = " + std::to_string(*c.item);
        SCOPED_TRACE(c.codes.front() + " " + key + " " + std::to_string(c.first) + "-" + std::to_string(c.last));
        CURRENCY actual{};
        ASSERT_TRUE(mx::plan::PlanActual(*g_pDB, scope, actual));
        EXPECT_EQ(c.expected, actual.int64);
        EXPECT_EQ(Oracle(c.codes, key, c.first, c.last), actual.int64);
    }
}

// The grouped actuals add up per plan line as the single actual does.
TEST_P(PlanActualTest, GroupedActualsMatchEachPlanLine)
{
    CPlanScope all;
    all.subjects = {Code("6602"), Code("6001")};
    std::vector<mx::plan::CPlanActualRow> rows;
    ASSERT_TRUE(mx::plan::PlanActuals(*g_pDB, all, rows));
    const LONG d1 = Dept("01"), d2 = Dept("02"), leaf = Code("660201"), income = Code("6001");
    EXPECT_EQ(1000000, mx::plan::PlanLineActual(rows, leaf, d1, 0, 1).int64);
    EXPECT_EQ(1700000, mx::plan::PlanLineActual(rows, leaf, d1, 0, 2).int64);
    EXPECT_EQ(0, mx::plan::PlanLineActual(rows, leaf, d2, 0, 2).int64);
    EXPECT_EQ(405000, mx::plan::PlanLineActual(rows, Code("660202"), 0, 0, 1).int64);
    EXPECT_EQ(-200000, mx::plan::PlanLineActual(rows, income, 0, 1, 2).int64);
    EXPECT_EQ(2802500, mx::plan::PlanLineActual(rows, income, 0, 0, 2).int64);
    for (const mx::plan::CPlanActualRow& r : rows) {
        SCOPED_TRACE(std::to_string(r.lCodeId) + "/" + std::to_string(r.nPeriod));
        EXPECT_EQ(m_set.MoneyCell("SELECT SUM(s.mMoney) FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId JOIN Code a "
                                  "ON a.lId = s.lCodeId WHERE h.byFlag = 0 AND s.bDirect = a.bDirect AND s.lCodeId = " +
                                  std::to_string(r.lCodeId) + " AND s.lDeptId = " + std::to_string(r.lDeptId) +
                                  " AND s.lItemId = " + std::to_string(r.lItemId) +
                                  " AND h.byPeroid = " + std::to_string(r.nPeriod)),
                  r.mActual.int64);
    }
}

TEST_P(PlanActualTest, AFailedReadIsNoZero)
{
    CPlanScope scope;
    scope.subjects = {Code("6602")};
    Exec("DROP TABLE RegMain");
    CURRENCY actual{};
    EXPECT_FALSE(mx::plan::PlanActual(*g_pDB, scope, actual));
    std::vector<mx::plan::CPlanActualRow> rows;
    EXPECT_FALSE(mx::plan::PlanActuals(*g_pDB, scope, rows));
}

DBTEST_ENGINES(PlanActualTest);

}  // namespace
