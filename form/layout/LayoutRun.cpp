// Run mode of the layout: the focus order and its upkeep, navigation by
// keys (Tab, the arrows, the move-focus message), the run-mode halves of
// mouse and keyboard routing with SelChanging / SelChanged, and scrolling a
// cell into view.
#include <algorithm>

#include "CellMaskEdit.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "TableLayout.h"

namespace {

bool TakesFocusOrder(const CTableCell* c)
{
    return !(c->m_dwOptions & (CELLOPT_READONLY | CELLOPT_HIDDEN)) && c->m_byKind != CELLKIND_PICTURE;
}

// Focus order: tab order (unsigned), then top, then left.
bool FocusLess(const CTableCell* a, const CTableCell* b)
{
    if (a->m_nOrder != b->m_nOrder)
        return a->m_nOrder < b->m_nOrder;
    if (a->m_rect.top != b->m_rect.top)
        return a->m_rect.top < b->m_rect.top;
    return a->m_rect.left < b->m_rect.left;
}

bool NoFocus(const CTableCell* c) { return (c->m_dwOptions & CELLOPT_NOFOCUS) != 0; }

// Steps that go back in the focus order (Shift+Tab, Left) or up; the
// last-cell rule leaves them alone.
bool IsBackwardStep(WPARAM nCode) { return nCode == NCO_TABBACK || nCode == NCO_LEFT || nCode == NCO_UP; }

const char* NameOf(const CTableCell* c) { return c ? c->m_sName.GetString() : ""; }

}  // namespace

void CTableLayout::EnterRunMode()
{
    ClearWorkLists();
    BuildFocusOrder();
    m_radioCells.clear();
    for (CTableCell* p : m_focusOrder)
        if (p->m_byKind == CELLKIND_CHECK && (p->m_dwStyle & 0x0F) == 3)
            m_radioCells.push_back(p);
}

void CTableLayout::LeaveRunMode()
{
    MarkSelection();
    ClearWorkLists();
    EndFocusEdit();
    m_pFocusCell = nullptr;
    m_focusOrder.clear();
    m_nFocusIndex = 0;
}

void CTableLayout::BuildFocusOrder()
{
    m_focusOrder.clear();
    for (CTableCell* p : m_cells)
        if (TakesFocusOrder(p))
            m_focusOrder.push_back(p);
    std::stable_sort(m_focusOrder.begin(), m_focusOrder.end(), FocusLess);
    m_nFocusIndex = 0;
}

int CTableLayout::FocusPosition(const CTableCell* pCell) const
{
    auto it = std::find(m_focusOrder.begin(), m_focusOrder.end(), pCell);
    return it == m_focusOrder.end() ? -1 : static_cast<int>(it - m_focusOrder.begin());
}

void CTableLayout::UpdateFocusOrder(CTableCell* pCell)
{
    if (!pCell) {
        BuildFocusOrder();
        m_nFocusIndex = std::max(0, FocusPosition(m_pFocusCell));
        return;
    }
    const int pos = FocusPosition(pCell);
    if (!TakesFocusOrder(pCell)) {
        if (pos < 0)
            return;
        m_focusOrder.erase(m_focusOrder.begin() + pos);
        if (pCell == m_pFocusCell || pos == m_nFocusIndex) {
            m_nFocusIndex = 0;
            m_pFocusCell = nullptr;
        } else if (pos < m_nFocusIndex) {
            --m_nFocusIndex;
        }
        if (m_nFocusIndex >= static_cast<int>(m_focusOrder.size()))
            m_nFocusIndex = 0, m_pFocusCell = nullptr;
        return;
    }
    if (pos < 0) {
        m_focusOrder.push_back(pCell);
        std::stable_sort(m_focusOrder.begin(), m_focusOrder.end(), FocusLess);
        m_nFocusIndex = std::max(0, FocusPosition(m_pFocusCell));
    }
}

void CTableLayout::SetFocusCell(CTableCell* pCell)
{
    const int pos = FocusPosition(pCell);
    if (pos >= 0) {
        m_pFocusCell = pCell;
        m_nFocusIndex = pos;
        return;
    }
    m_nFocusIndex = 0;
    m_pFocusCell = m_focusOrder.empty() ? nullptr : m_focusOrder.front();
}

