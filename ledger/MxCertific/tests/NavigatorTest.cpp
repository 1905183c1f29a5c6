// Guards the voucher navigator against a command that opens its window
// without the operator's right or without voucher categories, a command that
// reaches the wrong window or parent, a second inquiry that does not open,
// Enter or Escape closing the desktop, and a shell entry that does not run
// the navigator.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "NavigatorTest.h"
#include "CertificCondenseDlg.h"
#include "CertificMakeoddDlg.h"
#include "CertificWindows.h"
#include "MqCwCertificDlg.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using Nav = CMqCwCertificDlg;

const char kRefused[] = "你没有此项操作的权限.\n   请与财务主管联系.";
const char kNoCategories[] = "请先进行凭证类别设置，点击“基础设置”->“凭证类别”";

// What the noting runners saw: the window and its parent, per call.
auto& g_runs = basetest::WindowRuns<CertificWindow>();

std::map<CertificWindow, CertificWindowRunner> TestRunners()
{
    return basetest::NotingRunners<CCertificWindowCall, CertificWindow::Audit, CertificWindow::Record,
                                   CertificWindow::Gather, CertificWindow::Inquiry, CertificWindow::Print,
                                   CertificWindow::Frequent>();
}

// One command row: what the click must reach. window: a registered window;
// else template: a dialog run directly (the entry window, the phrases).
struct CCommandCase
{
    UINT nCommand;
    int nRight;
    bool bRegistered;
    CertificWindow window;
    UINT nTemplate;
    bool bModeless;
};

const CCommandCase kCases[] = {
    {Nav::ID_MAKEODD, 48, false, CertificWindow::Audit, CCertificMakeoddDlg::IDD, false},
    {Nav::ID_EXAMIN, 49, true, CertificWindow::Audit, 0, false},
    {Nav::ID_RECORD, 51, true, CertificWindow::Record, 0, false},
    {Nav::ID_GATHER, 50, true, CertificWindow::Gather, 0, true},
    {Nav::ID_INQUIRY, 54, true, CertificWindow::Inquiry, 0, true},
    {Nav::ID_PRINT, 53, true, CertificWindow::Print, 0, false},
    {Nav::ID_CERTIFIC, 55, true, CertificWindow::Frequent, 0, false},
    {Nav::ID_CONDENSE, 56, false, CertificWindow::Audit, CCertificCondenseDlg::IDD, false},
};

class NavigatorTest : public basetest::CNavigatorTest<Nav>
{
protected:
    void SetUpNavigator() override
    {
        for (const auto& [w, run] : TestRunners()) {
            m_real[w] = FindCertificWindow(w);
            RegisterCertificWindow(w, run);
        }
        g_runs.clear();
        // The directly run dialogs are noted and closed.
        for (UINT id : {UINT(CCertificMakeoddDlg::IDD), UINT(CCertificCondenseDlg::IDD)})
            t::SetDialogScript(id, [this, id](CWnd* d) {
                m_dialogs.push_back(id);
                static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
            });
    }
    void TearDownNavigator() override
    {
        for (const auto& [w, run] : m_real)
            RegisterCertificWindow(w, run);
    }
    // Clicks the command's image as a user does.
    static void ClickImage(Nav& d, UINT nCommand) { basetest::ClickCommandImage(d, nCommand); }
    // What the case's command opened since the last call: 1 when its window
    // ran (with the parent it should have), 0 when nothing ran.
    int Opened(const CCommandCase& c, Nav& d)
    {
        int n = 0;
        for (const auto& r : g_runs) {
            EXPECT_TRUE(c.bRegistered && r.window == c.window) << c.nCommand;
            EXPECT_EQ(c.bModeless ? static_cast<CWnd*>(&d) : nullptr, r.pParent) << c.nCommand;
            ++n;
        }
        for (UINT id : m_dialogs) {
            EXPECT_EQ(c.nTemplate, id) << c.nCommand;
            ++n;
        }
        g_runs.clear();
        m_dialogs.clear();
        return n;
    }
    std::map<CertificWindow, CertificWindowRunner> m_real;
    std::vector<UINT> m_dialogs;
};

// Every command row: refused without its right (the rights message, nothing
// opens), granted with it (its own window, modeless ones under the navigator).
TEST_P(NavigatorTest, EachCommandChecksItsRightAndOpensItsWindow)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](Nav& d) {
        EXPECT_EQ(&d, g_pDlgWnd);
        for (const CCommandCase& c : kCases) {
            SCOPED_TRACE(c.nCommand);
            g_lpLogonUserInfo->lpszAuth[c.nRight - 1] = 'N';
            boxes.Push(IDOK);
            ClickImage(d, c.nCommand);
            EXPECT_EQ(0, Opened(c, d));
            EXPECT_EQ(kRefused, NewBoxes(boxes));
            g_lpLogonUserInfo->lpszAuth[c.nRight - 1] = 'Y';
            ClickImage(d, c.nCommand);
            EXPECT_EQ(1, Opened(c, d));
            EXPECT_EQ("", NewBoxes(boxes));
            EXPECT_TRUE(::IsWindow(d.m_hWnd));
        }
    });
}

