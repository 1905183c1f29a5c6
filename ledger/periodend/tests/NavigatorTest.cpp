// Guards the period-end navigator against a command that opens its window
// without the operator's rights (the generation needs all five run rights
// and refuses with one message), a sub-image whose record value does not
// reach its command, a command that reaches the wrong window, Enter or
// Escape closing the navigator, a wrong help page, and a shell entry that
// does not run it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "NavigatorTest.h"
#include "MqCwTermDealDlg.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "TermDealWindows.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using Nav = CMqCwTermDealDlg;
using W = TermDealWindow;

const char kRefused[] = "你没有此项操作的权限.\n   请与财务主管联系.";
const char kNoGenerate[] = "你没有[转帐生成]的浏览权限\n   请与财务主管联系!";

std::vector<W> g_runs;

template <W w>
int TestRunner()
{
    g_runs.push_back(w);
    return IDOK;
}

const std::map<W, TermDealWindowRunner> kRunners = {
    {W::Generate, &TestRunner<W::Generate>},
    {W::Compulate, &TestRunner<W::Compulate>},
    {W::Sumup, &TestRunner<W::Sumup>},
    {W::DefineSelf, &TestRunner<W::DefineSelf>},
    {W::DefineParallel, &TestRunner<W::DefineParallel>},
    {W::DefineCosting, &TestRunner<W::DefineCosting>},
    {W::DefineExchange, &TestRunner<W::DefineExchange>},
    {W::DefineCource, &TestRunner<W::DefineCource>},
};

// One command: its rights (all needed; more than one: checked silently with
// the generation's own message), the window, whether it is a sub-image and
// the value its image record carries.
struct CCommandCase
{
    UINT nCommand;
    std::vector<int> rights;
    W window;
    bool bSub;
    UINT nRecord;
};

const CCommandCase kCases[] = {
    {Nav::ID_GENERATE, {24, 26, 28, 30, 32}, W::Generate, false, 40001},
    {Nav::ID_COMPULATE, {33}, W::Compulate, false, 40002},
    {Nav::ID_SUMUP, {34}, W::Sumup, false, 40003},
    {Nav::ID_DEFINE_SELF, {23}, W::DefineSelf, true, 400001},
    {Nav::ID_DEFINE_PARALLEL, {25}, W::DefineParallel, true, 400002},
    {Nav::ID_DEFINE_COSTING, {27}, W::DefineCosting, true, 400003},
    {Nav::ID_DEFINE_EXCHANGE, {29}, W::DefineExchange, true, 400004},
    {Nav::ID_DEFINE_COURCE, {31}, W::DefineCource, true, 400005},
};

class NavigatorTest : public basetest::CNavigatorTest<Nav>
{
protected:
    void SetUpNavigator() override
    {
        for (const auto& [w, run] : kRunners) {
            m_real[w] = FindTermDealWindow(w);
            RegisterTermDealWindow(w, run);
        }
        g_runs.clear();
    }
    void TearDownNavigator() override
    {
        for (const auto& [w, run] : m_real)
            RegisterTermDealWindow(w, run);
    }
    // The image (command or sub-image) whose record carries the value.
    static const _RCII* Image(Nav& d, UINT nRecord)
    {
        if (const _RCII* r = basetest::CommandImage(d, nRecord))
            return r;
        for (int i = 0; i < d.m_nSubCount; ++i)
            if (d.m_ppSubImage[i]->nCommand == nRecord)
                return d.m_ppSubImage[i];
        return nullptr;
    }
    static void Click(Nav& d, UINT nRecord)
    {
        basetest::ClickImageAt(d, Image(d, nRecord), nRecord);
    }

    std::map<W, TermDealWindowRunner> m_real;
};

// Every command, clicked on its image: refused without any one of its rights
// (one message, nothing opens), granted with all of them (its own window,
// once). The sub-images carry 400001-400005 and reach 6785-6789.
TEST_P(NavigatorTest, EachCommandChecksItsRightsAndRunsItsWindow)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](Nav& d) {
        EXPECT_EQ(&d, g_pDlgWnd);
        for (const CCommandCase& c : kCases) {
            SCOPED_TRACE(c.nCommand);
            const _RCII* image = Image(d, c.nRecord);
            ASSERT_NE(nullptr, image);
            EXPECT_EQ(
                c.bSub, Image(d, c.nRecord) != nullptr && [&] {
                    for (int i = 0; i < d.m_nSubCount; ++i)
                        if (d.m_ppSubImage[i] == image)
                            return true;
                    return false;
                }());
            for (int refused : c.rights) {
                for (int r : c.rights)
                    SetRight(r, r != refused);
                boxes.Push(IDOK);
                Click(d, c.nRecord);
                EXPECT_TRUE(g_runs.empty()) << "refused " << refused;
                EXPECT_EQ(c.rights.size() > 1 ? kNoGenerate : kRefused, NewBoxes(boxes)) << "refused " << refused;
                g_runs.clear();
            }
            for (int r : c.rights)
                SetRight(r, true);
            Click(d, c.nRecord);
            EXPECT_EQ(std::vector<W>{c.window}, g_runs);
            g_runs.clear();
            EXPECT_EQ("", NewBoxes(boxes));
            EXPECT_TRUE(::IsWindow(d.m_hWnd));
        }
    });
    bool found = false;
    for (const auto& b : boxes.Boxes())
        if (b.text == kNoGenerate) {
            found = true;
            EXPECT_STREQ("翎澈财务软件", b.caption.GetString());
            EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), b.nType & MB_ICONMASK);
        }
    EXPECT_TRUE(found);
}

