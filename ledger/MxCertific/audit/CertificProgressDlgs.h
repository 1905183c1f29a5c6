// The voucher module's two progress prompts: the one-line message with a
// progress bar that a long loop on the user-interface thread keeps up to
// date (dialog 1049), and the three-line prompt with an animation (dialog
// 1031). Both keep the interface alive by pumping a few waiting messages
// after every update instead of running a second thread.
#pragma once

#include <functional>

#include "AnimateCtrl.h"
#include "CString.h"
#include "Controls.h"
#include "DC.h"
#include "MxDialog.h"
#include "MxExport.h"

class MX_API CProgressMsgDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1049,
           IDC_MESSAGE = 8209,
           IDC_PROGRESS = 8210 };
    explicit CProgressMsgDlg(CWnd* pParent = nullptr);
    ~CProgressMsgDlg() override;

    // Remembers the window that has the focus, creates the window modeless
    // over pOwner, shows and centres it and shows or hides the bar.
    BOOL OpenMessageDlg(CWnd* pOwner, BOOL bShowBar);
    void SetProgressRange(int nLower, int nUpper);
    void SetProgressPos(int nPos);
    void SetMessageText(const char* lpszText, COLORREF crText);
    // Ends the window and gives the focus back to the window that had it.
    void CloseMessageDlg();
    // Dispatches up to five waiting messages of any window.
    static void PumpMessage();

    // Test seam: called after every message update, with the dialog.
    static void SetStepObserver(std::function<void(CProgressMsgDlg&)> observer);

    CString m_strMessage;
    COLORREF m_crMessage = 0;
    CProgressCtrl m_ctrlProgress;
    HWND m_hFocusWnd = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};

class MX_API CAnimatePromptDlg : public CDialog
{
public:
    enum { IDD = 1031,
           IDC_ANIMATE = 8170,
           IDC_LINE1 = 8171,
           IDC_LINE2 = 8172,
           IDC_LINE3 = 8173,
           IDC_PROGRESS = 8174,
           IDR_ANIMATION = 131 };
    explicit CAnimatePromptDlg(CWnd* pParent = nullptr);
    ~CAnimatePromptDlg() override;

    CAnimateCtrl m_ctrlAnimate;
    CProgressCtrl m_ctrlProgress;
    COLORREF m_crLine[3] = {0, 0, 0};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDestroy();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
