// The calendar component: a month calendar hosted by class id
// {8E27C92B-1264-101C-8A2F-040224009C02}, whose members are Year (15),
// Month (16) and Day (17) as 16-bit integers, the background colour (-501),
// the date as Value (0, an automation date at midnight), and the
// double-click event (-601) of a day. Its window side is a CMonthCalCtrl.
#pragma once

#include "MxDispatch.h"
#include "MxExport.h"

#define CALENDAR_CLSID "{8E27C92B-1264-101C-8A2F-040224009C02}"

enum : DISPID {
    kCalDispValue = 0,
    kCalDispYear = 15,
    kCalDispMonth = 16,
    kCalDispDay = 17,
    kCalDispBackColor = -501,
    kCalEvDblClick = -601,
};

namespace mx::ui {

class CCalendarWnd;

class MX_API CCalendarControl : public mx::CDispatchObject
{
public:
    static CCalendarControl* Create();  // one reference for the caller

    const mx::DispTable* GetDispTable() const override;
    mx::CEventSource& Events() { return m_events; }

    // The date parts as set; a day past the month's end shows as its last day.
    SHORT Year() const { return m_year; }
    SHORT Month() const { return m_month; }
    SHORT Day() const { return m_day; }
    void SetYear(SHORT y);
    void SetMonth(SHORT m);
    void SetDay(SHORT d);
    DWORD BackColor() const { return m_backColor; }
    void SetBackColor(DWORD c);
    // The shown day at midnight.
    DATE Value() const;
    BOOL SetValue(DATE d);

    // From the window side: the user picked a day; a double-click on it.
    void OnPicked(SHORT y, SHORT m, SHORT d);
    void FireDblClick();
    void Attach(CCalendarWnd* pWnd);

private:
    CCalendarControl();
    ~CCalendarControl() override;
    void Show();

    SHORT m_year, m_month, m_day;
    DWORD m_backColor = 0x00FFFFFF;
    CCalendarWnd* m_pWnd = nullptr;
    mx::CEventSource m_events;
};

// Registers the component and its window side (done once, at load).
MX_API void RegisterCalendarControl();

}  // namespace mx::ui
