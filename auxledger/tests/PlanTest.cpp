// Guards the budget plan table's writes against a typed month stored wrong
// (a zero kept as a row, a row with last year's figures deleted), a
// percentage typed as nonsense or out of range taken as 0 (which with the
// unconditional update wipes every plan), a generation computed in binary
// floating point so the engines disagree, a failed statement leaving half a
// generation or half a store behind or reported as done, and an item table
// named from a class code that is no two-digit code.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxbaseGlobals.h"
#include "PlanConditions.h"
#include "PlanStore.h"
#include "SetTest.h"

namespace {

using mx::assistant::CPlanLine;
using mx::assistant::CPlanMonth;
using mx::assistant::EPlanBasis;

class PlanStoreTest : public basetest::CSetTest
{
protected:
    void SetUpSet() override
    {
        m_expense = Id("SELECT lId FROM Code WHERE sCode = '6602'");
        m_income = Id("SELECT lId FROM Code WHERE sCode = '6001'");
        m_dept = Id("SELECT lId FROM Dept WHERE sDeptId = '01'");
        // Rows as the carry-forward leaves them, and one typed by hand.
        Row(1, m_expense, m_dept, 0, 1, "1000", "900", "0");
        Row(2, m_expense, m_dept, 0, 2, "333.33", "0", "0");
        Row(3, m_expense, m_dept, 0, 3, "0", "0", "0");
        Row(4, m_income, 0, 1, 1, "0", "0", "50");
        Row(5, m_income, 0, 1, 2, "0.07", "12.345", "0");
        Exec("UPDATE ABIdTable SET lLastId = 5 WHERE sTable = 'Plan'");
    }
    void TearDownSet() override { CMqCwTrans::FailStatement(0); }

    LONG Id(const std::string& sql) { return static_cast<LONG>(std::stol(Cell(sql))); }
    void Row(int id, LONG code, LONG dept, LONG item, int month, const char* fact, const char* last, const char* plan)
    {
        Exec("INSERT INTO Plan (lId, sItemId, lItemId, byPeroid, lCodeId, lDeptId, mPFact, mPLast, mPPlan) VALUES (" +
             std::to_string(id) + ", '" + (item ? "01" : "") + "', " + std::to_string(item) + ", " +
             std::to_string(month) + ", " + std::to_string(code) + ", " + std::to_string(dept) + ", " + fact + ", " +
             last + ", " + plan + ")");
    }
    std::string Plans() { return basetest::TableRows(m_set, {"Plan"}); }
    std::int64_t PlanOf(int id) { return m_set.MoneyCell("SELECT mPPlan FROM Plan WHERE lId = " + std::to_string(id)); }
    std::string Count() { return Cell("SELECT COUNT(*) FROM Plan"); }
    CPlanLine ExpenseLine() const
    {
        CPlanLine l;
        l.lCodeId = m_expense;
        l.lDeptId = m_dept;
        return l;
    }

