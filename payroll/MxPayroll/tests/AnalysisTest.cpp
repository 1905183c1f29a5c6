// Guards against the wage analyses offering text items for analysis, an
// item choice that passes with nothing chosen, and skin colours used on a
// display that cannot show them, and a growth analysis that takes the
// program's database away to read last year.
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "GzAnalysisOptionDlg.h"
#include "GzAnalysisChoices.h"
#include "GzDeptAnalyses.h"
#include "GzGrowthSetupDlg.h"
#include "GzHelpers.h"
#include "GzItemSelectDlg.h"
#include "GzSkinValues.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;
using mx::ui::test::Click;

// Cents as the reports write money: two places.
std::string Money(long long cents)
{
    // The value is rounded to two places with a point and no thousands separator, so 123456
    // becomes "1234.56" and -1535 becomes "-15.35". The tests search the grid's cell texts for
    // this form.
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", cents / 100.0);
    return std::string(t);
}

// Reads the texts in list order. The control must exist in the dialog and be a list box, as the
// cast is unchecked and the pointer is used at once.
std::vector<CString> ListTextsOf(CWnd* pDlg, int nID)
{
    auto* list = static_cast<CListBox*>(pDlg->GetDlgItem(nID));
    std::vector<CString> out;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString t;
        list->GetText(i, t);
        out.push_back(t);
    }
    return out;
}

// The texts come in the box's own order, so a position in the result is the index GetCurSel and
// SelectItem use for the same entry. That is how the tests tie an expected name to a selection
// number. The control must exist and be a combo box.
std::vector<std::string> ComboTexts(CWnd* pDlg, int nID)
{
    auto* combo = static_cast<CComboBox*>(pDlg->GetDlgItem(nID));
    std::vector<std::string> out;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString t;
        combo->GetLBText(i, t);
        out.push_back(t.GetString());
    }
    return out;
}

}  // namespace

// Adds three kinds of items to the wage set: 基本工资 as an amount, 出勤天数 as a number and 岗位 as text.
// The last argument of AddItem tells them apart, and the test expects the first two to be offered
// and the text one to be left out.
class PayrollAnalysisOption : public PayrollBoundTest
{
protected:
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        // A failed ASSERT in the base leaves just the function it stands in, so the caller has to
        // look for it. Without this check the items would be added to a set-up that did not come
        // about.
        if (HasFatalFailure())
            return;
        InstallGzItemReader();
        ASSERT_TRUE(set.AddItem(15, "基本工资"));
        ASSERT_TRUE(set.AddItem(16, "出勤天数", 1));
        ASSERT_TRUE(set.AddItem(17, "岗位", 0));
    }
    void TearDown() override
    {
        // The item reader is set apart from the fixture object and would outlast it. It is taken
        // away before the base ends, so that the next test starts without one.
        SetGzItemReader({});
        PayrollBoundTest::TearDown();
    }
};

// Net pay is the entry selected at the start, not the first in the list: it stands at index 5. Two
// dialogs are run, one with an item named 实发合计 and one after that name is gone.
TEST_P(PayrollAnalysisOption, OffersNumbersWithNetPayFirstAndRefusesNone)
{
    // The first six names are there without being added by the fixture, the last two are its own.
    // The order matters: index 5 is 实发合计 and index 7 is 出勤天数.
    const std::vector<std::string> numbers = {"代扣税", "上月扣零", "本月扣零", "应发合计", "扣款合计",
                                              "实发合计", "基本工资", "出勤天数"};
    {
        CGzAnalysisOptionDlg dlg;
        // The script runs inside DoModal, once the dialog with this id is open, so it must be set
        // beforehand. It captures locals by reference, which therefore have to live until DoModal
        // has returned.
        mx::ui::test::SetDialogScript(IDD_GZ_ANALYSISOPTION, [&](CWnd* p) {
            EXPECT_EQ(numbers, ComboTexts(p, IDC_GZ_ANALYSISOPTION_ITEM)) << "no text item";
            auto* combo = static_cast<CComboBox*>(p->GetDlgItem(IDC_GZ_ANALYSISOPTION_ITEM));
            EXPECT_EQ(5, combo->GetCurSel()) << "实发合计";
            // Choosing something other than the preselected entry shows that m_strItem takes the
            // user's choice and not the start value.
            mx::ui::test::SelectItem(combo->m_hWnd, 7);
            Click(p->GetDlgItem(IDC_GZ_ANALYSISOPTION_OK)->m_hWnd);
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        EXPECT_STREQ("出勤天数", dlg.m_strItem);
    }
    // Without an item of that name nothing is chosen, and OK asks for one.
    ASSERT_EQ(0, set.Db().GzExecuteSQL("UPDATE GzSetItem SET sName='实发数' WHERE lItemId=12"));
    mx::CMessageBoxResponder boxes([](const CString&) {});
    // Queues the answer for one message box. The responder also keeps the texts of the boxes
    // shown, from which the test later counts them.
    boxes.Push(IDOK);
    CGzAnalysisOptionDlg dlg;
    // Starts at 0 so that the -1 expected below has to come from the dialog's box.
    int sel = 0;
    mx::ui::test::SetDialogScript(IDD_GZ_ANALYSISOPTION, [&](CWnd* p) {
        sel = static_cast<CComboBox*>(p->GetDlgItem(IDC_GZ_ANALYSISOPTION_ITEM))->GetCurSel();
        // Return stands for OK here. As nothing is selected it is refused with a message and the
        // dialog stays open, so Cancel is needed to let DoModal return.
        mx::ui::test::PressKey(p->m_hWnd, VK_RETURN);
        Click(p->GetDlgItem(IDCANCEL)->m_hWnd);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(-1, sel);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("请先选定一个分析项目!", boxes.Boxes()[0].text);
}

// Googletest joins parameters and tests when the program starts, not where this line stands. A
// fixture derived from another one needs such a line of its own, as the later classes have.
DBTEST_ENGINES(PayrollAnalysisOption);

TEST(PayrollSkinColours, PaletteDisplayTakesTheFallbacks)
{
    mx::ui::test::SetScreenColorBits(8);
    // GzColors() holds what the last load put there, so a change of the colour depth shows only
    // after loading again. The values are shared by the whole program; the second half of the test
    // therefore also leaves the skin's colours in place for what runs next.
    LoadGzSkinValues(IsHighColorDisplay());
    EXPECT_EQ(RGB(255, 255, 255), GzColors().STATUS_ID_COLOR) << "the fallback, not the skin's";
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), GzColors().STATUS_BK_COLOR);
    // Gives up the pretended 8 bit depth. The load that follows must then bring the skin's own
    // colour back, which proves that the fallback was not kept from the first load.
    mx::ui::test::SetScreenColorBits(0);
    LoadGzSkinValues(IsHighColorDisplay());
    EXPECT_EQ(RGB(214, 222, 238), GzColors().STATUS_ID_COLOR) << "the skin's";
}

// ---- the shared rules against plain SQL ------------------------------------

#include "GzAnalysisRules.h"

namespace {

// Departments on three levels (codes 2-2-2): 办公室; 生产部 over 一车间 (over
// 甲班 and 乙班) and 二车间.
struct DeptCase
{
    LONG id;
    const char* code;
    const char* name;
    // The id of the department above, 0 on the top level. It has to agree with the code: 020101
    // begins with 0201, and its link 3 is the id of 0201. The SQL checks use both, the code's
    // beginning to find a branch and the link to tell leaves from parents.
    LONG link;
};
// A parent stands before its children, so its row exists when a child's link names it. Four
// departments are leaves: 1, 4, 5 and 6. Several tests count on the table's size and order, for
// instance a department box with one entry more than there are rows here.
const DeptCase kDepts[] = {
    {1, "01", "办公室", 0},
    {2, "02", "生产部", 0},
    {3, "0201", "一车间", 2},
    {4, "0202", "二车间", 2},
    {5, "020101", "甲班", 3},
    {6, "020102", "乙班", 3},
};

// Reduces the rows to their names in the same order, so that one comparison checks both the choice
// of departments and their sequence.
std::vector<std::string> Names(const std::vector<gzan::DeptRow>& rows)
{
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(r.sName.GetString());
    return out;
}

long long OracleCents(const std::string& text)
{
    // A SUM over no rows is NULL in SQL and comes back as text. It counts as 0 here; tests that
    // must tell "no rows" from "a sum of 0" ask for COUNT(*) as well.
    if (text == "NULL" || text == "?" || text.empty())
        return 0;
    const double v = std::strtod(text.c_str(), nullptr);
    // The cast cuts off towards zero, so half a cent is added away from zero first. For "-15.35"
    // the product is about -1535, the half makes it -1535.5 and the cast gives -1535, even if the
    // product is a trifle off in binary.
    return static_cast<long long>(v >= 0 ? v * 100 + 0.5 : v * 100 - 0.5);
}

// CURRENCY counts in 1/10000, so 100 units are a cent. The sign is handled apart because integer
// division cuts towards zero: 50 units give (50 + 50) / 100 = 1 cent and -50 units give -1.
long long Cents(const CURRENCY& c) { return c.int64 >= 0 ? (c.int64 + 50) / 100 : -((-c.int64 + 50) / 100); }

// The analyses' wage set: the departments above, three person types, the
// item 基本工资, persons on leaves and one on an intermediate department,
// which no leaf row covers, values in months 1 to 6 and two persons stopped
// in some months.
bool MakeAnalysisStaff(payrolltest::CPayrollSet& set)
{
    // The first step that fails ends the function with false, and the fixtures assert on the
    // result. Departments come before persons, since a person is added with the id of a
    // department.
    for (const DeptCase& d : kDepts)
        if (!set.AddDept(d.id, d.code, d.name, d.link))
            return false;
    if (!set.AddPersonType(2, "管理人员") || !set.AddPersonType(3, "生产工人") || !set.AddItem(15, "基本工资"))
        return false;
    // Persons 1 and 2 are in 办公室, 3 and 4 in 甲班, 5 in 乙班 and 6 in 二车间. Person 7 sits on 一车间
    // itself, which has departments below it. The leaves of 生产部 therefore hold four persons, the
    // whole wage set seven.
    struct P
    {
        LONG id, dept, type;
    } const persons[] = {{1, 1, 2}, {2, 1, 1}, {3, 5, 3}, {4, 5, 3}, {5, 6, 3}, {6, 4, 2}, {7, 3, 1}};
    for (const P& p : persons)
        if (!set.AddPerson(p.id, "00" + std::to_string(p.id), "职工" + std::to_string(p.id), p.dept, p.type))
            return false;
    // The amounts have cents without an exact binary form, and one is negative, so that sloppy
    // summing or rounding would show. The index runs through the table by person and month: person
    // 1 gets amounts[2], 0.20, as item 12 in month 1 and amounts[1], 0.10, as item 15.
    const char* amounts[] = {"1234.56", "0.10", "0.20", "2000.05", "-15.35", "999.99", "3.33"};
    for (LONG p = 1; p <= 7; ++p)
        for (int m = 1; m <= 6; ++m)
            if (!set.SetValue(p, 12, m, amounts[(p + m) % 7]) || !set.SetValue(p, 15, m, amounts[(p * m) % 7]))
                return false;
    // Person 3 is stopped in month 2 and person 6 in month 4. Both belong to leaves of 生产部, so its
    // figures differ between running rows and all rows; the tests' expected person months rest on
    // these two stops.
    return set.SetStopped(3, 2) && set.SetStopped(6, 4);
}

}  // namespace

// Puts the shared staff into the wage set and offers Oracle, a second way to the figures by plain
// SQL. Later fixtures build on this one, so a change in the staff moves expected values far down
// in the tests.
class PayrollAnalysisRules : public PayrollBoundTest
{
protected:
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(MakeAnalysisStaff(set));
    }
    // The wage data of a department's leaves by code, in plain SQL.
    std::string Oracle(const std::string& what, const std::string& code, int first, int last, bool running)
    {
        // An empty code leaves the department condition out. That is more than the sum of the
        // leaves: the rows of person 7, on an intermediate department, are then counted too.
        std::string sql = "SELECT " + what + " FROM GzData1 WHERE lAccountId=1 AND iMonth>=" + std::to_string(first) +
                          " AND iMonth<=" + std::to_string(last);
        // The code's beginning finds the branch and NOT EXISTS keeps the departments nobody links
        // to. For "02" that gives the ids 4, 5 and 6, while 2 and 3 drop out as parents. The code
        // is pasted into the SQL text, so it must be a plain one from the table above.
        if (!code.empty())
            sql += " AND lDeptId IN (SELECT d.lDeptId FROM GzDept d WHERE d.lAccountId=1 AND d.sDeptId LIKE '" + code +
                   "%' AND NOT EXISTS (SELECT 1 FROM GzDept c WHERE c.lAccountId=1 AND c.lLinkId=d.lDeptId))";
        if (running)
            sql += " AND bStop=0";
        return set.YearCell(sql);
    }
};

TEST_P(PayrollAnalysisRules, PeriodFromTheWageSetsCreation)
{
    // The business month is 4 and the business year 2003. A wage set created in March of that year
    // starts at 3; one from the year before covers the year from month 1.
    struct Case
    {
        const char* created;
        int first, last;
    } const cases[] = {
        {"2003-03-15", 3, 4},
        {"2002-07-01", 1, 4},
        {"2004-02-01", 1, 4},  // created after the business year: from month 1
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Exec(std::string("UPDATE GzAccount SET dCreateTime='") + c.created + "' WHERE lId=1"));
        // Drops the loaded wage set, so that AnalysisPeriod has to take the creation date just
        // written and not one read for the case before.
        FreeCurrentWageSet();
        const gzan::Period p = gzan::AnalysisPeriod();
        EXPECT_EQ(c.first, p.nFirst) << c.created;
        EXPECT_EQ(c.last, p.nLast) << c.created;
    }
}

