// Guards the division-of-labour window against boxes and leaves out of step
// with the stored rights string, group and single rights stored wrongly,
// an operator added without his hash, and a printout that shows rights the
// operator does not hold.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ChartTestSupport.h"
#include "CommonDialogs.h"
#include "Controls.h"
#include "DivideWDlg.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "OperatorDlg.h"
#include "RptPdfText.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;

std::string WinText(HWND h)
{
    char buf[256] = {};
    ::GetWindowText(h, buf, sizeof buf);
    return buf;
}
using charttest::CChartDbTest;
using namespace mx::setting;

class DivideWTest : public CChartDbTest
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        ASSERT_NO_FATAL_FAILURE(CChartDbTest::SetUp());
    }
    void TearDown() override
    {
        t::ClearDialogScripts();
        t::SetCommonDialogAnswer(nullptr);
    }
    void Run(const std::function<void(CDivideWDlg&)>& script)
    {
        CDivideWDlg dlg(nullptr);
        t::SetDialogScript(CDivideWDlg::IDD, [&](CWnd* d) {
            script(dlg);
            d->SendMessage(WM_COMMAND, 50010);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        t::ClearDialogScripts();
    }
    std::string Auth(int id) { return Cell("SELECT sAuthId FROM UserAuth WHERE lUserId = " + std::to_string(id)); }
    static UINT BoxState(CWnd& d, UINT id) { return d.IsDlgButtonChecked(static_cast<int>(id)); }
    static void ClickBox(CWnd& d, UINT id) { t::Click(::GetDlgItem(d.m_hWnd, static_cast<int>(id))); }
    static std::string Leaves(CDivideWDlg& d, const char* name)
    {
        std::string s;
        for (HTREEITEM h = d.m_tree.GetRootItem(); h; h = d.m_tree.GetNextSiblingItem(h))
            if (d.m_tree.GetItemText(h) == name)
                for (HTREEITEM c = d.m_tree.GetChildItem(h); c; c = d.m_tree.GetNextSiblingItem(c))
                    s += (s.empty() ? "" : " ") + std::string(d.m_tree.GetItemText(c).GetString());
        return s;
    }
};

TEST_P(DivideWTest, GroupAndSingleRightsFollowTheBoxes)
{
    Run([&](CDivideWDlg& d) {
        EXPECT_EQ("主管", Leaves(d, "主管"));
        EXPECT_EQ("个人往来", Leaves(d, "张三"));
        ASSERT_TRUE(d.SelectOperator("张三"));
        EXPECT_EQ(UINT(BST_INDETERMINATE), BoxState(d, 8038));  // two of seven
        EXPECT_EQ(UINT(BST_UNCHECKED), BoxState(d, 8056));
        ClickBox(d, 8056);  // 凭证 granted whole
        EXPECT_EQ("个人往来 凭证", Leaves(d, "张三"));
        EXPECT_EQ(std::string(9, 'Y'), Auth(2).substr(47, 9));
        // The group view: nine rights, all ticked; withdrawing one makes
        // the group partial and the string follows right by right.
        for (HTREEITEM h = d.m_tree.GetChildItem(d.m_tree.GetSelectedItem()); h; h = d.m_tree.GetNextSiblingItem(h))
            if (d.m_tree.GetItemText(h) == "凭证")
                d.m_tree.SelectItem(h);
        EXPECT_EQ(9, d.SelectedGroup());
        EXPECT_EQ("制单", std::string(WinText(::GetDlgItem(d.m_hWnd, 8038))));
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(d.m_hWnd, 8046)));   // ninth box
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d.m_hWnd, 8056)));  // tenth hidden
        ClickBox(d, 8039);                                              // 审核 withdrawn
        EXPECT_EQ("YNYYYYYYY", Auth(2).substr(47, 9));
        ClickBox(d, 8039);  // indeterminate is skipped: ticked again
        EXPECT_EQ(std::string(9, 'Y'), Auth(2).substr(47, 9));
        // Withdrawing every right removes the leaf and returns to the operator.
        for (UINT id : {8038u, 8039u, 8040u, 8041u, 8042u, 8043u, 8044u, 8045u, 8046u})
            ClickBox(d, id);
        EXPECT_EQ("个人往来", Leaves(d, "张三"));
        EXPECT_EQ(-1, d.SelectedGroup());
        EXPECT_EQ(std::string(9, 'N'), Auth(2).substr(47, 9));
        // A partial group clicked is cleared, its leaf goes; clicked again it
        // is granted whole.
        ClickBox(d, 8038);
        EXPECT_EQ(UINT(BST_UNCHECKED), BoxState(d, 8038));
        EXPECT_EQ("", Leaves(d, "张三"));
        EXPECT_EQ(std::string(7, 'N'), Auth(2).substr(0, 7));
        ClickBox(d, 8038);
        EXPECT_EQ(UINT(BST_CHECKED), BoxState(d, 8038));
        EXPECT_EQ(std::string(7, 'Y'), Auth(2).substr(0, 7));
        EXPECT_EQ(std::string(255 - 82, 'N'), Auth(2).substr(82));
        // The supervisor's boxes are ticked and disabled.
        ASSERT_TRUE(d.SelectOperator("主管"));
        EXPECT_EQ(UINT(BST_CHECKED), BoxState(d, 8064));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, 8064)));
        t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/DivisionOfLabour.png").c_str());
    });
}

