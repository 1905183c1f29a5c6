// Guards the settlement-method and voucher-category windows against losing
// the help finder (50012) and the about box (50013), which no button or menu
// issues: a command sent to the window must still open them. The close box
// ends each window with its own result (the list frame's hook).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CertificSortDlg.h"
#include "ChartTestSupport.h"
#include "Help.h"
#include "SettleMethodDlg.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using charttest::CChartDbTest;

constexpr UINT kAboutBox = 100;

template <class Dlg>
void RunWindow(const std::function<void(CWnd&)>& script)
{
    Dlg dlg(nullptr);
    t::SetDialogScript(Dlg::IDD, [&](CWnd* d) {
        script(dlg);
        d->SendMessage(WM_COMMAND, 50010);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    t::ClearDialogScripts();
}

// The window opened and closed by its close box; what DoModal gave.
template <class Dlg>
INT_PTR CloseByTheBox()
{
    Dlg dlg(nullptr);
    t::SetDialogScript(Dlg::IDD, [](CWnd* d) { d->SendMessage(WM_SYSCOMMAND, SC_CLOSE); });
    const INT_PTR result = dlg.DoModal();
    t::ClearDialogScripts();
    return result;
}

using CloseFn = INT_PTR (*)();

struct WindowCase
{
    const char* name;
    void (*run)(const std::function<void(CWnd&)>&);
    CloseFn closeByTheBox;
    INT_PTR closeResult;  // what the close box ends the window with
};

const WindowCase kWindows[] = {
    {"结算方式", RunWindow<CSettleMethodDlg>, CloseByTheBox<CSettleMethodDlg>, IDOK},
    {"凭证类别", RunWindow<CCertificSortDlg>, CloseByTheBox<CCertificSortDlg>, IDCANCEL},
};

class ListCommandsTest : public CChartDbTest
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
        ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    }
};

TEST_P(ListCommandsTest, HelpFinderAndAboutBoxOpenOnTheirCommands)
{
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(w.name);
        ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
        int abouts = 0;
        w.run([&](CWnd& d) {
            t::SetDialogScript(kAboutBox, [&](CWnd* about) {
                ++abouts;
                about->SendMessage(WM_COMMAND, IDOK);
            });
            ASSERT_EQ(nullptr, t::HelpWindow());
            d.SendMessage(WM_COMMAND, 50012);
            EXPECT_NE(nullptr, t::HelpWindow());
            EXPECT_EQ("index.html", t::HelpPage());
            d.SendMessage(WM_COMMAND, 50013);
            EXPECT_EQ(1, abouts);
            EXPECT_TRUE(::IsWindow(d.m_hWnd));  // the window stays open
        });
    }
}

TEST_P(ListCommandsTest, TheCloseBoxEndsEachWindowWithItsOwnResult)
{
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.closeResult, w.closeByTheBox());
    }
}

DBTEST_ENGINES(ListCommandsTest);

}  // namespace
