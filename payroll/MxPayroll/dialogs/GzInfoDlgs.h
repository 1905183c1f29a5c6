// The two modeless windows of the keys F2 and F4: the parameter window
// (dialog 443 "参数信息", the open wage set's parameters) and the calendar
// (dialog 425 "日历"). Closing either only hides it.
#pragma once

#include "GzDialog.h"
#include "MqGzRecords.h"

enum : UINT {
    IDD_GZ_CALENDAR = 425,
    IDC_GZ_CALENDAR = 1133,
    IDD_GZ_PARAMINFO = 443,
    IDC_GZ_PARAM_BANK = 1006,
    IDC_GZ_PARAM_KOUL = 1338,
    IDC_GZ_PARAM_KOUS = 1339,
    IDC_GZ_PARAM_DEPT = 1341,
    IDC_GZ_PARAM_PERSONLEN = 1342,
    IDC_GZ_PARAM_ACCOUNTLEN = 1343,
    IDC_GZ_PARAM_KOUVAL = 1344,
};

class CGzCalendarDlg : public CGzDialog
{
    DECLARE_DYNAMIC(CGzCalendarDlg)
public:
    explicit CGzCalendarDlg(CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CGzParamInfoDlg : public CGzDialog
{
    DECLARE_DYNAMIC(CGzParamInfoDlg)
public:
    explicit CGzParamInfoDlg(CWnd* pParent = nullptr);

    // The seven texts of a wage set record, in the order of the window.
    struct Texts
    {
        CString sKoul, sKouVal, sKous, sBank, sDept, sPersonLen, sAccountLen;
    };
    static Texts TextsOf(const _GzAccountInfo& a);

    Texts m_texts;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