TEST_P(PayrollAnalysisRules, DepartmentRowsOfEveryChoice)
{
    using V = std::vector<std::string>;
    // With names chosen, the rows follow the order of the names, and a parent is replaced on its
    // spot by its leaves: 生产部, 办公室 gives 甲班, 乙班, 二车间, 办公室. For the whole the order is another one,
    // with 二车间 before 甲班. A leaf such as 办公室 stands for itself, and the name 全体部门 works like bAll.
    struct Case
    {
        std::vector<CString> names;
        bool bAll, bSub;
        V rows;
    } const cases[] = {
        {{}, true, false, V{"全体部门"}},
        {{}, true, true, V{"办公室", "二车间", "甲班", "乙班"}},
        {{"全体部门"}, false, true, V{"办公室", "二车间", "甲班", "乙班"}},
        {{"生产部", "办公室"}, false, true, V{"甲班", "乙班", "二车间", "办公室"}},
        {{"生产部", "办公室"}, false, false, V{"生产部", "办公室"}},
        {{"一车间"}, false, true, V{"甲班", "乙班"}},
    };
    for (const Case& c : cases) {
        gzan::DeptChoice choice;
        choice.names = c.names;
        choice.bAll = c.bAll;
        choice.bSub = c.bSub;
        EXPECT_EQ(c.rows, Names(gzan::DepartmentRows(choice))) << c.bAll << c.bSub;
    }
    EXPECT_STREQ("SUM(F_12), SUM(F_15)", gzan::ItemSelectList({12, 15}));
    // A parent's condition names its leaves, 5 and 6, and not its own id 3. The whole needs no
    // condition. An unknown name must give one that no row meets, since an empty text would mean
    // all departments; the quote in the name checks that it does no harm to the SQL.
    EXPECT_STREQ("GzData.lDeptId IN (5,6)", gzan::DeptCondition(gzan::DepartmentRow("一车间")));
    EXPECT_STREQ("", gzan::DeptCondition(gzan::DepartmentRow("全体部门")));
    EXPECT_STREQ("1=0", gzan::DeptCondition(gzan::DepartmentRow("无此部门'")));
}

TEST_P(PayrollAnalysisRules, SumsAndPersonMonthsToTheCent)
{
    // The code is the oracle's key for the same department the rules look up by name, so the two
    // ways to a figure share nothing but the data.
    struct Case
    {
        const char* name;
        std::string code;  // "" for all
    } const cases[] = {
        {"全体部门", ""},
        {"办公室", "01"},
        {"生产部", "02"},
        {"一车间", "0201"},
        {"甲班", "020101"},
        {"二车间", "0202"},
    };
    // The month ranges are chosen for the stops: 1 to 4 holds both, 2 to 2 just that of person 3,
    // and 5 to 6 none, where the running rows must equal all rows. With six departments and both
    // settings this makes 36 comparisons of three figures.
    for (bool running : {false, true})
        for (const Case& c : cases)
            for (auto [first, last] : {std::pair{1, 4}, std::pair{2, 2}, std::pair{5, 6}}) {
                gzan::Sums s;
                // The sums come back in the order of the item ids given, so items[0] is that of
                // item 12 and items[1] that of item 15.
                ASSERT_TRUE(gzan::SumRow(gzan::DepartmentRow(c.name), first, last, {12, 15},
                                         running ? "GzData.bStop=0" : "", s))
                    << c.name;
                const std::string where = std::string(c.name) + " " + std::to_string(first) + "-" +
                                          std::to_string(last) + (running ? " running" : "");
                // Person months are the wage rows: a person counts once for each month with a row
                // in the range.
                EXPECT_EQ(std::atol(Oracle("COUNT(*)", c.code, first, last, running).c_str()), s.lPersonMonths)
                    << where;
                EXPECT_EQ(OracleCents(Oracle("SUM(F_12)", c.code, first, last, running)), Cents(s.items[0])) << where;
                EXPECT_EQ(OracleCents(Oracle("SUM(F_15)", c.code, first, last, running)), Cents(s.items[1])) << where;
            }
    // The intermediate department's own person is in the whole but in no leaf.
    gzan::Sums all, prod;
    // Without items the person months are still counted. In month 1 nobody is stopped, so the
    // whole has 7 rows, and 生产部 has 4, from persons 3 to 6 on its leaves.
    ASSERT_TRUE(gzan::SumRow(gzan::DepartmentRow("全体部门"), 1, 1, {}, "", all));
    ASSERT_TRUE(gzan::SumRow(gzan::DepartmentRow("生产部"), 1, 1, {}, "", prod));
    EXPECT_EQ(7, all.lPersonMonths);
    EXPECT_EQ(4, prod.lPersonMonths);
}

DBTEST_ENGINES(PayrollAnalysisRules);

// ---- the analysis window frame ---------------------------------------------

#include "GzAnalysisWnd.h"
#include "MxLibrary.h"
#include "MxOnce.h"
#include "SkinPaint.h"
#include "UiResource.h"

namespace {

// The id under which the opener's template is registered and its scripts are set. It must differ
// from the ids of the program's own dialogs, or a script would meet the wrong window.
enum : UINT { IDD_TEST_OPENER = 9721 };

// The window that opens an analysis and holds its choices, as the choice
// window does.
class COpener : public CGzDialog, public GzAnalysisChoices
{
public:
    COpener() : CGzDialog(IDD_TEST_OPENER)
    {
        // The template is registered for the process under a fixed id, while a COpener is made in
        // test after test. So it is added on the first construction and used again by the later
        // ones.
        if (mx::FirstCall([] {})) {
            DLGTEMPLATEDATA t;
            t.nID = IDD_TEST_OPENER;
            t.cx = 200;
            t.cy = 100;
            t.lpszCaption = "工资分析表";
            mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
        }
    }
    // These three are read by CTestAnalysis below. The program's own analysis windows take their
    // choices from the members inherited from GzAnalysisChoices, so a test of those windows fills
    // the latter.
    gzan::DeptChoice choice;
    std::vector<LONG> items;
    std::vector<CString> names;
};

// The cells of an analysis window opened over opener, and what look saw.
template <class W>
std::vector<std::vector<std::string>> RunAnalysis(COpener& opener, const std::function<void(CWnd*)>& look = {})
{
    // Two scripts work inside each other. The opener's script runs W while the opener is the
    // window in front, and W's script copies the grid before it closes W. An analysis window looks
    // for its choices in the window that opened it, so W cannot be run on its own here.
    std::vector<std::vector<std::string>> cells;
    mx::ui::test::SetDialogScript(IDD_GZ_ANALYSIS, [&](CWnd* p) {
        auto* grid = static_cast<CMxGrid*>(p->GetDlgItem(IDC_GZ_ANALYSIS_GRID));
        for (LONG r = 0; r < grid->GetRowCount(); ++r) {
            cells.emplace_back();
            for (LONG col = 0; col < grid->GetColCount(); ++col)
                cells.back().push_back(grid->GetCellText(r, col).GetString());
        }
        // Runs after the cells are copied and while the window still stands, so look may change
        // the grid's state or the selection without touching the result.
        if (look)
            look(p);
        // Ends the analysis window from inside its own message loop; DoModal of W then returns
        // IDOK. Whatever is wanted from its controls must be read before this line.
        p->SendMessage(WM_COMMAND, 0x800A, 0);
    });
    mx::ui::test::SetDialogScript(IDD_TEST_OPENER, [&](CWnd*) {
        W w;
        EXPECT_EQ(IDOK, w.DoModal());
        // Without this the opener's own loop would go on after the analysis has closed, and
        // DoModal below would not return.
        opener.EndDialog(IDOK);
    });
    opener.DoModal();
    return cells;
}

// A composition of the chosen departments: person months and the items'
// sums of the running persons over the period.
class CTestAnalysis : public CGzAnalysisWnd
{
public:
    void InitAnalysis() override
    {
        // Gives null when there is no opener or it is of another class. LoadAnalysis relies on
        // that to report that there is nothing to load.
        opener = dynamic_cast<COpener*>(Opener());
        SetWindowText("部门构成分析");
        PaintTitle("部门构成分析表");
        const gzan::Period p = gzan::AnalysisPeriod();
        char text[64];
        std::snprintf(text, sizeof text, "%d年 %d月--%d月", g_nYear, p.nFirst, p.nLast);
        PaintText(250, 125, text);
    }
    // FALSE makes the window show its message and end without opening, which a later test checks.
    // The columns are prepared before rows are added, and the heading is built once the rows
    // stand.
    BOOL LoadAnalysis(LPCSTR) override
    {
        if (!opener)
            return FALSE;
        std::vector<GzAnalysisColumn> cols = {{"部门", 0}, {"人月", 1, 60}};
        for (const CString& n : opener->names)
            cols.push_back({n, 8});
        PrepareColumns(cols, 1);
        const gzan::Period p = gzan::AnalysisPeriod();
        // One row per department and one query for each, in the order DepartmentRows gives. A
        // query that fails ends the whole load, so no half-filled table is shown.
        for (const gzan::DeptRow& r : gzan::DepartmentRows(opener->choice)) {
            gzan::Sums s;
            if (!gzan::SumRow(r, p.nFirst, p.nLast, opener->items, "GzData.bStop=0", s))
                return FALSE;
            const int row = AppendRow();
            m_grid.SetCellText(row, 0, r.sName);
            m_grid.SetCellNumber(row, 1, s.lPersonMonths);
            // Columns 0 and 1 hold the name and the person months, so item i goes to column i + 2,
            // under the name pushed for it above. Names and item ids must therefore be in the same
            // order. The division turns the units of 1/10000 into an amount: 12345600 becomes
            // 1234.56.
            for (std::size_t i = 0; i < s.items.size(); ++i)
                m_grid.SetCellNumber(row, static_cast<LONG>(i + 2), static_cast<double>(s.items[i].int64) / 10000);
        }
        BuildHeadCells();
        return TRUE;
    }
    using CGzAnalysisWnd::m_grid;
    // Points to the window that opened this one and is not owned; null when there is none.
    COpener* opener = nullptr;
};

}  // namespace

TEST_P(PayrollAnalysisRules, AnalysisFrameReadsItsOpenerAndFillsItsGrid)
{
    // This test runs its own scripts and not RunAnalysis, because it needs the window as a
    // CTestAnalysis to look at its opener and its grid.
    COpener opener;
    opener.choice.names = {"生产部", "办公室"};
    opener.choice.bSub = true;
    opener.items = {12, 15};
    opener.names = {"实发合计", "基本工资"};
    std::vector<std::vector<std::string>> cells;
    std::string caption, heading;
    bool ran = false;
    mx::ui::test::SetDialogScript(IDD_GZ_ANALYSIS, [&](CWnd* p) {
        ran = true;
        auto* w = static_cast<CTestAnalysis*>(p);
        EXPECT_EQ(&opener, w->opener) << "the window that opened it";
        EXPECT_EQ(&w->m_grid, w->m_pGrid);
        w->m_grid.SetOpFocus(TRUE);
        // The heading cells are counted from 0 like the columns: 0 is 部门, 1 is 人月 and 2 the first
        // item.
        heading = w->m_grid.GetGridTitleCellCaption("HeadCell2").GetString();
        for (LONG r = 0; r < w->m_grid.GetRowCount(); ++r) {
            cells.emplace_back();
            for (LONG c = 0; c < w->m_grid.GetColCount(); ++c)
                cells.back().push_back(w->m_grid.GetCellText(r, c).GetString());
        }
        EXPECT_EQ(3, mx::skin::PaintedCount(p)) << "the background, the title and the period";
        EXPECT_TRUE(mx::ui::test::RenderToPng(p->m_hWnd, OutPath("AnalysisFrame.png").c_str()));
        p->SendMessage(WM_COMMAND, 0x800A, 0);  // 退出
    });
    mx::ui::test::SetDialogScript(IDD_TEST_OPENER, [&](CWnd*) {
        CTestAnalysis w;
        EXPECT_EQ(IDOK, w.DoModal());
        opener.EndDialog(IDOK);
    });
    opener.DoModal();
    // The checks inside a script count only if the script has run. Without this line a window that
    // failed to open would leave them out silently.
    ASSERT_TRUE(ran);
    EXPECT_EQ("实发合计", heading);
    // Every figure against plain SQL over the same rows: leaves of 生产部 by
    // code, then 办公室; months 1 to 4 of the running persons.
    const std::pair<const char*, const char*> rows[] = {
        {"甲班", "020101"}, {"乙班", "020102"}, {"二车间", "0202"}, {"办公室", "01"}};
    ASSERT_EQ(std::size(rows), cells.size());
    // The rows are compared by position, so the order of the choice is checked with the figures:
    // the leaves of 生产部 first, then 办公室, as the names were given.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& [name, code] = rows[i];
        EXPECT_EQ(name, cells[i][0]);
        EXPECT_EQ(Oracle("COUNT(*)", code, 1, 4, true), cells[i][1]) << name;
        char want[32];
        std::snprintf(want, sizeof want, "%.2f", OracleCents(Oracle("SUM(F_12)", code, 1, 4, true)) / 100.0);
        // The cell may hold more than the bare number, so the amount is searched in its text and
        // not compared with the whole of it. The person months in column 1 are compared exactly.
        EXPECT_NE(std::string::npos, cells[i][2].find(want)) << name << " " << cells[i][2];
        std::snprintf(want, sizeof want, "%.2f", OracleCents(Oracle("SUM(F_15)", code, 1, 4, true)) / 100.0);
        EXPECT_NE(std::string::npos, cells[i][3].find(want)) << name << " " << cells[i][3];
    }
}

TEST_P(PayrollAnalysisRules, AnalysisThatCannotLoadSaysSoAndCloses)
{
    // No script is set to close the window, so the test also shows that a window which cannot load
    // ends by itself. The single queued answer is for its message.
    mx::CMessageBoxResponder boxes([](const CString&) {});
    boxes.Push(IDOK);
    CTestAnalysis w;  // no opener in front: nothing to load
    EXPECT_EQ(IDCANCEL, w.DoModal());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("数据载入失败!\n工资表不能打开。", boxes.Boxes()[0].text);
}

// ---- setup dialogs -----------------------------------------------------------

#include "GzAnalysisSetupDlgs.h"

