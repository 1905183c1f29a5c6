// The payroll's status bars, drawn in the skin's status colours: the grid
// windows' bar CGzGridStatusBar and the main window's CGzMainStatusBar, which
// holds the input-method chooser over its last pane and opens the business
// date from a click on the business-period pane.
#pragma once

#include <vector>

#include "CString.h"
#include "GzImeDlg.h"
#include "Wnd.h"

#define GZ_STATUSBAR_ID 59393  // the frame's status bar id

class CGzGridStatusBar : public CWnd
{
    DECLARE_DYNAMIC(CGzGridStatusBar)
public:
    CGzGridStatusBar();
    ~CGzGridStatusBar() override;

    // A bottom bar of nPanes panes in pParent.
    virtual BOOL Create(CWnd* pParent, int nPanes, UINT nID = GZ_STATUSBAR_ID);
    // 23 high, its bottom 2 above the parent's bottom, across the full width;
    // the panes share the width equally.
    void Layout();
    void SetPaneText(int nPane, LPCSTR lpszText);
    CString GetPaneText(int nPane) const;
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    // A pane's rectangle in the bar's client coordinates.
    CRect GetPaneRect(int nPane) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void PaintPanes(CDC& dc);

    std::vector<CString> m_panes;
};

class CGzMainStatusBar : public CGzGridStatusBar
{
    DECLARE_DYNAMIC(CGzMainStatusBar)
public:
    BOOL Create(CWnd* pParent, int nPanes, UINT nID = GZ_STATUSBAR_ID) override;
    CGzImeDlg& Chooser() { return m_ime; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintPanes(CDC& dc) override;

    CGzImeDlg m_ime;
};
