// Guards the voucher-based functions: ZC over an account and its
// sub-accounts (a typed "_" widens nothing, voided vouchers and flag-6 lines
// never count, the opening voucher is not counted twice) and XJLL over the
// cash-flow rows of posted and unposted vouchers, both against plain SQL.
#include <cmath>

#include "FuncsFixture.h"

namespace {

using funcstest::CFuncsTest;
using localsql::EngineKind;

class VoucherFuncsTest : public CFuncsTest
{
protected:
    // The balance ZC stands for, by plain SQL: the start month's opening of
    // the account, then every posted line of its code's accounts in periods
    // 1..period, on the account's side.
    long long ZcOracle(const std::string& code, int period)
    {
        const std::string opening = m_set.Cell("SELECT a.mBegin FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND a.byPeroid = 1 AND c.sCode = '" + code + "'");
        const std::string movement = m_set.Cell(
            "SELECT COALESCE(SUM(CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE 0 - s.mMoney END), 0) FROM RegSub s, RegMain m, Code c "
            "WHERE s.lTieId = m.lTieId AND c.lId = s.lCodeId AND m.byFlag = 0 AND m.byPeroid >= 1 AND m.byPeroid <= " +
            std::to_string(period) + " AND (s.byFlag IS NULL OR s.byFlag <> 6) AND substr(c.sCode, 1, " +
            std::to_string(code.size()) + ") = '" + code + "'");
        const std::string side = m_set.Cell("SELECT bDirect FROM Code WHERE sCode = '" + code + "'");
        const double o = opening == "?" || opening == "NULL" ? 0 : std::strtod(opening.c_str(), nullptr);
        const double mv = std::strtod(movement.c_str(), nullptr) * (side == "0" ? -1 : 1);
        return std::llround((o + mv) * 100);
    }
    long long Cents(const std::string& formula)
    {
        const CSheetValue v = Eval(formula);
        EXPECT_EQ(v.kind, CSheetValue::Number) << formula;
        return std::llround(v.num * 100);
    }
    // A cash-flow row of a voucher's header (its number, sign and period,
    // or another period).
    void CashRow(int id, LONG tie, bool bPosted, const char* item, const char* debit, const char* credit, int periodShift = 0)
    {
        const std::string t = bPosted ? "RegMain" : "UnregMain";
        const std::string w = " FROM " + t + " WHERE lTieId = " + std::to_string(tie);
        Exec("INSERT INTO IoCashTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sItemCode, mDebet, mCredit) SELECT " +
             std::to_string(id) + ", lTieId, byPeroid + " + std::to_string(periodShift) + ", sSign, lRegId, 1, '" + item + "', " +
             debit + ", " + credit + w);
    }
};

TEST_P(VoucherFuncsTest, ZcCountsPostedLinesOfTheAccountAndItsSubAccounts)
{
    struct Z
    {
        const char* formula;
        const char* code;
        int period;
        double hand;
    };
    const Z cases[] = {
        {"ZC(\"1001\",2)", "1001", 2, 1000},
        {"ZC(\"1001\",1)", "1001", 1, 1500},
        {"ZC(\"1001\",5)", "1001", 5, 1000},  // the voided 999 counts nowhere
        {"ZC(\"1002\",5)", "1002", 5, 54930},
        {"ZC(\"1002\",\"22\")", "1002", 4, 54850},  // the quarter's first month
        {"ZC(\"1002\",2003)", "1002", 12, 54930},
        {"ZC(\"4001\",5)", "4001", 5, 62500},  // a credit account
        {"ZC(\"6001\",\"5\")", "6001", 5, 1680},
        {"ZC(\"100\",5)", "100", 5, -1870},  // no such account: the lines of those its code begins
        {"ZC(\"100_\",5)", "100_", 5, 0},    // "_" matches only itself
        {"ZC(\"10%\",5)", "10%", 5, 0},
    };
    for (const Z& z : cases) {
        EXPECT_EQ(Cents(z.formula), std::llround(z.hand * 100)) << z.formula;
        EXPECT_EQ(Cents(z.formula), ZcOracle(z.code, z.period)) << z.formula;
    }
    // A flag-6 line no longer counts.
    Exec("UPDATE RegSub SET byFlag = 6 WHERE lTieId = " + std::to_string(m_v6) + " AND bDirect = 0");
    EXPECT_EQ(Cents("ZC(\"1002\",5)"), 5593000);
    EXPECT_EQ(Cents("ZC(\"1002\",5)"), ZcOracle("1002", 5));
    // Outside the rules, wrong counts and types.
    EXPECT_EQ(Eval("ZC(\"1001\",13)").kind, CSheetValue::Empty);
    EXPECT_EQ(Eval("ZC(\"1001\",\"\")").kind, CSheetValue::Empty);
    EXPECT_EQ(Eval("ZC(\"1001\")").kind, CSheetValue::Error);
    EXPECT_EQ(Eval("ZC(\"1001\",1,1)").kind, CSheetValue::Error);
    EXPECT_EQ(Eval("ZC(1001,1)").text, "参数类型错误\n");
}

TEST_P(VoucherFuncsTest, XjllSumsOneItemsCashFlowBetweenTwoDays)
{
    Exec("INSERT INTO IoCashItem (lId, sItemCode, sItemName, bClose, sClassCode, lOther) VALUES (1, '0101', '销售收款', 0, '01', 0)");
    CashRow(1, m_v1, true, "0101", "500", "0");        // 2003-01-05, period 1
    CashRow(2, m_v6, true, "0101", "0", "1000");       // 2003-04-20
    CashRow(3, m_unposted, false, "0101", "50", "0");  // 2003-05-20, unposted
    CashRow(4, m_v3, true, "0101", "70", "0", 1);      // another period: never
    CashRow(5, m_v1, true, "0102", "9", "0");          // another item
    struct X
    {
        const char* formula;
        double hand;  // < 0: no value
    };
    const X cases[] = {
        {"XJLL(\"01-01\",\"12-31\",\"~bde8\",\"0101\",\"\")", 500},
        {"XJLL(\"01-01\",\"12-31\",\"J\",\"0101\",\"y\")", 550},
        {"XJLL(\"01-01\",\"12-31\",\"j\",\"0101\",\"Y\")", 550},
        {"XJLL(\"01-01\",\"12-31\",\"D\",\"0101\",\"\")", 1000},
        {"XJLL(\"01-01\",\"12-31\",\"~b4fb\",\"0101\",\"Y\")", 1000},
        {"XJLL(\"01-01\",\"01-05\",\"J\",\"0101\",\"\")", 500},  // the end day counts whole
        {"XJLL(\"1-6\",\"12-31\",\"J\",\"0101\",\"\")", 0},
        {"XJLL(\"2003-01-01\",\"2003-01-05\",\"J\",\"0101\",\"\")", 500},  // full days as they stand
        {"XJLL(\"2002-01-01\",\"2002-12-31\",\"J\",\"0101\",\"\")", 0},
        {"XJLL(\"01-01\",\"12-31\",\"J\",\"0102\",\"\")", 9},
        {"XJLL(\"01-01\",\"12-31\",\"J\",\"01'02\",\"\")", 0},
        {"XJLL(\"01-01\",\"12-31\",\"\",\"0101\",\"\")", -1},
        {"XJLL(\"01-01\",\"12-31\",\"x\",\"0101\",\"\")", -1},
        {"XJLL(\"01-01\",\"12-31\",\"J\",\"0101\",\"N\")", -1},
        {"XJLL(\"13-01\",\"12-31\",\"J\",\"0101\",\"\")", -1},
    };
    for (const X& x : cases) {
        const CSheetValue v = Eval(x.formula);
        if (x.hand < 0) {
            EXPECT_EQ(v.kind, CSheetValue::Empty) << x.formula;
            continue;
        }
        ASSERT_EQ(v.kind, CSheetValue::Number) << x.formula;
        EXPECT_EQ(std::llround(v.num * 100), std::llround(x.hand * 100)) << x.formula;
    }
    // The same figures by plain SQL.
    const std::string posted = m_set.Cell(
        "SELECT SUM(i.mDebet) FROM RegMain m, IoCashTable i WHERE m.lRegId = i.lRegId AND m.sSign = i.sSign AND m.byPeroid = "
        "i.lPeroid AND m.byFlag = 0 AND i.sItemCode = '0101'");
    const std::string unposted = m_set.Cell(
        "SELECT SUM(i.mDebet) FROM UnregMain m, IoCashTable i WHERE m.lRegId = i.lRegId AND m.sSign = i.sSign AND m.byPeroid = "
        "i.lPeroid AND m.byFlag = 0 AND i.sItemCode = '0101'");
    EXPECT_EQ(std::llround(std::strtod(posted.c_str(), nullptr) * 100), 50000);
    EXPECT_EQ(std::llround((std::strtod(posted.c_str(), nullptr) + std::strtod(unposted.c_str(), nullptr)) * 100), 55000);
    // Counts and types.
    EXPECT_EQ(Eval("XJLL(\"01-01\",\"12-31\",\"J\",\"0101\")").kind, CSheetValue::Error);
    EXPECT_EQ(Eval("XJLL(\"01-01\",\"12-31\",\"J\",101,\"\")").text, "参数类型错误\n");
    // The report year comes from the settings file on every call.
    WriteIni(2004, 1, 1);
    EXPECT_EQ(Eval("XJLL(\"01-01\",\"12-31\",\"J\",\"0101\",\"\")").num, 0);
}

FUNCS_ROADS(VoucherFuncsTest);

// ZC's opening is the start month's: a set whose year starts in April takes
// AccSum's opening of period 4 and the lines from April on.
class ZcStartMonthTest : public ::testing::TestWithParam<EngineKind>
{
};

TEST_P(ZcStartMonthTest, TheOpeningIsTheStartMonths)
{
    if (GetParam() == EngineKind::Postgres)
        DBTEST_NEED_POSTGRES();
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), 2003, 4)) << set.Year().GetErrorInfo();
    std::string error;
    ASSERT_TRUE(set.LogIn(basetest::CLogIn(), error)) << error;
    ASSERT_NE(0, set.AddVoucher("2003-04-03 记 1001 借 80 / 4001 贷 80 posted", error)) << error;
    ASSERT_NE(0, set.AddVoucher("2003-05-03 记 4001 借 30 / 1001 贷 30 posted", error)) << error;
    const std::string ini = funcstest::TmpFolder() + "/Report.ini";
    sheetfuncs::SetReportIniForTest(ini.c_str());
    ::WritePrivateProfileString("MxUfo", "OnLine", "1", ini.c_str());
    ::WritePrivateProfileString("MxUfo", "ZwName", set.YearName().c_str(), ini.c_str());
    ::WritePrivateProfileString("MxUfo", "OnErp", GetProductKey(), ini.c_str());
    ASSERT_NE(0, OpenDatabase());
    CSheetBook book;
    ASSERT_GE(book.AddIns().RegisterLibrary(funcstest::LibraryPath("SheetFuncs.dll"), true), 0);
    const struct
    {
        const char* formula;
        double value;
    } cases[] = {{"ZC(\"1001\",4)", 1080}, {"ZC(\"1001\",5)", 1050}, {"ZC(\"4001\",2003)", 62050}, {"ZC(\"1001\",3)", 1000}};
    for (const auto& c : cases) {
        ASSERT_TRUE(book.SetFormula(1, 1, c.formula));
        book.Recalc();
        const CSheetValue v = book.GetValue(1, 1);
        ASSERT_EQ(v.kind, CSheetValue::Number) << c.formula;
        EXPECT_EQ(std::llround(v.num * 100), std::llround(c.value * 100)) << c.formula;
    }
    EXPECT_EQ(set.Cell("SELECT mBegin FROM AccSum WHERE byPeroid = 4 AND lCodeId = (SELECT lId FROM Code WHERE sCode = '1001')")
                  .substr(0, 4),
              "1000");
    CloseDatabase();
    sheetfuncs::SetReportIniForTest(nullptr);
    set.LogOut();
}

DBTEST_ENGINES(ZcStartMonthTest);

}  // namespace
