// Guards against a tax return whose cells or totals differ from GzSds, that
// lists stopped persons, lets a 21-byte certificate number or a 101-byte
// remark through, a rate filter that compares whole numbers (7.5 finding
// 7), a department filter that finds persons of no department, a rate table
// that stores a new bracket's rate cut to its whole number or is saved in
// pieces; and the tax windows driven from the main window with the rate
// table saved with a 12.5 % bracket and the month calculated again.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "GzCalc.h"
#include "GzIncomeTaxDlg.h"
#include "GzTaxRateDlg.h"
#include "MqCwTrans.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

// Runs one statement with the wage set taken off the connection, so that the SQL reaches the
// tables exactly as written. The statement therefore has to name lAccountId itself where that
// matters.
bool Unscoped(payrolltest::CPayrollSet& set, const std::string& sql)
{
    // The id is read before ClearAccount, and the result is kept in ok, so the wage set is put
    // back after a failed statement too.
    const LONG id = set.Db().GetAccount();
    set.Db().ClearAccount();
    const bool ok = set.Db().GzExecuteSQL(sql.c_str()) == 0;
    set.Db().SetAccount(id);
    return ok;
}

// 张三 5000.50, 李四 800, 王五 3000 (stopped) of 销售部, 赵六 2000 of 行政部,
// in every month; 应发合计 is 基本工资.
bool MakeTaxStaff(payrolltest::CPayrollSet& set)
{
    // The chain stops at the first step that fails, so the order counts: departments before the
    // persons that refer to them, and item 15 before the update that fills F_15. That update names
    // no month and so sets the wage in all of them.
    return set.AddDept(1, "01", "行政部") && set.AddDept(2, "02", "销售部") && set.AddPerson(1, "001", "张三", 2) &&
           set.AddPerson(2, "002", "李四", 2) && set.AddPerson(3, "003", "王五", 2) &&
           set.AddPerson(4, "004", "赵六", 1) && set.AddItem(15, "基本工资") &&
           Unscoped(set, "UPDATE GzData1 SET F_15=CASE lPersonId WHEN 1 THEN 5000.5 WHEN 2 THEN 800 WHEN 3 THEN 3000 "
                         "ELSE 2000 END") &&
           Unscoped(set, "UPDATE GzPerson SET bStop=1 WHERE lPersonId=3") &&
           Unscoped(set, "UPDATE GzData1 SET bStop=1 WHERE lPersonId=3") &&
           Unscoped(set, "UPDATE GzFormula SET sFormula='基本工资' WHERE lAccountId=1 AND lItemId=10");
}

// Brings a database number to the two decimals a cell shows: "500.0625" becomes 50006.25, rounds
// to 50006 and prints as "500.06". Text that is no number, an empty one included, counts as 0 and
// gives "0.00".
std::string Cents(const std::string& text)
{
    char s[32];
    std::snprintf(s, sizeof s, "%.2f", std::round(std::atof(text.c_str()) * 100) / 100);
    return s;
}

// Each test starts with the four persons in place and month 4 calculated, so GzSds already holds
// rows to read, change or delete.
class PayrollTax : public PayrollBoundTest
{
protected:
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        // An ASSERT in the base method leaves only that method. Without this check the staff would
        // be written into a wage set that was never set up.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(MakeTaxStaff(set));
        // Nobody can answer a message box here, so one that appears during the calculation is
        // reported as a failure with its text.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        ASSERT_TRUE(RecalculateMonth(nullptr));
    }
    void TearDown() override
    {
        // The armed failure is static and outlives the test. It is switched off before the base
        // class cleans up, or a test that ended early could make the clean-up's own statements
        // fail.
        CMqCwTrans::FailStatement(0);
        PayrollBoundTest::TearDown();
    }
    std::string Cell(const std::string& sql) { return set.YearCell(sql); }
};

