// The small pickers: the settlement kinds ("结算方式") returning the chosen
// kind's code, and the calendar ("日历") returning a date.
#pragma once

#include "ControlHost.h"
#include "MxDialog.h"
#include "OleDateTime.h"

class MX_API CBankCashSettleKindDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1102 };
    explicit CBankCashSettleKindDlg(const RECT& rect = RECT{}, CWnd* pParent = nullptr);

    RECT m_rect;  // kept; the dialog is centred
    CString m_strSettleCode;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class MX_API CDlgMscal : public CMxQueryDialog
{
public:
    enum { IDD = 1103 };
    explicit CDlgMscal(const RECT& rect = RECT{}, CWnd* pParent = nullptr);

    RECT m_rect;  // kept; the dialog is centred
    COleDateTime m_dtDate;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDblClickCalendar();
    DECLARE_EVENTSINK_MAP()
};