// An operator given one part of the division of labour: the voucher clerk
// opens every command, the book keeper none (each refused with the rights
// message).
TEST_P(NavigatorTest, AnOperatorOfOnePartOpensOnlyThatPartsCommands)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct Profile
    {
        const char* name;
        std::string rights;
        bool opens;
    } const profiles[] = {{"凭证", basetest::VoucherClerkRights(), true}, {"帐簿", basetest::BookKeeperRights(), false}};
    for (const Profile& p : profiles) {
        SCOPED_TRACE(p.name);
        basetest::SetLogonRights(p.rights);
        Run([&](Nav& d) {
            for (const CCommandCase& c : kCases) {
                SCOPED_TRACE(c.nCommand);
                if (!p.opens)
                    boxes.Push(IDOK);
                ClickImage(d, c.nCommand);
                EXPECT_EQ(p.opens ? 1 : 0, Opened(c, d));
                EXPECT_EQ(p.opens ? "" : kRefused, NewBoxes(boxes));
            }
        });
    }
}

// Without voucher categories every command but the phrases shows the
// category message and opens nothing; the phrases still open.
TEST_P(NavigatorTest, WithoutCategoriesOnlyThePhrasesOpen)
{
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("DELETE FROM Sign"));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](Nav& d) {
        for (const CCommandCase& c : kCases) {
            SCOPED_TRACE(c.nCommand);
            const bool phrases = c.nCommand == Nav::ID_CONDENSE;
            if (!phrases)
                boxes.Push(IDOK);
            ClickImage(d, c.nCommand);
            EXPECT_EQ(phrases ? 1 : 0, Opened(c, d));
            EXPECT_EQ(phrases ? "" : kNoCategories, NewBoxes(boxes));
        }
    });
}

// A read of the categories that fails is said as a failed read, never as a
// set without categories.
TEST_P(NavigatorTest, AFailedReadOfTheCategoriesIsNoMissingCategory)
{
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE Sign RENAME TO SignAway"));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](Nav& d) {
        const CCommandCase& c = kCases[0];
        boxes.Push(IDOK);
        ClickImage(d, c.nCommand);
        EXPECT_EQ(0, Opened(c, d));
        const std::string said = NewBoxes(boxes);
        EXPECT_EQ(0u, mx::FindText(said, "不能读取凭证类别：")) << said;
    });
}

// The inquiry opens anew on each press: two presses, two inquiries.
TEST_P(NavigatorTest, InquiryTwiceOpensTwo)
{
    Run([&](Nav& d) {
        ClickImage(d, Nav::ID_INQUIRY);
        ClickImage(d, Nav::ID_INQUIRY);
    });
    ASSERT_EQ(2u, g_runs.size());
    EXPECT_EQ(CertificWindow::Inquiry, g_runs[0].window);
    EXPECT_EQ(CertificWindow::Inquiry, g_runs[1].window);
}

// Enter and Escape leave the navigator open; the close box ends it with
// Cancel, the exit image with OK; the navigator is g_pDlgWnd only while it
// lives.
TEST_P(NavigatorTest, OnlyExitAndCloseEndIt)
{
    EXPECT_EQ(IDCANCEL, RunToTheCloseBox());
    EXPECT_EQ(IDOK, Run([&](Nav& d) { ClickImage(d, Nav::ID_EXIT); }, false));
    EXPECT_EQ(nullptr, g_pDlgWnd);
    EXPECT_TRUE(g_runs.empty());
}

// F1 opens the voucher pages of the help.
TEST_P(NavigatorTest, F1OpensTheVoucherHelp)
{
    ExpectF1Opens("voucher.html");
}

// The picture desktop: the window fits the 600 by 340 background, nine
// images where the table puts them, one lit under the pointer.
TEST_P(NavigatorTest, PictureOfTheNavigator)
{
    Run([&](Nav& d) {
        basetest::ExpectTheDesktopFrame(d, d.m_hBackground, 600, 340, "凭证管理");
        ASSERT_EQ(9, d.m_nCmdCount);
        const UINT order[] = {10000, 10001, 10004, 10005, 10002, 10006, 10007, 10008, 10003};
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(order[i], d.m_ppCmdImage[i]->nCommand);
            EXPECT_NE(nullptr, d.m_phCmdBitmap[i]) << order[i];
        }
        const _RCII* exit = d.m_ppCmdImage[8];
        EXPECT_EQ(CRect(482, 288, 562, 324), CRect(exit->x, exit->y, exit->x + exit->cx, exit->y + exit->cy));
        basetest::RenderLit(d, 83 + 60, 116 + 15);  // posting lit
    });
}

// The shell's voucher command reaches the navigator by the exported name.
TEST_P(NavigatorTest, TheShellEntryRunsTheNavigator)
{
    ExpectTheShellEntryRunsIt("MxCertific.dll", "MxRunCertificNavigator");
}

DBTEST_ENGINES(NavigatorTest);

}  // namespace
