// Guards against the fixed wage reports summing amounts as doubles, counting
// stopped persons or the persons of a department with sub-departments that
// are not in its leaves, a department code whose "%" or "_" widens its
// subtree, a level layout that offers levels it has not, change figures of
// the wrong months, a wage card averaging over stopped months, signature
// values reformatted, and a pay slip that does not fit its paper.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "GzDeptLevelDlg.h"
#include "GzDeptSumDlg.h"
#include "GzHelpers.h"
#include "GzRights.h"
#include "MxGrid.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;
using mx::ui::test::Click;
using payrolltest::kReportMonth;

// Departments on five levels of two digits, and two first-level codes that
// hold the LIKE wildcards.
struct DeptRow
{
    // Ids do not follow the code order: 13 carries code 03, and 7 to 10 carry the codes that begin
    // with 9. The reports' leaf lists and the staff table refer to this id, not to the code.
    LONG id;
    const char* code;
    const char* name;
    // The id of the parent's row, 0 for a first-level department. 甲一号 climbs 12, 11, 5, 3, 2,
    // which is the depth of five that its ten-digit code shows.
    LONG link;
};
// A leaf is a row whose id no other row has as its link: here 1, 4, 6, 8, 10, 12 and 13. Parents
// stand before their children, and SetUpApp() adds the rows in this order. A new child changes
// which departments are leaves, and with that the leaf lists written out in the summary test.
const DeptRow kDepts[] = {
    {1, "01", "办公室", 0},
    {2, "02", "生产部", 0},
    {3, "0201", "一车间", 2},
    {4, "0202", "二车间", 2},
    {5, "020101", "甲班", 3},
    {6, "020102", "乙班", 3},
    {11, "02010101", "甲一组", 5},
    {12, "0201010101", "甲一号", 11},
    {13, "03", "空部门", 0},
    {7, "9%", "百分部", 0},
    {8, "9%01", "百分一组", 7},
    {9, "9_", "下划部", 0},
    {10, "9_01", "下划一组", 9},
};

// Staff: id, number, name, department, type; values of items 15 (amount)
// and 16 (integer) in months 3 and 4 ("" none).
struct StaffRow
{
    LONG id;
    const char* code;
    const char* name;
    LONG dept;
    // Kept as text so that an amount is handed over exactly as typed and an empty one can mean "no
    // value", which a number could not tell from zero.
    const char *pay3, *days3, *pay4, *days4;
};
// A worked row for month 4: 生产部 has the leaves 4, 6 and 12. 赵六 counts without a value, 王五 gives
// 3333.33 and 李四 2000.01, while 钱七 is stopped. So the row shows 3 persons, 5333.34 and 21 days. 吴十
// must not add his 500.00.
const StaffRow kStaff[] = {
    {1, "P001", "张三", 1, "1200.10", "21", "1234.56", "22"},
    {2, "P002", "李四", 12, "1999.99", "", "2000.01", ""},
    {3, "P003", "王五", 6, "3333.30", "20", "3333.33", "21"},
    {4, "P004", "赵六", 4, "", "", "", ""},
    {5, "P005", "钱七", 6, "999.99", "19", "999.99", "18"},  // stopped in month 4
    {6, "P006", "孙八", 8, "0.10", "", "0.10", "1"},
    {7, "P007", "周九", 10, "100.05", "20", "100.05", "20"},
    {8, "P008", "吴十", 3, "500.00", "10", "500.00", "10"},  // in a department with sub-departments
};

}  // namespace

// Loads kDepts and kStaff into wage set 1 before each test and offers Oracle(), which reads the
// same table by plain SQL. The tests compare what a dialog's grid shows with that second reading,
// so an error in the report's own query does not hide itself.
class PayrollWageReports : public PayrollBoundTest
{
protected:
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        // An ASSERT in the base set-up leaves just that function. Without this check the lines
        // below would go on with a wage set that was not made.
        if (HasFatalFailure())
            return;
        // Five levels of two digits each, which is what the codes in kDepts need. The layout is
        // changed by SQL beneath the program, so the current wage set is freed straight after it;
        // the tests that change the layout keep to the same pair of steps.
        ASSERT_TRUE(Exec("UPDATE zAccountM SET sDept='22222' WHERE lId=1"));
        FreeCurrentWageSet();
        for (const DeptRow& d : kDepts)
            ASSERT_TRUE(set.AddDept(d.id, d.code, d.name, d.link)) << d.name;
        // The third argument is the item's style: 8 an amount, 1 an integer, 0 a text. The reports
        // take 15 and 16 as figures and must leave out 17.
        ASSERT_TRUE(set.AddItem(15, "基本工资", 8));
        ASSERT_TRUE(set.AddItem(16, "出勤天数", 1));
        ASSERT_TRUE(set.AddItem(17, "岗位", 0));
        for (const StaffRow& s : kStaff) {
            ASSERT_TRUE(set.AddPerson(s.id, s.code, s.name, s.dept)) << s.name;
            // The order of this array carries the item and the month: k % 2 picks item 15 or 16
            // and k / 2 picks month 3 or 4. So k = 0 is item 15 in month 3, and k = 3 is item 16
            // in month 4.
            const char* values[4] = {s.pay3, s.days3, s.pay4, s.days4};
            for (int k = 0; k < 4; ++k) {
                // An empty text writes nothing at all, so the sum over such persons stays NULL and
                // the report has to show a blank, not 0.00.
                if (*values[k]) {
                    ASSERT_TRUE(set.SetValue(s.id, 15 + k % 2, 3 + k / 2, values[k]));
                }
            }
            // The text holds an apostrophe, which would end an SQL literal if it were put into a
            // statement unescaped. It is also there to show that a text item gets no column in the
            // summary.
            ASSERT_TRUE(set.SetValue(s.id, 17, 4, "岗'位"));
        }
        // Stopped after his values were stored, so the row still holds 999.99 and 18 days. A
        // report that forgets the stop flag shows a sum that is visibly too high.
        ASSERT_TRUE(set.SetStopped(5, 4));
    }

    // The plain-SQL figures of the departments: count, sum of item 15 with
    // two decimals and of item 16 ("" when no value).
    std::vector<std::string> Oracle(const std::vector<LONG>& depts, int month)
    {
        std::string in;
        for (LONG d : depts)
            in += (in.empty() ? "" : ",") + std::to_string(d);
        // With no departments the list becomes IN (-1), which matches no row here and keeps the
        // statement valid. The aggregate still returns one row, so 空部门 comes out as {"0", "", ""}.
        const auto rows = set.YearRows("SELECT COUNT(*), SUM(F_15), SUM(F_16) FROM " + set.DataTable() +
                                       " WHERE iMonth=" + std::to_string(month) + " AND bStop=0 AND lDeptId IN (" +
                                       (in.empty() ? "-1" : in) + ")");
        if (rows.size() != 1 || rows[0].size() != 3)
            return {"?"};
        // NULL becomes an empty text and other sums get two decimals, the same form Figure() gives
        // to a grid cell. Both sides must go through the same form, or 22 and 22.00 would count as
        // different.
        auto fixed = [](const std::string& v) {
            if (v == "NULL")
                return std::string();
            char b[64];
            std::snprintf(b, sizeof b, "%.2f", std::atof(v.c_str()));
            return std::string(b);
        };
        return {rows[0][0], fixed(rows[0][1]), fixed(rows[0][2])};
    }
};

namespace {

// A grid cell as figures: numbers with two decimals, "" for blank.
std::string Figure(CMxGrid* g, LONG r, LONG c)
{
    // Blank is kept apart from zero: an empty cell stays "", a cell with 0 becomes "0.00". This is
    // what lets the tests tell "nobody had a value" from "the values sum to nothing".
    const CString t = g->GetCellText(r, c);
    if (t.IsEmpty())
        return "";
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", std::atof(t));
    return b;
}

// Finds a column by the caption of its title cell, which is named WItem0, WItem1 and so on by
// column index. The first match ends the loop, and -1 means no column has this caption, which the
// summary test uses to prove that a text item is absent.
int ColumnOf(CMxGrid* g, const char* caption)
{
    // The title cells are read between this call and the one with FALSE. Captions() and the wage
    // card script do the same, and the pair must stay together on the way out.
    g->SetOpFocus(TRUE);
    int at = -1;
    for (LONG c = 0; c < g->GetColCount() && at < 0; ++c) {
        CString name;
        name.Format("WItem%d", static_cast<int>(c));
        if (g->GetGridTitleCellCaption(name) == caption)
            at = static_cast<int>(c);
    }
    g->SetOpFocus(FALSE);
    return at;
}

}  // namespace

