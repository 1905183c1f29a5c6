// Input of the form control: the window's mouse, key, scroll and size
// messages turned into layout steps and events (the run-mode halves in the
// layout, the design steps here), and the message filter that routes the
// keys of the in-place editors before they reach them.
#include <algorithm>

#include "CellMaskEdit.h"
#include "MxDragDrop.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "TableLayout.h"

namespace {

CPoint PointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

// The keys the layout's key handling takes (the control's filter ends them
// there); others go on to the window that has the focus.
constexpr UINT_PTR kAutoScrollTimer = 1;

bool IsLayoutKey(UINT vk) { return vk == VK_TAB || vk == VK_RETURN || vk == VK_LEFT || vk == VK_UP || vk == VK_RIGHT || vk == VK_DOWN || vk == VK_DELETE; }

}  // namespace

BOOL CTableCtrl::RouteInput(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CTableLayout& L = m_layout;
    const UINT flags = static_cast<UINT>(wParam);
    switch (message) {
    case WM_CREATE:
        L.m_onExtentChanged = [this]() { UpdateScrollBars(); };
        return FALSE;
    case FORM_MSG_MOVEFOCUS:
        *pResult = m_bRuntime ? L.MoveFocus(wParam) : 0;
        return TRUE;
    case WM_LBUTTONDOWN:
        if (m_bRuntime)
            L.OnRunLButtonDown(flags, PointOf(lParam));
        else
            OnDesignLButtonDown(flags, PointOf(lParam));
        return FALSE;
    case WM_MOUSEMOVE:
        if (m_bRuntime)
            L.OnRunMouseMove(flags, PointOf(lParam));
        else if (flags & MK_LBUTTON)
            OnDesignDrag(flags, PointOf(lParam));
        return FALSE;
    case WM_LBUTTONUP: {
        const CPoint q = L.ToForm(PointOf(lParam));
        ::KillTimer(m_hWnd, kAutoScrollTimer);
        if (m_bRuntime)
            L.OnRunLButtonUp(flags, PointOf(lParam));
        else
            OnDesignLButtonUp(flags, PointOf(lParam));
        OnRunClick(L.HitTest(q.x, q.y, FALSE), "Click");
        m_bRubberBand = FALSE;
        return FALSE;
    }
    case WM_TIMER:
        if (wParam == kAutoScrollTimer) {
            POINT pt;
            ::GetCursorPos(&pt);
            ::ScreenToClient(m_hWnd, &pt);
            if (m_bRubberBand)
                L.AutoScroll(CPoint(pt), ::GetKeyState(VK_CONTROL) < 0);
            *pResult = 0;
            return TRUE;
        }
        return FALSE;
    case WM_LBUTTONDBLCLK: {
        const CPoint q = L.ToForm(PointOf(lParam));
        CTableCell* p = L.HitTest(q.x, q.y, FALSE);
        if (!m_bRuntime && !m_bReadOnly && p) {
            L.m_ptUp = q;
            // Ctrl: the special-cell sheet, else the cell property sheet.
            const HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
            if (::GetKeyState(VK_CONTROL) < 0)
                L.EditSpecialProperties();
            else
                L.EditCellProperties();
            ::SetCursor(old);
        }
        OnRunClick(p, "DblClick");
        return FALSE;
    }
    case WM_SETCURSOR:
        *pResult = OnSetFormCursor();
        return TRUE;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        *pResult = 0;
        return TRUE;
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

BOOL CTableCtrl::IsFormInputWindow(HWND hWnd) const
{
    if (!hWnd)
        return FALSE;
    if (hWnd == m_hWnd || (m_pEdit && hWnd == m_pEdit->GetSafeHwnd()))
        return TRUE;
    const HWND hList = m_pDropList ? m_pDropList->GetSafeHwnd() : nullptr;
    return hList && (hWnd == hList || ::IsChild(hList, hWnd));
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
        // The navigation keys of the form's window and of the in-place
        // editors go to the layout (the focus cell hands them on to its
        // editor), before a dialog could take Tab or Enter for itself.
        if (IsLayoutKey(vk) && IsFormInputWindow(pMsg->hwnd)) {
            L.OnKeyDown(vk, LOWORD(pMsg->lParam), HIWORD(pMsg->lParam));
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

// ---------------------------------------------------------------- design mouse

void CTableCtrl::DrawGuideLines(CPoint ptAt)
{
    if (!GetSafeHwnd() || m_nDragMode <= 0)
        return;
    CRect client;
    GetClientRect(&client);
    const CTableLayout& L = m_layout;
    CClientDC dc(this);
    CPen pen(PS_DOT, 1, RGB(0x7D, 0x7D, 0x7D));
    CPen* pOld = dc.SelectObject(&pen);
    const int oldRop = dc.SetROP2(R2_XORPEN);
    if (m_nDragMode == CELLEDGE_BOTTOM || m_nDragMode == CELLEDGE_CORNER) {
        dc.MoveTo(std::max(0, L.m_nScrollX), ptAt.y);
        dc.LineTo(std::min<int>(client.right, L.m_nFormRight + L.m_nScrollX), ptAt.y);
    }
    if (m_nDragMode == CELLEDGE_RIGHT || m_nDragMode == CELLEDGE_CORNER) {
        dc.MoveTo(ptAt.x, std::max(0, L.m_nScrollY));
        dc.LineTo(ptAt.x, std::min<int>(client.bottom, L.m_nFormBottom + L.m_nScrollY));
    }
    dc.SetROP2(oldRop);
    dc.SelectObject(pOld);
}

void CTableCtrl::OnDesignLButtonDown(UINT nFlags, CPoint pt)
{
    if (m_bReadOnly)
        return;
    CTableLayout& L = m_layout;
    L.m_ptDown = L.ToForm(pt);
    m_ptPress = pt;
    m_bRubberBand = FALSE;
    SetCapture();
    int ex = pt.x, ey = pt.y;
    const int previous = m_nDragMode;
    m_nDragMode = L.HitEdge(pt.x, pt.y, &ex, &ey);
    CRect client;
    GetClientRect(&client);
    if ((L.m_nFormRight > client.Width() || L.m_nFormBottom > client.Height()) && previous == 0)
        ::SetTimer(m_hWnd, kAutoScrollTimer, 200, nullptr);
    if (m_nDragMode > 0) {
        // The guide lines start on the edge itself.
        const CPoint edge(m_nDragMode == CELLEDGE_BOTTOM ? pt.x : ex + L.m_nScrollX, m_nDragMode == CELLEDGE_RIGHT ? pt.y : ey + L.m_nScrollY);
        m_ptGuide = edge;
        DrawGuideLines(m_ptGuide);
        L.BeginBorderDrag(static_cast<WORD>(m_nDragMode), edge, (nFlags & MK_SHIFT) != 0);
    } else {
        L.OnDesignLButtonDown(L.ToForm(pt));
    }
}

void CTableCtrl::OnDesignDrag(UINT nFlags, CPoint pt)
{
    (void)nFlags;
    if (m_bReadOnly)
        return;
    CTableLayout& L = m_layout;
    if (m_nDragMode == 0) {
        m_bRubberBand = TRUE;
        L.BandSelect(L.ToForm(pt));
        return;
    }
    if (m_nDragMode < 0 || L.CheckDragLimit(pt))
        return;
    DrawGuideLines(m_ptGuide);
    m_ptGuide = CPoint(m_nDragMode == CELLEDGE_BOTTOM ? m_ptGuide.x : pt.x, m_nDragMode == CELLEDGE_RIGHT ? m_ptGuide.y : pt.y);
    DrawGuideLines(m_ptGuide);
}

void CTableCtrl::OnDesignLButtonUp(UINT nFlags, CPoint pt)
{
    (void)nFlags;
    if (::GetCapture() != m_hWnd)
        return;
    ::ReleaseCapture();
    if (m_bReadOnly)
        return;
    CTableLayout& L = m_layout;
    switch (m_nDragMode) {
    case 0:
        if (m_bRubberBand)
            L.BandSelect(L.ToForm(pt));
        else
            L.OnDesignLButtonUp(L.ToForm(pt));
        break;
    case CELLEDGE_BOTTOM:
        DrawGuideLines(m_ptGuide);
        L.MoveRowBorder(m_ptGuide.y, TRUE);
        break;
    case CELLEDGE_RIGHT:
        DrawGuideLines(m_ptGuide);
        L.m_ptDragStart = m_ptPress;
        L.MoveColumnBorder(m_ptGuide.x, TRUE);
        break;
    case CELLEDGE_CORNER:
        DrawGuideLines(m_ptGuide);
        L.MoveCorner(m_ptGuide.x, m_ptGuide.y, TRUE);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- cursor and files

BOOL CTableCtrl::OnSetFormCursor()
{
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    CRect client;
    GetClientRect(&client);
    HCURSOR cursor = ::LoadCursor(nullptr, IDC_ARROW);
    if (!m_bRuntime && !m_bReadOnly) {
        // While the left button is down the drag keeps its cursor.
        if (::GetKeyState(VK_LBUTTON) < 0)
            return TRUE;
        const bool bRight = ::GetKeyState(VK_RBUTTON) < 0;
        const WORD edge = client.PtInRect(pt) ? m_layout.HitEdge(pt.x, pt.y) : 0;
        if (edge != 0 && !bRight)
            if (HCURSOR c = LoadFormCursor(edge))
                cursor = c;
    }
    ::SetCursor(cursor);
    return TRUE;
}

void CTableCtrl::OnDropFiles(HDROP hDrop)
{
    if (GetParent())
        ::SetActiveWindow(GetParentOwner() ? GetParentOwner()->m_hWnd : m_hWnd);
    POINT pt{0, 0};
    ::DragQueryPoint(hDrop, &pt);
    const CPoint q = m_layout.ToForm(CPoint(pt));
    CTableCell* pCell = m_layout.HitTest(q.x, q.y, FALSE);
    const UINT n = ::DragQueryFile(hDrop, 0xFFFFFFFF, nullptr, 0);
    BOOL bLoaded = FALSE;
    for (UINT i = 0; i < n; ++i) {
        const UINT len = ::DragQueryFile(hDrop, i, nullptr, 0);
        CString path;
        ::DragQueryFile(hDrop, i, path.GetBuffer(static_cast<int>(len) + 1), len + 1);
        path.ReleaseBuffer();
        if (pCell && pCell->m_byKind == CELLKIND_PICTURE) {
            // A picture cell takes the first file it accepts.
            if (pCell->SetContent(path, CCO_FILENAME)) {
                pCell->Invalidate();
                bLoaded = TRUE;
                break;
            }
            continue;
        }
        bLoaded = LoadBkGrndMapFile(path);
        break;
    }
    ::DragFinish(hDrop);
    if (bLoaded && !m_bRuntime)
        m_layout.PushSnapshot();
}
