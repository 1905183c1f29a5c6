// Guards against a wage calculation that rounds money the binary way (1024.08
// + 0.12 cut to 1024.10) or ties to even, taxes by the wrong bracket or
// deduction, forgets the rate of a foreign-currency set, keeps a stopped
// person's tax row, reads a name from the wrong row, or marks a month
// calculated when a person's values were not stored. Expected figures are
// worked out by hand and read back with plain SQL.
#include <cstdlib>
#include <optional>

#include "GzCalc.h"
#include "GzFormula.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

class PayrollCalc : public PayrollBoundTest
{
protected:
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(set.AddDept(1, "01", "生产部"));
        ASSERT_TRUE(set.AddDept(2, "0101", "一车间"));
        ASSERT_TRUE(set.AddPerson(1, "001", "张三", 2));
        ASSERT_TRUE(set.AddPerson(2, "002", "李四", 1));
        ASSERT_TRUE(set.AddItem(4, "基本", 8, 0));
        ASSERT_TRUE(set.AddItem(5, "八分之一", 8, 2));
        ASSERT_TRUE(set.AddItem(6, "备注", 0, 2));
        ASSERT_TRUE(Formulas({{10, "基本"}, {11, "代扣税"}, {12, "应发合计-扣款合计"}, {5, "基本/8"}}));
    }
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        PayrollBoundTest::TearDown();
    }

    bool Year(const std::string& sql)
    {
        const LONG id = g_pGzDB->GetAccount();
        g_pGzDB->ClearAccount();
        const int rc = g_pGzDB->GzExecuteSQL(sql.c_str());
        g_pGzDB->SetAccount(id);
        return rc == 0;
    }
    bool Formulas(const std::vector<std::pair<int, std::string>>& rows)
    {
        if (!Year("DELETE FROM GzFormula WHERE lAccountId = 1"))
            return false;
        int n = 0;
        for (const auto& [item, text] : rows) {
            ++n;
            if (!Year("INSERT INTO GzFormula (lAccountId, lId, lItemId, sFormula, lOrder, sFormulaEx) VALUES (1, " +
                      std::to_string(n) + ", " + std::to_string(item) + ", " +
                      CMqCwDB::SQLQuote(text.c_str()).GetString() + ", " + std::to_string(n) + ", '')"))
                return false;
        }
        return true;
    }
    bool WageSet(const std::string& assignments)
    {
        return Exec("UPDATE GzAccount SET " + assignments + " WHERE lAccountId = 1");
    }
    // A cell of person p's row of month 4; nullopt for NULL.
    std::optional<double> Cell(const std::string& column, int person = 1)
    {
        const std::string v = set.YearCell("SELECT " + column + " FROM GzData1 WHERE lAccountId = 1 AND iMonth = 4 "
                                                                "AND lPersonId = " +
                                           std::to_string(person));
        if (v == "NULL")
            return std::nullopt;
        return std::atof(v.c_str());
    }
    std::string Sds(const std::string& column, int person = 1)
    {
        return set.YearCell("SELECT " + column + " FROM GzSds WHERE lAccountId = 1 AND iMonth = 4 AND lPersonId = " +
                            std::to_string(person));
    }
    BOOL CalcOne(LONG person = 1)
    {
        return CalcPersonWage(person, GetCurrentWageSet(), nullptr, nullptr, 0, nullptr, -1.0, nullptr);
    }
    std::vector<std::string> Texts(const mx::CMessageBoxResponder& r)
    {
        std::vector<std::string> out;
        for (const auto& b : r.Boxes())
            out.push_back(b.text.GetString());
        return out;
    }
};

void ExpectMoney(const std::optional<double>& got, std::optional<double> want, const char* what)
{
    ASSERT_EQ(got.has_value(), want.has_value()) << what;
    if (want) {
        EXPECT_NEAR(*got, *want, 0.0001) << what;
    }
}

