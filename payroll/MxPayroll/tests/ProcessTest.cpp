// Guards against a replacement that changes a person twice through an
// expression naming the replaced item, changes or counts a stopped person,
// misses persons without an information row, writes part of a run when a
// formula fails midway, or breaks on a quote; and the wage processing
// window driven from the main window: the month's shown persons, a cell
// with dynamic calculation rewriting the computed cells, the replace
// request message, sorting, locate, and a closed month read-only.
#include <cstdlib>

#include "GzDataFilterDlg.h"
#include "GzLocatePersonDlg.h"
#include "GzWageProcessDlg.h"
#include "MqCwTrans.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

// Three persons of 销售部 with 基本工资 (15, amount) and 备注 (16, text) in
// every month; 王五 stopped in April and May.
bool MakeStaff(payrolltest::CPayrollSet& set)
{
    auto year = [&](const std::string& sql) {
        const LONG id = set.Db().GetAccount();
        set.Db().ClearAccount();
        const bool ok = set.Db().GzExecuteSQL(sql.c_str()) == 0;
        set.Db().SetAccount(id);
        return ok;
    };
    return set.AddDept(2, "02", "销售部") && set.AddPerson(1, "001", "张三", 2) && set.AddPerson(2, "002", "李四", 2) &&
           set.AddPerson(3, "003", "王五", 2) && set.AddItem(15, "基本工资") && set.AddItem(16, "备注", 0) &&
           year("UPDATE GzData1 SET F_15=100*lPersonId") &&
           year("UPDATE GzData1 SET bStop=1 WHERE lPersonId=3 AND iMonth IN (4, 5)") &&
           year("UPDATE GzFormula SET sFormula='基本工资' WHERE lAccountId=1 AND lItemId=10");
}

class PayrollReplace : public PayrollBoundTest
{
protected:
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(MakeStaff(set));
    }
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        PayrollBoundTest::TearDown();
    }
    std::string Values(int item)
    {
        std::string out;
        for (int p = 1; p <= 3; ++p)
            out += (p > 1 ? "/" : "") + set.YearCell("SELECT F_" + std::to_string(item) +
                                                     " FROM GzData1 WHERE iMonth=4 AND lPersonId=" + std::to_string(p));
        return out;
    }
    // Amounts as numbers with two decimals: the engines write money apart.
    std::string Amounts()
    {
        std::string out;
        for (int p = 1; p <= 3; ++p) {
            char text[32];
            std::snprintf(text, sizeof text, "%s%.2f", p > 1 ? "/" : "",
                          std::atof(set.YearCell("SELECT F_15 FROM GzData1 WHERE iMonth=4 AND lPersonId=" +
                                                 std::to_string(p))
                                        .c_str()));
            out += text;
        }
        return out;
    }
};

TEST_P(PayrollReplace, RequestsAsATable)
{
    // 李四 has no information row in April: he is replaced all the same.
    set.Db().ClearAccount();
    ASSERT_EQ(set.Db().GzExecuteSQL("DELETE FROM GzPsnAssMsg WHERE lPersonId=2 AND iMonth=4"), 0);
    set.Db().SetAccount(1);
    static const struct
    {
        const char* condition;
        const char* value;
        LONG item;
        int result, changed;
        const char* error;
        const char* amounts;  // F_15 of the three persons after it
        const char* texts;    // F_16, or nullptr: not checked
    } kCases[] = {
        {"", "基本工资*1.1", 15, 0, 2, "", "110.00/220.00/300.00", nullptr},
        {"GzPerson.sPersonId='001'", "基本工资+0.01", 15, 0, 1, "", "110.01/220.00/300.00", nullptr},
        {"", "O'Brien", 16, 0, 2, "", "110.01/220.00/300.00", "O'Brien/O'Brien/NULL"},
        {"GzDept.sDeptName='销售部'", "没有的项*2", 15, -1, 0, "表达式\"没有的项\"错误！", "110.01/220.00/300.00", nullptr},
        {"GzPerson.sPersonId='999'", "1", 15, 0, 0, "没有可替换的人员！", "110.01/220.00/300.00", nullptr},
        {"", "1", 12, -1, 0, "", "110.01/220.00/300.00", nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.condition) + " " + c.value);
        int changed = -1;
        CString error;
        EXPECT_EQ(GzReplaceItem({c.condition, c.value, c.item}, changed, error), c.result);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Amounts(), c.amounts);
        if (c.texts) {
            EXPECT_EQ(Values(16), c.texts);
        }
    }
    // A failure at any statement of the run writes nothing.
    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE(k);
        int changed = 0;
        CString error;
        CMqCwTrans::FailStatement(k);
        const int rc = GzReplaceItem({"", "7", 15}, changed, error);
        CMqCwTrans::FailStatement(0);
        if (rc == 0)
            break;
        EXPECT_EQ(Amounts(), "110.01/220.00/300.00");
        ASSERT_LT(k, 6);
    }
    EXPECT_EQ(k, 3);  // the one update of both persons and the commit failed once
    EXPECT_EQ(Amounts(), "7.00/7.00/300.00");
}

