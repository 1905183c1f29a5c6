// Guards the settlement-kind list and the calendar picker: a code that keeps
// the cheque mark or the name, a choice without selection that returns a
// stale code, and a date other than the day shown.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "BaseDbTest.h"
#include "CalendarControl.h"
#include "Controls.h"
#include "ControlHost.h"
#include "SmallPickers.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;

// Scripts are registered per dialog template and would outlast a test, so they are cleared after
// each one.
class PickSmallTest : public basedbtest::CLoggedInTest
{
protected:
    PickSmallTest() { mx::ui::InitApplication(); }
    void TearDownSet() override { t::ClearDialogScripts(); }
};

TEST_P(PickSmallTest, SettlementKindGivesTheCodeOfTheLine)
{
    struct Case
    {
        int line;  // selected, -1 none
        bool doubleClick;
        UINT button;
        const char* want;
    };
    const Case cases[] = {{1, false, IDOK, "2"}, {0, false, IDOK, "1"}, {-1, false, IDOK, ""}, {1, true, 0, "2"}, {1, false, IDCANCEL, "old"}};
    for (const Case& c : cases) {
        CBankCashSettleKindDlg dlg;
        // A preset value tells a code that was cleared from one that was never touched.
        dlg.m_strSettleCode = "old";
        std::vector<std::string> lines;
        t::SetDialogScript(CBankCashSettleKindDlg::IDD, [&](CWnd* w) {
            auto* list = static_cast<CListBox*>(w->GetDlgItem(4000));
            for (int i = 0; i < list->GetCount(); ++i) {
                CString s;
                list->GetText(i, s);
                lines.emplace_back(s.GetString());
            }
            if (c.line >= 0)
                t::SelectItem(list->m_hWnd, c.line);
            if (c.doubleClick) {
                int h = static_cast<int>(list->SendMessage(LB_GETITEMHEIGHT, 0, 0));
                if (h <= 0)
                    h = 16;  // a line of the dialog font
                t::DoubleClick(list->m_hWnd, 6, h * c.line + h / 2);
            }
            if (c.button)
                t::Click(::GetDlgItem(w->m_hWnd, static_cast<int>(c.button)));
        });
        EXPECT_EQ(dlg.DoModal(), c.button == IDCANCEL ? IDCANCEL : IDOK) << c.want;
        EXPECT_EQ(lines, (std::vector<std::string>{"1 现金", "2 支票 √"}));
        EXPECT_EQ(dlg.m_strSettleCode, CString(c.want));
        t::ClearDialogScripts();
    }
}

DBTEST_ENGINES(PickSmallTest);

// Reads one date part from the calendar control through its dispatch interface. FALSE tells the
// driver not to release an interface it does not own.
SHORT Part(HWND cal, DISPID id)
{
    COleDispatchDriver drv(mx::ui::GetControlDispatch(cal), FALSE);
    SHORT v = 0;
    drv.GetProperty(id, VT_I2, &v);
    return v;
}

// A plain TEST, as the calendar needs no database and so no run per engine.
TEST(PickCalendarTest, StartsTodayInUtcAndReturnsThePickedDay)
{
    mx::ui::InitApplication();
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    struct Case
    {
        int day;  // double-clicked, 0: "确定" on the day shown
        UINT button;
    };
    for (const Case& c : {Case{15, 0}, Case{0, IDOK}, Case{0, IDCANCEL}}) {
        CDlgMscal dlg;
        EXPECT_EQ(dlg.m_dtDate.m_dt, 0.0);
        SHORT y = 0, m = 0, d = 0;
        t::SetDialogScript(CDlgMscal::IDD, [&](CWnd* w) {
            HWND cal = ::GetDlgItem(w->m_hWnd, 8283);
            // The parts are read before any click, because the control is gone once the dialog
            // closes.
            y = Part(cal, kCalDispYear), m = Part(cal, kCalDispMonth), d = Part(cal, kCalDispDay);
            if (c.day)
                EXPECT_TRUE(t::DoubleClickCalendarDay(cal, c.day));
            else
                t::Click(::GetDlgItem(w->m_hWnd, static_cast<int>(c.button)));
        });
        EXPECT_EQ(dlg.DoModal(), c.button == IDCANCEL ? IDCANCEL : IDOK);
        // std::tm counts years from 1900 and months from 0, hence the two corrections.
        EXPECT_EQ(y, utc.tm_year + 1900);
        EXPECT_EQ(m, utc.tm_mon + 1);
        EXPECT_EQ(d, utc.tm_mday);
        // The picked day lies in the month shown and has no time part: case 15 expects the 15th at
        // 00:00:00.
        const COleDateTime want = c.button == IDCANCEL ? COleDateTime()
                                                       : COleDateTime(y, m, c.day ? c.day : d, 0, 0, 0);
        if (c.button == IDCANCEL) {
            EXPECT_EQ(dlg.m_dtDate.m_dt, 0.0);
        } else {
            EXPECT_DOUBLE_EQ(dlg.m_dtDate.m_dt, want.m_dt);
        }
        // A cancelled dialog also reports a valid status, since its date is the untouched zero
        // value.
        EXPECT_EQ(dlg.m_dtDate.GetStatus(), COleDateTime::valid);
        t::ClearDialogScripts();
    }
}

}  // namespace