// The rights given here are the ones the rights check reads when a program
// starts on its own (the settings database's rows of the set): granted and
// revoked with the boxes, the rights the division does not show kept.
TEST_P(DivideWTest, TheSettingsDatabaseFollowsTheBoxes)
{
    ASSERT_EQ("2", m_set.Settings().Cell("SELECT lUserId FROM Users WHERE sUserName = '张三'"));
    const std::string of = " FROM AccountUserAuth a JOIN zAuth z ON z.lAuthId = a.lAuthId WHERE a.lAccountId = 1 AND "
                           "a.lUserId = 2 AND a.bMaster = 0 AND z.lModulId = 10";
    auto held = [&](const char* range) {
        return m_set.Settings().Cell("SELECT COUNT(*)" + of + " AND z.lInAuthId " + range) + "," +
               m_set.Settings().Cell("SELECT COALESCE(SUM(z.lInAuthId), 0)" + of + " AND z.lInAuthId " + range);
    };
    // Outside the shown rights (the desktop's right among them) nothing moves.
    const std::string others = m_set.Settings().Cell("SELECT COUNT(*) FROM AccountUserAuth a WHERE a.lUserId = 2 AND "
                                                     "a.lAuthId NOT BETWEEN 11001 AND 11082");
    EXPECT_EQ("0,0", held("BETWEEN 48 AND 56"));
    EXPECT_EQ("0,0", held("BETWEEN 1 AND 7"));
    Run([&](CDivideWDlg& d) {
        ASSERT_TRUE(d.SelectOperator("张三"));
        ClickBox(d, 8056);  // 凭证 granted whole: rights 48 to 56
        EXPECT_EQ("9,468", held("BETWEEN 48 AND 56"));
        // The rights his string held before (个人往来 1 and 5) follow too.
        EXPECT_EQ("2,6", held("BETWEEN 1 AND 7"));
        for (HTREEITEM h = d.m_tree.GetChildItem(d.m_tree.GetSelectedItem()); h; h = d.m_tree.GetNextSiblingItem(h))
            if (d.m_tree.GetItemText(h) == "凭证")
                d.m_tree.SelectItem(h);
        ClickBox(d, 8039);  // 审核 (49) withdrawn
        EXPECT_EQ("8,419", held("BETWEEN 48 AND 56"));
        ClickBox(d, 8039);  // and granted again: one row, not two
        EXPECT_EQ("9,468", held("BETWEEN 48 AND 56"));
    });
    EXPECT_EQ(others, m_set.Settings().Cell("SELECT COUNT(*) FROM AccountUserAuth a WHERE a.lUserId = 2 AND "
                                            "a.lAuthId NOT BETWEEN 11001 AND 11082"));
}

TEST_P(DivideWTest, AddAndModifyThroughTheOperatorDialog)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CDivideWDlg& d) {
        t::SetDialogScript(COperatorDlg::IDD, [](CWnd* o) {
            EXPECT_EQ("增加操作员", std::string(WinText(o->m_hWnd)));
            t::TypeText(::GetDlgItem(o->m_hWnd, COperatorDlg::IDC_NAME), "  赵六 ");
            t::TypeText(::GetDlgItem(o->m_hWnd, COperatorDlg::IDC_PASSWORD), "pw1");
            t::TypeText(::GetDlgItem(o->m_hWnd, COperatorDlg::IDC_CONFIRM), "pw1");
            t::Click(::GetDlgItem(o->m_hWnd, IDOK));
        });
        d.SendMessage(WM_COMMAND, 50002);
        EXPECT_EQ("赵六", std::string(d.m_tree.GetItemText(d.m_tree.GetSelectedItem()).GetString()));
        EXPECT_TRUE(MxCheckPassword(Cell("SELECT sPassWord FROM Users WHERE sUserName = '赵六'").c_str(), "pw1"));
        EXPECT_EQ(std::string(255, 'N'), Cell("SELECT sAuthId FROM UserAuth WHERE lUserId = 5"))
            << "a name the settings database does not know: beyond both databases' ids";
        // Renamed, password untouched: the stored hash stays.
        const std::string hash = Cell("SELECT sPassWord FROM Users WHERE lUserId = 5");
        t::SetDialogScript(COperatorDlg::IDD, [](CWnd* o) {
            CString pw;
            o->GetDlgItemText(COperatorDlg::IDC_PASSWORD, pw);
            EXPECT_TRUE(pw.IsEmpty());
            t::TypeText(::GetDlgItem(o->m_hWnd, COperatorDlg::IDC_NAME), "李小四");
            t::Click(::GetDlgItem(o->m_hWnd, IDOK));
        });
        d.SendMessage(WM_COMMAND, 50004);
        EXPECT_EQ("李小四", Cell("SELECT sUserName FROM Users WHERE lUserId = 5"));
        EXPECT_EQ(hash, Cell("SELECT sPassWord FROM Users WHERE lUserId = 5"));
        // Deleted after Yes: the tree shows what the database holds.
        boxes.Push(IDYES);
        d.SendMessage(WM_COMMAND, 50003);
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Users WHERE lUserId = 5"));
        EXPECT_EQ(2u, d.m_operators.size());
        EXPECT_EQ("主管", std::string(d.m_tree.GetItemText(d.m_tree.GetSelectedItem()).GetString()));
    });
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("是否删除操作员:李小四?", boxes.Boxes()[0].text.GetString());
}