TEST_P(PayrollTax, ReturnCellsAndTotalsAgainstGzSds)
{
    // 李四 earns less than the deduction.
    ASSERT_TRUE(Unscoped(set, "UPDATE GzData1 SET F_15=500 WHERE lPersonId=2"));
    {
        // GzSds follows a changed wage only through a new calculation, so the month is calculated
        // again after 李四 drops to 500.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        ASSERT_TRUE(RecalculateMonth(nullptr));
    }
    // The calculation keeps no row of the stopped 王五; one left from before
    // is not listed either.
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM GzSds WHERE iMonth=4"), "3");
    // The planted row carries a tax of 9, so it would show twice if it slipped through: as a
    // fourth person and as 9 too much in the total.
    ASSERT_TRUE(Unscoped(set, "INSERT INTO GzSds (lAccountId, lId, lPersonId, iMonth, mTax) VALUES (1, 99, 3, 4, 9)"));
    for (bool foreign : {false, true}) {
        SCOPED_TRACE(foreign);
        // With the three optional columns switched on, the plain return has 12 columns and the
        // foreign one 16.
        const bool all[kGzTaxOptional] = {true, true, true};
        const auto columns = GzShownTaxColumns(foreign, all);
        ASSERT_EQ(columns.size(), foreign ? 16u : 12u);
        std::vector<GzTaxRow> rows;
        ASSERT_TRUE(GzReadTaxRows(columns, "", rows));
        // 张三, 李四 and 赵六 (王五 is stopped) and the total row.
        ASSERT_EQ(rows.size(), 4u);
        // The last row is the total and is checked separately below. Writing r + 1 < size() also
        // keeps an empty list from wrapping around, as size() - 1 would. Column 0 is left out of
        // the comparison with GzSds.
        for (std::size_t r = 0; r + 1 < rows.size(); ++r)
            for (std::size_t c = 1; c < columns.size(); ++c) {
                // Cutting six characters takes the prefix off the column's name, so that the rest
                // can stand alone in a SELECT from GzSds.
                const std::string column = std::string(columns[c].lpszColumn).substr(6);
                std::string expected = Cell("SELECT " + column + " FROM GzSds WHERE iMonth=4 AND lPersonId=" +
                                            std::to_string(rows[r].lPersonId));
                // A NULL shows as an empty cell for texts and dates. For an amount or a rate the
                // emptied text then goes through Cents and is expected as "0.00".
                if (expected == "NULL")
                    expected.clear();
                if (columns[c].cell == EGzTaxCell::Amount || columns[c].cell == EGzTaxCell::Rate)
                    expected = Cents(expected);
                else if (columns[c].cell == EGzTaxCell::Date)
                    expected = expected.substr(0, 10);
                EXPECT_EQ(rows[r].cells[c], expected) << r << " " << column;
            }
        const GzTaxRow& total = rows.back();
        EXPECT_EQ(total.cells[0], "合计");
        for (std::size_t c = 1; c < columns.size(); ++c)
            if (columns[c].bSummed) {
                const std::string column = std::string(columns[c].lpszColumn).substr(6);
                // The expected total joins GzPerson and leaves out bStop, the same persons as the
                // rows above it, so the planted 9 must not be in it.
                EXPECT_EQ(total.cells[c], Cents(Cell("SELECT SUM(" + column + ") FROM GzSds s, GzPerson p WHERE "
                                                                              "s.iMonth=4 AND p.lPersonId=s.lPersonId AND p.bStop=0")))
                    << column;
            }
    }
    // An income under the deduction is taxable with nothing, never less.
    EXPECT_NE(Cell("SELECT COUNT(*) FROM GzSds WHERE iMonth=4 AND mInSum < mOutlay"), "0");
    // Counts the rows that break the rule, so 0 means that every row of the month keeps it.
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM GzSds WHERE iMonth=4 AND mInComForTax <> CASE WHEN mInSum > mOutlay THEN "
                   "mInSum - mOutlay ELSE 0 END"),
              "0");
    // The tax of 张三 by hand: (5000.50 - 800) in the bracket of 4200.50.
    const std::string bracket = " FROM GzSdsSlb WHERE lAccountId=1 AND mMinLevel < 4200.5 AND (mMaxLevel >= 4200.5 "
                                "OR mMaxLevel IS NULL)";
    // A bracket excludes its lower limit and includes its upper one, and NULL means no upper
    // limit, so exactly one bracket should hold 4200.50. The tax is the rate on the whole amount
    // less that bracket's quick deduction.
    const double tax = std::atof(Cell("SELECT fRate" + bracket).c_str()) * 4200.5 / 100 -
                       std::atof(Cell("SELECT mSSKCS" + bracket).c_str());
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::round(tax * 100) / 100);
    EXPECT_EQ(Cents(Cell("SELECT mTax FROM GzSds WHERE iMonth=4 AND lPersonId=1")), text);
}