class PayrollProcessWindow : public PayrollAppTest
{
protected:
    void RunWindow(const std::function<void(CGzWageProcessDlg&)>& script)
    {
        CRun run;
        ScriptSupervisor(run);
        bool shown = false;
        mx::ui::test::SetDialogScript(IDD_GZ_WAGEPROCESS, [&](CWnd* w) {
            shown = true;
            script(*static_cast<CGzWageProcessDlg*>(w));
            w->SendMessage(WM_COMMAND, ID_GZ_CLOSE, 0);
        });
        Run(run, [&](CGzMainDlg& d) {
            ASSERT_TRUE(OpenWageSet(set));
            set.Set().Settings().Exec("UPDATE zAccountM SET sDept='222' WHERE lId=1");
            d.SendMessage(WM_GZ_HOTAREA, kGzCmdProcess, 0);
        });
        EXPECT_TRUE(shown);
        EXPECT_TRUE(run.boxes.empty()) << (run.boxes.empty() ? "" : run.boxes[0]);
    }
    std::string Cell(const std::string& sql) { return set.YearCell(sql); }
};

TEST_P(PayrollProcessWindow, EditReplaceSortLocate)
{
    ASSERT_TRUE(MakeStaff(set));
    RunWindow([&](CGzWageProcessDlg& d) {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // 王五 is stopped in May: two rows; four fixed columns, then the items.
        ASSERT_EQ(d.m_grid.GetRowCount(), 2);
        EXPECT_EQ(d.m_grid.GetCellText(1, 1), "李四");
        EXPECT_EQ(d.m_grid.GetCellText(1, 2), "销售部");
        const LONG pay = d.FindItemColumn(15), gross = d.FindItemColumn(10), net = d.FindItemColumn(12);
        ASSERT_GT(pay, 3);
        ASSERT_GT(gross, 3);
        EXPECT_EQ(d.m_grid.GetCellText(1, pay), "200.00");
        EXPECT_EQ(d.FindPersonRow(3), -1);
        EXPECT_EQ(d.m_status.GetPaneText(1), "当前人数: 2");

        // System items never open; an item cell stores and, with dynamic
        // calculation on, the person's computed cells follow.
        d.OnCellDblClick(0, 0, gross);
        EXPECT_TRUE(d.m_grid.GetReadOnly());
        d.OnCellDblClick(0, 0, pay);
        EXPECT_FALSE(d.m_grid.GetReadOnly());
        d.OnCellEditing(0, pay);
        d.m_grid.SetCellText(0, pay, "1234.5");
        d.OnCellEdited(0, pay, "1234.5");
        EXPECT_DOUBLE_EQ(std::atof(Cell("SELECT F_15 FROM GzData1 WHERE lPersonId=1 AND iMonth=5").c_str()), 1234.5);
        EXPECT_EQ(d.m_grid.GetCellText(0, gross), "1234.50");
        const double tax = std::atof(Cell("SELECT F_1 FROM GzData1 WHERE lPersonId=1 AND iMonth=5").c_str());
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", 1234.5 - tax);
        EXPECT_EQ(d.m_grid.GetCellText(0, net), text);
        // Not a number: the old text back, nothing written.
        d.OnCellEditing(0, pay);
        d.OnCellEdited(0, pay, "12x");
        EXPECT_EQ(d.m_grid.GetCellText(0, pay), "1234.50");
        EXPECT_DOUBLE_EQ(std::atof(Cell("SELECT F_15 FROM GzData1 WHERE lPersonId=1 AND iMonth=5").c_str()), 1234.5);

        // The replace request of the data replace dialog.
        GzReplaceRequest request{"", "基本工资+1", 15};
        boxes.Push(IDOK);
        EXPECT_EQ(d.SendMessage(WM_GZ_PROCESS_REQUEST, reinterpret_cast<WPARAM>(&request), 2), 0);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "共替换了2个人员");
        EXPECT_EQ(d.m_grid.GetCellText(0, pay), "1235.50");
        EXPECT_EQ(d.m_grid.GetCellText(1, pay), "201.00");
        EXPECT_DOUBLE_EQ(std::atof(Cell("SELECT F_15 FROM GzData1 WHERE lPersonId=3 AND iMonth=5").c_str()), 300);

        // The same through the menu: 数据替换's dialog sends it here and
        // stays open; 数据筛选's condition restricts the rows shown.
        {
            mx::CMessageBoxResponder inner([](const CString& p) { ADD_FAILURE() << p.GetString(); });
            mx::ui::test::SetDialogScript(IDD_GZ_DATAREPLACE, [&](CWnd* w) {
                mx::ui::test::TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_REPLACE_VALUE), "基本工资+1");
                mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
                mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
            });
            inner.Push(IDOK);
            d.SendMessage(WM_COMMAND, ID_GZ_PROCESS_REPLACE, 0);
            mx::ui::test::ClearDialogScripts();
            ASSERT_EQ(inner.Boxes().size(), 1u);
            EXPECT_EQ(inner.Boxes()[0].text, "共替换了2个人员");
            EXPECT_EQ(d.m_grid.GetCellText(0, pay), "1236.50");
            EXPECT_DOUBLE_EQ(std::atof(Cell("SELECT F_15 FROM GzData1 WHERE lPersonId=2 AND iMonth=5").c_str()), 202);
            mx::ui::test::SetDialogScript(IDD_GZ_DATAFILTER, [&](CWnd* w) {
                EXPECT_TRUE(
                    ChooseConditionRow(*static_cast<CGzDataFilterDlg*>(w)->m_pCondition, 0, "基本工资", ">", "1000"));
                mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
            });
            d.SendMessage(WM_COMMAND, ID_GZ_PROCESS_DATAFILTER, 0);
            mx::ui::test::ClearDialogScripts();
            ASSERT_EQ(d.m_grid.GetRowCount(), 1);
            EXPECT_EQ(d.m_grid.GetCellText(0, pay), "1236.50");
            mx::ui::test::SetDialogScript(IDD_GZ_DATAFILTER, [&](CWnd* w) {
                mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));  // the empty condition: every row
            });
            d.SendMessage(WM_COMMAND, ID_GZ_PROCESS_DATAFILTER, 0);
            mx::ui::test::ClearDialogScripts();
            ASSERT_EQ(d.m_grid.GetRowCount(), 2);
        }

        // A column head sorts one way, then the other.
        d.OnColumnHeadClick(1);
        const CString first = d.m_grid.GetCellText(0, 1);
        d.OnColumnHeadClick(1);
        EXPECT_NE(d.m_grid.GetCellText(0, 1), first);
        EXPECT_TRUE(mx::ui::test::RenderToPng(d.m_hWnd, OutPath("WageProcess.png").c_str()));
        EXPECT_EQ(4, d.m_grid.GetFixedColCount()) << "the person's columns stay in sight";

        // Locate: 李四 by person; by department and type the first data row
        // of 销售部 is 王五's (March), whom the window does not show.
        int step = 0;
        mx::ui::test::SetDialogScript(IDD_GZ_LOCATE, [&](CWnd* w) {
            auto* l = static_cast<CGzLocatePersonDlg*>(w);
            if (step++ == 0) {
                ASSERT_EQ(l->m_lower.GetCount(), 3);
                for (int i = 0; i < l->m_lower.GetCount(); ++i)
                    if (l->m_lower.GetItemData(i) == 2)
                        l->m_lower.SetCurSel(i);
                mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
                return;
            }
            mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDC_GZ_LOCATE_BYDEPT));
            EXPECT_EQ(l->m_depts.GetCount(), 1);
            mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
            EXPECT_TRUE(::IsWindow(w->m_hWnd));
            mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        });
        const LONG li = d.FindPersonRow(2);
        d.SendMessage(WM_COMMAND, ID_GZ_PROCESS_LOCATE, 0);
        EXPECT_EQ(d.m_grid.GetCurrentRow(), li);
        boxes.Push(IDOK);
        // 王五 first: his rows come first by month once 张三's and 李四's
        // early months are another type.
        set.Db().ClearAccount();
        set.Db().GzExecuteSQL("UPDATE GzData1 SET lTypeId=7 WHERE lPersonId<>3 AND iMonth<5");
        set.Db().SetAccount(1);
        d.SendMessage(WM_COMMAND, ID_GZ_PROCESS_LOCATE, 0);
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(boxes.Boxes()[1].text, "没有符合条件的人员！");
    });
}