// An operator the account-set manager made (the settings database's 李四,
// id 3) added here by his name keeps his id, so the rights given here are
// his at login; once the year database uses that id, a fresh one is taken.
TEST_P(DivideWTest, AnOperatorOfTheSettingsDatabaseKeepsHisId)
{
    ASSERT_EQ("3", m_set.Settings().Cell("SELECT lUserId FROM Users WHERE sUserName = '李四'"));
    auto add = [](const char* name) {
        t::SetDialogScript(COperatorDlg::IDD, [name](CWnd* o) {
            t::TypeText(::GetDlgItem(o->m_hWnd, COperatorDlg::IDC_NAME), name);
            t::TypeText(::GetDlgItem(o->m_hWnd, COperatorDlg::IDC_PASSWORD), "pw");
            t::TypeText(::GetDlgItem(o->m_hWnd, COperatorDlg::IDC_CONFIRM), "pw");
            t::Click(::GetDlgItem(o->m_hWnd, IDOK));
        });
    };
    Run([&](CDivideWDlg& d) {
        add("李四");
        d.SendMessage(WM_COMMAND, 50002);
        EXPECT_EQ("3", Cell("SELECT lUserId FROM Users WHERE sUserName = '李四'"));
        EXPECT_EQ("3", Cell("SELECT lId FROM UserAuth WHERE lUserId = 3"));
        // Renamed here, the settings database's 李四 finds his id taken.
        t::SetDialogScript(COperatorDlg::IDD, [](CWnd* o) {
            t::TypeText(::GetDlgItem(o->m_hWnd, COperatorDlg::IDC_NAME), "李小四");
            t::Click(::GetDlgItem(o->m_hWnd, IDOK));
        });
        d.SendMessage(WM_COMMAND, 50004);
        add("李四");
        d.SendMessage(WM_COMMAND, 50002);
        EXPECT_EQ("5", Cell("SELECT lUserId FROM Users WHERE sUserName = '李四'"));
    });
}

TEST_P(DivideWTest, AClerkChangesNothing)
{
    m_set.LogOut();
    basetest::CLogIn clerk;
    clerk.userId = logintest::kClerk;
    std::string error;
    ASSERT_TRUE(m_set.LogIn(clerk, error)) << error;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string before = Auth(2);
    boxes.Push(IDOK);
    Run([&](CDivideWDlg& d) {
        ASSERT_TRUE(d.SelectOperator("张三"));
        ClickBox(d, 8056);
        EXPECT_EQ("个人往来", Leaves(d, "张三"));
        EXPECT_EQ(UINT(BST_UNCHECKED), BoxState(d, 8056));
    });
    EXPECT_EQ(before, Auth(2));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("只有帐套主管才能设置财务分工!", boxes.Boxes()[0].text.GetString());
}

TEST_P(DivideWTest, ThePrintShowsTheOperatorsRights)
{
    ::setenv("MX_PRINT_FOLDER", (t::OutputFolder() + "/print").c_str(), 1);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    const std::string before = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    Run([&](CDivideWDlg& d) {
        ASSERT_TRUE(d.SelectOperator("张三"));
        d.SendMessage(WM_COMMAND, 50000);
    });
    const std::string pdf = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    ASSERT_FALSE(pdf.empty());
    ASSERT_NE(before, pdf);
    std::string text;
    for (const std::string& page : rpttest::PdfPages(pdf))
        text += page;
    for (const char* want : {"财务分工", "个人往来", "个人往来目录", "个人往来勾对", "报表"})
        EXPECT_NE(std::string::npos, text.find(want)) << want << "\n"
                                                      << text;
    for (const char* absent : {"个人往来余额表", "制单", "报表编制"})
        EXPECT_EQ(std::string::npos, text.find(absent)) << absent;
}

DBTEST_ENGINES(DivideWTest);

}  // namespace
