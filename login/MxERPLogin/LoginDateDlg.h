// The date picker of the login dialog: a month calendar (the calendar
// component, by class id) on which a double-click on a day picks that day
// at midnight; any other way out leaves the date as it was given.
#pragma once

#include "ControlHost.h"
#include "Dialog.h"
#include "OleDateTime.h"

class MX_API CLoginDateDlg : public CDialog
{
public:
    enum { IDD = 425 };
    CLoginDateDlg(const COleDateTime& date, CWnd* pParent = nullptr);

    COleDateTime m_date;

protected:
    BOOL OnInitDialog() override;
    void OnDblClickCalendar();
    DECLARE_EVENTSINK_MAP()
};
