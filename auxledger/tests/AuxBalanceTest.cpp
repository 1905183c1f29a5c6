// Guards the auxiliary ledgers' balance engine (the department ledgers)
// against a wrong opening, movement, cumulative or closing figure of any
// department, a credit subject's opening on the wrong side, a sub-account
// that keeps no department counted, unposted lines counted without being
// asked, counted on the wrong side of the first month or counted voided, a
// department of unposted lines alone left out, and a total that is not the
// sum of the rows. Every figure is checked to the 1/10000 against a plain
// SQL computation over the voucher lines, on both engines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuxBalance.h"
#include "BookData.h"
#include "MxbaseGlobals.h"
#include "SetTest.h"

namespace {

using mx::assistant::CAuxBalance;
using mx::assistant::CAuxBalanceQuery;
using mx::assistant::kDeptBalances;

// The figures of one department from the voucher lines alone, in 1/10000
// units and debit-positive: openings of the opening voucher, posted lines
// of RegMain/RegSub and, when asked, unposted ones of UnregMain/UnregSub;
// voided vouchers never.
class CDeptOracle
{
public:
    CDeptOracle(basetest::CAccountSet& set, const std::string& code, bool bUnposted)
        : m_set(set), m_code(code), m_bUnposted(bUnposted)
    {
    }

