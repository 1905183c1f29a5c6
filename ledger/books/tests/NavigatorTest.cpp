// Guards the books navigator against a command that opens its book without
// the operator's rights (the multi-column ledger needs two, the cash-flow
// table the balance table's), a command that reaches the wrong book or
// parent, Enter or Escape closing the navigator, a wrong help page, and a
// shell entry that does not run it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "NavigatorTest.h"
#include "BookWindows.h"
#include "MqCwDebtNoteDlg.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using Nav = CMqCwDebtNoteDlg;

const char kRefused[] = "你没有此项操作的权限.\n   请与财务主管联系.";
const char kNoMultiCol[] = "你没有[多栏帐]的浏览权限\n   请与财务主管联系!";

// What the noting runners saw: the book and its parent, per call.
auto& g_runs = basetest::WindowRuns<BookWindow>();

// One command row: its rights (second 0: one right with the base module's
// message; else both checked silently, the navigator's own message), the
// book it runs and whether it opens under the navigator.
struct CCommandCase
{
    UINT nCommand;
    int nRight;
    int nRight2;
    BookWindow window;
    bool bModeless;
};

const CCommandCase kCases[] = {
    {Nav::ID_OVERALL, 65, 0, BookWindow::OverAll, true},
    {Nav::ID_LEFTITEM, 65, 0, BookWindow::LeftItem, true},
    {Nav::ID_DETAIL, 67, 0, BookWindow::Detail, true},
    {Nav::ID_SQUENCE, 74, 0, BookWindow::Squence, true},
    {Nav::ID_MULTICOL, 69, 70, BookWindow::MultiCol, false},
    {Nav::ID_IOCASH, 65, 0, BookWindow::IoCash, true},
    {Nav::ID_DAILY, 71, 0, BookWindow::Daily, true},
    {Nav::ID_REPORTS, 73, 0, BookWindow::Reports, true},
    {Nav::ID_PRINTS, 73, 0, BookWindow::Prints, false},
};

class NavigatorTest : public basetest::CNavigatorTest<Nav>
{
protected:
    void SetUpNavigator() override
    {
        const auto runners = basetest::NotingRunners<CBookWindowCall, BookWindow::OverAll, BookWindow::LeftItem, BookWindow::Detail,
                                                     BookWindow::Squence, BookWindow::MultiCol, BookWindow::IoCash, BookWindow::Daily,
                                                     BookWindow::Reports, BookWindow::Prints>();
        for (const auto& [w, run] : runners) {
            m_real[w] = FindBookWindow(w);
            RegisterBookWindow(w, run);
        }
        g_runs.clear();
    }
    void TearDownNavigator() override
    {
        for (const auto& [w, run] : m_real)
            RegisterBookWindow(w, run);
    }
    // Clicks the command's image as a user does.
    static void ClickImage(Nav& d, UINT nCommand) { basetest::ClickCommandImage(d, nCommand); }
    // How many books the case's command ran since the last call, each
    // checked to be its own book with the parent it should have.
    static int Opened(const CCommandCase& c, Nav& d) { return basetest::WindowsOpened(c, d); }

    std::map<BookWindow, BookWindowRunner> m_real;
};

// An operator given one part of the division of labour: the book keeper
// opens every book, the voucher clerk none (each refused with its message).
TEST_P(NavigatorTest, AnOperatorOfOnePartOpensOnlyThatPartsBooks)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct Profile
    {
        const char* name;
        std::string rights;
        bool opens;
    } const profiles[] = {{"帐簿", basetest::BookKeeperRights(), true}, {"凭证", basetest::VoucherClerkRights(), false}};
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
                EXPECT_EQ(p.opens ? "" : c.nRight2 ? kNoMultiCol
                                                   : kRefused,
                          NewBoxes(boxes));
            }
        });
    }
}