// The month's recalculation writes each computed value into the cell of
// its person and item, wherever sorting has put the person's row.
TEST_P(PayrollProcessWindow, RecalculationFillsEachPersonsCells)
{
    ASSERT_TRUE(MakeStaff(set));
    RunWindow([&](CGzWageProcessDlg& d) {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        ASSERT_EQ(d.m_grid.GetRowCount(), 2);
        // Persons in the other order than their ids, then new amounts that
        // only a recalculation brings into the computed columns.
        d.OnColumnHeadClick(0);
        if (d.m_grid.GetRowData(0) == 1)
            d.OnColumnHeadClick(0);
        ASSERT_EQ(d.m_grid.GetRowData(0), 2);
        set.Db().ClearAccount();
        ASSERT_EQ(set.Db().GzExecuteSQL("UPDATE GzData1 SET F_15=1000+7*lPersonId, F_10=NULL, F_12=NULL"), 0);
        set.Db().SetAccount(1);
        d.SendMessage(WM_COMMAND, ID_GZ_PROCESS_RECALC, 0);
        for (const LONG item : {10L, 12L}) {
            const LONG col = d.FindItemColumn(item);
            ASSERT_GT(col, 3);
            for (LONG r = 0; r < d.m_grid.GetRowCount(); ++r) {
                SCOPED_TRACE(std::to_string(item) + " row " + std::to_string(r));
                char text[32];
                std::snprintf(text, sizeof text, "%.2f",
                              std::atof(Cell("SELECT F_" + std::to_string(item) + " FROM GzData1 WHERE iMonth=5 AND "
                                                                                  "lPersonId=" +
                                             std::to_string(d.m_grid.GetRowData(r)))
                                            .c_str()));
                EXPECT_EQ(d.m_grid.GetCellText(r, col), text);
            }
        }
        EXPECT_EQ(d.m_grid.GetCellText(0, d.FindItemColumn(10)), "1014.00");
    });
}

