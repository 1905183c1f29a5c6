// The grid's own scroll steps, shared by its scroll bars and its keys: line
// and page steps up, down, left and right, with the current row's mark
// following a page step, and the vertical thumb placed after each step.
#include <algorithm>

#include "QuadrilleCtrl.h"

namespace {

LONG Width(const GridField& f) { return (f.dwFlags & GF_HIDDEN) ? 0 : f.nWidth; }

bool CtrlDown() { return ::GetKeyState(VK_CONTROL) < 0; }

void HideShownList(CQuadrilleCtrl& g)
{
    if (g.m_pDropListWnd && g.m_pDropListWnd->m_hWnd && g.m_pDropListWnd->IsWindowVisible()) {
        g.m_pDropListWnd->ShowWindow(SW_HIDE);
        g.m_bEditMode = FALSE;
    }
}

LONG DataWidth(const CQuadrilleCtrl& g)
{
    return g.m_layout.bPainted ? g.m_layout.rcData.Width()
                               : std::max<LONG>(0, g.m_layout.rcClient.right - g.m_layout.nBorder - g.m_layout.rcData.left);
}

// The current row moves to nRow (through the binding's check) and its
// selection mark goes with it.
void MoveCurrentRow(CQuadrilleCtrl& g, LONG nRow)
{
    if (nRow == g.m_nCurrentRow || !g.RowMoveAllowed(nRow))
        return;
    const LONG nRows = static_cast<LONG>(g.m_rows.size());
    if (g.m_nCurrentRow >= 0 && g.m_nCurrentRow < nRows)
        g.m_rows[static_cast<size_t>(g.m_nCurrentRow)].bSelected = FALSE;
    g.m_nCurrentRow = nRow;
    if (nRow >= 0 && nRow < nRows)
        g.m_rows[static_cast<size_t>(nRow)].bSelected = TRUE;
}

void AfterVertical(CQuadrilleCtrl& g, LONG nOldMin, int nDirection)
{
    g.PlaceVerticalThumb(nDirection);
    if (g.m_nCurrentMinRow != nOldMin)
        g.FireTopLeftChanged();
    g.InvalidateControl();
}

}  // namespace

namespace {

// The layout's part of each scroll-bar part, in ScrollPart order.
const int kHitOfPart[CQuadrilleCtrl::SP_COUNT] = {
    GRIDHIT_LEFTARROW,
    GRIDHIT_RIGHTARROW,
    GRIDHIT_HTRACKLEFT,
    GRIDHIT_HTRACKRIGHT,
    GRIDHIT_HTHUMB,
    GRIDHIT_UPARROW,
    GRIDHIT_DOWNARROW,
    GRIDHIT_VTRACKUP,
    GRIDHIT_VTRACKDOWN,
    GRIDHIT_VTHUMB,
    GRIDHIT_HBAR,
    GRIDHIT_VBAR,
};

}  // namespace

CRect CQuadrilleCtrl::ScrollPartRect(int nPart) const
{
    if (nPart < 0 || nPart >= SP_COUNT)
        return CRect(0, 0, 0, 0);
    return m_layout.rcHit[kHitOfPart[nPart]];
}

void CQuadrilleCtrl::SetScrollPartRect(int nPart, const CRect& rc)
{
    if (nPart >= 0 && nPart < SP_COUNT)
        m_layout.rcHit[kHitOfPart[nPart]] = rc;
}

void CQuadrilleCtrl::ScrollUp(int nStep)
{
    HideShownList(*this);
    if (m_nCurrentMinRow <= m_nFixedRowCount)
        return;
    const LONG nOldMin = m_nCurrentMinRow;
    if (nStep == SCROLL_LINE) {
        --m_nCurrentMinRow;
        AfterVertical(*this, nOldMin, -1);
        return;
    }
    const LONG p = std::max<LONG>(1, GetDisRowCount());
    m_nCurrentMinRow = std::max(m_nFixedRowCount, m_nCurrentMinRow - p);
    if (!CtrlDown() && m_nCurrentRow >= 0)
        MoveCurrentRow(*this, std::max(m_nFixedRowCount, m_nCurrentRow - p));
    AfterVertical(*this, nOldMin, -2);
}

