// Guards the plan execution reports and the department analysis against a
// wrong 实际/计划/差额/完成率 cell (a reversal or a month's transfer counted
// as spending, a red-ink line counted positive, a voided or unposted voucher
// counted, a month outside the range counted), a leaf counted twice in a
// total when its listed parent is counted too, a project 合计 that adds
// magnitudes instead of netting debit against credit, and 期初/借方/贷方/期末
// taken from the wrong months or the wrong side. Every cell is checked
// against plain SQL over the same lines, to the cent, on both engines.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "BranchAnalyse.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "PlanReports.h"
#include "PlanFixture.h"

namespace {

using namespace mx::assistant;
using plantest::PlanFixture;
using std::int64_t;

class PlanReportTest : public PlanFixture
{};

// 部门计划执行报告: every cell of every block, the parent listed with its
// leaf, and totals over the union of the subjects planned in a department.
TEST_P(PlanReportTest, DepartmentExecutionAgainstPlainSql)
{
    const std::vector<std::string> codes = {"6602", "660201", "660202", "6001"};
    const std::vector<CPlanObject> depts = {{m_d1, "行政部"}, {m_d2, "销售部"}};
    for (const auto& [first, last] : {std::pair{1, 3}, std::pair{2, 2}, std::pair{3, 12}}) {
        SCOPED_TRACE(std::to_string(first) + "-" + std::to_string(last));
        CBlockTable t;
        ASSERT_TRUE(BuildBranchPlanTable(*g_pDB, Subjects(codes), depts, first, last, t));
        ASSERT_EQ(3u, t.groups.size());
        ASSERT_EQ(6u, t.blocks.size()) << "four subjects, 收入科目, 费用科目";
        EXPECT_EQ("收入科目", std::string(t.blocks[4].strKey0.GetString()));
        EXPECT_EQ("费用科目", std::string(t.blocks[5].strKey0.GetString()));
        for (size_t s = 0; s < codes.size(); ++s) {
            SCOPED_TRACE(codes[s]);
            int64_t actual = 0, plan = -1;
            for (size_t i = 0; i < depts.size(); ++i) {
                const int64_t p = OraclePlan({codes[s]}, depts[i].lId, {}, first, last);
                const int64_t a = p < 0 ? 0 : OracleActual({codes[s]}, depts[i].lId, {}, first, last);
                ExpectExecution(t.blocks[s], i + 1, a, p);
                if (p >= 0)
                    actual += a, plan = (plan < 0 ? 0 : plan) + p;
            }
            ExpectExecution(t.blocks[s], 0, actual, plan);
        }
        // 费用科目: the debit subjects planned in the department, each leaf once.
        for (size_t i = 0; i < depts.size(); ++i) {
            std::vector<std::string> planned;
            for (const char* c : {"6602", "660201", "660202"})
                if (OraclePlan({c}, depts[i].lId, {}, first, last) >= 0)
                    planned.push_back(c);
            if (planned.empty()) {
                ExpectExecution(t.blocks[5], i + 1, 0, -1);
                continue;
            }
            ExpectExecution(t.blocks[5], i + 1, OracleActual(planned, depts[i].lId, {}, first, last),
                            OraclePlan(planned, depts[i].lId, {}, first, last));
        }
    }
    // The leaf under its listed parent counts once: department 01 over months 1-3.
    CBlockTable t;
    ASSERT_TRUE(BuildBranchPlanTable(*g_pDB, Subjects(codes), depts, 1, 3, t));
    EXPECT_EQ(3300000, t.blocks[5].cells[0][1].a.mMoney.int64);  // 100 - 30 + 200 + 60, not twice 270
    EXPECT_EQ(3400000, t.blocks[5].cells[1][1].a.mMoney.int64);
    EXPECT_EQ(CBlockValue::Empty, t.blocks[3].cells[0][1].kind) << "6001 has no department plans";
}

// 项目计划执行报告: the net 合计 of debit and credit subjects per item, shown
// as magnitude and direction, and the 合计 block's signed net.
TEST_P(PlanReportTest, ProjectExecutionNetsDebitAgainstCredit)
{
    const std::vector<std::string> codes = {"5001", "6001"};
    const std::vector<CPlanObject> items = {{1, "001 一号工程"}, {2, "002 二号工程"}};
    CBlockTable t;
    ASSERT_TRUE(BuildProjectPlanTable(*g_pDB, Subjects(codes), items, 1, 3, t));
    ASSERT_EQ(3u, t.groups.size());
    EXPECT_EQ(CBlockGroup::NetMoney, t.groups[0].kind);
    EXPECT_EQ("主营业务收入(6001)", std::string(t.groups[2].strCaption.GetString()));
    ASSERT_EQ(3u, t.blocks.size());
    int64_t netActual = 0, netPlan = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        SCOPED_TRACE(k);
        int64_t a[2], p[2];
        for (size_t j = 0; j < codes.size(); ++j) {
            p[j] = OraclePlan({codes[j]}, {}, items[k].lId, 1, 3);
            a[j] = OracleActual({codes[j]}, {}, items[k].lId, 1, 3);
            ExpectExecution(t.blocks[k], j + 1, a[j], p[j]);
        }
        ExpectExecution(t.blocks[k], 0, a[0] - a[1], p[0] - p[1], true);
        netActual += a[0] - a[1];
        netPlan += p[0] - p[1];
    }
    // Item 001: 80 - 480 = 400 贷; item 002: 1000 - 300.25 = 699.75 借; the net 299.75 借.
    EXPECT_EQ(4000000, t.blocks[0].cells[0][0].a.mMoney.int64);
    EXPECT_STREQ("贷", t.blocks[0].cells[0][0].strDirection.GetString());
    EXPECT_EQ(2997500, netActual);
    ExpectExecution(t.blocks[2], 0, netActual, netPlan, true);
    ExpectExecution(t.blocks[2], 1, OracleActual({"5001"}, {}, {}, 1, 3), OraclePlan({"5001"}, {}, {}, 1, 3));
}

