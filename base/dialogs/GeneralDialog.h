// CGeneralDialog: the modeless progress window the modules show around long
// work on the user-interface thread: an animation, a text line and a
// progress bar. Every update pumps pending messages so that the
// application stays painted.
#pragma once

#include "AnimateCtrl.h"
#include "Controls.h"
#include "Dialog.h"

class MX_API CGeneralDialog : public CDialog
{
public:
    explicit CGeneralDialog(CWnd* pParent = nullptr);
    ~CGeneralDialog() override;

    // Creates the window over pParent, shows and centres it; the bar is shown
    // when bShowProgress is nonzero.
    void Begin(CWnd* pParent, int bShowProgress);
    void SetTextGeneral(const char* pszText, DWORD dwValue);
    void ShowProgress(int bShow);
    void SetRange(int nLower, int nUpper);
    void SetPos(int nPos);
    // Destroys the window and gives the focus back to Begin's parent.
    void End();
    // Up to nCount pending messages of this thread, each dispatched.
    void PumpMessage(int nCount);

    CProgressCtrl m_ctrlProgress;
    CStatic m_ctrlText;
    CAnimateCtrl m_ctrlAnimate;
    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CWnd* m_pParent = nullptr;
    DWORD m_dwValue = 0;
};