TEST_P(PayrollTax, OperatorColumnsAndFilters)
{
    // The cases build on each other: a refused value must leave the one stored by the case before
    // it. After the 21 eights the column still holds the 20 sevens. The quote in O'Neil must reach
    // the table as text and not end the SQL string.
    static const struct
    {
        int optional;
        std::string text;
        const char* refusal;
        const char* column;
        const char* stored;
    } kCells[] = {
        {0, std::string(20, '7'), "", "sEndTaxNum", "77777777777777777777"},
        {0, std::string(21, '8'), "税字号长度不能超过20位!请截取", "sEndTaxNum", "77777777777777777777"},
        {1, "2003-05-10", "", "dDate", "2003-05-10"},
        {1, "五月", "请填写一个日期型的数据", "dDate", "2003-05-10"},
        {2, std::string(100, 'r'), "", "sEdit", nullptr},
        {2, std::string(101, 'r'), "备注长度不能超过100位!请截取", "sEdit", nullptr},
        {2, "O'Neil", "", "sEdit", "O'Neil"},
    };
    for (const auto& c : kCells) {
        SCOPED_TRACE(c.text);
        // The function returns the refusal's text, or an empty one when the value was stored. The
        // index picks the column: 0 the certificate number, 1 the date, 2 the remark.
        EXPECT_EQ(GzStoreTaxCell(1, c.optional, c.text.c_str()), c.refusal);
        const std::string stored = Cell(std::string("SELECT ") + c.column + " FROM GzSds WHERE iMonth=4 AND lPersonId=1");
        if (c.stored) {
            // Only the beginning is compared, because a date may come back with a time behind it.
            EXPECT_EQ(stored.substr(0, std::strlen(c.stored)), c.stored);
        } else {
            // The remark is 100 characters long after both cases: once because it was stored, once
            // because the longer one was refused.
            EXPECT_EQ(stored.size(), 100u);
        }
    }

    // Joins the ids of the listed persons in row order, without the total row: "12" means persons
    // 1 and 2, not a person 12.
    auto persons = [&](const CString& condition) {
        const bool none[kGzTaxOptional] = {false, false, false};
        std::vector<GzTaxRow> rows;
        EXPECT_TRUE(GzReadTaxRows(GzShownTaxColumns(false, none), condition, rows));
        std::string out;
        for (std::size_t r = 0; r + 1 < rows.size(); ++r)
            out += std::to_string(rows[r].lPersonId);
        return out;
    };
    // -1 leaves a criterion out. 销售部 has persons 1, 2 and 3, and 3 is stopped.
    EXPECT_EQ(persons(GzTaxFilterCondition(2, -1)), "12");
    EXPECT_EQ(persons(GzTaxFilterCondition(1, -1)), "4");
    ASSERT_TRUE(set.AddDept(5, "03", "空部门"));
    // A department without persons must give a condition that nothing meets. An empty condition
    // would list everybody instead.
    EXPECT_EQ(GzTaxFilterCondition(5, -1), "AND 1=0");
    EXPECT_EQ(persons(GzTaxFilterCondition(5, -1)), "");
    // Two rates with the same whole number: a comparison that cut the fraction would find both
    // persons for either rate.
    ASSERT_TRUE(Unscoped(set, "UPDATE GzSds SET fTaxRate=7.5 WHERE lPersonId=1"));
    ASSERT_TRUE(Unscoped(set, "UPDATE GzSds SET fTaxRate=7 WHERE lPersonId=2"));
    EXPECT_EQ(persons(GzTaxFilterCondition(-1, 7.5)), "1");
    EXPECT_EQ(persons(GzTaxFilterCondition(-1, 7)), "2");
    // Both criteria must hold at once: the 7.5 belongs to person 1 of department 2, so department
    // 1 yields nobody.
    EXPECT_EQ(persons(GzTaxFilterCondition(1, 7.5)), "");
}

