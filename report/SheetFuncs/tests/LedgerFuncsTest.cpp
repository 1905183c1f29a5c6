// Guards the ledger functions' figures: every member, period kind, direction
// token and auxiliary class on a posted year, to the cent against a figure
// worked out by hand and a plain query over AccSum/AssAcc; the values
// outside the rules give no value, wrong types the type text, wrong counts
// the error; the add-in switch between design and data state; and the
// cells of one recalculation sharing its reads without a query a cell.
#include <cmath>
#include <string>
#include <vector>

#include "FuncsFixture.h"
#include "MqCwQueryCount.h"
#include "SheetAddInApi.h"

namespace {

using funcstest::CFuncsTest;
using localsql::EngineKind;

constexpr double kNoValue = -1e300;   // the cell stays empty
constexpr double kTypeText = -2e300;  // "参数类型错误\n"
constexpr double kError = -3e300;     // the error result

struct CCase
{
    const char* formula;
    double expected;     // by hand
    const char* oracle;  // a plain query giving the same figure, or ""
};

#define ACC(code) "(SELECT lId FROM Code WHERE sCode = '" code "')"

const CCase kCases[] = {
    // Opening: month, quarter's first month, the year's first period, a
    // period as text and as a number.
    {"QC(\"1001\",\"1\",\"\",\"\",\"\")", 1000, "SELECT mBegin FROM AccSum WHERE byPeroid = 1 AND lCodeId = " ACC("1001")},
    {"QC(\"1001\",\"3\",\"\",\"\",\"\")", 1000, "SELECT mBegin FROM AccSum WHERE byPeroid = 3 AND lCodeId = " ACC("1001")},
    {"QC(\"1001\",2,\"\",\"\",\"\")", 1500, "SELECT mBegin FROM AccSum WHERE byPeroid = 2 AND lCodeId = " ACC("1001")},
    {"QC(\"1002\",\"22\",\"\",\"\",\"\")", 56800, "SELECT mBegin FROM AccSum WHERE byPeroid = 4 AND lCodeId = " ACC("1002")},
    {"QC(\"1002\",\"23\",\"\",\"\",\"\")", 54930, "SELECT mBegin FROM AccSum WHERE byPeroid = 7 AND lCodeId = " ACC("1002")},
    {"QC(\"1001\",2003,\"\",\"\",\"\")", 1000, "SELECT mBegin FROM AccSum WHERE byPeroid = 1 AND lCodeId = " ACC("1001")},
    {"QC(\"1001\",\"1991\",\"\",\"\",\"\")", 1000, ""},
    {"QC(\"1001\",\"7\",\"\",\"\",\"\")", 1000, "SELECT mBegin FROM AccSum WHERE byPeroid = 7 AND lCodeId = " ACC("1001")},
    {"QC(\"1001\",7.9,\"\",\"\",\"\")", 1000, ""},
    {"QC(\"1001\",\"7abc\",\"\",\"\",\"\")", 1000, ""},
    // Periods outside the rules.
    {"QC(\"1001\",\"13\",\"\",\"\",\"\")", kNoValue, ""},
    {"QC(\"1001\",0,\"\",\"\",\"\")", kNoValue, ""},
    {"QC(\"1001\",\"\",\"\",\"\",\"\")", kNoValue, ""},
    {"QC(\"1001\",20,\"\",\"\",\"\")", kNoValue, ""},
    {"QC(\"1001\",25,\"\",\"\",\"\")", kNoValue, ""},
    {"QC(\"1001\",1990,\"\",\"\",\"\")", kNoValue, ""},
    {"QC(\"1001\",-3,\"\",\"\",\"\")", kNoValue, ""},
    // Sign filter: both token forms; a negative opening.
    {"QC(\"22210101\",1,\"\",\"\",\"\")", -300, "SELECT mBegin FROM AccSum WHERE byPeroid = 1 AND lCodeId = " ACC("22210101")},
    {"QC(\"22210101\",1,\"j\",\"\",\"\")", 0, ""},
    {"QC(\"22210101\",1,\"~bde8\",\"\",\"\")", 0, ""},
    {"QC(\"22210101\",1,\"D\",\"\",\"\")", -300, ""},
    {"QC(\"22210101\",1,\"~b4fb\",\"\",\"\")", -300, ""},
    {"QC(\"4001\",1,\"J\",\"\",\"\")", 62000, ""},
    {"QC(\"4001\",1,\"d\",\"\",\"\")", 0, ""},
    {"QC(\"4001\",1,\"x\",\"\",\"\")", kNoValue, ""},
    {"QC(\"4001\",1,\"借\",\"\",\"\")", kNoValue, ""},
    {"QC(\"4001\",1,\"~BDE8\",\"\",\"\")", kNoValue, ""},
    // Closing on the own side, the side asked for, the opposite side.
    {"QM(\"1001\",1,\"\",\"\",\"\")", 1500,
     "SELECT mBegin + mDebet - mCredit FROM AccSum WHERE byPeroid = 1 AND lCodeId = " ACC("1001")},
    {"QM(\"1001\",2,\"~bde8\",\"\",\"\")", 1000, ""},
    {"QM(\"1001\",\"22\",\"\",\"\",\"\")", 1000, "SELECT mBegin + mDebet - mCredit FROM AccSum WHERE byPeroid = 6 AND lCodeId = " ACC("1001")},
    {"QM(\"1001\",2003,\"\",\"\",\"\")", 1000, ""},
    {"QM(\"1001\",1,\"D\",\"\",\"\")", 0, ""},
    {"QM(\"4001\",1,\"\",\"\",\"\")", 62500,
     "SELECT mBegin - mDebet + mCredit FROM AccSum WHERE byPeroid = 1 AND lCodeId = " ACC("4001")},
    {"QM(\"4001\",5,\"~b4fb\",\"\",\"\")", 62500, ""},
    {"QM(\"4001\",1,\"j\",\"\",\"\")", 0, ""},
    {"QM(\"9999\",1,\"\",\"\",\"\")", 0, ""},
    // Turnovers: FS to the report month for a year, the others every period.
    {"FS(\"1001\",1,\"\",\"\",\"\")", 500, "SELECT mDebet FROM AccSum WHERE byPeroid = 1 AND lCodeId = " ACC("1001")},
    {"FS(\"1001\",2,\"D\",\"\",\"\")", 500, "SELECT mCredit FROM AccSum WHERE byPeroid = 2 AND lCodeId = " ACC("1001")},
    {"FS(\"1001\",\"21\",\"~b4fb\",\"\",\"\")", 500, ""},
    {"FS(\"6001\",2003,\"\",\"\",\"\")", 1680,
     "SELECT SUM(mCredit) FROM AccSum WHERE byPeroid <= 5 AND lCodeId = " ACC("6001")},
    {"FS(\"100201\",\"22\",\"D\",\"\",\"\")", 2800, ""},
    {"JE(\"1001\",2003,\"\",\"\")", 0, "SELECT SUM(mDebet) - SUM(mCredit) FROM AccSum WHERE lCodeId = " ACC("1001")},
    {"JE(\"1001\",2,\"\",\"\")", -500, ""},
    {"JE(\"100201\",\"22\",\"\",\"\")", -2550, ""},
    // Quantities and foreign amounts.
    {"SQC(\"140501\",5,\"\",\"\")", 0, "SELECT dAmtBegin FROM AccSum WHERE byPeroid = 5 AND lCodeId = " ACC("140501")},
    {"SQC(\"140501\",6,\"\",\"\")", 3, ""},
    {"SQM(\"140501\",5,\"\",\"\")", 3,
     "SELECT dAmtBegin + dAmtDebet - dAmtCredit FROM AccSum WHERE byPeroid = 5 AND lCodeId = " ACC("140501")},
    {"SFS(\"140501\",5,\"\",\"\",\"\")", 3, ""},
    {"SFS(\"140501\",5,\"D\",\"\",\"\")", 0, ""},
    {"SJE(\"140501\",2003,\"\",\"\")", 3, ""},
    {"WQC(\"100202\",6,\"\",\"\",\"\")", 100, "SELECT mFgnBegin FROM AccSum WHERE byPeroid = 6 AND lCodeId = " ACC("100202")},
    {"WQC(\"100202\",6,\"D\",\"\",\"\")", 0, ""},
    {"WQM(\"100202\",5,\"\",\"\",\"\")", 100,
     "SELECT mFgnBegin + mFgnDebet - mFgnCredit FROM AccSum WHERE byPeroid = 5 AND lCodeId = " ACC("100202")},
    {"WFS(\"100202\",5,\"j\",\"\",\"\")", 100, ""},
    {"WJE(\"100202\",2003,\"\",\"\")", 100, ""},
    // Unit (B): X the unit; Y alone is no combination; an unknown code.
    {"QC(\"1122\",1,\"\",\"\",\"\")", 2800, "SELECT mBegin FROM AccSum WHERE byPeroid = 1 AND lCodeId = " ACC("1122")},
    {"QC(\"1122\",1,\"\",\"001\",\"\")", 3000,
     "SELECT mBegin FROM AssAcc WHERE byPeroid = 1 AND lEnterId = 1 AND lDeptId = 0 AND lCodeId = " ACC("1122")},
    {"QC(\"1122\",2,\"\",\"001\",\"\")", 4170, ""},
    {"QC(\"1122\",1,\"D\",\"002\",\"\")", -200, ""},
    {"QM(\"1122\",1,\"\",\"002\",\"\")", -200, ""},
    {"FS(\"1122\",1,\"\",\"001\",\"\")", 1170, ""},
    {"QC(\"1122\",1,\"\",\"\",\"001\")", kNoValue, ""},
    {"QC(\"1122\",1,\"\",\"001\",\"001\")", kNoValue, ""},
    {"QC(\"1122\",1,\"\",\"999\",\"\")", kNoValue, ""},
    {"QC(\"1122\",1,\"\",\"00'1\",\"\")", kNoValue, ""},
    // Person (A): department, person alone, both.
    {"QM(\"1221\",2,\"\",\"\",\"\")", 700, ""},
    {"QM(\"1221\",2,\"\",\"02\",\"002\")", 200,
     "SELECT mBegin + mDebt - mCredit FROM AssAcc WHERE byPeroid = 2 AND lDeptId = 2 AND lPersonId = 2 AND lCodeId = " ACC("1221")},
    {"QM(\"1221\",2,\"\",\"02\",\"\")", 200, ""},
    {"QM(\"1221\",2,\"\",\"\",\"001\")", 500, ""},
    {"QM(\"1221\",2,\"\",\"\",\"009\")", kNoValue, ""},
    // Department (C, marked "CB"): department, person alone.
    {"FS(\"6602\",2,\"\",\"01\",\"\")", 300,
     "SELECT mDebt FROM AssAcc WHERE byPeroid = 2 AND lDeptId = 1 AND lCodeId = " ACC("6602")},
    {"JE(\"6602\",\"21\",\"01\",\"\")", 300, ""},
    {"FS(\"6602\",2,\"\",\"02\",\"\")", 0, ""},
    {"FS(\"6602\",2,\"\",\"\",\"001\")", 0, ""},
    {"FS(\"6602\",2,\"\",\"99\",\"\")", kNoValue, ""},
    // Project (D): project, unit alone, both.
    {"FS(\"6001\",2003,\"\",\"001\",\"\")", 1680, ""},
    {"JE(\"6001\",2003,\"001\",\"\")", -1680, ""},
    {"QM(\"6001\",5,\"\",\"001\",\"\")", 1680,
     "SELECT mBegin - mDebt + mCredit FROM AssAcc WHERE byPeroid = 5 AND lItemId = 1 AND sItemId = '01' AND lCodeId = " ACC("6001")},
    {"FS(\"6001\",2003,\"\",\"002\",\"\")", 0, ""},
    {"FS(\"6001\",2003,\"\",\"\",\"001\")", 0, ""},
    {"FS(\"6001\",2003,\"\",\"009\",\"\")", kNoValue, ""},
    // Department and project (CD).
    {"QC(\"5001\",5,\"\",\"01\",\"\")", 800, ""},
    {"QC(\"5001\",5,\"\",\"\",\"002\")", 800,
     "SELECT mBegin FROM AssAcc WHERE byPeroid = 5 AND lDeptId <> 0 AND lItemId = 2 AND lCodeId = " ACC("5001")},
    {"QC(\"5001\",5,\"\",\"01\",\"002\")", 800, ""},
    {"QC(\"5001\",4,\"\",\"01\",\"002\")", 0, ""},
    {"JE(\"5001\",\"22\",\"01\",\"002\")", 800, ""},
    {"JE(\"5001\",\"22\",\"01\",\"001\")", 0, ""},
    // Unit and department (BC), tested before unit (B).
    {"FS(\"1123\",4,\"\",\"01\",\"\")", 400, ""},
    {"FS(\"1123\",4,\"\",\"\",\"002\")", 400, ""},
    {"FS(\"1123\",4,\"\",\"01\",\"002\")", 400,
     "SELECT mDebt FROM AssAcc WHERE byPeroid = 4 AND lDeptId = 1 AND lEnterId = 2 AND lCodeId = " ACC("1123")},
    {"FS(\"1123\",4,\"\",\"02\",\"002\")", 0, ""},
    // Unit and project (BD).
    {"QM(\"2203\",4,\"\",\"001\",\"\")", 250, ""},
    {"QM(\"2203\",4,\"\",\"\",\"001\")", 250, ""},
    {"QM(\"2203\",4,\"\",\"001\",\"001\")", 250,
     "SELECT mBegin - mDebt + mCredit FROM AssAcc WHERE byPeroid = 4 AND lItemId = 1 AND lEnterId = 1 AND lCodeId = " ACC("2203")},
    {"QM(\"2203\",4,\"\",\"001\",\"003\")", 0, ""},
    // An account without marks ignores the codes.
    {"QC(\"1001\",1,\"\",\"001\",\"xyz\")", 1000, ""},
    // Wrong counts and types.
    {"QC(\"1001\",1,\"\",\"\")", kError, ""},
    {"JE(\"1001\",1,\"\",\"\",\"\")", kError, ""},
    {"QC(1001,1,\"\",\"\",\"\")", kTypeText, ""},
    {"QC(\"1001\",1,1,\"\",\"\")", kTypeText, ""},
    {"QC(\"1001\",1,\"\",1,\"\")", kTypeText, ""},
    {"JE(\"1001\",1,\"\",2)", kTypeText, ""},
};

class LedgerFuncsTest : public CFuncsTest
{
};

void ExpectValue(const CSheetValue& v, double expected, const std::string& what)
{
    if (expected == kNoValue) {
        EXPECT_EQ(v.kind, CSheetValue::Empty) << what;
    } else if (expected == kTypeText) {
        ASSERT_EQ(v.kind, CSheetValue::Text) << what;
        EXPECT_EQ(v.text, "参数类型错误\n") << what;
    } else if (expected == kError) {
        EXPECT_EQ(v.kind, CSheetValue::Error) << what;
    } else {
        ASSERT_EQ(v.kind, CSheetValue::Number) << what;
        EXPECT_EQ(std::llround(v.num * 100), std::llround(expected * 100)) << what;
    }
}

TEST_P(LedgerFuncsTest, EveryMemberPeriodDirectionAndClassGivesItsFigure)
{
    for (const CCase& c : kCases) {
        const CSheetValue v = Eval(c.formula);
        ExpectValue(v, c.expected, c.formula);
        if (*c.oracle) {
            const std::string cell = m_set.Cell(c.oracle);
            ASSERT_NE(cell, "?") << c.oracle;
            EXPECT_EQ(std::llround(std::strtod(cell.c_str(), nullptr) * 100), std::llround(v.num * 100)) << c.formula;
        }
    }
}

// A figure is read afresh from the settings file and the ledger on every
// recalculation; without a database no figure is shown.
TEST_P(LedgerFuncsTest, FiguresFollowTheSettingsFileAndNeedAnOpenDatabase)
{
    ExpectValue(Eval("FS(\"6001\",2003,\"\",\"\",\"\")"), 1680, "to May");
    WriteIni(2003, 1, 31);
    ExpectValue(Eval("FS(\"6001\",2003,\"\",\"\",\"\")"), 1000, "to January");
    EXPECT_EQ(1, CloseDatabase());
    EXPECT_EQ(nullptr, GetCurrentDB());
    ExpectValue(Eval("QC(\"1001\",1,\"\",\"\",\"\")"), kNoValue, "closed");
    // An empty database name opens nothing and keeps what is open.
    ASSERT_NE(0, OpenDatabase());
    CMqCwDB* db = GetCurrentDB();
    ASSERT_NE(nullptr, db);
    ::WritePrivateProfileString("MxUfo", "ZwName", "", m_ini.c_str());
    EXPECT_EQ(0, OpenDatabase());
    EXPECT_EQ(db, GetCurrentDB());
    ExpectValue(Eval("QC(\"1001\",1,\"\",\"\",\"\")"), 1000, "still open");
    // Only the networked system exists: OnLine 0 opens nothing.
    CloseDatabase();
    WriteIni(2003, 5, 20);
    ::WritePrivateProfileString("MxUfo", "OnLine", "0", m_ini.c_str());
    EXPECT_EQ(0, OpenDatabase());
    ExpectValue(Eval("QC(\"1001\",1,\"\",\"\",\"\")"), kNoValue, "offline");
}

// The add-in switch: with the format-state library enabled every ledger
// cell shows "公式单元"; with SheetFuncs enabled the figures.
TEST_P(LedgerFuncsTest, TheEnabledAddInAnswersEachLedgerCell)
{
    CSheetBook book;
    CSheetAddIns& ai = book.AddIns();
    const int design = ai.RegisterLibrary(funcstest::LibraryPath("SheetFuncs2.dll"), true);
    const int data = ai.RegisterLibrary(funcstest::LibraryPath("SheetFuncs.dll"), false);
    ASSERT_GE(design, 0);
    ASSERT_GE(data, 0);
    const char* formulas[] = {"QC(\"1001\",1,\"\",\"\",\"\")", "QM(\"4001\",1,\"\",\"\",\"\")", "FS(\"1001\",1,\"\",\"\",\"\")",
                              "JE(\"1001\",2,\"\",\"\")", "ZC(\"1001\",2)", "YEAR_MX()",
                              "XJLL(\"01-01\",\"12-31\",\"J\",\"0101\",\"\")"};
    const double figures[] = {1000, 62500, 500, -500, 1000, 2003, 0};
    int row = 1;
    for (const char* f : formulas)
        ASSERT_TRUE(book.SetFormula(row++, 1, f)) << f;
    book.Recalc();
    for (int r = 1; r < row; ++r)
        EXPECT_EQ(book.GetText(r, 1), "公式单元") << formulas[r - 1];
    ai.SetEnabled(design, false);
    ai.SetEnabled(data, true);
    book.Recalc();
    for (int r = 1; r < row; ++r)
        ExpectValue(book.GetValue(r, 1), figures[r - 1], formulas[r - 1]);
}

// The project class read from ProjCodes names a table: a class that is no
// plain name of letters and digits reads nothing and gives no value.
TEST_P(LedgerFuncsTest, AProjectClassThatIsNoPlainNameGivesNoValue)
{
    ExpectValue(Eval("QM(\"2203\",4,\"\",\"001\",\"\")"), 250, "class 01");
    Exec("UPDATE ProjCodes SET sItemId = '01 x' WHERE lId = 3");
    ExpectValue(Eval("QM(\"2203\",4,\"\",\"001\",\"\")"), kNoValue, "class '01 x'");
    Exec("UPDATE ProjCodes SET sItemId = '' WHERE lId = 3");
    ExpectValue(Eval("QM(\"2203\",4,\"\",\"001\",\"\")"), kNoValue, "no class");
    // The unit alone needs no class.
    ExpectValue(Eval("QM(\"2203\",4,\"\",\"\",\"001\")"), 250, "unit alone");
}

// The members of the many-cell sheet: the arguments after the period, the
// period rule and the sum over AccSum a joined to Code c that the figure is.
struct CMemberCase
{
    const char* name;
    const char* rest;
    char rule;  // 'o' opening, 'c' closing, 't' turnover to the report month, 'a' every period
    const char* sum;
};
const CMemberCase kMemberCases[] = {
    {"QC", ",\"\",\"\",\"\")", 'o', "a.mBegin"},
    {"QC", ",\"J\",\"\",\"\")", 'o', "CASE WHEN a.mBegin > 0 THEN a.mBegin ELSE 0 END"},
    {"QC", ",\"D\",\"\",\"\")", 'o', "CASE WHEN a.mBegin < 0 THEN a.mBegin ELSE 0 END"},
    {"QM", ",\"\",\"\",\"\")", 'c',
     "CASE WHEN c.bDirect <> 0 THEN a.mBegin + a.mDebet - a.mCredit ELSE a.mBegin - a.mDebet + a.mCredit END"},
    {"QM", ",\"D\",\"\",\"\")", 'c', "CASE WHEN c.bDirect = 0 THEN a.mBegin - a.mDebet + a.mCredit ELSE 0 END"},
    {"FS", ",\"\",\"\",\"\")", 't', "CASE WHEN c.bDirect <> 0 THEN a.mDebet ELSE a.mCredit END"},
    {"FS", ",\"D\",\"\",\"\")", 't', "a.mCredit"},
    {"JE", ",\"\",\"\")", 'a', "a.mDebet - a.mCredit"},
    {"SQM", ",\"\",\"\")", 'c', "a.dAmtBegin + a.dAmtDebet - a.dAmtCredit"},
    {"SJE", ",\"\",\"\")", 'a', "a.dAmtDebet - a.dAmtCredit"},
    {"WQC", ",\"\",\"\",\"\")", 'o', "a.mFgnBegin"},
    {"WFS", ",\"j\",\"\",\"\")", 'a', "a.mFgnDebet"},
};

// A recalculation reads the chart and the balances once for all its ledger
// cells: every member on accounts, parents and a code no account has, over
// months, quarters and the year, agrees with plain SQL over AccSum; the
// statements do not grow with the cells; the auxiliary cases of the table
// give their figures side by side in one sheet; a voucher posted, an account
// re-marked and a unit renamed since show at the next recalculation; and
// outside a recalculation each call reads afresh.
TEST_P(LedgerFuncsTest, CellsOfARecalculationReadTheChartAndBalancesOnce)
{
    const char* codes[] = {"1001", "1002", "100201", "100202", "1122", "1221", "4001", "6001", "140501", "2221", "22210101", "9999"};
    const int periods[] = {1, 2, 5, 12, 21, 22, 24, 2003};
    struct C
    {
        std::string formula, oracle;
    };
    std::vector<C> cells;
    for (const CMemberCase& m : kMemberCases)
        for (const char* code : codes)
            for (const int p : periods) {
                int first = p, last = p;
                if (p > 2000) {
                    first = m.rule == 'c' ? 12 : m.rule == 'o' ? 1
                                                               : 0;
                    last = m.rule == 't' ? 5 : m.rule == 'a' ? 255
                                           : m.rule == 'c'   ? 12
                                                             : 1;
                } else if (p > 20) {
                    first = m.rule == 'c' ? 3 * p - 60 : 3 * p - 62;
                    last = m.rule == 'o' ? 3 * p - 62 : 3 * p - 60;
                }
                cells.push_back({std::string(m.name) + "(\"" + code + "\"," + std::to_string(p) + m.rest,
                                 std::string("SELECT COALESCE(SUM(") + m.sum + "), 0) FROM AccSum a JOIN Code c ON c.lId = a.lCodeId WHERE c.sCode = '" +
                                     code + "' AND a.byPeroid >= " + std::to_string(first) + " AND a.byPeroid <= " + std::to_string(last)});
            }
    CSheetBook& b = Book();
    const auto recalc = [&](const std::vector<std::string>& formulas) { return RecalcStatements(formulas); };
    const auto plain = [&](std::size_t n) {
        std::vector<std::string> f;
        for (std::size_t i = 0; i < n; ++i)
            f.push_back(cells[i].formula);
        return f;
    };
    const auto check = [&]() {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const CSheetValue v = b.GetValue(static_cast<int>(i) + 1, 1);
            const std::string cell = m_set.Cell(cells[i].oracle);
            ASSERT_NE(cell, "?") << cells[i].oracle;
            ASSERT_EQ(v.kind, CSheetValue::Number) << cells[i].formula << " row " << i;
            EXPECT_EQ(std::llround(v.num * 100), std::llround(std::strtod(cell.c_str(), nullptr) * 100)) << cells[i].formula;
        }
    };
    const int few = recalc(plain(3));
    EXPECT_GT(few, 0);
    EXPECT_EQ(recalc(plain(cells.size())), few) << cells.size() << " cells";
    check();

