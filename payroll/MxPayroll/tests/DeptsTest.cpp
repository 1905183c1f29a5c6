// Guards against a department choice that writes GzDept piecewise (a stop
// left departments missing), loses the ledger's ids, writes a subtree twice,
// or lets a department with staff, or a department under a parent with
// staff, be changed. The ledger holds 行政部 01, 销售部 02 and 华东组 0201
// under 销售部; the code levels are 2, 2, 2.
#include "GzBasicSetPanel.h"
#include "GzDeptManageDlg.h"
#include "MqCwTrans.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

class PayrollDepts : public PayrollBoundTest
{
protected:
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        PayrollBoundTest::TearDown();
    }
    // The wage set's departments as "lDeptId code name link;...".
    std::string Stored()
    {
        std::string out;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        g_pGzDB->ClearAccount();
        g_pGzDB->GzGetData("SELECT lId, lDeptId, sDeptId, sDeptName, lLinkId FROM GzDept WHERE lAccountId = 1 ORDER BY "
                           "sDeptId",
                           cells, cols, rows);
        g_pGzDB->SetAccount(1);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c)
                out += std::string(c ? " " : "") + (cells[r * cols + c] ? cells[r * cols + c] : "NULL");
            out += ";";
        }
        g_pGzDB->GzReleaseBuffer(cells, cols, rows);
        return out;
    }
    static std::vector<bool> Checks(const CGzDeptChoice& c)
    {
        std::vector<bool> out;
        for (const auto& d : c.depts)
            out.push_back(d.checked);
        return out;
    }
};

TEST_P(PayrollDepts, ChoiceRulesAndOneTransaction)
{
    CGzDeptChoice c;
    ASSERT_TRUE(c.Load());
    ASSERT_EQ(c.depts.size(), 3u);
    EXPECT_EQ(Checks(c), (std::vector<bool>{false, false, false}));
    // Checking the group checks its department; the ledger's ids stay.
    EXPECT_EQ(c.Toggle(2), "");
    EXPECT_EQ(Checks(c), (std::vector<bool>{false, true, true}));
    CString error;
    ASSERT_TRUE(c.Save(false, error)) << error.GetString();
    const std::string two = "2 2 02 销售部 0;3 3 0201 华东组 2;";
    EXPECT_EQ(Stored(), two);

    // A failure at any statement of the rewrite keeps the departments as
    // they were.
    CGzDeptChoice all;
    ASSERT_TRUE(all.Load());
    all.CheckAll();
    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE(k);
        CMqCwTrans::FailStatement(k);
        const BOOL saved = all.Save(false, error);
        CMqCwTrans::FailStatement(0);
        if (saved)
            break;
        EXPECT_EQ(Stored(), two);
        ASSERT_LT(k, 10);
    }
    EXPECT_EQ(k, 6);  // each of the delete, three inserts and the commit failed once
    EXPECT_EQ(Stored(), "1 1 01 行政部 0;" + two);

    // A checked department brings the departments below it, once each.
    CGzDeptChoice top;
    ASSERT_TRUE(top.Load());
    EXPECT_EQ(Checks(top), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(top.Toggle(2), "");
    EXPECT_EQ(top.Toggle(0), "");
    EXPECT_EQ(Checks(top), (std::vector<bool>{false, true, false}));
    ASSERT_TRUE(top.Save(true, error));
    EXPECT_EQ(Stored(), two);

    // Staff in 销售部: it cannot be unchecked, nor can a department be
    // added under it.
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 2));
    CGzDeptChoice staffed;
    ASSERT_TRUE(staffed.Load());
    EXPECT_EQ(staffed.Toggle(1), "部门已经被使用,不能取消选择!");
    EXPECT_TRUE(staffed.depts[1].checked);
    // 华东组 without staff may be unchecked; checking it again is refused
    // while its parent has staff.
    EXPECT_EQ(staffed.Toggle(2), "");
    EXPECT_EQ(staffed.Toggle(2), "上级部门下有职工, 不可增加!");
    EXPECT_FALSE(staffed.depts[2].checked);
}

class PayrollDeptWindow : public PayrollAppTest
{
};

TEST_P(PayrollDeptWindow, FromThePanel)
{
    CRun run;
    ScriptSupervisor(run);
    std::size_t items = 0;
    mx::ui::test::SetDialogScript(IDD_GZ_BASICSET, [](CWnd* w) {
        w->SendMessage(WM_GZ_PANELAREA, kGzSetDepartments, 0);
        w->SendMessage(WM_GZ_PANELAREA, kGzSetClose, 0);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_DEPTMANAGE, [&](CWnd* w) {
        auto* d = static_cast<CGzDeptManageDlg*>(w);
        items = d->m_items.size();
        d->ToggleItem(0);
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDC_GZ_DEPT_SUB));
        d->ToggleItem(1);
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("Departments.png").c_str()));
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        set.Set().Settings().Exec("UPDATE zAccountM SET sDept='222' WHERE lId=1");
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdSettings, 0);
    });
    EXPECT_EQ(items, 3u);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzDept WHERE lAccountId = 1"), "3");
}

DBTEST_ENGINES(PayrollDepts);
DBTEST_ENGINES(PayrollDeptWindow);

}  // namespace