TEST_P(PayrollAnalysisRules, MonthDialogsCheckTheRangeAndTheDepartment)
{
    using mx::ui::test::TypeText;
    // Each refused case breaks one rule: 0 is below the first month, 13 above the last, and 12 to
    // 1 has two valid months in the wrong order. 3 to 3 shows that a range of one month is
    // accepted.
    struct Case
    {
        const char *from, *to;
        const char* refusal;  // nullptr: accepted
    } const cases[] = {
        {"2", "4", nullptr},
        {"0", "4", "起始月份错误,请重新输入."},
        {"1", "13", "终止月份错误,请重新输入."},
        {"12", "1", "输入非法月份!\n终止月份不能小于起始月份。"},
        {"3", "3", nullptr},
    };
    // The dialog with a department is derived from the plain one and must keep the same checks, so
    // both go through the same cases. The pointer to the base serves for the months; the
    // department is read through a cast.
    for (bool withDept : {false, true})
        for (const Case& c : cases) {
            mx::CMessageBoxResponder boxes([](const CString&) {});
            boxes.Push(IDOK);
            std::unique_ptr<CGzMonthRangeDlg> dlg =
                withDept ? std::make_unique<CGzMonthDeptDlg>() : std::make_unique<CGzMonthRangeDlg>();
            std::string shownFrom, shownTo;
            std::vector<std::string> depts;
            mx::ui::test::SetDialogScript(withDept ? IDD_GZ_MONTHDEPT : IDD_GZ_MONTHRANGE, [&](CWnd* p) {
                // The offered months are read before anything is typed, since typing replaces
                // them.
                CString t;
                p->GetDlgItemText(IDC_GZ_SETUP_FROM, t);
                shownFrom = t.GetString();
                p->GetDlgItemText(IDC_GZ_SETUP_TO, t);
                shownTo = t.GetString();
                if (withDept)
                    depts = ComboTexts(p, IDC_GZ_SETUP_MONTHDEPT);
                TypeText(p->GetDlgItem(IDC_GZ_SETUP_FROM)->m_hWnd, c.from);
                TypeText(p->GetDlgItem(IDC_GZ_SETUP_TO)->m_hWnd, c.to);
                Click(p->GetDlgItem(IDC_GZ_SETUP_OK)->m_hWnd);
                // A refused OK leaves the dialog open, so it has to be cancelled. After an
                // accepted OK no box was shown and the dialog is already ending, so nothing more
                // is clicked.
                if (!boxes.Boxes().empty())
                    Click(p->GetDlgItem(IDC_GZ_SETUP_CANCEL)->m_hWnd);
            });
            const INT_PTR result = dlg->DoModal();
            const std::string where = std::string(c.from) + "-" + c.to + (withDept ? " dept" : "");
            EXPECT_EQ("1", shownFrom) << "the period's first month";
            EXPECT_EQ("4", shownTo) << "the business month";
            if (c.refusal) {
                EXPECT_EQ(IDCANCEL, result) << where;
                ASSERT_EQ(1u, boxes.Boxes().size()) << where;
                EXPECT_STREQ(c.refusal, boxes.Boxes()[0].text) << where;
            } else {
                EXPECT_EQ(IDOK, result) << where;
                EXPECT_TRUE(boxes.Boxes().empty()) << where;
                // The accepted months must arrive as numbers in the dialog's members, from which
                // the caller takes the range.
                EXPECT_EQ(std::atoi(c.from), dlg->m_nFromMonth);
                EXPECT_EQ(std::atoi(c.to), dlg->m_nToMonth);
            }
            if (withDept) {
                ASSERT_FALSE(depts.empty());
                EXPECT_EQ("全体部门", depts[0]);
                // The six departments and 全体部门 before them make seven entries. Nothing is selected
                // in this test, so the department that comes back is the one offered at the start.
                EXPECT_EQ(std::size(kDepts) + 1, depts.size());
                if (!c.refusal) {
                    EXPECT_STREQ("全体部门", static_cast<CGzMonthDeptDlg*>(dlg.get())->m_strDept);
                }
            }
        }
}

TEST_P(PayrollAnalysisRules, StaffSummarySetupOffersNumbersAndAllDepartments)
{
    InstallGzItemReader();
    // A text item is put beside the amounts, so that its absence from the box below means
    // something.
    ASSERT_TRUE(set.AddItem(17, "岗位", 0));
    CGzStaffSumSetupDlg dlg;
    std::vector<std::string> items;
    int itemSel = -1;
    mx::ui::test::SetDialogScript(IDD_GZ_STAFFSUMSETUP, [&](CWnd* p) {
        items = ComboTexts(p, IDC_GZ_SETUP_STAFFITEM);
        itemSel = static_cast<CComboBox*>(p->GetDlgItem(IDC_GZ_SETUP_STAFFITEM))->GetCurSel();
        // Entry 0 is 全体部门, then 办公室, 生产部 and 一车间 follow, so 3 is 一车间. A parent may be chosen here
        // as well as a leaf.
        mx::ui::test::SelectItem(p->GetDlgItem(IDC_GZ_SETUP_STAFFDEPT)->m_hWnd, 3);  // 一车间
        Click(p->GetDlgItem(IDC_GZ_SETUP_OK)->m_hWnd);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    SetGzItemReader({});
    // The pair of parentheses around the list keeps its commas from being taken for separators of
    // the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"代扣税", "上月扣零", "本月扣零", "应发合计", "扣款合计", "实发合计", "基本工资"}),
              items)
        << "no text item";
    EXPECT_EQ(5, itemSel) << "实发合计";
    EXPECT_STREQ("实发合计", dlg.m_strItem);
    EXPECT_STREQ("一车间", dlg.m_strDept);
}

#include "GzAnalysisDeptDlg.h"

namespace {

// The chosen names of the department choice's tree, in its order.
std::vector<std::string> ChosenIn(CGzAnalysisDeptDlg* d, CTreeCtrl* tree)
{
    std::vector<std::string> out;
    // Visits an item, then its children, then its next sibling, so the names come out as they
    // stand in the tree from top to bottom and not in the order they were chosen. It is a
    // std::function because the lambda calls itself.
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM h) {
        for (; h; h = tree->GetNextSiblingItem(h)) {
            if (d->IsChosen(h)) {
                const CString text = tree->GetItemText(h);
                // A department's label holds more than its name, and GetLabelName takes the name
                // out. The root's text is already the bare name and is used as it is.
                out.push_back(text == "全体部门" ? text.GetString() : GetLabelName(text).GetString());
            }
            walk(tree->GetChildItem(h));
        }
    };
    walk(tree->GetRootItem());
    return out;
}

HTREEITEM FindDept(CTreeCtrl* tree, const std::string& name)
{
    // Searches depth first and returns the first match, comparing the full label as well as the
    // name in it, so the root is found too. Null means the name is not in the tree.
    std::function<HTREEITEM(HTREEITEM)> walk = [&](HTREEITEM h) -> HTREEITEM {
        for (; h; h = tree->GetNextSiblingItem(h)) {
            const CString text = tree->GetItemText(h);
            if (name == text.GetString() || name == GetLabelName(text).GetString())
                return h;
            if (HTREEITEM f = walk(tree->GetChildItem(h)))
                return f;
        }
        return nullptr;
    };
    return walk(tree->GetRootItem());
}

}  // namespace

TEST_P(PayrollAnalysisRules, DepartmentChoiceRules)
{
    // Steps: select a department (its name), or "ALL" to click 选定全体部门;
    // then the chosen names and the box.
    struct Step
    {
        // Besides the two kinds named above, "DBL" double-clicks the item that is selected at that
        // moment, which takes its choice away.
        const char* action;
        std::vector<std::string> chosen;
        bool bAll;
    };
    // The steps of a case build on each other in one dialog. After 一车间 the root is no longer
    // chosen; 甲班 below it takes its place; 生产部 above clears its subtree and remains alone; 办公室
    // beside it is added. The result is in tree order, so 办公室 comes first although it was chosen
    // last.
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> result;  // after OK; "REFUSED" when OK is refused
        bool bAll;
    } const cases[] = {
        // The tree takes the focus and its root is current and chosen at the start.
        {"at the start the root is chosen", {}, {"全体部门"}, true},
        {"a child under a chosen parent unchooses the parent, a parent its subtree",
         {{"一车间", {"一车间"}, false},
          {"甲班", {"甲班"}, false},
          {"生产部", {"生产部"}, false},
          {"办公室", {"办公室", "生产部"}, false}},
         {"办公室", "生产部"},
         false},
        {"选定全体部门 on chooses the root alone",
         {{"乙班", {"乙班"}, false}, {"ALL", {"全体部门"}, true}},
         {"全体部门"},
         true},
        {"the root current: clearing 选定全体部门 sets it again", {{"ALL", {"全体部门"}, true}}, {"全体部门"}, true},
        {"nothing chosen and 选定全体部门 off: OK refused",
         {{"办公室", {"办公室"}, false}, {"DBL", {}, false}},
         {"REFUSED"},
         false},
    };
    for (const Case& c : cases) {
        mx::CMessageBoxResponder boxes([](const CString&) {});
        boxes.Push(IDOK);
        CGzAnalysisDeptDlg dlg;
        mx::ui::test::SetDialogScript(IDD_GZ_ANALYSISDEPT, [&](CWnd* p) {
            auto* tree = static_cast<CTreeCtrl*>(p->GetDlgItem(IDC_GZ_ANALYSISDEPT_TREE));
            for (const Step& s : c.steps) {
                if (std::string(s.action) == "ALL") {
                    Click(p->GetDlgItem(IDC_GZ_ANALYSISDEPT_ALL)->m_hWnd);
                } else if (std::string(s.action) == "DBL") {
                    CRect rc;
                    // The click must hit the label itself, so the rectangle of the text is asked
                    // for and its middle is used.
                    ASSERT_TRUE(tree->GetItemRect(tree->GetSelectedItem(), &rc, TRUE));
                    mx::ui::test::DoubleClick(tree->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
                } else {
                    HTREEITEM h = FindDept(tree, s.action);
                    ASSERT_NE(nullptr, h) << s.action;
                    tree->SelectItem(h);
                }
                // Checked after each step and not just at the end, since a wrong state in between
                // could be covered by the next selection. The tree and the box must agree each
                // time.
                EXPECT_EQ(s.chosen, ChosenIn(&dlg, tree)) << c.what << ": " << s.action;
                EXPECT_EQ(s.bAll, p->IsDlgButtonChecked(IDC_GZ_ANALYSISDEPT_ALL) == BST_CHECKED)
                    << c.what << ": " << s.action;
            }
            Click(p->GetDlgItem(IDOK)->m_hWnd);
            // A message means that OK was refused and the dialog is still open; it is cancelled so
            // that DoModal returns and the case can be judged.
            if (!boxes.Boxes().empty())
                Click(p->GetDlgItem(IDCANCEL)->m_hWnd);
        });
        const INT_PTR result = dlg.DoModal();
        // The refused case has no choice to compare, so it checks the message and goes on to the
        // next case.
        if (c.result == std::vector<std::string>{"REFUSED"}) {
            EXPECT_EQ(IDCANCEL, result) << c.what;
            ASSERT_EQ(1u, boxes.Boxes().size()) << c.what;
            EXPECT_STREQ("您没有选定任何部门,请重新选择.", boxes.Boxes()[0].text);
            continue;
        }
        EXPECT_EQ(IDOK, result) << c.what;
        std::vector<std::string> names;
        for (const CString& n : dlg.m_csaDepts)
            names.push_back(n.GetString());
        EXPECT_EQ(c.result, names) << c.what;
        EXPECT_EQ(c.bAll, dlg.m_bAllDepts != FALSE) << c.what;
        // No step touches the setting for subdepartments, so this is the value the dialog starts
        // with.
        EXPECT_TRUE(dlg.m_bSubDepts) << c.what;
    }
}

