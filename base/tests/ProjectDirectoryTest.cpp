// Guards the project directory against a class lost between its tabs, class
// commands left on where no class is shown, a class with items deleted, a
// delete that leaves its table, rows or locks behind, and a wizard opened
// with no account to link.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BaseCommands.h"
#include "BaseDbTest.h"
#include "CommonDialogs.h"
#include "MxERPLogin.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "ProjectMDirectoryDlg.h"
#include "ProjectTables.h"
#include "Report.h"
#include "RptPdfText.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;

class ProjectDirectoryTest : public basedbtest::CLoggedInTest
{
protected:
    ProjectDirectoryTest() { mx::ui::InitApplication(); }
    void SetUpSet() override
    {
        // Class 05 "道路" without items, linked to 6001.
        Exec("DELETE FROM ProjCodes WHERE lCodeId = (SELECT lId FROM Code WHERE sCode = '6001')");
        Exec("UPDATE ABIdTable SET lLastId = 5 WHERE sTable = 'ProjClass'");
        project::CClassWrite w;
        w.sName = "道路";
        w.accounts = {std::stoi(Cell("SELECT lId FROM Code WHERE sCode = '6001'"))};
        w.columns = project::FixedColumns();
        CString code, error;
        ASSERT_EQ(0, project::WriteClass(w, code, error)) << error.GetString();
    }
    void TearDownSet() override { t::ClearDialogScripts(); }

    void Run(const std::function<void(CProjectMDirectoryDlg&)>& script)
    {
        CProjectMDirectoryDlg dlg;
        t::SetDialogScript(CProjectMDirectoryDlg::IDD, [&](CWnd* d) {
            script(dlg);
            d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        t::ClearDialogScripts();
    }
    bool LocksFree()
    {
        MqCwDBInfo* mine = CMqCwDB::DBCurrDB();
        MqCwDBInfo* other = nullptr;
        if (!g_pDB->DBNetOpen(other, m_set.YearName().c_str(), GetProductKey().GetString()))
            return false;
        g_pDB->DBSelect(mine);
        const CString names = CMqCwDB::SQLLockNames("Code ProjClass ProjCodes ProjItems");
        const bool locked = other->lpDB->Lock(names.GetString(), 2, 1) != 0;
        if (locked)
            other->lpDB->UnLock(names.GetString(), 2);
        g_pDB->DBClose(other);
        g_pDB->DBSelect(mine);
        return locked;
    }
};

void ClickTab(CProjectMDirectoryDlg& d, int tab)
{
    CRect r;
    d.m_tab.GetItemRect(tab, &r);
    t::MouseClick(d.m_tab.m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
    if (d.m_nTab != tab)  // a tab control that only selects on its own notification
        d.SelectTab(tab);
}

using basedbtest::Texts;

// The class chosen on one tab is the class of the next; the class commands
// are on the first tab only.
TEST_P(ProjectDirectoryTest, TabsCarryTheClass)
{
    Run([&](CProjectMDirectoryDlg& d) {
        CProjectMDirPage* first = d.m_pPages[0];
        ASSERT_EQ(2, first->m_cmbClass.GetCount());
        auto* accounts = static_cast<CListBox*>(first->GetDlgItem(4000));
        EXPECT_EQ(1, accounts->GetCount()) << "工程 keeps 5001";
        first->m_cmbClass.SetCurSel(1);
        first->SendMessage(WM_COMMAND, MAKEWPARAM(2211, CBN_SELCHANGE), 0);
        CString text;
        accounts->GetText(0, text);
        EXPECT_EQ(0, text.Find("[6001]"));
        ClickTab(d, 2);
        EXPECT_EQ(1, d.m_pPages[2]->m_cmbClass.GetCurSel());
        EXPECT_EQ(0, static_cast<CProjectMDirPage3*>(d.m_pPages[2])->m_grid.GetRowCount());
        EXPECT_FALSE(d.m_pToolBar->IsButtonEnabled(ID_MXCMD_DELETE));
        d.m_pPages[2]->m_cmbClass.SetCurSel(0);
        d.m_pPages[2]->SendMessage(WM_COMMAND, MAKEWPARAM(2211, CBN_SELCHANGE), 0);
        auto& items = static_cast<CProjectMDirPage3*>(d.m_pPages[2])->m_grid;
        EXPECT_EQ(2, items.GetRowCount());
        EXPECT_EQ(CString("一号工程"), items.GetCellText(0, 1));
        ClickTab(d, 1);
        EXPECT_EQ(0, d.m_pPages[1]->m_cmbClass.GetCurSel());
        ClickTab(d, 0);
        EXPECT_EQ(0, first->m_cmbClass.GetCurSel());
        EXPECT_TRUE(d.m_pToolBar->IsButtonEnabled(ID_MXCMD_DELETE));
        mx::ui::PumpMessages();
        if (GetParam() == localsql::EngineKind::Sqlite) {
            EXPECT_TRUE(t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/ProjectDirectory.png").c_str()));
        }
    });
}

// A class with items stays; an empty class goes with its table and rows,
// and leaves no lock.
TEST_P(ProjectDirectoryTest, DeleteClass)
{
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    boxes.Push(IDOK);  // used
    boxes.Push(IDOK);  // the question
    Run([&](CProjectMDirectoryDlg& d) {
        d.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);  // 工程, with items
        d.m_pPages[0]->m_cmbClass.SetCurSel(1);
        d.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
        EXPECT_EQ(1, d.m_pPages[0]->m_cmbClass.GetCount());
    });
    EXPECT_EQ("该项目大类已使用,不能删除!|确认删除项目大类: “道路” 吗?这将导致该项目大类的有关信息全部删除!", Texts(boxes));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM ProjClass WHERE sItemId = '05'"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM ProjCodes WHERE sItemId = '05'"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM ProjItems WHERE sItemId = '05'"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM ProjClass WHERE sItemId = '01'"));
    EXPECT_NE(0, m_set.Year().ExecuteSQL("SELECT COUNT(*) FROM ProjItems05")) << "the table is gone";
    EXPECT_TRUE(LocksFree());
}

// No free project account: no wizard. The first tab's accounts print.
TEST_P(ProjectDirectoryTest, InsertWithoutAccountsAndPrint)
{
    ::setenv("MX_PRINT_FOLDER", (t::OutputFolder() + "/print").c_str(), 1);
    IsShowPrintDlg(0);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    boxes.Push(IDOK);
    const std::string before = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    Run([&](CProjectMDirectoryDlg& d) {
        d.SendMessage(WM_COMMAND, ID_MXCMD_ADD);
        d.SendMessage(WM_COMMAND, ID_MXCMD_PRINT);
    });
    t::SetCommonDialogAnswer(nullptr);
    EXPECT_EQ("没有可选的核算科目,不能产生新的项目大类!", Texts(boxes));
    const std::string pdf = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    ASSERT_NE(before, pdf);
    std::string text;
    for (const std::string& page : rpttest::PdfPages(pdf))
        text += page;
    for (const char* want : {"工程相关科目", "序号", "科目名称", "[5001]"})
        EXPECT_NE(std::string::npos, text.find(want)) << want << "\n"
                                                      << text;
}

DBTEST_ENGINES(ProjectDirectoryTest);

}  // namespace