void CTableLayout::EndFocusEdit()
{
    if (m_pFocusCell) {
        m_pFocusCell->LeaveFocus();
        m_pFocusCell = nullptr;
    }
}

CTableCell* CTableLayout::NextCell(WPARAM nCode) const
{
    const int n = static_cast<int>(m_focusOrder.size());
    if (n == 0)
        return nullptr;
    if (nCode == NCO_UP || nCode == NCO_DOWN) {
        if (!m_pFocusCell)
            return nullptr;
        const CTableCell* from = m_pFocusCell;
        // Each winner lies strictly above (below) the last, so the search
        // from winners without input focus ends.
        for (int guard = 0; guard <= n; ++guard) {
            CTableCell* best = nullptr;
            for (CTableCell* c : m_focusOrder) {
                if (c == from)
                    continue;
                if (!(c->m_rect.left < from->m_rect.right && from->m_rect.left < c->m_rect.right))
                    continue;
                if (nCode == NCO_UP) {
                    if (c->m_rect.bottom > from->m_rect.top)
                        continue;
                    if (!best || c->m_rect.bottom > best->m_rect.bottom ||
                        (c->m_rect.bottom == best->m_rect.bottom && c->m_rect.left > best->m_rect.left))
                        best = c;
                } else {
                    if (c->m_rect.top < from->m_rect.bottom)
                        continue;
                    if (!best || c->m_rect.top < best->m_rect.top ||
                        (c->m_rect.top == best->m_rect.top && c->m_rect.left < best->m_rect.left))
                        best = c;
                }
            }
            if (!best || !NoFocus(best))
                return best;
            from = best;
        }
        return nullptr;
    }
    const int start = std::clamp(m_nFocusIndex, 0, n - 1);
    const int step = (nCode == NCO_TABBACK || nCode == NCO_LEFT) ? -1 : 1;
    // Without a focus cell the walk may come back to the start and take it.
    int i = start;
    for (int k = 0; k < n; ++k) {
        i = (i + step + n) % n;
        if (i == start && m_pFocusCell)
            return nullptr;
        if (!NoFocus(m_focusOrder[i]))
            return m_focusOrder[i];
    }
    return nullptr;
}

BOOL CTableLayout::ChangeFocus(CTableCell* pTarget)
{
    CTableCell* pOld = m_pFocusCell;
    const CString prev = NameOf(pOld), next = NameOf(pTarget);
    if (!m_pCtrl->FireSelChanging(prev, next)) {
        SelectRefusedEntry();
        return FALSE;
    }
    if (pOld) {
        if (!pOld->LeaveFocus()) {
            SelectRefusedEntry();
            return FALSE;
        }
        m_pFocusCell = nullptr;
    }
    if (pTarget)
        pTarget->OnSetFocus();
    m_pCtrl->FireSelChanged(prev, next);
    return TRUE;
}

// A refused move leaves the cell in its editor with the keyboard focus (a
// click elsewhere took it to the control) and its text kept and selected,
// so the keys typed next correct that text where the caret shows.
void CTableLayout::SelectRefusedEntry()
{
    CCellMaskEdit* pEdit = m_pCtrl->GetMaskEdit();
    if (!m_pFocusCell || !pEdit || !pEdit->GetSafeHwnd() || !pEdit->IsWindowVisible())
        return;
    if (::GetFocus() != pEdit->m_hWnd)
        pEdit->SetFocus();
    pEdit->SetSel(0, -1);
}