TEST_P(PayrollTax, RateTableIsCheckedAndSavedWhole)
{
    GzTaxSettings settings;
    std::vector<GzTaxBracket> stored;
    ASSERT_TRUE(GzReadTaxTable(settings, stored));
    EXPECT_EQ(settings.lItemId, 10);
    EXPECT_EQ(stored.size(), 9u);
    EXPECT_TRUE(stored.back().sMax.IsEmpty());
    int row = -1, col = -1;
    // A bracket is lower limit, upper limit, rate and quick deduction, all as text. The reported
    // column is one more than the position in the braces, so 2 is the upper limit, 3 the rate and
    // 4 the quick deduction. A rate of 100 still passes and 101 does not; 1e3 is refused although
    // C would read it as a number.
    static const struct
    {
        std::vector<GzTaxBracket> brackets;
        const char* refusal;
        int row, col;
    } kChecks[] = {
        {{{"0", "1000", "", "0"}, {"1000", "", "10", "0"}}, "税率不能为空", 0, 3},
        {{{"0", "1000", "5", "0"}, {"1000", "", "101", "0"}}, "税率不能大于100", 1, 3},
        {{{"0", "1000", "5", ""}, {"1000", "", "100", "0"}}, "速算扣出额不能为空", 0, 4},
        {{{"0", "0", "5", "0"}, {"0", "", "10", "0"}}, "上限不能大于或等于下限", 0, 2},
        {{{"0", "1e3", "5", "0"}, {"1e3", "", "10", "0"}}, "所输数据有不合法字符", 0, 2},
        {{{"0", "1000", "5", "0"}, {"1000", "", "100", "0"}}, "", 1, 2},
    };
    for (const auto& c : kChecks) {
        EXPECT_EQ(GzCheckTaxBrackets(c.brackets, row, col), c.refusal);
        // Row and column mean something only with a refusal, so the values of the accepted table
        // are not compared.
        if (*c.refusal) {
            EXPECT_EQ(std::make_pair(row, col), std::make_pair(c.row, c.col)) << c.refusal;
        }
    }
    const std::vector<GzTaxBracket> table = {{"0", "1000", "5", "0"}, {"1000", "", "12.5", "25"}};
    settings.sOutlay = "800";
    settings.sOutPluslay = "3200";
    const std::string slb = "SELECT COUNT(*) FROM GzSdsSlb WHERE lAccountId=1";
    int k = 1;
    // Lets the k-th statement of the save fail, one further each round, until a save goes through.
    // The failure is switched off before the count is read, or that query could be the one to
    // fail. After each refusal the nine old brackets must still be there, which shows that a
    // partial save is rolled back.
    for (;; ++k) {
        SCOPED_TRACE(k);
        CMqCwTrans::FailStatement(k);
        const CString refusal = GzSaveTaxTable(settings, table);
        CMqCwTrans::FailStatement(0);
        if (refusal.IsEmpty())
            break;
        EXPECT_EQ(Cell(slb), "9");
        // Ends the loop if the save keeps being refused for some other reason.
        ASSERT_LT(k, 10);
    }
    EXPECT_EQ(k, 8);  // each of the two reads, the update, the delete, the id read, two inserts and the commit failed once
    EXPECT_EQ(Cell(slb), "2");
    // 12.5 has an exact binary form, so the comparison is strict; a rate cut to its whole number
    // would read 12.
    EXPECT_DOUBLE_EQ(std::atof(Cell("SELECT fRate FROM GzSdsSlb WHERE lAccountId=1 AND lClass=2").c_str()), 12.5);
    EXPECT_EQ(Cell("SELECT mMaxLevel FROM GzSdsSlb WHERE lAccountId=1 AND lClass=2"), "NULL");
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    ASSERT_TRUE(RecalculateMonth(nullptr));
    // 张三: 4200.50 x 12.5 % - 25 = 500.0625.
    EXPECT_EQ(Cents(Cell("SELECT F_1 FROM GzData1 WHERE iMonth=4 AND lPersonId=1")), "500.06");
    EXPECT_EQ(Cents(Cell("SELECT mTax FROM GzSds WHERE iMonth=4 AND lPersonId=1")), "500.06");
}