// 科目计划执行报告: rows of subjects with plans in the months; the 合计 over
// the union of their leaves.
TEST_P(PlanReportTest, SubjectExecutionRowsAndLeafOnceTotal)
{
    for (const auto& [dept, item] : {std::pair<std::optional<LONG>, std::optional<LONG>>{},
                                     std::pair<std::optional<LONG>, std::optional<LONG>>{m_d1, {}},
                                     std::pair<std::optional<LONG>, std::optional<LONG>>{{}, 1}}) {
        std::vector<CSubjectExecutionRow> rows;
        CSubjectExecutionRow total;
        const std::vector<std::string> codes = {"6602", "660201", "6001", "1001"};
        ASSERT_TRUE(BuildSubjectExecution(*g_pDB, Subjects(codes), dept, item, 1, 2, rows, total));
        std::vector<std::string> shown;
        size_t r = 0;
        for (const std::string& c : codes) {
            const int64_t p = OraclePlan({c}, dept, item, 1, 2);
            if (p < 0)
                continue;
            shown.push_back(c);
            ASSERT_LT(r, rows.size());
            EXPECT_EQ(c, std::string(rows[r].strCode.GetString()));
            EXPECT_EQ(p, rows[r].plan.int64) << c;
            EXPECT_EQ(OracleActual({c}, dept, item, 1, 2), rows[r].actual.int64) << c;
            ++r;
        }
        EXPECT_EQ(r, rows.size());
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(OracleActual(shown, dept, item, 1, 2), total.actual.int64);
        EXPECT_EQ(OraclePlan(shown, dept, item, 1, 2), total.plan.int64);
    }
}

