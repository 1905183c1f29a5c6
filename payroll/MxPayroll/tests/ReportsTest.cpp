// Guards against wage reports whose figures differ from plain SQL over the
// same rows, that lose a person without an additional-information row, and
// a report staff that is not what the report tests rely on.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "GzCondReports.h"
#include "GzConditionDlg.h"
#include "GzExtraCondDlg.h"
#include "GzItemSelectDlg.h"
#include "GzWageReportRules.h"
#include "GzTypeSumDlg.h"
#include "GzHelpers.h"
#include "GzTableListDlg.h"
#include "MqGzDB.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;
using payrolltest::kReportMonth;

long long CentsOf(const std::string& text) { return std::llround(std::atof(text.c_str()) * 100); }

class PayrollReportStaff : public PayrollReportTest
{
};

TEST_P(PayrollReportStaff, TwoMonthsCalculatedOverTheStaff)
{
    // Every person has a data row in every month; 钱七 no information row.
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzData1 WHERE lAccountId=1"), "96");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzPsnAssMsg WHERE lAccountId=1 AND lPersonId=5"), "0");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzPsnAssMsg WHERE lAccountId=1 AND iMonth=4"), "7");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzDept WHERE lAccountId=1 AND sDeptId LIKE '____%'"), "5");
    // The calculation ran in both months: 应发合计 is 基本工资 + 奖金 to the
    // cent, 实发合计 应发合计 less the tax, for every person not stopped.
    for (int month : {kReportMonth - 1, kReportMonth}) {
        const auto rows = set.YearRows("SELECT lPersonId, F_10, F_11, F_12, bStop FROM GzData1 WHERE lAccountId=1 "
                                       "AND iMonth=" +
                                       std::to_string(month) + " ORDER BY lPersonId");
        ASSERT_EQ(rows.size(), 8u);
        for (const auto& r : rows) {
            SCOPED_TRACE(r[0] + " in " + std::to_string(month));
            const LONG person = std::atol(r[0].c_str());
            const bool stopped = (person == 3 && month == kReportMonth) || (person == 8 && month == kReportMonth - 1);
            EXPECT_EQ(std::atoi(r[4].c_str()) != 0, stopped);
            if (stopped)
                continue;
            EXPECT_EQ(CentsOf(r[1]), CentsOf(payrolltest::ReportValue(person, 15, month)) +
                                         CentsOf(payrolltest::ReportValue(person, 16, month)));
            EXPECT_EQ(CentsOf(r[3]), CentsOf(r[1]) - CentsOf(r[2]));
        }
    }
    // 张三's tax of month 4 (5510.75 less 800: 4710.75 at the model's
    // brackets, 15 % less 125).
    EXPECT_EQ(CentsOf(set.YearCell("SELECT F_11 FROM GzData1 WHERE lAccountId=1 AND iMonth=4 AND lPersonId=1")),
              std::llround((4710.75 * 0.15 - 125) * 100));
}

DBTEST_ENGINES(PayrollReportStaff);

TEST(PayrollTableEntries, LookedUpByTheirTextInTheListsOrder)
{
    const char* const texts[] = {"部门工资汇总表", "工资发放签名表", "工资发放条", "工资卡", "人员类别汇总表",
                                 "条件汇总表", "条件明细表", "条件统计表", "工资变动汇总表", "工资变动明细表"};
    ASSERT_EQ(GzTableEntries().size(), std::size(texts));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_STREQ(GzTableEntries()[i].lpszText, texts[i]);
        EXPECT_EQ(FindGzTableEntry(texts[i]), &GzTableEntries()[i]);
    }
    // Byte for byte: no prefix, no trailing blank.
    for (const char* other : {"条件汇总", "条件汇总表 ", "", "工资卡片"})
        EXPECT_EQ(FindGzTableEntry(other), nullptr) << other;
    EXPECT_EQ(FindGzTableEntry(nullptr), nullptr);
}

class PayrollTableList : public PayrollReportTest
{
};

// The list from the main window's wage table command: the ten entries with
// entry 0 selected and the focus on the list; 退出 ends it.
TEST_P(PayrollTableList, OpenedFromTheMainWindow)
{
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-04-10");
    std::vector<std::string> shown;
    int selected = -1;
    bool focused = false;
    mx::ui::test::SetDialogScript(IDD_GZ_TABLELIST, [&](CWnd* w) {
        auto* list = static_cast<CGzTableListDlg*>(w);
        for (int i = 0; i < list->m_list.GetCount(); ++i) {
            CString t;
            list->m_list.GetText(i, t);
            shown.push_back(t.GetString());
        }
        selected = list->m_list.GetCurSel();
        focused = ::GetFocus() == list->m_list.m_hWnd;
        // Enter views the selected entry, here the type summary.
        mx::ui::test::SelectItem(list->m_list.m_hWnd, 4);
        mx::ui::test::PressKey(list->m_list.m_hWnd, VK_RETURN);
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDC_GZ_TABLELIST_EXIT));
    });
    int typeRows = 0;
    mx::ui::test::SetDialogScript(IDD_GZ_TYPESUM, [&](CWnd* w) {
        typeRows = static_cast<CGzReportDlg*>(w)->m_pGrid->GetRowCount();
        static_cast<CGzReportDlg*>(w)->EndDialog(IDOK);
    });
    INT_PTR result = 0;
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        result = d.SendMessage(WM_GZ_HOTAREA, kGzCmdPaySheets, 0);
    });
    EXPECT_TRUE(run.main);
    ASSERT_EQ(shown.size(), GzTableEntries().size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], GzTableEntries()[i].lpszText);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(focused);
    EXPECT_EQ(typeRows, 4) << "three types and the total row";
    EXPECT_TRUE(run.boxes.empty());
}