// A dialog script is set before DoModal(), because DoModal() does not return until the script has
// closed the window. What the test wants to know must therefore be copied out inside the script.
TEST_P(PayrollWageReports, DeptLevelDialogFollowsTheCodeLayoutAndGivesTheMask)
{
    struct Case
    {
        const char* layout;
        std::vector<BOOL> enabled;
    };
    // Each digit of the layout is the length of one level, and a level of length 0 does not exist.
    // "23000" has a level of two digits and one of three, so two boxes are open. With "0" all five
    // are disabled, yet OK is still accepted with level 1 ticked and gives 0x80.
    const Case cases[] = {
        {"23000", {TRUE, TRUE, FALSE, FALSE, FALSE}},
        {"22222", {TRUE, TRUE, TRUE, TRUE, TRUE}},
        {"0", {FALSE, FALSE, FALSE, FALSE, FALSE}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Exec(std::string("UPDATE zAccountM SET sDept='") + c.layout + "' WHERE lId=1"));
        FreeCurrentWageSet();
        CGzDeptLevelDlg dlg;
        std::vector<BOOL> enabled;
        mx::ui::test::SetDialogScript(IDD_GZ_DEPTLEVEL, [&](CWnd* p) {
            // The five check boxes have consecutive control ids, so level i + 1 is the first id
            // plus i. The clicks further down rely on this too.
            for (int i = 0; i < 5; ++i)
                enabled.push_back(p->GetDlgItem(IDC_GZ_DEPTLEVEL_1 + i)->IsWindowEnabled());
            Click(p->GetDlgItem(IDOK)->m_hWnd);
        });
        EXPECT_EQ(IDOK, dlg.DoModal()) << c.layout << ": level 1 is ticked from the start";
        EXPECT_EQ(c.enabled, enabled) << c.layout;
        EXPECT_EQ(0x80, dlg.m_byLevelMask);
    }
    // Levels 1 and 3 give 0xA0, all five 0xF8; none ticked is refused.
    ASSERT_TRUE(Exec("UPDATE zAccountM SET sDept='22222' WHERE lId=1"));
    FreeCurrentWageSet();
    struct Ticks
    {
        std::vector<int> levels;
        BYTE mask;
    };
    // Level n owns the bit 0x80 >> (n - 1). Levels 1 and 3 give 0x80 + 0x20 = 0xA0; all five give
    // 0x80 + 0x40 + 0x20 + 0x10 + 0x08 = 0xF8.
    for (const Ticks& t : {Ticks{{1, 3}, 0xA0}, Ticks{{1, 2, 3, 4, 5}, 0xF8}, Ticks{{3}, 0x20}}) {
        CGzDeptLevelDlg dlg;
        mx::ui::test::SetDialogScript(IDD_GZ_DEPTLEVEL, [&](CWnd* p) {
            // A click toggles the box and level 1 starts ticked, so it is taken off first. The
            // case {1, 3} then clicks it a second time to put it back, and the case {3} leaves it
            // off.
            Click(p->GetDlgItem(IDC_GZ_DEPTLEVEL_1)->m_hWnd);  // level 1 off
            for (int l : t.levels)
                Click(p->GetDlgItem(IDC_GZ_DEPTLEVEL_1 + l - 1)->m_hWnd);
            Click(p->GetDlgItem(IDOK)->m_hWnd);
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(t.mask, dlg.m_byLevelMask);
    }
    mx::CMessageBoxResponder boxes([](const CString&) {});
    // One answer for the one message box this part expects. It is queued before the dialog runs,
    // since the box appears while the script is clicking OK.
    boxes.Push(IDOK);
    CGzDeptLevelDlg dlg;
    mx::ui::test::SetDialogScript(IDD_GZ_DEPTLEVEL, [&](CWnd* p) {
        Click(p->GetDlgItem(IDC_GZ_DEPTLEVEL_1)->m_hWnd);
        Click(p->GetDlgItem(IDOK)->m_hWnd);
        // The refused OK leaves the window open, so the script has to cancel it itself. That also
        // shows that the mask is still 0 after an OK that was turned down.
        Click(p->GetDlgItem(IDCANCEL)->m_hWnd);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(0, dlg.m_byLevelMask) << "set on OK only";
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("请选择一 部门级别", boxes.Boxes()[0].text);
}

// Runs the summary once for each level mask and compares the whole grid, with its row order and
// its total, with Oracle() over the leaf departments listed by hand. The lists are written out,
// not worked out from the codes, so that a wrong subtree in the report cannot repeat itself in the
// expectation.
TEST_P(PayrollWageReports, DeptSummaryPerLevelMaskAgainstPlainSql)
{
    struct Row
    {
        const char* name;
        // The leaf departments whose persons the row counts. For 生产部 these are 4 directly below
        // it, 6 through 3 and 5's sibling level, and 12 at the end of 3, 5 and 11. Department 3
        // has staff of its own but is no leaf, so it is not listed.
        std::vector<LONG> leaves;
    };
    const Row office{"办公室", {1}}, production{"生产部", {4, 6, 12}}, empty{"空部门", {}}, percent{"百分部", {8}},
        under{"下划部", {10}}, shop1{"一车间", {6, 12}}, shop2{"二车间", {4}}, percent1{"百分一组", {8}},
        under1{"下划一组", {10}}, teamA{"甲班", {12}}, teamB{"乙班", {6}}, group{"甲一组", {12}}, one{"甲一号", {12}};
    struct Case
    {
        BYTE mask;
        std::vector<Row> rows;
        // With several levels ticked a person shows up in more than one row. Under 0xC8 李四 is in
        // 生产部, 一车间 and 甲一号, but the total may count him once, so it adds the rows of the highest
        // ticked level alone.
        std::vector<Row> top;  // the rows the total adds
    };
    const std::vector<Row> level1 = {office, production, empty, percent, under};
    const std::vector<Row> level2 = {shop1, shop2, percent1, under1};
    // Rows stand in tree order: a department is followed by its ticked descendants before the next
    // department comes. In the 0xC8 case 甲一号 follows 一车间 directly, because levels 3 and 4 are not
    // ticked. Under 0x40 the total lacks 办公室, which has no second level: 5 persons and 5433.49,
    // against 6 and 6668.05 under 0x80.
    const Case cases[] = {
        {0x80, level1, level1},
        {0x40, level2, level2},
        {0x20, {teamA, teamB}, {teamA, teamB}},
        {0x10, {group}, {group}},
        {0x08, {one}, {one}},
        {0xA0, {office, production, teamA, teamB, empty, percent, under}, level1},
        {0xC8, {office, production, shop1, one, shop2, empty, percent, percent1, under, under1}, level1},
    };
    // No answer is queued, as no box is expected. Any text that does turn up is reported as a
    // failure after the dialog has closed.
    mx::CMessageBoxResponder boxes([](const CString&) {});
    for (const Case& c : cases) {
        CGzDeptSumDlg dlg;
        dlg.m_byLevelMask = c.mask;
        std::vector<std::vector<std::string>> shown;
        std::string png;
        mx::ui::test::SetDialogScript(IDD_GZ_DEPTSUM, [&](CWnd* p) {
            CMxGrid* g = dlg.m_pGrid;
            ASSERT_TRUE(g);
            // The item columns are looked up by caption, so the test does not depend on the order
            // in which the items are displayed. The count of persons, however, must stand in
            // column 1.
            const int pay = ColumnOf(g, "基本工资"), days = ColumnOf(g, "出勤天数");
            EXPECT_EQ(-1, ColumnOf(g, "岗位")) << "text items are no columns";
            EXPECT_EQ(ColumnOf(g, "人数"), 1);
            // The cells are copied as texts while the window is open, because the grid belongs to
            // the dialog and the comparison takes place after DoModal().
            for (LONG r = 0; r < g->GetRowCount(); ++r)
                shown.push_back({g->GetCellText(r, 0).GetString(), g->GetCellText(r, 1).GetString(),
                                 Figure(g, r, pay), Figure(g, r, days)});
            if (c.mask == 0xC8) {
                png = OutPath("DeptSummary.png");
                EXPECT_TRUE(mx::ui::test::RenderToPng(p->m_hWnd, png.c_str()));
            }
            dlg.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        for (const auto& b : boxes.Boxes())
            ADD_FAILURE() << b.text.GetString();
        std::vector<std::vector<std::string>> expected;
        std::vector<LONG> all;
        for (const Row& r : c.rows) {
            auto o = Oracle(r.leaves, 4);
            expected.push_back({r.name, o[0], o[1], o[2]});
        }
        for (const Row& r : c.top)
            all.insert(all.end(), r.leaves.begin(), r.leaves.end());
        // The total is asked of the database again over all leaves together, not added up from the
        // rows. Under 0x10 the row of 甲一组 has a blank for the days, since 李四 has none, while the
        // total below it shows 0.00.
        auto total = Oracle(all, 4);
        // The total writes every column, 0 where nothing was summed.
        for (std::size_t k = 1; k < 3; ++k)
            if (total[k].empty())
                total[k] = "0.00";
        expected.push_back({"合计", total[0], total[1], total[2]});
        EXPECT_EQ(expected, shown) << static_cast<int>(c.mask);
    }
}

namespace {

// A decimal text with at most four decimals in ten-thousandths, by integer
// arithmetic alone.
long long TenThousandths(const std::string& v)
{
    // "98765432109.8765" gives 987654321098765 and "1234.56" gives 12345600. In a text without a
    // point the first loop runs to the end, the second has nothing to read, and the fraction stays
    // 0. It takes plain digits and one point; a sign or a fifth decimal would give a wrong number.
    long long whole = 0, frac = 0;
    std::size_t i = 0, digits = 0;
    for (; i < v.size() && v[i] != '.'; ++i)
        whole = whole * 10 + (v[i] - '0');
    for (++i; i < v.size(); ++i, ++digits)
        frac = frac * 10 + (v[i] - '0');
    for (; digits < 4; ++digits)
        frac *= 10;
    return whole * 10000 + frac;
}

}  // namespace

TEST_P(PayrollWageReports, DeptSummarySumsExactlyWhereADoubleSumDrifts)
{
    // Five persons of 98765432109.8765 each: added as doubles in any order
    // the sum ends one ten-thousandth short (...549.3824), so a plain SUM of
    // SQLite's REAL values would show it; the summary's sums are exact on
    // both engines, and so is its total.
    const std::string big = "98765432109.8765";
    // Department 13 is the leaf that kStaff leaves empty, so its row holds nothing but these five
    // persons and can be checked against an exact product.
    for (LONG id = 21; id <= 25; ++id) {
        ASSERT_TRUE(set.AddPerson(id, "B" + std::to_string(id), "大额" + std::to_string(id), 13));
        ASSERT_TRUE(set.SetValue(id, 15, 4, big));
    }
    std::vector<gzrep::ReportItem> items;
    std::vector<GzDeptSumLine> lines;
    // Called directly and not through the dialog, because the grid's texts would go through
    // Figure() and a double, and the one ten-thousandth in question would be lost on the way.
    ASSERT_TRUE(GzDeptSumLines(0x80, 4, items, lines));
    // Starts at the size as the mark for "not found". The ASSERT below stops the test before a
    // missing item could be used as an index.
    std::size_t pay = items.size();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].lItemId == 15)
            pay = i;
    ASSERT_LT(pay, items.size());
    // The rest of the total: the month's values of the persons not stopped
    // (5 is) in leaf departments (8's department has sub-departments).
    auto leaf = [](LONG dept) {
        // The same leaf rule as in the report: no department has this one as its parent. It is
        // worked out from kDepts alone, with no help from the code under test.
        return std::none_of(std::begin(kDepts), std::end(kDepts), [&](const DeptRow& d) { return d.link == dept; });
    };
    // Five persons are left, with 1234.56, 2000.01, 3333.33, 0.10 and 100.05, together 6668.05 or
    // 66680500 ten-thousandths. 赵六 has no pay and adds nothing here, yet he is among the persons
    // counted.
    long long rest = 0;
    for (const StaffRow& r : kStaff)
        if (*r.pay4 && r.id != 5 && leaf(r.dept))
            rest += TenThousandths(r.pay4);
    std::map<std::string, std::pair<LONG, long long>> got;
    // A currency value holds its amount as a 64-bit integer in ten-thousandths, so it can be
    // compared without any rounding. A line that lacks the column gives -1, which no expected sum
    // equals.
    for (const GzDeptSumLine& l : lines)
        if (l.sName == "空部门" || l.sName == "合计")
            got[l.sName.GetString()] = {l.lCount, l.sums.size() > pay ? l.sums[pay].m_cur.int64 : -1};
    const long long five = 5 * TenThousandths(big);
    // Checks the expected value itself against a literal first: 5 times 987654321098765. If the
    // helper went wrong, the test would stop here and not blame the report.
    ASSERT_EQ(4938271605493825LL, five);
    // The total counts 11 persons: the five added here and six of kStaff, which are its eight
    // without 钱七, who is stopped, and 吴十, whose department is no leaf.
    EXPECT_EQ((std::map<std::string, std::pair<LONG, long long>>{{"空部门", {5, five}}, {"合计", {11, five + rest}}}),
              got);
}

// TEST_P bodies run only when their suite is instantiated, so this line has to stay with the
// fixture's tests.
DBTEST_ENGINES(PayrollWageReports);

// ---- the report staff, from the main window's wage table command -----------

#include "GzSignTableDlg.h"
#include "GzTableListDlg.h"

namespace {

// Two decimals of a plain-SQL sum, "" for NULL.
std::string Fixed(const std::string& v)
{
    // Takes "NULL", "?" and an empty text alike as no value, so that a query that finds nothing
    // and a sum over nothing both compare equal to a blank cell.
    if (v == "NULL" || v == "?" || v.empty())
        return "";
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", std::atof(v.c_str()));
    return b;
}

// Every row of a grid as texts, columns from..to (to excluded, -1 all); the
// number columns from `numbers` on as figures.
std::vector<std::vector<std::string>> GridRows(CMxGrid* g, LONG numbers)
{
    // Columns before `numbers` stay as the grid shows them, those from it on go through Figure().
    // A caller that wants every text untouched passes a number above the column count, as the
    // signature sheet does with 1000; otherwise a reformatted value would go unnoticed.
    std::vector<std::vector<std::string>> out;
    for (LONG r = 0; r < g->GetRowCount(); ++r) {
        std::vector<std::string> row;
        for (LONG c = 0; c < g->GetColCount(); ++c)
            row.push_back(c < numbers ? std::string(g->GetCellText(r, c).GetString()) : Figure(g, r, c));
        out.push_back(row);
    }
    return out;
}

// The index in the result is the column index, blank captions included, so its size can be checked
// against the number of columns.
std::vector<std::string> Captions(CMxGrid* g)
{
    std::vector<std::string> out;
    g->SetOpFocus(TRUE);
    for (LONG c = 0; c < g->GetColCount(); ++c) {
        CString name;
        name.Format("WItem%d", static_cast<int>(c));
        out.push_back(g->GetGridTitleCellCaption(name).GetString());
    }
    g->SetOpFocus(FALSE);
    return out;
}

// Views entry n of the wage table list as the user does: selects it, 查看.
void ViewEntry(CGzTableListDlg* list, int n)
{
    // The selection has to come first, since the button acts on the selected entry. The click
    // returns once the windows it opened have been closed by their own scripts, which is why calls
    // can simply follow one another.
    mx::ui::test::SelectItem(list->m_list.m_hWnd, n);
    Click(::GetDlgItem(list->m_hWnd, IDC_GZ_TABLELIST_VIEW));
}

}  // namespace

// Works on the staff of its base fixture and adds two plain SQL readers for wage set 1.
// NumberItems() gives the item ids in display order, and Sums() turns such a list into figures, so
// a grid row and its expectation line up column by column.
class PayrollWageReportStaff : public PayrollReportTest
{
protected:
    // The number items (iStyle 8 or 1) in display order, or every non-text
    // item, as plain SQL reads them.
    std::vector<std::string> NumberItems(const char* styles)
    {
        // `styles` is the end of an SQL condition and goes into the statement as it stands: "IN
        // (1, 8)" for the number items, "<> 0" for all that are not text. The ids come back as
        // texts because they are used to build the column names F_15, F_16 and so on.
        std::vector<std::string> ids;
        for (const auto& r : set.YearRows(std::string("SELECT GzSetItem.lItemId FROM GzSetItem, GzItemOrder WHERE "
                                                      "GzSetItem.lAccountId=1 AND GzItemOrder.lAccountId=1 AND "
                                                      "GzItemOrder.lItemId=GzSetItem.lItemId AND GzSetItem.iStyle ") +
                                          styles + " ORDER BY GzItemOrder.lOrder"))
            ids.push_back(r[0]);
        return ids;
    }
    // Count and sums of the departments' paid persons in the month.
    std::vector<std::string> Sums(const std::vector<int>& depts, const std::vector<std::string>& items, int month,
                                  bool bZero)
    {
        // The first element is the count of persons, then one figure follows for each item in the
        // order given. `depts` must not be empty, because IN () is no valid list on every engine.
        std::string in, cols;
        for (int d : depts)
            in += (in.empty() ? "" : ",") + std::to_string(d);
        for (const auto& i : items)
            cols += ", SUM(F_" + i + ")";
        const auto rows = set.YearRows("SELECT COUNT(*)" + cols + " FROM GzData1 WHERE lAccountId=1 AND iMonth=" +
                                       std::to_string(month) + " AND bStop=0 AND lDeptId IN (" + in + ")");
        std::vector<std::string> out;
        // An unexpected result gives an empty list, which cannot equal a grid row, so the
        // comparison in the test fails and shows it.
        if (rows.size() != 1)
            return out;
        out.push_back(rows[0][0]);
        for (std::size_t k = 1; k < rows[0].size(); ++k) {
            std::string v = Fixed(rows[0][k]);
            // The total row writes 0.00 where a department row stays blank; bZero chooses between
            // the two.
            out.push_back(v.empty() && bZero ? "0.00" : v);
        }
        return out;
    }
};

// Runs both reports through the main window's command, with one script for each window that opens
// on the way. The scripts only collect texts; the comparisons come after the program has ended,
// when the grids are gone but the copies remain.
TEST_P(PayrollWageReportStaff, DeptSummaryAndSignatureSheetFromTheMainWindow)
{
    std::vector<std::vector<std::string>> summary, sheetAll, sheetShop2;
    std::vector<std::string> summaryCaptions, sheetCaptions, deptBox;
    LONG persons = -1;
    int focusedEntry = -1;
    mx::ui::test::SetDialogScript(IDD_GZ_TABLELIST, [&](CWnd* w) {
        auto* list = static_cast<CGzTableListDlg*>(w);
        ViewEntry(list, 0);  // the level choice cancelled: no summary
        ViewEntry(list, 0);
        ViewEntry(list, 1);
        // Read right after the last report has closed. -1 stands for a focus that is not on the
        // list, so the later check covers the focus and the selected entry in one value.
        focusedEntry = ::GetFocus() == list->m_list.m_hWnd ? list->m_list.GetCurSel() : -1;
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_TABLELIST_EXIT));
    });
    int levelChoices = 0, summaries = 0;
    mx::ui::test::SetDialogScript(IDD_GZ_DEPTLEVEL, [&](CWnd* p) {
        // The same script serves both openings: the first is cancelled, the second goes on. The
        // counter rises in either case, so 2 choices and 1 summary prove that a cancelled choice
        // leads nowhere.
        if (levelChoices++ == 0) {
            Click(p->GetDlgItem(IDCANCEL)->m_hWnd);
            return;
        }
        // Level 1 is ticked from the start, so one click on level 2 gives both levels.
        Click(p->GetDlgItem(IDC_GZ_DEPTLEVEL_1 + 1)->m_hWnd);
        Click(p->GetDlgItem(IDOK)->m_hWnd);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_DEPTSUM, [&](CWnd* p) {
        ++summaries;
        auto* d = static_cast<CGzDialog*>(p);
        summaryCaptions = Captions(d->m_pGrid);
        summary = GridRows(d->m_pGrid, 2);
        d->EndDialog(IDOK);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_SIGNDEPT, [&](CWnd* p) {
        auto* d = static_cast<CGzSignDeptDlg*>(p);
        // The tree item is found by its data, which is the department id. Selecting it is enough
        // to tick it in this tree.
        d->m_tree.SelectItem(d->m_tree.FindItemData(2));  // 生产部 ticked
        Click(p->GetDlgItem(IDC_GZ_SIGNDEPT_OK)->m_hWnd);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_SIGNTABLE, [&](CWnd* p) {
        auto* d = static_cast<CGzSignTableDlg*>(p);
        for (int i = 0; i < d->m_cbDept.GetCount(); ++i) {
            CString t;
            d->m_cbDept.GetLBText(i, t);
            deptBox.push_back(t.GetString());
        }
        sheetCaptions = Captions(d->m_pGrid);
        // All cells as raw texts, taken together with the number of persons before another
        // department is chosen in the box, because that choice fills the grid anew.
        sheetAll = GridRows(d->m_pGrid, 1000);
        persons = d->m_lPersons;
        EXPECT_TRUE(mx::ui::test::RenderToPng(p->m_hWnd, OutPath("SignatureSheet.png").c_str()));
        mx::ui::test::SelectItem(d->m_cbDept.m_hWnd, 2);  // 二车间
        sheetShop2 = GridRows(d->m_pGrid, 1000);
        d->EndDialog(IDOK);
    });
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-04-10");
    Run(run, [&](CGzMainDlg& d) {
        // The wage set has to be open before the command is sent. SendMessage() returns after the
        // list window has closed, so all the scripts have run by the time this lambda ends. The
        // login date makes April 2003 the month of the reports.
        ASSERT_TRUE(OpenWageSet(set));
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdPaySheets, 0);
    });
    EXPECT_TRUE(run.boxes.empty()) << run.boxes.front();
    EXPECT_EQ(focusedEntry, 1) << "the focus back on the same entry";
    EXPECT_EQ(2, levelChoices);
    EXPECT_EQ(1, summaries) << "a cancelled level choice opens no summary";

    // The summary of levels 1 and 2 against plain SQL, to the cent.
    const std::vector<std::string> items = NumberItems("IN (1, 8)");
    // Two columns precede the items, the department's name and the count.
    ASSERT_EQ(summaryCaptions.size(), items.size() + 2);
    struct Row
    {
        const char* name;
        std::vector<int> leaves;
    };
    // 销售部 and 销售一部 have the same two leaves, 7 and 8, and show the same figures. The total lists
    // each leaf once, so these persons are not added twice.
    const std::vector<Row> rows = {{"行政部", {1}}, {"生产部", {3, 4}}, {"一车间", {3}}, {"二车间", {4}}, {"销售部", {7, 8}}, {"销售一部", {7, 8}}, {"合计", {1, 3, 4, 7, 8}}};
    std::vector<std::vector<std::string>> expected;
    for (const Row& r : rows) {
        std::vector<std::string> line = {r.name};
        const auto s = Sums(r.leaves, items, kReportMonth, std::string(r.name) == "合计");
        line.insert(line.end(), s.begin(), s.end());
        expected.push_back(line);
    }
    EXPECT_EQ(expected, summary);

    // The sheet of 生产部 with its sub-departments: the box, the persons of
    // its leaves by number, the values as stored, the same on both engines.
    EXPECT_EQ(deptBox, (std::vector<std::string>{"生产部", "一车间", "二车间"}));
    const std::vector<std::string> numbers = NumberItems("<> 0");
    // Three columns besides the items: the number and the name in front and the signature at the
    // end.
    ASSERT_EQ(sheetCaptions.size(), numbers.size() + 3);
    EXPECT_EQ(sheetCaptions.front(), "人员编号");
    EXPECT_EQ(sheetCaptions.back(), "签名");
    EXPECT_EQ(persons, 3) << "王五 is stopped";
    ASSERT_EQ(sheetAll.size(), 3u);
    // Two columns stand before the items, so an item's place in the display order plus 2 is its
    // column. The position is looked up because the order of the items belongs to the data and not
    // to this test.
    const int pay = 2 + static_cast<int>(std::find(numbers.begin(), numbers.end(), "15") - numbers.begin());
    const int years = 2 + static_cast<int>(std::find(numbers.begin(), numbers.end(), "17") - numbers.begin());
    const std::vector<std::vector<std::string>> shown = {
        {sheetAll[0][0], sheetAll[0][1], sheetAll[0][pay], sheetAll[0][years], sheetAll[0].back()},
        {sheetAll[1][0], sheetAll[1][1], sheetAll[1][pay], sheetAll[1][years], sheetAll[1].back()},
        {sheetAll[2][0], sheetAll[2][1], sheetAll[2][pay], sheetAll[2][years], sheetAll[2].back()},
    };
    // The texts show that the values come out as stored: 3200.10 keeps its last zero and 6 gets no
    // decimals. The signature column is blank on every line, as it is filled in by hand.
    const std::vector<std::vector<std::string>> stored = {
        {"002", "李四", "3200.10", "6", ""}, {"004", "赵六", "4300.75", "12", ""}, {"005", "钱七", "2600.05", "1", ""}};
    EXPECT_EQ(stored, shown);
    ASSERT_EQ(sheetShop2.size(), 2u);
    EXPECT_EQ(sheetShop2[0][1], "赵六");
    EXPECT_EQ(sheetShop2[1][1], "钱七");
}

DBTEST_ENGINES(PayrollWageReportStaff);

// ---- the wage card -------------------------------------------------------------

#include "GzWageCardDlg.h"

// Drives one selection window through four searches: by person in the tree, by name, by a name
// that does not exist, and by department. It stays open after each card, so a single visit gives
// three cards and one message box, in a known order.
TEST_P(PayrollWageReportStaff, WageCardsFromTheChoiceAgainstPlainSql)
{
    // 吴十 is stopped in month 3: his average divides by the months with a
    // value only; 李四 by name; the department 一车间 lists 李四 and 王五.
    struct Shown
    {
        // One record for each card window that opens: the entries of its person box, the captions
        // that are not blank, and the rows with the item name as text and the rest as figures.
        std::vector<std::string> persons;
        std::vector<std::string> captions;
        std::vector<std::vector<std::string>> rows;
    };
    std::vector<Shown> cards;
    mx::ui::test::SetDialogScript(IDD_GZ_TABLELIST, [&](CWnd* w) {
        ViewEntry(static_cast<CGzTableListDlg*>(w), 3);
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_TABLELIST_EXIT));
    });
    mx::ui::test::SetDialogScript(IDD_GZ_CARDSELECT, [&](CWnd* p) {
        auto* d = static_cast<CGzWageCardSelectDlg*>(p);
        using mx::ui::test::TypeText;
        // A person of the tree: the number and name taken from its label.
        HTREEITEM wu = nullptr;
        for (HTREEITEM h = d->m_tree.GetRootItem(); h && !wu; h = d->m_tree.GetNextTreeItem(h))
            if (d->m_tree.GetItemData(h) == 200000 + 8)
                wu = h;
        if (!wu) {
            // Lists every label with its data before the ASSERT gives up, so that a change in how
            // the tree is filled can be read from the failure text.
            std::string all;
            for (HTREEITEM h = d->m_tree.GetRootItem(); h; h = d->m_tree.GetNextTreeItem(h))
                all += std::string(d->m_tree.GetItemText(h).GetString()) + "=" +
                       std::to_string(d->m_tree.GetItemData(h)) + " ";
            ADD_FAILURE() << all;
        }
        ASSERT_TRUE(wu);
        d->m_tree.SelectItem(wu);
        EXPECT_STREQ("008", d->m_strNumber);
        EXPECT_STREQ("吴十", d->m_strName);
        Click(p->GetDlgItem(IDOK)->m_hWnd);
        // By name, the number cleared; a hostile name is only a name.
        ::SetWindowText(d->m_edNumber.m_hWnd, "");
        ::SetWindowText(d->m_edName.m_hWnd, "李四");
        Click(p->GetDlgItem(IDOK)->m_hWnd);
        ::SetWindowText(d->m_edName.m_hWnd, "x' OR '1'='1");
        Click(p->GetDlgItem(IDOK)->m_hWnd);  // 不存在这个人!
        // By department.
        ::SetWindowText(d->m_edName.m_hWnd, "");
        // The entry is chosen by the department id in its data and not by its position, so the
        // order of the box does not matter here. With number and name both empty, the department
        // decides whose cards are shown.
        for (int i = 0; i < d->m_cbDept.GetCount(); ++i)
            if (d->m_cbDept.GetItemData(i) == 3)
                mx::ui::test::SelectItem(d->m_cbDept.m_hWnd, i);
        ::SetWindowText(d->m_edNumber.m_hWnd, "");
        ::SetWindowText(d->m_edName.m_hWnd, "");
        Click(p->GetDlgItem(IDOK)->m_hWnd);
        Click(p->GetDlgItem(IDCANCEL)->m_hWnd);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_WAGECARD, [&](CWnd* p) {
        auto* d = static_cast<CGzWageCardDlg*>(p);
        Shown s;
        for (int i = 0; i < d->m_cbPerson.GetCount(); ++i) {
            CString t;
            d->m_cbPerson.GetLBText(i, t);
            s.persons.push_back(t.GetString());
        }
        // The masked title cells keep the names of their 15 captions.
        d->m_pGrid->SetOpFocus(TRUE);
        // Goes over 15 title cells, more than the grid has columns, and skips the blank ones. The
        // count of captions found is then held against the column count: in April that is the
        // item, four months, the average and the total, 7 together.
        for (int c = 0; c < 15; ++c) {
            CString name;
            name.Format("WItem%d", c);
            const CString caption = d->m_pGrid->GetGridTitleCellCaption(name);
            if (!caption.IsEmpty())
                s.captions.push_back(caption.GetString());
        }
        d->m_pGrid->SetOpFocus(FALSE);
        s.rows = GridRows(d->m_pGrid, 1);
        if (s.captions.size() != static_cast<std::size_t>(d->m_pGrid->GetColCount()))
            ADD_FAILURE() << "columns " << d->m_pGrid->GetColCount();

        // One picture is enough, so it is taken of the first card.
        if (cards.empty()) {
            EXPECT_TRUE(mx::ui::test::RenderToPng(p->m_hWnd, OutPath("WageCard.png").c_str()));
        }
        cards.push_back(s);
        d->EndDialog(IDOK);
    });
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-04-10");
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdPaySheets, 0);
    });
    ASSERT_EQ(3u, cards.size());
    // Comparing the whole list shows that the unknown name gave the one box and that the other
    // three searches gave none.
    EXPECT_EQ(run.boxes, std::vector<std::string>{"不存在这个人!"});
    EXPECT_EQ(cards[0].persons, std::vector<std::string>{"吴十"});
    EXPECT_EQ(cards[1].persons, std::vector<std::string>{"李四"});
    EXPECT_EQ(cards[2].persons, (std::vector<std::string>{"李四", "王五"}));
    EXPECT_EQ(cards[0].captions,
              (std::vector<std::string>{"项目", "一月", "二月", "三月", "四月", "月均", "年合计"}));
    // Each number item's months, average and total against plain SQL.
    const auto oracle = [&](int person) {
        std::vector<std::vector<std::string>> out;
        // The card lists its items by lId, unlike the display order that NumberItems() follows.
        // The order here must match, as whole tables are compared.
        for (const auto& item : set.YearRows("SELECT lItemId, sName FROM GzSetItem WHERE lAccountId=1 AND "
                                             "iStyle<>0 ORDER BY lId")) {
            std::vector<std::string> row = {item[1]};
            // A month in which the person is stopped is filtered out by bStop=0, and Fixed() turns
            // the missing value into a blank.
            for (int m = 1; m <= 4; ++m)
                row.push_back(Fixed(set.YearCell("SELECT F_" + item[0] + " FROM GzData1 WHERE lAccountId=1 AND "
                                                                         "bStop=0 AND iMonth=" +
                                                 std::to_string(m) +
                                                 " AND lPersonId=" + std::to_string(person))));
            // COUNT of a column leaves out NULL, so this is the number of months with a value and
            // not the number of months passed. It is the divisor of the average.
            const auto agg = set.YearRows("SELECT SUM(F_" + item[0] + "), COUNT(F_" + item[0] +
                                          ") FROM GzData1 WHERE lAccountId=1 AND bStop=0 AND iMonth BETWEEN 1 AND 4 "
                                          "AND lPersonId=" +
                                          std::to_string(person));
            const double sum = std::atof(agg[0][0].c_str());
            const int count = std::atoi(agg[0][1].c_str());
            char b[64] = "";
            // Rounds to the cent after the division: a sum of 100 over 3 months gives 3333.33
            // cents, then 3333, then 33.33. With no value in any month both average and total stay
            // blank, which also avoids a division by zero.
            if (count > 0)
                std::snprintf(b, sizeof b, "%.2f", std::round(sum * 100 / count) / 100);
            row.push_back(b);
            row.push_back(count > 0 ? Fixed(agg[0][0]) : "");
            out.push_back(row);
        }
        return out;
    };
    EXPECT_EQ(oracle(8), cards[0].rows);
    EXPECT_EQ(oracle(2), cards[1].rows);
    // 吴十's basic pay: month 4 only (stopped in 3), so the average is it.
    const auto pay = std::find_if(cards[0].rows.begin(), cards[0].rows.end(),
                                  [](const auto& r) { return r[0] == "基本工资"; });
    ASSERT_NE(pay, cards[0].rows.end());
    // Four months, then average and total. One value gives 6150.00 for all three; dividing by four
    // months would show 1537.50 as the average.
    EXPECT_EQ((std::vector<std::string>{"基本工资", "", "", "", "6150.00", "6150.00", "6150.00"}), *pay);
}