void CQuadrilleCtrl::ScrollDown(int nStep)
{
    HideShownList(*this);
    const LONG p = std::max<LONG>(1, GetDisRowCount());
    if (m_nCurrentMinRow + p >= m_nRowCount)
        return;
    const LONG nOldMin = m_nCurrentMinRow;
    if (nStep == SCROLL_LINE) {
        ++m_nCurrentMinRow;
        AfterVertical(*this, nOldMin, 1);
        return;
    }
    if (!CtrlDown() && m_nCurrentRow >= 0)
        MoveCurrentRow(*this, std::min(m_nRowCount - 1, m_nCurrentRow + p));
    m_nCurrentMinRow = std::min(m_nRowCount - 1, m_nCurrentMinRow + p);
    AfterVertical(*this, nOldMin, 2);
}

void CQuadrilleCtrl::ScrollLeft(int nStep)
{
    HideShownList(*this);
    if (m_nCurrentMinCol <= m_nFixedColCount)
        return;
    const LONG nOldMin = m_nCurrentMinCol;
    if (nStep == SCROLL_LINE) {
        --m_nCurrentMinCol;
    } else {
        const LONG nData = DataWidth(*this);
        LONG nSum = 0, c = m_nCurrentMinCol;
        while (c > m_nFixedColCount) {
            nSum += Width(m_fields[static_cast<size_t>(c)]);
            --c;
            if (nSum > nData)
                break;
        }
        m_nCurrentMinCol = std::max(m_nFixedColCount, c);
    }
    if (m_nCurrentMinCol != nOldMin)
        FireTopLeftChanged();
    InvalidateControl();
}

void CQuadrilleCtrl::ScrollRight(int nStep)
{
    HideShownList(*this);
    const LONG nData = DataWidth(*this);
    LONG nRest = 0;
    for (LONG c = m_nCurrentMinCol; c < m_nColCount; ++c)
        nRest += Width(m_fields[static_cast<size_t>(c)]);
    if (nRest <= nData || m_nCurrentMinCol >= m_nColCount)
        return;
    const LONG nOldMin = m_nCurrentMinCol;
    if (nStep == SCROLL_LINE) {
        ++m_nCurrentMinCol;
    } else {
        LONG nSum = 0, nNew = m_nColCount - 1;
        for (LONG c = m_nCurrentMinCol; c < m_nColCount; ++c) {
            nSum += Width(m_fields[static_cast<size_t>(c)]);
            if (nSum > nData) {
                nNew = c == m_nCurrentMinCol ? std::min(m_nCurrentMinCol + 1, m_nColCount - 1) : c;
                break;
            }
        }
        // The last page is kept full.
        LONG nFill = 0;
        for (LONG c = nNew; c < m_nColCount; ++c)
            nFill += Width(m_fields[static_cast<size_t>(c)]);
        if (nFill < nData) {
            LONG nBack = 0;
            for (LONG c = nNew - 1; c >= m_nFixedColCount; --c) {
                nBack += Width(m_fields[static_cast<size_t>(c)]);
                if (nBack > nData - nFill) {
                    nNew = c + 1;
                    break;
                }
                if (c == m_nFixedColCount)
                    nNew = c;
            }
        }
        m_nCurrentMinCol = std::max(m_nFixedColCount, nNew);
    }
    if (m_nCurrentMinCol != nOldMin)
        FireTopLeftChanged();
    InvalidateControl();
}

void CQuadrilleCtrl::PlaceVerticalThumb(int)
{
    CRect& thumb = m_layout.rcHit[GRIDHIT_VTHUMB];
    const CRect up = m_layout.rcHit[GRIDHIT_UPARROW];
    const CRect down = m_layout.rcHit[GRIDHIT_DOWNARROW];
    const CRect bar = m_layout.rcHit[GRIDHIT_VBAR];
    if (bar.IsRectEmpty() || thumb.IsRectEmpty())
        return;
    const LONG h = thumb.Height();
    LONG top = bar.top + up.Height() + static_cast<LONG>((m_nCurrentMinRow - m_nFixedRowCount) * m_layout.fThumbRatio);
    if (m_nCurrentMinRow + GetDisRowCount() >= m_nRowCount)
        top = down.top - h;  // the last row shows: the thumb meets the down arrow
    top = std::clamp<LONG>(top, up.bottom, std::max<LONG>(up.bottom, down.top - h));
    thumb.SetRect(thumb.left, top, thumb.right, top + h);
    m_layout.rcHit[GRIDHIT_VTRACKUP].SetRect(thumb.left, up.bottom, thumb.right, thumb.top);
    m_layout.rcHit[GRIDHIT_VTRACKDOWN].SetRect(thumb.left, thumb.bottom, thumb.right, down.top);
}
