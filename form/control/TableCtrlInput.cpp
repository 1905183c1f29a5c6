// Input of the form control: the window's mouse, key, scroll and size
// messages turned into layout steps and events (the run-mode halves in the
// layout, the design steps here), and the message filter that routes the
// keys of the in-place editors before they reach them.
#include <algorithm>

#include <iterator>
#include <string>

#include "CellMaskEdit.h"
#include "FormFile.h"
#include "MxDragDrop.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "TableLayout.h"

namespace {

CPoint PointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

// The keys the layout's key handling takes (the control's filter ends them
// there); others go on to the window that has the focus.
constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT_PTR kCornerCursorTimer = 2;
// The frames of the corner cursor, cycled every 200 ms.
constexpr UINT kCornerFrames[] = {FORMCURSOR_CORNER1, FORMCURSOR_CORNER2, FORMCURSOR_CORNER3};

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
        EditAction(EA_LBUTTONDOWN, nullptr, PointOf(lParam), flags);
        return FALSE;
    case WM_MOUSEMOVE:
        EditAction(EA_MOUSEMOVE, nullptr, PointOf(lParam), flags);
        return FALSE;
    case WM_LBUTTONUP: {
        const CPoint q = L.ToForm(PointOf(lParam));
        ::KillTimer(m_hWnd, kAutoScrollTimer);
        EditAction(EA_LBUTTONUP, nullptr, PointOf(lParam), flags);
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
        if (wParam == kCornerCursorTimer) {
            NextCornerCursor();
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
    case WM_CTLCOLORLISTBOX: {
        // The drop-down list of a combo focus cell in the cell's colours.
        CTableCell* p = L.m_pFocusCell;
        const HWND hList = m_pDropList ? m_pDropList->GetSafeHwnd() : nullptr;
        if (!p || !hList || reinterpret_cast<HWND>(lParam) != hList)
            return FALSE;
        ::SetTextColor(reinterpret_cast<HDC>(wParam), p->m_crText);
        ::SetBkColor(reinterpret_cast<HDC>(wParam), p->m_crBack);
        m_brDropList.DeleteObject();
        m_brDropList.CreateSolidBrush(p->m_crBack);
        *pResult = reinterpret_cast<LRESULT>(m_brDropList.GetSafeHandle());
        return TRUE;
    }
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        *pResult = 0;
        return TRUE;
    case WM_RBUTTONDOWN:
        EditAction(EA_RBUTTONDOWN, nullptr, PointOf(lParam), flags);
        return FALSE;
    case WM_RBUTTONUP:
        EditAction(EA_RBUTTONUP, nullptr, PointOf(lParam), flags);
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
        EditAction(EA_CHAR, &lParam, CPoint(0, 0), key);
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
            case 'Y': EditAction(EA_REDO); return TRUE;
            case 'Z': EditAction(EA_UNDO); return TRUE;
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
        const CTableCell* pHit = L.HitTest(L.m_ptDown.x, L.m_ptDown.y, FALSE);
        const bool wasSelected = pHit && L.IsSelected(pHit);
        L.OnDesignLButtonDown(L.ToForm(pt));
        // A press that selected its cell leaves the selection to itself: the
        // release changes nothing and a move draws a band, not a cell drag.
        if (L.m_pDownCell && !wasSelected)
            m_bRubberBand = TRUE;
    }
}

void CTableCtrl::OnDesignDrag(UINT nFlags, CPoint pt)
{
    (void)nFlags;
    if (m_bReadOnly)
        return;
    CTableLayout& L = m_layout;
    if (m_nDragMode == 0) {
        if (!m_bRubberBand && StartCellDrag(pt))
            return;
        m_bRubberBand = TRUE;
        EditAction(EA_BANDSELECT, nullptr, pt);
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
            EditAction(EA_BANDSELECT, nullptr, pt);
        else
            L.OnDesignLButtonUp(L.ToForm(pt));
        break;
    case CELLEDGE_BOTTOM: EditAction(EA_MOVEROWBORDER, nullptr, m_ptGuide); break;
    case CELLEDGE_RIGHT: EditAction(EA_MOVECOLBORDER, nullptr, m_ptGuide); break;
    case CELLEDGE_CORNER: EditAction(EA_MOVECORNER, nullptr, m_ptGuide); break;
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
        if (edge == CELLEDGE_CORNER && !bRight) {
            // The corner cursor cycles while the mouse rests on the corner.
            if (m_nCornerFrame < 0) {
                m_nCornerFrame = 0;
                ::SetTimer(m_hWnd, kCornerCursorTimer, 200, nullptr);
            }
            if (HCURSOR c = LoadFormCursor(kCornerFrames[m_nCornerFrame]))
                cursor = c;
            ::SetCursor(cursor);
            return TRUE;
        }
        if (edge != 0 && !bRight)
            if (HCURSOR c = LoadFormCursor(edge))
                cursor = c;
    }
    StopCornerCursor();
    ::SetCursor(cursor);
    return TRUE;
}

void CTableCtrl::StopCornerCursor()
{
    if (m_nCornerFrame >= 0 && m_hWnd)
        ::KillTimer(m_hWnd, kCornerCursorTimer);
    m_nCornerFrame = -1;
}

void CTableCtrl::NextCornerCursor()
{
    if (m_nCornerFrame < 0)
        return;
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    CRect client;
    GetClientRect(&client);
    // Off the corner, in run mode or with the right button down the cycle ends.
    if (m_bRuntime || m_bReadOnly || ::GetKeyState(VK_RBUTTON) < 0 || !client.PtInRect(pt) ||
        m_layout.HitEdge(pt.x, pt.y) != CELLEDGE_CORNER) {
        StopCornerCursor();
        return;
    }
    m_nCornerFrame = (m_nCornerFrame + 1) % static_cast<int>(std::size(kCornerFrames));
    if (HCURSOR c = LoadFormCursor(kCornerFrames[m_nCornerFrame]))
        ::SetCursor(c);
}

BOOL CTableCtrl::StartCellDrag(CPoint ptClient)
{
    (void)ptClient;
    CTableLayout& L = m_layout;
    CTableCell* p = L.m_pDownCell;
    if (m_bReadOnly || m_bRuntime || m_nDragMode != 0 || !p || L.m_selection.size() != 1 || L.m_selection.front() != p)
        return FALSE;
    const DWORD token = BeginDragToken(p);
    const std::string block = WriteDragPayload(*p, token);
    if (block.empty()) {
        EndDragToken(token);
        return FALSE;
    }
    auto* src = new COleDataSource;
    src->CacheBytes(static_cast<CLIPFORMAT>(CellDragFormat()), block.data(), block.size());
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::KillTimer(m_hWnd, kAutoScrollTimer);
    const DROPEFFECT effect = src->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    src->Release();
    EndDragToken(token);
    // A move empties the source (it stays where it is); a copy or a
    // cancelled drag changes nothing here. The cell may be gone when it was
    // dropped onto a form that replaced it.
    if (effect == DROPEFFECT_MOVE && std::find(L.m_cells.begin(), L.m_cells.end(), p) != L.m_cells.end()) {
        L.PushSnapshot();
        p->EmptyForMove();
    }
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
