// The left mouse button and the pointer at run time: presses, releases and
// double clicks on cells, fixed cells, title column heads and the grid's own
// scroll bars; drag selection, column-width drags and auto-fit, thumb drags,
// auto-repeat of held scroll-bar parts, the column-edge cursor and the tip
// over cut-off texts. Each gesture fires its events, script statement first.
#include <algorithm>

#include "CellDropList.h"
#include "GridEvents.h"
#include "GridTipWnd.h"
#include "MxDispArgs.h"
#include "QuadrilleCtrl.h"
#include "QuadrilleReport.h"
#include "UiResource.h"

using namespace mxgrid;

namespace {

// A hidden column counts as zero wide, the same as one dragged shut. The column sums in this code
// go through here, so that hidden columns take no room in the hit tests, scroll offsets or edge
// positions.
LONG Width(const GridField& f) { return (f.dwFlags & GF_HIDDEN) ? 0 : f.nWidth; }

// IsWindowVisible may only be asked of a created window, so the pointer and the handle are tested
// first.
bool Shown(const CWnd* p) { return p && p->m_hWnd && p->IsWindowVisible(); }

void Fire3(CQuadrilleCtrl& g, DISPID id, LONG a, LONG b, LONG c)
{
    VARIANT v[3] = {mx::VariantLong(a), mx::VariantLong(b), mx::VariantLong(c)};
    g.FireGridEvent(id, v, 3);
}

void Fire2(CQuadrilleCtrl& g, DISPID id, LONG a, LONG b)
{
    VARIANT v[2] = {mx::VariantLong(a), mx::VariantLong(b)};
    g.FireGridEvent(id, v, 2);
}

void Fire1(CQuadrilleCtrl& g, DISPID id, LONG a)
{
    VARIANT v[1] = {mx::VariantLong(a)};
    g.FireGridEvent(id, v, 1);
}

// PtInRect leaves out the right and bottom edges, so a title height of 0 gives a band that no
// point can hit.
CRect TitleBand(const CQuadrilleCtrl& g)
{
    const LONG b = g.m_layout.nBorder;
    return CRect(b, b, g.m_layout.rcClient.right - b, b + g.m_layout.nTitleHeight);
}

// A column outside 0..m_nColCount - 1, such as the -1 of a missed hit test, yields
// DATATYPE_UNKNOWN instead of indexing m_fields.
SHORT TypeOf(const CQuadrilleCtrl& g, LONG c)
{
    return c >= 0 && c < g.m_nColCount ? g.m_fields[static_cast<size_t>(c)].nType : static_cast<SHORT>(DATATYPE_UNKNOWN);
}

// Does nothing until the list window has been created. After that a visible list is hidden, and in
// the other case OpenCellInput decides what to open for the cell.
void ToggleListOrOpen(CQuadrilleCtrl& g)
{
    if (!g.m_pDropListWnd || !g.m_pDropListWnd->m_hWnd)
        return;
    if (Shown(g.m_pDropListWnd))
        g.m_pDropListWnd->ShowWindow(SW_HIDE);
    else
        g.OpenCellInput();
}

// The scroll-bar parts a press tests, in order, with the mode each starts.
struct PartMode
{
    int part;
    LONG mode;
};
// The table is read both ways: PressScrollParts takes the first entry whose rectangle holds the
// point, and PartOfMode looks a mode up to get its part back. A new part needs a row here, and a
// case in PartStep if it is to step.
const PartMode kParts[] = {
    {CQuadrilleCtrl::SP_LEFTARROW, CQuadrilleCtrl::MM_LEFTARROW},
    {CQuadrilleCtrl::SP_RIGHTARROW, CQuadrilleCtrl::MM_RIGHTARROW},
    {CQuadrilleCtrl::SP_PAGELEFT, CQuadrilleCtrl::MM_PAGELEFT},
    {CQuadrilleCtrl::SP_PAGERIGHT, CQuadrilleCtrl::MM_PAGERIGHT},
    {CQuadrilleCtrl::SP_HTHUMB, CQuadrilleCtrl::MM_HTHUMB},
    {CQuadrilleCtrl::SP_UPARROW, CQuadrilleCtrl::MM_UPARROW},
    {CQuadrilleCtrl::SP_DOWNARROW, CQuadrilleCtrl::MM_DOWNARROW},
    {CQuadrilleCtrl::SP_PAGEUP, CQuadrilleCtrl::MM_PAGEUP},
    {CQuadrilleCtrl::SP_PAGEDOWN, CQuadrilleCtrl::MM_PAGEDOWN},
    {CQuadrilleCtrl::SP_VTHUMB, CQuadrilleCtrl::MM_VTHUMB},
};

// The step a held part takes at the press and at each repeat.
void PartStep(CQuadrilleCtrl& g, LONG mode)
{
    switch (mode) {
    case CQuadrilleCtrl::MM_LEFTARROW: g.ScrollLeft(CQuadrilleCtrl::SCROLL_LINE); break;
    case CQuadrilleCtrl::MM_RIGHTARROW: g.ScrollRight(CQuadrilleCtrl::SCROLL_LINE); break;
    case CQuadrilleCtrl::MM_PAGELEFT: g.ScrollLeft(CQuadrilleCtrl::SCROLL_PAGE); break;
    case CQuadrilleCtrl::MM_PAGERIGHT: g.ScrollRight(CQuadrilleCtrl::SCROLL_PAGE); break;
    case CQuadrilleCtrl::MM_UPARROW: g.ScrollUp(CQuadrilleCtrl::SCROLL_LINE); break;
    case CQuadrilleCtrl::MM_DOWNARROW: g.ScrollDown(CQuadrilleCtrl::SCROLL_LINE); break;
    case CQuadrilleCtrl::MM_PAGEUP: g.ScrollUp(CQuadrilleCtrl::SCROLL_PAGE); break;
    case CQuadrilleCtrl::MM_PAGEDOWN: g.ScrollDown(CQuadrilleCtrl::SCROLL_PAGE); break;
    // The thumb modes land here: a thumb moves with the pointer in DragThumb and takes no steps.
    default: break;
    }
}

// The -1 for a mode outside the table is what OnLButtonUp uses to tell a cell, head or idle
// release from a scroll-bar release.
int PartOfMode(LONG mode)
{
    for (const PartMode& pm : kParts)
        if (pm.mode == mode)
            return pm.part;
    return -1;
}

// Press step 6: the first scroll-bar part under the point.
void PressScrollParts(CQuadrilleCtrl& g, CPoint point)
{
    for (const PartMode& pm : kParts) {
        if (!g.ScrollPartRect(pm.part).PtInRect(point))
            continue;
        g.m_rcDropButton.SetRectEmpty();
        g.m_nPressedPart = pm.mode;
        // A thumb press scrolls nothing yet. It saves the thumb and the page areas on both sides,
        // and DragThumb then moves these copies with each mouse move. The other parts take their
        // first step at once and leave the rest to OnTimer.
        if (pm.mode == CQuadrilleCtrl::MM_HTHUMB || pm.mode == CQuadrilleCtrl::MM_VTHUMB) {
            const bool bV = pm.mode == CQuadrilleCtrl::MM_VTHUMB;
            g.m_input.rcSavedThumb = g.ScrollPartRect(bV ? CQuadrilleCtrl::SP_VTHUMB : CQuadrilleCtrl::SP_HTHUMB);
            g.m_input.rcSavedPageBefore = g.ScrollPartRect(bV ? CQuadrilleCtrl::SP_PAGEUP : CQuadrilleCtrl::SP_PAGELEFT);
            g.m_input.rcSavedPageAfter = g.ScrollPartRect(bV ? CQuadrilleCtrl::SP_PAGEDOWN : CQuadrilleCtrl::SP_PAGERIGHT);
        } else {
            PartStep(g, pm.mode);
        }
        return;
    }
    // No part was hit, which also happens when the press is on a column edge over a cell. With the
    // pressed cell cleared, a release over a real cell does not match it and fires no cell click.
    g.m_nPressedPart = CQuadrilleCtrl::MM_IDLE;
    g.m_nPressedRow = g.m_nPressedCol = -1;
}

// Both ends are included and may come in either order, so a drag upwards works too: a = 7 and b =
// 4 select rows 4 to 7. The rows outside the range lose their mark, so each call replaces the
// former selection. Looping over m_rows keeps an end beyond the last row from indexing past it.
void MarkRange(CQuadrilleCtrl& g, LONG a, LONG b)
{
    for (LONG r = 0; r < static_cast<LONG>(g.m_rows.size()); ++r)
        g.m_rows[static_cast<size_t>(r)].bSelected = r >= std::min(a, b) && r <= std::max(a, b);
}

}  // namespace

