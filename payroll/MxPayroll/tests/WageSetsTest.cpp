// Guards against a wage set creation that leaves rows, a data table or a
// GzAccount row of its id behind when it fails, copies model rows in the
// locale's number form, misses the template's rows or the departments
// chosen, or a deletion that leaves a year database behind or deletes the
// GzAccount row before every year is clear; and the business period rules.
#include "GzDeptManageDlg.h"
#include "GzWageSets.h"
#include "MqCwTrans.h"
#include "OleDateTime.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

TEST(GzWageSetRules, BusinessPeriodAndDenominations)
{
    struct Case
    {
        int y0, m0, y1, m1, y, m;
        const char* message;
    };
    const Case cases[] = {
        {2003, 5, 2003, 5, 2003, 5, ""},
        {2003, 5, 2003, 5, 2003, 6, "业务时间月份不对，应该是5月！"},
        {2003, 3, 2003, 6, 2003, 7, "业务时间月份不对，应该是3月——6月！"},
        {2003, 3, 2003, 6, 2004, 1, "业务时间年份不对，应该是2003年！"},
        {2003, 11, 2004, 2, 2003, 11, ""},
        {2003, 11, 2004, 2, 2004, 2, ""},
        {2003, 11, 2004, 2, 2003, 10, "业务时间月份不对，应该是11月——12月"},
        {2003, 11, 2004, 2, 2004, 3, "业务时间月份不对，应该是1月——2月"},
        {2003, 12, 2004, 1, 2003, 11, "业务时间月份不对，应该是12月"},
        {2003, 12, 2004, 1, 2004, 2, "业务时间月份不对，应该是1月"},
        {2002, 3, 2004, 2, 2001, 5, "业务时间年份不对，应该是2002年——2004年！"},
        {2002, 3, 2004, 2, 2003, 1, ""},
    };
    for (const Case& c : cases) {
        const CString m = GzCheckBusinessPeriod(COleDateTime(c.y0, c.m0, 1, 0, 0, 0), COleDateTime(c.y1, c.m1, 1, 0, 0, 0),
                                                c.y, c.m);
        EXPECT_STREQ(m.GetString(), c.message) << c.y << "-" << c.m;
    }
    EXPECT_EQ(GzSelectMoneyOf(FALSE, 2), 8191);
    EXPECT_EQ(GzSelectMoneyOf(TRUE, 2), 7680);
    EXPECT_EQ(GzSelectMoneyOf(TRUE, 1), 8128);
    EXPECT_EQ(GzSelectMoneyOf(TRUE, 0), 8184);
}

class PayrollWageSets : public PayrollBoundTest
{
protected:
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        PayrollBoundTest::TearDown();
    }
    // What a wage set has anywhere: its GzAccount row, its rows in the year
    // tables and its data table, as one text.
    std::string Traces(int id)
    {
        std::string out = "account " + set.SettingsCell("SELECT COUNT(*) FROM GzAccount WHERE lAccountId = " +
                                                        std::to_string(id));
        for (const char* t : {"GzBankName", "GzFormula", "GzSetItem", "GzPersonType", "GzFtKm", "GzFtSum", "GzItemOrder",
                              "GzMonthStatus", "GzSdsItem", "GzSdsSlb", "GzDept"})
            out += std::string(" ") + t + " " +
                   set.YearCell(std::string("SELECT COUNT(*) FROM ") + t + " WHERE lAccountId = " + std::to_string(id));
        out += " data " + set.YearCell("SELECT COUNT(*) FROM GzData" + std::to_string(id));
        return out;
    }
    GzNewWageSet Spec(const char* name)
    {
        GzNewWageSet s;
        s.sName = name;
        s.nYear = 2003;
        s.nMonth = 4;
        s.lKouVal = 1;
        return s;
    }
};