// A window not built yet does nothing; 40000 places the sub-images again
// without doubling them.
TEST_P(NavigatorTest, AnUnregisteredWindowDoesNothingAndTheDefinitionsCanBePlacedAgain)
{
    RegisterTermDealWindow(W::Sumup, nullptr);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](Nav& d) {
        Click(d, 40003);
        EXPECT_TRUE(g_runs.empty());
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(5, d.m_nSubCount);
        d.SendMessage(WM_COMMAND, Nav::ID_DEFINE);
        int live = 0;
        for (int i = 0; i < d.m_nSubCount; ++i)
            live += d.m_ppSubImage[i]->nCommand != 0;
        EXPECT_EQ(5, live);
        Click(d, 400005);
        EXPECT_EQ(std::vector<W>{W::DefineCource}, g_runs);
    });
}

// Enter and Escape leave the navigator open; the close box ends it with
// Cancel, the exit image with OK.
TEST_P(NavigatorTest, OnlyExitAndCloseEndIt)
{
    EXPECT_EQ(IDCANCEL, RunToTheCloseBox());
    EXPECT_EQ(IDOK, Run([&](Nav& d) { Click(d, 40004); }, false));
    EXPECT_EQ(nullptr, g_pDlgWnd);
    EXPECT_TRUE(g_runs.empty());
}

TEST_P(NavigatorTest, F1OpensThePeriodEndHelp)
{
    ExpectF1Opens("periodend.html");
}

// The picture desktop: the window fits the 600 by 380 background, the images
// with their two-frame strips where the tables put them.
TEST_P(NavigatorTest, PictureOfTheNavigator)
{
    Run([&](Nav& d) {
        basetest::ExpectTheDesktopFrame(d, d.m_hBkBitmap, 600, 380, "月末处理");
        struct
        {
            UINT nRecord;
            CRect at;
        } const want[] = {
            {40001, {85, 129, 226, 162}},
            {40002, {85, 162, 226, 198}},
            {40003, {85, 198, 226, 233}},
            {40004, {482, 288, 562, 324}},
            {400001, {299, 159, 399, 182}},
            {400002, {299, 182, 399, 204}},
            {400003, {299, 204, 399, 226}},
            {400004, {299, 226, 399, 248}},
            {400005, {299, 248, 399, 271}},
        };
        EXPECT_EQ(4, d.m_nCmdCount);
        EXPECT_EQ(5, d.m_nSubCount);
        for (const auto& w : want) {
            SCOPED_TRACE(w.nRecord);
            const _RCII* r = Image(d, w.nRecord);
            ASSERT_NE(nullptr, r);
            EXPECT_EQ(w.at, CRect(r->x, r->y, r->x + r->cx, r->y + r->cy));
        }
        for (int i = 0; i < d.m_nSubCount; ++i)
            basetest::ExpectTwoFrameStrip(d.m_ppSubImage[i], d.m_phSubBitmap[i]);
        basetest::RenderLit(d, 299 + 50, 204 + 11);  // the sales-cost setup lit
    });
}

// The background's calendar of months claims no month closed: a drawn tick
// or a closed month's tint would tell a user months closed that are open
// (and miss those that are closed).
TEST_P(NavigatorTest, TheCalendarOfTheBackgroundMarksNoMonthClosed)
{
    Run([&](Nav& d) {
        ASSERT_NE(nullptr, d.m_hBkBitmap);
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
        CBitmap* old = mem.SelectObject(CBitmap::FromHandle(d.m_hBkBitmap));
        int marked = 0;
        for (int y = 70; y < 230; ++y)
            for (int x = 430; x < 584; ++x) {
                const COLORREF c = mem.GetPixel(x, y);
                marked += c == RGB(232, 244, 232) || c == RGB(40, 120, 70);
            }
        mem.SelectObject(old);
        EXPECT_EQ(0, marked);
    });
}

// The shell's period-end command reaches the navigator by the exported name.
TEST_P(NavigatorTest, TheShellEntryRunsTheNavigator)
{
    ExpectTheShellEntryRunsIt("MxTermDeal.dll", "MxRunTermDealNavigator");
}

DBTEST_ENGINES(NavigatorTest);

}  // namespace