DBTEST_ENGINES(PayrollTableList);

}  // namespace

namespace {

using namespace gztest;

// One row of a builder: item, operator, value, link.
struct CRowChoice
{
    int row;
    const char *item, *op, *value, *link;
};

class PayrollConditionBuilder : public PayrollReportTest
{
protected:
    void SetUpApp() override
    {
        PayrollReportTest::SetUpApp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "条件", WS_POPUP, CRect(0, 0, 500, 300), nullptr, 0));
        owner.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (owner.m_hWnd)
            owner.DestroyWindow();
        PayrollReportTest::TearDown();
    }
    // A new panel on the owner with the rows chosen.
    std::unique_ptr<CGzConditionDlg> Panel(const std::vector<CRowChoice>& rows)
    {
        auto panel = std::make_unique<CGzConditionDlg>();
        EXPECT_TRUE(panel->Create(IDD_GZ_CONDITION, &owner));
        panel->ShowWindow(SW_SHOW);
        for (const CRowChoice& r : rows)
            EXPECT_TRUE(ChooseConditionRow(*panel, r.row, r.item, r.op, r.value, r.link ? r.link : "且")) << r.item;
        return panel;
    }
    // The month's persons of the wage set that meet a condition, through the
    // scoped database object as a report asks.
    std::string Count(const CString& condition)
    {
        CString sql = "SELECT COUNT(*) FROM GzData, GzPsnAssMsg WHERE GzPsnAssMsg.lPersonId=GzData.lPersonId AND "
                      "GzPsnAssMsg.iMonth=GzData.iMonth AND GzData.iMonth=4";
        if (!condition.IsEmpty())
            sql += " AND" + condition;
        ReplaceDataTable(sql);
        char** cells = nullptr;
        int cols = 0, rows = 0;
        if (g_pGzDB->GzGetData(sql.GetString(), cells, cols, rows) != 0 || rows < 1)
            return "failed: " + std::string(sql.GetString());
        CMqGzDBRelease release(g_pGzDB, cells, cols, rows);
        return cells[0] ? cells[0] : "NULL";
    }
    CWnd owner;
};

// The builder's texts character for character.
TEST_P(PayrollConditionBuilder, WritesTheTermsOfEveryKind)
{
    const struct
    {
        std::vector<CRowChoice> rows;
        const char* condition;
        const char* description;
    } cases[] = {
        {{}, "", ""},
        {{{0, "部门", "=", "生产部", nullptr}}, " ((GzData.lDeptId IN (3,4)))", "部门=生产部"},
        {{{0, "部门", "<>", "生产部", nullptr}}, " ((GzData.lDeptId NOT IN (3,4)))", "部门<>生产部"},
        {{{0, "部门", "=", "行政部", nullptr}}, " ((GzData.lDeptId IN (1)))", "部门=行政部"},
        // Through the intermediate 销售一部 to its leaves.
        {{{0, "部门", "=", "销售部", nullptr}}, " ((GzData.lDeptId IN (7,8)))", "部门=销售部"},
        // Row 1 inactive: no link before the first term.
        {{{1, "人员类别", "=", "管理人员", "或"}}, " (GzData.lTypeId=2)", "人员类别=管理人员"},
        {{{0, "备注", "<>", "abc", nullptr}}, " (GzData.F_18<>'abc')", "备注<>abc"},
        {{{0, "备注", "=", "O'Neil", nullptr}}, " (GzData.F_18='O''Neil')", "备注=O'Neil"},
        {{{0, "基本工资", ">", "", nullptr}}, " (GzData.F_15 IS NOT NULL)", "基本工资不为空"},
        {{{0, "基本工资", "=", "", nullptr}}, " (GzData.F_15 IS NULL)", "基本工资为空"},
        {{{0, "基本工资", ">=", "800", nullptr}, {1, "人员类别", "=", "工人", "或"}, {2, "工龄", ">", "5", "且"}},
         " (GzData.F_15>=800 OR GzData.lTypeId=3 AND GzData.F_17>5)",
         "基本工资>=800 或 人员类别=工人 且 工龄>5"},
        {{{0, "学历", "=", "本科", nullptr}}, " (GzPsnAssMsg.M_1='本科')", "学历=本科"},
        {{{0, "职称等级", ">=", "3", nullptr}}, " (GzPsnAssMsg.M_2>='3')", "职称等级>=3"},
        {{{0, "职称等级", "=", "", nullptr}}, " (GzPsnAssMsg.M_2 IS NULL)", "职称等级为空"},
        {{{0, "籍贯", "<>", "北京", nullptr}, {3, "基本工资", "<", "-5", "且"}},
         " (GzPsnAssMsg.M_3<>'北京' AND GzData.F_15<-5)",
         "籍贯<>北京 且 基本工资<-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        auto panel = Panel(c.rows);
        EXPECT_TRUE(panel->CheckValues());
        EXPECT_STREQ(panel->GetCondition().GetString(), c.condition);
        EXPECT_STREQ(panel->GetDescription().GetString(), c.description);
        // Every text runs as a report's condition.
        EXPECT_EQ(Count(panel->GetCondition()).rfind("failed", 0), std::string::npos);
        panel->DestroyWindow();
    }
}

TEST_P(PayrollConditionBuilder, ItemListsValueListsAndRowStates)
{
    auto panel = Panel({});
    const auto texts = [](CComboBox& box) {
        std::vector<std::string> out;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString t;
            box.GetLBText(i, t);
            out.push_back(t.GetString());
        }
        return out;
    };
    // Row 1's items: the two fixed, the fields in order, the wage items.
    const std::vector<std::string> items = texts(panel->m_cbItem[0]);
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 5),
              (std::vector<std::string>{"部门", "人员类别", "学历", "职称等级", "籍贯"}));
    EXPECT_EQ(static_cast<LONG>(panel->m_cbItem[0].GetItemData(4)), -5);
    EXPECT_NE(std::find(items.begin(), items.end(), "基本工资"), items.end());
    EXPECT_EQ(panel->m_cbItem[1].GetCount(), 0) << "rows 2 to 5 fill when entered";
    EXPECT_EQ(texts(panel->m_cbLink[1]), (std::vector<std::string>{"且", "或"}));
    // A choice field "本科;大专;" offers three entries, the last empty; a
    // text field its stored values once each, in the order read; the short
    // operators for a list, the full ones for a typed value.
    ASSERT_TRUE(ChooseConditionRow(*panel, 0, "学历", "=", "本科"));
    EXPECT_EQ(texts(panel->m_cbValues[0]), (std::vector<std::string>{"本科", "大专", ""}));
    EXPECT_EQ(texts(panel->m_cbOperator[0]), (std::vector<std::string>{"=", "<>"}));
    EXPECT_EQ(panel->m_nState[0], 0);
    EXPECT_TRUE(::IsWindowVisible(panel->m_cbValues[0].m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(panel->m_edValue[0].m_hWnd));
    ASSERT_TRUE(ChooseConditionRow(*panel, 0, "籍贯", "=", "北京"));
    EXPECT_EQ(texts(panel->m_cbValues[0]), (std::vector<std::string>{"北京", "上海", "天津", "广州"}));
    ASSERT_TRUE(ChooseConditionRow(*panel, 0, "基本工资", ">", "1"));
    EXPECT_EQ(texts(panel->m_cbOperator[0]), (std::vector<std::string>{"=", ">", ">=", "<", "<=", "<>"}));
    EXPECT_EQ(panel->m_nState[0], 1);
    EXPECT_TRUE(::IsWindowVisible(panel->m_edValue[0].m_hWnd));
    // Entering row 3's list again empties the row until an item is chosen.
    ASSERT_TRUE(ChooseConditionRow(*panel, 2, "人员类别", "=", "工人"));
    EXPECT_EQ(panel->m_nState[2], 0);
    ::SetFocus(panel->m_cbItem[0].m_hWnd);
    ::SetFocus(panel->m_cbItem[2].m_hWnd);
    EXPECT_EQ(panel->m_nState[2], -1);
    EXPECT_EQ(panel->m_cbItem[2].GetCurSel(), -1);
    EXPECT_STREQ(panel->GetCondition().GetString(), " (GzData.F_15>1)");
    panel->DestroyWindow();
}