TEST_P(PayrollAnalysisRules, GrowthSetupAndItsWageTotal)
{
    InstallGzItemReader();
    // A number that is no amount: the growth dialog must leave it out of its item box, while the
    // option dialog tested above offers it.
    ASSERT_TRUE(set.AddItem(16, "出勤天数", 1));
    COpener opener;
    // The wage total starts from the opener's lists. They differ from what is chosen later, so the
    // test can tell the lists shown at the start from those that come back.
    opener.m_csaAddItems = {"应发合计"};
    opener.m_csaSubItems = {"扣款合计"};
    CGzGrowthSetupDlg setup;
    std::vector<std::string> items, depts, addShown, subShown, chosenAtAdd;
    mx::CMessageBoxResponder boxes([](const CString&) {});
    boxes.Push(IDOK);
    // The wage total: the added list chosen again (emptying it is refused),
    // the subtracted one emptied.
    mx::ui::test::SetDialogScript(IDD_GZ_ITEMSELECT, [&](CWnd* p) {
        CString caption;
        p->GetWindowText(caption);
        // The same selection dialog serves both lists, and the script stays set for both openings.
        // The caption is what tells them apart.
        if (caption == "选择相加项") {
            auto* chosen = static_cast<CListBox*>(p->GetDlgItem(IDC_GZ_ITEMS_CHOSEN));
            for (int i = 0; i < chosen->GetCount(); ++i) {
                CString t;
                chosen->GetText(i, t);
                chosenAtAdd.push_back(t.GetString());
            }
            // Removing everything puts the items back among the available ones. OK with an empty
            // added list is refused with one message and leaves the dialog open, so two items can
            // then be picked by their text.
            Click(p->GetDlgItem(IDC_GZ_ITEM_REMOVEALL)->m_hWnd);
            Click(p->GetDlgItem(IDOK)->m_hWnd);  // refused
            auto* avail = static_cast<CListBox*>(p->GetDlgItem(IDC_GZ_ITEMS_AVAILABLE));
            for (int i = 0; i < avail->GetCount(); ++i) {
                CString t;
                avail->GetText(i, t);
                if (t == "实发合计" || t == "基本工资")
                    avail->SetSel(i, TRUE);
            }
            Click(p->GetDlgItem(IDC_GZ_ITEM_ADD)->m_hWnd);
        } else {
            // The list of subtracted items may be left empty, so the OK below is accepted at the
            // first try.
            Click(p->GetDlgItem(IDC_GZ_ITEM_REMOVEALL)->m_hWnd);
        }
        Click(p->GetDlgItem(IDOK)->m_hWnd);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_GROWTHITEMS, [&](CWnd* p) {
        for (const CString& t : ListTextsOf(p, IDC_GZ_GROWTH_ADDLIST))
            addShown.push_back(t.GetString());
        for (const CString& t : ListTextsOf(p, IDC_GZ_GROWTH_SUBLIST))
            subShown.push_back(t.GetString());
        Click(p->GetDlgItem(IDC_GZ_GROWTH_SETADD)->m_hWnd);
        Click(p->GetDlgItem(IDC_GZ_GROWTH_SETSUB)->m_hWnd);
        Click(p->GetDlgItem(IDC_GZ_SETUP_OK)->m_hWnd);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_GROWTHSETUP, [&](CWnd* p) {
        EXPECT_FALSE(p->GetDlgItem(IDC_GZ_GROWTH_ITEM)->IsWindowEnabled());
        EXPECT_FALSE(p->GetDlgItem(IDC_GZ_GROWTH_DEPT)->IsWindowEnabled());
        // The wage total's button works only as long as the total is selected. It has to be
        // clicked before the single item is switched on, which disables it, as the next lines
        // check.
        Click(p->GetDlgItem(IDC_GZ_GROWTH_SET)->m_hWnd);
        Click(p->GetDlgItem(IDC_GZ_GROWTH_ANYITEM)->m_hWnd);
        EXPECT_FALSE(p->GetDlgItem(IDC_GZ_GROWTH_SET)->IsWindowEnabled());
        items = ComboTexts(p, IDC_GZ_GROWTH_ITEM);
        Click(p->GetDlgItem(IDC_GZ_GROWTH_ANYDEPT)->m_hWnd);
        depts = ComboTexts(p, IDC_GZ_GROWTH_DEPT);
        // Index 3 of the item box is 应发合计, after 代扣税, 上月扣零 and 本月扣零. Index 2 of the department box
        // is 生产部, after 全体部门 and 办公室.
        mx::ui::test::SelectItem(p->GetDlgItem(IDC_GZ_GROWTH_ITEM)->m_hWnd, 3);
        mx::ui::test::SelectItem(p->GetDlgItem(IDC_GZ_GROWTH_DEPT)->m_hWnd, 2);
        Click(p->GetDlgItem(IDC_GZ_SETUP_OK)->m_hWnd);
    });
    mx::ui::test::SetDialogScript(IDD_TEST_OPENER, [&](CWnd*) {
        // The setup is run from the opener's script, so that the opener is in front and its lists
        // are found.
        EXPECT_EQ(IDOK, setup.DoModal());
        opener.EndDialog(IDOK);
    });
    opener.DoModal();
    SetGzItemReader({});
    EXPECT_EQ((std::vector<std::string>{"应发合计"}), addShown) << "the opener's lists";
    EXPECT_EQ((std::vector<std::string>{"扣款合计"}), subShown);
    EXPECT_EQ((std::vector<std::string>{"应发合计"}), chosenAtAdd) << "the list as the preselection";
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("相加项不能为空！", boxes.Boxes()[0].text);
    ASSERT_EQ(2u, setup.m_csaAddItems.size());
    // The order is that of the available list, in which 实发合计 stands before 基本工资.
    EXPECT_STREQ("实发合计", setup.m_csaAddItems[0]);
    EXPECT_STREQ("基本工资", setup.m_csaAddItems[1]);
    EXPECT_TRUE(setup.m_csaSubItems.empty()) << "the subtracted items may all go";
    EXPECT_EQ((std::vector<std::string>{"代扣税", "上月扣零", "本月扣零", "应发合计", "扣款合计", "实发合计", "基本工资"}),
              items)
        << "amount items only";
    EXPECT_EQ(std::size(kDepts) + 1, depts.size());
    // Mode 1 stands for the second choice in both groups, a single item and a single department,
    // as clicked above.
    EXPECT_EQ(1, setup.m_nItemMode);
    EXPECT_EQ(1, setup.m_nDeptMode);
    EXPECT_STREQ("应发合计", setup.m_strItem);
    EXPECT_STREQ("生产部", setup.m_strDept);
}

// The department item composition: every row, a parent's too, leaves the
// stopped persons out; each figure and 合计 against plain SQL.
TEST_P(PayrollAnalysisRules, DepartmentItemCompositionLeavesStoppedPersonsOut)
{
    InstallGzItemReader();
    struct Row
    {
        const char* name;
        std::string code;  // "" for all
    };
    // The first case is one row for the whole, the second has parents as rows of their own, the
    // third breaks a parent up into its leaves. In the second the code "02" still sums the leaves,
    // so person 7 on 一车间 is not in the row.
    struct Case
    {
        std::vector<CString> depts;
        bool bAll, bSub;
        std::vector<Row> rows;
    } const cases[] = {
        {{}, true, false, {{"全体部门", ""}}},
        {{"生产部", "办公室"}, false, false, {{"生产部", "02"}, {"办公室", "01"}}},
        {{"一车间"}, false, true, {{"甲班", "020101"}, {"乙班", "020102"}}},
    };
    for (const Case& c : cases) {
        COpener opener;
        opener.m_csaDepts = c.depts;
        opener.m_bAllDepts = c.bAll;
        opener.m_bSubDepts = c.bSub;
        // The names head the columns and the ids pick the sums, so the two lists must have the
        // same length and order.
        opener.m_csaItems = {"实发合计", "基本工资"};
        opener.m_arItemIds = {12, 15};
        opener.m_nFromMonth = 1;
        opener.m_nToMonth = 4;
        const auto cells = RunAnalysis<CGzDeptItemAnalysisWnd>(opener, [&](CWnd* p) {
            if (c.bSub) {
                EXPECT_TRUE(mx::ui::test::RenderToPng(p->m_hWnd, OutPath("DeptComposition.png").c_str()));
            }
        });
        // The window takes the choice over and empties the opener's list, so a second window
        // opened from the same choices would find none.
        EXPECT_TRUE(opener.m_csaDepts.empty()) << "read once";
        ASSERT_EQ(c.rows.size() + 1, cells.size());
        // Added up from the expected rows to check 合计. The sum is taken in whole cents, where
        // nothing is lost by rounding.
        long long months = 0, net = 0, base = 0;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const Row& r = c.rows[i];
            const long long m = std::atol(Oracle("COUNT(*)", r.code, 1, 4, true).c_str());
            const long long a = OracleCents(Oracle("SUM(F_12)", r.code, 1, 4, true));
            const long long b = OracleCents(Oracle("SUM(F_15)", r.code, 1, 4, true));
            months += m;
            net += a;
            base += b;
            EXPECT_EQ(r.name, cells[i][0]);
            EXPECT_EQ(std::to_string(m), cells[i][1]) << r.name;
            EXPECT_NE(std::string::npos, cells[i][2].find(Money(a))) << r.name << " " << cells[i][2];
            EXPECT_NE(std::string::npos, cells[i][3].find(Money(b))) << r.name << " " << cells[i][3];
        }
        const auto& sum = cells.back();
        EXPECT_EQ("合计", sum[0]);
        EXPECT_EQ(std::to_string(months), sum[1]);
        EXPECT_NE(std::string::npos, sum[2].find(Money(net))) << sum[2];
        EXPECT_NE(std::string::npos, sum[3].find(Money(base))) << sum[3];
    }
    SetGzItemReader({});
    // The fixture's parent has stopped months to leave out: 4 persons x 4
    // months, less the two stopped ones.
    EXPECT_EQ("14", std::string(Oracle("COUNT(*)", "02", 1, 4, true)));
}

// The composition of every leaf against plain SQL, with three more branches
// of nested departments too, in as many statements (the period read once by
// department, not a query a department row).
TEST_P(PayrollAnalysisRules, DepartmentCompositionOfEveryLeafInStatementsNotGrowingWithTheDepartments)
{
    InstallGzItemReader();
    // The leaf rows checked against the oracle; the statements of the fill.
    const auto run = [&](long long& statements) {
        COpener opener;
        opener.m_bAllDepts = TRUE;
        opener.m_bSubDepts = TRUE;
        opener.m_csaItems = {"实发合计", "基本工资"};
        opener.m_arItemIds = {12, 15};
        opener.m_nFromMonth = 1;
        opener.m_nToMonth = 4;
        // The counter is read directly before and after the window, so the oracle's own queries
        // further down are not counted.
        const long long before = set.Requests();
        const auto cells = RunAnalysis<CGzDeptItemAnalysisWnd>(opener);
        statements = set.Requests() - before;
        std::map<std::string, std::string> leaves;  // name -> code
        for (const auto& r : set.YearRows("SELECT d.sDeptName, d.sDeptId FROM GzDept d WHERE d.lAccountId=1 AND NOT "
                                          "EXISTS (SELECT 1 FROM GzDept c WHERE c.lAccountId=1 AND c.lLinkId=d.lDeptId)"))
            leaves[r[0]] = r[1];
        EXPECT_EQ(leaves.size() + 1, cells.size());
        // The last row is 合计 and no leaf. The bound is written as i + 1 because size() - 1 would
        // wrap round to a huge number for an empty table.
        for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
            if (leaves.count(cells[i][0]) == 0) {
                // The row is skipped after the failure, since leaves[...] would add an unknown
                // name with an empty code, and the oracle would then compare it with the whole
                // wage set.
                ADD_FAILURE() << "no leaf " << cells[i][0];
                continue;
            }
            const std::string code = leaves[cells[i][0]];
            EXPECT_EQ(Oracle("COUNT(*)", code, 1, 4, true), cells[i][1]) << code;
            EXPECT_NE(std::string::npos, cells[i][2].find(Money(OracleCents(Oracle("SUM(F_12)", code, 1, 4, true)))))
                << code << " " << cells[i][2];
            EXPECT_NE(std::string::npos, cells[i][3].find(Money(OracleCents(Oracle("SUM(F_15)", code, 1, 4, true)))))
                << code << " " << cells[i][3];
        }
        return cells.size();
    };
    long long few = 0, many = 0;
    // Four leaves and 合计 make five rows. The first run must come before the branches are added, as
    // it gives both the row count and the number of statements to compare with.
    const std::size_t rows = run(few);
    // Branches 03 .. 05, each over two departments over two leaves with a
    // person each, paid in months 1 to 4; one stopped in month 2.
    ASSERT_TRUE(set.AddNestedBranches([&](LONG person) {
        // The amounts depend on person and month, so a value put in the wrong department or month
        // changes a sum. Person 12 in month 2 has 24.35 as item 12 and 14.10 as item 15.
        for (int month = 1; month <= 4; ++month)
            if (!set.SetValue(person, 12, month, std::to_string(person * month) + ".35") ||
                !set.SetValue(person, 15, month, std::to_string(person + month) + ".10"))
                return false;
        return true;
    }));
    ASSERT_TRUE(set.SetStopped(12, 2));
    // Three branches of two departments with two leaves each add 3 x 2 x 2 = 12 rows. 合计 was
    // already counted in the first run, so the second has 5 + 11 = 16 leaves.
    EXPECT_EQ(rows + 12, run(many));
    EXPECT_EQ(few, many) << "statements of the composition of " << rows + 11 << " leaves";
    SetGzItemReader({});
}

// The composition by month: each month's sum, the person months, the
// averages per person month and per person over the months with data, and
// 合计 as the sums of the rows' columns, per-person ones included.
TEST_P(PayrollAnalysisRules, DepartmentCompositionByMonthToTheCent)
{
    InstallGzItemReader();
    // A month without data for one leaf: 乙班's only person earns 0 in month 3.
    ASSERT_TRUE(set.SetValue(5, 12, 3, "0"));
    COpener opener;
    opener.m_bAllDepts = TRUE;
    opener.m_bSubDepts = TRUE;
    // No months are set in the opener: this window uses the period of the wage set, months 1 to 4.
    opener.m_strSelect = "实发合计";
    std::vector<std::string> second;
    const auto cells = RunAnalysis<CGzDeptMonthAnalysisWnd>(opener, [&](CWnd* p) {
        second = ComboTexts(p, IDC_GZ_ANALYSIS_SECOND);
    });
    SetGzItemReader({});
    EXPECT_EQ((std::vector<std::string>{"实发合计"}), second);
    // The order for the whole with its leaves, in which 二车间 comes before 甲班.
    const std::pair<const char*, const char*> rows[] = {
        {"办公室", "01"}, {"二车间", "0202"}, {"甲班", "020101"}, {"乙班", "020102"}};
    ASSERT_EQ(std::size(rows) + 1, cells.size());
    const auto round = [](double v) { return static_cast<long long>(v >= 0 ? v + 0.5 : v - 0.5); };
    long long totalAvg = 0, totalYear = 0, totalPerYear = 0, totalMonths = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& [name, code] = rows[i];
        ASSERT_EQ(9u, cells[i].size()) << "部门, 人月, four months, three figures";
        EXPECT_EQ(name, cells[i][0]);
        long long sum = 0, p = 0;
        int withData = 0;
        for (int m = 1; m <= 4; ++m) {
            const long long cents = OracleCents(Oracle("SUM(F_12)", code, m, m, true));
            const long n = std::atol(Oracle("COUNT(*)", code, m, m, true).c_str());
            p += n;
            sum += cents;
            // A month counts as one with data when its sum is not 0. For 乙班 month 3 has a row but
            // a sum of 0, so three months count while the person months stay at 4.
            withData += cents != 0;
            const std::string& cell = cells[i][static_cast<std::size_t>(m + 1)];
            // Person 6 is the only one in 二车间 and is stopped in month 4, so that cell must be
            // empty. A month with rows and a sum of 0 must show the 0.
            if (n == 0)
                EXPECT_EQ("", cell) << name << " month " << m << ": no rows, no figure";
            else
                EXPECT_NE(std::string::npos, cell.find(Money(cents))) << name << " month " << m << " " << cell;
        }
        EXPECT_EQ(std::to_string(p), cells[i][1]) << name;
        // Worked for 二车间: 1234.56, 0.10 and 0.20 make 1234.86 over 3 person months. That is 411.62
        // per person month, and times the 3 months with data it is 1234.86 per person for the
        // year.
        const long long avg = round(static_cast<double>(sum) / p), perYear = round(static_cast<double>(sum) * withData / p);
        EXPECT_NE(std::string::npos, cells[i][6].find(Money(avg))) << name << " " << cells[i][6];
        EXPECT_NE(std::string::npos, cells[i][7].find(Money(sum))) << name << " " << cells[i][7];
        EXPECT_NE(std::string::npos, cells[i][8].find(Money(perYear))) << name << " " << cells[i][8];
        totalAvg += avg;
        totalYear += sum;
        totalPerYear += perYear;
        totalMonths += p;
    }
    const auto& sum = cells.back();
    EXPECT_EQ("合计", sum[0]);
    EXPECT_EQ(std::to_string(totalMonths), sum[1]);
    EXPECT_NE(std::string::npos, sum[6].find(Money(totalAvg))) << "the rows' per-person figures added " << sum[6];
    EXPECT_NE(std::string::npos, sum[7].find(Money(totalYear))) << sum[7];
    EXPECT_NE(std::string::npos, sum[8].find(Money(totalPerYear))) << sum[8];
}