// Every command row: refused without any one of its rights (its message,
// nothing opens), granted with all of them (its own book, modeless ones
// under the navigator). The multi-column ledger is refused with right 69
// but not 70, and with 70 but not 69.
TEST_P(NavigatorTest, EachCommandChecksItsRightsAndRunsItsBook)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](Nav& d) {
        EXPECT_EQ(&d, g_pDlgWnd);
        for (const CCommandCase& c : kCases) {
            SCOPED_TRACE(c.nCommand);
            std::vector<int> rights = {c.nRight};
            if (c.nRight2)
                rights.push_back(c.nRight2);
            for (int refused : rights) {
                for (int r : rights)
                    SetRight(r, r != refused);
                boxes.Push(IDOK);
                ClickImage(d, c.nCommand);
                EXPECT_EQ(0, Opened(c, d)) << "refused " << refused;
                EXPECT_EQ(c.nRight2 ? kNoMultiCol : kRefused, NewBoxes(boxes));
            }
            for (int r : rights)
                SetRight(r, true);
            ClickImage(d, c.nCommand);
            EXPECT_EQ(1, Opened(c, d));
            EXPECT_EQ("", NewBoxes(boxes));
            EXPECT_TRUE(::IsWindow(d.m_hWnd));
        }
    });
    // The multi-column refusal is an information box under the software's caption.
    bool found = false;
    for (const auto& b : boxes.Boxes())
        if (b.text == kNoMultiCol) {
            found = true;
            EXPECT_STREQ("翎澈财务软件", b.caption.GetString());
            EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), b.nType & MB_ICONMASK);
        }
    EXPECT_TRUE(found);
}

// A book whose window is not built yet does nothing when asked for.
TEST_P(NavigatorTest, AnUnregisteredBookDoesNothing)
{
    RegisterBookWindow(BookWindow::Squence, nullptr);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](Nav& d) {
        ClickImage(d, Nav::ID_SQUENCE);
        EXPECT_TRUE(g_runs.empty());
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
    });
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

// F1 opens the books page of the help.
TEST_P(NavigatorTest, F1OpensTheBooksHelp)
{
    ExpectF1Opens("books.html");
}

// The picture desktop: the window fits the 600 by 380 background, ten
// images with their pictures where the table puts them, one lit under the
// pointer.
TEST_P(NavigatorTest, PictureOfTheNavigator)
{
    Run([&](Nav& d) {
        basetest::ExpectTheDesktopFrame(d, d.m_hBkBitmap, 600, 380, "帐簿管理");
        struct
        {
            UINT nCommand;
            CRect at;
        } const want[] = {
            {30000, {84, 82, 224, 112}},
            {30001, {84, 112, 224, 142}},
            {30002, {84, 142, 224, 173}},
            {30003, {84, 173, 224, 203}},
            {30004, {84, 203, 224, 234}},
            {30005, {84, 234, 224, 266}},
            {30006, {262, 195, 401, 235}},
            {30007, {262, 235, 401, 267}},
            {30008, {262, 267, 401, 302}},
            {30009, {482, 288, 562, 324}},
        };
        ASSERT_EQ(10, d.m_nCmdCount);
        for (int i = 0; i < 10; ++i) {
            const _RCII* r = d.m_ppCmdImage[i];
            SCOPED_TRACE(r->nCommand);
            EXPECT_EQ(want[i].nCommand, r->nCommand);
            EXPECT_EQ(want[i].at, CRect(r->x, r->y, r->x + r->cx, r->y + r->cy));
            basetest::ExpectTwoFrameStrip(r, d.m_phCmdBitmap[i]);
        }
        basetest::RenderLit(d, 84 + 70, 234 + 16);  // the cash-flow table lit
    });
}

// The shell's books command reaches the navigator by the exported name.
TEST_P(NavigatorTest, TheShellEntryRunsTheNavigator)
{
    ExpectTheShellEntryRunsIt("MxDebtNote.dll", "MxRunDebtNoteNavigator");
}

DBTEST_ENGINES(NavigatorTest);

}  // namespace
