// The current cell and the row selection, the geometry read from the last
// paint's layout record (cell rectangles, hit test, scrolling into view,
// auto-fit), and the right-button, focus and character handlers.
#include <algorithm>

#include "DC.h"
#include "GridCellsInt.h"
#include "Wnd.h"

using namespace gridcells;

namespace {

const LONG kShift = 1;
const LONG kCtrl = 2;

}  // namespace

// ---- selection ----------------------------------------------------------------

BOOL CQuadrilleCtrl::SelectCellAt(LONG lRow, LONG lCol)
{
    if (lRow < m_nFixedRowCount || lRow >= m_nRowCount || lCol < m_nFixedColCount || lCol >= m_nColCount)
        return FALSE;
    const LONG nRows = static_cast<LONG>(m_rows.size());
    auto selectOnly = [&](LONG r) {
        for (GridRow& row : m_rows)
            row.bSelected = FALSE;
        if (r >= 0 && r < nRows)
            m_rows[static_cast<size_t>(r)].bSelected = TRUE;
    };
    auto setRange = [&](LONG a, LONG b, bool bFlip) {
        for (LONG r = std::max<LONG>(std::min(a, b), 0); r <= std::max(a, b) && r < nRows; ++r) {
            LONG& bSel = m_rows[static_cast<size_t>(r)].bSelected;
            bSel = bFlip ? !bSel : TRUE;
        }
    };
    // The keys matter only to a gesture of multiple selection.
    const bool bKeysMatter = m_bMultiSelFlag && (m_nSelInputMode == 0 || m_nSelInputMode == 1);
    const LONG nKeys = !bKeysMatter ? 0 : (m_nShiftStateOverride >= 0 ? m_nShiftStateOverride : GetShiftState());
    if (!m_bMultiSelFlag) {
        selectOnly(lRow);
        m_bMouseAnchorSet = FALSE;
    } else if (m_nSelInputMode == 0) {
        if (nKeys & kCtrl) {
            setRange(lRow, lRow, true);
            m_bMouseAnchorSet = FALSE;
        } else if (nKeys & kShift) {
            if (!m_bMouseAnchorSet) {
                m_nMouseAnchor = m_nCurrentRow;
                m_bMouseAnchorSet = TRUE;
            }
            if (lRow != m_nCurrentRow) {
                selectOnly(-1);
                setRange(m_nMouseAnchor, lRow, false);
            }
        } else {
            selectOnly(lRow);
            m_bMouseAnchorSet = FALSE;
        }
    } else if (m_nSelInputMode == 1) {
        m_bMouseAnchorSet = FALSE;
        if (nKeys & kCtrl) {
        } else if (nKeys & kShift) {
            if (!m_bKeyAnchorSet) {
                m_nKeyAnchor = m_nCurrentRow;
                m_bKeyAnchorSet = TRUE;
            }
            setRange(m_nCurrentRow, lRow, true);
            setRange(m_nKeyAnchor, lRow, false);
        } else {
            selectOnly(lRow);
        }
    }
    const SHORT t = m_fields[static_cast<size_t>(lCol)].nType;
    if (t != DATATYPE_STR && t != DATATYPE_INT && t != DATATYPE_FLOAT && t != DATATYPE_DATE && t != DATATYPE_CURRENCY)
        HideCellEditors();
    if (lRow == m_nCurrentRow && lCol == m_nCurrentCol)
        return TRUE;
    m_nCurrentRow = lRow;
    m_nCurrentCol = lCol;
    FireSelectCell(lRow, lCol);
    InvalidateControl();
    return TRUE;
}

BOOL CQuadrilleCtrl::SelectRow(LONG lRow, BOOL bAddSel)
{
    if (lRow < 0 || lRow >= m_nRowCount || lRow >= static_cast<LONG>(m_rows.size()))
        return FALSE;
    if (!(bAddSel && m_bMultiSelFlag))
        for (GridRow& row : m_rows)
            row.bSelected = FALSE;
    m_rows[static_cast<size_t>(lRow)].bSelected = TRUE;
    SelectCellAt(lRow, m_nCurrentCol);
    InvalidateControl();
    return TRUE;
}

BOOL CQuadrilleCtrl::SetFocusToCell(LONG lRow, LONG lCol)
{
    if (lRow < 0 || lRow >= m_nRowCount || lCol < 0 || lCol >= m_nColCount)
        return FALSE;
    m_nCurrentRow = lRow;
    m_nCurrentCol = lCol;
    SelectRow(lRow, FALSE);
    FireSelectCell(m_nCurrentRow, m_nCurrentCol);
    InvalidateControl();
    return TRUE;
}