TEST_P(PayrollTax, AWageSetWithoutTaxLosesTheMonthsRows)
{
    BOOL withholds = FALSE;
    // The return value tells whether the call worked, withholds whether the wage set deducts tax
    // at all. The number passed in ends up in lUserNum.
    ASSERT_TRUE(GzPrepareTaxMonth(17, withholds));
    EXPECT_TRUE(withholds);
    EXPECT_EQ(Cell("SELECT lUserNum FROM GzSdsItem WHERE lAccountId=1"), "17");
    ASSERT_TRUE(Exec("UPDATE GzAccount SET bKous=0 WHERE lId=1"));
    ASSERT_TRUE(GzPrepareTaxMonth(17, withholds));
    EXPECT_FALSE(withholds);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM GzSds WHERE iMonth=4"), "0");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM GzSds WHERE iMonth=3"), "0");  // other months were never calculated
}

// Works through the running program instead of a bound set, so the month is not calculated before
// the tax window opens.
class PayrollTaxWindow : public PayrollAppTest
{
};

TEST_P(PayrollTaxWindow, FromTheMainWindow)
{
    ASSERT_TRUE(MakeTaxStaff(set));
    CRun run;
    ScriptSupervisor(run);
    // Set by the scripts themselves. A dialog that never opened would run none of its checks, and
    // the test would pass without them.
    bool tax = false, rates = false;
    mx::ui::test::SetDialogScript(IDD_GZ_TAXCOLUMNS, [&](CWnd* w) {
        // Nine columns are always shown; ticking the remark adds a tenth, which is column 9 of the
        // grid further down.
        EXPECT_EQ(static_cast<CListBox*>(w->GetDlgItem(IDC_GZ_TAXCOL_LIST))->GetCount(), 9);
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDC_GZ_TAXCOL_REMARK));
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    mx::ui::test::SetDialogScript(IDD_GZ_TAXRATE, [&](CWnd* w) {
        auto* d = static_cast<CGzTaxRateDlg*>(w);
        rates = true;
        ASSERT_EQ(d->m_grid.GetRowCount(), 9);
        // The deductions' spin buttons, clicked: one unit a click within 0
        // to 10000, the cents kept, two decimals as the dialog opens with; an empty edit starts at 0, a text that
        // is no amount stays. The stored deductions are put back.
        static const struct
        {
            UINT spin, edit;
            const char* before;
            bool up;
            const char* after;
        } kSpins[] = {
            {IDC_GZ_RATE_OUTLAYSPIN, IDC_GZ_RATE_OUTLAY, "800.50", true, "801.50"},
            {IDC_GZ_RATE_OUTLAYSPIN, IDC_GZ_RATE_OUTLAY, "0.25", false, "0.00"},
            {IDC_GZ_RATE_OUTLAYSPIN, IDC_GZ_RATE_OUTLAY, "", true, "1.00"},
            {IDC_GZ_RATE_PLUSSPIN, IDC_GZ_RATE_PLUS, "10000", true, "10000.00"},
            {IDC_GZ_RATE_PLUSSPIN, IDC_GZ_RATE_PLUS, "3200", false, "3199.00"},
            {IDC_GZ_RATE_PLUSSPIN, IDC_GZ_RATE_PLUS, "12a", true, "12a"},
        };
        CString outlay, plus;
        w->GetDlgItemText(IDC_GZ_RATE_OUTLAY, outlay);
        w->GetDlgItemText(IDC_GZ_RATE_PLUS, plus);
        // The deduction takes five typed characters; the additional one has no such limit.
        mx::ui::test::TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_RATE_OUTLAY), "1234567");
        EXPECT_EQ(ItemText(w, IDC_GZ_RATE_OUTLAY), "12345");
        mx::ui::test::TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_RATE_PLUS), "1234567");
        EXPECT_EQ(ItemText(w, IDC_GZ_RATE_PLUS), "1234567");
        for (const auto& k : kSpins) {
            SCOPED_TRACE(k.before);
            // Text set by the program is not held to the typing limit, so the six characters of
            // 800.50 fit into the edit that takes only five typed ones.
            w->SetDlgItemText(k.edit, k.before);
            CRect rc;
            w->GetDlgItem(k.spin)->GetClientRect(&rc);
            // The upper half of the spin button counts up and the lower half down, so the click
            // goes to the middle of one half.
            mx::ui::test::MouseClick(::GetDlgItem(w->m_hWnd, k.spin), rc.Width() / 2,
                                     k.up ? rc.Height() / 4 : rc.Height() * 3 / 4);
            mx::ui::PumpMessages();
            CString after;
            w->GetDlgItemText(k.edit, after);
            EXPECT_EQ(after, k.after);
        }
        // The tax checked later rests on these deductions, so the typed values must not be saved
        // with the table.
        w->SetDlgItemText(IDC_GZ_RATE_OUTLAY, outlay);
        w->SetDlgItemText(IDC_GZ_RATE_PLUS, plus);
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("TaxRates.png").c_str()));
        // The open top bracket has no upper limit, shown as nothing.
        EXPECT_EQ(std::string(d->m_grid.GetCellDisString(8, 2).GetString()), "");
        EXPECT_NE(std::string(d->m_grid.GetCellDisString(7, 2).GetString()), "");
        // Down to two brackets, the second at 12.5 % above 1000.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // Seven deletions bring nine brackets down to two. The OK is queued before each click, so
        // that a question raised by the click finds its answer.
        for (int i = 0; i < 7; ++i) {
            boxes.Push(IDOK);
            mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDC_GZ_RATE_DELETE));
        }
        ASSERT_EQ(d->m_grid.GetRowCount(), 2);
        // Passes a cell through the same three handlers, in the same order, as an operator's edit:
        // selected, editing, edited.
        auto edit = [&](LONG r, LONG c, const char* text) {
            d->OnCellSelected(r, c);
            d->OnCellEditing(r, c);
            d->OnCellEdited(r, c, text);
        };
        edit(0, 2, "1000");
        edit(0, 3, "5");
        edit(0, 4, "0");
        // The upper limit typed into the first bracket has become the lower limit of the second,
        // so the two leave no gap.
        EXPECT_EQ(d->m_grid.GetCellText(1, 1), "1000.00");
        EXPECT_EQ(std::string(d->m_grid.GetCellDisString(1, 2).GetString()), "") << "after a delete the top bracket is open";
        edit(1, 3, "12.5");
        edit(1, 4, "25");
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    mx::ui::test::SetDialogScript(IDD_GZ_INCOMETAX, [&](CWnd* w) {
        auto* d = static_cast<CGzIncomeTaxDlg*>(w);
        tax = true;
        // The month not calculated yet: only the total row.
        EXPECT_EQ(d->m_grid.GetRowCount(), 1);
        // The rate table from its tool bar button.
        ExpectBarFollowsMenu(d->m_toolBar, kGzTaxToolBar, 14, d->m_menu);
        // The click returns only after the rate dialog's script has saved and closed it. The four
        // rows are then the three working persons and the total, calculated with the new table.
        ClickBarButton(d->m_toolBar, ID_GZ_TAX_RATES);
        ASSERT_EQ(d->m_grid.GetRowCount(), 4);
        EXPECT_EQ(d->m_grid.GetColCount(), 10);  // the nine and the remark
        EXPECT_EQ(d->m_grid.GetCellText(0, 0), "张三");
        EXPECT_EQ(d->m_grid.GetCellText(0, 6), "12.50");
        EXPECT_EQ(d->m_grid.GetCellText(0, 8), "500.06");
        EXPECT_EQ(d->m_grid.GetCellText(3, 0), "合计");
        EXPECT_EQ(d->m_grid.GetCellText(3, 8), Cents(set.YearCell("SELECT SUM(s.mTax) FROM GzSds s, GzPerson p WHERE "
                                                                  "s.iMonth=5 AND p.lPersonId=s.lPersonId AND "
                                                                  "p.bStop=0")));
        EXPECT_EQ(d->m_status.GetPaneText(1), "当前应纳税的人数：3");
        // A rate is no money; the total row sums the taxable incomes and
        // leaves the rate and the quick deduction empty.
        EXPECT_EQ(std::string(d->m_grid.GetCellDisString(0, 6).GetString()), "12.50");
        EXPECT_EQ(std::string(d->m_grid.GetCellDisString(3, 6).GetString()), "");
        EXPECT_EQ(std::string(d->m_grid.GetCellDisString(3, 7).GetString()), "");
        EXPECT_EQ(d->m_grid.GetCellText(3, 5),
                  Cents(set.YearCell("SELECT SUM(s.mInComForTax) FROM GzSds s, GzPerson p WHERE s.iMonth=5 AND "
                                     "p.lPersonId=s.lPersonId AND p.bStop=0")));
        EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzSds WHERE iMonth=5 AND mInComForTax < 0"), "0");
        d->OnCellSelected(0, 9);
        d->OnCellEditing(0, 9);
        d->OnCellEdited(0, 9, "已缴");
        EXPECT_EQ(set.YearCell("SELECT sEdit FROM GzSds WHERE iMonth=5 AND lPersonId=1"), "已缴");
        // The handler is called directly with the total's row, and the count shows that the text
        // was stored for nobody.
        d->OnCellEdited(3, 9, "合计行");  // the total row is no person's
        EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzSds WHERE sEdit='合计行'"), "0");
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("IncomeTax.png").c_str()));
        d->SendMessage(WM_COMMAND, ID_GZ_CLOSE, 0);
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        // SendMessage waits for the handler, so the tax window's script has finished before this
        // function returns.
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdTax, 0);
    });
    EXPECT_TRUE(tax);
    EXPECT_TRUE(rates);
    EXPECT_TRUE(run.boxes.empty()) << (run.boxes.empty() ? "" : run.boxes[0]);
    // The tax preparation records the operator who is logged in, here the supervisor.
    EXPECT_EQ(set.YearCell("SELECT lUserNum FROM GzSdsItem WHERE lAccountId=1"), std::to_string(logintest::kSupervisor));
}

// A TEST_P body runs only when its fixture is instantiated, so each of the two fixtures needs its
// own line.
DBTEST_ENGINES(PayrollTax);
DBTEST_ENGINES(PayrollTaxWindow);

}  // namespace