TEST_P(PayrollCalc, RoundingToTheUnitInCents)
{
    struct Case
    {
        const char* base;
        const char* carried;  // F_2
        int koul, code;
        double net;                  // F_12
        std::optional<double> rest;  // F_3
    };
    const Case cases[] = {
        {"1234.56", "0.30", 1, 0, 1234.8, 0.06},
        {"1234.56", "0.30", 1, 1, 1234, 0.86},
        {"1234.56", "0.30", 1, 2, 1230, 4.86},
        {"-12.34", "0", 1, 1, -12, -0.34},
        {"1024.08", "0.12", 1, 0, 1024.2, 0},
        {"0.7", "0.1", 1, 0, 0.8, 0},
        {"1234.56", "0.30", 0, 1, 1234.86, std::nullopt},
    };
    mx::CMessageBoxResponder responder([](const CString&) {});
    for (int i = 0; i < 8; ++i)
        responder.Push(IDOK);
    ASSERT_TRUE(WageSet("bKous = 0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.carried + " code " + std::to_string(c.code));
        ASSERT_TRUE(WageSet("bKoul = " + std::to_string(c.koul) + ", lKouVal = " + std::to_string(c.code)));
        ASSERT_TRUE(set.SetValue(1, 4, 4, c.base));
        ASSERT_TRUE(set.SetValue(1, 2, 4, c.carried));
        ASSERT_TRUE(CalcOne());
        ExpectMoney(Cell("F_12"), c.net, "F_12");
        ExpectMoney(Cell("F_3"), c.rest, "F_3");
        ExpectMoney(Cell("F_1"), std::nullopt, "F_1 without tax");
    }
    // 0.125 is written 0.13 (half away from zero, not to even).
    ASSERT_TRUE(set.SetValue(1, 4, 4, "1"));
    ASSERT_TRUE(CalcOne());
    ExpectMoney(Cell("F_5"), 0.13, "F_5");
    // The negative net pay said so once per call.
    EXPECT_EQ(Texts(responder), std::vector<std::string>{"出现负的数据！"});
}

TEST_P(PayrollCalc, IncomeTaxByTheBrackets)
{
    // The model brackets: (0, 500] 5 %/0, (500, 2000] 10 %/25, (2000, 5000]
    // 15 %/125; deductions 800 and, for others than 中方人员, 3200.
    struct Case
    {
        const char* what;
        const char* base;
        int country, stop, taxed, setTaxed;
        double rate;  // 0: the set is in 人民币
        std::optional<double> f1;
        bool row;
        double inSum, taxable, bracket, tax, wbTax;
    };
    const Case cases[] = {
        {"V 5000, D 800", "5000", 1, 0, 1, 1, 0, 505.00, true, 5000, 4200, 15, 505.00, 505.00},
        {"T on a bound", "2800", 1, 0, 1, 1, 0, 175.00, true, 2800, 2000, 10, 175.00, 175.00},
        {"T at the lowest bound", "800", 1, 0, 1, 1, 0, 0.00, true, 800, 0, 0, 0, 0},
        {"foreign", "1000", 0, 0, 1, 1, 8.27, 62.33, true, 8270.00, 4270.00, 15, 515.50, 62.33},
        {"stopped", "5000", 1, 1, 1, 1, 0, 505.00, false, 0, 0, 0, 0, 0},
        {"person not taxed", "5000", 1, 0, 0, 1, 0, std::nullopt, false, 0, 0, 0, 0, 0},
        {"tax off", "5000", 1, 0, 1, 0, 0, std::nullopt, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A tax row of an earlier case is there: the update path too.
        ASSERT_TRUE(WageSet(std::string("bKoul = 0, bKous = ") + std::to_string(c.setTaxed) +
                            ", sMoneyType = " + (c.rate > 0 ? "'美元:$'" : "'人民币:￥'")));
        ASSERT_TRUE(Year("UPDATE GzMonthStatus SET dbRate = " + std::string(c.rate > 0 ? "8.27" : "1") +
                         " WHERE lAccountId = 1 AND iMonth = 4"));
        ASSERT_TRUE(Year("UPDATE GzPerson SET bCountry = " + std::to_string(c.country) + ", bStop = " +
                         std::to_string(c.stop) + ", bTax = " + std::to_string(c.taxed) +
                         " WHERE lAccountId = 1 AND lPersonId = 1"));
        ASSERT_TRUE(set.SetValue(1, 4, 4, c.base));
        ASSERT_TRUE(CalcOne());
        ExpectMoney(Cell("F_1"), c.f1, "F_1");
        // Net pay saw the tax of this run.
        ExpectMoney(Cell("F_12"), std::atof(c.base) - c.f1.value_or(0), "F_12");
        EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzSds WHERE lAccountId = 1 AND iMonth = 4"), c.row ? "1" : "0");
        if (!c.row)
            continue;
        EXPECT_NEAR(std::atof(Sds("mInSum").c_str()), c.inSum, 0.0001);
        EXPECT_NEAR(std::atof(Sds("mInComForTax").c_str()), c.taxable, 0.0001);
        EXPECT_NEAR(std::atof(Sds("fTaxRate").c_str()), c.bracket, 0.0001);
        EXPECT_NEAR(std::atof(Sds("mTax").c_str()), c.tax, 0.0001);
        EXPECT_NEAR(std::atof(Sds("mWbTax").c_str()), c.wbTax, 0.0001);
        EXPECT_NEAR(std::atof(Sds("mInSumWb").c_str()), std::atof(c.base), 0.0001);
        EXPECT_NEAR(std::atof(Sds("fWbRate").c_str()), c.rate > 0 ? 8.27 : 1, 1e-9);
        EXPECT_EQ(Sds("sArticle"), "工资薪金所得");
    }
}

TEST_P(PayrollCalc, NamesOfAPerson)
{
    ASSERT_TRUE(Year("ALTER TABLE GzPsnAssMsg ADD M_1 VARCHAR(20) NULL"));
    ASSERT_TRUE(Year("ALTER TABLE GzPsnAssMsg ADD M_2 VARCHAR(20) NULL"));
    ASSERT_TRUE(Year("INSERT INTO GzPsnAssProp (lAccountId, lId, sMsgName, iMsgStyle, lorder, lLen, sContent) "
                     "VALUES (1, 1, '工龄', 3, 1, 10, ''), (1, 2, '学历', 1, 2, 10, '本科;大专')"));
    ASSERT_TRUE(Year("UPDATE GzPsnAssMsg SET M_1 = '12', M_2 = '本科' WHERE lAccountId = 1 AND lPersonId = 1"));
    ASSERT_TRUE(Year("DELETE FROM GzPsnAssMsg WHERE lAccountId = 1 AND lPersonId = 2 AND iMonth = 4"));
    ASSERT_TRUE(set.SetValue(1, 6, 4, "abc"));
    ASSERT_TRUE(set.SetValue(1, 4, 4, "3000"));
    struct Case
    {
        LONG person;
        const char* name;
        int answer;
        const char* value;
    };
    const Case cases[] = {
        {1, "部门", 1, "[一车间],[生产部]"},
        {2, "部门", 1, "[生产部]"},
        {1, "人员类别", 1, "[无类别]"},
        {1, "工龄", 0, "12"},
        {1, "学历", 1, "[本科]"},
        {2, "工龄", 0, "0"},  // no information row of the month
        {2, "学历", 1, "[]"},
        {1, "基本", 0, "3000"},
        {2, "基本", 0, "0"},
        {1, "备注", 1, "[abc]"},
        {1, "未知", -1, ""},
        {9, "基本", -1, ""},  // no row of the month
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.person));
        g_lCalcPersonId = c.person;
        CString value;
        EXPECT_EQ(ResolveFormulaName(c.name, value), c.answer);
        // Numbers as the engine reads them; money cells carry the engine's
        // own decimals.
        if (c.answer == 0) {
            EXPECT_DOUBLE_EQ(std::atof(value.GetString()), std::atof(c.value)) << value.GetString();
        } else if (c.answer == 1) {
            EXPECT_STREQ(value.GetString(), c.value);
        }
    }
    // The names inside a calculation: a workshop is under its department.
    ASSERT_TRUE(Formulas({{5, "IF(部门=[一车间] AND 工龄>10,工龄*100,1)"}, {10, "基本+八分之一"}}));
    ASSERT_TRUE(WageSet("bKous = 0"));
    ASSERT_TRUE(CalcOne(1));
    ExpectMoney(Cell("F_5"), 1200, "F_5");
    ExpectMoney(Cell("F_10"), 4200, "F_10 saw F_5 of this run");
}