// A number item 1 wide (加班天数) is still a column as wide as its heading,
// in which its two-digit value shows whole.
TEST_P(PayrollProcessWindow, ANarrowItemIsAReadableColumn)
{
    ASSERT_TRUE(MakeStaff(set));
    ASSERT_TRUE(set.AddItem(17, "加班天数", 1));
    set.Db().ClearAccount();
    ASSERT_EQ(set.Db().GzExecuteSQL("UPDATE GzSetItem SET lLength=1 WHERE lItemId=17"), 0);
    ASSERT_EQ(set.Db().GzExecuteSQL("UPDATE GzData1 SET F_17=15"), 0);
    set.Db().SetAccount(1);
    RunWindow([&](CGzWageProcessDlg& d) {
        const LONG col = d.FindItemColumn(17);
        ASSERT_GT(col, 3);
        EXPECT_EQ(d.m_grid.GetCellText(0, col), "15");
        CClientDC dc(CWnd::FromHandle(d.m_grid.m_hWnd));
        CFont font;
        font.CreatePointFont(90, "宋体");
        CFont* old = dc.SelectObject(&font);
        EXPECT_GE(d.m_grid.GetColumnWidth(col), dc.GetTextExtent("加班天数").cx + 4);
        EXPECT_GE(d.m_grid.GetColumnWidth(col), dc.GetTextExtent(d.m_grid.GetCellDisString(0, col)).cx + 4);
        dc.SelectObject(old);
        d.m_grid.EnsureVisible(0, col);
        EXPECT_TRUE(mx::ui::test::RenderToPng(d.m_hWnd, OutPath("WageProcessNarrowItem.png").c_str()));
    });
}