// Department codes holding "%" or "_" stand for themselves: each group is
// its own subtree's leaves, never a neighbour's code that a pattern would
// match.
TEST_P(PayrollConditionBuilder, DepartmentCodesWithPatternCharacters)
{
    ASSERT_TRUE(set.AddDept(20, "0_", "下划线部"));
    ASSERT_TRUE(set.AddDept(21, "0_01", "下划线一组", 20));
    ASSERT_TRUE(set.AddDept(22, "0%", "百分部"));
    ASSERT_TRUE(set.AddDept(23, "0%01", "百分一组", 22));
    ASSERT_TRUE(set.AddDept(24, "0%02", "百分二组", 22));
    const struct
    {
        const char* dept;
        const char* condition;
    } cases[] = {
        {"下划线部", " ((GzData.lDeptId IN (21)))"},
        {"百分部", " ((GzData.lDeptId IN (23,24)))"},
        {"生产部", " ((GzData.lDeptId IN (3,4)))"},
    };
    for (const auto& c : cases) {
        auto panel = Panel({{0, "部门", "=", c.dept, nullptr}});
        EXPECT_STREQ(panel->GetCondition().GetString(), c.condition) << c.dept;
        panel->DestroyWindow();
    }
}

// A department over more than a thousand leaves: its condition is one list,
// which runs; a chain of comparisons that long is deeper than SQLite takes.
TEST_P(PayrollConditionBuilder, ADepartmentOfMoreThanAThousandLeavesRuns)
{
    ASSERT_TRUE(set.AddDept(30, "09", "大分厂"));
    LONG id = 100;
    for (int m = 1; m <= 12; ++m) {
        const LONG mid = id++;
        const std::string code = "09" + std::string(m < 10 ? "0" : "") + std::to_string(m);
        ASSERT_TRUE(set.AddDept(mid, code, "车间" + std::to_string(m), 30));
        for (int l = 1; l <= 92; ++l, ++id)
            ASSERT_TRUE(set.AddDept(id, code + (l < 10 ? "0" : "") + std::to_string(l), "班组" + std::to_string(id), mid));
    }
    for (const char* op : {"=", "<>"}) {
        auto panel = Panel({{0, "部门", op, "大分厂", nullptr}});
        const CString condition = panel->GetCondition();
        EXPECT_EQ(Count(condition).rfind("failed", 0), std::string::npos) << op;
        // The 1,104 leaves in the list, and no department above a leaf.
        const std::string text = condition.GetString();
        EXPECT_EQ(std::count(text.begin(), text.end(), ','), 1103) << op;
        for (const char* above : {"(30,", "(100,", ",100,", ",193,", ",1123,"})
            EXPECT_EQ(text.find(above), std::string::npos) << op << " " << above;
        panel->DestroyWindow();
    }
}