TEST_P(PayrollWageSets, CreationWithModelRowsTemplateAndDepartments)
{
    const std::string none = Traces(3);
    EXPECT_EQ(Traces(2), "account 0 GzBankName 0 GzFormula 0 GzSetItem 0 GzPersonType 0 GzFtKm 0 GzFtSum 0 GzItemOrder 0 "
                         "GzMonthStatus 0 GzSdsItem 0 GzSdsSlb 0 GzDept 0 data ?");
    CGzDeptChoice depts;
    ASSERT_TRUE(depts.Load(FALSE));
    depts.depts[0].checked = true;  // 行政部
    GzNewWageSet spec = Spec("新工资套");
    spec.pDepts = &depts;
    LONG id = -1;
    CString error;
    ASSERT_TRUE(GzCreateWageSet(spec, id, error)) << error.GetString();
    EXPECT_EQ(id, 2);
    EXPECT_EQ(Traces(2), "account 1 GzBankName 1 GzFormula 3 GzSetItem 6 GzPersonType 1 GzFtKm 1 GzFtSum 48 "
                         "GzItemOrder 6 GzMonthStatus 12 GzSdsItem 1 GzSdsSlb 9 GzDept 1 data 0");
    EXPECT_EQ(set.SettingsCell("SELECT lSelectMoney FROM GzAccount WHERE lAccountId = 2"), "8128");
    EXPECT_EQ(set.YearCell("SELECT sFormula FROM GzFormula WHERE lAccountId = 2 AND lItemId = 11"), "代扣税");
    EXPECT_EQ(std::atof(set.YearCell("SELECT fRate FROM GzSdsSlb WHERE lAccountId = 2 AND lId = 3").c_str()), 15);
    EXPECT_EQ(std::atof(set.YearCell("SELECT mOutPluslay FROM GzSdsItem WHERE lAccountId = 2").c_str()), 3200);
    EXPECT_EQ(set.YearCell("SELECT sDeptName FROM GzDept WHERE lAccountId = 2"), "行政部");
    // The formulas in calculation order from 0, as the formula page reads
    // them by row.
    const auto orders = [&](LONG wageSet) {
        std::string all;
        for (const char* item : {"10", "11", "12"})
            all += set.YearCell("SELECT lOrder FROM GzFormula WHERE lAccountId = " + std::to_string(wageSet) +
                                " AND lItemId = " + item) +
                   ";";
        return all;
    };
    EXPECT_EQ(orders(2), "0;1;2;");
    const int statements = CMqCwTrans::Statements();
    ASSERT_GT(statements, 90);

    // A failure at the first, a middle, the last statement or the commit
    // leaves nothing of the id; the next attempt gets the same id.
    for (const int k : {1, statements / 2, statements - 1, statements}) {
        SCOPED_TRACE(k);
        CMqCwTrans::FailStatement(k);
        LONG failed = -1;
        GzNewWageSet again = Spec("失败");
        again.pDepts = &depts;
        EXPECT_FALSE(GzCreateWageSet(again, failed, error));
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(error, "数据库创建失败!");
        EXPECT_EQ(Traces(3), none);
    }
    // With a template: its parameters, items with their columns and the
    // next display orders, its formulas and banks in place of the model's.
    GzNewWageSet t = Spec("模板工资套");
    t.sTemplate = "企业工资";
    t.sTemplateIni = (std::string(std::getenv("MX_BIN_DIR")) + "/../Template.ini").c_str();
    ASSERT_TRUE(GzCreateWageSet(t, id, error)) << error.GetString();
    EXPECT_EQ(id, 3);
    EXPECT_EQ(set.SettingsCell("SELECT lAccountLen FROM GzAccount WHERE lAccountId = 3"), "19");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzSetItem WHERE lAccountId = 3"), "11");
    EXPECT_EQ(set.YearCell("SELECT lOrder FROM GzItemOrder WHERE lAccountId = 3 AND lItemId = 19"), "11");
    EXPECT_EQ(set.YearCell("SELECT sFormula FROM GzFormula WHERE lAccountId = 3 AND lItemId = 10"),
              "基本工资+岗位工资+奖金");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzBankName WHERE lAccountId = 3"), "1");
    EXPECT_EQ(orders(3), "0;1;2;");
    EXPECT_EQ(set.YearCell("SELECT COUNT(F_19) FROM GzData3"), "0");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzPersonType WHERE lAccountId = 3"), "3");
}