// The card begins with the month in which the wage set was created. With a date in March and the
// report in April it has two months, where January would give four.
TEST_P(PayrollWageReportStaff, WageCardOfASetCreatedInMarchStartsThere)
{
    // Changed by SQL in the account itself, so the wage set is freed afterwards and the date is
    // read anew.
    ASSERT_TRUE(Exec("UPDATE GzAccount SET dCreateTime='2003-03-05' WHERE lId=1"));
    FreeCurrentWageSet();
    EXPECT_EQ(3, GzCardFirstMonth());
    std::vector<GzCardRow> rows;
    BOOL values = FALSE;
    ASSERT_TRUE(GzWageCardRows(1, 3, 4, rows, values));
    EXPECT_TRUE(values);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(2u, rows[0].months.size());
}

// ---- the change reports ------------------------------------------------------

#include "GzChangeReports.h"
#include "GzItemSelectDlg.h"

namespace {

// The rows of a change report grid: the fixed columns as texts (the month
// column's number as an integer text), the item columns as figures.
std::vector<std::vector<std::string>> ChangeRows(CMxGrid* g, LONG fixed)
{
    // `fixed` is the number of leading text columns, and the last of them holds the month: column
    // 1 in the summary, column 2 in the detail. The month is cut down to its number, so "3"
    // compares equal whatever follows it in the cell, while 差额 and blanks are kept as they are.
    std::vector<std::vector<std::string>> out;
    for (LONG r = 0; r < g->GetRowCount(); ++r) {
        std::vector<std::string> row;
        for (LONG c = 0; c < g->GetColCount(); ++c) {
            const std::string t = g->GetCellText(r, c).GetString();
            if (c == fixed - 1 && t != "差额")
                row.push_back(t.empty() ? "" : std::to_string(std::atoi(t.c_str())));
            else
                row.push_back(c < fixed ? t : Figure(g, r, c));
        }
        out.push_back(row);
    }
    return out;
}

}  // namespace