// The item analysis by department: the box from the choice, the rows of
// the department selected, rebuilt for another one.
TEST_P(PayrollAnalysisRules, ItemAnalysisByDepartmentFollowsItsBox)
{
    COpener opener;
    opener.m_csaDepts = {"生产部"};
    opener.m_bSubDepts = TRUE;
    opener.m_csaItems = {"实发合计", "基本工资"};
    opener.m_arItemIds = {12, 15};
    std::vector<std::string> box;
    // Held as department shown, item row, column. The same grid is read twice, before and after
    // the box is changed.
    std::vector<std::vector<std::vector<std::string>>> tables;  // per department shown
    int paintedBefore = 0, paintedAfter = 0;
    mx::ui::test::SetDialogScript(IDD_GZ_ANALYSIS, [&](CWnd* p) {
        auto* grid = static_cast<CMxGrid*>(p->GetDlgItem(IDC_GZ_ANALYSIS_GRID));
        const auto read = [&] {
            tables.emplace_back();
            for (LONG r = 0; r < grid->GetRowCount(); ++r) {
                tables.back().emplace_back();
                for (LONG col = 0; col < grid->GetColCount(); ++col)
                    tables.back().back().push_back(grid->GetCellText(r, col).GetString());
            }
        };
        box = ComboTexts(p, IDC_GZ_ANALYSIS_DEPT);
        read();
        paintedBefore = mx::skin::PaintedCount(p);
        // Index 1 is 一车间, the first department below the one chosen. Selecting it makes the window
        // build its table again within this call, so the grid can be read straight after.
        mx::ui::test::SelectItem(p->GetDlgItem(IDC_GZ_ANALYSIS_DEPT)->m_hWnd, 1);
        paintedAfter = mx::skin::PaintedCount(p);
        read();
        p->SendMessage(WM_COMMAND, 0x800A, 0);
    });
    mx::ui::test::SetDialogScript(IDD_TEST_OPENER, [&](CWnd*) {
        CGzItemAnalysisWnd w;
        EXPECT_EQ(IDOK, w.DoModal());
        opener.EndDialog(IDOK);
    });
    opener.DoModal();
    EXPECT_EQ((std::vector<std::string>{"生产部", "一车间", "二车间"}), box) << "the choice and its direct subs";
    EXPECT_TRUE(opener.m_csaDepts.empty());
    EXPECT_EQ(paintedBefore, paintedAfter) << "the department label in place of the old one";
    // In the order in which the tables were read: first 生产部 as chosen, then 一车间 from the box.
    const char* codes[] = {"02", "0201"};
    ASSERT_EQ(2u, tables.size());
    for (std::size_t t = 0; t < 2; ++t) {
        ASSERT_EQ(2u, tables[t].size()) << "one row per item";
        for (std::size_t i = 0; i < 2; ++i) {
            const auto& row = tables[t][i];
            ASSERT_EQ(7u, row.size()) << "项目, four months, 月平均, 年合计";
            const std::string column = i == 0 ? "SUM(F_12)" : "SUM(F_15)";
            long long sum = 0;
            for (int m = 1; m <= 4; ++m) {
                const long long cents = OracleCents(Oracle(column, codes[t], m, m, true));
                sum += cents;
                EXPECT_NE(std::string::npos, row[static_cast<std::size_t>(m)].find(Money(cents)))
                    << codes[t] << " " << column << " month " << m << " " << row[static_cast<std::size_t>(m)];
            }
            // The year's sum is divided by the four months of the period, whatever the months
            // hold. The arithmetic stays in whole numbers: 10 cents give 100 / 4 = 25 tenths, and
            // (25 + 5) / 10 = 3 cents, half a cent rounded away from zero. A negative sum is
            // mirrored.
            const long long avg = sum >= 0 ? (sum * 10 / 4 + 5) / 10 : -((-sum * 10 / 4 + 5) / 10);
            EXPECT_NE(std::string::npos, row[5].find(Money(avg))) << codes[t] << " " << row[5];
            EXPECT_NE(std::string::npos, row[6].find(Money(sum))) << codes[t] << " " << row[6];
        }
    }
}

// The classification by item: 30 of 120 person months are 25.0 %, 合计
// 100.0; the sums per type and the net pay per person month against plain
// SQL; without 实发合计 among the items no net pay column.
TEST_P(PayrollAnalysisRules, ClassificationByItemSharesAndNetPay)
{
    InstallGzItemReader();
    // Three more persons without a type of their own make ten, and ten persons with twelve monthly
    // rows each make the 120 person months.
    for (LONG p = 8; p <= 10; ++p)
        ASSERT_TRUE(set.AddPerson(p, "00" + std::to_string(p), "职工" + std::to_string(p), 4, 1));
    ASSERT_TRUE(set.SetValue(8, 12, 7, "500.05"));
    // The stops are lifted because a stopped row would not count, and the round shares below would
    // be missed.
    ASSERT_EQ(0, set.Db().GzExecuteSQL("UPDATE GzData1 SET bStop=0"));
    // Half a year of person 2 moves to type 2. Type 1 then has 6 + 12 + 36 = 54 rows, 45.0 %; type
    // 2 has 24 + 6 = 30, 25.0 %; type 3 has 36, 30.0 %. The type that counts is the one in the
    // wage row of the month.
    ASSERT_EQ(0, set.Db().GzExecuteSQL("UPDATE GzData1 SET lTypeId=2 WHERE lPersonId=2 AND iMonth<=6"));
    struct Case
    {
        std::vector<CString> items;
        std::vector<LONG> ids;
        bool net;
    } const cases[] = {{{"实发合计", "基本工资"}, {12, 15}, true}, {{"基本工资"}, {15}, false}};
    for (const Case& c : cases) {
        COpener opener;
        opener.m_csaItems = c.items;
        opener.m_arItemIds = c.ids;
        opener.m_nFromMonth = 1;
        opener.m_nToMonth = 12;
        const auto cells = RunAnalysis<CGzItemClassStatWnd>(opener);
        // The type and the person months, the items, then the share, and with 实发合计 among the items
        // the net pay per person month as the last column.
        const std::size_t width = 2 + c.items.size() + (c.net ? 2 : 1);
        struct T
        {
            const char* type;
            LONG id;
            const char* share;
        } const types[] = {{"无类别", 1, "45.0"}, {"管理人员", 2, "25.0"}, {"生产工人", 3, "30.0"}};
        ASSERT_EQ(4u, cells.size());
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_EQ(width, cells[i].size());
            const std::string where = " FROM GzData1 WHERE lAccountId=1 AND bStop=0 AND lTypeId=" +
                                      std::to_string(types[i].id);
            const long n = std::atol(set.YearCell("SELECT COUNT(*)" + where).c_str());
            EXPECT_EQ(types[i].type, cells[i][0]);
            EXPECT_EQ(std::to_string(n), cells[i][1]);
            for (std::size_t k = 0; k < c.ids.size(); ++k) {
                const long long cents =
                    OracleCents(set.YearCell("SELECT SUM(F_" + std::to_string(c.ids[k]) + ")" + where));
                EXPECT_NE(std::string::npos, cells[i][2 + k].find(Money(cents))) << types[i].type << cells[i][2 + k];
            }
            // Only the number is compared, four characters such as "45.0", so what may follow it
            // in the cell does not matter. The 100.0 of 合计 needs five.
            EXPECT_EQ(types[i].share, cells[i][2 + c.ids.size()].substr(0, 4)) << types[i].type;
            if (c.net) {
                const long long net = OracleCents(set.YearCell("SELECT SUM(F_12)" + where));
                // Net pay of the type divided by its person months, rounded half away from zero by
                // adding the half with the sum's sign before the cast cuts off.
                const long long per = static_cast<long long>(static_cast<double>(net) / n + (net >= 0 ? 0.5 : -0.5));
                EXPECT_NE(std::string::npos, cells[i].back().find(Money(per))) << types[i].type << cells[i].back();
            }
        }
        EXPECT_EQ("合计", cells[3][0]);
        EXPECT_EQ("120", cells[3][1]);
        EXPECT_EQ("100.0", cells[3][2 + c.ids.size()].substr(0, 5));
    }
    SetGzItemReader({});
}

// The classification by month: 1200 over 4 months with 8 person months
// gives 月人均 150 and 年人均 600 in 合计; a type without rows in the period
// keeps 0 person months and empty figures.
TEST_P(PayrollAnalysisRules, ClassificationByMonthPerPersonFigures)
{
    InstallGzItemReader();
    // Leaves persons 1 and 2 running, one of type 2 and one of type 1. Type 3 then has rows in the
    // period but none that count.
    ASSERT_EQ(0, set.Db().GzExecuteSQL("UPDATE GzData1 SET bStop=1 WHERE lPersonId>2"));
    ASSERT_EQ(0, set.Db().GzExecuteSQL("UPDATE GzData1 SET bStop=0, F_15=150 WHERE lPersonId<=2"));
    COpener opener;
    opener.m_strSelect = "基本工资";
    const auto cells = RunAnalysis<CGzMonthClassStatWnd>(opener);
    SetGzItemReader({});
    // 人员类别, 人月, 一月..四月, 月人均, 年合计, 年人均.
    ASSERT_EQ(4u, cells.size()) << "three types and 合计";
    const std::vector<std::string> names = {"无类别", "管理人员", "生产工人"};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(names[i], cells[i][0]);
    // Each of the two types has one person with 150 in four months: 4 person months, 600 for the
    // year, 150 per person month and 600 per person and year.
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ("4", cells[i][1]) << names[i];
        for (std::size_t m = 2; m <= 5; ++m)
            EXPECT_NE(std::string::npos, cells[i][m].find("150.00")) << names[i] << " " << cells[i][m];
        EXPECT_NE(std::string::npos, cells[i][6].find("150.00")) << cells[i][6];
        EXPECT_NE(std::string::npos, cells[i][7].find("600.00")) << cells[i][7];
        EXPECT_NE(std::string::npos, cells[i][8].find("600.00")) << cells[i][8];
    }
    EXPECT_EQ("0", cells[2][1]) << "生产工人 has no running rows";
    for (std::size_t m = 2; m < cells[2].size(); ++m)
        EXPECT_EQ("", cells[2][m]) << m;
    const auto& sum = cells[3];
    EXPECT_EQ("合计", sum[0]);
    EXPECT_EQ("8", sum[1]);
    // Here 合计 is worked out from its own totals, 1200 / 8 = 150. Adding the rows' figures, as the
    // composition by month does, would give 300.
    EXPECT_NE(std::string::npos, sum[6].find("150.00")) << sum[6];
    EXPECT_TRUE(sum[7].find("1,200.00") != std::string::npos || sum[7].find("1200.00") != std::string::npos)
        << sum[7];
    EXPECT_NE(std::string::npos, sum[8].find("600.00")) << sum[8];
}

// The classification by month: each type's person months and month sums of
// the running rows against plain SQL, with three more types too, in as many
// statements (the period read once by type and month, not a query a type
// and month).
TEST_P(PayrollAnalysisRules, ClassificationByMonthInStatementsNotGrowingWithTheTypes)
{
    InstallGzItemReader();
    const auto run = [&](long long& statements) {
        COpener opener;
        opener.m_strSelect = "基本工资";
        const long long before = set.Requests();
        const auto cells = RunAnalysis<CGzMonthClassStatWnd>(opener);
        statements = set.Requests() - before;
        // The types are those with wage rows, in the order of their ids, which is also the order
        // expected of the window. A type counts even if its rows are stopped, as the running
        // condition is not part of this query.
        const auto types = set.YearRows("SELECT t.sType, MIN(t.lTypeId) FROM GzData1 d, GzPersonType t WHERE "
                                        "d.lAccountId=1 AND t.lAccountId=1 AND d.lTypeId=t.lTypeId GROUP BY t.sType "
                                        "ORDER BY MIN(t.lTypeId)");
        EXPECT_EQ(types.size() + 1, cells.size());
        // Both bounds are needed: a missing row has already failed the count above, and the loop
        // must then not run past the grid or take 合计 for a type.
        for (std::size_t i = 0; i < types.size() && i + 1 < cells.size(); ++i) {
            const std::string running = " FROM GzData1 WHERE lAccountId=1 AND bStop=0 AND lTypeId=" + types[i][1];
            EXPECT_EQ(types[i][0], cells[i][0]);
            EXPECT_EQ(set.YearCell("SELECT COUNT(*)" + running + " AND iMonth<=4"), cells[i][1]) << types[i][0];
            for (int m = 1; m <= 4; ++m) {
                const auto r = set.YearRows("SELECT COUNT(*), SUM(F_15)" + running + " AND iMonth=" + std::to_string(m));
                if (r.size() != 1) {
                    ADD_FAILURE() << "no oracle row";
                    continue;
                }
                if (r[0][0] == "0")
                    EXPECT_EQ("", cells[i][static_cast<std::size_t>(m + 1)]) << types[i][0] << " " << m;
                else
                    EXPECT_NE(std::string::npos,
                              cells[i][static_cast<std::size_t>(m + 1)].find(Money(OracleCents(r[0][1]))))
                        << types[i][0] << " " << m << " " << cells[i][static_cast<std::size_t>(m + 1)];
            }
        }
        return cells.size();
    };
    long long few = 0, many = 0;
    const std::size_t rows = run(few);
    for (LONG t = 4; t <= 6; ++t) {
        ASSERT_TRUE(set.AddPersonType(t, "类别" + std::to_string(t)));
        // Types 4, 5 and 6 get persons 24, 25 and 26, one each, in 甲班. The amounts follow from
        // person and month; person 24 has 48.45 in month 2.
        const LONG p = 20 + t;
        ASSERT_TRUE(set.AddPerson(p, std::to_string(p), "临时" + std::to_string(p), 5, t));
        for (int m = 1; m <= 4; ++m)
            ASSERT_TRUE(set.SetValue(p, 15, m, std::to_string(p * m) + ".45"));
    }
    // Person 25 is the only one of type 5, so that type has no running row in month 3 and its cell
    // must be empty.
    ASSERT_TRUE(set.SetStopped(25, 3));
    EXPECT_EQ(rows + 3, run(many));
    EXPECT_EQ(few, many) << "statements of the classification of " << rows + 2 << " types";
    SetGzItemReader({});
}