    // The table's cases side by side, once and twice over.
    std::vector<std::string> table;
    for (const CCase& c : kCases)
        table.push_back(c.formula);
    const auto checkTable = [&]() {
        for (std::size_t i = 0; i < table.size(); ++i)
            ExpectValue(b.GetValue(static_cast<int>(i) + 1, 1), kCases[i % std::size(kCases)].expected, table[i]);
    };
    const int once = recalc(table);
    checkTable();
    const std::vector<std::string> first = table;
    table.insert(table.end(), first.begin(), first.end());
    EXPECT_EQ(recalc(table), once) << table.size() << " cells";
    checkTable();

    // Changes made between recalculations.
    Voucher("2003-02-11 记 1122 借 123.45 单位=001 / 4001 贷 123.45 posted");
    EXPECT_EQ(recalc(plain(cells.size())), few);
    check();
    EXPECT_EQ(recalc({"QC(\"1122\",3,\"\",\"001\",\"\")"}) > 0, true);
    ExpectValue(b.GetValue(1, 1), 4170 + 123.45, "a unit's posted voucher");
    // A row of the unit with a department too is no row of the unit alone.
    Voucher("2003-03-12 记 1122 借 50 单位=001 部门=01 / 4001 贷 50 posted");
    const std::string unit = "SELECT COALESCE(SUM(mBegin + mDebt - mCredit), 0) FROM AssAcc WHERE byPeroid = 3 AND lEnterId = 1 AND lCodeId = " ACC("1122");
    const std::string alone = unit + " AND lDeptId = 0 AND lPersonId = 0 AND lItemId = 0 AND sItemId = ''";
    ASSERT_NE(m_set.Cell(unit), m_set.Cell(alone));
    recalc({"QM(\"1122\",3,\"\",\"001\",\"\")"});
    ExpectValue(b.GetValue(1, 1), std::strtod(m_set.Cell(alone).c_str(), nullptr), "the unit alone");
    Exec("UPDATE Enter SET sEnterId = '00A' WHERE sEnterId = '001'");
    recalc({"QC(\"1122\",3,\"\",\"001\",\"\")", "QC(\"1122\",3,\"\",\"00a\",\"\")"});
    ExpectValue(b.GetValue(1, 1), kNoValue, "the unit's old code");
    ExpectValue(b.GetValue(2, 1), 4170 + 123.45, "the unit's new code");
    Exec("UPDATE Code SET sAssBook = '', bDirect = 0 WHERE sCode = '1122'");
    recalc({"QC(\"1122\",3,\"\",\"00A\",\"\")", "QM(\"1122\",3,\"\",\"\",\"\")"});
    ExpectValue(b.GetValue(1, 1), 2800 + 1170 + 123.45, "no marks: the account's own balance");
    ExpectValue(b.GetValue(2, 1),
                std::strtod(m_set.Cell("SELECT mBegin - mDebet + mCredit FROM AccSum WHERE byPeroid = 3 AND lCodeId = " ACC("1122")).c_str(),
                            nullptr),
                "a credit account now");

