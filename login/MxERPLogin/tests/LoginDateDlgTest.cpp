// Guards the login date picker against a double-click that keeps the time
// of day or picks another day, and a close without a pick that changes the
// date it was given.
#include <gtest/gtest.h>

#include "LoginDateDlg.h"
#include "LoginResources.h"
#include "UiTestSupport.h"

namespace t = mx::ui::test;

namespace {

TEST(LoginDateDlg, DoubleClickPicksTheDayAtMidnightElseTheDateStays)
{
    EnsureUiApp();
    mxlogin::CLoginResources resources;
    struct Case
    {
        const char* what;
        int day;  // double-clicked; 0: closed with Esc
        int wantResult;
        COleDateTime want;
    } cases[] = {
        {"double-click on 20 May", 20, IDOK, COleDateTime(2003, 5, 20, 0, 0, 0)},
        {"Esc keeps the date and its time", 0, IDCANCEL, COleDateTime(2003, 5, 17, 14, 30, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t::SetDialogScript(IDD_LOGIN_DATE, [&](CWnd* d) {
            HWND cal = ::GetDlgItem(d->m_hWnd, IDC_LOGIN_CALENDAR);
            EXPECT_EQ("登录时间", WindowText(d->m_hWnd));
            if (c.day)
                t::RenderToPng(d->m_hWnd, OutPath("login-date.png").c_str());
            if (c.day) {
                // A single click only moves the selection.
                RECT r;
                ::GetClientRect(cal, &r);
                t::MouseClick(cal, r.right / 2, r.bottom / 2);
                EXPECT_TRUE(d->ContinueModal());
                EXPECT_TRUE(t::DoubleClickCalendarDay(cal, c.day));
            } else {
                t::PressKey(cal, VK_ESCAPE);
            }
        });
        CLoginDateDlg dlg(COleDateTime(2003, 5, 17, 14, 30, 0));
        EXPECT_EQ(c.wantResult, dlg.DoModal());
        EXPECT_EQ(c.want.Format("%Y-%m-%d %H:%M:%S"), dlg.m_date.Format("%Y-%m-%d %H:%M:%S"));
        EXPECT_EQ(COleDateTime::valid, dlg.m_date.GetStatus());
    }
    t::ClearDialogScripts();
}

}  // namespace