// ---- title column heads -------------------------------------------------------------

LONG CQuadrilleCtrl::TitleHeadAt(CPoint point) const
{
    // Gives the head's place in the left-to-right order of the title's bottom line, not a column
    // number, or -1 when no head is under the point.
    if (!TitleBand(*this).PtInRect(point))
        return -1;
    std::vector<CRect> heads;
    CollectBottomLineCells(heads);
    // The index returned depends on this order. It also puts the heads over the fixed columns
    // first, so they win where a scrolled head slides under them.
    std::stable_sort(heads.begin(), heads.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
    LONG nFixedWidth = 0, nScrolled = 0;
    for (LONG c = 0; c < std::min(m_nFixedColCount, m_nColCount); ++c)
        nFixedWidth += Width(m_fields[static_cast<size_t>(c)]);
    // The heads are collected at their unscrolled places, so the widths of the columns scrolled
    // out on the left have to be taken off again.
    for (LONG c = m_nFixedColCount; c < std::min(m_nCurrentMinCol, m_nColCount); ++c)
        nScrolled += Width(m_fields[static_cast<size_t>(c)]);
    const LONG xHeads = m_layout.nBorder + nFixedWidth;
    for (size_t i = 0; i < heads.size(); ++i) {
        CRect rc = heads[i];
        // Heads wholly over the fixed columns stay put, the others shift left by nScrolled. With
        // xHeads = 41 and nScrolled = 100, a head at 41..121 moves to -59..21 and is skipped as
        // covered, while one at 121..201 moves to 21..101 and can be hit from 41 on.
        if (!(rc.left >= 0 && rc.right <= xHeads)) {
            rc.OffsetRect(-nScrolled, 0);
            if (rc.right <= xHeads)
                continue;
        }
        if (rc.PtInRect(point))
            return static_cast<LONG>(i);
    }
    return -1;
}

// ---- press, release, double click ----------------------------------------------------

void CQuadrilleCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_input.nPressedHeadIndex = -1;
    Report().cells.ClearOpFocus();
    m_input.bPressed = TRUE;
    SetFocus();
    m_nPressedPart = MM_IDLE;
    // The longer first delay keeps a short click from repeating. OnTimer changes over to the 50 ms
    // timer, and OnLButtonUp stops both.
    SetTimer(TIMER_REPEAT_FIRST, 200);
    m_input.ptLastMouse = point;
    if (DesignerPress(nFlags, point))
        return;
    if (TitleBand(*this).PtInRect(point)) {
        // The head is only remembered here. The click event waits for OnLButtonUp, which compares
        // the head under the release with this index.
        if (!GetGridTitleEditable()) {
            m_input.nPressedHeadIndex = TitleHeadAt(point);
            SetCapture();
        }
        return;
    }
    // The button is tested before the cell lookup, or a press on it would be handled as a press on
    // the cell at that point.
    if (m_rcDropButton.PtInRect(point)) {
        m_layout.bButtonPressed = TRUE;
        InvalidateControl();
        ToggleListOrOpen(*this);
        SetCapture();
        return;
    }
    LONG nRow = -1, nCol = -1;
    const BOOL bHit = GetCellFromPos(point.x, point.y, &nRow, &nCol);
    m_nPressedRow = nRow;
    m_nPressedCol = nCol;
    // Fires before the selection or the editor changes, so a handler still finds the former
    // current cell. It fires on a miss as well, for instance for a press on a scroll bar.
    Fire3(*this, EV_LBUTTONDOWN, static_cast<LONG>(nFlags), nRow, nCol);
    // OnSetCursor has armed the resize when the pointer is near a column edge. Such a point may
    // well lie in a cell, so the flag has to overrule the hit or the drag would select that cell.
    // bReshowEditor starts off, so that the release brings back only an editor hidden during this
    // drag.
    if (!bHit || m_input.bResizeArmed) {
        if (m_input.bResizeArmed)
            m_input.bReshowEditor = FALSE;
        PressScrollParts(*this, point);
        SetCapture();
        return;
    }
    // Mode 0 lets DragSelection work, and the release sets 2 to end it. The anchor row stays the
    // fixed end of the range while the drag moves the other one.
    m_nSelInputMode = 0;
    m_input.nDragAnchorRow = nRow;
    m_rcDropButton.SetRectEmpty();
    if (nRow < m_nFixedRowCount) {
        m_nPressedPart = MM_COLHEAD;
        InvalidateControl();  // the head is drawn pushed
        SetCapture();
        return;
    }
    // A press on a row head moves to that row but keeps the current column.
    if (nCol < m_nFixedColCount) {
        m_nPressedPart = MM_ROWHEAD;
        SelectCellAt(nRow, m_nCurrentCol);
        InvalidateControl();
        SetCapture();
        return;
    }
    m_nPressedPart = MM_DATACELL;
    CRect rc;
    // The current row is set to the one above so that a single step down arrives at the pressed
    // row. The first scrolling row has no such row above it and is left out, as is a case where
    // RowMoveAllowed refuses.
    if (GetCellRect(nRow, nCol, &rc) && rc.bottom > m_layout.rcData.bottom && m_layout.rcData.Height() > 0 &&
        nRow - 1 >= m_nFixedRowCount && RowMoveAllowed(nRow - 1)) {
        // A row cut off at the bottom: the Down-key step scrolls it in.
        m_nCurrentRow = nRow - 1;
        MoveDown();
    }
    // A press on the cell that is already current starts editing, whereas a press on another cell
    // only selects it. Once editing, a further press matters only to an enumeration cell, whose
    // list it opens or closes.
    if (nRow == m_nCurrentRow && nCol == m_nCurrentCol) {
        if (m_bEditMode && TypeOf(*this, nCol) == DATATYPE_ENUM)
            ToggleListOrOpen(*this);
        else if (!m_bEditMode)
            StartCellEdit(nRow, nCol);
    } else {
        // If the open editor's value is not accepted, the press ends here: the editor is not
        // hidden and the new cell is not selected.
        if (m_bEditMode && Shown(m_pEditWnd) && !CommitCellEdit())
            return;
        if (m_bEditMode)
            HideCellEditors();
        m_rcDropButton.SetRectEmpty();
        SelectCellAt(nRow, nCol);
    }
    SetCapture();
}

void CQuadrilleCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_input.bPressed = FALSE;
    m_nSelInputMode = 2;
    // Without this reset, a next drag that begins by entering the same row would be taken as
    // already marked.
    m_input.nLastDragRow = -1;
    m_input.bResizeStopped = FALSE;
    // Either timer may be running, depending on how long the button was held.
    KillTimer(TIMER_REPEAT_FIRST);
    KillTimer(TIMER_REPEAT);
    const SHORT t = TypeOf(*this, m_nCurrentCol);
    if (!m_rcDropButton.IsRectEmpty() && (t == DATATYPE_ENUM || t == DATATYPE_FONT || t == DATATYPE_COLOR)) {
        m_layout.bButtonPressed = FALSE;
        InvalidateControl();  // the button is drawn raised again
    }
    // DragColumnEdge hid the editor and set bReshowEditor. Edit mode is switched on again together
    // with the window, so the two agree.
    if (m_input.bResizeArmed && m_input.bReshowEditor && m_pEditWnd && m_pEditWnd->m_hWnd) {
        m_pEditWnd->ShowWindow(SW_SHOW);
        m_bEditMode = TRUE;
    }
    const LONG mode = m_nPressedPart;
    // A release that ends a scroll-bar press fires neither the button-up nor the cell click event.
    if (PartOfMode(mode) >= 0) {
        InvalidateControl();
    } else {
        LONG nRow = -1, nCol = -1;
        GetCellFromPos(point.x, point.y, &nRow, &nCol);
        Fire3(*this, EV_LBUTTONUP, static_cast<LONG>(nFlags), nRow, nCol);
        // A click needs press and release in the same cell. Pressing cell (4, 2) and letting go
        // over (5, 2) fires the button-up event with 5, 2 but no click.
        if (nRow == m_nPressedRow && nCol == m_nPressedCol) {
            if (mode != MM_DATACELL)
                InvalidateControl();  // a pushed head is drawn raised
            Fire2(*this, EV_CLICKINCELL, nRow, nCol);
        }
    }
    // The pressed head index is not cleared here. The double-click message arrives after this
    // release and compares its own head with that index.
    if (TitleBand(*this).PtInRect(point) && !m_input.bResizeArmed && m_input.nPressedHeadIndex >= 0 &&
        TitleHeadAt(point) == m_input.nPressedHeadIndex)
        Fire1(*this, EV_CLICKCOLUMNHEAD, m_input.nPressedHeadIndex);
    DesignerRelease();
    // Some presses return before SetCapture, so capture is given up only if this window holds it.
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    // This comes last because the tests above still need the mode and the pressed cell.
    m_nPressedPart = MM_IDLE;
    m_nPressedRow = m_nPressedCol = -1;
}

void CQuadrilleCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    SetCapture();
    if (DesignerDoubleClick(nFlags, point))
        return;
    const bool bTitle = TitleBand(*this).PtInRect(point) != FALSE;
    if (bTitle && !GetGridTitleEditable()) {
        const LONG i = TitleHeadAt(point);
        if (i >= 0 && i == m_input.nPressedHeadIndex && !m_input.bResizeArmed)
            FireDblClkColumnHead(i);
    }
    // A double click on an armed edge fits the column that OnSetCursor chose. It is tested before
    // the title band, so it works on edges there as well.
    if (m_input.bResizeArmed) {
        m_rcDropButton.SetRectEmpty();
        AutoFitColumn(m_input.nResizeColumn);
        SetModifiedFlag();
        InvalidateControl();
        return;
    }
    if (bTitle)
        return;
    m_input.ptLastMouse = point;
    // Windows sends the second press of a double click as this message in place of a button-down.
    // The repeat timer must therefore be started here too, or a scroll-bar part held on the second
    // press would step only once.
    SetTimer(TIMER_REPEAT_FIRST, 200);
    if (m_bEditMode && m_rcDropButton.PtInRect(point)) {
        ToggleListOrOpen(*this);
        return;
    }
    LONG nRow = -1, nCol = -1;
    const BOOL bHit = GetCellFromPos(point.x, point.y, &nRow, &nCol);
    m_nPressedRow = nRow;
    m_nPressedCol = nCol;
    if (!bHit) {
        PressScrollParts(*this, point);
        return;
    }
    if (nRow < m_nFixedRowCount) {
        m_nPressedPart = MM_COLHEADDBL;
        Fire3(*this, EV_LBUTTONDBCLICK, static_cast<LONG>(nFlags), nRow, nCol);
        return;
    }
    if (nCol < m_nFixedColCount) {
        SelectCellAt(nRow, m_nCurrentCol);
        m_nPressedPart = MM_ROWHEADDBL;
        Fire3(*this, EV_LBUTTONDBCLICK, static_cast<LONG>(nFlags), nRow, nCol);
        return;
    }
    m_nPressedPart = MM_DATACELL;
    const SHORT t = TypeOf(*this, nCol);
    if (nRow == m_nCurrentRow && nCol == m_nCurrentCol) {
        if (!m_bEditMode)
            StartCellEdit(nRow, nCol);
        else
            ToggleListOrOpen(*this);
    } else {
        // When the editor's value is refused the event still fires, but the early return keeps the
        // selection, the viewer and the boolean toggle below from being reached.
        if (m_bEditMode && Shown(m_pEditWnd) && !CommitCellEdit()) {
            Fire3(*this, EV_LBUTTONDBCLICK, static_cast<LONG>(nFlags), nRow, nCol);
            return;
        }
        HideCellEditors();
        m_rcDropButton.SetRectEmpty();
        m_bEditMode = FALSE;
        SelectCellAt(nRow, nCol);
    }
    if (m_bUseDefaultDataViewWnd && (t == DATATYPE_BLOB || t == DATATYPE_PIC || t == DATATYPE_MEMO))
        OpenCellInput();
    // A boolean cell toggles, but never while the grid is read-only or its
    // bound record cannot take the change.
    if (t == DATATYPE_BOOL && CanToggleBoolCell()) {
        const CString old = GetCellText(nRow, nCol);
        // Empty text counts as false: "" and "0" become "1", and any other text, such as "1",
        // becomes "0".
        const char* pszNew = (!old.IsEmpty() && old != CString("0")) ? "0" : "1";
        // The grid's text is set first, then the edit event fires, and the bound record is written
        // last.
        SetCellText(nRow, nCol, pszNew);
        FireGridEdited(nRow, nCol, pszNew);
        InvalidateControl();
        WriteBoundBool(nCol, pszNew[0] == '1');
    }
    Fire3(*this, EV_LBUTTONDBCLICK, static_cast<LONG>(nFlags), nRow, nCol);
}

