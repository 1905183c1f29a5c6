// CNDialog: the skinned dialog, the base of every payroll window. It fills
// its background with the skin's dialog colour (or tiles the skin picture
// "DLG_BK" when the skin has one), draws the skin frame inside its border,
// answers its controls' colours from the skin (a control with a reflected
// colour handler keeps its own) and repaints what was painted
// on it with SetBkString and SetBkBitmap.
#pragma once

#include "Dialog.h"
#include "Skin.h"

class MX_API CNDialog : public CDialog
{
    DECLARE_DYNAMIC(CNDialog)
public:
    explicit CNDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CNDialog() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The window's menu (for pop-up menus of derived windows).
    CMenu* GetMenu() const { return CWnd::GetMenu(); }

    // Handlers derived windows call first from their own.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nFlags, CPoint point);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    mx::skin::CControlColors m_colors;
    CBrush m_brDialog, m_brEdit;
    CBitmap m_bmBack;  // the skin's "DLG_BK", empty when it has none

    DECLARE_MESSAGE_MAP()
};