int CTableLayout::MoveFocus(WPARAM nCode)
{
    const int n = static_cast<int>(m_focusOrder.size());
    if (n > 0 && m_nFocusIndex == n - 1 && !IsBackwardStep(nCode)) {
        if (m_pCtrl->m_dwFormOptions & 0x01) {  // DeleteFocus
            if (m_pFocusCell && !m_pFocusCell->LeaveFocus())
                return 0;
            m_pFocusCell = nullptr;
            if (CWnd* pParent = m_pCtrl->GetParent())
                pParent->SendMessage(WM_NEXTDLGCTL, 0, 0);
            return 0;
        }
        if (!m_pCtrl->m_bTabRepetition)
            return 0;
    }
    CTableCell* pTarget = NextCell(nCode);
    if (!pTarget || pTarget == m_pFocusCell)
        return 0;
    CTableCell* pOld = m_pFocusCell;
    const CString prev = NameOf(pOld), next = NameOf(pTarget);
    if (!m_pCtrl->FireSelChanging(prev, next)) {
        SelectRefusedEntry();
        return 1;
    }
    if (pOld) {
        if (!pOld->LeaveFocus()) {
            SelectRefusedEntry();
            return 0;
        }
        m_pFocusCell = nullptr;
    }
    pTarget->OnSetFocus();
    m_pCtrl->FireSelChanged(prev, next);
    return 1;
}

CString CTableLayout::GetNextCell(WPARAM nCode) const
{
    CTableCell* p = NextCell(nCode);
    return p ? p->GetContent(0) : CString();
}

// ---------------------------------------------------------------- mouse

CTableCell* CTableLayout::FocusCellAt(CPoint q) const
{
    for (CTableCell* p : m_focusOrder)
        if (p->HitTest(q.x, q.y))
            return p;
    return nullptr;
}

void CTableLayout::OnRunLButtonDown(UINT nFlags, CPoint ptClient)
{
    const CPoint q = ToForm(ptClient);
    m_ptDown = q;
    CTableCell* pTarget = FocusCellAt(q);
    if (!pTarget)
        return;
    if (pTarget == m_pFocusCell) {
        pTarget->OnLButtonDown(nFlags, q.x, q.y);
        return;
    }
    if (pTarget->IsReadOnly())
        return;
    if (ChangeFocus(pTarget) && m_pFocusCell == pTarget)
        pTarget->OnFocusingLButtonDown(nFlags, q.x, q.y);
}

void CTableLayout::OnRunLButtonUp(UINT nFlags, CPoint ptClient)
{
    const CPoint q = ToForm(ptClient);
    m_ptUp = q;
    if (CTableCell* p = HitTest(q.x, q.y, FALSE))
        p->OnLButtonUp(nFlags, q.x, q.y);
}

void CTableLayout::OnRunRButtonDown(UINT nFlags, CPoint ptClient)
{
    const CPoint q = ToForm(ptClient);
    m_ptDown = q;
    if (CTableCell* p = HitTest(q.x, q.y, FALSE))
        p->OnRButtonDown(nFlags, q.x, q.y);
}

void CTableLayout::OnRunRButtonUp(UINT nFlags, CPoint ptClient)
{
    const CPoint q = ToForm(ptClient);
    m_ptUp = q;
    if (CTableCell* p = HitTest(q.x, q.y, FALSE))
        p->OnRButtonUp(nFlags, q.x, q.y);
    // Ctrl and Shift together open the design menu in run mode too.
    if ((nFlags & MK_CONTROL) && (nFlags & MK_SHIFT))
        ShowDesignMenu(ptClient);
}

void CTableLayout::OnRunMouseMove(UINT nFlags, CPoint ptClient)
{
    const CPoint q = ToForm(ptClient);
    if (CTableCell* p = HitTest(q.x, q.y, FALSE))
        p->OnMouseMove(nFlags, q.x, q.y);
    if (m_pFocusCell)
        m_pFocusCell->OnMouseMove(nFlags, q.x, q.y);
}

// ---------------------------------------------------------------- keys