// Visits both change reports, reads each in its three modes and rebuilds all six tables by plain
// SQL. Modes 0, 1 and 2 index the results throughout: both months with the difference, the two
// months alone, the difference alone.
TEST_P(PayrollWageReportStaff, ChangeSummaryAndDetailInEachModeAgainstPlainSql)
{
    // 钱七 moves to 一车间 in month 4; 王五 is stopped in 4, 吴十 in 3.
    ASSERT_TRUE(set.Db().GzExecuteSQL("UPDATE GzData1 SET lDeptId=3 WHERE lPersonId=5 AND iMonth=4") == 0);
    std::vector<std::vector<std::vector<std::string>>> sums(3), details(3);
    std::vector<std::string> chosen;
    bool ended = false;
    mx::ui::test::SetDialogScript(IDD_GZ_TABLELIST, [&](CWnd* w) {
        auto* list = static_cast<CGzTableListDlg*>(w);
        ViewEntry(list, 8);
        ViewEntry(list, 9);
        // Read after both reports have closed. The list window keeps the names chosen in the item
        // window, and they must still be there in the order in which they were added.
        for (int i = 0; i < list->m_csaItemNames.GetSize(); ++i)
            chosen.push_back(list->m_csaItemNames[i].GetString());
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_TABLELIST_EXIT));
    });
    mx::ui::test::SetDialogScript(IDD_GZ_ITEMSELECT, [&](CWnd* p) {
        auto* avail = static_cast<CListBox*>(p->GetDlgItem(IDC_GZ_ITEMS_AVAILABLE));
        for (const char* name : {"基本工资", "奖金", "工龄"}) {
            // The index is looked up afresh for each name, so it is right even if an added entry
            // leaves the list. The exact search keeps a longer name with the same beginning from
            // matching.
            const int at = avail->FindStringExact(-1, name);
            ASSERT_GE(at, 0) << name;
            mx::ui::test::SelectItem(avail->m_hWnd, at);
            Click(p->GetDlgItem(IDC_GZ_ITEM_ADD)->m_hWnd);
        }
        Click(p->GetDlgItem(IDOK)->m_hWnd);
    });
    // Builds one script for each report. `fixed` and bMonthOne are copied into it, because the
    // script runs long after this call has returned; `out` and `ended` are references to variables
    // of the test, which outlive the run.
    auto script = [&](std::vector<std::vector<std::vector<std::string>>>& out, LONG fixed, bool bMonthOne) {
        return [&out, fixed, bMonthOne, &ended](CWnd* p) {
            auto* d = static_cast<CGzChangeReportDlg*>(p);
            EXPECT_EQ(1, d->m_cbMode.GetCurSel()) << "比较式 first";
            // Begins with the mode that is shown at the start, then changes to the other two.
            // Results are stored by mode and not by visit, so the order of this list can change
            // freely.
            for (int mode : {1, 0, 2}) {
                mx::ui::test::SelectItem(d->m_cbMode.m_hWnd, mode);
                out[static_cast<std::size_t>(mode)] = ChangeRows(d->m_pGrid, fixed);
            }
            if (!bMonthOne) {
                d->EndDialog(IDCANCEL);
                return;
            }
            // January has no month before it: the window ends.
            auto* months = static_cast<CComboBox*>(p->GetDlgItem(IDC_GZ_REPORT_MONTH));
            for (int i = 0; i < months->GetCount(); ++i)
                if (months->GetItemData(i) == 1)
                    mx::ui::test::SelectItem(months->m_hWnd, i);
            // ContinueModal() is false once the dialog has been told to end. If the choice of
            // January left the window open, it is closed here, so that the test fails at its check
            // and does not hang.
            ended = !d->ContinueModal();
            if (!ended)
                d->EndDialog(IDCANCEL);
        };
    };
    mx::ui::test::SetDialogScript(IDD_GZ_CHANGESUM, script(sums, 2, true));
    mx::ui::test::SetDialogScript(IDD_GZ_CHANGEDETAIL, script(details, 3, false));
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-04-10");
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdPaySheets, 0);
    });
    EXPECT_EQ(chosen, (std::vector<std::string>{"基本工资", "奖金", "工龄"}));
    EXPECT_EQ(run.boxes, std::vector<std::string>{"无上月的数据!"});
    EXPECT_TRUE(ended);

    // The summary: departments paid in month 3, by id; sums of each month.
    const char* cols = "F_15, F_16, F_17";
    std::vector<std::vector<std::string>> prevSum, curSum, diff;
    std::vector<std::string> deptNames;
    for (const auto& dept : set.YearRows("SELECT lDeptId, sDeptName FROM GzDept WHERE lAccountId=1 AND lDeptId IN "
                                         "(SELECT lDeptId FROM GzData1 WHERE iMonth=3 AND bStop=0) ORDER BY lDeptId")) {
        deptNames.push_back(dept[1]);
        // month[0] holds the rows of March and month[1] those of April, each by person id.
        std::vector<std::vector<std::vector<std::string>>> month(2);
        for (int k = 0; k < 2; ++k)
            month[k] = set.YearRows(std::string("SELECT ") + cols + " FROM GzData1 WHERE lAccountId=1 AND lDeptId=" +
                                    dept[0] + " AND bStop=0 AND iMonth=" + std::to_string(3 + k) +
                                    " ORDER BY lPersonId");
        std::vector<std::string> p, c, d;
        for (std::size_t i = 0; i < 3; ++i) {
            // Sums are kept in whole cents, so adding many amounts brings no drift, and the
            // difference of two sums is exact.
            long long cents[2] = {0, 0};
            bool has[2] = {false, false}, shown = false;
            for (int k = 0; k < 2; ++k)
                for (std::size_t r = 0; r < month[k].size(); ++r)
                    if (month[k][r][i] != "NULL") {
                        cents[k] += std::llround(std::atof(month[k][r][i].c_str()) * 100);
                        has[k] = true;
                        // The difference is shown when some value stands at a row position that
                        // April has as well. With two rows in March and one in April, a value in
                        // March's first row is enough, one in the second alone is not. If April
                        // has no rows, the difference stays blank.
                        if (r < month[1].size())
                            shown = true;
                    }
            auto text = [](long long v) {
                char b[64];
                std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v) / 100);
                return std::string(b);
            };
            p.push_back(has[0] ? text(cents[0]) : "");
            c.push_back(has[1] ? text(cents[1]) : "");
            d.push_back(shown ? text(cents[1] - cents[0]) : "");
        }
        prevSum.push_back(p);
        curSum.push_back(c);
        diff.push_back(d);
    }
    ASSERT_FALSE(deptNames.empty());
    std::vector<std::vector<std::string>> expect[3];
    for (std::size_t k = 0; k < deptNames.size(); ++k) {
        // Puts the text columns in front of the figures. The name stands on the first row of a
        // group and the following rows leave it blank; in mode 2 the difference is the first row
        // and so carries the name.
        auto row = [](std::vector<std::string> head, const std::vector<std::string>& values) {
            head.insert(head.end(), values.begin(), values.end());
            return head;
        };
        expect[0].push_back(row({deptNames[k], "3"}, prevSum[k]));
        expect[0].push_back(row({"", "4"}, curSum[k]));
        expect[0].push_back(row({"", "差额"}, diff[k]));
        expect[1].push_back(row({deptNames[k], "3"}, prevSum[k]));
        expect[1].push_back(row({"", "4"}, curSum[k]));
        expect[2].push_back(row({deptNames[k], "差额"}, diff[k]));
    }
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(expect[mode], sums[static_cast<std::size_t>(mode)]) << "summary mode " << mode;

    // The detail: persons paid in month 3 by id, their month-4 department
    // and values (none when stopped), differences with empty as 0.
    std::vector<std::vector<std::string>> dexpect[3];
    for (const auto& p : set.YearRows("SELECT GzData1.lPersonId, GzPerson.sPersonName, GzDept.sDeptName, F_15, F_16, "
                                      "F_17 FROM GzData1, GzPerson, GzDept WHERE GzData1.lAccountId=1 AND "
                                      "GzPerson.lAccountId=1 AND GzDept.lAccountId=1 AND "
                                      "GzPerson.lPersonId=GzData1.lPersonId AND GzDept.lDeptId=GzData1.lDeptId AND "
                                      "GzData1.iMonth=3 AND GzData1.bStop=0 ORDER BY GzData1.lPersonId")) {
        // The month 4 row is read without a filter on the stop flag, because a stopped person
        // still has one, and his department comes from it. The ASSERT relies on there being
        // exactly one.
        const auto now = set.YearRows("SELECT GzDept.sDeptName, bStop, F_15, F_16, F_17 FROM GzData1, GzDept WHERE "
                                      "GzData1.lAccountId=1 AND GzDept.lAccountId=1 AND "
                                      "GzDept.lDeptId=GzData1.lDeptId AND iMonth=4 AND lPersonId=" +
                                      p[0]);
        ASSERT_EQ(1u, now.size());
        const bool stopped = now[0][1] != "0";
        // The row of March has the name and March's department; the other two leave the name blank
        // and show April's department. For 钱七 that is 一车间 on the second and third row.
        std::vector<std::string> prev = {p[1], p[2], "3"}, cur = {"", now[0][0], "4"},
                                 d = {"", now[0][0], "差额"};
        for (int i = 0; i < 3; ++i) {
            // The values of a stopped person count as missing, even though the row may still hold
            // them.
            const std::string a = p[3 + i], b = stopped ? "NULL" : now[0][2 + i];
            prev.push_back(Fixed(a));
            cur.push_back(Fixed(b));
            // A missing value counts as 0 on either side, so the detail writes a difference in
            // every cell. The summary differs here: it can leave its difference blank.
            const long long cents = (b == "NULL" ? 0 : std::llround(std::atof(b.c_str()) * 100)) -
                                    (a == "NULL" ? 0 : std::llround(std::atof(a.c_str()) * 100));
            char t[64];
            std::snprintf(t, sizeof t, "%.2f", static_cast<double>(cents) / 100);
            d.push_back(t);
        }
        dexpect[0].insert(dexpect[0].end(), {prev, cur, d});
        dexpect[1].insert(dexpect[1].end(), {prev, cur});
        std::vector<std::string> only = d;
        // Alone in its mode, the difference row has no row above it to show whose it is, so the
        // name is filled in.
        only[0] = p[1];
        dexpect[2].push_back(only);
    }
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(dexpect[mode], details[static_cast<std::size_t>(mode)]) << "detail mode " << mode;
    // 王五, stopped in month 4: this month's department, no values, minus
    // the previous values.
    const auto wang = std::find_if(details[0].begin(), details[0].end(), [](const auto& r) { return r[0] == "王五"; });
    ASSERT_NE(wang, details[0].end());
    // Two further rows are read through the iterator, so they must exist.
    ASSERT_LT(wang + 2, details[0].end());
    EXPECT_EQ((std::vector<std::string>{"", "一车间", "4", "", "", ""}), *(wang + 1));
    // March had 2800.00, 100.01 and 3 and April counts as nothing, so each difference is the March
    // value with a minus sign.
    EXPECT_EQ((std::vector<std::string>{"", "一车间", "差额", "-2800.00", "-100.01", "-3.00"}), *(wang + 2));
}

