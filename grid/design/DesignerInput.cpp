// The designer's mouse and keys: the cursor hit test over handles, cells and
// separators, presses and the click selection, drags and the two separator
// drags, cells drawn by Ctrl+double-click, and the designer keys.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "MxFormat.h"
#include "MxWinUser.h"
#include "TitleDesigner.h"
#include "TitleLayout.h"
#include "TitlePaint.h"

namespace mx::grid {

namespace {

// The lower limit of a running title-height drag: one value for the process
// (the mouse is captured, so one drag runs at a time).
LONG g_nSmallestTitleHeight = 0;

constexpr UINT kSizeNWSE = 32642;
constexpr UINT kSizeNESW = 32643;
constexpr UINT kSizeWE = 32644;
constexpr UINT kSizeNS = 32645;
constexpr UINT kSizeAll = 32646;

// The cursor of each handle code 1 to 8.
constexpr UINT kHandleCursor[] = {0, kSizeNWSE, kSizeWE, kSizeNESW, kSizeNS, kSizeNWSE, kSizeWE, kSizeNESW, kSizeNS};

bool IsSelected(const std::vector<GridTitleCell*>& v, const GridTitleCell* c)
{
    return std::find(v.begin(), v.end(), c) != v.end();
}

}  // namespace

// ---------------------------------------------------------------- geometry

// Where a cell is drawn: title cells of the fixed zone stay, the others are
// moved by the scrolled columns; foot cells measure y upward from the bottom.
CRect CTitleDesigner::ScreenRect(bool bTitle, const GridTitleCell& cell, const Geometry& g) const
{
    if (!bTitle)
        return FootCellScreenRect(cell, static_cast<int>(g.ctx.nFootScroll), g.ctx.rcClient, g.ctx.nBorder);
    return TitleHandleRect(cell, g);
}

CRect CTitleDesigner::TitleHandleRect(const GridTitleCell& cell, const Geometry& g) const
{
    const bool bFixed = g.ctx.bFixedColumns && cell.rcCell.left >= 0 && cell.rcCell.right <= g.ctx.nFixedWidth;
    return TitleCellScreenRect(cell, bFixed ? 0 : static_cast<int>(g.ctx.nScroll), g.ctx.nBorder);
}

// The first of the eight handle squares (4 x 4 around corners and edge
// middles, in code order) holding the point; 0 for none.
int CTitleDesigner::HandleAt(const CRect& rc, CPoint point) const
{
    const LONG midX = (rc.left + rc.right) / 2, midY = (rc.top + rc.bottom) / 2;
    const POINT at[8] = {{rc.left, rc.top}, {rc.left, midY}, {rc.left, rc.bottom}, {midX, rc.bottom}, {rc.right, rc.bottom}, {rc.right, midY}, {rc.right, rc.top}, {midX, rc.top}};
    for (int i = 0; i < 8; ++i)
        if (CRect(at[i].x - 2, at[i].y - 2, at[i].x + 2, at[i].y + 2).PtInRect(point))
            return i + 1;
    return HANDLE_NONE;
}

// A selected cell is covered where an unselected cell drawn above it holds the point.
bool CTitleDesigner::Covered(bool bTitle, const GridTitleCell& cell, CPoint point, const Geometry& g) const
{
    const CReportBand& band = BandOf(bTitle);
    const std::vector<GridTitleCell*>& sel = m_cells.Selection(bTitle);
    for (int i = band.IndexOf(&cell) + 1; i > 0 && i < band.GetCount(); ++i) {
        const GridTitleCell* above = band.GetAt(i);
        if (!IsSelected(sel, above) && ScreenRect(bTitle, *above, g).PtInRect(point))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- cursor

UINT CTitleDesigner::HitTest(CPoint point, bool bCtrl)
{
    m_bTitleHeightDragArmed = m_bFootHeightDragArmed = FALSE;
    m_nTitleHandle = m_nFootHandle = HANDLE_NONE;
    const Geometry g = Measure();
    const LONG B = g.B(), H = g.H();
    if (m_bSeparatorDragEnabled) {
        if (point.y >= g.nTitleHeight && point.y <= B + g.nTitleHeight + 2) {
            m_bTitleHeightDragArmed = TRUE;
            return kSeparatorCursor;
        }
        if (std::abs(point.y - (H - g.nFootHeight - B)) <= 2) {
            m_bFootHeightDragArmed = TRUE;
            return kSeparatorCursor;
        }
    }
    if (!m_cells.GetGridTitleEditable())
        return 0;
    const bool bInTitle = point.y >= B && point.y <= B + g.nTitleHeight;
    const bool bInFoot = point.y >= H - B - g.nFootHeight && point.y <= H - B;
    for (const bool bTitle : {true, false}) {
        const std::vector<GridTitleCell*>& sel = m_cells.Selection(bTitle);
        if (sel.empty() || !(bTitle ? bInTitle : bInFoot))
            continue;
        int& code = bTitle ? m_nTitleHandle : m_nFootHandle;
        const CRect rc = ScreenRect(bTitle, *sel.back(), g);
        CRect outer = rc, inner = rc;
        outer.InflateRect(2, 2);
        inner.DeflateRect(2, 2);
        if (outer.PtInRect(point) && !inner.PtInRect(point)) {
            code = HandleAt(rc, point);
            if (code != HANDLE_NONE)
                return kHandleCursor[code];
        }
        for (const GridTitleCell* c : sel) {
            if (!ScreenRect(bTitle, *c, g).PtInRect(point) || Covered(bTitle, *c, point, g))
                continue;
            if (bCtrl) {
                code = m_bCopyDragDone ? HANDLE_MOVECOPIES : HANDLE_COPY;
                return kCopyCursor;
            }
            code = HANDLE_MOVE;
            return kSizeAll;
        }
        return 0;
    }
    return 0;
}

// ---------------------------------------------------------------- press and release

CTitleDesigner::PressedBand CTitleDesigner::BandAt(CPoint point) const
{
    if (!m_cells.GetGridTitleEditable())
        return PressedBand::None;
    const Geometry g = Measure();
    const LONG B = g.B(), H = g.H();
    if (point.y >= H - B - g.nFootHeight && point.y <= H - B && g.nFootHeight > 0)
        return PressedBand::Foot;
    if (point.y >= B && point.y <= B + g.nTitleHeight)
        return PressedBand::Title;
    return PressedBand::None;
}

void CTitleDesigner::PressBand(bool bTitle, CPoint point, UINT nFlags)
{
    m_ptLast = point;
    m_cells.SetOpFocus(bTitle ? TRUE : FALSE);
    Host().FireSelectTitleCell();
    const Geometry g = Measure();
    std::vector<GridTitleCell*>& sel = Sel(bTitle);
    const bool bShift = (nFlags & MK_SHIFT) != 0;
    if (!sel.empty() && !bShift) {
        // A press on the primary's handle or on an uncovered selected cell
        // grabs the selection as it is; with Shift it edits the selection.
        if (HandleAt(ScreenRect(bTitle, *sel.back(), g), point) != HANDLE_NONE)
            return;
        for (const GridTitleCell* c : sel)
            if (ScreenRect(bTitle, *c, g).PtInRect(point) && !Covered(bTitle, *c, point, g))
                return;
    }
    const CReportBand& band = BandOf(bTitle);
    if (!band.IsEmpty()) {
        if (!bShift)
            sel.clear();
        if (!bTitle || !bShift)
            Host().FireSelectTitleCell();
        for (int i = band.GetCount() - 1; i >= 0; --i) {
            GridTitleCell* c = band.GetAt(i);
            if (!ScreenRect(bTitle, *c, g).PtInRect(point))
                continue;
            if (bTitle && g.ctx.bFixedColumns) {
                // A scrolled cell under the fixed zone is not hit there.
                const bool bFixed = c->rcCell.left >= 0 && c->rcCell.right <= g.ctx.nFixedWidth;
                if (!bFixed && ScreenRect(true, *c, g).right <= g.B() + g.ctx.nFixedWidth)
                    continue;
            }
            if (bShift && !sel.empty() && IsSelected(sel, c))
                sel.erase(std::find(sel.begin(), sel.end(), c));
            else
                sel.push_back(c);
            Host().FireSelectTitleCell();
            break;
        }
    }
    if (!bTitle)
        Host().FireSelectTitleCell();
    Host().RedrawReport();
}

void CTitleDesigner::Release()
{
    PushPending(m_cells.GetOpFocus() != ReportFocus::Foot);
    m_bCopyDragDone = FALSE;
}

// ---------------------------------------------------------------- moves

bool CTitleDesigner::Move(CPoint point)
{
    if (m_nTitleHandle != HANDLE_NONE) {
        DragTitleCells(point);
        Host().RedrawReport();
        return true;
    }
    if (m_nFootHandle != HANDLE_NONE) {
        DragFootCells(point);
        Host().RedrawReport();
        return true;
    }
    if (m_bFootHeightDragArmed)
        DragFootSeparator(point);
    if (m_bTitleHeightDragArmed)
        DragTitleSeparator(point);
    return false;
}

// The foot keeps 20 pixels between the title band and itself.
void CTitleDesigner::DragFootSeparator(CPoint point)
{
    const Geometry g = Measure();
    const LONG B = g.B(), H = g.H();
    CReportBand& foot = BandOf(false);
    std::unique_ptr<UndoRecord>& pending = m_cells.Pending();
    if (!pending)
        pending = std::make_unique<UndoRecord>(UNDO_FOOT_HEIGHT, foot.m_nHeight);
    LONG height = H - B - point.y;
    if (H - height - B < B + g.nTitleHeight + 20)
        height = H - 2 * B - g.nTitleHeight - 20;
    foot.m_nHeight = std::max<LONG>(height, 0);
    Host().RedrawReport();
}

void CTitleDesigner::DragTitleSeparator(CPoint point)
{
    const LONG B = Measure().B();
    CReportBand& title = BandOf(true);
    std::unique_ptr<UndoRecord>& pending = m_cells.Pending();
    if (!pending) {
        pending = std::make_unique<UndoRecord>(UNDO_GEOMETRY, 0);
        LONG m = 0;
        for (int i = 0; i < title.GetCount(); ++i) {
            const GridTitleCell& c = *title.GetAt(i);
            if (c.rcCell.bottom == title.m_nHeight)
                RecordOldRect(pending.get(), c);
            if (c.rcCell.bottom > m && c.rcCell.bottom < title.m_nHeight)
                m = c.rcCell.bottom;
            if (c.rcCell.top > m)
                m = c.rcCell.top + 2;
        }
        g_nSmallestTitleHeight = m;
    }
    const LONG m = g_nSmallestTitleHeight;
    LONG height = title.m_nHeight;
    if (point.y - B >= m + 2)
        height = point.y - B;
    else if (!title.IsEmpty())
        height = m + B;
    height = std::max<LONG>(height, 0);
    const LONG body = Host().GetBodyBottom();
    if (body - 2 * B >= 0 && height > body - 2 * B)
        height = body - 2 * B;
    if (pending->nKind == UNDO_GEOMETRY)
        pending->nValue1 += height - title.m_nHeight;
    if (title.IsEmpty() && title.m_nHeight == 0) {
        // An empty title gets one cell per column, which then grow with it.
        auto record = std::make_unique<UndoRecord>(UNDO_DEFAULT_TITLE, 0);
        LONG left = 0;
        for (int col = 0; col < Host().GetColumnCount(); ++col) {
            const LONG width = Host().GetColumnWidth(col);
            auto cell = std::make_unique<GridTitleCell>();
            InitGridTitleCell(*cell, Format("Cell%d", col));
            cell->rcCell = {left, 0, left + width, 0};
            GridTitleCell* added = title.Append(std::move(cell));
            record->items.emplace_back(GetCellName(*added), added);
            if (pending->nKind == UNDO_GEOMETRY)
                RecordOldRect(pending.get(), *added);
            left += width;
        }
        if (!record->items.empty())
            Push(true, std::move(record));
    }
    if (!title.IsEmpty()) {
        const LONG reference = title.GetAt(0)->rcCell.bottom;
        for (int i = 0; i < title.GetCount(); ++i) {
            GridTitleCell& c = *title.GetAt(i);
            if (c.rcCell.bottom == reference && reference != height) {
                RecordOldRect(pending.get(), c);
                c.rcCell.bottom = height;
                c.rcCell.top = std::min(c.rcCell.top, height);
            }
            if (c.rcCell.bottom > height) {
                RecordOldRect(pending.get(), c);
                c.rcCell.bottom = height;
            }
        }
    }
    title.m_nHeight = height;
    Host().RedrawReport();
}

// ---------------------------------------------------------------- double click

bool CTitleDesigner::DoubleClick(CPoint point, UINT nFlags)
{
    if (!(nFlags & MK_CONTROL))
        return false;
    const PressedBand where = BandAt(point);
    if (where == PressedBand::None)
        return false;
    const bool bTitle = where == PressedBand::Title;
    const Geometry g = Measure();
    const LONG B = g.B(), H = g.H();
    CReportBand& band = BandOf(bTitle);
    auto cell = std::make_unique<GridTitleCell>();
    InitGridTitleCell(*cell, "");
    RECT& r = cell->rcCell;
    r.left = std::max<LONG>((bTitle ? g.ctx.nScroll : g.ctx.nFootScroll) + point.x - B, 0);
    r.right = r.left + 50;
    if (bTitle) {
        r.top = point.y - B;
        r.bottom = r.top + 50;
        if (r.bottom > band.m_nHeight) {
            r.top -= r.bottom - band.m_nHeight;
            r.bottom = band.m_nHeight;
        }
        r.top = std::max<LONG>(r.top, 0);
    } else {
        r.top = H - B - point.y;
        r.bottom = r.top - 50;
        if (r.bottom < 0) {
            r.top -= r.bottom;
            r.bottom = 0;
        }
        r.top = std::min(r.top, band.m_nHeight);
    }
    GridTitleCell* added = band.Append(std::move(cell));
    MakeUniqueCellName(bTitle, *added);
    EmptySel(bTitle);
    Sel(bTitle).push_back(added);
    Host().FireSelectTitleCell();
    Host().RedrawReport();
    auto record = std::make_unique<UndoRecord>(UNDO_ADDED_CELLS);
    record->items.emplace_back(GetCellName(*added), added);
    // A drawn cell is a change to keep: the control is marked modified.
    Push(bTitle, std::move(record));
    return true;
}

// ---------------------------------------------------------------- keys

bool CTitleDesigner::KeyDown(UINT vk, bool bShift, bool bCtrl)
{
    const ReportFocus focus = m_cells.GetOpFocus();
    if (focus == ReportFocus::None)
        return false;
    const bool bTitle = focus == ReportFocus::Title;
    switch (vk) {
    case VK_BACK:
    case VK_DELETE: DeleteSelected(bTitle); break;
    case VK_TAB: TabKey(bTitle, bShift); break;
    case VK_CONTROL: {
        int& code = bTitle ? m_nTitleHandle : m_nFootHandle;
        if (code == HANDLE_MOVE) {
            code = HANDLE_COPY;
            m_nCursorRequest = kCopyCursor;
        }
        break;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: ArrowKey(bTitle, vk, bShift, bCtrl ? 5 : 1); break;
    default:
        if (!bCtrl)
            break;
        switch (vk) {
        case 'A': SelectAll(bTitle); break;
        case 'C':
            CopyCells(bTitle);
            Host().RedrawReport();
            break;
        case 'V':
            if (!m_cells.GetGridTitleEditable())
                break;
            if (PasteCells(bTitle) && bTitle && !Sel(true).empty()) {
                auto record = std::make_unique<UndoRecord>(UNDO_PASTED_CELLS);
                for (GridTitleCell* c : Sel(true))
                    record->items.emplace_back(GetCellName(*c), c);
                Push(true, std::move(record));
            }
            Host().RedrawReport();
            break;
        case 'X':
            CutCells(bTitle);
            Host().RedrawReport();
            break;
        case 'Y': Redo(bTitle); break;
        case 'Z': Undo(bTitle); break;
        default: break;
        }
        break;
    }
    return !bTitle && vk != VK_ESCAPE;
}

void CTitleDesigner::KeyUp(UINT vk)
{
    const ReportFocus focus = m_cells.GetOpFocus();
    PushPending(focus == ReportFocus::Title);
    if (vk != VK_CONTROL || focus == ReportFocus::None)
        return;
    int& code = focus == ReportFocus::Title ? m_nTitleHandle : m_nFootHandle;
    if (code == HANDLE_COPY) {
        code = HANDLE_MOVE;
        m_nCursorRequest = kSizeAll;
    }
}

void CTitleDesigner::TabKey(bool bTitle, bool bShift)
{
    const CReportBand& band = BandOf(bTitle);
    std::vector<GridTitleCell*>& sel = Sel(bTitle);
    if (band.IsEmpty()) {
        Host().RedrawReport();
        return;
    }
    int i = sel.empty() ? -1 : band.IndexOf(sel.back());
    if (i >= 0)
        i += bShift ? -1 : 1;
    if (i < 0 || i >= band.GetCount())
        i = bShift ? band.GetCount() - 1 : 0;
    sel.assign(1, band.GetAt(i));
    Host().FireSelectTitleCell();
    Host().RedrawReport();
}

// Arrows move the selection, Shift+arrows the primary's right or bottom edge
// with the edges shared with it; one pending record for a run of presses.
void CTitleDesigner::ArrowKey(bool bTitle, UINT vk, bool bShift, LONG step)
{
    std::vector<GridTitleCell*>& sel = Sel(bTitle);
    if (sel.empty()) {
        Host().RedrawReport();
        return;
    }
    UndoRecord& pending = PendingGeometry();
    const LONG maxY = BandOf(bTitle).m_nHeight;
    const bool bHorizontal = vk == VK_LEFT || vk == VK_RIGHT;
    // Screen direction: Left and Up are negative; foot y grows upward.
    LONG d = (vk == VK_LEFT || vk == VK_UP) ? -step : step;
    if (!bHorizontal && !bTitle)
        d = -d;
    GridTitleCell& primary = *sel.back();
    if (!bShift) {
        LONG minLeft = std::numeric_limits<LONG>::max(), lowY = std::numeric_limits<LONG>::max(), highY = std::numeric_limits<LONG>::min();
        for (const GridTitleCell* c : sel) {
            minLeft = std::min(minLeft, c->rcCell.left);
            lowY = std::min(lowY, std::min(c->rcCell.top, c->rcCell.bottom));
            highY = std::max(highY, std::max(c->rcCell.top, c->rcCell.bottom));
        }
        LONG dx = 0, dy = 0;
        if (bHorizontal)
            dx = std::max(d, -minLeft);
        else if (bTitle)
            dy = std::max(std::min(d, maxY - highY), -lowY);
        else
            dy = std::max(d, -lowY);  // a foot cell stops at the bottom line
        for (GridTitleCell* c : sel) {
            RecordOldRect(&pending, *c);
            ::OffsetRect(&c->rcCell, dx, dy);
            if (!bTitle && !bHorizontal) {
                c->rcCell.top = std::min(c->rcCell.top, maxY);
                c->rcCell.bottom = std::max<LONG>(std::min(c->rcCell.bottom, c->rcCell.top), 0);
            }
        }
        Host().RedrawReport();
        return;
    }
    LONG RECT::*edge = bHorizontal ? &RECT::right : &RECT::bottom;
    const LONG from = primary.rcCell.*edge;
    LONG to = std::max<LONG>(from + d, 0);
    if (!bHorizontal && bTitle)
        to = std::min(to, maxY);
    RecordOldRect(&pending, primary);
    primary.rcCell.*edge = to;
    if (!bHorizontal && !bTitle)
        primary.rcCell.top = std::min(primary.rcCell.top, maxY);
    std::vector<GridTitleCell*> movers{&primary};
    // Title cells sharing the edge follow; the foot moves the primary alone.
    if (bTitle)
        for (GridTitleCell* c : sel) {
            if (c == &primary)
                continue;
            LONG RECT::*pair[2] = {bHorizontal ? &RECT::left : &RECT::top, bHorizontal ? &RECT::right : &RECT::bottom};
            for (LONG RECT::*e : pair)
                if (c->rcCell.*e == from && from != to) {
                    RecordOldRect(&pending, *c);
                    c->rcCell.*e = to;
                }
            movers.push_back(c);
        }
    for (GridTitleCell* c : movers) {
        RECT& r = c->rcCell;
        if (r.right < r.left)
            std::swap(r.left, r.right);
        if (bTitle ? r.bottom < r.top : r.top < r.bottom)
            std::swap(r.top, r.bottom);
    }
    Host().RedrawReport();
}

// 'b' sends the one selected cell one place back in the drawing order, 'f'
// one place forward.
bool CTitleDesigner::Char(UINT nChar)
{
    const ReportFocus focus = m_cells.GetOpFocus();
    if (focus == ReportFocus::None)
        return false;
    const bool bTitle = focus == ReportFocus::Title;
    std::vector<GridTitleCell*>& sel = Sel(bTitle);
    if (sel.size() != 1)
        return false;
    CReportBand& band = BandOf(bTitle);
    const int i = band.IndexOf(sel.front());
    const int to = nChar == 'b' ? i - 1 : nChar == 'f' ? i + 1
                                                       : i;
    if (i >= 0 && to != i && to >= 0 && to < band.GetCount())
        band.InsertAt(to, band.Detach(sel.front()));
    Host().RedrawReport();
    return true;
}

}  // namespace mx::grid