// 部门收支分析表 over a range starting in month 3: 期初 the net of periods 0
// to 2 on the subject's side, 借方/贷方 the months, 期末 期初 moved by them.
TEST_P(PlanReportTest, DepartmentAnalysisFourRowsPerBlock)
{
    CBranchAnalyseQuery q;
    q.subjects = Subjects({"660201", "660202", "660203", "5001"});
    q.depts = {{m_d1, "行政部"}, {m_d2, "销售部"}};
    q.nFirst = 3;
    q.nLast = 12;
    q.nFormat = 3;
    CBlockTable t;
    ASSERT_TRUE(BuildBranchAnalyseTable(*g_pDB, q, t));
    ASSERT_EQ(5u, t.blocks.size()) << "four debit subjects and 费用科目";
    EXPECT_EQ(CBlockGroup::QtyForeign, t.groups[0].kind);
    const char* const codes[] = {"660201", "660202", "660203", "5001"};
    auto sum = [&](const std::string& col, const std::string& code, LONG dept, int first, int last, int side) {
        const std::string v = side == 0 ? "(CASE WHEN s.bDirect = a.bDirect THEN s." + col + " ELSE -s." + col + " END)"
                                        : "(CASE WHEN s.bDirect = " + std::to_string(side > 0 ? 1 : 0) + " THEN s." +
                                              col + " ELSE 0 END)";
        return m_set.MoneyCell("SELECT SUM(" + v +
                               ") FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId "
                               "WHERE h.byFlag = 0 AND a.sCode = '" +
                               code + "' AND s.lDeptId = " + std::to_string(dept) + " AND h.byPeroid BETWEEN " +
                               std::to_string(first) + " AND " + std::to_string(last));
    };
    int64_t total[4][3] = {};
    for (size_t s = 0; s < 4; ++s)
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(std::string(codes[s]) + " " + std::to_string(i));
            const LONG d = q.depts[i].lId;
            for (int c = 0; c < 2; ++c) {
                const std::string col = c == 0 ? "mMoney" : "mForeign";
                const int64_t open = sum(col, codes[s], d, 0, 2, 0), debit = sum(col, codes[s], d, 3, 12, 1),
                              credit = sum(col, codes[s], d, 3, 12, -1);
                const int64_t fig[4] = {open, debit, credit, open + debit - credit};  // all debit subjects
                for (int r = 0; r < 4; ++r) {
                    const CBlockValue& v = t.blocks[s].cells[static_cast<size_t>(r)][i + 1];
                    const int64_t got = v.kind == CBlockValue::Empty ? 0 : (c == 0 ? v.a.mMoney : v.a.mFgn).int64;
                    EXPECT_EQ(fig[r], got) << col << " row " << r;
                    total[r][c] += fig[r];
                }
            }
        }
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(total[r][0], t.blocks[4].cells[static_cast<size_t>(r)][0].a.mMoney.int64) << r;
        EXPECT_EQ(total[r][1], t.blocks[4].cells[static_cast<size_t>(r)][0].a.mFgn.int64) << r;
    }
    // 660201 in department 01: 170 before March (January's transfer closed its 100), the void and
    // unposted March lines nowhere.
    EXPECT_EQ(1700000, t.blocks[0].cells[0][1].a.mMoney.int64);
    EXPECT_EQ(CBlockValue::Empty, t.blocks[0].cells[1][1].kind);
    EXPECT_DOUBLE_EQ(2.0, t.blocks[2].cells[1][1].a.dAmt);  // 660203's March quantity
    // A filter of 借方 leaves one row per block; the credit tab has none of these subjects.
    q.nFilter = 1;
    ASSERT_TRUE(BuildBranchAnalyseTable(*g_pDB, q, t));
    ASSERT_EQ(1u, t.blocks[2].rowLabels.size());
    EXPECT_EQ(600000, t.blocks[2].cells[0][1].a.mMoney.int64);
    q.nKind = 2;
    ASSERT_TRUE(BuildBranchAnalyseTable(*g_pDB, q, t));
    EXPECT_TRUE(t.blocks.empty());
}

// A chosen subject whose account is gone is left out and named; the others
// keep their order.
TEST_P(PlanReportTest, ASubjectGoneFromTheChartIsNamed)
{
    std::vector<CPlanSubject> found;
    std::vector<CString> missing;
    ASSERT_TRUE(ResolvePlanSubjects(*g_pDB, {"6602 管理费用", "9999 已删除", "6001 主营业务收入"}, found, missing));
    ASSERT_EQ(2u, found.size());
    EXPECT_STREQ("6602", found[0].strCode.GetString());
    EXPECT_FALSE(found[0].bLeaf);
    EXPECT_STREQ("6001", found[1].strCode.GetString());
    EXPECT_FALSE(found[1].bDebit);
    ASSERT_EQ(1u, missing.size());
    EXPECT_STREQ("9999 已删除", missing[0].GetString());
}

DBTEST_ENGINES(PlanReportTest);

}  // namespace