// The notified values of a run.
std::vector<std::string>& Notified()
{
    static std::vector<std::string> calls;
    return calls;
}
int Record(LONG person, int item, double value)
{
    Notified().push_back(std::to_string(person) + ":" + std::to_string(item) + "=" + std::to_string(value));
    return 1;
}

TEST_P(PayrollCalc, MonthRunAndItsFailures)
{
    ASSERT_TRUE(set.SetValue(1, 4, 4, "5000"));
    ASSERT_TRUE(set.SetValue(2, 4, 4, "2800"));
    const std::string flags = "SELECT bCalBz + bSumBz FROM GzMonthStatus WHERE lAccountId = 1 AND iMonth = 4";
    {
        Notified().clear();
        mx::CMessageBoxResponder responder([](const CString&) {});
        ASSERT_TRUE(RecalculateMonth(Record));
        EXPECT_TRUE(responder.Boxes().empty());
        EXPECT_EQ(set.YearCell(flags), "2");
        ExpectMoney(Cell("F_12", 1), 4495, "F_12 of 1");
        ExpectMoney(Cell("F_12", 2), 2625, "F_12 of 2");
        // Per person: item 10, the tax, 11, 12 and 5.
        ASSERT_EQ(Notified().size(), 10u);
        EXPECT_EQ(Notified()[1], "1:1=505.000000");
        EXPECT_EQ(Notified()[8], "2:12=2625.000000");
    }
    ASSERT_TRUE(Year("UPDATE GzMonthStatus SET bCalBz = 0, bSumBz = 0 WHERE lAccountId = 1"));
    ASSERT_TRUE(set.SetValue(1, 4, 4, "6000"));
    ASSERT_TRUE(set.SetValue(2, 4, 4, "7000"));
    struct Fault
    {
        const char* what;
        int failAt;           // statement of the month's transaction
        const char* formula;  // of item 10
        const char* month;    // statement run before
        std::vector<std::string> boxes;
    };
    const Fault faults[] = {
        // The month's transaction: the persons' writes (one text for up to
        // some hundred persons), the flags, the commit.
        {"the persons' writes", 1, "基本", "", {"计算错误，和主管联系", "计算出错，请检查公式的是否正确！"}},
        {"the flags", 2, "基本", "", {"计算错误，和主管联系", "计算出错，请检查公式的是否正确！"}},
        {"the commit", 3, "基本", "", {"计算错误，和主管联系", "计算出错，请检查公式的是否正确！"}},
        {"a formula error", 0, "基本+未知", "", {"表达式\"未知\"错误！", "计算出错，请检查公式的是否正确！"}},
        {"1/0", 0, "基本/(基本-基本)", "", {"表达式\"基本/0.000000\"错误！", "计算出错，请检查公式的是否正确！"}},
        {"no month row", 0, "基本", "DELETE FROM GzMonthStatus WHERE lAccountId = 1 AND iMonth = 4", {"本月汇率未设置，不能计算！"}},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        ASSERT_TRUE(Formulas({{10, f.formula}, {11, "代扣税"}, {12, "应发合计-扣款合计"}}));
        if (*f.month) {
            ASSERT_TRUE(Year(f.month));
        }
        mx::CMessageBoxResponder responder([](const CString&) {});
        for (int i = 0; i < 4; ++i)
            responder.Push(IDOK);
        CMqCwTrans::FailStatement(f.failAt);
        EXPECT_FALSE(RecalculateMonth(nullptr));
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(Texts(responder), f.boxes);
        // Nothing of the run stayed: the first person's values and tax row
        // are last run's, the flags unset.
        ExpectMoney(Cell("F_10", 1), 5000, "F_10");
        ExpectMoney(Cell("F_1", 1), 505, "F_1");
        EXPECT_EQ(Sds("mTax"), set.YearCell("SELECT mTax FROM GzSds WHERE lAccountId = 1 AND iMonth = 4 AND "
                                            "lPersonId = 1 AND mTax > 504 AND mTax < 506"));
        EXPECT_NE(set.YearCell(flags), "2");
    }
}