// ---- the pay slip --------------------------------------------------------------

#include "GridPrintDlg.h"
#include "GzWageSlipDlg.h"
#include "MxProfile.h"
#include "WinApp.h"

// The change summary's departments (paid last month, by id) and this
// month's sums against plain SQL, with four more departments too, in as many
// statements (both months read once, not two queries a department).
TEST_P(PayrollWageReportStaff, ChangeSummaryInStatementsNotGrowingWithTheDepartments)
{
    // The dialog is opened here without the main window, so the test installs the item reader
    // itself and puts an empty one in its place at the end.
    InstallGzItemReader();
    const auto run = [&](long long& statements) {
        std::vector<std::vector<std::string>> rows;
        mx::ui::test::SetDialogScript(IDD_GZ_CHANGESUM, [&](CWnd* p) {
            rows = ChangeRows(static_cast<CGzChangeReportDlg*>(p)->m_pGrid, 2);
            static_cast<CGzChangeReportDlg*>(p)->EndDialog(IDCANCEL);
        });
        CGzChangeSumDlg w;
        w.m_names = {"基本工资", "奖金"};
        // The counter is read directly before and after the dialog. The plain SQL checks below
        // send statements too, so they must stay outside this span.
        const long long before = set.Requests();
        w.DoModal();
        statements = set.Requests() - before;
        // 比较式: the department's row of last month, then this month's.
        const auto depts = set.YearRows("SELECT lDeptId, sDeptName FROM GzDept WHERE lAccountId=1 AND lDeptId IN "
                                        "(SELECT lDeptId FROM GzData1 WHERE iMonth=3 AND bStop=0) ORDER BY lDeptId");
        // The window starts in the mode with two rows a department, so department k has its March
        // row at 2k and its April row at 2k + 1.
        EXPECT_EQ(2 * depts.size(), rows.size());
        for (std::size_t k = 0; k < depts.size() && 2 * k + 1 < rows.size(); ++k) {
            // Element 0 is the count of persons, which this report does not show; the two items
            // follow at 1 and 2.
            const std::vector<std::string> now = Sums({std::atoi(depts[k][0].c_str())}, {"15", "16"}, 4, false);
            EXPECT_EQ(depts[k][1], rows[2 * k][0]);
            EXPECT_EQ((std::vector<std::string>{now[1], now[2]}),
                      (std::vector<std::string>{rows[2 * k + 1][2], rows[2 * k + 1][3]}))
                << depts[k][1];
        }
        return depts.size();
    };
    long long few = 0, many = 0;
    const std::size_t depts = run(few);
    // Four departments with two persons each, whose ids come from the department: 20 gets 200 and
    // 201. Person 200 has 203.25 in March and 204.25 in April, so the months differ and mixed-up
    // rows would show.
    for (LONG d = 20; d < 24; ++d) {
        ASSERT_TRUE(set.AddDept(d, "04" + std::to_string(d), "门店" + std::to_string(d)));
        for (LONG p = 10 * d; p < 10 * d + 2; ++p) {
            ASSERT_TRUE(set.AddPerson(p, std::to_string(p), "店员" + std::to_string(p), d));
            for (int month = 3; month <= 4; ++month)
                ASSERT_TRUE(set.SetValue(p, 15, month, std::to_string(p + month) + ".25"));
        }
    }
    EXPECT_EQ(depts + 4, run(many));
    // Equality is the point: with even one statement for each department, the second run would
    // need four more than the first.
    EXPECT_EQ(few, many) << "statements of the summary of " << depts + 4 << " departments";
    SetGzItemReader({});
}