// The classification by department: a department with three person types
// gives three rows, its name on the first; the box names the department
// replaced by its leaves; every figure against plain SQL.
TEST_P(PayrollAnalysisRules, ClassificationByDepartmentRowsPerType)
{
    InstallGzItemReader();
    // Both changes touch single months, so one person counts under different types within the
    // period. In 甲班 type 1 has one running row, as month 2 of person 3 is stopped, type 2 has one
    // and type 3 has five: 7 in all, two persons by four months less the stop.
    ASSERT_EQ(0, set.Db().GzExecuteSQL("UPDATE GzData1 SET lTypeId=1 WHERE lPersonId=3 AND iMonth<=2"));
    ASSERT_EQ(0, set.Db().GzExecuteSQL("UPDATE GzData1 SET lTypeId=2 WHERE lPersonId=4 AND iMonth=1"));
    COpener opener;
    opener.m_csaDepts = {"生产部"};
    opener.m_bSubDepts = TRUE;
    opener.m_csaItems = {"实发合计"};
    opener.m_arItemIds = {12};
    opener.m_nFromMonth = 1;
    opener.m_nToMonth = 4;
    std::vector<std::string> box;
    const auto cells = RunAnalysis<CGzDeptClassStatWnd>(opener, [&](CWnd* p) {
        box = ComboTexts(p, IDC_GZ_ANALYSIS_DEPT);
    });
    SetGzItemReader({});
    // The box shows the choice itself, while the rows are its leaves.
    EXPECT_EQ((std::vector<std::string>{"生产部"}), box);
    EXPECT_TRUE(opener.m_csaItems.empty());
    EXPECT_TRUE(opener.m_csaDepts.empty());
    struct Want
    {
        // The name stands on the first row of a department. Two rows in a row with the same code
        // but an empty name are thus the same department.
        const char* dept;  // "" on a further type's row
        const char* code;
        LONG type;
        const char* typeName;
    } const want[] = {
        {"甲班", "020101", 1, "无类别"},
        {"", "020101", 2, "管理人员"},
        {"", "020101", 3, "生产工人"},
        {"乙班", "020102", 3, "生产工人"},
        {"二车间", "0202", 2, "管理人员"},
    };
    ASSERT_EQ(std::size(want) + 1, cells.size());
    long long months = 0, net = 0;
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const Want& w = want[i];
        // Each expected row's department is a leaf: its rows by its own code.
        const std::string where = " FROM GzData1 WHERE lAccountId=1 AND bStop=0 AND iMonth<=4 AND lTypeId=" +
                                  std::to_string(w.type) +
                                  " AND lDeptId IN (SELECT lDeptId FROM GzDept WHERE lAccountId=1 AND sDeptId='" +
                                  w.code + "')";
        const long n = std::atol(set.YearCell("SELECT COUNT(*)" + where).c_str());
        const long long cents = OracleCents(set.YearCell("SELECT SUM(F_12)" + where));
        EXPECT_EQ(w.dept, cells[i][0]) << i;
        EXPECT_EQ(w.typeName, cells[i][1]) << i;
        EXPECT_EQ(std::to_string(n), cells[i][2]) << i;
        EXPECT_NE(std::string::npos, cells[i][3].find(Money(cents))) << i << " " << cells[i][3];
        months += n;
        net += cents;
    }
    EXPECT_EQ("合计", cells.back()[0]);
    EXPECT_EQ(std::to_string(months), cells.back()[2]);
    EXPECT_NE(std::string::npos, cells.back()[3].find(Money(net))) << cells.back()[3];
}

// The staff item statistics: one row per running person of the department
// (a parent's leaves), number and name, the items' sums, 合计.
TEST_P(PayrollAnalysisRules, StaffItemStatisticsPerPerson)
{
    InstallGzItemReader();
    COpener opener;
    // This window takes a single department by name, not the list the compositions use.
    opener.m_strDept = "生产部";
    opener.m_csaItems = {"实发合计", "基本工资"};
    opener.m_arItemIds = {12, 15};
    opener.m_nFromMonth = 1;
    opener.m_nToMonth = 4;
    std::vector<std::string> box;
    const auto cells = RunAnalysis<CGzStaffItemStatWnd>(opener, [&](CWnd* p) {
        box = ComboTexts(p, IDC_GZ_ANALYSIS_DEPT);
    });
    SetGzItemReader({});
    EXPECT_EQ((std::vector<std::string>{"生产部"}), box);
    // 生产部's leaves hold persons 3, 4, 5, 6 (7 sits on 一车间 itself).
    const LONG persons[] = {3, 4, 5, 6};
    ASSERT_EQ(std::size(persons) + 1, cells.size());
    long long net = 0, base = 0;
    for (std::size_t i = 0; i < std::size(persons); ++i) {
        const std::string where = " FROM GzData1 WHERE lAccountId=1 AND bStop=0 AND iMonth<=4 AND lPersonId=" +
                                  std::to_string(persons[i]);
        const long long a = OracleCents(set.YearCell("SELECT SUM(F_12)" + where));
        const long long b = OracleCents(set.YearCell("SELECT SUM(F_15)" + where));
        net += a;
        base += b;
        // The number and the name are compared exactly, and by position, so the persons must come
        // in the order of their numbers.
        EXPECT_EQ("00" + std::to_string(persons[i]), cells[i][0]);
        EXPECT_EQ("职工" + std::to_string(persons[i]), cells[i][1]);
        EXPECT_NE(std::string::npos, cells[i][2].find(Money(a))) << cells[i][2];
        EXPECT_NE(std::string::npos, cells[i][3].find(Money(b))) << cells[i][3];
    }
    EXPECT_EQ("合计", cells.back()[0]);
    EXPECT_NE(std::string::npos, cells.back()[2].find(Money(net))) << cells.back()[2];
    EXPECT_NE(std::string::npos, cells.back()[3].find(Money(base))) << cells.back()[3];
}

// The staff summary by month: a person's stopped month stays empty, the
// average divides by the months with a value, 合计 by its own months.
TEST_P(PayrollAnalysisRules, StaffSummaryByMonthPerPerson)
{
    InstallGzItemReader();
    ASSERT_TRUE(set.SetValue(5, 15, 3, "0"));  // a month of 0: no value for the average
    COpener opener;
    opener.m_strDept = "一车间";
    opener.m_strSelect = "基本工资";
    const auto cells = RunAnalysis<CGzStaffSumWnd>(opener);
    SetGzItemReader({});
    const auto round = [](double v) { return static_cast<long long>(v >= 0 ? v + 0.5 : v - 0.5); };
    const LONG persons[] = {3, 4, 5};  // 甲班 and 乙班, the leaves of 一车间
    ASSERT_EQ(std::size(persons) + 1, cells.size());
    // Sums of each month over the persons, filled while the persons are checked and used for 合计
    // afterwards.
    std::vector<long long> monthTotals(4, 0);
    for (std::size_t i = 0; i < std::size(persons); ++i) {
        ASSERT_EQ(8u, cells[i].size()) << "编号, 姓名, four months, 月平均, 年合计";
        EXPECT_EQ("00" + std::to_string(persons[i]), cells[i][0]);
        long long sum = 0;
        int withValue = 0;
        for (int m = 1; m <= 4; ++m) {
            const std::string where = " FROM GzData1 WHERE lAccountId=1 AND bStop=0 AND iMonth=" + std::to_string(m) +
                                      " AND lPersonId=" + std::to_string(persons[i]);
            const long n = std::atol(set.YearCell("SELECT COUNT(*)" + where).c_str());
            const long long v = OracleCents(set.YearCell("SELECT SUM(F_15)" + where));
            const std::string& cell = cells[i][static_cast<std::size_t>(m + 1)];
            // A stopped month adds nothing to the sums and does not count for the average. A month
            // of 0 does show a figure but is left out of the average too.
            if (n == 0) {
                EXPECT_EQ("", cell) << persons[i] << " month " << m << " stopped";
                continue;
            }
            EXPECT_NE(std::string::npos, cell.find(Money(v))) << persons[i] << " month " << m << " " << cell;
            monthTotals[static_cast<std::size_t>(m - 1)] += v;
            if (v != 0) {
                sum += v;
                ++withValue;
            }
        }
        // Worked for person 3: 2000.05, 0.20 and 999.99 make 3000.24; month 2 is stopped, so the
        // average is 3000.24 / 3 = 1000.08. Each person here has at least one month with a value,
        // so the divisor is not 0.
        EXPECT_NE(std::string::npos, cells[i][6].find(Money(round(static_cast<double>(sum) / withValue))))
            << persons[i] << " " << cells[i][6];
        EXPECT_NE(std::string::npos, cells[i][7].find(Money(sum))) << persons[i] << " " << cells[i][7];
    }
    const auto& total = cells.back();
    EXPECT_EQ("合计", total[0]);
    long long sum = 0;
    int withValue = 0;
    for (int m = 0; m < 4; ++m) {
        EXPECT_NE(std::string::npos, total[static_cast<std::size_t>(m + 2)].find(Money(monthTotals[m])));
        // The average in 合计 is the year's total over the months whose own total is not 0, and not
        // the sum of the persons' averages.
        if (monthTotals[m] != 0) {
            sum += monthTotals[m];
            ++withValue;
        }
    }
    EXPECT_NE(std::string::npos, total[6].find(Money(round(static_cast<double>(sum) / withValue)))) << total[6];
    EXPECT_NE(std::string::npos, total[7].find(Money(sum))) << total[7];
}

// ---- the wage growth analysis ------------------------------------------------

#include "GzCalc.h"
#include "GzGrowthAnalysis.h"

namespace {

// A shown amount or number in 1/100 ("" for an empty cell: nullopt).
std::optional<long long> Hundredths(const std::string& cell)
{
    // Keeps digits, sign and point, so "1,234.50" becomes 123450 and a bare count such as "14"
    // becomes 1400. An empty cell gives nullopt; the callers turn that into -1, so that it does
    // not pass for an expected 0.
    std::string plain;
    for (char c : cell)
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            plain += c;
    if (plain.empty())
        return std::nullopt;
    const double v = std::strtod(plain.c_str(), nullptr);
    return static_cast<long long>(v >= 0 ? v * 100 + 0.5 : v * 100 - 0.5);
}

// A quotient rounded half away from zero.
long long RoundedQuotient(long long a, long long b)
{
    // b must not be 0; the callers ask for that first. -5 over 2 is -2.5, the half makes it -3.0
    // and the result is -3.
    const double q = static_cast<double>(a) / static_cast<double>(b);
    return static_cast<long long>(q >= 0 ? q + 0.5 : q - 0.5);
}

}  // namespace

TEST(PayrollGrowthRate, RoundsHalfAwayFromZeroAndNeedsBothYears)
{
    // The rate is rounded to whole per mille: 10000 to 8996 is -100.4 and gives -10.0, 10000 to
    // 8995 is -100.5 and gives -10.1. With 0 in either year there is no rate. The divisor keeps
    // its sign, so -200 to -100 is -50.0.
    struct Case
    {
        long long before, now;
        bool rate;
        double shown;
    } const cases[] = {
        {100, 110, true, 10.0},
        {100, 0, false, 0},
        {0, 100, false, 0},
        {10000, 8996, true, -10.0},
        {10000, 8995, true, -10.1},
        {10000, 11005, true, 10.1},
        {100, 50, true, -50.0},
        {-200, -100, true, -50.0},
    };
    for (const Case& c : cases) {
        // A value no case expects, so a rate that was not written would be noticed. It is compared
        // only where a rate is due.
        double rate = 12345;
        EXPECT_EQ(c.rate, GzGrowthRate(c.before, c.now, rate) != FALSE) << c.before << " " << c.now;
        if (c.rate) {
            EXPECT_DOUBLE_EQ(c.shown, rate) << c.before << " " << c.now;
        }
    }
}

// This year's months 1 to 4 calculated by the wage calculation (应发合计 =
// 基本工资); last year's database with the same departments under other
// ids, person 2 in 二车间 instead of 办公室, person 4 stopped in February and
// no rows in April.
class PayrollGrowthAnalysis : public PayrollAnalysisRules
{
protected:
    void SetUpApp() override
    {
        PayrollAnalysisRules::SetUpApp();
        if (HasFatalFailure())
            return;
        InstallGzItemReader();
        // 办公室's 基本工资: 110 against last year's 100 in January, nothing
        // last year in February.
        ASSERT_TRUE(set.SetValue(1, 15, 1, "60"));
        // 60 and 50 make the 110 of 办公室 in January. Last year its only person there has 100, which
        // gives the rate of 10.0 checked at the end of the test.
        ASSERT_TRUE(set.SetValue(2, 15, 1, "50"));
        ASSERT_EQ(0, set.Db().GzExecuteSQL("UPDATE GzFormula SET sFormula='基本工资' WHERE lItemId=10"));
        {
            mx::CMessageBoxResponder boxes([](const CString&) {});
            for (int m = 1; m <= 4; ++m) {
                // The calculation works on the month in g_nMonth, so each month is set in turn and
                // the business month 4 is put back afterwards. The basic wages must be in place
                // before this, as 应发合计 is taken from them.
                g_nMonth = m;
                ASSERT_TRUE(RecalculateMonth(nullptr)) << m;
            }
            g_nMonth = 4;
        }
        if (!withLastYear)
            return;
        std::string error;
        ASSERT_TRUE(set.AddYear(2002, error)) << error;
        // From here on the calls on set work on last year's database, until the year is switched
        // back at the end. Whatever is added in between does not touch this year's data.
        ASSERT_TRUE(set.UseYear(2002));
        // The ids are moved by 20 while codes and names stay. An analysis that looked for this
        // year's ids in last year's data would find nothing, so the match has to go another way. A
        // link of 0 stays 0, as it means no parent.
        for (const DeptCase& d : kDepts)
            ASSERT_TRUE(set.AddDept(d.id + 20, d.code, d.name, d.link ? d.link + 20 : 0));
        // By person: 办公室, 二车间, 甲班 twice, 乙班, 二车间 and 一车间. The last again sits on an intermediate
        // department, so it is in the whole but in no leaf.
        const LONG depts[] = {21, 24, 25, 25, 26, 24, 23};
        for (LONG p = 1; p <= 7; ++p)
            ASSERT_TRUE(set.AddPerson(p, "00" + std::to_string(p), "职工" + std::to_string(p), depts[p - 1]));
        ASSERT_TRUE(set.AddItem(15, "基本工资"));
        const char* amounts[] = {"1000.00", "0.30", "812.45", "-20.00", "333.33", "2100.10", "7.77"};
        for (LONG p = 1; p <= 7; ++p)
            for (int m = 1; m <= 3; ++m) {
                ASSERT_TRUE(set.SetValue(p, 15, m, amounts[(p + 2 * m) % 7]));
                ASSERT_TRUE(set.SetValue(p, 10, m, amounts[(p * m + 1) % 7]));
                ASSERT_TRUE(set.SetValue(p, 1, m, amounts[(p + m) % 7]));
            }
        // These two come after the loop because they replace values it has set. With 0 in February
        // 办公室 has a row but no amount, a case apart from April, where the rows are missing.
        ASSERT_TRUE(set.SetValue(1, 15, 1, "100"));
        ASSERT_TRUE(set.SetValue(1, 15, 2, "0"));
        ASSERT_TRUE(set.SetStopped(4, 2));
        ASSERT_EQ(0, set.Db().GzExecuteSQL("DELETE FROM GzData1 WHERE iMonth=4"));
        // Back to the business year before the test starts; the tests and the program expect it to
        // be the current one.
        ASSERT_TRUE(set.UseYear(2003));
    }
    void TearDown() override
    {
        SetGzItemReader({});
        PayrollAnalysisRules::TearDown();
    }

