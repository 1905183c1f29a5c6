// 日积月累: one tip at a time from "tips.txt" beside the program, continuing
// where the last showing stopped (section Tip of the settings file).
#pragma once

#include <cstdio>

#include "DC.h"
#include "Dialog.h"

class CTipOfDayDlg : public CDialog
{
public:
    enum { IDD = 103 };
    explicit CTipOfDayDlg(CWnd* pParent = nullptr);
    ~CTipOfDayDlg() override;

    CString m_strTip;
    BOOL m_bStartup = TRUE;  // 启动时显示
    // The tips file: "tips.txt" in the program's folder.
    static CString TipsPath();
    void GetNextTipString(CString& strNext);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnNextTip();
    void OnPaint();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    FILE* m_pStream = nullptr;
    CBrush m_white;
    DECLARE_MESSAGE_MAP()
};