// A month run sends its persons' writes as a few set-based statements; a
// person's own calculation as statements of its own. Both store the same
// rows: persons taxed and not (item 1 NULL: another shape of row), stopped
// (the tax row goes), with a tax row of an earlier run (updated) and
// without (added), and the tax item written by two formulas (a row added
// and changed by one person), on a first run and on a second.
TEST_P(PayrollCalc, MonthRunStoresWhatEachPersonsOwnRunStores)
{
    ASSERT_TRUE(set.AddPerson(3, "003", "王五", 1));
    ASSERT_TRUE(set.AddPerson(4, "004", "赵六", 2));
    ASSERT_TRUE(set.AddPerson(5, "005", "钱七", 1));
    const char* const bases[] = {"5000", "2800", "7000.5", "900", "12000"};
    for (int p = 1; p <= 5; ++p)
        ASSERT_TRUE(set.SetValue(p, 4, 4, bases[p - 1]));
    ASSERT_TRUE(Year("UPDATE GzPerson SET bTax = 0 WHERE lAccountId = 1 AND lPersonId = 2"));
    ASSERT_TRUE(Year("UPDATE GzPerson SET bStop = 1 WHERE lAccountId = 1 AND lPersonId = 3"));
    ASSERT_TRUE(WageSet("bKoul = 1, lKouVal = 1"));
    ASSERT_TRUE(Formulas({{10, "基本"}, {11, "代扣税"}, {12, "应发合计-扣款合计"}, {5, "基本/8"}, {10, "基本*1.1"}}));
    // Person 4 has a tax row of an earlier run, the others none.
    ASSERT_TRUE(CalcOne(4));
    const std::string data = "SELECT lPersonId, F_1, F_3, F_5, F_10, F_11, F_12 FROM GzData1 WHERE lAccountId = 1 "
                             "AND iMonth = 4 ORDER BY lPersonId";
    const std::string sds = "SELECT lPersonId, lId, sArticle, mInSum, mOutlay, mInComForTax, fTaxRate, mSSKCS, mTax, "
                            "sMoneyName, mInSumWb, fWbRate, mWbTax, dDate FROM GzSds WHERE lAccountId = 1 AND "
                            "iMonth = 4 ORDER BY lPersonId, lId";
    const std::string clear = "UPDATE GzData1 SET F_1 = NULL, F_3 = NULL, F_5 = NULL, F_10 = NULL, F_11 = NULL, "
                              "F_12 = NULL WHERE lAccountId = 1 AND iMonth = 4";
    const std::string before = "DELETE FROM GzSds WHERE lAccountId = 1 AND lPersonId <> 4";
    mx::CMessageBoxResponder responder([](const CString&) {});
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run == 1 ? "first run" : "second run");
        for (int p = 1; p <= 5; ++p)
            ASSERT_TRUE(CalcOne(p));
        const auto ownData = set.YearRows(data), ownSds = set.YearRows(sds);
        ASSERT_EQ(ownData.size(), 5u);
        ASSERT_TRUE(Year(clear));
        if (run == 1) {
            ASSERT_TRUE(Year(before));
        }
        ASSERT_TRUE(RecalculateMonth(nullptr));
        EXPECT_EQ(set.YearRows(data), ownData);
        EXPECT_EQ(set.YearRows(sds), ownSds);
        // Persons 1, 4 and 5 keep one tax row each; 2 is not taxed, 3 stopped.
        EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzSds WHERE lAccountId = 1 AND iMonth = 4"), "3");
        // The row holds the tax of the second formula of item 10.
        EXPECT_NEAR(std::atof(Sds("mInSum").c_str()), 5500, 0.0001);
        ExpectMoney(Cell("F_10"), 5500, "F_10");
    }
    EXPECT_TRUE(responder.Boxes().empty());
}

