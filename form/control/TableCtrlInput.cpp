// Input of the form control: the window's mouse, key, scroll and size
// messages turned into layout steps and events (the run-mode halves in the
// layout, the design steps here), and the message filter that routes the
// keys of the in-place editors before they reach them.
#include <algorithm>

#include "CellMaskEdit.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "TableLayout.h"

namespace {

CPoint PointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

// The keys the layout's key handling takes (the control's filter ends them
// there); others go on to the window that has the focus.
bool IsLayoutKey(UINT vk) { return vk == VK_TAB || vk == VK_RETURN || vk == VK_LEFT || vk == VK_UP || vk == VK_RIGHT || vk == VK_DOWN || vk == VK_DELETE; }

}  // namespace

BOOL CTableCtrl::RouteInput(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CTableLayout& L = m_layout;
    const UINT flags = static_cast<UINT>(wParam);
    switch (message) {
    case FORM_MSG_MOVEFOCUS:
        *pResult = m_bRuntime ? L.MoveFocus(wParam) : 0;
        return TRUE;
    case WM_LBUTTONDOWN:
        if (m_bRuntime)
            L.OnRunLButtonDown(flags, PointOf(lParam));
        else if (!m_bReadOnly)
            L.OnDesignLButtonDown(L.ToForm(PointOf(lParam)));
        return FALSE;
    case WM_MOUSEMOVE:
        if (m_bRuntime)
            L.OnRunMouseMove(flags, PointOf(lParam));
        else if (!m_bReadOnly && (flags & MK_LBUTTON))
            L.BandSelect(L.ToForm(PointOf(lParam)));
        return FALSE;
    case WM_LBUTTONUP: {
        const CPoint q = L.ToForm(PointOf(lParam));
        if (m_bRuntime)
            L.OnRunLButtonUp(flags, PointOf(lParam));
        else if (!m_bReadOnly)
            L.OnDesignLButtonUp(q);
        OnRunClick(L.HitTest(q.x, q.y, FALSE), "Click");
        return FALSE;
    }
    case WM_LBUTTONDBLCLK: {
        const CPoint q = L.ToForm(PointOf(lParam));
        OnRunClick(L.HitTest(q.x, q.y, FALSE), "DblClick");
        return FALSE;
    }
    case WM_RBUTTONDOWN:
        if (m_bRuntime)
            L.OnRunRButtonDown(flags, PointOf(lParam));
        else if (!m_bReadOnly)
            L.OnDesignRButtonDown(L.ToForm(PointOf(lParam)));
        return FALSE;
    case WM_RBUTTONUP:
        if (m_bRuntime)
            L.OnRunRButtonUp(flags, PointOf(lParam));
        else if (!m_bReadOnly)
            L.OnDesignRButtonUp(L.ToForm(PointOf(lParam)));
        return FALSE;
    case WM_MOUSEWHEEL:
        OnWheel(static_cast<short>(HIWORD(wParam)), LOWORD(wParam));
        *pResult = 0;
        return TRUE;
    case WM_KEYDOWN:
        L.OnKeyDown(flags, LOWORD(lParam), HIWORD(lParam));
        *pResult = 0;
        return TRUE;
    case WM_KEYUP:
        L.OnKeyUp(flags, LOWORD(lParam), HIWORD(lParam));
        *pResult = 0;
        return TRUE;
    case WM_CHAR: {
        USHORT key = static_cast<USHORT>(wParam);
        FireKeyPress(&key);
        CTableCell* p = L.m_pFocusCell;
        if (m_bRuntime && !m_bReadOnly && p && !p->IsReadOnly() && !p->IsHidden())
            p->OnChar(key, LOWORD(lParam), HIWORD(lParam));
        *pResult = 0;
        return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        OnScrollCode(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), HIWORD(wParam));
        *pResult = 0;
        return TRUE;
    case WM_SIZE:
        UpdateScrollBars();
        PlaceFocusEditor();
        return FALSE;
    case WM_MOVE:
        // A window that moves ends the focus cell's editing.
        if (m_bRuntime && L.m_pFocusCell)
            L.EndFocusEdit();
        return FALSE;
    default: return FALSE;
    }
}

void CTableCtrl::OnWheel(short zDelta, UINT nFlags)
{
    if (!GetSafeHwnd())
        return;
    CRect rc;
    GetClientRect(&rc);
    const int W = rc.Width(), H = rc.Height();
    const int Ew = m_layout.m_nFormRight, Eh = m_layout.m_nFormBottom;
    const int T = ::GetSystemMetrics(SM_CXHTHUMB);
    const UINT code = zDelta > 0 ? SB_LINEUP : SB_LINEDOWN;
    int nBar = -1, nTimes = 0;
    if (!(nFlags & MK_SHIFT)) {
        if (Eh > H)
            nBar = SB_VERT, nTimes = 3;
        else if (Ew > W && Eh + T > H)
            nBar = SB_VERT, nTimes = 1;
    } else {
        if (Ew > W)
            nBar = SB_HORZ, nTimes = 3;
        else if (Eh > H && Ew + T > W)
            nBar = SB_HORZ, nTimes = 3;
    }
    for (int i = 0; i < nTimes; ++i)
        SendMessage(nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, 0), 0);
}

void CTableCtrl::PlaceFocusEditor()
{
    CTableCell* p = m_layout.m_pFocusCell;
    if (!p || !GetSafeHwnd())
        return;
    CWnd* pEditor = nullptr;
    if (m_pEdit && m_pEdit->GetSafeHwnd() && m_pEdit->IsWindowVisible())
        pEditor = m_pEdit;
    else if (m_pDropList && m_pDropList->GetSafeHwnd() && m_pDropList->IsWindowVisible())
        pEditor = m_pDropList;
    if (!pEditor)
        return;
    CRect r = p->GetContentRect();
    r.OffsetRect(m_layout.m_nScrollX, m_layout.m_nScrollY);
    CRect now;
    pEditor->GetWindowRect(&now);
    ScreenToClient(&now);
    pEditor->MoveWindow(r.left, r.top, r.Width(), pEditor == m_pDropList ? now.Height() : r.Height(), TRUE);
}

BOOL CTableCtrl::PreTranslateMessage(MSG* pMsg)
{
    CTableLayout& L = m_layout;
    CTableCell* pFocus = L.m_pFocusCell;
    const UINT vk = static_cast<UINT>(pMsg->wParam);
    switch (pMsg->message) {
    case WM_SYSKEYDOWN:
        // Alt with a combo box focus cell: the drop-down list takes the keys.
        if (pFocus && pFocus->m_byKind == CELLKIND_COMBO && m_pDropList && m_pDropList->GetSafeHwnd())
            m_pDropList->SetFocus();
        return FALSE;
    case WM_KEYDOWN:
        if (::GetKeyState(VK_CONTROL) < 0) {
            if (m_bRuntime)
                return FALSE;
            USHORT key = static_cast<USHORT>(vk);
            FireKeyDown(&key, GetShiftState());
            if (m_bReadOnly)
                return FALSE;
            switch (key) {
            case 'A':
                L.MarkSelection();
                L.SelectAll();
                L.MarkSelection();
                return TRUE;
            case 'Y':
                L.Redo();
                Invalidate();
                return TRUE;
            case 'Z': L.Undo(); return TRUE;
            default: return FALSE;
            }
        }
        // The in-place editors take their keys themselves; the form's own
        // window and cells without an editor get them from the layout.
        if (pMsg->hwnd == m_hWnd && IsLayoutKey(vk)) {
            L.OnKeyDown(vk, LOWORD(pMsg->lParam), HIWORD(pMsg->lParam));
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}