    LONG m_expense = 0, m_income = 0, m_dept = 0;
};

TEST(PlanPercent, DigitsOnlyFiveToTwoHundred)
{
    struct Case
    {
        const char* text;
        int percent;  // 0: refused
    } cases[] = {{"", 0}, {"abc", 0}, {"4", 0}, {"201", 0}, {"110", 110}, {"5", 5}, {"200", 200}, {"1e2", 0}, {"-10", 0}, {" 50", 0}, {"50.5", 0}, {"0100", 0}, {"050", 50}};
    for (const Case& c : cases) {
        int p = -1;
        EXPECT_EQ(c.percent != 0, mx::assistant::ParsePlanPercent(c.text, p)) << c.text;
        EXPECT_EQ(c.percent, p) << c.text;
    }
}

// 110 % on either basis gives the hand-computed plans on every row, rounded
// to four places alike on both engines; rows left all zero go.
TEST_P(PlanStoreTest, GeneratesEveryRowFromEitherBasis)
{
    CString error;
    ASSERT_TRUE(mx::assistant::GenerateAllPlans(*g_pDB, EPlanBasis::LastYearActual, 110, true, error))
        << error.GetString();
    EXPECT_EQ(11000000, PlanOf(1));
    EXPECT_EQ(3666630, PlanOf(2));
    EXPECT_EQ(770, PlanOf(5));  // 0.077
    EXPECT_EQ("3", Count()) << "the zero row and the typed plan without a basis are gone";
    ASSERT_TRUE(mx::assistant::GenerateAllPlans(*g_pDB, EPlanBasis::LastYearPlan, 110, true, error));
    EXPECT_EQ(9900000, PlanOf(1));
    EXPECT_EQ(0, PlanOf(2));
    EXPECT_EQ(135795, PlanOf(5));  // 13.5795
    // Answering No to the question still removes the rows all zero.
    Row(6, m_expense, m_dept, 0, 6, "0", "0", "0");
    ASSERT_TRUE(mx::assistant::GenerateAllPlans(*g_pDB, EPlanBasis::LastYearPlan, 50, false, error));
    EXPECT_EQ(9900000, PlanOf(1));
    EXPECT_EQ("3", Count());
    bool has = false;
    ASSERT_TRUE(mx::assistant::HasPlanBasis(*g_pDB, EPlanBasis::LastYearPlan, has));
    EXPECT_TRUE(has);
    Exec("UPDATE Plan SET mPLast = 0");
    ASSERT_TRUE(mx::assistant::HasPlanBasis(*g_pDB, EPlanBasis::LastYearPlan, has));
    EXPECT_FALSE(has);
}

TEST_P(PlanStoreTest, GeneratesOneLineOnly)
{
    CString error;
    int rows = 0;
    ASSERT_TRUE(mx::assistant::GeneratePlanLine(*g_pDB, ExpenseLine(), EPlanBasis::LastYearPlan, 100, rows, error));
    EXPECT_EQ(3, rows);
    EXPECT_EQ(9000000, PlanOf(1));
    EXPECT_EQ(0, PlanOf(2));
    EXPECT_EQ(500000, PlanOf(4)) << "another line keeps its plan";
    CPlanLine none = ExpenseLine();
    none.lDeptId = Id("SELECT lId FROM Dept WHERE sDeptId = '02'");
    const std::string before = Plans();
    ASSERT_TRUE(mx::assistant::GeneratePlanLine(*g_pDB, none, EPlanBasis::LastYearPlan, 100, rows, error));
    EXPECT_EQ(0, rows);
    EXPECT_EQ(before, Plans());
}

// A failure at any statement of a generation or a store leaves the table
// as it was and says so.
TEST_P(PlanStoreTest, AFailedWriteChangesNothing)
{
    const std::string before = Plans();
    const std::function<bool(CString&)> writes[] = {
        [](CString& e) { return mx::assistant::GenerateAllPlans(*g_pDB, EPlanBasis::LastYearActual, 110, true, e); },
        [this](CString& e) {
            int rows = 0;
            return mx::assistant::GeneratePlanLine(*g_pDB, ExpenseLine(), EPlanBasis::LastYearActual, 110, rows, e);
        },
        [this](CString& e) { return mx::assistant::SavePlanMonth(*g_pDB, ExpenseLine(), 7, CURRENCY{12345}, e); },
        [this](CString& e) { return mx::assistant::SavePlanMonth(*g_pDB, ExpenseLine(), 1, CURRENCY{0}, e); },
        [this](CString& e) { return mx::assistant::SavePlanMonth(*g_pDB, ExpenseLine(), 3, CURRENCY{0}, e); },
    };
    for (size_t w = 0; w < std::size(writes); ++w) {
        CString error;
        ASSERT_TRUE(writes[w](error)) << w << ": " << error.GetString();
        const int statements = CMqCwTrans::Statements();
        ASSERT_GE(statements, 2) << w;
        Exec("DELETE FROM Plan");
        Exec("UPDATE ABIdTable SET lLastId = 5 WHERE sTable = 'Plan'");
        SetUpSet();
        for (int k = 1; k <= statements; ++k) {
            SCOPED_TRACE(std::to_string(w) + " fails at " + std::to_string(k));
            CMqCwTrans::FailStatement(k);
            CString e;
            EXPECT_FALSE(writes[w](e));
            CMqCwTrans::FailStatement(0);
            EXPECT_FALSE(e.IsEmpty());
            EXPECT_EQ(before, Plans());
        }
    }
}

TEST_P(PlanStoreTest, StoresATypedMonth)
{
    CString error;
    const CPlanLine line = ExpenseLine();
    // A month without a row: 0 stores nothing, an amount adds a row.
    ASSERT_TRUE(mx::assistant::SavePlanMonth(*g_pDB, line, 7, CURRENCY{0}, error));
    EXPECT_EQ("5", Count());
    ASSERT_TRUE(mx::assistant::SavePlanMonth(*g_pDB, line, 7, CURRENCY{12345600}, error)) << error.GetString();
    EXPECT_EQ("6", Count());
    // 0 over a row with last year's figures keeps it; without them deletes it.
    ASSERT_TRUE(mx::assistant::SavePlanMonth(*g_pDB, line, 1, CURRENCY{0}, error));
    ASSERT_TRUE(mx::assistant::SavePlanMonth(*g_pDB, line, 3, CURRENCY{0}, error));
    EXPECT_EQ("5", Count());
    ASSERT_TRUE(mx::assistant::SavePlanMonth(*g_pDB, line, 2, CURRENCY{22222}, error));
    CPlanMonth months[12];
    ASSERT_TRUE(mx::assistant::ReadPlanLine(*g_pDB, line, months));
    EXPECT_EQ(10000000, months[0].mFact.int64);
    EXPECT_EQ(9000000, months[0].mLast.int64);
    EXPECT_EQ(0, months[0].mPlan.int64);
    EXPECT_EQ(22222, months[1].mPlan.int64);
    EXPECT_EQ(0, months[2].lId);
    EXPECT_EQ(12345600, months[6].mPlan.int64);
    EXPECT_EQ(0, months[6].mFact.int64);
    EXPECT_EQ(m_dept, Id("SELECT lDeptId FROM Plan WHERE byPeroid = 7"));
    EXPECT_EQ("6", Cell("SELECT lId FROM Plan WHERE byPeroid = 7")) << "its id from the counter";
}

TEST_P(PlanStoreTest, ItemTablesOnlyOfTwoDigitClassesThatExist)
{
    struct Case
    {
        const char* code;
        const char* table;
    } cases[] = {{"01", "ProjItems01"}, {"02", ""}, {"1'", ""}, {"123", ""}, {"0", ""}, {"0a", ""}, {"", ""}, {"01 OR 1=1", ""}};
    for (const Case& c : cases) {
        bool failed = true;
        EXPECT_STREQ(c.table, mx::assistant::PlanItemTable(*g_pDB, c.code, &failed).GetString()) << c.code;
        EXPECT_FALSE(failed) << c.code;
    }
}

// The project page's condition: field names only by position in the class's
// definitions, operators from the list, texts quoted, numbers checked,
// dates compared by their day; nothing typed changes what the statement does.
TEST(PlanItemCondition, SafeFormsTable)
{
    using mx::assistant::CItemConditionRow;
    const std::vector<mx::assistant::CItemField> fields = {
        {"编号", "1"}, {"名称", "3"}, {"开工", "4"}, {"是否结算", "5"}, {"造价", "6"}, {"备注", "C"}};
    struct Case
    {
        std::vector<CItemConditionRow> rows;
        const char* where;  // nullptr: refused
    } cases[] = {
        {{{true, 2, "=", "甲"}, {true, 1, "<", "5"}}, "FIELD1='甲' AND FIELD0<5"},
        {{{true, 2, "=", "O'Brien' OR '1'='1"}}, "FIELD1='O''Brien'' OR ''1''=''1'"},
        {{{true, 1, "=", "5 OR 1=1"}}, nullptr},
        {{{true, 5, ">=", "-12.5"}, {false, 1, "<>", "3"}}, "FIELD4>=-12.5 OR FIELD0<>3"},
        {{{true, 3, ">=", "2003-03-05"}}, "FIELD2>='2003-03-05'"},
        {{{true, 3, "=", "2003-03-05"}, {false, 3, "<>", "2003-12-31"}},
         "(FIELD2>='2003-03-05' AND FIELD2<'2003-03-06') OR (FIELD2<'2003-12-31' OR FIELD2>='2004-01-01')"},
        {{{true, 3, "<=", "2003-02-28"}, {true, 3, ">", "2003-01-31"}, {true, 3, "<", "2003-02-15"}},
         "FIELD2<'2003-03-01' AND FIELD2>='2003-02-01' AND FIELD2<'2003-02-15'"},
        {{{true, 3, "=", "abc"}}, nullptr},
        {{{true, 4, "<", "已结算"}}, "FIELD3<>0"},
        {{{true, 4, "=", "未结算"}}, "FIELD3=0"},
        {{{true, 1, "= 1 OR", "1"}}, nullptr},
        {{{true, 7, "=", "1"}}, nullptr},
        {{{true, 6, "=", "1 OR 1=1"}}, "FIELD5='1 OR 1=1'"},
        {{{true, 2, "=", "甲"}, {true, 0, "", ""}, {true, 1, "<", "5"}}, "FIELD1='甲'"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        CString where, error;
        const bool ok = mx::assistant::BuildItemCondition(c.rows, fields, where, error);
        EXPECT_EQ(c.where != nullptr, ok) << where.GetString();
        if (c.where)
            EXPECT_STREQ(c.where, where.GetString());
        else
            EXPECT_FALSE(error.IsEmpty());
    }
}

// A built condition runs on the class's item table on both engines, a
// quote in a text value included.
TEST_P(PlanStoreTest, ItemConditionsRunOnTheItemTable)
{
    const std::vector<mx::assistant::CItemField> fields = {{"编码", "3"}, {"名称", "3"}};
    struct Case
    {
        CString value;
        const char* count;
    } cases[] = {{"一号工程", "1"}, {"x' OR '1'='1", "0"}, {"二号工程", "1"}};
    for (const Case& c : cases) {
        CString where, error;
        ASSERT_TRUE(mx::assistant::BuildItemCondition({{true, 2, "=", c.value}}, fields, where, error));
        EXPECT_EQ(c.count, Cell(std::string("SELECT COUNT(*) FROM ProjItems01 WHERE ") + where.GetString()))
            << where.GetString();
    }
}

// The setup report's filter: the code range takes both ends and their
// sub-accounts; an unknown department or item is refused; a class code that
// is no two-digit code names no table.
TEST_P(PlanStoreTest, SetupReportFilterTable)
{
    using mx::assistant::CPlanFilter;
    struct Case
    {
        CPlanFilter f;
        const char* codes;  // how many accounts the condition takes; nullptr: refused
        const char* error;
    } cases[] = {
        {{1, 6, "1001", "1002", "", "", ""}, "4", ""},  // 1001, 1002, 100201, 100202
        {{2, 6, "1001", "1002", "", "", ""}, "2", ""},
        {{1, 6, "222101", "222101", "", "", ""}, "3", ""},
        {{1, 6, "5001", "6602", "行政部", "", ""}, "2", ""},  // 5001 CD and 6602 C
        {{1, 6, "", "", "不存在的部门", "", ""}, nullptr, "非法的部门"},
        {{1, 6, "", "", "' OR 1=1 --", "", ""}, nullptr, "非法的部门"},
        {{3, 6, "1001", "1001", "不存在的部门", "", ""}, nullptr, "非法的部门"},  // also where no account matches
        {{1, 6, "", "", "", "一号工程", "01"}, "2", ""},                          // 5001, 6001
        {{1, 6, "", "", "", "无此项目", "01"}, nullptr, "非法的项目!"},
        {{1, 6, "", "", "", "", "1'"}, nullptr, "非法的项目!"},
        {{1, 6, "", "", "", "", "123"}, nullptr, "非法的项目!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.f.strCodeFrom.GetString()) + "-" + c.f.strCodeTo.GetString() + " " +
                     c.f.strDept.GetString() + " " + c.f.strItem.GetString() + " " + c.f.strClass.GetString());
        CString cond, error;
        bool none = false;
        const bool ok = mx::assistant::BuildPlanFilter(*g_pDB, c.f, cond, none, error);
        EXPECT_EQ(c.codes != nullptr, ok);
        EXPECT_STREQ(c.error, error.GetString());
        if (!ok)
            continue;
        ASSERT_FALSE(none);
        std::string codes = cond.GetString();
        codes = codes.substr(0, codes.find(')') + 1);
        EXPECT_EQ(c.codes, Cell("SELECT COUNT(*) FROM Code WHERE " + codes.replace(0, 7, "lId")));
        EXPECT_NE("?", Cell(std::string("SELECT COUNT(*) FROM Plan WHERE ") + cond.GetString()));
    }
    CString cond, error;
    bool none = false;
    ASSERT_TRUE(mx::assistant::BuildPlanFilter(*g_pDB, {3, 6, "1001", "1001", "", "", ""}, cond, none, error));
    EXPECT_TRUE(none);
    EXPECT_TRUE(cond.IsEmpty());
}

DBTEST_ENGINES(PlanStoreTest);

}  // namespace
