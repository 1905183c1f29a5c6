// CImeWnd, the input-method selector: a 16 x 16 window in the bottom right
// corner of the screen showing the active input method's icon; a click
// opens a menu of the installed input methods, drawn by the window, and a
// choice activates one and gives the focus back to the window that was
// active before. It shows only while the shell is the active application.
#pragma once

#include <vector>

#include "CString.h"
#include "DC.h"
#include "Menu.h"
#include "Wnd.h"

class MX_API CImeWnd : public CWnd
{
public:
    CImeWnd();
    ~CImeWnd() override;

    // Creates (again) the selector; nonzero when the window exists.
    BOOL Create(COLORREF crBack, COLORREF crText);
    // Activates entry nIndex of the list of the moment (an index beyond it is
    // ignored), then gives the remembered window the focus back.
    virtual void OnLayoutCommand(UINT nID);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The menu of the last click: descriptions and icons, and the active entry.
    std::vector<CString> m_saDescriptions;
    std::vector<HBITMAP> m_icons;
    int m_nActive = -1;
    HWND m_hPrevious = nullptr;  // the window active before the selector
    CMenu m_menu;                // the menu of the last click

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    DECLARE_MESSAGE_MAP()

private:
    void FreeIcons();
    HBITMAP IconOf(int nIndex) const;

    COLORREF m_crBack = 0, m_crText = 0;
    CBrush m_brush;
    CFont m_font;
};
