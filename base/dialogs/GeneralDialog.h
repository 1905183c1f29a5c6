// CGeneralDialog: the modeless progress window the modules show around long
// work on the user-interface thread: an animation, a text line and a
// progress bar. Every update pumps pending messages so that the
// application stays painted.
#pragma once

#include <functional>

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

// Every text the progress box shows, with the box, reaches the watch when one
// is set (tests see through it what a long fill showed and held); returns the
// watch before.
using GeneralDialogWatch = std::function<void(const CGeneralDialog& box, const char* pszText)>;
MX_API GeneralDialogWatch SetGeneralDialogWatch(GeneralDialogWatch watch);

// The text of a long read into a window.
inline constexpr const char* kGeneralQueryText = "正在查询数据,请稍侯.....";

// The progress box around a long fill on the user-interface thread: shown
// over the window that has the focus (pWnd when none has it) with its text,
// the mouse captured by pWnd and the wait cursor shown; on every way out the
// box closes, the arrow cursor comes back and the capture is released.
class MX_API CFillProgress
{
public:
    explicit CFillProgress(CWnd* pWnd, const char* pszText = kGeneralQueryText, BOOL bShowBar = FALSE);
    ~CFillProgress();
    CFillProgress(const CFillProgress&) = delete;
    CFillProgress& operator=(const CFillProgress&) = delete;

    // The text of the step now running; the messages waiting are let through.
    void Step(const char* pszText);
    CGeneralDialog& Box() { return m_box; }

private:
    CGeneralDialog m_box;
    HWND m_hCapture = nullptr;
};
