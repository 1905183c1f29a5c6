// Guards the settings navigator against a command that runs its window
// without the right or condition, a desktop that is missing in a start mode,
// an opening-balance command that crashes or acts while its module is not
// there, and the categories opened without the wizard on an empty table.
#include <gtest/gtest.h>

#include <string>

#include "CertificSortDlg.h"
#include "CertificSortSheet.h"
#include "ChartTestSupport.h"
#include "GetData.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "NavigatorTest.h"
#include "SettingDlg.h"
#include "SettingWindows.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using charttest::CChartDbTest;

int g_openingRuns = 0;
INT_PTR FakeOpeningEntry()
{
    ++g_openingRuns;
    return IDOK;
}

class NavigatorTest : public CChartDbTest
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        ASSERT_NO_FATAL_FAILURE(CChartDbTest::SetUp());
    }
    void SetUpSet() override { g_openingRuns = 0; }
    void TearDown() override
    {
        t::ClearDialogScripts();
        mx::setting::SetOpeningBalanceEntry(nullptr);
    }
    // Runs the navigator; the script acts, then the exit command ends it.
    INT_PTR Run(const std::function<void(CMqCwSettingDlg&)>& script, bool exit = true)
    {
        CMqCwSettingDlg dlg(nullptr);
        t::SetDialogScript(CMqCwSettingDlg::IDD, [&](CWnd* d) {
            script(dlg);
            if (exit)
                d->SendMessage(WM_COMMAND, 32774);
        });
        const INT_PTR rc = dlg.DoModal();
        t::ClearDialogScripts();
        return rc;
    }
    // Clicks the command image of the command.
    static void ClickImage(CMqCwSettingDlg& d, UINT nCommand) { basetest::ClickCommandImage(d, nCommand); }
    static std::string Texts(const mx::CMessageBoxResponder& r)
    {
        std::string s;
        for (const auto& b : r.Boxes())
            s += (s.empty() ? "" : "|") + std::string(b.text.GetString());
        return s;
    }
};

// Both start modes (and their letter case) show the desktop with one image
// per command of the table.
TEST_P(NavigatorTest, TheDesktopShowsTheCommandsInEveryStartMode)
{
    for (const char* mode : {"-ERPSINGLE", "-erpconsole"}) {
        SCOPED_TRACE(mode);
        const char* saved = g_lpArgument;
        g_lpArgument = mode;
        EXPECT_EQ(IDOK, Run([&](CMqCwSettingDlg& d) {
                      EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
                      ASSERT_EQ(7, d.m_nCmdCount);
                      std::string texts;
                      for (int i = 0; i < d.m_nCmdCount; ++i)
                          texts += std::string(d.m_ppCmdImage[i]->pszText) + " ";
                      EXPECT_EQ("会计科目 凭证类别 结算方式 外币及汇率 财务分工 期初余额 退出 ", texts);
                      if (std::string(mode) == "-ERPSINGLE") {
                          EXPECT_TRUE(t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/SettingsDesktop.png").c_str()));
                      }
                  }));
        g_lpArgument = saved;
    }
}

// Enter and Escape leave the desktop open, the window menu's Close ends it
// with Cancel, the exit image with OK.
TEST_P(NavigatorTest, OnlyExitAndCloseEndTheDesktop)
{
    EXPECT_EQ(IDCANCEL, Run(
                            [&](CMqCwSettingDlg& d) {
                                d.SendMessage(WM_COMMAND, IDOK);
                                d.SendMessage(WM_COMMAND, IDCANCEL);
                                EXPECT_TRUE(::IsWindow(d.m_hWnd));
                                d.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
                            },
                            false));
    EXPECT_EQ(IDOK, Run([&](CMqCwSettingDlg& d) { ClickImage(d, 32774); }, false));
}

// The opening balances: nothing while their module has not installed its
// window, the installed window once it has; right 43 is checked first.
TEST_P(NavigatorTest, OpeningBalancesRunTheInstalledWindow)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // The library's own runner is set aside while the test installs a fake.
    const mx::setting::SettingWindowFn real = mx::setting::SetOpeningBalanceEntry(nullptr);
    Run([&](CMqCwSettingDlg& d) {
        ClickImage(d, 298);
        EXPECT_EQ(0u, d.m_nLastRun);
        mx::setting::SetOpeningBalanceEntry(&FakeOpeningEntry);
        ClickImage(d, 298);
        EXPECT_EQ(298u, d.m_nLastRun);
        EXPECT_EQ(1, g_openingRuns);
    });
    EXPECT_EQ(&FakeOpeningEntry, mx::setting::SetOpeningBalanceEntry(real));
    EXPECT_NE(nullptr, real);
}

