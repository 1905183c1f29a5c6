// The print preview dialog of the grid: a maximised dialog with the print
// view below a toolbar (print, page set-up, first, previous, next and last
// page, exit), a page counter and a paper label. One dialog exists per
// process; every grid previews through it (CQuadrilleCtrl::PrintGrid).
#pragma once

#include <string>

#include "Controls.h"
#include "Dialog.h"
#include "GridPrintView.h"

class MX_API CPrintToolBar : public CToolBarCtrl
{
public:
    CPrintToolBar();
    ~CPrintToolBar() override;
    // Buttons, images and the two labels, as a child of pParent.
    BOOL Build(CWnd* pParent);
    CStatic m_wndPageLabel;   // 34113
    CStatic m_wndPaperLabel;  // 65535
    CStatic m_wndUnused;
    CFont m_font;  // stays empty
};

class MX_API CGridPrintDlg : public CDialog
{
public:
    CGridPrintDlg();
    ~CGridPrintDlg() override;

    // Runs the preview of the grid the view is bound to.
    INT_PTR DoModal() override;
    BOOL IsRunning() const { return m_bRunning; }
    CGridPrintView& View() { return m_view; }
    CPrintToolBar& ToolBar() { return m_toolBar; }

    // Sets the page counter and the paper label, and enables the
    // navigation buttons for the current page.
    void UpdateLabels();
    // The paper label's text for a DEVMODE (null: no printer).
    static CString PaperLabelText(const DEVMODE* pDevMode);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PlaceView();
    CGridPrintView m_view;
    CPrintToolBar m_toolBar;
    BOOL m_bRunning = FALSE;
};

namespace mx::grid {

// The process's one print dialog (with its view), made on first use.
MX_API CGridPrintDlg& GridPrintDialog();
// The name of a paper code as the paper label shows it: codes 1 to 68 from
// the table, 0 an empty name, any other code "自定义". The five names with
// a fraction carry the characters ½ and ¾.
MX_API CString PaperName(int nPaperCode);

}  // namespace mx::grid