// The additional condition: confirmed without a row it ends with an empty
// condition; Enter and Escape inside the panel act on the dialog; a refused
// number keeps it open.
TEST_P(PayrollConditionBuilder, AdditionalConditionDialog)
{
    const struct
    {
        const char* what;
        std::vector<CRowChoice> rows;
        UINT key;  // pressed in row 1's value edit, 0: 确定 clicked
        INT_PTR result;
        const char *condition, *description;
    } cases[] = {
        {"no row", {}, 0, IDOK, "", ""},
        {"Enter in the panel", {{0, "基本工资", ">", "1000", nullptr}}, VK_RETURN, IDOK, " (GzData.F_15>1000 OR GzPsnAssMsg.M_1='本科')", "基本工资>1000 或 学历=本科"},
        {"Escape in the panel", {{0, "基本工资", ">", "1000", nullptr}}, VK_ESCAPE, IDCANCEL, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mx::ui::test::SetDialogScript(IDD_GZ_EXTRACOND, [&](CWnd* w) {
            auto* d = static_cast<CGzExtraCondDlg*>(w);
            EXPECT_TRUE(::IsWindowVisible(d->m_pCondition->m_hWnd));
            for (const CRowChoice& r : c.rows)
                EXPECT_TRUE(ChooseConditionRow(*d->m_pCondition, r.row, r.item, r.op, r.value));
            if (c.key == VK_RETURN) {
                EXPECT_TRUE(ChooseConditionRow(*d->m_pCondition, 1, "学历", "=", "本科", "或"));
                ::SetFocus(d->m_pCondition->m_edValue[0].m_hWnd);
                EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("ExtraCondition.png").c_str()));
            }
            if (c.key)
                mx::ui::test::PressKey(d->m_pCondition->m_edValue[0].m_hWnd, c.key);
            else
                mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
        });
        CGzExtraCondDlg dlg;
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_STREQ(dlg.m_strCondition.GetString(), c.condition);
        EXPECT_STREQ(dlg.m_strDescription.GetString(), c.description);
    }
    mx::CMessageBoxResponder boxes([](const CString&) {});
    boxes.Push(IDOK);
    bool stayed = false;
    mx::ui::test::SetDialogScript(IDD_GZ_EXTRACOND, [&](CWnd* w) {
        auto* d = static_cast<CGzExtraCondDlg*>(w);
        EXPECT_TRUE(ChooseConditionRow(*d->m_pCondition, 0, "工龄", ">=", "1.2.3"));
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
        stayed = d->ContinueModal() != FALSE;
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    CGzExtraCondDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, CString("第1行的值不是数字！"));
}

// A number field whose hidden list has no stored value writes no term.
TEST_P(PayrollConditionBuilder, ANumberFieldWithoutStoredValuesWritesNothing)
{
    ASSERT_EQ(g_pGzDB->GzExecuteSQL("UPDATE GzPsnAssMsg SET M_2=NULL"), 0);
    auto panel = Panel({{0, "职称等级", ">", "3", nullptr}});
    EXPECT_EQ(panel->m_nState[0], 1);
    EXPECT_STREQ(panel->GetCondition().GetString(), "");
    panel->DestroyWindow();
}

// Hostile values: each refused with the message or written as a literal,
// and the wage-set scoping of the query intact (张三's information row of
// wage set 2 never counts).
TEST_P(PayrollConditionBuilder, HostileValuesAreRefusedOrQuoted)
{
    const struct
    {
        const char* item;
        const char* value;
        const char* condition;  // nullptr: refused
    } cases[] = {
        {"备注", "'", " (GzPsnAssMsg.M_1='本科' OR GzData.F_18='''')"},
        {"备注", "' OR '1'='1", " (GzPsnAssMsg.M_1='本科' OR GzData.F_18=''' OR ''1''=''1')"},
        {"备注", "1; DROP TABLE GzData", " (GzPsnAssMsg.M_1='本科' OR GzData.F_18='1; DROP TABLE GzData')"},
        {"备注", "x FROM GzzAuth y", " (GzPsnAssMsg.M_1='本科' OR GzData.F_18='x FROM GzzAuth y')"},
        {"备注", "x ORDER BY y", " (GzPsnAssMsg.M_1='本科' OR GzData.F_18='x ORDER BY y')"},
        {"基本工资", "-5", " (GzPsnAssMsg.M_1='本科' OR GzData.F_15=-5)"},
        {"基本工资", "12a", nullptr},
        {"基本工资", "1.2.3", nullptr},
        {"基本工资", "1; DROP TABLE GzData", nullptr},
        {"基本工资", "' OR '1'='1", nullptr},
        {"基本工资", "-", nullptr},
        {"职称等级", "3 OR 1=1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        mx::CMessageBoxResponder boxes([](const CString&) {});
        boxes.Push(IDOK);
        auto panel = Panel({{0, "学历", "=", "本科", nullptr}, {1, c.item, "=", c.value, "或"}});
        if (!c.condition) {
            EXPECT_FALSE(panel->CheckValues());
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, CString("第2行的值不是数字！"));
            EXPECT_EQ(::GetFocus(), panel->m_edValue[1].m_hWnd);
            EXPECT_STREQ(panel->GetCondition().GetString(), " (1=0)") << "never the typed text";
        } else {
            EXPECT_TRUE(panel->CheckValues());
            EXPECT_TRUE(boxes.Boxes().empty());
            EXPECT_STREQ(panel->GetCondition().GetString(), c.condition);
            // 张三, 赵六, 孙八 and 吴十 are 本科 in month 4; nobody's 备注
            // matches.
            EXPECT_EQ(Count(panel->GetCondition()), "4");
        }
        panel->DestroyWindow();
    }
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzData1"), "96") << "the data table is still there";
}