TEST_P(PayrollProcessWindow, AClosedMonthIsReadOnly)
{
    ASSERT_TRUE(MakeStaff(set));
    ASSERT_TRUE(Exec("UPDATE GzAccount SET dOperateTime='2003-06-01 00:00:00' WHERE lId=1"));
    RunWindow([&](CGzWageProcessDlg& d) {
        EXPECT_TRUE(d.m_bClosed);
        for (UINT id : {ID_GZ_PROCESS_SETTINGS, ID_GZ_PROCESS_REPLACE, ID_GZ_PROCESS_RECALC})
            EXPECT_TRUE(d.m_menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
        const LONG pay = d.FindItemColumn(15);
        d.OnCellDblClick(0, 0, pay);
        EXPECT_TRUE(d.m_grid.GetReadOnly());
        GzReplaceRequest request{"", "1", 15};
        EXPECT_EQ(d.SendMessage(WM_GZ_PROCESS_REQUEST, reinterpret_cast<WPARAM>(&request), 2), -1);
        EXPECT_DOUBLE_EQ(std::atof(Cell("SELECT F_15 FROM GzData1 WHERE lPersonId=1 AND iMonth=5").c_str()), 100);
    });
}

// The tool bar and the pop-up menu are the menu's commands with its
// states: a closed month greys 设置 and 替换 in the bar and the edit entries
// in the pop-up; in an open one 查找 opens locate and the pop-up's choice
// switches dynamic calculation off.
TEST_P(PayrollProcessWindow, ToolBarAndPopupFollowTheMenu)
{
    ASSERT_TRUE(MakeStaff(set));
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        ASSERT_TRUE(Exec(std::string("UPDATE GzAccount SET dOperateTime='2003-0") + (closed ? "6" : "1") +
                         "-01 00:00:00' WHERE lId=1"));
        bool located = false;
        mx::ui::test::SetDialogScript(IDD_GZ_LOCATE, [&](CWnd* w) {
            located = true;
            w->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        RunWindow([&](CGzWageProcessDlg& d) {
            ExpectBarFollowsMenu(d.m_toolBar, kGzProcessToolBar, 11, d.m_menu);
            EXPECT_EQ(d.m_toolBar.IsButtonEnabled(ID_GZ_PROCESS_REPLACE) == 0, closed);
            EXPECT_EQ(PopupItems(d.m_menu, {1, 2}),
                      std::string(closed ? "工资设置(&S)-,数据替换(&T)-,重新计算(&R)-," : "工资设置(&S),数据替换(&T),重新计算(&R),") +
                          "动态计算(&D)+,|项目过滤(&G),人员查找(&D),数据筛选(&X),数据刷新(&Y),|");
            if (closed)
                return;
            ClickBarButton(d.m_toolBar, ID_GZ_PROCESS_LOCATE);
            EXPECT_TRUE(located);
            mx::ui::test::QueuePopupMenuAnswer(ID_GZ_PROCESS_DYNAMIC);
            realinput::MouseRightClick(d.m_grid.m_hWnd, 40, 40);
            mx::ui::PumpMessages();
            EXPECT_FALSE(d.m_bDynamic);
            EXPECT_FALSE(d.m_menu.GetMenuState(ID_GZ_PROCESS_DYNAMIC, MF_BYCOMMAND) & MF_CHECKED);
        });
    }
}

DBTEST_ENGINES(PayrollReplace);
DBTEST_ENGINES(PayrollProcessWindow);

}  // namespace