// A row outside the scrolled rows is stored as it is (-1 clears it).
void CQuadrilleCtrl::SetCurrentRow(LONG nNew)
{
    if (nNew < m_nFixedRowCount || nNew >= m_nRowCount) {
        m_nCurrentRow = nNew;
    } else if (nNew != m_nCurrentRow) {
        m_nCurrentRow = nNew;
        SelectCellAt(m_nCurrentRow, m_nCurrentCol);
    }
    SetModifiedFlag();
    InvalidateControl();
}

void CQuadrilleCtrl::SetCurrentColumn(LONG nNew)
{
    if (nNew < m_nFixedColCount || nNew >= m_nColCount || nNew == m_nCurrentCol)
        return;
    SelectCellAt(m_nCurrentRow, nNew);
    m_nCurrentCol = nNew;
    SetModifiedFlag();
    InvalidateControl();
}

// ---- geometry -------------------------------------------------------------------

namespace {

LONG WidthOf(const GridField& field)
{
    return (field.dwFlags & GF_HIDDEN) ? 0 : field.nWidth;
}

}  // namespace

// Before the first paint the layout follows the client rectangle; after it
// the record holds what the painter measured.
static GridLayout EffectiveLayout(const CQuadrilleCtrl& grid)
{
    GridLayout lay = grid.m_layout;
    if (lay.bPainted)
        return lay;
    const LONG nRowHeight = grid.GetRowHeightPixels();
    LONG nFixed = 0;
    for (LONG c = 0; c < std::min(grid.m_nFixedColCount, grid.m_nColCount); ++c)
        nFixed += WidthOf(grid.m_fields[static_cast<size_t>(c)]);
    lay.nTitleHeight = grid.BoundTitleHeight(lay.nTitleHeight);
    lay.rcData.left = lay.rcClient.left + lay.nBorder + nFixed;
    lay.rcData.top = lay.rcClient.top + lay.nTitleHeight + nRowHeight * grid.m_nFixedRowCount + lay.nBorder;
    lay.rcData.right = std::max(lay.rcData.left, lay.rcClient.right - lay.nBorder);
    lay.rcData.bottom = std::max(lay.rcData.top, lay.rcClient.bottom - lay.nBorder);
    lay.nVisibleRows = nRowHeight > 0 ? lay.rcData.Height() / nRowHeight : 0;
    return lay;
}

GridLayout CQuadrilleCtrl::DataLayout() const
{
    return ::EffectiveLayout(*this);
}

LONG CQuadrilleCtrl::ColumnLeft(LONG lCol) const
{
    const GridLayout lay = EffectiveLayout(*this);
    LONG x;
    if (lCol < m_nFixedColCount) {
        x = lay.nBorder;
        for (LONG c = 0; c < lCol; ++c)
            x += WidthOf(m_fields[static_cast<size_t>(c)]);
    } else {
        x = lay.rcData.left;
        for (LONG c = m_nCurrentMinCol; c < lCol; ++c)
            x += WidthOf(m_fields[static_cast<size_t>(c)]);
        for (LONG c = lCol; c < m_nCurrentMinCol; ++c)
            x -= WidthOf(m_fields[static_cast<size_t>(c)]);
    }
    return x;
}

BOOL CQuadrilleCtrl::GetCellRect(LONG lRow, LONG lCol, CRect* pRect) const
{
    if (!pRect || lRow < 0 || lRow >= m_nRowCount || lCol < 0 || lCol >= m_nColCount)
        return FALSE;
    const GridLayout lay = EffectiveLayout(*this);
    const LONG nRowHeight = GetRowHeightPixels();
    const LONG nLeft = ColumnLeft(lCol);
    const LONG nTop = lRow < m_nFixedRowCount ? lay.nTitleHeight + lRow * nRowHeight + lay.nBorder
                                              : lay.rcData.top + (lRow - m_nCurrentMinRow) * nRowHeight;
    const LONG nRight = std::min(nLeft + WidthOf(m_fields[static_cast<size_t>(lCol)]), static_cast<LONG>(lay.rcData.right));
    pRect->SetRect(nLeft, nTop, nRight, nTop + nRowHeight);
    return TRUE;
}

