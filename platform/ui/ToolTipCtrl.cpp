// The tool tip over the popup tip (see ToolTipCtrl.h).
#include "ToolTipCtrl.h"

namespace {

// Keeps a list of tools and, on relayed mouse moves, finds the one under the pointer and opens,
// keeps or hides the tip. m_pShown points into m_tools and m_strShown holds the text last opened;
// a move that finds both unchanged and the tip visible does nothing. Adding or removing a tool
// clears m_pShown first, because the vector may move its elements. RelayEvent ignores messages
// until Create has made the window.
constexpr char kClass[] = "MxToolTip";
// The tip's place below the pointer, and the margins around its text.
constexpr int kBelowPointer = 20;
constexpr int kMarginX = 3, kMarginY = 1;

}  // namespace

CToolTipCtrl::CToolTipCtrl() { RegisterTipClass(kClass, 0, TRUE); }

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD) { return CreateTip(kClass, pParentWnd); }

CToolTipCtrl::CTool* CToolTipCtrl::Find(HWND hWnd, UINT_PTR nId)
{
    for (CTool& t : m_tools)
        if (t.hWnd == hWnd && t.nId == nId)
            return &t;
    return nullptr;
}

// Window and id together identify a tool. A known pair is overwritten in place, so m_pShown stays
// valid; a null text is stored as empty.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    CTool* t = Find(pWnd->m_hWnd, nIDTool);
    if (!t) {
        m_pShown = nullptr;  // the list may move
        HideTip();
        m_tools.push_back({pWnd->m_hWnd, nIDTool, CString(), true, CRect()});
        t = &m_tools.back();
    }
    t->strText = lpszText ? lpszText : "";
    t->bWhole = lpRectTool == nullptr;
    t->rc = lpRectTool ? CRect(*lpRectTool) : CRect();
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!pWnd)
        return;
    for (auto it = m_tools.begin(); it != m_tools.end(); ++it)
        if (it->hWnd == pWnd->m_hWnd && it->nId == nIDTool) {
            m_pShown = nullptr;
            HideTip();
            m_strShown.Empty();
            m_tools.erase(it);
            return;
        }
}

// Changes only the stored text. A visible tip follows at the next relayed move over the tool, when
// RelayEvent finds m_strShown different.
void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    if (CTool* t = pWnd ? Find(pWnd->m_hWnd, nIDTool) : nullptr)
        t->strText = lpszText ? lpszText : "";
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    m_bActive = bActivate;
    if (!bActivate) {
        m_pShown = nullptr;
        HideTip();
        m_strShown.Empty();
    }
}

// Where visible tools overlap, the one added first wins. PtInRect leaves out the right and bottom
// edges, so a tool from 0 to 10 covers 0 to 9.
const CToolTipCtrl::CTool* CToolTipCtrl::ToolAt(CPoint ptScreen) const
{
    for (const CTool& t : m_tools) {
        if (!::IsWindow(t.hWnd) || !::IsWindowVisible(t.hWnd))
            continue;
        CPoint pt = ptScreen;
        ::ScreenToClient(t.hWnd, &pt);
        CRect rc = t.rc;
        if (t.bWhole)
            ::GetClientRect(t.hWnd, &rc);
        if (rc.PtInRect(pt))
            return &t;
    }
    return nullptr;
}

void CToolTipCtrl::ShowFor(const CTool& tool, CPoint ptScreen)
{
    m_pShown = &tool;
    m_strShown = tool.strText;
    const CSize size = MeasureText(tool.strText, nullptr);
    const CRect text(kMarginX, kMarginY, kMarginX + size.cx, kMarginY + size.cy);
    // The extra 2 leaves one pixel on each side of the client area. A text of 50 by 12 with the
    // pointer at (100, 200) gives (100, 220) to (158, 236).
    const CRect screen(ptScreen.x, ptScreen.y + kBelowPointer, ptScreen.x + size.cx + 2 * kMarginX + 2,
                       ptScreen.y + kBelowPointer + size.cy + 2 * kMarginY + 2);
    // The tip stays while the pointer is inside the tool: its area in the
    // tip's client coordinates.
    CRect area = tool.rc;
    if (tool.bWhole)
        ::GetClientRect(tool.hWnd, &area);
    ::MapWindowPoints(tool.hWnd, nullptr, reinterpret_cast<POINT*>(&area), 2);
    // The area is in screen coordinates here; the tip's client area starts one pixel inside its
    // screen rectangle, hence the further 1.
    area.OffsetRect(-screen.left - 1, -screen.top - 1);
    m_rcStay = area;
    Open(tool.strText, text, DT_SINGLELINE | DT_NOPREFIX, screen);
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    if (!lpMsg || !m_hWnd)
        return;
    switch (lpMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        m_pShown = nullptr;
        m_strShown.Empty();
        HideTip();
        return;
    case WM_MOUSEMOVE: break;
    default: return;
    }
    CPoint pt(GET_X_LPARAM(lpMsg->lParam), GET_Y_LPARAM(lpMsg->lParam));
    ::ClientToScreen(lpMsg->hwnd, &pt);
    const CTool* tool = m_bActive ? ToolAt(pt) : nullptr;
    if (!tool) {
        m_pShown = nullptr;
        m_strShown.Empty();
        HideTip();
        return;
    }
    if (tool != m_pShown || !IsWindowVisible() || m_strShown != tool->strText)
        ShowFor(*tool, pt);
}

CString CToolTipCtrl::ShownText() const { return m_hWnd && IsWindowVisible() ? m_strShown : CString(); }