// ---- moves ---------------------------------------------------------------------------

void CQuadrilleCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (nFlags & MK_LBUTTON) {
        if (!m_rcDropButton.IsRectEmpty() && m_rcDropButton.PtInRect(point) && !m_layout.bButtonPressed) {
            m_layout.bButtonPressed = TRUE;
            InvalidateControl();
        }
        // One gesture owns the move: first a designer drag, then a column edge, and only then
        // selection and thumb. The column test guards the index into m_fields.
        if (DesignerMouseMove(point)) {
            // a designer cell drag takes the whole move
        } else if (m_input.bResizeArmed && m_input.nResizeColumn >= 0 && m_input.nResizeColumn < m_nColCount)
            DragColumnEdge(point);
        else {
            DragSelection(nFlags, point);
            // DragThumb records the last mouse point itself, corrected for the ends of the track.
            // Storing the raw point here would undo that correction.
            if (m_nPressedPart == MM_VTHUMB || m_nPressedPart == MM_HTHUMB)
                DragThumb(point);
            else
                m_input.ptLastMouse = point;
        }
    } else {
        OfferTip(point);
    }
    // The buttons are added up as bits, left 1, right 2 and middle 4, so left and middle together
    // give 5.
    const SHORT nButton = static_cast<SHORT>(((nFlags & MK_LBUTTON) ? 1 : 0) | ((nFlags & MK_RBUTTON) ? 2 : 0) |
                                             ((nFlags & MK_MBUTTON) ? 4 : 0));
    FireMouseMove(nButton, COleControl::GetShiftState(), point.x, point.y);
}

void CQuadrilleCtrl::OfferTip(CPoint point)
{
    CGridTipWnd* pTip = GetTipWnd();
    if (!pTip->m_hWnd)
        return;
    LONG nRow = -1, nCol = -1;
    CRect rc;
    if (!GetCellFromPos(point.x, point.y, &nRow, &nCol) || !GetCellRect(nRow, nCol, &rc))
        return;
    if (rc.bottom <= m_layout.rcData.top)
        return;  // the column heads take no tip
    CRect inner = rc;
    // The 3 pixels at either side of the cell, next to the column edges, offer no tip.
    inner.DeflateRect(3, 0);
    if (!inner.PtInRect(point))
        return;
    const LOGFONT lf = GetFont();
    pTip->m_crTipText = m_crTextColor;
    pTip->m_crTipBack = m_crGridBackColor;
    pTip->ShowTip(rc, FormatCellText(nRow, nCol), 0, nullptr, &lf);
}

void CQuadrilleCtrl::DragSelection(UINT nFlags, CPoint point)
{
    // Works only between a press on a cell or head and its release, and not while Shift or Ctrl is
    // down.
    if (m_nSelInputMode != 0 || (nFlags & (MK_SHIFT | MK_CONTROL)))
        return;
    // Leaving the data area only changes the mode; the scrolling is done by OnTimer while the
    // pointer rests outside. The mode does not change back when the pointer returns, so OnTimer
    // checks the position again before each step.
    if (m_nPressedPart == MM_DATACELL || m_nPressedPart == MM_DRAGBELOW || m_nPressedPart == MM_DRAGABOVE) {
        if (point.y >= m_layout.rcData.bottom)
            m_nPressedPart = MM_DRAGBELOW;
        else if (point.y <= m_layout.rcData.top)
            m_nPressedPart = MM_DRAGABOVE;
    }
    const LONG h = GetRowHeightPixels();
    if (h <= 0 || !m_bMultiSelFlag)
        return;
    for (LONG r = m_nCurrentMinRow; r < m_nRowCount && r <= m_nCurrentMinRow + GetDisRowCount(); ++r) {
        const LONG top = m_layout.rcData.top + (r - m_nCurrentMinRow) * h;
        // Both comparisons are strict, so the boundary line between two rows belongs to neither.
        // With the data top at 40, rows 20 high and row 3 on top, y = 65 falls in row 4 (60 to
        // 80), while y = 60 changes nothing.
        if (point.y > top && point.y < top + h) {
            // Marking and redrawing happen only when the pointer enters another row, not at each
            // pixel of movement.
            if (r != m_input.nLastDragRow && m_input.nDragAnchorRow >= 0) {
                MarkRange(*this, m_input.nDragAnchorRow, r);
                m_input.nLastDragRow = r;
                InvalidateControl();
            }
            break;
        }
    }
}