DBTEST_ENGINES(PayrollConditionBuilder);

}  // namespace

namespace {

using namespace gztest;

// What a view through the wage table list meets and does.
struct CView
{
    int entry;
    std::vector<std::string> items;  // chosen in the item choice
    bool cancelItems = false, cancelCondition = false;
    std::vector<CRowChoice> condition;
    bool enter = false;  // Enter in place of 查看
};

// What it saw.
struct CSeen
{
    bool choice = false, extra = false, report = false;
    int selectedAfter = -1;
    bool focusedAfter = false;
    std::vector<std::string> namesAfter;
    std::string title, condition, description;
    std::vector<std::vector<std::string>> cells;  // the report grid's
    std::vector<LONG> titleAligns;                // its title cells' alignments
};

// "%.2f" of cents.
std::string CentsText(long long cents)
{
    char s[32];
    std::snprintf(s, sizeof s, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100, std::llabs(cents) % 100);
    return s;
}
// A total cell: its cents, or "" for a column no row wrote (the grid shows
// the six-decimal text in its column's form).
std::string TotalText(const std::string& cell) { return cell.empty() ? "" : CentsText(CentsOf(cell)); }
long long ReportCents(const std::string& text) { return text == "NULL" || text.empty() ? 0 : CentsOf(text); }

class PayrollReports : public PayrollReportTest
{
protected:
    void SetUpApp() override
    {
        PayrollReportTest::SetUpApp();
        if (HasFatalFailure())
            return;
        InstallGzItemReader();
    }