BOOL CQuadrilleCtrl::GetCellFromPos(LONG xPos, LONG yPos, LONG* pRow, LONG* pCol)
{
    LONG nRow = -1, nCol = -1;
    BOOL bHit = FALSE;
    const GridLayout lay = EffectiveLayout(*this);
    const LONG nRowHeight = GetRowHeightPixels();
    const LONG nLastRow = std::min(m_nRowCount, m_nCurrentMinRow + lay.nVisibleRows + 1);
    if (xPos >= 2 && xPos < lay.rcData.left && yPos >= lay.rcData.top && yPos < lay.rcData.bottom) {
        // The row heads: the row and fixed column strictly around the point.
        m_rcDropButton.SetRectEmpty();
        m_nPressedPart = 33;
        for (LONG r = m_nCurrentMinRow; r < nLastRow && nRow < 0; ++r) {
            const LONG nTop = lay.rcData.top + (r - m_nCurrentMinRow) * nRowHeight;
            if (yPos > nTop && yPos < nTop + nRowHeight)
                nRow = r;
        }
        LONG x = lay.nBorder;
        for (LONG c = 0; c < m_nFixedColCount && nRow >= 0 && nCol < 0; ++c) {
            const LONG w = WidthOf(m_fields[static_cast<size_t>(c)]);
            if (w > 0 && xPos > x && xPos < x + w)
                nCol = c;
            x += w;
        }
        bHit = nRow >= 0 && nCol >= 0;
    } else if (yPos >= lay.nTitleHeight && yPos < lay.rcData.top && xPos >= 0 && xPos < lay.rcData.right) {
        // The column heads; right of the last column the column is ColCount.
        nRow = nRowHeight > 0 ? (yPos - lay.nTitleHeight) / nRowHeight : 0;
        nCol = m_nColCount;
        LONG x = lay.nBorder;
        for (LONG c = 0; c < m_nColCount; ++c) {
            if (c == m_nFixedColCount)
                c = std::max(c, m_nCurrentMinCol);
            if (c >= m_nColCount)
                break;
            const LONG w = WidthOf(m_fields[static_cast<size_t>(c)]);
            x += w;
            if (w > 0 && x > xPos) {
                nCol = c;
                break;
            }
        }
        bHit = TRUE;
    } else if (lay.rcData.PtInRect(CPoint(xPos, yPos))) {
        for (LONG r = m_nCurrentMinRow; r < nLastRow && !bHit; ++r) {
            for (LONG c = m_nCurrentMinCol; c < m_nColCount; ++c) {
                CRect rc;
                if (WidthOf(m_fields[static_cast<size_t>(c)]) == 0 || !GetCellRect(r, c, &rc))
                    continue;
                if (rc.left >= lay.rcData.right)
                    break;
                if (rc.PtInRect(CPoint(xPos, yPos))) {
                    nRow = r;
                    nCol = c;
                    bHit = TRUE;
                    break;
                }
            }
        }
    }
    if (!bHit)
        nRow = nCol = -1;
    if (pRow)
        *pRow = nRow;
    if (pCol)
        *pCol = nCol;
    return bHit;
}

// A fixed column scrolls only the row into view.
BOOL CQuadrilleCtrl::EnsureVisible(LONG lRow, LONG lCol)
{
    if (lRow < 0 || lRow >= m_nRowCount || lCol < 0 || lCol >= m_nColCount)
        return FALSE;
    const LONG nOldMinRow = m_nCurrentMinRow, nOldMinCol = m_nCurrentMinCol;
    const LONG nTop = std::max(lRow, m_nFixedRowCount);
    m_nCurrentMinRow = nTop;
    m_nCurrentRow = nTop;
    if (lCol >= m_nFixedColCount) {
        if (lCol < m_nCurrentMinCol) {
            m_nCurrentMinCol = lCol;
        } else {
            const GridLayout lay = EffectiveLayout(*this);
            LONG x = lay.rcData.left;
            for (LONG c = m_nCurrentMinCol; c < lCol; ++c)
                x += WidthOf(m_fields[static_cast<size_t>(c)]);
            while (x >= lay.rcData.right && m_nCurrentMinCol < lCol) {
                x -= WidthOf(m_fields[static_cast<size_t>(m_nCurrentMinCol)]);
                ++m_nCurrentMinCol;
            }
        }
    }
    if (m_nCurrentMinRow != nOldMinRow || m_nCurrentMinCol != nOldMinCol)
        FireTopLeftChanged();
    InvalidateControl();
    return TRUE;
}