    // Outside a recalculation: the function as the control would call it
    // from anywhere else, one read of its own each call.
    const F1ADDINFUNC qm = AddedFunction("QM");
    ASSERT_NE(nullptr, qm);
    const auto call = [&](int& queries) {
        VARIANT args[5], r;
        for (VARIANT& a : args) {
            VariantInit(&a);
            a.vt = VT_BSTR;
            a.bstrVal = SysAllocString("");
        }
        VariantInit(&r);
        VariantClear(&args[0]);
        args[0].vt = VT_BSTR;
        args[0].bstrVal = SysAllocString("1001");
        VariantClear(&args[1]);
        args[1].vt = VT_R8;
        args[1].dblVal = 4;
        const int before = mqcw::QueriesForTest();
        qm(&r, nullptr, 5, args);
        queries = mqcw::QueriesForTest() - before;
        for (VARIANT& a : args)
            VariantClear(&a);
        EXPECT_EQ(r.vt, VT_R8);
        return std::llround(r.dblVal * 100);
    };
    const auto closing = [&]() {
        return std::llround(
            std::strtod(m_set.Cell("SELECT mBegin + mDebet - mCredit FROM AccSum WHERE byPeroid = 4 AND lCodeId = " ACC("1001")).c_str(),
                        nullptr) *
            100);
    };
    int q1 = 0, q2 = 0;
    EXPECT_EQ(call(q1), closing());
    Voucher("2003-04-09 记 1001 借 10.01 / 4001 贷 10.01 posted");
    EXPECT_EQ(call(q2), closing());
    EXPECT_GT(q1, 0);
    EXPECT_EQ(q1, q2);
}

FUNCS_ROADS(LedgerFuncsTest);

}  // namespace
