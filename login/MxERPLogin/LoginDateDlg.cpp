// The login date picker: the calendar starts on the given date in the
// button-face colour; a double-click on a day ends it with that day.
#include "LoginDateDlg.h"

#include "CalendarControl.h"
#include "ControlHost.h"
#include "LoginResources.h"

namespace {

// Passes a date into a calendar control through automation properties and reads the picked day
// back. OnInitDialog pushes m_date out with PutProperty; the event sink map routes a double-click
// to OnDblClickCalendar, which reads the parts with GetShort, stores them in m_date and closes the
// dialog.
void PutProperty(IDispatch* cal, DISPID id, VARTYPE vt, LONG value)
{
    // FALSE turns off auto-release, so the driver's destructor leaves the caller's reference to
    // cal alone.
    COleDispatchDriver drv(cal, FALSE);
    if (vt == VT_I2)
        drv.SetProperty(id, VT_I2, static_cast<SHORT>(value));
    else
        drv.SetProperty(id, VT_I4, value);
}

SHORT GetShort(IDispatch* cal, DISPID id)
{
    COleDispatchDriver drv(cal, FALSE);
    SHORT v = 0;
    drv.GetProperty(id, VT_I2, &v);
    return v;
}

}  // namespace

BEGIN_EVENTSINK_MAP(CLoginDateDlg, CDialog)
ON_EVENT(CLoginDateDlg, IDC_LOGIN_CALENDAR, kCalEvDblClick, OnDblClickCalendar, VTS_NONE)
END_EVENTSINK_MAP()

CLoginDateDlg::CLoginDateDlg(const COleDateTime& date, CWnd* pParent) : CDialog(IDD, pParent), m_date(date) {}

BOOL CLoginDateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without a dispatch pointer the dialog still opens, but no date or colour is set.
    if (IDispatch* cal = mx::ui::GetControlDispatch(::GetDlgItem(m_hWnd, IDC_LOGIN_CALENDAR))) {
        PutProperty(cal, kCalDispYear, VT_I2, m_date.GetYear());
        PutProperty(cal, kCalDispMonth, VT_I2, m_date.GetMonth());
        PutProperty(cal, kCalDispDay, VT_I2, m_date.GetDay());
        PutProperty(cal, kCalDispBackColor, VT_I4, static_cast<LONG>(::GetSysColor(COLOR_BTNFACE)));
    }
    return TRUE;
}

void CLoginDateDlg::OnDblClickCalendar()
{
    IDispatch* cal = mx::ui::GetControlDispatch(::GetDlgItem(m_hWnd, IDC_LOGIN_CALENDAR));
    // Returning here keeps the dialog open and m_date unchanged.
    if (!cal)
        return;
    const SHORT day = GetShort(cal, kCalDispDay), month = GetShort(cal, kCalDispMonth),
                year = GetShort(cal, kCalDispYear);
    m_date.SetDateTime(year, month, day, 0, 0, 0);
    m_date.SetStatus(COleDateTime::valid);
    EndDialog(IDOK);
}