    // A year's month by plain SQL: the head count of the running persons whose
    // department in that year's GzPerson is a leaf under code ("" all) and
    // the signed sum of the columns, in cents.
    using PayrollAnalysisRules::Oracle;
    struct Figures
    {
        long count = 0;
        long long cents = 0;
    };
    // An overload for one month of one year. The using declaration above keeps the base's Oracle
    // reachable, which this one would hide otherwise. It joins GzPerson, so the department is the
    // one the person has in that year and not the one in the wage row.
    Figures Oracle(int year, int month, const std::string& code, const std::vector<std::pair<LONG, int>>& columns)
    {
        EXPECT_TRUE(set.UseYear(year));
        std::string where = " FROM GzData1 d, GzPerson p WHERE d.lAccountId=1 AND p.lAccountId=1 AND "
                            "p.lPersonId=d.lPersonId AND d.bStop=0 AND d.iMonth=" +
                            std::to_string(month);
        if (!code.empty())
            where += " AND p.lDeptId IN (SELECT g.lDeptId FROM GzDept g WHERE g.lAccountId=1 AND g.sDeptId LIKE '" +
                     code + "%' AND NOT EXISTS (SELECT 1 FROM GzDept c WHERE c.lAccountId=1 AND c.lLinkId=g.lDeptId))";
        Figures f;
        f.count = std::atol(set.YearCell("SELECT COUNT(*)" + where).c_str());
        // The sign makes a wage total out of several columns: 1 adds an item and -1 subtracts it.
        // Each column is turned into cents before it is added.
        for (const auto& [id, sign] : columns)
            f.cents += sign * OracleCents(set.YearCell("SELECT SUM(d.F_" + std::to_string(id) + ")" + where));
        // The year is switched back here, so that callers find the business year current after
        // each call.
        set.UseYear(2003);
        return f;
    }

    // Read by SetUpApp, so a derived fixture has to change it before it calls this one.
    bool withLastYear = true;
};

TEST_P(PayrollGrowthAnalysis, BothYearsToTheCentAndTheRates)
{
    // The columns are the oracle's form of add and sub: 应发合计 is 10, 基本工资 15 and 代扣税 1. In the
    // third case a single item is given, and it must win over the wage total that is also set.
    struct Case
    {
        const char* dept;
        const char* code;
        const char* item;  // "" the wage total
        std::vector<CString> add, sub;
        std::vector<std::pair<LONG, int>> columns;
        const char *group1, *group2;
    } const cases[] = {
        {"全体部门", "", "", {"应发合计"}, {}, {{10, 1}}, "工资总额", "平均工资"},
        {"生产部", "02", "", {"应发合计", "基本工资"}, {"代扣税"}, {{10, 1}, {15, 1}, {1, -1}}, "工资总额", "平均工资"},
        {"办公室", "01", "基本工资", {"应发合计"}, {}, {{15, 1}}, "基本工资总额", "平均基本工资"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dept);
        COpener opener;
        opener.m_strDept = c.dept;
        opener.m_strSelect = c.item;
        opener.m_csaAddItems = c.add;
        opener.m_csaSubItems = c.sub;
        std::string group1, group2, current;
        const auto cells = RunAnalysis<CGzGrowthAnalysisWnd>(opener, [&](CWnd* p) {
            auto* grid = static_cast<CMxGrid*>(p->GetDlgItem(IDC_GZ_ANALYSIS_GRID));
            grid->SetOpFocus(TRUE);
            // HeadCell2 heads the columns of the totals and HeadCell7 those of the averages. The
            // texts change with the choice: a single item puts its name in place of the word for
            // wages.
            group1 = grid->GetGridTitleCellCaption("HeadCell2").GetString();
            group2 = grid->GetGridTitleCellCaption("HeadCell7").GetString();
            grid->SetOpFocus(FALSE);
            if (std::string(c.dept) == "生产部") {
                EXPECT_TRUE(mx::ui::test::RenderToPng(p->m_hWnd, OutPath("GrowthAnalysis.png").c_str()));
            }
            // The year and "部门:…" are painted above the grid, not under it.
            const auto& painted = static_cast<CGzGrowthAnalysisWnd*>(p)->m_paintedTexts;
            EXPECT_GE(painted.size(), 2u);
            CRect rcGrid;
            grid->GetWindowRect(&rcGrid);
            // GetWindowRect gives screen coordinates, while the painted rectangles belong to the
            // window's client area. Without the conversion the comparison would depend on where
            // the window stands.
            p->ScreenToClient(&rcGrid);
            for (const CRect& text : painted) {
                CRect both;
                EXPECT_FALSE(both.IntersectRect(&rcGrid, &text)) << text.top << " under the grid from " << rcGrid.top;
            }
        });
        EXPECT_EQ(c.group1, group1);
        EXPECT_EQ(c.group2, group2);
        EXPECT_STREQ(g_lpszDataDBId, set.Db().GetCurrentDBName()) << "the program's database stays current";
        ASSERT_EQ(5u, cells.size()) << "January to April and 合计";
        const char* months[] = {"一月", "二月", "三月", "四月", "合计"};
        Figures sumBefore, sumNow;
        long long avgBefore = 0, avgNow = 0;
        const auto expectRate = [](const std::string& cell, long long before, long long now) {
            // Without a figure in one of the two years there is no rate, and the cell must be
            // empty and not 0. For 100 against 110 the quotient below is 100 per mille, times 10
            // is 1000, the form Hundredths gives for 10.0.
            if (before == 0 || now == 0) {
                EXPECT_EQ("", cell) << before << " " << now;
                return;
            }
            // Per mille rounded half away from zero, in hundredths of a per cent.
            EXPECT_EQ(RoundedQuotient((now - before) * 1000, before) * 10, Hundredths(cell).value_or(-1))
                << cell << " " << before << " " << now;
        };
        for (std::size_t i = 0; i < 5; ++i) {
            const auto& row = cells[i];
            ASSERT_EQ(10u, row.size());
            EXPECT_EQ(months[i], row[0]);
            // For the fifth row, 合计, these start values are the ones compared: the sums of the
            // four rows before. For a month they are replaced below.
            Figures before = sumBefore, now = sumNow;
            long long ab = avgBefore, an = avgNow;
            if (i < 4) {
                before = Oracle(2002, static_cast<int>(i) + 1, c.code, c.columns);
                now = Oracle(2003, static_cast<int>(i) + 1, c.code, c.columns);
                ab = before.count ? RoundedQuotient(before.cents, before.count) : 0;
                an = now.count ? RoundedQuotient(now.cents, now.count) : 0;
                // The averages of the months are added too, so the average in 合计 is the sum of
                // four rounded averages and not the total over the head count.
                sumBefore.count += before.count, sumBefore.cents += before.cents, avgBefore += ab;
                sumNow.count += now.count, sumNow.cents += now.cents, avgNow += an;
            }
            const std::string where = std::string(months[i]) + " " + c.dept;
            EXPECT_EQ(std::to_string(now.count), row[1]) << where << ": this year's head count";
            // Last April has no rows, so last year's total and average are empty. The differences
            // are still shown, against 0, and are checked below together with the other months.
            if (i == 3) {
                EXPECT_EQ(0, before.count) << "no rows last April";
                EXPECT_EQ("", row[2]) << where;
                EXPECT_EQ("", row[6]) << where;
            } else {
                EXPECT_EQ(before.cents, Hundredths(row[2]).value_or(-1)) << where << " " << row[2];
                EXPECT_EQ(ab, Hundredths(row[6]).value_or(-1)) << where << " " << row[6];
            }
            EXPECT_EQ(now.cents, Hundredths(row[3]).value_or(-1)) << where << " " << row[3];
            EXPECT_EQ(an, Hundredths(row[7]).value_or(-1)) << where << " " << row[7];
            EXPECT_EQ(now.cents - before.cents, Hundredths(row[4]).value_or(-1)) << where << " " << row[4];
            EXPECT_EQ(an - ab, Hundredths(row[8]).value_or(-1)) << where << " " << row[8];
            expectRate(row[5], before.cents, now.cents);
            expectRate(row[9], ab, an);
        }
        // Two cases with known numbers, checked without the oracle: January is 110 against 100,
        // and February has 0 last year and so no rate.
        if (std::string(c.item) == "基本工资") {
            EXPECT_EQ(1000, Hundredths(cells[0][5]).value_or(-1)) << "110 against 100: 10.0";
            EXPECT_EQ("", cells[1][5]) << "last year 0: no rate";
        }
    }
}

// Last year's database without the wage data: last year's columns stay
// empty, this year's are filled, the program's database stays current and
// the next window reads this year.
TEST_P(PayrollGrowthAnalysis, UnreadableLastYearLeavesItsColumnsEmpty)
{
    ASSERT_TRUE(set.UseYear(2002));
    set.Db().ClearAccount();
    // The database is still there and can be found, but reading the wage data from it fails. That
    // is a different case from a year that does not exist, which the fixture further down covers.
    ASSERT_EQ(0, set.Db().GzExecuteSQL("DROP TABLE GzData1"));
    set.Db().SetAccount(payrolltest::kWageSet);
    ASSERT_TRUE(set.UseYear(2003));
    COpener opener;
    opener.m_strDept = "全体部门";
    opener.m_csaAddItems = {"应发合计"};
    const auto cells = RunAnalysis<CGzGrowthAnalysisWnd>(opener);
    ASSERT_EQ(4u, cells.size()) << "the months only";
    for (std::size_t i = 0; i < 4; ++i) {
        const Figures now = Oracle(2003, static_cast<int>(i) + 1, "", {{10, 1}});
        EXPECT_EQ(std::to_string(now.count), cells[i][1]);
        EXPECT_EQ(now.cents, Hundredths(cells[i][3]).value_or(-1)) << cells[i][3];
        // Last year's total and average, and the differences and rates that need them. Columns 3
        // and 7 are this year's own; column 3 is checked above.
        for (std::size_t col : {2u, 4u, 5u, 6u, 8u, 9u})
            EXPECT_EQ("", cells[i][col]) << i << " " << col;
    }
    EXPECT_STREQ(g_lpszDataDBId, set.Db().GetCurrentDBName());
    // A second window, opened after the failed read, shows that the following queries reach this
    // year's data again. Its table is the row 全体部门 and 合计, which must be equal here.
    COpener next;
    next.m_bAllDepts = TRUE;
    next.m_csaItems = {"实发合计"};
    next.m_arItemIds = {12};
    next.m_nFromMonth = 1;
    next.m_nToMonth = 4;
    const auto after = RunAnalysis<CGzDeptItemAnalysisWnd>(next);
    ASSERT_EQ(2u, after.size());
    EXPECT_EQ(Oracle("COUNT(*)", "", 1, 4, true), after[1][1]);
    EXPECT_EQ(OracleCents(Oracle("SUM(F_12)", "", 1, 4, true)), Hundredths(after[1][2]).value_or(-1)) << after[1][2];
}

DBTEST_ENGINES(PayrollGrowthAnalysis);

// Without last year's database nothing is opened or made: last year's
// columns stay empty.
class PayrollGrowthWithoutLastYear : public PayrollGrowthAnalysis
{
protected:
    void SetUpApp() override
    {
        // Must be set before the base's set-up runs, as that is where the flag is read.
        withLastYear = false;
        PayrollGrowthAnalysis::SetUpApp();
    }
};

TEST_P(PayrollGrowthWithoutLastYear, LastYearsColumnsStayEmpty)
{
    CString name;
    // The name is filled in even though the database is not found. It is this year's name with the
    // last four characters, the year, replaced by 2002.
    EXPECT_FALSE(GzFindLastYearDatabase(name));
    EXPECT_EQ(set.Set().YearName().substr(0, set.Set().YearName().size() - 4) + "2002", name.GetString());
    COpener opener;
    opener.m_strDept = "全体部门";
    opener.m_csaAddItems = {"应发合计"};
    const auto cells = RunAnalysis<CGzGrowthAnalysisWnd>(opener);
    ASSERT_EQ(4u, cells.size());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Oracle(2003, static_cast<int>(i) + 1, "", {{10, 1}}).cents, Hundredths(cells[i][3]).value_or(-1));
        EXPECT_EQ("", cells[i][2]);
    }
    // Asked again after the analysis has run, since an attempt to open a missing database could
    // have made an empty one.
    EXPECT_FALSE(GzFindLastYearDatabase(name)) << "no database made by looking";
}