void CQuadrilleCtrl::DragThumb(CPoint point)
{
    const bool bV = m_nPressedPart == MM_VTHUMB;
    if (Shown(m_pDropListWnd)) {
        m_pDropListWnd->ShowWindow(SW_HIDE);
        m_bEditMode = FALSE;
    }
    CRect& thumb = m_input.rcSavedThumb;
    const CRect bar = ScrollPartRect(bV ? SP_VBAR : SP_HBAR);
    // The arrows sit at both ends of the bar, so their length is what the track loses at each end.
    const LONG nSize = bV ? ScrollPartRect(SP_UPARROW).Height() : ScrollPartRect(SP_LEFTARROW).Width();
    LONG d = bV ? point.y - m_input.ptLastMouse.y : point.x - m_input.ptLastMouse.x;
    if (bV)
        thumb.OffsetRect(0, d);
    else
        thumb.OffsetRect(d, 0);
    const LONG lo = (bV ? bar.top : bar.left) + nSize, hi = (bV ? bar.bottom : bar.right) - nSize;
    // Pushes a thumb that overshot back to the end of the track. With lo = 16, a thumb top of 20
    // and a move of -10, the top lands at 10, and fix = 6 brings it back to 16.
    LONG fix = 0;
    if ((bV ? thumb.top : thumb.left) < lo)
        fix = lo - (bV ? thumb.top : thumb.left);
    else if ((bV ? thumb.bottom : thumb.right) > hi)
        fix = hi - (bV ? thumb.bottom : thumb.right);
    if (bV)
        thumb.OffsetRect(0, fix);
    else
        thumb.OffsetRect(fix, 0);
    // The remembered point gets the same correction, so it keeps its place relative to the thumb.
    // After an overshoot, the thumb moves again only once the pointer has come back to where it
    // gripped it.
    m_input.ptLastMouse = point;
    if (bV)
        m_input.ptLastMouse.y += fix;
    else
        m_input.ptLastMouse.x += fix;
    CRect& before = m_input.rcSavedPageBefore;
    CRect& after = m_input.rcSavedPageAfter;
    // The track runs between the arrows (a page area is empty at its end).
    const LONG start = lo, end = hi;
    if (bV) {
        before.SetRect(thumb.left, lo, thumb.right, thumb.top);
        after.SetRect(thumb.left, thumb.bottom, thumb.right, hi);
    } else {
        before.SetRect(lo, thumb.top, thumb.left, thumb.bottom);
        after.SetRect(thumb.right, thumb.top, hi, thumb.bottom);
    }
    const LONG tStart = bV ? thumb.top : thumb.left, tEnd = bV ? thumb.bottom : thumb.right;
    // The part of the track the thumb can travel. It is the divisor below, so a thumb that fills
    // the track ends the drag here.
    const LONG nFree = (tStart - start) + (end - tEnd);
    if (nFree <= 0)
        return;
    SetScrollPartRect(bV ? SP_VTHUMB : SP_HTHUMB, thumb);
    SetScrollPartRect(bV ? SP_PAGEUP : SP_PAGELEFT, before);
    SetScrollPartRect(bV ? SP_PAGEDOWN : SP_PAGERIGHT, after);
    if (bV) {
        const LONG h = std::max<LONG>(1, GetRowHeightPixels());
        // The thumb's share of its travel is applied to the rows that do not fit, in pixels. With
        // 101 rows, 1 fixed, 20 displayed and a height of 20, range is 1600; a thumb 50 into a
        // free 200 gives 400 pixels, or 20 rows, so row 21 comes to the top. If all rows fit,
        // range is not positive and the test below refuses a row above the first scrolling one.
        const double range = static_cast<double>(m_nRowCount - GetDisRowCount() - m_nFixedRowCount) * h;
        const LONG nTop = m_nFixedRowCount + static_cast<LONG>(static_cast<double>(tStart - start) / nFree * range) / h;
        if (nTop != m_nCurrentMinRow && nTop >= m_nFixedRowCount && nTop < m_nRowCount) {
            m_nCurrentMinRow = nTop;
            FireTopLeftChanged();
            InvalidateControl();
        }
        return;
    }
    const LONG nData = m_layout.rcData.Width();
    LONG nSum = 0, m = 0;
    // Adds widths from the right until they exceed the data area; m is then the first column from
    // which the rest fits, the farthest the drag needs to scroll. With column 0 fixed, columns 1
    // to 5 each 100 wide and 250 of room, the sum passes 250 at column 3, so m = 4. It stays 0 if
    // everything fits.
    for (LONG c = m_nColCount - 1; c >= m_nFixedColCount; --c) {
        nSum += Width(m_fields[static_cast<size_t>(c)]);
        if (nSum > nData) {
            m = c + 1;
            break;
        }
    }
    LONG nRange = 0;
    for (LONG c = m_nFixedColCount; c < m; ++c)
        nRange += Width(m_fields[static_cast<size_t>(c)]);
    LONG nNew = m;
    if (m_nFixedColCount < m_nColCount && m > 0) {
        const LONG nOffset = static_cast<LONG>(static_cast<double>(tStart - start) / nFree * nRange);
        LONG nCum = 0;
        // Finds the column that contains the offset. In the same example nRange is 300: a thumb
        // halfway gives 150, which lies in column 2, and one at the end gives 300, which leads to
        // column 4, that is m.
        for (LONG c = m_nFixedColCount; c < m_nColCount; ++c) {
            nCum += Width(m_fields[static_cast<size_t>(c)]);
            if (nCum > nOffset) {
                nNew = c;
                break;
            }
        }
    }
    // m may be 0 when all columns fit, or m_nColCount when the last one alone is too wide, and
    // both are brought into range here. The inner max keeps the upper bound from falling below the
    // lower, which std::clamp does not allow, when all columns are fixed.
    nNew = std::clamp(nNew, m_nFixedColCount, std::max(m_nFixedColCount, m_nColCount - 1));
    if (nNew != m_nCurrentMinCol) {
        m_nCurrentMinCol = nNew;
        FireTopLeftChanged();
        InvalidateControl();
    }
}

