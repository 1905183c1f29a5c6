// CToolTipCtrl: the tool tip of a window's areas (tools). The owner relays
// its mouse messages (RelayEvent, from its PreTranslateMessage); a move over
// a tool shows the tool's text in a popup tip beside the pointer (a
// CCaptureTipWnd, which passes the mouse on to the windows underneath), and
// leaving the tool or pressing a button hides it.
#pragma once

#include <vector>

#include "CaptureTipWnd.h"
#include "CString.h"
#include "MxExport.h"

class MX_API CToolTipCtrl : public CCaptureTipWnd
{
public:
    CToolTipCtrl();

    // The hidden tip of the parent's tools.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // A tool: an area of pWnd (its client area when lpRectTool is null, else
    // that rectangle in its client coordinates) with its text; nIDTool tells
    // the tools of one window apart. A tool added again takes the new text
    // and area.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    // An inactive tip shows nothing (and hides when shown).
    void Activate(BOOL bActivate);
    // A mouse message of a tool's window or of a window inside it.
    void RelayEvent(LPMSG lpMsg);

    // The text shown, "" while hidden.
    CString ShownText() const;

private:
    struct CTool
    {
        HWND hWnd;
        UINT_PTR nId;
        CString strText;
        bool bWhole;
        CRect rc;
    };
    CTool* Find(HWND hWnd, UINT_PTR nId);
    // The tool under a screen point, or null.
    const CTool* ToolAt(CPoint ptScreen) const;
    void ShowFor(const CTool& tool, CPoint ptScreen);

    std::vector<CTool> m_tools;
    const CTool* m_pShown = nullptr;
    BOOL m_bActive = TRUE;
    CString m_strShown;
};
