// Guards against wage reports whose figures differ from plain SQL over the
// same rows, that lose a person without an additional-information row, and
// a report staff that is not what the report tests rely on.
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "GzConditionDlg.h"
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

GZ_ENGINES(PayrollReportStaff);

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
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDC_GZ_TABLELIST_EXIT));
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
    EXPECT_TRUE(run.boxes.empty());
}

GZ_ENGINES(PayrollTableList);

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
    void SetUp() override
    {
        PayrollReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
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
        {{{0, "部门", "=", "生产部", nullptr}}, " (( GzData.lDeptId=3 OR  GzData.lDeptId=4))", "部门=生产部"},
        {{{0, "部门", "<>", "生产部", nullptr}}, " (( GzData.lDeptId<>3 AND  GzData.lDeptId<>4))", "部门<>生产部"},
        {{{0, "部门", "=", "行政部", nullptr}}, " (( GzData.lDeptId=1))", "部门=行政部"},
        // Through the intermediate 销售一部 to its leaves.
        {{{0, "部门", "=", "销售部", nullptr}}, " (( GzData.lDeptId=7 OR  GzData.lDeptId=8))", "部门=销售部"},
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

GZ_ENGINES(PayrollConditionBuilder);

}  // namespace