// A plain function needs no database, so this is a simple TEST. A strip is the index of its first
// caption and the number of captions in it, not an end index.
TEST(PayrollWageSlip, WrapStripsForPrintableAndColumnWidths)
{
    using Strips = std::vector<std::pair<int, int>>;
    struct Case
    {
        int printable, width, captions;
        Strips strips;
    };
    // A strip takes as many whole columns as fit: 400 / 80 = 5, so 13 captions fall into 5, 5 and
    // 3. When not even one column fits, each strip still takes one, so the list comes to an end. A
    // printable width of 0 behaves that way too, but a negative one gives no strips.
    const Case cases[] = {
        {400, 50, 13, {{0, 8}, {8, 5}}},
        {400, 80, 13, {{0, 5}, {5, 5}, {10, 3}}},
        {400, 100, 13, {{0, 4}, {4, 4}, {8, 4}, {12, 1}}},
        {400, 80, 5, {{0, 5}}},                 // one strip holds all
        {60, 80, 3, {{0, 1}, {1, 1}, {2, 1}}},  // wider than the page
        {0, 50, 2, {{0, 1}, {1, 1}}},
        {-1, 80, 13, {}},  // negative: nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.strips, GzSlipStrips(c.printable, c.width, c.captions)) << c.printable << "/" << c.width;
}

TEST_P(PayrollWageReportStaff, WageSlipPlainWrappedWidthAndSettingsFromTheMainWindow)
{
    // Print output goes to a temporary folder for this test, and the variable is taken away again
    // after the run so that later tests do not inherit it.
    setenv("MX_PRINT_FOLDER", TmpDir("payroll-slip").c_str(), 1);
    std::remove(TmpPath("MxPayroll.ini").c_str());  // the run's settings file, as new
    // One record for each opening of the slip window. The numbers start at -1 where 0 is a real
    // result, so a step that did not run cannot look like a passed one.
    struct Seen
    {
        std::vector<std::string> depts;
        std::vector<std::vector<std::string>> plain, wrapped;
        LONG wrappedCols = 0, printable = 0, emptied = -1;
        std::vector<LONG> wrappedWidths;
        bool widthGreyedPlain = false, widthOpenWrapped = false;
        int wrapAtOpen = -1, widthAtOpen = -1;
    };
    std::vector<Seen> seen;
    std::string ini;
    int refused = 0, previews = 0;
    mx::ui::test::SetDialogScript(IDD_GZ_TABLELIST, [&](CWnd* w) {
        ini = AfxGetApp()->m_pszProfileName ? AfxGetApp()->m_pszProfileName : "";
        // The entry is viewed twice. The first visit changes wrapping and width, and the second,
        // untouched by the script, shows what was kept.
        ViewEntry(static_cast<CGzTableListDlg*>(w), 2);
        ViewEntry(static_cast<CGzTableListDlg*>(w), 2);
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_TABLELIST_EXIT));
    });
    mx::ui::test::SetDialogScript(IDD_GZ_ANALYSISDEPT, [&](CWnd* p) {
        auto* d = static_cast<CGzSlipDeptDlg*>(p);
        CString caption;
        d->GetWindowText(caption);
        EXPECT_STREQ("工资发放条", caption);
        HTREEITEM h = nullptr;
        auto* tree = static_cast<CTreeCtrl*>(p->GetDlgItem(IDC_GZ_ANALYSISDEPT_TREE));
        for (HTREEITEM i = tree->GetRootItem(); i && !h; i = tree->GetNextItem(i, TVGN_NEXTVISIBLE)) {
            // The walk goes from one visible item to the next, so each item is expanded before
            // moving on; children of a closed item would be passed over.
            tree->Expand(i, TVE_EXPAND);
            if (tree->GetItemData(i) == 2)
                h = i;
        }
        ASSERT_TRUE(h);
        tree->SelectItem(h);  // 生产部, with its sub-departments
        Click(p->GetDlgItem(IDOK)->m_hWnd);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_COLWIDTH, [&](CWnd* p) {
        // Both values lie just outside the allowed range of 50 to 100. A refused width leaves the
        // dialog running, which ContinueModal() tells, and the 100 typed last is the upper limit
        // and is accepted.
        for (const char* typed : {"49", "101"}) {
            ::SetWindowText(p->GetDlgItem(IDC_GZ_COLWIDTH_EDIT)->m_hWnd, typed);
            Click(p->GetDlgItem(IDOK)->m_hWnd);
            if (static_cast<CDialog*>(p)->ContinueModal())
                ++refused;
        }
        ::SetWindowText(p->GetDlgItem(IDC_GZ_COLWIDTH_EDIT)->m_hWnd, "100");
        Click(p->GetDlgItem(IDOK)->m_hWnd);
    });
    mx::ui::test::SetDialogScript(IDD_GRIDPRINT, [&](CWnd* p) {
        ++previews;
        EXPECT_TRUE(mx::ui::test::RenderToPng(p->m_hWnd, OutPath("WageSlipPreview.png").c_str()));
        p->SendMessage(WM_COMMAND, MAKEWPARAM(ID_GRIDPRINT_EXIT, BN_CLICKED), 0);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_WAGESLIP, [&](CWnd* p) {
        auto* d = static_cast<CGzWageSlipDlg*>(p);
        Seen s;
        s.wrapAtOpen = d->m_bWrap;
        s.widthAtOpen = d->m_nColWidth;
        for (int i = 0; i < d->m_cbDept.GetCount(); ++i) {
            CString t;
            d->m_cbDept.GetLBText(i, t);
            s.depts.push_back(t.GetString());
        }
        CMxGrid* g = d->m_pGrid;
        // Raw texts, not figures: the test has to tell an empty bonus from 0.00 and see the
        // captions too. It is called twice, before and after wrapping.
        auto texts = [g] {
            std::vector<std::vector<std::string>> out;
            for (LONG r = 0; r < g->GetRowCount(); ++r) {
                std::vector<std::string> row;
                for (LONG c = 0; c < g->GetColCount(); ++c)
                    row.push_back(g->GetCellText(r, c).GetString());
                out.push_back(row);
            }
            return out;
        };
        if (seen.empty()) {
            s.plain = texts();
            CMenu* file = d->m_menu.GetSubMenu(0);
            // Read before wrapping is switched on and again after it, because the column width can
            // be set for wrapped slips alone.
            s.widthGreyedPlain = (file->GetMenuState(ID_GZ_WAGESLIP_WIDTH, MF_BYCOMMAND) & MF_GRAYED) != 0;
            p->SendMessage(WM_COMMAND, ID_GZ_WAGESLIP_WRAP, 0);
            s.widthOpenWrapped = (file->GetMenuState(ID_GZ_WAGESLIP_WIDTH, MF_BYCOMMAND) & MF_GRAYED) == 0;
            // Opens the width dialog, whose script runs before this call returns, so the grid read
            // in the next step already has the new width.
            p->SendMessage(WM_COMMAND, ID_GZ_WAGESLIP_WIDTH, 0);
            s.wrapped = texts();
            s.wrappedCols = g->GetColCount();
            for (LONG c = 0; c < g->GetColCount(); ++c)
                s.wrappedWidths.push_back(g->GetColumnWidth(c));
            s.printable = d->PrintableWidth();
            // The preview of the wrapped slips.
            d->PostMessage(WM_COMMAND, 0x8008, 0);
            // The command was posted, so it has not been handled yet. Messages are pumped until
            // the preview's script has run, with a limit of 20 seconds in case it does not open.
            mx::ui::PumpUntil([&] { return previews > 0; }, 20000);
            // A print set-up whose margins leave no room: rebuilt, empty.
            g->SetPMarginLeft(100000);
            // The margin alone changes nothing in the grid; this call makes the window take over
            // the new set-up. The row count is read at once, and the margin is then put back.
            g->PrintGrid(FALSE, FALSE);
            s.emptied = g->GetRowCount();
            g->SetPMarginLeft(0);
        }
        // Storing the record also makes `seen` no longer empty, which sends the next opening past
        // the whole block above.
        seen.push_back(s);
        // Closed by message and not by EndDialog(), so that the window goes through its own close
        // handling, where the settings are stored.
        p->SendMessage(WM_CLOSE);
    });
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-04-10");
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdPaySheets, 0);
    });
    unsetenv("MX_PRINT_FOLDER");
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(2, refused) << "49 and 101 refused";
    EXPECT_EQ(0, seen[0].wrapAtOpen);
    EXPECT_EQ(80, seen[0].widthAtOpen);
    EXPECT_EQ(seen[0].depts, (std::vector<std::string>{"生产部", "一车间", "二车间"}));
    // Plain: a header and a value row per paid person of the leaves.
    const std::vector<std::string> numbers = NumberItems("IN (1, 8)");
    // Three persons with two rows each.
    ASSERT_EQ(6u, seen[0].plain.size());
    ASSERT_EQ(4 + numbers.size(), seen[0].plain[0].size());
    EXPECT_EQ((std::vector<std::string>{"日期", "姓名", "部门", "人员类别"}),
              std::vector<std::string>(seen[0].plain[0].begin(), seen[0].plain[0].begin() + 4));
    // Four text columns stand before the items: date, name, department and type.
    const int pay = 4 + static_cast<int>(std::find(numbers.begin(), numbers.end(), "15") - numbers.begin());
    const int bonus = 4 + static_cast<int>(std::find(numbers.begin(), numbers.end(), "16") - numbers.begin());
    EXPECT_EQ(seen[0].plain[pay - pay], seen[0].plain[0]);
    EXPECT_EQ((std::vector<std::string>{"2003年 4月", "李四", "一车间", "工人"}),
              std::vector<std::string>(seen[0].plain[1].begin(), seen[0].plain[1].begin() + 4));
    // Values are in the odd rows, 1, 3 and 5, under their headers in 0, 2 and 4.
    EXPECT_EQ("3200.10", seen[0].plain[1][static_cast<std::size_t>(pay)]);
    EXPECT_EQ("", seen[0].plain[3][static_cast<std::size_t>(bonus)]) << "赵六 has no bonus: empty, not 0.00";
    EXPECT_TRUE(seen[0].widthGreyedPlain);
    EXPECT_TRUE(seen[0].widthOpenWrapped);
    // Wrapped at width 100 over the printable width.
    const auto strips = GzSlipStrips(seen[0].printable, 100, static_cast<int>(4 + numbers.size()));
    ASSERT_GT(strips.size(), 1u) << seen[0].printable;
    // Each strip has its own header and value row, so three persons with n strips take 6n rows.
    // The first strip is the widest and sets the number of columns.
    EXPECT_EQ(3 * 2 * strips.size(), seen[0].wrapped.size());
    EXPECT_EQ(strips.front().second, seen[0].wrappedCols);
    EXPECT_EQ(std::vector<LONG>(static_cast<std::size_t>(seen[0].wrappedCols), 100), seen[0].wrappedWidths);
    EXPECT_EQ("日期", seen[0].wrapped[0][0]);
    // Row 2 is the header of the first person's second strip, so its first cell has to be the
    // caption at which that strip starts.
    EXPECT_EQ(seen[0].plain[0][static_cast<std::size_t>(strips[1].first)], seen[0].wrapped[2][0]);
    EXPECT_EQ(1, previews);
    EXPECT_EQ(0, seen[0].emptied) << "print set-up changed: rebuilt for no room";
    // Stored for the wage set at close, restored at the next opening.
    EXPECT_EQ(TmpPath("MxPayroll.ini"), ini);
    // The default of -1 makes a missing key fail. The section carries the wage set's id, so each
    // set keeps its own settings.
    EXPECT_EQ(100, static_cast<int>(GetPrivateProfileInt("GZT1", "lColWidth", -1, ini.c_str()))) << ini;
    EXPECT_EQ(1, static_cast<int>(GetPrivateProfileInt("GZT1", "zhprint", -1, ini.c_str())));
    EXPECT_EQ(1, seen[1].wrapAtOpen);
    EXPECT_EQ(100, seen[1].widthAtOpen);
}