// The first wage set of a year database makes the persons' information
// table, which every person's insert writes.
TEST_P(PayrollWageSets, TheFirstWageSetOfAYearMakesThePersonsInformationTable)
{
    const LONG account = g_pGzDB->GetAccount();
    g_pGzDB->ClearAccount();
    ASSERT_EQ(g_pGzDB->GzExecuteSQL("DROP TABLE GzPsnAssMsg"), 0);
    g_pGzDB->SetAccount(account);
    ASSERT_EQ(set.YearCell("SELECT COUNT(*) FROM GzPsnAssMsg"), "?");
    LONG id = -1;
    CString error;
    ASSERT_TRUE(GzCreateWageSet(Spec("第一工资套"), id, error)) << error.GetString();
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzPsnAssMsg"), "0");
    ASSERT_TRUE(GzCreateWageSet(Spec("第二工资套"), id, error)) << error.GetString();
    EXPECT_EQ(id, 3) << "the table of the first is the second's";
}

TEST_P(PayrollWageSets, DeletionFromEveryYear)
{
    LONG id = -1;
    CString error;
    ASSERT_TRUE(GzCreateWageSet(Spec("三年工资套"), id, error)) << error.GetString();
    // Two more years of the ledger account set hold the wage set too.
    basetest::CAccountSet later[2];
    const std::string accId = set.SettingsCell("SELECT sAccId FROM zAccountM WHERE lId = 1");
    for (int i = 0; i < 2; ++i) {
        later[i].YearOnly();
        ASSERT_TRUE(later[i].Create(Engine(Pg()), set.Set().Folder(), 2004 + i))
            << later[i].Year().GetErrorInfo();
        ASSERT_EQ(later[i].YearName(), GzYearDatabaseName(accId.c_str(), 2004 + i).GetString());
        char buffer[64] = {};
        char* p = buffer;
        ASSERT_TRUE(g_pGzDB->OpenRemoteSql(later[i].YearName().c_str(), p, GetProductKey()));
        g_pGzDB->ClearAccount();
        ASSERT_EQ(g_pGzDB->GzExecuteSQL("CREATE TABLE GzData2 (lAccountId INTEGER, lId INTEGER)"), 0);
        ASSERT_EQ(g_pGzDB->GzExecuteSQL("INSERT INTO GzSetItem (lAccountId, lId, lItemId, sName, iStyle, lLength, "
                                        "iProp) VALUES (2, 1, 1, '代扣税', 8, 10, 1)"),
                  0);
        g_pGzDB->SetAccount(1);
        g_pGzDB->CloseDB(buffer);
    }
    g_pGzDB->SelectDB(g_lpszDataDBId);
    ASSERT_TRUE(Exec("UPDATE GzAccount SET dOperateTime = '2005-03-01 00:00:00' WHERE lAccountId = 2"));
    auto remaining = [&](int i) {
        return std::atoi(later[i].Cell("SELECT COUNT(*) FROM GzSetItem WHERE lAccountId = 2").c_str());
    };
    // A failing year keeps the GzAccount row: the run can be repeated.
    CMqCwTrans::FailStatement(1);
    EXPECT_FALSE(GzDeleteWageSet(2, error));
    CMqCwTrans::FailStatement(0);
    EXPECT_EQ(set.SettingsCell("SELECT COUNT(*) FROM GzAccount WHERE lAccountId = 2"), "1");
    EXPECT_EQ(remaining(1), 1);
    ASSERT_TRUE(GzDeleteWageSet(2, error)) << error.GetString();
    EXPECT_EQ(set.SettingsCell("SELECT COUNT(*) FROM GzAccount WHERE lAccountId = 2"), "0");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzSetItem WHERE lAccountId = 2"), "0");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzData2"), "?");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(remaining(i), 0);
        EXPECT_NE(later[i].Cell("SELECT COUNT(*) FROM GzData2"), "0") << "the data table is dropped";
    }
    // Wage set 1 is untouched.
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzSetItem WHERE lAccountId = 1"), "6");
}

DBTEST_ENGINES(PayrollWageSets);

}  // namespace
