// Guards the voucher-based functions: ZC over an account and its
// sub-accounts (a typed "_" widens nothing, voided vouchers and flag-6 lines
// never count, the opening voucher is not counted twice) and XJLL over the
// cash-flow rows of posted and unposted vouchers, both against plain SQL.
#include <cmath>
#include <string>
#include <vector>

#include "FuncsFixture.h"
#include "MqCwQueryCount.h"
#include "SheetAddInApi.h"

namespace {

using funcstest::CFuncsTest;
using localsql::EngineKind;

class VoucherFuncsTest : public CFuncsTest
{
protected:
    // The balance ZC stands for, by plain SQL: the start month's opening of
    // the account, then every posted line of its code's accounts in periods
    // 1..period, on the side of the first of them.
    long long ZcOracle(const std::string& code, int period)
    {
        const std::string opening = m_set.Cell("SELECT a.mBegin FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND a.byPeroid = 1 AND c.sCode = '" + code + "'");
        const std::string movement = m_set.Cell(
            "SELECT COALESCE(SUM(CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE 0 - s.mMoney END), 0) FROM RegSub s, RegMain m, Code c "
            "WHERE s.lTieId = m.lTieId AND c.lId = s.lCodeId AND m.byFlag = 0 AND m.byPeroid >= 1 AND m.byPeroid <= " +
            std::to_string(period) + " AND (s.byFlag IS NULL OR s.byFlag <> 6) AND substr(c.sCode, 1, " +
            std::to_string(code.size()) + ") = '" + code + "'");
        // The side of the first account in code order the code begins.
        const std::string side = m_set.Cell("SELECT bDirect FROM Code WHERE substr(sCode, 1, " + std::to_string(code.size()) +
                                            ") = '" + code + "' ORDER BY sCode LIMIT 1");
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

// A recalculation reads the book once for all its ZC cells: its statements
// do not grow with the cells, every cell agrees with plain SQL, and a line
// posted since (from another connection, as another workstation posts) shows
// at the next recalculation. Outside a recalculation each call reads afresh.
TEST_P(VoucherFuncsTest, ZcCellsOfARecalculationReadTheBookOnce)
{
    const char* codes[] = {"1001", "1002", "100201", "100202", "4001", "6001", "100", "1", "2", "22210102", "1122", "140501", "9"};
    struct C
    {
        std::string formula, code;
        int period;
    };
    std::vector<C> cells;
    for (const char* code : codes)
        for (int k = 0; k < 17; ++k) {
            const std::string arg = k < 12 ? std::to_string(k + 1) : k < 16 ? "\"" + std::to_string(k + 9) + "\""
                                                                            : "2003";
            cells.push_back({"ZC(\"" + std::string(code) + "\"," + arg + ")", code, k < 12 ? k + 1 : k < 16 ? 3 * (k - 12) + 1
                                                                                                            : 12});
        }
    const auto recalc = [&](std::size_t n) { return RecalcFirst(cells, n); };
    const auto check = [&]() { ExpectCents(cells, [&](const C& c) { return ZcOracle(c.code, c.period); }); };
    const int few = recalc(3);
    const int all = recalc(cells.size());
    EXPECT_GT(few, 0);
    EXPECT_EQ(all, few) << cells.size() << " cells";
    check();
    Voucher("2003-03-09 记 100201 借 77.77 / 1001 贷 77.77 posted");
    EXPECT_EQ(recalc(cells.size()), few);
    check();

    // Outside a recalculation: the function as the control would call it
    // from anywhere else, one read of its own each call.
    const F1ADDINFUNC zc = AddedFunction("ZC");
    ASSERT_NE(nullptr, zc);
    const auto call = [&](int& queries) {
        VARIANT args[2], r;
        VariantInit(&args[0]);
        VariantInit(&args[1]);
        VariantInit(&r);
        args[0].vt = VT_BSTR;
        args[0].bstrVal = SysAllocString("1002");
        args[1].vt = VT_R8;
        args[1].dblVal = 5;
        const int before = mqcw::QueriesForTest();
        zc(&r, nullptr, 2, args);
        queries = mqcw::QueriesForTest() - before;
        VariantClear(&args[0]);
        EXPECT_EQ(r.vt, VT_R8);
        return std::llround(r.dblVal * 100);
    };
    int q1 = 0, q2 = 0;
    EXPECT_EQ(call(q1), ZcOracle("1002", 5));
    Voucher("2003-04-09 记 100202 借 10 / 1001 贷 10 posted");
    EXPECT_EQ(call(q2), ZcOracle("1002", 5));
    EXPECT_GT(q1, 0);
    EXPECT_EQ(q1, q2);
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

// The XJLL cells of a recalculation read each voucher table's cash-flow rows
// once: the statements do not grow with the cells, each cell agrees with
// plain SQL, and a row added since shows at the next recalculation.
TEST_P(VoucherFuncsTest, XjllCellsOfARecalculationReadTheCashFlowOnce)
{
    Exec("INSERT INTO IoCashItem (lId, sItemCode, sItemName, bClose, sClassCode, lOther) VALUES (1, '0101', '销售收款', 0, '01', 0)");
    CashRow(1, m_v1, true, "0101", "500", "0");           // 2003-01-05
    CashRow(2, m_v6, true, "0101", "0", "1000");          // 2003-04-20
    CashRow(3, m_unposted, false, "0101", "50.25", "0");  // 2003-05-20, unposted
    CashRow(4, m_v3, true, "0101", "70", "0", 1);         // another period: never
    CashRow(5, m_v1, true, "0102", "9.99", "0");
    CashRow(6, m_v3, true, "0102", "0", "300.5");  // 2003-02-03
    CashRow(7, m_v3, true, "a01", "12", "0");
    struct D
    {
        const char *from, *to, *sqlFrom, *sqlAfter;
    };
    const D days[] = {{"01-01", "12-31", "2003-01-01", "2004-01-01"}, {"01-01", "01-05", "2003-01-01", "2003-01-06"}, {"01-06", "04-20", "2003-01-06", "2003-04-21"}, {"2003-02-03", "2003-02-03", "2003-02-03", "2003-02-04"}, {"05-01", "05-31", "2003-05-01", "2003-06-01"}, {"2002-01-01", "2002-12-31", "2002-01-01", "2003-01-01"}};
    const char* items[] = {"0101", "0102", "A01", "0103"};
    struct C
    {
        std::string formula;
        long long cents;  // by plain SQL
    };
    const auto plain = [&](const D& d, const char* item, bool bDebit, bool bBoth) {
        double sum = 0;
        for (const char* t : {"RegMain", "UnregMain"}) {
            if (!bBoth && std::string(t) == "UnregMain")
                continue;
            sum += std::strtod(m_set
                                   .Cell(std::string("SELECT COALESCE(SUM(i.") + (bDebit ? "mDebet" : "mCredit") + "), 0) FROM " + t +
                                         " m, IoCashTable i WHERE m.lRegId = i.lRegId AND m.sSign = i.sSign AND m.byPeroid = "
                                         "i.lPeroid AND m.byFlag = 0 AND m.byPeroid <> 0 AND UPPER(i.sItemCode) = '" +
                                         item + "' AND m.dtBill >= '" + d.sqlFrom + " 00:00:00' AND m.dtBill < '" + d.sqlAfter +
                                         " 00:00:00'")
                                   .c_str(),
                               nullptr);
        }
        return std::llround(sum * 100);
    };
    std::vector<C> cells;
    const auto make = [&]() {
        cells.clear();
        for (const D& d : days)
            for (const char* item : items)
                for (const bool bDebit : {true, false})
                    for (const bool bBoth : {false, true})
                        cells.push_back({std::string("XJLL(\"") + d.from + "\",\"" + d.to + "\",\"" + (bDebit ? "J" : "D") +
                                             "\",\"" + item + "\",\"" + (bBoth ? "Y" : "") + "\")",
                                         plain(d, item, bDebit, bBoth)});
    };
    const auto recalc = [&](std::size_t n) { return RecalcFirst(cells, n); };
    const auto check = [&]() { ExpectCents(cells, [](const C& c) { return c.cents; }); };
    make();
    const int few = recalc(4);  // the first asks for both tables
    EXPECT_GT(few, 0);
    EXPECT_EQ(recalc(cells.size()), few) << cells.size() << " cells";
    check();
    CashRow(8, m_v1, true, "0101", "0.01", "0");
    make();
    EXPECT_EQ(recalc(cells.size()), few);
    check();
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