// The pay slip's box of chosen departments with those directly below them
// and its slips of the first one's leaves, against plain SQL; from one read
// of the departments, so three chosen, or a first one with two levels below
// it, cost the statements of one leaf.
TEST_P(PayrollWageReportStaff, WageSlipDepartmentsInStatementsNotGrowingWithTheDepartments)
{
    InstallGzItemReader();
    // Opens the slip window with the departments set beforehand, returns the statements it took,
    // and checks box and row count on the way. As in the change summary, the counter is read
    // before the plain SQL begins.
    const auto slip = [&](std::vector<CString> chosen, long long& statements) {
        CGzWageSlipDlg w;
        w.m_csaDepts = chosen;
        w.m_bSubDepts = TRUE;
        std::vector<std::string> box;
        LONG rows = -1;
        mx::ui::test::SetDialogScript(IDD_GZ_WAGESLIP, [&](CWnd* p) {
            auto* d = static_cast<CGzWageSlipDlg*>(p);
            for (int i = 0; i < d->m_cbDept.GetCount(); ++i) {
                CString t;
                d->m_cbDept.GetLBText(i, t);
                box.push_back(t.GetString());
            }
            rows = d->m_pGrid->GetRowCount();
            d->EndDialog(IDOK);
        });
        const long long before = set.Requests();
        w.DoModal();
        statements = set.Requests() - before;
        std::vector<std::string> expect;
        // No duplicates are removed: 一车间 chosen next to 生产部 stands in the box once for itself and
        // once below its parent.
        for (const CString& name : chosen) {
            expect.push_back(name.GetString());
            for (const auto& r : set.YearRows("SELECT c.sDeptName FROM GzDept c, GzDept d WHERE c.lAccountId=1 AND "
                                              "d.lAccountId=1 AND c.lLinkId=d.lDeptId AND d.sDeptName='" +
                                              std::string(name.GetString()) + "' ORDER BY c.lId"))
                expect.push_back(r[0]);
        }
        EXPECT_EQ(expect, box);
        // Two grid rows a paid person of the first department's leaves.
        const std::string code = set.YearCell("SELECT sDeptId FROM GzDept WHERE lAccountId=1 AND sDeptName='" +
                                              std::string(chosen.front().GetString()) + "'");
        // Leaves are found by code prefix and by having no child, a different way from the
        // window's own reading. The prefix search is sound for these codes, as they are digits
        // without LIKE wildcards.
        const std::string paid = set.YearCell(
            "SELECT COUNT(*) FROM GzData1 WHERE lAccountId=1 AND iMonth=4 AND bStop=0 AND lDeptId IN (SELECT "
            "d.lDeptId FROM GzDept d WHERE d.lAccountId=1 AND d.sDeptId LIKE '" +
            code + "%' AND NOT EXISTS (SELECT 1 FROM GzDept c WHERE c.lAccountId=1 AND c.lLinkId=d.lDeptId))");
        EXPECT_EQ(2 * std::atol(paid.c_str()), rows) << chosen.front().GetString();
    };
    long long leaf = 0, three = 0, deep = 0;
    slip({"一车间"}, leaf);
    slip({"一车间", "生产部", "销售部"}, three);
    // 销售部 comes first because the slips are those of the first chosen department, and its leaves
    // lie two levels down.
    slip({"销售部", "生产部"}, deep);
    EXPECT_EQ(leaf, three) << "statements of the box of three chosen departments";
    EXPECT_EQ(leaf, deep) << "statements of the slips of two levels of leaves";
    SetGzItemReader({});
}