// Each condition refuses with its message and runs nothing: a clerk for the
// division of labour, a set without foreign currency for the rates, a
// missing right for the settlement methods.
TEST_P(NavigatorTest, RefusalsRunNoWindow)
{
    auto fail = [](const CString& p) { ADD_FAILURE() << p.GetString(); };
    mx::CMessageBoxResponder boxes(fail);
    const SHORT master = g_lpLogonUserInfo->nMaster;
    const SHORT foreign = CGetData::m_pzAccountMInfo->bForeign;
    const char* mode = g_lpArgument;
    const std::string rights = g_lpLogonUserInfo->lpszAuth;
    g_lpArgument = nullptr;  // rights from the operator's string
    Run([&](CMqCwSettingDlg& d) {
        g_lpLogonUserInfo->nMaster = 0;
        boxes.Push(IDOK);
        ClickImage(d, 32776);
        CGetData::m_pzAccountMInfo->bForeign = 0;
        boxes.Push(IDOK);
        ClickImage(d, 200);
        g_lpLogonUserInfo->lpszAuth[56] = 'N';
        boxes.Push(IDOK);
        ClickImage(d, 32778);
        EXPECT_EQ(0u, d.m_nLastRun);
    });
    g_lpLogonUserInfo->nMaster = master;
    CGetData::m_pzAccountMInfo->bForeign = foreign;
    g_lpArgument = mode;
    std::copy(rights.begin(), rights.end(), g_lpLogonUserInfo->lpszAuth);
    EXPECT_EQ("你没有[主管]权限!|该帐套没有设置外币核算,请到“帐套管理”->“帐套参数调整”中设置完后再使用该功能!|"
              "你没有此项操作的权限.\n   请与财务主管联系.",
              Texts(boxes));
}

// An operator given one part of the division of labour: the voucher clerk
// opens the voucher categories alone, the book keeper nothing; every other
// command says why (the supervisor's division of labour included).
TEST_P(NavigatorTest, AnOperatorOfOnePartOpensOnlyThatPartsCommands)
{
    const char kRefused[] = "你没有此项操作的权限.\n   请与财务主管联系.";
    struct Profile
    {
        const char* name;
        std::string rights;
        UINT nOpens;  // the one command that runs, 0: none
    } const profiles[] = {{"凭证", basetest::VoucherClerkRights(), 32777}, {"帐簿", basetest::BookKeeperRights(), 0}};
    const UINT commands[] = {32775, 200, 298, 32777, 32778, 32776};
    const SHORT master = g_lpLogonUserInfo->nMaster;
    const char* mode = g_lpArgument;
    const std::string rights = g_lpLogonUserInfo->lpszAuth;
    g_lpArgument = nullptr;  // rights from the operator's string
    g_lpLogonUserInfo->nMaster = 0;
    for (const Profile& p : profiles) {
        SCOPED_TRACE(p.name);
        basetest::SetLogonRights(p.rights);
        mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
        Run([&](CMqCwSettingDlg& d) {
            t::SetDialogScript(CCertificSortDlg::IDD, [](CWnd* w) { w->SendMessage(WM_COMMAND, 50010); });
            for (const UINT c : commands) {
                SCOPED_TRACE(c);
                d.m_nLastRun = 0;
                const size_t before = boxes.Boxes().size();
                if (c != p.nOpens)
                    boxes.Push(IDOK);
                ClickImage(d, c);
                EXPECT_EQ(c == p.nOpens ? c : 0u, d.m_nLastRun);
                ASSERT_EQ(before + (c == p.nOpens ? 0 : 1), boxes.Boxes().size());
                if (c != p.nOpens) {
                    EXPECT_STREQ(c == 32776 ? "你没有[主管]权限!" : kRefused, boxes.Boxes().back().text.GetString());
                }
            }
        });
    }
    g_lpLogonUserInfo->nMaster = master;
    g_lpArgument = mode;
    basetest::SetLogonRights(rights);
}

// Categories: with rows the list window opens at once; on an empty table
// the wizard comes first, and its Cancel opens nothing.
TEST_P(NavigatorTest, CategoriesOpenTheWizardOnlyWhenEmpty)
{
    int wizards = 0, lists = 0;
    t::SetDialogScript("CCertificSortSheet", [&](CWnd* s) {
        ++wizards;
        t::Click(::GetDlgItem(s->m_hWnd, IDCANCEL));
    });
    t::SetDialogScript(CCertificSortDlg::IDD, [&](CWnd* d) {
        ++lists;
        d->SendMessage(WM_COMMAND, 50010);
    });
    mx::setting::RunVoucherCategories();
    EXPECT_EQ(0, wizards);
    EXPECT_EQ(1, lists);
    Exec("DELETE FROM Sign");
    mx::setting::RunVoucherCategories();
    EXPECT_EQ(1, wizards);
    EXPECT_EQ(1, lists);
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Sign"));
}

// The shell's module row reaches the navigator by its exported name.
TEST_P(NavigatorTest, TheShellEntryIsExported)
{
    basetest::ExpectTheShellEntryRuns<CMqCwSettingDlg>("MxSetting.dll", "MxRunSettingNavigator", 32774);
}

DBTEST_ENGINES(NavigatorTest);

}  // namespace