void CTableLayout::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const SHORT shift = COleControl::GetShiftState();
    USHORT key = static_cast<USHORT>(nChar);
    m_pCtrl->FireKeyDown(&key, shift);
    if (!m_pCtrl->GetRuntimeState())
        return;
    if (m_pFocusCell) {
        m_pFocusCell->OnKeyDown(key, nRepCnt, nFlags);
        return;
    }
    const bool bShift = (shift & 1) != 0;
    WPARAM dir = 0;
    switch (key) {
    case VK_TAB:
    case VK_RIGHT: dir = bShift ? NCO_LEFT : NCO_RIGHT; break;
    case VK_LEFT: dir = bShift ? NCO_RIGHT : NCO_LEFT; break;
    case VK_UP: dir = bShift ? NCO_DOWN : NCO_UP; break;
    case VK_DOWN: dir = bShift ? NCO_UP : NCO_DOWN; break;
    default: return;
    }
    m_pCtrl->PostMessage(FORM_MSG_MOVEFOCUS, dir, 0);
}

void CTableLayout::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    USHORT key = static_cast<USHORT>(nChar);
    if (m_pCtrl->GetRuntimeState() && m_pFocusCell && m_pFocusCell->KeepsKey(nChar) && ::GetKeyState(VK_CONTROL) >= 0)
        return;  // the cell's own key
    m_pCtrl->FireKeyUp(&key, COleControl::GetShiftState());
    if (m_pCtrl->GetRuntimeState() && m_pFocusCell)
        m_pFocusCell->OnKeyUp(key, nRepCnt, nFlags);
}

// ---------------------------------------------------------------- scrolling

void CTableLayout::EnsureVisible(CTableCell* pCell)
{
    if (!pCell || !m_pCtrl->GetSafeHwnd())
        return;
    CRect client;
    m_pCtrl->GetClientRect(&client);
    CRect r(pCell->m_rect);
    r.OffsetRect(m_nScrollX, m_nScrollY);
    if (r.left >= client.left && r.top >= client.top && r.right <= client.right && r.bottom <= client.bottom)
        return;
    const int oldX = m_nScrollX, oldY = m_nScrollY;
    if (r.left < client.left)
        m_nScrollX += client.left - r.left;
    else if (r.left >= client.right)
        m_nScrollX -= r.right - client.right;
    if (r.bottom > client.bottom)
        m_nScrollY -= r.bottom - client.bottom;
    else if (r.bottom <= client.top)
        m_nScrollY += client.top - r.top;
    m_nScrollX = std::min(m_nScrollX, 0);
    m_nScrollY = std::min(m_nScrollY, 0);
    if (oldX == m_nScrollX && oldY == m_nScrollY)
        return;
    m_pCtrl->SetScrollPos(SB_HORZ, -m_nScrollX, TRUE);
    m_pCtrl->SetScrollPos(SB_VERT, -m_nScrollY, TRUE);
    m_pCtrl->ScrollWindow(m_nScrollX - oldX, m_nScrollY - oldY);
}

void CTableLayout::AutoScroll(CPoint ptClient, BOOL bFast)
{
    if (!m_pCtrl->GetSafeHwnd())
        return;
    CRect client;
    m_pCtrl->GetClientRect(&client);
    const int step = bFast ? 50 : 10;
    int nMin = 0, hMax = 0, vMax = 0;
    m_pCtrl->GetScrollRange(SB_HORZ, &nMin, &hMax);
    m_pCtrl->GetScrollRange(SB_VERT, &nMin, &vMax);
    const int limitX = std::max(0, m_nFormRight - client.Width());
    const int limitY = std::max(0, m_nFormBottom - client.Height());
    const int oldX = m_nScrollX, oldY = m_nScrollY;
    if (ptClient.x >= client.right)
        m_nScrollX = std::max(m_nScrollX - step, -limitX);
    else if (ptClient.x < client.left)
        m_nScrollX = std::min(m_nScrollX + step, 0);
    if (ptClient.y >= client.bottom)
        m_nScrollY = std::max(m_nScrollY - step, -limitY);
    else if (ptClient.y < client.top)
        m_nScrollY = std::min(m_nScrollY + step, 0);
    if (oldX == m_nScrollX && oldY == m_nScrollY)
        return;
    m_pCtrl->SetScrollPos(SB_HORZ, -m_nScrollX, TRUE);
    m_pCtrl->SetScrollPos(SB_VERT, -m_nScrollY, TRUE);
    m_pCtrl->ScrollWindow(m_nScrollX - oldX, m_nScrollY - oldY);
}