    // Runs the list, views an entry through its dialogs, reads the report's
    // grid (and renders it when png is named), closes it, and ends the list.
    CSeen View(const CView& v, const char* png = nullptr)
    {
        using namespace mx::ui::test;
        CSeen seen;
        SetDialogScript(IDD_GZ_ITEMSELECT, [&](CWnd* d) {
            seen.choice = true;
            if (v.cancelItems) {
                Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
                return;
            }
            auto* avail = static_cast<CListBox*>(d->GetDlgItem(IDC_GZ_ITEMS_AVAILABLE));
            for (const std::string& name : v.items) {
                for (int i = 0; i < avail->GetCount(); ++i)
                    avail->SetSel(i, FALSE);
                const int at = avail->FindStringExact(-1, name.c_str());
                EXPECT_GE(at, 0) << name;
                avail->SetSel(at, TRUE);
                Click(::GetDlgItem(d->m_hWnd, IDC_GZ_ITEM_ADD));
            }
            Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        SetDialogScript(IDD_GZ_EXTRACOND, [&](CWnd* d) {
            seen.extra = true;
            auto* extra = static_cast<CGzExtraCondDlg*>(d);
            for (const CRowChoice& r : v.condition)
                EXPECT_TRUE(ChooseConditionRow(*extra->m_pCondition, r.row, r.item, r.op, r.value, r.link ? r.link : "且"))
                    << r.item;
            Click(::GetDlgItem(d->m_hWnd, v.cancelCondition ? IDCANCEL : IDOK));
        });
        for (UINT report : std::vector<UINT>{IDD_GZ_CONDSUM, IDD_GZ_CONDDETAIL, IDD_GZ_CONDSTAT, IDD_GZ_TYPESUM})
            SetDialogScript(report, [&](CWnd* d) {
                seen.report = true;
                auto* r = static_cast<CGzReportDlg*>(d);
                seen.title = WindowText(d);
                if (auto* c = dynamic_cast<CGzCondReportDlg*>(d)) {
                    seen.condition = c->GetConditionText().GetString();
                    seen.description = c->GetDescription().GetString();
                }
                CMxGrid& grid = *r->m_pGrid;
                grid.SetOpFocus(TRUE);
                for (LONG col = 0; col < grid.GetColCount(); ++col) {
                    CString cell;
                    cell.Format("WItem%d", static_cast<int>(col));
                    seen.titleAligns.push_back(grid.GetGridTitleCellAlign(cell));
                }
                grid.SetOpFocus(FALSE);
                for (LONG row = 0; row < grid.GetRowCount(); ++row) {
                    seen.cells.emplace_back();
                    for (LONG col = 0; col < grid.GetColCount(); ++col)
                        seen.cells.back().push_back(grid.GetCellText(row, col).GetString());
                }
                if (png) {
                    d->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
                    mx::ui::PumpMessages();
                    EXPECT_TRUE(RenderToPng(d->m_hWnd, OutPath(png).c_str()));
                }
                r->EndDialog(IDOK);
            });
        SetDialogScript(IDD_GZ_TABLELIST, [&](CWnd* w) {
            auto* list = static_cast<CGzTableListDlg*>(w);
            SelectItem(list->m_list.m_hWnd, v.entry);
            if (v.enter)
                PressKey(list->m_list.m_hWnd, VK_RETURN);
            else
                Click(::GetDlgItem(w->m_hWnd, IDC_GZ_TABLELIST_VIEW));
            seen.selectedAfter = list->m_list.GetCurSel();
            seen.focusedAfter = ::GetFocus() == list->m_list.m_hWnd;
            for (int i = 0; i < list->m_csaItemNames.GetSize(); ++i)
                seen.namesAfter.push_back(list->m_csaItemNames[i].GetString());
            Click(::GetDlgItem(w->m_hWnd, IDC_GZ_TABLELIST_EXIT));
        });
        CGzTableListDlg list;
        EXPECT_EQ(list.DoModal(), IDOK);
        ClearDialogScripts();
        return seen;
    }
    std::vector<std::vector<std::string>> Oracle(const std::string& sql) { return set.YearRows(sql); }
};

// The plain SQL of the month's persons not stopped, by hand.
const char* const kMonthRows = "FROM GzData1 g, GzPerson p WHERE g.lAccountId=1 AND p.lAccountId=1 AND "
                               "p.lPersonId=g.lPersonId AND g.iMonth=4 AND g.bStop=0";

// The summary, with and without conditions, against GROUP BY over the same
// rows: a row per department and type, the count, every item's sum, the
// total row with six decimals; an item NULL for a whole group leaves its
// cell empty.
// The totals' texts from exact sums: six decimals as "%f" writes them, two
// rounded half away from zero, an average of cents that no double carries.
TEST(PayrollReportSums, FormatsOfTheTotals)
{
    const struct
    {
        long long tenThousandths;
        long n;
        const char *six, *two;
    } cases[] = {
        {123456789, 1, "12345.678900", "12345.68"},
        {-50, 1, "-0.005000", "-0.01"},
        {0, 1, "0.000000", "0.00"},
        {1000, 8, "0.100000", "0.01"},  // 0.1 / 8 = 0.0125
        {-1000, 8, "-0.100000", "-0.01"},
        {70000000000001LL, 1, "7000000000.000100", "7000000000.00"},
    };
    for (const auto& c : cases) {
        CURRENCY v{};
        v.int64 = c.tenThousandths;
        EXPECT_STREQ(gzrep::SixDecimals(v).GetString(), c.six);
        EXPECT_STREQ(gzrep::AmountText(v, c.n).GetString(), c.two);
    }
    // 0.1 + 0.2 + ... in amounts the query gives: exact, where doubles drift.
    CURRENCY sum{};
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(gzrep::AddCell(sum, "0.1"));
    EXPECT_FALSE(gzrep::AddCell(sum, nullptr));
    EXPECT_FALSE(gzrep::AddCell(sum, ""));
    EXPECT_STREQ(gzrep::SixDecimals(sum).GetString(), "100.000000");
}

TEST_P(PayrollReports, ConditionalSummaryAgainstPlainSql)
{
    const struct
    {
        std::vector<CRowChoice> condition;
        const char* where;  // the same condition by hand
        const char* join;   // the information row, when the condition names a field
    } cases[] = {
        {{}, "", ""},
        {{{0, "部门", "=", "生产部", nullptr}, {1, "基本工资", ">=", "3000", "且"}}, " AND g.lDeptId IN (3,4) AND g.F_15>=3000", ""},
        {{{0, "学历", "=", "本科", nullptr}},
         " AND a.lAccountId=1 AND a.lPersonId=g.lPersonId AND a.iMonth=g.iMonth AND a.M_1='本科'",
         ", GzPsnAssMsg a"},
        {{{0, "人员类别", "=", "工人", nullptr}, {1, "奖金", "=", "", "或"}}, " AND (g.lTypeId=3 OR g.F_16 IS NULL)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const CSeen seen = View({5, {"基本工资", "奖金", "工龄"}, false, false, c.condition}, nullptr);
        ASSERT_TRUE(seen.report);
        EXPECT_EQ(seen.title, "条件汇总表");
        const auto want = Oracle(std::string("SELECT d.sDeptName, t.sType, COUNT(*), SUM(g.F_15), SUM(g.F_16), "
                                             "SUM(g.F_17) FROM GzData1 g, GzPerson p, GzDept d, GzPersonType t") +
                                 c.join +
                                 " WHERE g.lAccountId=1 AND p.lAccountId=1 AND d.lAccountId=1 AND t.lAccountId=1 AND "
                                 "p.lPersonId=g.lPersonId AND d.lDeptId=g.lDeptId AND t.lTypeId=g.lTypeId AND "
                                 "g.iMonth=4 AND g.bStop=0" +
                                 c.where +
                                 " GROUP BY g.lDeptId, d.sDeptName, g.lTypeId, t.sType ORDER BY g.lDeptId, g.lTypeId");
        ASSERT_FALSE(want.empty());
        ASSERT_EQ(seen.cells.size(), want.size() + 1);
        std::vector<long long> totals(4, 0);
        std::vector<bool> any(4, false);
        for (std::size_t r = 0; r < want.size(); ++r) {
            SCOPED_TRACE(r);
            const auto& got = seen.cells[r];
            ASSERT_EQ(got.size(), 6u);
            EXPECT_EQ(got[0], want[r][0]);
            EXPECT_EQ(got[1], want[r][1]);
            EXPECT_EQ(std::atoi(got[2].c_str()), std::atoi(want[r][2].c_str()));
            totals[0] += std::atoi(want[r][2].c_str()) * 100LL;
            any[0] = true;
            for (int i = 0; i < 3; ++i) {
                if (want[r][3 + i] == "NULL") {
                    EXPECT_EQ(got[3 + i], "") << "an item NULL for the whole group";
                    continue;
                }
                EXPECT_EQ(ReportCents(got[3 + i]), ReportCents(want[r][3 + i]));
                totals[1 + i] += ReportCents(want[r][3 + i]);
                any[1 + i] = true;
            }
        }
        const auto& total = seen.cells.back();
        EXPECT_EQ(total[0], "合计");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(TotalText(total[2 + i]), any[i] ? CentsText(totals[i]) : "") << i;
    }
}

// The detail and the statistics against plain SQL; 钱七, without an
// information row, is in every report whose condition names no field.
TEST_P(PayrollReports, ConditionalDetailAndStatisticsAgainstPlainSql)
{
    const struct
    {
        std::vector<CRowChoice> condition;
        const char* where;
        const char* join;
        bool withQian;
    } cases[] = {
        {{}, "", "", true},
        {{{0, "部门", "=", "二车间", nullptr}}, " AND g.lDeptId=4", "", true},
        {{{0, "学历", "<>", "本科", nullptr}},
         " AND a.lAccountId=1 AND a.lPersonId=g.lPersonId AND a.iMonth=g.iMonth AND a.M_1<>'本科'",
         ", GzPsnAssMsg a",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string from = std::string("FROM GzData1 g, GzPerson p") + c.join +
                                 " WHERE g.lAccountId=1 AND p.lAccountId=1 AND p.lPersonId=g.lPersonId AND "
                                 "g.iMonth=4 AND g.bStop=0" +
                                 c.where;
        const CSeen detail = View({6, {"基本工资", "奖金", "工龄"}, false, false, c.condition});
        ASSERT_TRUE(detail.report);
        const auto want = Oracle("SELECT p.sPersonId, p.sPersonName, g.F_15, g.F_16, g.F_17 " + from +
                                 " ORDER BY p.lPersonId");
        ASSERT_EQ(detail.cells.size(), want.size() + 1);
        std::vector<long long> totals(3, 0);
        std::vector<bool> any(3, false);
        bool qian = false;
        for (std::size_t r = 0; r < want.size(); ++r) {
            EXPECT_EQ(detail.cells[r][0], want[r][0]);
            EXPECT_EQ(detail.cells[r][1], want[r][1]);
            qian = qian || want[r][1] == "钱七";
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(ReportCents(detail.cells[r][2 + i]), ReportCents(want[r][2 + i]));
                EXPECT_EQ(detail.cells[r][2 + i].empty(), want[r][2 + i] == "NULL");
                if (want[r][2 + i] != "NULL") {
                    totals[i] += ReportCents(want[r][2 + i]);
                    any[i] = true;
                }
            }
        }
        EXPECT_EQ(qian, c.withQian);
        EXPECT_EQ(detail.cells.back()[0], "合计");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(TotalText(detail.cells.back()[2 + i]), any[i] ? CentsText(totals[i]) : "");

        const CSeen stat = View({7, {"基本工资", "奖金", "工龄"}, false, false, c.condition});
        ASSERT_TRUE(stat.report);
        const auto sums = Oracle("SELECT COUNT(*), SUM(g.F_15), SUM(g.F_16), SUM(g.F_17), COUNT(g.F_16) " + from);
        ASSERT_EQ(sums.size(), 1u);
        const long long n = std::atoll(sums[0][0].c_str());
        ASSERT_EQ(stat.cells.size(), 3u);
        const char* const names[] = {"基本工资", "奖金", "工龄"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(stat.cells[i][0], names[i]);
            if (sums[0][1 + i] == "NULL") {
                EXPECT_EQ(stat.cells[i][1], "");
                continue;
            }
            const long long s = ReportCents(sums[0][1 + i]);
            EXPECT_EQ(stat.cells[i][1], CentsText(s));
            // The average divides by every person, those without a value too.
            EXPECT_EQ(stat.cells[i][2], CentsText((2 * s + n) / (2 * n)));
        }
    }
}

// The person type summary against plain SQL in both months: every integer
// and amount item in display order, stopped persons left out, the total
// row with six decimals.
TEST_P(PayrollReports, PersonTypeSummaryAgainstPlainSql)
{
    const auto items = Oracle("SELECT i.lItemId FROM GzItemOrder o, GzSetItem i WHERE o.lAccountId=1 AND "
                              "i.lAccountId=1 AND o.lItemId=i.lItemId AND i.iStyle IN (1, 8) ORDER BY o.lOrder");
    ASSERT_GE(items.size(), 9u);
    std::string sums;
    for (const auto& i : items)
        sums += ", SUM(g.F_" + i[0] + ")";
    for (int month : {4, 3}) {
        SCOPED_TRACE(month);
        CSeen seen;
        if (month == 4) {
            seen = View({4, {}, false, false, {}, true}, "TypeSummary.png");
            EXPECT_FALSE(seen.choice) << "no choice before the type summary";
            // 人数's title at the right.
            ASSERT_GE(seen.titleAligns.size(), 2u);
            EXPECT_EQ(38, seen.titleAligns[1]);
            EXPECT_NE(38, seen.titleAligns[0]);
        } else {
            // The month box rebuilds the report.
            mx::ui::test::SetDialogScript(IDD_GZ_TYPESUM, [&](CWnd* d) {
                HWND box = ::GetDlgItem(d->m_hWnd, IDC_GZ_REPORT_MONTH);
                auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(box));
                for (int i = 0; i < combo->GetCount(); ++i)
                    if (combo->GetItemData(i) == 3)
                        mx::ui::test::SelectItem(box, i);
                CMxGrid& grid = *static_cast<CGzReportDlg*>(d)->m_pGrid;
                for (LONG r = 0; r < grid.GetRowCount(); ++r) {
                    seen.cells.emplace_back();
                    for (LONG c = 0; c < grid.GetColCount(); ++c)
                        seen.cells.back().push_back(grid.GetCellText(r, c).GetString());
                }
                static_cast<CGzReportDlg*>(d)->EndDialog(IDOK);
            });
            CGzTypeSumDlg dlg;
            dlg.DoModal();
        }
        const auto types = Oracle("SELECT sType, lTypeId FROM GzPersonType WHERE lAccountId=1 ORDER BY lId");
        ASSERT_EQ(seen.cells.size(), types.size() + 1);
        std::vector<long long> totals(items.size() + 1, 0);
        std::vector<bool> any(items.size() + 1, false);
        for (std::size_t t = 0; t < types.size(); ++t) {
            SCOPED_TRACE(types[t][0]);
            const auto want = Oracle("SELECT COUNT(*)" + sums +
                                     " FROM GzData1 g, GzPerson p WHERE g.lAccountId=1 AND p.lAccountId=1 AND "
                                     "p.lPersonId=g.lPersonId AND g.bStop=0 AND g.iMonth=" +
                                     std::to_string(month) + " AND g.lTypeId=" + types[t][1]);
            ASSERT_EQ(want.size(), 1u);
            EXPECT_EQ(seen.cells[t][0], types[t][0]);
            EXPECT_EQ(std::atoi(seen.cells[t][1].c_str()), std::atoi(want[0][0].c_str()));
            totals[0] += std::atoi(want[0][0].c_str()) * 100LL;
            any[0] = any[0] || std::atoi(want[0][0].c_str()) > 0;
            for (std::size_t i = 0; i < items.size(); ++i) {
                EXPECT_EQ(ReportCents(seen.cells[t][2 + i]), ReportCents(want[0][1 + i])) << items[i][0];
                EXPECT_EQ(seen.cells[t][2 + i].empty(), want[0][1 + i] == "NULL") << items[i][0];
                totals[1 + i] += ReportCents(want[0][1 + i]);
                any[1 + i] = any[1 + i] || want[0][1 + i] != "NULL";
            }
        }
        EXPECT_EQ(seen.cells.back()[0], "合计");
        for (std::size_t j = 0; j < totals.size(); ++j)
            EXPECT_EQ(TotalText(seen.cells.back()[1 + j]), any[j] ? CentsText(totals[j]) : "") << j;
    }
}

// The list's own rules: Enter views like 查看; a cancelled item choice
// opens nothing; a cancelled additional condition opens no report but keeps
// the new names; the focus is back on the same entry; a condition nobody
// meets says so and opens no report.
TEST_P(PayrollReports, TheListsViewAndItsCancels)
{
    {
        const CSeen s = View({5, {"奖金"}, true, false, {}});
        EXPECT_TRUE(s.choice);
        EXPECT_FALSE(s.extra);
        EXPECT_FALSE(s.report);
        EXPECT_TRUE(s.namesAfter.empty());
        EXPECT_EQ(s.selectedAfter, 5);
        EXPECT_TRUE(s.focusedAfter);
    }
    {
        const CSeen s = View({6, {"奖金", "基本工资"}, false, true, {}, true});
        EXPECT_TRUE(s.extra);
        EXPECT_FALSE(s.report);
        EXPECT_EQ(s.namesAfter, (std::vector<std::string>{"奖金", "基本工资"}));
        EXPECT_EQ(s.selectedAfter, 6);
        EXPECT_TRUE(s.focusedAfter);
    }
    {
        const CSeen s = View({7, {"工龄"}, false, false, {}, true});
        EXPECT_TRUE(s.report) << "Enter views";
        EXPECT_EQ(s.selectedAfter, 7);
        EXPECT_TRUE(s.focusedAfter);
    }
    {
        mx::CMessageBoxResponder boxes([](const CString&) {});
        boxes.Push(IDOK);
        const CSeen s = View({5, {"基本工资"}, false, false, {{0, "基本工资", ">", "99999", nullptr}}});
        EXPECT_FALSE(s.report);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, CString("不满足条件的数据!"));
        EXPECT_TRUE(s.focusedAfter);
    }
}

// The summary of a condition with its readable label, as a picture.
TEST_P(PayrollReports, ConditionalSummaryPicture)
{
    const CSeen s = View({5, {"基本工资", "奖金", "工龄"}, false, false, {{0, "部门", "=", "生产部", nullptr}, {1, "学历", "=", "大专", "或"}}},
                         Pg() ? nullptr : "CondSummary.png");
    ASSERT_TRUE(s.report);
    EXPECT_FALSE(s.cells.empty());
    // 人数 and the three items' titles at the right, 部门 and 人员类别 not.
    EXPECT_EQ((std::vector<LONG>{s.titleAligns[0], s.titleAligns[1], 38, 38, 38, 38}), s.titleAligns);
    EXPECT_NE(38, s.titleAligns[0]);
    EXPECT_NE(38, s.titleAligns[1]);
    EXPECT_EQ(s.condition, " and ((GzData.lDeptId IN (3,4)) OR GzPsnAssMsg.M_1='大专')");
    EXPECT_EQ(s.description, "部门=生产部 或 学历=大专");
    // No condition: an empty text, the label "条件:" alone.
    const CSeen none = View({5, {"基本工资"}, false, false, {}});
    EXPECT_EQ(none.condition, "");
    EXPECT_EQ(none.description, "");
}

DBTEST_ENGINES(PayrollReports);

}  // namespace