    // Sum of column of the lines of months first..last (period 0 and its
    // opening lines with first 0) on a side (+1 debit, -1 credit, 0 both
    // signed debit-positive).
    std::int64_t Sum(const std::string& column, long dept, int first, int last, int side) const
    {
        const std::string value = side == 0  ? "(CASE WHEN s.bDirect <> 0 THEN 1 ELSE -1 END) * s." + column
                                  : side > 0 ? "(CASE WHEN s.bDirect <> 0 THEN s." + column + " ELSE 0 END)"
                                             : "(CASE WHEN s.bDirect = 0 THEN s." + column + " ELSE 0 END)";
        const std::string where = " h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE h.byFlag = 0 "
                                  "AND s.lDeptId = " +
                                  std::to_string(dept) + " AND h.byPeroid BETWEEN " + std::to_string(first) + " AND " +
                                  std::to_string(last) + " AND (a.sCode = '" + m_code + "' OR (a.sCode LIKE '" +
                                  m_code + "%' AND a.sAssBook LIKE '%C%'))";
        std::string sql = "SELECT SUM(v) FROM (SELECT " + value + " AS v FROM RegSub s JOIN RegMain" + where;
        if (m_bUnposted)
            sql += " UNION ALL SELECT " + value + " AS v FROM UnregSub s JOIN UnregMain" + where;
        return m_set.MoneyCell(sql + ") t");
    }

private:
    basetest::CAccountSet& m_set;
    std::string m_code;
    bool m_bUnposted;
};

class AuxBalanceTest : public basetest::CSetTest
{
protected:
    void Fill() override
    {
        // 6602 gets two department leaves and one without departments; 2203,
        // a credit subject kept by department.
        ASSERT_TRUE(m_set.AddAccount("660201", "办公费", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("660202", "差旅费", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("660203", "折旧费", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("2203", "预收账款", "负债", false));
        Exec("UPDATE Code SET sAssBook = 'C' WHERE sCode IN ('660201', '660202', '2203')");
        Exec("UPDATE Code SET sAssBook = '' WHERE sCode = '660203'");
        basetest::CAuxKey d1, d3;
        d1.sDept = "01";
        d3.sDept = "0201";
        ASSERT_TRUE(m_set.AddOpeningBalance("2203", "100", 0, "", d1));
        ASSERT_TRUE(m_set.AddOpeningBalance("2203", "-40.25", 0, "", d3));
    }
    void SetUpSet() override
    {
        Voucher("2003-01-10 记 660201 借 120.50 部门=01 / 660203 借 7 / 2203 贷 50 部门=01 / 1001 贷 77.50 posted");
        Voucher("2003-02-12 记 660202 借 33.33 部门=0201 / 2203 借 20 部门=0201 / 1001 贷 53.33 posted");
        Voucher("2003-03-05 记 660201 借 10 部门=01 / 660202 贷 3.01 部门=0201 / 1001 贷 6.99 posted");
        // Unposted: March (the month posted last) and April; one voided, and
        // department 02 named by unposted lines only.
        Voucher("2003-03-20 记 660201 借 5.55 部门=02 / 2203 贷 5.55 部门=02");
        Voucher("2003-04-02 记 660202 借 1000 部门=01 / 1001 贷 1000 void");
        Voucher("2003-04-08 记 660201 借 8.80 部门=0201 / 2203 借 2 部门=01 / 1001 贷 10.80");
    }
};

TEST_P(AuxBalanceTest, EveryDepartmentsFiguresMatchTheVoucherLines)
{
    mx::books::CBookData data(g_pDB);
    struct
    {
        const char* code;
        int first, last;
        bool bUnposted;
        std::vector<long> depts;  // the rows' departments, ascending
    } const cases[] = {
        {"6602", 1, 1, false, {1}},
        {"6602", 2, 3, false, {1, 3}},
        {"6602", 3, 4, true, {1, 2, 3}},
        {"6602", 4, 4, true, {1, 2, 3}},
        {"6602", 1, 12, true, {1, 2, 3}},
        {"2203", 1, 2, false, {1, 3}},
        {"2203", 2, 3, true, {1, 2, 3}},
        {"2203", 4, 12, true, {1, 2, 3}},
        {"2203", 4, 12, false, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.first) + "-" + std::to_string(c.last) +
                     (c.bUnposted ? " unposted" : ""));
        CAuxBalanceQuery q;
        ASSERT_TRUE(mx::assistant::AuxBalanceAccounts(data, kDeptBalances, c.code, q.accounts, q.bDebitSubject));
        q.nFirst = c.first;
        q.nLast = c.last;
        q.bUnposted = c.bUnposted;
        std::vector<CAuxBalance> rows;
        CAuxBalance total;
        ASSERT_TRUE(mx::assistant::ReadAuxBalances(data, kDeptBalances, q, rows, total));
        std::vector<long> depts;
        for (const CAuxBalance& r : rows)
            depts.push_back(r.lKey);
        EXPECT_EQ(c.depts, depts);
        const CDeptOracle o(m_set, c.code, c.bUnposted);
        CAuxBalance sum;
        for (const CAuxBalance& r : rows) {
            SCOPED_TRACE(r.lKey);
            const std::int64_t opening = o.Sum("mMoney", r.lKey, 0, c.first - 1, 0);
            const std::int64_t debit = o.Sum("mMoney", r.lKey, c.first, c.last, 1);
            const std::int64_t credit = o.Sum("mMoney", r.lKey, c.first, c.last, -1);
            EXPECT_EQ(opening, r.opening.mMoney.int64);
            EXPECT_EQ(debit, r.debit.mMoney.int64);
            EXPECT_EQ(credit, r.credit.mMoney.int64);
            EXPECT_EQ(o.Sum("mMoney", r.lKey, 1, c.last, 1), r.cumDebit.mMoney.int64);
            EXPECT_EQ(o.Sum("mMoney", r.lKey, 1, c.last, -1), r.cumCredit.mMoney.int64);
            EXPECT_EQ(opening + debit - credit, r.closing.mMoney.int64);
            sum.opening.Add(r.opening);
            sum.debit.Add(r.debit);
            sum.credit.Add(r.credit);
            sum.cumDebit.Add(r.cumDebit);
            sum.cumCredit.Add(r.cumCredit);
            sum.closing.Add(r.closing);
        }
        EXPECT_EQ(sum.opening.mMoney.int64, total.opening.mMoney.int64);
        EXPECT_EQ(sum.debit.mMoney.int64, total.debit.mMoney.int64);
        EXPECT_EQ(sum.credit.mMoney.int64, total.credit.mMoney.int64);
        EXPECT_EQ(sum.cumDebit.mMoney.int64, total.cumDebit.mMoney.int64);
        EXPECT_EQ(sum.cumCredit.mMoney.int64, total.cumCredit.mMoney.int64);
        EXPECT_EQ(sum.closing.mMoney.int64, total.closing.mMoney.int64);
    }
    // The credit subject's opening of 100 on its own side is a credit.
    CAuxBalanceQuery q;
    ASSERT_TRUE(mx::assistant::AuxBalanceAccounts(data, kDeptBalances, "2203", q.accounts, q.bDebitSubject));
    EXPECT_FALSE(q.bDebitSubject);
    EXPECT_EQ(1u, q.accounts.size());
    std::vector<CAuxBalance> rows;
    CAuxBalance total;
    ASSERT_TRUE(mx::assistant::ReadAuxBalances(data, kDeptBalances, q, rows, total));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(-1000000, rows[0].opening.mMoney.int64);
    // 6602 takes itself and its two department leaves, not 660203.
    ASSERT_TRUE(mx::assistant::AuxBalanceAccounts(data, kDeptBalances, "6602", q.accounts, q.bDebitSubject));
    EXPECT_EQ(3u, q.accounts.size());
    EXPECT_FALSE(mx::assistant::AuxBalanceAccounts(data, kDeptBalances, "9999", q.accounts, q.bDebitSubject));
}

DBTEST_ENGINES(AuxBalanceTest);

}  // namespace
