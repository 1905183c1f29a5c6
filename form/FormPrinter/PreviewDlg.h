// The full-screen preview of the form printer (template 101): the tool bar
// of the build in use with the page text, and the engine window below it.
// Paging keeps the host at the first form of the page shown.
#pragma once

#include "Controls.h"
#include "Dialog.h"
#include "PrintPreviewWnd.h"

class MX_API CPreviewDlg : public CDialog
{
public:
    explicit CPreviewDlg(const CFrmPrtProfile& profile);
    ~CPreviewDlg() override;

    // Runs the preview modally, owned by pOwner.
    INT_PTR RunPreview(CWnd* pOwner);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // After a page or settings change: the buttons, the page text, a repaint.
    void AfterChange();
    void UpdateButtons();
    void ShowPageText();
    // Lays out again and shows the first page with the host at its first form.
    void RestartAtFirstPage();
    // The button's state as TB_SETSTATE takes it: checked or plain, enabled or not.
    void ShowButton(UINT nID, BOOL bChecked, BOOL bEnabled = TRUE);

    const CFrmPrtProfile& m_profile;
    HINSTANCE m_hModule = nullptr;
    BOOL m_bPrintResult = FALSE;
    BOOL m_bSetup = TRUE;
    CToolBarCtrl m_bar;
    CStatic m_pageText;
    CPrintPreviewWnd m_wnd;

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    BOOL BuildBar();
    CRect EngineRect() const;
};

// The settings dialog of the preview (template 102): binding margin width,
// form spacing (0 to 1000 tenths of a millimetre each) and the binding side.
class MX_API CPrintParamDlg : public CDialog
{
public:
    explicit CPrintParamDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nPageLineWidth = 50;
    int m_nSepLineWidth = 0;
    BOOL m_bAlignLeft = TRUE;
};