TEST(GzCalcText, AmountsAndDates)
{
    CURRENCY c{12345};
    EXPECT_TRUE(ParseCurrencyText("1,234.56", &c));
    EXPECT_EQ(c.int64, 12345600);
    EXPECT_STREQ(FormatCurrencyText(c).GetString(), "1234.56");
    for (const char* bad : {"", "1.2.3", "abc"}) {
        CURRENCY kept{7};
        EXPECT_FALSE(ParseCurrencyText(bad, &kept)) << bad;
        EXPECT_EQ(kept.int64, 7);
    }
    DATE d = 1;
    EXPECT_TRUE(ParseDateText("2003-04-01", &d));
    EXPECT_EQ(COleDateTime(d).GetMonth(), 4);
    DATE kept = 5;
    EXPECT_FALSE(ParseDateText("2003-13-01", &kept));
    EXPECT_EQ(kept, 5);
    // Cents half away from zero, in both directions.
    EXPECT_EQ(MoneyCents(0.125), 13);
    EXPECT_EQ(MoneyCents(-0.125), -13);
    EXPECT_EQ(MoneyCents(1024.08 + 0.12), 102420);
    EXPECT_STREQ(CentsText(-5).GetString(), "-0.05");
    EXPECT_EQ(CutToUnit(-1234, 1), -1200);
}

DBTEST_ENGINES(PayrollCalc);

}  // namespace
