// Guards the calendar component against date parts that do not come back as
// set, a Value that is not the shown day at midnight, a double-click that
// never reaches the hosting dialog, and a single click taken for one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CalendarControl.h"
#include "ControlHost.h"
#include "Dialog.h"
#include "OleDateTime.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;

enum { IDD_CAL_HOST = 4880,
       IDC_CAL = 1335 };

SHORT GetShort(IDispatch* d, DISPID id)
{
    COleDispatchDriver drv(d, FALSE);
    SHORT v = 0;
    drv.GetProperty(id, VT_I2, &v);
    return v;
}

void PutShort(IDispatch* d, DISPID id, SHORT v)
{
    COleDispatchDriver drv(d, FALSE);
    drv.SetProperty(id, VT_I2, v);
}

DATE GetValue(IDispatch* d)
{
    VARIANT v;
    VariantInit(&v);
    mx::DispGetProperty(d, "Value", &v);
    const DATE out = v.vt == VT_DATE ? v.date : -1;
    VariantClear(&v);
    return out;
}

class CCalHostDlg : public CDialog
{
public:
    CCalHostDlg() : CDialog(IDD_CAL_HOST) {}
    std::vector<std::string> events;
    void OnDblClick() { events.push_back("dblclick"); }
    DECLARE_EVENTSINK_MAP()
};

BEGIN_EVENTSINK_MAP(CCalHostDlg, CDialog)
ON_EVENT(CCalHostDlg, IDC_CAL, kCalEvDblClick, OnDblClick, VTS_NONE)
END_EVENTSINK_MAP()

struct CalendarControlTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        mx::ui::InitApplication();
        DLGTEMPLATEDATA d;
        d.nID = IDD_CAL_HOST;
        d.cx = 190, d.cy = 109;
        d.lpszCaption = "日历";
        d.items = {DlgControl("", IDC_CAL, CALENDAR_CLSID, WS_TABSTOP | WS_VISIBLE, 0, 0, 190, 109)};
        mx::ui::AddDialogTemplate(nullptr, d);
    }
    void TearDown() override { t::ClearDialogScripts(); }
};

// The members by DISPID and by name, without a window.
TEST_F(CalendarControlTest, MembersAndValue)
{
    IDispatch* cal = nullptr;
    ASSERT_EQ(S_OK, mx::CreateComponent(CALENDAR_CLSID, &cal));
    struct Case
    {
        SHORT y, m, d;
        COleDateTime want;
    } cases[] = {
        {2003, 5, 17, COleDateTime(2003, 5, 17, 0, 0, 0)},
        {2004, 2, 29, COleDateTime(2004, 2, 29, 0, 0, 0)},
        {2003, 2, 31, COleDateTime(2003, 2, 28, 0, 0, 0)},  // a day past the end shows as the last
    };
    for (const Case& c : cases) {
        PutShort(cal, kCalDispYear, c.y);
        PutShort(cal, kCalDispMonth, c.m);
        PutShort(cal, kCalDispDay, c.d);
        EXPECT_EQ(c.y, GetShort(cal, kCalDispYear));
        EXPECT_EQ(c.m, GetShort(cal, kCalDispMonth));
        EXPECT_EQ(c.d, GetShort(cal, kCalDispDay));
        EXPECT_DOUBLE_EQ(c.want.m_dt, GetValue(cal));
    }
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DATE;
    v.date = COleDateTime(2010, 12, 3, 15, 20, 0).m_dt;
    ASSERT_EQ(S_OK, mx::DispPutProperty(cal, "Value", v));
    EXPECT_EQ(2010, GetShort(cal, kCalDispYear));
    EXPECT_EQ(3, GetShort(cal, kCalDispDay));
    EXPECT_DOUBLE_EQ(COleDateTime(2010, 12, 3, 0, 0, 0).m_dt, GetValue(cal)) << "the day at midnight";
    v.vt = VT_I2, v.iVal = 13;
    EXPECT_NE(S_OK, mx::DispPutProperty(cal, "Month", v));
    EXPECT_EQ(12, GetShort(cal, kCalDispMonth));
    v.vt = VT_I4, v.lVal = 0x00C0C0C0;
    ASSERT_EQ(S_OK, mx::DispPutProperty(cal, "BackColor", v));
    COleDispatchDriver drv(cal, FALSE);
    LONG color = 0;
    drv.GetProperty(kCalDispBackColor, VT_I4, &color);
    EXPECT_EQ(0x00C0C0C0, color);
    cal->Release();
}

// Hosted by class id: a single click only moves the selection, a
// double-click on a day reaches the dialog's sink with that day chosen.
TEST_F(CalendarControlTest, HostedDoubleClickReachesTheDialog)
{
    CCalHostDlg dlg;
    SHORT picked = 0;
    size_t afterSingle = 99;
    t::SetDialogScript(IDD_CAL_HOST, [&](CWnd* d) {
        HWND site = ::GetDlgItem(d->m_hWnd, IDC_CAL);
        IDispatch* cal = mx::ui::GetControlDispatch(site);
        ASSERT_NE(nullptr, cal);
        PutShort(cal, kCalDispYear, 2003);
        PutShort(cal, kCalDispMonth, 5);
        PutShort(cal, kCalDispDay, 17);
        RECT r;
        ::GetClientRect(site, &r);
        t::MouseClick(site, r.right / 2, r.bottom / 2);
        afterSingle = dlg.events.size();
        ASSERT_TRUE(t::DoubleClickCalendarDay(site, 20));
        picked = GetShort(cal, kCalDispDay);
        EXPECT_EQ(5, GetShort(cal, kCalDispMonth));
        t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/calendar.png").c_str());
        static_cast<CDialog*>(d)->EndDialog(IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(0u, afterSingle);
    EXPECT_EQ(20, picked);
    EXPECT_EQ(std::vector<std::string>{"dblclick"}, dlg.events);
}

}  // namespace