void CQuadrilleCtrl::AutoFitColumn(LONG lCol)
{
    if (lCol < 0 || lCol >= m_nColCount)
        return;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    CFont* pOldFont = m_pControlFont ? dc.SelectObject(m_pControlFont) : nullptr;
    const GridField& field = m_fields[static_cast<size_t>(lCol)];
    const LONG nFirst = m_nRowCount <= 5000 ? 0 : m_nCurrentMinRow;
    const LONG nEnd = std::min(m_nRowCount, nFirst + 5000);
    LONG nWidest = 0;
    for (LONG r = nFirst; r < nEnd && m_ppCells; ++r) {
        CString strText = IsHandleColumn(lCol) ? FormatCellText(r, lCol) : CString(Cell(r, lCol));
        if (field.nType == DATATYPE_CURRENCY)
            strText = CString(field.pszCurrencyMark ? field.pszCurrencyMark : m_strCurrencyMark.GetString()) + strText;
        LONG w = dc.GetTextExtent(strText).cx;
        if (lCol == 0 && m_nFixedColCount > 0 && m_hImageList && r < static_cast<LONG>(m_rows.size()) && m_rows[static_cast<size_t>(r)].nImage != 0)
            w += 16;
        nWidest = std::max(nWidest, w);
    }
    LONG xRight = 0;
    for (LONG c = 0; c <= lCol; ++c)
        xRight += m_fields[static_cast<size_t>(c)].nWidth;
    CString strCaption;
    if (GetTitleCaptionReaching(xRight, &strCaption))
        nWidest = std::max<LONG>(nWidest, dc.GetTextExtent(strCaption).cx);
    if (pOldFont)
        dc.SelectObject(pOldFont);
    const LONG nNew = nWidest + 4;
    ShiftTitleForColumnWidth(lCol, nNew - field.nWidth);
    m_fields[static_cast<size_t>(lCol)].nWidth = nNew;
    InvalidateControl();
}

// ---- right button, focus, characters ------------------------------------------------

static void RightPress(CQuadrilleCtrl& grid, UINT nFlags, CPoint point, bool bDouble)
{
    LONG nRow = -1, nCol = -1;
    const BOOL bHit = grid.GetCellFromPos(point.x, point.y, &nRow, &nCol);
    grid.m_nPressedRow = nRow;
    grid.m_nPressedCol = nCol;
    if (bDouble)
        grid.FireRButtonDBClick(static_cast<LONG>(nFlags), nRow, nCol);
    else
        grid.FireRButtonDown(static_cast<LONG>(nFlags), nRow, nCol);
    if (!bHit || nRow < grid.m_nFixedRowCount || nCol >= grid.m_nColCount)
        return;
    if (nCol < grid.m_nFixedColCount) {
        grid.SelectCellAt(nRow, grid.m_nCurrentCol);
        return;
    }
    // A cell cut by the data area's bottom or right edge scrolls one step in.
    CRect rc;
    grid.GetCellRect(nRow, nCol, &rc);
    const GridLayout lay = grid.m_layout;
    if (lay.bPainted && rc.bottom > lay.rcData.bottom && grid.m_nCurrentMinRow + 1 < grid.m_nRowCount)
        grid.SetCurrentMinRow(grid.m_nCurrentMinRow + 1);
    if (lay.bPainted && rc.right >= lay.rcData.right && grid.m_nCurrentMinCol < nCol)
        grid.SetCurrentMinCol(grid.m_nCurrentMinCol + 1);
    if (!grid.m_bEditMode && nRow == grid.m_nCurrentRow && nCol == grid.m_nCurrentCol) {
        grid.StartCellEdit(nRow, nCol);
        return;
    }
    const bool bEditorHidden = !grid.m_pEditWnd || !grid.m_pEditWnd->IsWindowVisible();
    if (!grid.m_bEditMode || bEditorHidden || grid.CommitCellEdit()) {
        if (grid.m_bEditMode)
            grid.EndEdit();
        grid.m_rcDropButton.SetRectEmpty();
        grid.SelectCellAt(nRow, nCol);
    }
}

void CQuadrilleCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    RightPress(*this, nFlags, point, false);
}

void CQuadrilleCtrl::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    RightPress(*this, nFlags, point, true);
}

void CQuadrilleCtrl::OnRButtonUp(UINT nFlags, CPoint point)
{
    LONG nRow = -1, nCol = -1;
    GetCellFromPos(point.x, point.y, &nRow, &nCol);
    FireRButtonUp(static_cast<LONG>(nFlags), nRow, nCol);
}

void CQuadrilleCtrl::OnKillFocus(CWnd* pNewWnd)
{
    const bool bOwnChild = pNewWnd && (pNewWnd == m_pEditWnd || pNewWnd == m_pDropListWnd);
    if (!bOwnChild && m_bEditMode)
        EndEdit();
    InvalidateControl();
}

void CQuadrilleCtrl::OnSetFocus(CWnd*)
{
    MakeCurrentCtrl();
    RedrawCell(m_nCurrentRow, m_nCurrentCol);
}

void CQuadrilleCtrl::OnChar(UINT nChar, UINT, UINT)
{
    if (m_bKeySeen || OnDesignerChar(nChar))
        return;
    const bool bEditorVisible = m_pEditWnd && m_pEditWnd->IsWindowVisible();
    if (m_pDropListWnd && m_pDropListWnd->IsWindowVisible()) {
        m_pDropListWnd->SendMessage(WM_CHAR, nChar, 0);
    } else if (!bEditorVisible) {
        StartCellEdit(m_nCurrentRow, m_nCurrentCol);
    }
}