void CQuadrilleCtrl::DragColumnEdge(CPoint point)
{
    const LONG col = m_input.nResizeColumn;
    if (Shown(m_pEditWnd)) {
        m_input.bReshowEditor = TRUE;
        m_pEditWnd->ShowWindow(SW_HIDE);
    }
    if (Shown(m_pDropListWnd))
        m_pDropListWnd->ShowWindow(SW_HIDE);
    const LONG b = m_layout.nBorder;
    LONG left, limit;
    // A scrolling column is measured from the left of the data area, starting at the first one in
    // view. A fixed column is measured from the border, since it does not scroll.
    if (col >= m_nFixedColCount) {
        left = m_layout.rcData.left;
        for (LONG c = m_nCurrentMinCol; c < col; ++c)
            left += Width(m_fields[static_cast<size_t>(c)]);
        limit = m_layout.rcData.right - b;
    } else {
        left = b;
        for (LONG c = 0; c < col; ++c)
            left += Width(m_fields[static_cast<size_t>(c)]);
        limit = m_layout.rcClient.right - b - m_layout.nScrollSize - b;
    }
    m_input.nResizeColumnLeft = left;
    // Once the edge has hit an end, bResizeStopped freezes the width until the pointer is back
    // between the two ends.
    if (m_input.bResizeStopped && point.x >= left + 1 && point.x < limit)
        m_input.bResizeStopped = FALSE;
    // -1 means no change. With left = 100, a pointer at 160 gives a width of 60, and one at 100 or
    // less gives the minimum of 1, so a drag never closes a column to 0.
    LONG nWidth = -1;
    if (point.x >= limit && !m_input.bResizeStopped) {
        nWidth = std::max<LONG>(1, m_layout.rcData.right - b - left);
        m_input.bResizeCollapsed = FALSE;
        m_input.bResizeStopped = TRUE;
    } else if (point.x < left + 1 && !m_input.bResizeStopped) {
        nWidth = 1;
        m_input.bResizeStopped = m_input.bResizeCollapsed = TRUE;
    } else if (point.x > left + 1 && point.x < limit && !m_input.bResizeStopped) {
        nWidth = point.x - left;
    }
    GridField& f = m_fields[static_cast<size_t>(col)];
    if (nWidth < 0 || nWidth == f.nWidth)
        return;
    // The shift is the difference from the old width, so the title must be adjusted before the new
    // width is stored: going from 60 to 85 passes 25.
    ShiftTitleForColumnWidth(col, nWidth - f.nWidth);
    f.nWidth = nWidth;
    SetModifiedFlag();
    m_rcDropButton.SetRectEmpty();
    InvalidateControl();
}

// ---- auto-repeat ------------------------------------------------------------------------