TEST_P(PayrollWageReportStaff, WageCardFiguresAreExactAtTheHalfCent)
{
    // 2.675 and 1.005 lie below their half cents as doubles; the card's
    // figures are rounded from the stored amounts, half away from zero.
    ASSERT_TRUE(set.SetValue(1, 15, 1, "2.675"));
    ASSERT_TRUE(set.SetValue(1, 15, 2, "1.005"));
    std::vector<GzCardRow> rows;
    BOOL values = FALSE;
    ASSERT_TRUE(GzWageCardRows(1, 1, 4, rows, values));
    ASSERT_TRUE(values);
    const auto pay = std::find_if(rows.begin(), rows.end(), [](const GzCardRow& r) { return r.lItemId == 15; });
    ASSERT_NE(pay, rows.end());
    // Formatting the doubles directly would give 2.67 and 1.00, since both lie a little below the
    // half.
    EXPECT_EQ((std::vector<CString>{"2.68", "1.01", "5000.50", "5200.50"}), pay->months);
    // The total adds the stored amounts and not the rounded months: 2.68 and 1.01 would make it
    // 10204.69. The average is 10204.68 / 4 = 2551.17.
    EXPECT_STREQ("10204.68", pay->sTotal);  // 2.675 + 1.005 + 5000.50 + 5200.50
    EXPECT_STREQ("2551.17", pay->sAverage);
}

TEST_P(PayrollWageReportStaff, SignatureChoiceTicksAndTheDepartmentBox)
{
    // Ticking a department unticks its parent and its subtree; ticking the
    // parent unticks the department again.
    CGzSignDeptDlg choice;
    std::vector<LONG> ids;
    mx::ui::test::SetDialogScript(IDD_GZ_SIGNDEPT, [&](CWnd* p) {
        auto* d = static_cast<CGzSignDeptDlg*>(p);
        // Finds an item by department id and passes over the root, which stands for all
        // departments and is not one of them. The choices below depend on an exact order of
        // clicks, so each step looks its item up by id.
        auto item = [d](LONG data) {
            for (HTREEITEM h = d->m_tree.GetRootItem(); h; h = d->m_tree.GetNextTreeItem(h))
                if (static_cast<LONG>(d->m_tree.GetItemData(h)) == data && h != d->m_tree.GetRootItem())
                    return h;
            return static_cast<HTREEITEM>(nullptr);
        };
        // The chain is 5, 6, 7 from parent to child. Ticking 7 releases 6, and ticking 5 releases
        // 7, so no person can be chosen twice through a department and one above it.
        d->m_tree.SelectItem(item(6));  // 销售一部
        d->m_tree.SelectItem(item(7));  // 华东组: 销售一部 unticked
        EXPECT_FALSE(d->IsTicked(item(6)));
        d->m_tree.SelectItem(item(5));  // 销售部: 华东组 unticked
        EXPECT_FALSE(d->IsTicked(item(7)));
        d->m_tree.SelectItem(item(1));  // 行政部 as well
        Click(p->GetDlgItem(IDC_GZ_SIGNDEPT_OK)->m_hWnd);
    });
    ASSERT_EQ(IDOK, choice.DoModal());
    // 5 was ticked before 1, yet 1 comes first: the result follows the tree and not the clicks.
    EXPECT_EQ((std::vector<LONG>{1, 5}), choice.m_deptIds) << "in tree order";
    EXPECT_EQ(1, choice.m_bSubDepts);

    // "全体部门" alone without sub-departments lists nothing; with them, it
    // and every department.
    const LONG all[] = {0};
    for (int sub : {0, 1}) {
        CGzSignTableDlg sheet;
        sheet.m_pDeptIds = all;
        sheet.m_nDeptCount = 1;
        sheet.m_bSubDepts = sub;
        int entries = -1;
        LONG persons = -1;
        mx::ui::test::SetDialogScript(IDD_GZ_SIGNTABLE, [&](CWnd* p) {
            auto* d = static_cast<CGzSignTableDlg*>(p);
            entries = d->m_cbDept.GetCount();
            persons = d->m_lPersons;
            d->EndDialog(IDOK);
        });
        sheet.DoModal();
        // With sub-departments the box has 9 entries, the one for all and eight departments.
        EXPECT_EQ(sub ? 9 : 0, entries);
        EXPECT_EQ(sub ? 7 : 0, persons) << "every paid person of the month (王五 stopped)";
    }

    // Chosen departments with their sub-departments: each one, then those
    // directly below it, as plain SQL reads them; from one read of the
    // departments, so three chosen cost the statements of one.
    const auto box = [&](std::vector<LONG> chosen, long long& statements) {
        CGzSignTableDlg sheet;
        // The sheet is given a pointer to the ids and not a list, so the vector must live until
        // DoModal() has returned. It does, being a parameter of this lambda.
        sheet.m_pDeptIds = chosen.data();
        sheet.m_nDeptCount = static_cast<int>(chosen.size());
        sheet.m_bSubDepts = TRUE;
        std::vector<std::string> texts;
        mx::ui::test::SetDialogScript(IDD_GZ_SIGNTABLE, [&](CWnd* p) {
            auto* d = static_cast<CGzSignTableDlg*>(p);
            for (int i = 0; i < d->m_cbDept.GetCount(); ++i) {
                CString t;
                d->m_cbDept.GetLBText(i, t);
                // Text and id are joined, so the check also covers the data behind each entry, by
                // which a department is identified.
                texts.push_back(std::string(t.GetString()) + "=" + std::to_string(d->m_cbDept.GetItemData(i)));
            }
            d->EndDialog(IDOK);
        });
        const long long before = set.Requests();
        sheet.DoModal();
        statements = set.Requests() - before;
        std::vector<std::string> expect;
        for (LONG id : chosen) {
            const std::string n = std::to_string(id);
            for (const auto& r : set.YearRows("SELECT sDeptName, lDeptId FROM GzDept WHERE lAccountId=1 AND lDeptId=" + n))
                expect.push_back(r[0] + "=" + r[1]);
            for (const auto& r : set.YearRows("SELECT sDeptName, lDeptId FROM GzDept WHERE lAccountId=1 AND lLinkId=" +
                                              n + " ORDER BY lId"))
                expect.push_back(r[0] + "=" + r[1]);
        }
        EXPECT_EQ(expect, texts);
        return texts.size();
    };
    long long one = 0, three = 0;
    EXPECT_EQ(1u, box({1}, one));
    // Department 1 has nothing below it. For {1, 2, 5} the box holds 1, then 2 with 3 and 4, then
    // 5 with 6; 7 is two levels below 5 and is not listed.
    EXPECT_EQ(6u, box({1, 2, 5}, three));
    EXPECT_EQ(one, three) << "statements of the box of three chosen departments";
}
