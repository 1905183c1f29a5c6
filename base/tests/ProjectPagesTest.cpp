// Guards the accounts step of the project class wizard and modification
// sheet against offering linked accounts, losing an account's lId on a move,
// wrong button states and leaving the step with no account chosen.
#include <gtest/gtest.h>

#include <string>

#include "BaseDbTest.h"
#include "ProjectAccountsPage.h"
#include "ProjectNamePage.h"
#include "SqlTestSupport.h"
#include "UiTestSupport.h"

namespace {

using namespace mx::ui::test;

class ProjectPagesTest : public basedbtest::CLoggedInTest
{
protected:
    ProjectPagesTest() { EnsureUiApp(); }
    void TearDownSet() override { ClearDialogScripts(); }
    LONG Account(const char* code)
    {
        return std::stoi(m_set.Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'"));
    }
    static int Count(CWnd* page, int id) { return static_cast<int>(::SendMessage(::GetDlgItem(page->m_hWnd, id), LB_GETCOUNT, 0, 0)); }
    static bool Enabled(CWnd* page, int id) { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, id)); }
};

TEST_P(ProjectPagesTest, WizardAccountsMoveWithTheirIds)
{
    // Frees the accounts linked to class 01, so that both project accounts can be offered.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("DELETE FROM ProjCodes WHERE sItemId = '01'"));
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    boxes.Push(IDOK);
    CProjectSetupPage2 page;
    CMxPropertySheet sheet("Wizard");
    sheet.AddPage(&page);
    sheet.SetWizardMode();
    std::vector<LONG> chosen;
    // The script runs inside DoModal, so it has to close the sheet itself or the call would not
    // return. List 8334 holds the candidates and 8335 the chosen accounts.
    SetDialogScript("CMxPropertySheet", [&](CWnd* d) {
        // Both project accounts are free; nothing is chosen yet.
        EXPECT_EQ(2, Count(&page, 8334));
        EXPECT_EQ(0, Count(&page, 8335));
        EXPECT_FALSE(Enabled(&page, 10003));
        EXPECT_TRUE(Enabled(&page, 10002));
        Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));  // refused: none chosen
        EXPECT_EQ(0, sheet.GetActiveIndex());
        // Nothing was selected by hand: the page has already selected the first candidate, which
        // is what this button moves.
        Click(::GetDlgItem(page.m_hWnd, 10005));  // ∨ the first candidate
        EXPECT_EQ(1, Count(&page, 8335));
        EXPECT_TRUE(Enabled(&page, 10004));
        ::SendMessage(page.m_hWnd, WM_COMMAND, MAKEWPARAM(8335, LBN_DBLCLK), (LPARAM)::GetDlgItem(page.m_hWnd, 8335));
        EXPECT_EQ(0, Count(&page, 8335)) << "a double-click gives it back";
        Click(::GetDlgItem(page.m_hWnd, 10002));  // ↓ all
        EXPECT_EQ(0, Count(&page, 8334));
        EXPECT_FALSE(Enabled(&page, 10002));
        EXPECT_FALSE(Enabled(&page, 10005));
        EXPECT_TRUE(RenderToPng(d->m_hWnd, OutPath("project-accounts.png").c_str()));
        chosen = page.ChosenAccounts();
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("最少要选定一个科目!", boxes.Boxes()[0].text);
    // The accounts moved by the button come out with their lIds, 5001 before 6001.
    EXPECT_EQ((std::vector<LONG>{Account("5001"), Account("6001")}), chosen);
}

TEST_P(ProjectPagesTest, ModificationShowsTheClassLinksAndNoLinkedCandidates)
{
    CProjectModifyPage2 page;
    // Set before the sheet opens, because the page fills its chosen list from the links of this
    // class.
    page.m_strClassCode = "01";
    CMxPropertySheet sheet("Wizard");
    sheet.AddPage(&page);
    sheet.SetWizardMode();
    std::vector<LONG> chosen;
    SetDialogScript("CMxPropertySheet", [&](CWnd*) {
        EXPECT_EQ(0, Count(&page, 8334)) << "5001 and 6001 are linked to class 01";
        EXPECT_EQ(2, Count(&page, 8335));
        EXPECT_FALSE(Enabled(&page, 10002));
        chosen = page.ChosenAccounts();
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ((std::vector<LONG>{Account("5001"), Account("6001")}), chosen);
}

TEST_P(ProjectPagesTest, NameStepRefusesEmptyLongAndUsedNames)
{
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    // One answer for each refused name; the accepted fourth name must not raise a box.
    for (int i = 0; i < 3; ++i)
        boxes.Push(IDOK);
    CProjectSetupPage1 name;
    CProjectSetupPage2 accounts;
    CMxPropertySheet sheet("Wizard");
    sheet.AddPage(&name);
    sheet.AddPage(&accounts);
    sheet.SetWizardMode();
    SetDialogScript("CMxPropertySheet", [&](CWnd* d) {
        HWND next = ::GetDlgItem(d->m_hWnd, ID_WIZNEXT);
        // Empty, then eleven characters or 22 bytes against a limit of 20, then the name of a
        // class the set already has. Each one must keep the sheet on its first page.
        for (const char* text : {"", "一二三四五六七八九十一", "工程"}) {
            TypeText(::GetDlgItem(name.m_hWnd, 2111), text);
            Click(next);
            EXPECT_EQ(0, sheet.GetActiveIndex()) << text;
        }
        // Contains the used name 工程 without being equal to it, and carries a quote, which the
        // check for repeated names has to cope with.
        TypeText(::GetDlgItem(name.m_hWnd, 2111), "O'Neil工程");
        Click(next);
        EXPECT_EQ(1, sheet.GetActiveIndex());
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    ASSERT_EQ(3u, boxes.Boxes().size());
    EXPECT_STREQ("项目大类名称不能为空!", boxes.Boxes()[0].text);
    EXPECT_STREQ("项目大类名称不能超过20个字节!", boxes.Boxes()[1].text);
    EXPECT_STREQ("项目大类名称不能重复!", boxes.Boxes()[2].text);
    // Read after the sheet has closed: the page keeps the name in its member, independent of the
    // edit control.
    EXPECT_STREQ("O'Neil工程", name.m_strName);
}

DBTEST_ENGINES(ProjectPagesTest);

}  // namespace