void CQuadrilleCtrl::OnTimer(UINT_PTR nIDEvent)
{
    // Each tick replaces its timer with the 50 ms one. The first tick only starts that timer and
    // does no step, so a held part repeats from about 250 ms after the press.
    KillTimer(nIDEvent);
    SetTimer(TIMER_REPEAT, 50);
    if (nIDEvent != TIMER_REPEAT)
        return;
    // A timer tick carries no mouse position, and a resting pointer sends no moves, so the
    // position is asked for here.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    const LONG mode = m_nPressedPart;
    switch (mode) {
    case MM_LEFTARROW:
    case MM_RIGHTARROW:
    case MM_UPARROW:
    case MM_DOWNARROW: PartStep(*this, mode); break;
    case MM_PAGELEFT:
    case MM_PAGERIGHT:
    case MM_PAGEUP:
    case MM_PAGEDOWN:
        // Paging stops as soon as the page area no longer lies under the pointer, for instance
        // when the thumb has reached it. The arrows above repeat without this test.
        if (ScrollPartRect(PartOfMode(mode)).PtInRect(pt))
            PartStep(*this, mode);
        break;
    case MM_DRAGBELOW: {
        // The last row in view. With row 10 on top and 15 rows displayed it is 24: the range is
        // marked up to 24, and then row 11 moves to the top.
        const LONG nLast = m_nCurrentMinRow + GetDisRowCount() - 1;
        if (pt.y >= m_layout.rcData.bottom && nLast < m_nRowCount - 1) {
            if (m_bMultiSelFlag)
                MarkRange(*this, m_input.nDragAnchorRow, nLast);
            ++m_nCurrentMinRow;
            InvalidateControl();
        }
        break;
    }
    case MM_DRAGABOVE:
        if (pt.y <= m_layout.rcData.top && m_nCurrentMinRow - 1 >= m_nFixedRowCount && m_bMultiSelFlag) {
            // The top row moves first, so the row that has just come into view is included in the
            // marked range.
            --m_nCurrentMinRow;
            MarkRange(*this, m_input.nDragAnchorRow, m_nCurrentMinRow);
            InvalidateControl();
        }
        break;
    default: break;
    }
}

// ---- the column-edge cursor ---------------------------------------------------------

BOOL CQuadrilleCtrl::OnSetCursor(CWnd*, UINT, UINT)
{
    // The flag is worked out afresh at each cursor message and then read by the press, move,
    // release and double-click handlers. Windows sends no cursor messages while the mouse is
    // captured, so the choice of column holds for the whole drag.
    m_input.bResizeArmed = FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    UINT nCursor = 0;
    if (!m_bColWidthFixed && m_nColCount > 0) {
        const LONG b = m_layout.nBorder;
        const CRect& data = m_layout.rcData;
        auto arm = [&](LONG col, LONG xEdge) {
            m_input.bResizeArmed = TRUE;
            m_input.nResizeColumn = col;
            nCursor = 137;
            // On the edge or left of it, the column that ends there is resized.
            if (pt.x <= xEdge)
                return;
            // Right of the edge: a run of closed columns opens from its last one.
            LONG next = col + 1;
            while (next < m_nColCount && Width(m_fields[static_cast<size_t>(next)]) == 0)
                ++next;
            // With column 2 ending at 200 and columns 3 and 4 closed, a pointer at 202 picks
            // column 4 and shows the other cursor. Repeated drags can so open a closed run from
            // its right end.
            if (next > col + 1) {
                m_input.nResizeColumn = next - 1;
                // With no closed column in between, a very narrow neighbour is preferred if its
                // own right edge is near too: an edge at 200, a next column 3 wide and a pointer
                // at 202 pick that next column, which could hardly be grabbed otherwise.
                nCursor = 213;
            } else if (next < m_nColCount && std::abs(xEdge + Width(m_fields[static_cast<size_t>(next)]) - pt.x) <= 4) {
                m_input.nResizeColumn = next;
            }
        };
        if (pt.x >= b && pt.x <= data.left + b && pt.y >= b && pt.y <= data.bottom) {
            LONG x = b;
            for (LONG k = 0; k <= m_nFixedColCount && k < m_nColCount && !m_input.bResizeArmed; ++k) {
                x += Width(m_fields[static_cast<size_t>(k)]);
                if (std::abs(pt.x - x) <= 4)
                    arm(k, x);
            }
        }
        // The scrolling columns are searched only if the fixed part armed nothing. x runs along
        // their right edges from the first column in view, and the first edge within 4 pixels
        // wins.
        if (!m_input.bResizeArmed && pt.x >= data.left && pt.x < data.right && pt.y >= b && pt.y < data.bottom) {
            LONG x = data.left;
            for (LONG j = m_nCurrentMinCol; j < m_nColCount && !m_input.bResizeArmed; ++j) {
                x += Width(m_fields[static_cast<size_t>(j)]);
                if (std::abs(pt.x - x) <= 4)
                    arm(j, x);
                // The columns from here on start beyond the right side of the data area, so their
                // edges cannot be under the pointer.
                if (x - data.left > data.Width())
                    break;
            }
        }
    }
    // A column edge takes precedence over the designer, whose hits are dropped so that both do not
    // claim the same press. The designer sets its own cursor only when no edge is near.
    if (nCursor)
        Report().designer.ClearHits();
    else if (DesignerSetCursor(pt))
        return TRUE;
    ::SetCursor(nCursor ? LoadGridCursor(nCursor) : ::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}