DBTEST_ENGINES(PayrollGrowthWithoutLastYear);

// ---- the analysis choice window ----------------------------------------------

#include "GzAnalysisSelectDlg.h"
#include "GzMainDlg.h"

namespace {

// The index of a text in a list box, -1 when absent.
int ListIndex(HWND list, const char* text)
{
    // Works on the window handle and by messages. LB_GETTEXT takes no length, so the texts must
    // fit into the 128 bytes of buf with their end mark.
    const int n = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buf[128] = {};
        ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        // The whole text must match, so a longer name that begins the same way is not taken for
        // it.
        if (std::strcmp(buf, text) == 0)
            return i;
    }
    return -1;
}

// What an analysis window opened from the choice window showed.
struct COpened
{
    std::string caption;
    // Rows of cell texts as shown, with 合计 last where the analysis has it.
    std::vector<std::vector<std::string>> cells;
};

}  // namespace

// The program's analysis command, the choice window and every analysis
// through its setup dialogs, driven by their controls: months typed,
// departments from the tree, 实发合计 chosen or taken as offered.
class PayrollAnalysisChoice : public PayrollAppTest
{
protected:
    void SetUpApp() override
    {
        PayrollAppTest::SetUpApp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(MakeAnalysisStaff(set));
        // No calculation runs in this fixture, so 应发合计 gets the values of 基本工资 directly. The
        // growth analysis would otherwise have no wage total to show for this year.
        ASSERT_EQ(0, set.Db().GzExecuteSQL("UPDATE GzData1 SET F_10=F_15"));
        if (!withLastYear)
            return;
        std::string error;
        ASSERT_TRUE(set.AddYear(2002, error)) << error;
        ASSERT_TRUE(set.UseYear(2002));
        ASSERT_TRUE(set.AddDept(1, "01", "办公室"));
        ASSERT_TRUE(set.AddPerson(1, "001", "职工1", 1));
        // Last year needs just one person with 100 to 500 in months 1 to 5, so the growth analysis
        // has to show 1500.00 as its total.
        for (int m = 1; m <= 5; ++m)
            ASSERT_TRUE(set.SetValue(1, 10, m, std::to_string(100 * m)));
        ASSERT_TRUE(set.UseYear(2003));
    }

    // Drives the setup dialogs as a user of the analyses does.
    void ScriptSetups()
    {
        using namespace mx::ui::test;
        // The scripts stay set for the whole run, as several analyses open the same dialog. The
        // department tree is confirmed unchanged, which means the whole, broken up into its
        // leaves.
        SetDialogScript(IDD_GZ_ANALYSISDEPT, [](CWnd* d) { Click(::GetDlgItem(d->m_hWnd, IDOK)); });
        SetDialogScript(IDD_GZ_MONTHRANGE, [](CWnd* d) {
            TypeText(::GetDlgItem(d->m_hWnd, IDC_GZ_SETUP_FROM), "1");
            TypeText(::GetDlgItem(d->m_hWnd, IDC_GZ_SETUP_TO), "4");
            Click(::GetDlgItem(d->m_hWnd, IDC_GZ_SETUP_OK));
        });
        SetDialogScript(IDD_GZ_MONTHDEPT, [](CWnd* d) {
            SelectItem(::GetDlgItem(d->m_hWnd, IDC_GZ_SETUP_MONTHDEPT), 0);
            // Another range than the 1 to 4 typed in the plain dialog, so the figures tell which
            // of the two dialogs an analysis took its months from.
            TypeText(::GetDlgItem(d->m_hWnd, IDC_GZ_SETUP_FROM), "2");
            TypeText(::GetDlgItem(d->m_hWnd, IDC_GZ_SETUP_TO), "3");
            Click(::GetDlgItem(d->m_hWnd, IDC_GZ_SETUP_OK));
        });
        SetDialogScript(IDD_GZ_ITEMSELECT, [](CWnd* d) {
            const HWND available = ::GetDlgItem(d->m_hWnd, IDC_GZ_ITEMS_AVAILABLE);
            const int at = ListIndex(available, "实发合计");
            // Index -1 would mean that 实发合计 is not offered.
            EXPECT_GE(at, 0);
            SelectItem(available, at);
            Click(::GetDlgItem(d->m_hWnd, IDC_GZ_ITEM_ADD));
            Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        // These are confirmed as they open, so the analyses behind them run with what the dialogs
        // offer: 实发合计 for two of them and the wage total for the growth.
        for (UINT id : {UINT(IDD_GZ_ANALYSISOPTION), UINT(IDD_GZ_STAFFSUMSETUP), UINT(IDD_GZ_GROWTHSETUP)})
            SetDialogScript(id, [](CWnd* d) { Click(::GetDlgItem(d->m_hWnd, IDC_GZ_SETUP_OK)); });
        SetDialogScript(IDD_GZ_ANALYSIS, [this](CWnd* p) {
            COpened o;
            CString caption;
            p->GetWindowText(caption);
            o.caption = caption.GetString();
            auto* grid = static_cast<CMxGrid*>(p->GetDlgItem(IDC_GZ_ANALYSIS_GRID));
            for (LONG r = 0; r < grid->GetRowCount(); ++r) {
                o.cells.emplace_back();
                for (LONG col = 0; col < grid->GetColCount(); ++col)
                    o.cells.back().push_back(grid->GetCellText(r, col).GetString());
            }
            // Kept in the order of opening, which the test compares with the order of the analyses
            // it asked for.
            opened.push_back(std::move(o));
            p->SendMessage(WM_COMMAND, 0x800A, 0);
        });
    }

    // Runs the program and the choice window from the analysis command; each
    // of the analyses is selected in the list and confirmed.
    void RunChoice(const std::vector<int>& analyses, CRun& run)
    {
        // The scripts must be in place before Run starts the program, since the dialogs open one
        // inside the other from there on.
        ScriptSupervisor(run);
        ScriptSetups();
        mx::ui::test::SetDialogScript(IDD_GZ_ANALYSISSELECT, [&](CWnd* d) {
            using namespace mx::ui::test;
            const HWND list = ::GetDlgItem(d->m_hWnd, IDC_GZ_ANALYSISSELECT_LIST);
            EXPECT_EQ(9, ::SendMessage(list, LB_GETCOUNT, 0, 0));
            // The sample heading's texts stand on white, as the rectangle behind them.
            {
                CClientDC dc(d->GetDlgItem(IDC_GZ_ANALYSISSELECT_TITLE));
                // An unlikely colour is set first, so that the white found afterwards must come
                // from the window's answer to the message and not from the context's start value.
                dc.SetBkColor(RGB(1, 2, 3));
                const LRESULT brush =
                    d->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                   reinterpret_cast<LPARAM>(::GetDlgItem(d->m_hWnd, IDC_GZ_ANALYSISSELECT_TITLE)));
                EXPECT_NE(0, brush);
                EXPECT_EQ(RGB(255, 255, 255), dc.GetBkColor());
            }
            for (int k : analyses) {
                // The selection alone must change the description, the title and the sample table.
                // They are compared with the table of analyses the program itself uses, so a new
                // analysis needs no change here, only in the count above.
                SelectItem(list, k);
                const GzAnalysisKind& kind = GzAnalyses()[static_cast<std::size_t>(k)];
                char text[256] = {};
                ::GetWindowText(::GetDlgItem(d->m_hWnd, IDC_GZ_ANALYSISSELECT_DESC), text, sizeof text);
                EXPECT_STREQ(kind.lpszDesc, text) << k;
                ::GetWindowText(::GetDlgItem(d->m_hWnd, IDC_GZ_ANALYSISSELECT_TITLE), text, sizeof text);
                EXPECT_STREQ(kind.lpszName, text) << k;
                auto* sample = static_cast<CMxGrid*>(d->GetDlgItem(IDC_GZ_ANALYSISSELECT_SAMPLE));
                EXPECT_EQ(static_cast<LONG>(kind.sample.columns.size()), sample->GetColCount()) << k;
                EXPECT_EQ(static_cast<LONG>(kind.sample.rows.size()), sample->GetRowCount()) << k;
                if (k == 3) {
                    // Forces the controls to be drawn now, so that the picture shows the sample of
                    // the entry just selected.
                    d->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                    EXPECT_TRUE(RenderToPng(d->m_hWnd, OutPath("AnalysisChoice.png").c_str()));
                }
                // Opens the setup dialogs and then the analysis, and comes back when they are
                // closed. The choice window stays, so the loop can go on with the next entry in
                // the same list.
                Click(::GetDlgItem(d->m_hWnd, IDC_GZ_ANALYSISSELECT_OK));
            }
            Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        Run(run, [&](CGzMainDlg& d) {
            ASSERT_TRUE(OpenWageSet(set));
            // Gives the wage set three department levels of two digits, the form the codes of the
            // test staff have.
            set.Set().Settings().Exec("UPDATE zAccountM SET sDept='222' WHERE lId=1");
            // The message is sent and not posted, so the call returns after the choice window has
            // been closed again.
            d.SendMessage(WM_GZ_HOTAREA, kGzCmdAnalysis, 0);
        });
    }

    // Cents of SUM(column) (COUNT(*) in hundredths) over the running rows of months first..last (the
    // leaf departments' only with leaves) of a year, in plain SQL.
    long long Sum(const std::string& column, int first, int last, bool leaves, int year = 2003)
    {
        // Switches to the year asked for and back to 2003 before it returns, so last year's
        // figures can be asked for between others.
        set.UseYear(year);
        const std::string what = column == "COUNT(*)" ? column : "SUM(" + column + ")";
        std::string sql = "SELECT " + what + " FROM GzData1 WHERE lAccountId=1 AND bStop=0 AND iMonth>=" +
                          std::to_string(first) + " AND iMonth<=" + std::to_string(last);
        if (leaves)
            sql += " AND lDeptId IN (SELECT d.lDeptId FROM GzDept d WHERE d.lAccountId=1 AND NOT EXISTS (SELECT 1 "
                   "FROM GzDept c WHERE c.lAccountId=1 AND c.lLinkId=d.lDeptId))";
        const std::string cell = set.YearCell(sql);
        set.UseYear(2003);
        // A count is multiplied by 100 to match Hundredths, which reads a cell of "14" as 1400.
        return column == "COUNT(*)" ? std::atol(cell.c_str()) * 100 : OracleCents(cell);
    }

    bool withLastYear = true;
    std::vector<COpened> opened;
};

TEST_P(PayrollAnalysisChoice, EveryAnalysisFromTheMainWindowsCommand)
{
    CRun run;
    // All nine entries in list order; the table below has one line for each in the same order.
    RunChoice({0, 1, 2, 3, 4, 5, 6, 7, 8}, run);
    EXPECT_TRUE(run.main);
    EXPECT_TRUE(run.boxes.empty()) << (run.boxes.empty() ? "" : run.boxes[0]);
    // The login date 2003-05-10: the period of the wage set runs 1 to 5.
    struct Want
    {
        // With five months the year's total stands in column 8 after two leading columns, five
        // months and an average, and in column 7 where one column leads, as in 工资项目分析. Leaves is
        // set where the table is made of leaf departments, which leave out person 7.
        const char* caption;
        bool lastRow;  // the figure in 合计, else in the first row
        std::size_t col;
        std::string column;
        int first, last;
        bool leaves;
        int year;
    } const want[] = {
        {"工资项目分析", false, 7, "F_12", 1, 5, false, 2003},
        {"员工工资汇总表", true, 8, "F_12", 1, 5, false, 2003},
        {"各部门各月工资构成分析", true, 8, "F_12", 1, 5, true, 2003},
        {"工资增长分析", true, 3, "F_10", 1, 5, false, 2003},
        {"部门工资项目构成分析", true, 2, "F_12", 1, 4, true, 2003},
        {"员工工资项目统计", true, 2, "F_12", 2, 3, false, 2003},
        {"按项目分类统计", true, 2, "F_12", 1, 4, false, 2003},
        {"按部门分类统计", true, 3, "F_12", 1, 4, true, 2003},
        {"按月分类统计", true, 8, "F_12", 1, 5, false, 2003},
    };
    ASSERT_EQ(std::size(want), opened.size());
    for (std::size_t i = 0; i < opened.size(); ++i) {
        const Want& w = want[i];
        const COpened& o = opened[i];
        EXPECT_EQ(w.caption, o.caption) << i;
        ASSERT_FALSE(o.cells.empty()) << i;
        const auto& row = w.lastRow ? o.cells.back() : o.cells.front();
        if (w.lastRow) {
            EXPECT_EQ("合计", row[0]) << i;
        }
        ASSERT_GT(row.size(), w.col) << i;
        // Both sides are in hundredths. An empty cell becomes -1 and fails.
        EXPECT_EQ(Sum(w.column, w.first, w.last, w.leaves, w.year), Hundredths(row[w.col]).value_or(-1))
            << w.caption << " " << row[w.col];
    }
    // The growth analysis read last year's database too; the department
    // composition's person months are those of the leaves.
    EXPECT_EQ(Sum("F_10", 1, 5, false, 2002), Hundredths(opened[3].cells.back()[2]).value_or(-1));
    EXPECT_EQ(Sum("COUNT(*)", 1, 4, true), Hundredths(opened[4].cells.back()[1]).value_or(-1));
}

DBTEST_ENGINES(PayrollAnalysisChoice);

// Without last year's database the growth analysis says so and opens
// nothing; the choice window stays for the next analysis.
class PayrollAnalysisChoiceWithoutLastYear : public PayrollAnalysisChoice
{
protected:
    void SetUpApp() override
    {
        withLastYear = false;
        PayrollAnalysisChoice::SetUpApp();
    }
};

TEST_P(PayrollAnalysisChoiceWithoutLastYear, GrowthSaysLastYearIsMissing)
{
    CRun run;
    // Entry 3 is the growth analysis and 6 the classification by item. The second is there to show
    // that the choice window still works after the message.
    RunChoice({3, 6}, run);
    // One message and one opened window together say that the growth analysis stopped before its
    // window came up.
    ASSERT_EQ(1u, run.boxes.size());
    EXPECT_EQ("不能成功打开去年工资数据库。\n请检查是否存在或遭到破坏！", run.boxes[0]);
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ("按项目分类统计", opened[0].caption);
}

DBTEST_ENGINES(PayrollAnalysisChoiceWithoutLastYear);
