// The designer's operations on the cell sets: drag steps, the clipboard,
// deleting, selecting all, unique names, and undo and redo by the table of
// record kinds.
#include "TitleDesigner.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>

#include "MxFormat.h"
#include "MxGlobalMem.h"
#include "MxWinUser.h"
#include "TitleBlob.h"
#include "TitleLayout.h"
#include "TitlePaint.h"

namespace mx::grid {

namespace {

// The search stops at n bytes, so a text field filled to its end without a zero is reported
// instead of being read past.
bool Terminated(const char* p, size_t n) { return std::memchr(p, 0, n) != nullptr; }

void Erase(std::vector<GridTitleCell*>& v, const GridTitleCell* c) { v.erase(std::remove(v.begin(), v.end(), c), v.end()); }

bool Selected(const std::vector<GridTitleCell*>& v, const GridTitleCell* c) { return std::find(v.begin(), v.end(), c) != v.end(); }

CString Name(const GridTitleCell& c) { return GetCellName(c); }

// The edges a handle code moves, as seen on the screen (the stored top is
// the upper edge in the title and in the foot alike), and its mirrors.
struct HandleRow
{
    // A null member pointer means that the handle leaves this axis alone; DragEdges tests for it
    // before use.
    LONG RECT::*x;
    LONG RECT::*y;
    // The code the handle turns into when its edge is dragged past the opposite one, so that the
    // drag goes on with the edge now under the pointer.
    int mirrorLeftRight;
    int mirrorTopBottom;
};

// Indexed directly by handle code, so the order of the rows is fixed. For example code 1 moves
// left and top; crossing the right edge makes it 7, crossing the bottom makes it 3.
constexpr HandleRow kHandles[] = {
    {nullptr, nullptr, 0, 0},             // none
    {&RECT::left, &RECT::top, 7, 3},      // 1 top-left
    {&RECT::left, nullptr, 6, 2},         // 2 left
    {&RECT::left, &RECT::bottom, 5, 1},   // 3 bottom-left
    {nullptr, &RECT::bottom, 4, 8},       // 4 bottom
    {&RECT::right, &RECT::bottom, 3, 7},  // 5 bottom-right
    {&RECT::right, nullptr, 2, 6},        // 6 right
    {&RECT::right, &RECT::top, 1, 5},     // 7 top-right
    {nullptr, &RECT::top, 8, 4},          // 8 top
};

// Puts a rectangle right: title cells have top above bottom, foot cells
// (upward y) top at or above bottom.
void Normalize(RECT& r, bool bTitle)
{
    if (r.right < r.left)
        std::swap(r.left, r.right);
    // The two bands store y in opposite directions, so the same pair of values can be upright in
    // one and upside down in the other: top 10, bottom 30 is kept for the title and swapped for
    // the foot.
    if (bTitle ? r.bottom < r.top : r.top < r.bottom)
        std::swap(r.top, r.bottom);
}

}  // namespace

// ---------------------------------------------------------------- the clipboard block

bool ParseCellBlock(std::string_view bytes, bool bTitle, std::vector<GridTitleCell>& out)
{
    // Cleared first and filled only at the end, so a rejected block leaves the caller with an
    // empty list and never with part of one.
    out.clear();
    // The block is nothing but whole records laid end to end, without a header or count; the
    // number of cells comes from the size alone.
    if (bytes.empty() || bytes.size() % sizeof(GridTitleCell) != 0)
        return false;
    std::vector<GridTitleCell> cells(bytes.size() / sizeof(GridTitleCell));
    for (size_t i = 0; i < cells.size(); ++i) {
        GridTitleCell& c = cells[i];
        // Copied rather than cast, since the bytes of a string need not be aligned for the
        // structure.
        std::memcpy(&c, bytes.data() + i * sizeof c, sizeof c);
        // Later code treats these fields as zero-ended text, so one record without an end rejects
        // the whole block.
        if (!Terminated(c.szName, sizeof c.szName) || !Terminated(c.szCaption, sizeof c.szCaption) ||
            !Terminated(c.lfFont.lfFaceName, sizeof c.lfFont.lfFaceName))
            return false;
        const RECT& r = c.rcCell;
        // A title cell needs 0 <= top <= bottom, a foot cell 0 <= bottom <= top. Equal edges pass,
        // so a cell of no height is accepted. The upper limit is not tested here; the paste
        // adjusts the band or its cells for that.
        const bool bUpright = bTitle ? r.top <= r.bottom && r.top >= 0 : r.bottom <= r.top && r.bottom >= 0;
        if (r.left < 0 || r.right < r.left || !bUpright)
            return false;
    }
    out = std::move(cells);
    return true;
}

// ---------------------------------------------------------------- small parts

CTitleDesigner::Geometry CTitleDesigner::Measure() const
{
    Geometry g;
    g.ctx = m_cells.MakePaintContext();
    g.nTitleHeight = BandOf(true).m_nHeight;
    g.nFootHeight = BandOf(false).m_nHeight;
    return g;
}

void CTitleDesigner::Push(bool bTitle, std::unique_ptr<UndoRecord> record)
{
    // A null record is ignored and does not mark the report as modified.
    if (!record)
        return;
    m_cells.History(bTitle).Push(std::move(record));
    Host().SetReportModified();
}

void CTitleDesigner::PushPending(bool bTitle)
{
    // Push takes the record by value, so the pending slot is already null when it returns and the
    // same record cannot be pushed twice.
    if (m_cells.Pending())
        Push(bTitle, std::move(m_cells.Pending()));
}

// The pending record of a drag or arrow run; a pending record of another
// kind goes on the focused band's history first.
UndoRecord& CTitleDesigner::PendingGeometry()
{
    std::unique_ptr<UndoRecord>& pending = m_cells.Pending();
    // A foot deletion waits in the same slot, so without this step a following drag would write
    // its rectangles into the deletion's record. With no focus the record goes to the title's
    // history.
    if (pending && pending->nKind != UNDO_GEOMETRY)
        PushPending(m_cells.GetOpFocus() != ReportFocus::Foot);
    if (!pending)
        pending = std::make_unique<UndoRecord>(UNDO_GEOMETRY, 0);
    // The reference points into the pending slot and is good only until that record is pushed or
    // replaced.
    return *pending;
}

void CTitleDesigner::EmptySel(bool bTitle)
{
    // The event is fired after clearing, and also when the selection was already empty.
    Sel(bTitle).clear();
    Host().FireSelectTitleCell();
}

// Takes a cell out of its band and its selection; the caller's record then owns it.
void CTitleDesigner::TakeOut(bool bTitle, GridTitleCell* cell, bool bFireEach)
{
    // Must be asked before the next line removes the cell from the selection.
    const bool bWasSelected = Selected(Sel(bTitle), cell);
    Erase(Sel(bTitle), cell);
    // release() gives up ownership without freeing the cell. The pointer in the caller's record is
    // then the sole owner, so a cell that is in no record must not be taken out this way.
    BandOf(bTitle).Detach(cell).release();
    if (bFireEach && bWasSelected)
        Host().FireSelectTitleCell();
}

void CTitleDesigner::MakeUniqueCellName(bool bTitle, GridTitleCell& cell) const
{
    const CReportBand& band = BandOf(bTitle);
    // Tries Cell0, Cell1 and so on until one is free; the band is finite, so the loop ends.
    for (int n = 0;; ++n) {
        const std::string name = Format("Cell%d", n);
        // The cell's present name counts as taken, so it always gets a new one. A copy of Cell0
        // pasted into a band holding Cell0 and Cell1 skips 0 as its own name, 1 as the other
        // cell's, and becomes Cell2.
        bool bTaken = CellText(cell.szName, sizeof cell.szName) == name;
        for (int i = 0; i < band.GetCount() && !bTaken; ++i) {
            const GridTitleCell* c = band.GetAt(i);
            bTaken = c != &cell && CellText(c->szName, sizeof c->szName) == name;
        }
        if (!bTaken) {
            CopyCellText(cell.szName, sizeof cell.szName, name);
            return;
        }
    }
}

CString CTitleDesigner::GetSelectedCellNames() const
{
    // Without focus the foot's selection is listed.
    const bool bTitle = m_cells.GetOpFocus() == ReportFocus::Title;
    std::string names;
    // Names come in the order of selection, such as Cell2,Cell0. The last one is the primary cell,
    // whose edges DragEdges moves.
    for (const GridTitleCell* c : m_cells.Selection(bTitle)) {
        if (!names.empty())
            names += ',';
        names += CellText(c->szName, sizeof c->szName);
    }
    return CString(names.c_str());
}

bool CTitleDesigner::CanCutOrCopy() const
{
    if (!m_cells.GetGridTitleEditable())
        return false;
    switch (m_cells.GetOpFocus()) {
    case ReportFocus::Title: return !m_cells.Selection(true).empty();
    case ReportFocus::Foot: return !m_cells.Selection(false).empty();
    case ReportFocus::None: break;
    }
    return false;
}

bool CTitleDesigner::CanPaste() const
{
    if (!m_cells.GetGridTitleEditable() || m_cells.GetOpFocus() == ReportFocus::None)
        return false;
    const bool bTitle = m_cells.GetOpFocus() == ReportFocus::Title;
    // Only the presence of the band's own format is tested, without opening the clipboard.
    // PasteCells can still refuse the block when it checks the content.
    return ::IsClipboardFormatAvailable(::RegisterClipboardFormat(bTitle ? kTitleClipFormat : kFootClipFormat)) != FALSE;
}

void CTitleDesigner::SelectAll(bool bTitle)
{
    std::vector<GridTitleCell*>& sel = Sel(bTitle);
    const CReportBand& band = BandOf(bTitle);
    // The title fires once before the set changes and once when it is complete. The foot fires
    // after each cell instead, so four foot cells give four events and an empty foot gives none.
    if (bTitle)
        Host().FireSelectTitleCell();
    sel.clear();
    for (int i = 0; i < band.GetCount(); ++i) {
        sel.push_back(band.GetAt(i));
        if (!bTitle)
            Host().FireSelectTitleCell();
    }
    if (bTitle)
        Host().FireSelectTitleCell();
    Host().RedrawReport();
}

// ---------------------------------------------------------------- clipboard

bool CTitleDesigner::CopyCells(bool bTitle)
{
    const std::vector<GridTitleCell*>& sel = Sel(bTitle);
    if (sel.empty())
        return false;
    std::string bytes;
    bytes.reserve(sel.size() * sizeof(GridTitleCell));
    // The cells are written as raw memory, which works only while the structure holds plain data
    // and no pointers. ParseCellBlock reads the same layout back, so a changed structure makes
    // older blocks unreadable.
    for (const GridTitleCell* c : sel)
        bytes.append(reinterpret_cast<const char*>(c), sizeof *c);
    bool bDone = false;
    if (::OpenClipboard(Host().GetReportWindow())) {
        ::EmptyClipboard();
        if (HGLOBAL h = BytesToGlobal(bytes)) {
            bDone = ::SetClipboardData(::RegisterClipboardFormat(bTitle ? kTitleClipFormat : kFootClipFormat), h) != nullptr;
            // After a successful SetClipboardData the system owns the memory and it must not be
            // freed here; after a failure it is still ours.
            if (!bDone)
                ::GlobalFree(h);
        }
        ::CloseClipboard();
    }
    Host().RedrawReport();
    return bDone;
}

bool CTitleDesigner::PasteCells(bool bTitle)
{
    const UINT format = ::RegisterClipboardFormat(bTitle ? kTitleClipFormat : kFootClipFormat);
    if (!::IsClipboardFormatAvailable(format) || !::OpenClipboard(Host().GetReportWindow()))
        return false;
    // The handle belongs to the clipboard, so the bytes are copied out before it is closed.
    const std::string bytes = GlobalToBytes(static_cast<HGLOBAL>(::GetClipboardData(format)));
    ::CloseClipboard();
    std::vector<GridTitleCell> records;
    // The old selection is given up only after the block has passed, so a failed paste changes
    // nothing.
    if (!ParseCellBlock(bytes, bTitle, records))
        return false;
    EmptySel(bTitle);
    std::vector<GridTitleCell*> pasted;
    for (const GridTitleCell& r : records) {
        GridTitleCell* cell = BandOf(bTitle).Append(std::make_unique<GridTitleCell>(r));
        Sel(bTitle).push_back(cell);
        // Done after the append, with the cell skipping itself in the search. Undo records find
        // cells by name, so two pasted copies with one name would be mistaken for each other.
        MakeUniqueCellName(bTitle, *cell);
        pasted.push_back(cell);
        Host().FireSelectTitleCell();
    }
    // Fitting waits until all the cells are in the band, because it goes by the largest extent and
    // also shifts cells that were there before.
    if (bTitle)
        FitPastedTitle(pasted);
    else
        FitPastedFoot(pasted);
    Host().RedrawReport();
    return true;
}

// A pasted cell reaching below the title makes the title that high.
void CTitleDesigner::FitPastedTitle(const std::vector<GridTitleCell*>& pasted)
{
    CReportBand& title = BandOf(true);
    LONG b = 0;
    for (const GridTitleCell* c : pasted)
        b = std::max(b, c->rcCell.bottom);
    // A paste that fits leaves every cell as it is.
    if (b <= title.m_nHeight || title.IsEmpty())
        return;
    title.m_nHeight = b;
    // Taken by value before the loop, since the loop changes the first cell's bottom too.
    const LONG reference = title.GetAt(0)->rcCell.bottom;
    for (int i = 0; i < title.GetCount(); ++i) {
        RECT& r = title.GetAt(i)->rcCell;
        // Cells ending level with the first cell are stretched to the new height. With a title of
        // 40, a first cell ending at 40 and a pasted one ending at 60, the title becomes 60 and
        // each cell that ended at 40 now ends at 60.
        if (r.bottom == reference) {
            r.bottom = b;
            r.top = std::min(r.top, b);
        }
        r.bottom = std::min(r.bottom, b);
    }
}

// Pasted foot cells standing above the foot move the whole foot down.
void CTitleDesigner::FitPastedFoot(const std::vector<GridTitleCell*>& pasted)
{
    CReportBand& foot = BandOf(false);
    LONG t = 0;
    for (const GridTitleCell* c : pasted)
        t = std::max(t, c->rcCell.top);
    if (t <= foot.m_nHeight)
        return;
    // The foot's height stays the same; the cells are lowered by the excess. A foot of 30 and a
    // pasted top of 45 give 15.
    const LONG down = t - foot.m_nHeight;
    for (int i = 0; i < foot.GetCount(); ++i) {
        RECT& r = foot.GetAt(i)->rcCell;
        r.top -= down;
        r.bottom -= down;
        // A cell that would sink below 0 rests on 0 and keeps its height: top 20, bottom 10
        // lowered by 15 gives 5 and -5, then 10 and 0. The top has to be corrected first, while
        // the bottom still holds the shortfall.
        if (r.bottom < 0) {
            r.top -= r.bottom;
            r.bottom = 0;
        }
    }
}

// A deleted-cells record listing the selected cells in set order, each under
// the name of the cell before it (the first key when it has none), so that
// undo puts every cell back at its place.
std::unique_ptr<UndoRecord> CTitleDesigner::MakeDeletedRecord(bool bTitle)
{
    const CReportBand& band = BandOf(bTitle);
    auto record = std::make_unique<UndoRecord>(UNDO_DELETED_CELLS);
    // Walks the band and not the selection, because undo relies on band order. With A, B, C and
    // the last two selected, the record lists B under A and C under B, so B is back in place when
    // C looks for it.
    for (int i = 0; i < band.GetCount(); ++i) {
        GridTitleCell* cell = band.GetAt(i);
        if (!Selected(Sel(bTitle), cell))
            continue;
        const GridTitleCell* before = i > 0 ? band.GetAt(i - 1) : nullptr;
        const CString key = before && before->szName[0] ? Name(*before) : CString(std::string(kFirstCellKey).c_str());
        // Two cells may share a key; each is kept.
        record->items.emplace_back(key, cell);
    }
    return record;
}

void CTitleDesigner::DeleteSelected(bool bTitle)
{
    if (Sel(bTitle).empty())
        return;
    // Built while the cells are still in the band, since the keys are the names of their
    // neighbours.
    std::unique_ptr<UndoRecord> record = MakeDeletedRecord(bTitle);
    // The loop runs over the record because TakeOut shortens the selection as it goes. For the
    // title each removed cell fires an event; for the foot only EmptySel does.
    for (auto& [key, item] : record->items)
        TakeOut(bTitle, std::get<GridTitleCell*>(item), bTitle);
    EmptySel(bTitle);
    if (bTitle) {
        Push(true, std::move(record));
    } else {
        // The slot holds one record, so an earlier one goes to the history before it is replaced.
        // The foot's deletion then waits there, while the title's is already in its history.
        if (m_cells.Pending())
            PushPending(false);
        m_cells.Pending() = std::move(record);
    }
    Host().RedrawReport();
}

void CTitleDesigner::CutCells(bool bTitle)
{
    std::vector<GridTitleCell*>& sel = Sel(bTitle);
    if (sel.empty())
        return;
    // Copying comes first, as it reads the selection that the removal below empties.
    CopyCells(bTitle);
    std::unique_ptr<UndoRecord> record;
    if (bTitle) {
        // A cut title cell is listed under its own name: undo puts it at the head.
        record = std::make_unique<UndoRecord>(UNDO_DELETED_CELLS);
        for (GridTitleCell* c : sel)
            record->items.emplace_back(Name(*c), c);
    } else {
        record = MakeDeletedRecord(false);
    }
    // No event for each cell here; EmptySel fires a single one at the end.
    for (auto& [key, item] : record->items)
        TakeOut(bTitle, std::get<GridTitleCell*>(item), false);
    Push(bTitle, std::move(record));
    EmptySel(bTitle);
    Host().RedrawReport();
}

// ---------------------------------------------------------------- drag steps

void CTitleDesigner::DragTitleCells(CPoint point)
{
    // A reference to the member, so a change of code during this step holds for the following
    // steps of the drag.
    int& code = m_nTitleHandle;
    if (Sel(true).empty() || code < HANDLE_TOPLEFT || code > HANDLE_MOVECOPIES)
        return;
    // The drag steps pull this back by the part of the movement a limit swallowed. The next step
    // is measured from it, so a cell stopped at an edge stays until the pointer has come back to
    // it.
    CPoint last = point;
    const LONG dx = point.x - m_ptLast.x, dy = point.y - m_ptLast.y;
    if (code == HANDLE_COPY) {
        // The first step of a copying drag duplicates the selection through the clipboard,
        // replacing what was there. PasteCells leaves the copies selected, so from the next step
        // on they are what moves.
        if (!m_bCopyDragDone) {
            m_bCopyDragDone = TRUE;
            if (CopyCells(true) && PasteCells(true) && !Sel(true).empty()) {
                auto record = std::make_unique<UndoRecord>(UNDO_PASTED_CELLS);
                for (GridTitleCell* c : Sel(true))
                    record->items.emplace_back(Name(*c), c);
                // The pasted cells get a history record of their own, ahead of the movement that
                // follows, so undoing takes back the move first and then the copies.
                Push(true, std::move(record));
            }
        }
        // Changed even when the copy or paste failed, so it is not tried again with every mouse
        // step.
        code = HANDLE_MOVECOPIES;
    } else if (code == HANDLE_MOVE || code == HANDLE_MOVECOPIES) {
        DragMove(true, dx, dy, last);
    } else {
        DragEdges(true, dx, dy, last);
    }
    m_ptLast = last;
    Host().SetReportModified();
}

void CTitleDesigner::DragFootCells(CPoint point)
{
    int& code = m_nFootHandle;
    if (Sel(false).empty() || code < HANDLE_TOPLEFT || code > HANDLE_MOVECOPIES)
        return;
    CPoint last = point;
    // Foot coordinates grow upward.
    const LONG dx = point.x - m_ptLast.x, dy = m_ptLast.y - point.y;
    if (code == HANDLE_COPY) {
        if (!m_bCopyDragDone) {
            m_bCopyDragDone = TRUE;
            if (CopyCells(false) && PasteCells(false) && !Sel(false).empty()) {
                auto record = std::make_unique<UndoRecord>(UNDO_PASTED_CELLS);
                for (GridTitleCell* c : Sel(false))
                    record->items.emplace_back(Name(*c), c);
                Push(false, std::move(record));
            }
        }
        code = HANDLE_MOVECOPIES;
    } else if (code == HANDLE_MOVE || code == HANDLE_MOVECOPIES) {
        DragMove(false, dx, dy, last);
    } else {
        DragEdges(false, dx, dy, last);
    }
    m_ptLast = last;
    Host().SetReportModified();
}

// The primary cell's handle: its edges follow the pointer within the band;
// a stopped edge keeps the pointer's remembered place on the edge.
void CTitleDesigner::DragEdges(bool bTitle, LONG dx, LONG dy, CPoint& last)
{
    int& code = bTitle ? m_nTitleHandle : m_nFootHandle;
    std::vector<GridTitleCell*>& sel = Sel(bTitle);
    const LONG maxY = BandOf(bTitle).m_nHeight;
    UndoRecord& pending = PendingGeometry();
    // The cell selected last is the one whose handle is dragged. The callers have already turned
    // away an empty selection.
    GridTitleCell& primary = *sel.back();
    // The old rectangle has to be recorded before any edge moves, or undo would have nothing to go
    // back to.
    RecordOldRect(&pending, primary);
    const HandleRow& h = kHandles[code];
    RECT& r = primary.rcCell;
    const RECT old = r;
    if (h.x) {
        // Left 4 with dx -10 wants -6, is held at 0, and the remembered x moves 6 to the right of
        // the pointer. There is no limit on the right.
        const LONG wanted = r.*h.x + dx;
        r.*h.x = std::max<LONG>(wanted, 0);
        last.x -= wanted - r.*h.x;
    }
    if (h.y) {
        const LONG wanted = r.*h.y + dy;
        // The edge stays between 0 and the band's height. In a title 60 high, a bottom of 55
        // dragged by 10 wants 65, stops at 60, and the remembered y lies 5 above the pointer.
        r.*h.y = std::clamp<LONG>(wanted, 0, std::max<LONG>(maxY, 0));
        // The title's y grows downward on the screen, the foot's upward.
        last.y += bTitle ? -(wanted - r.*h.y) : wanted - r.*h.y;
    }
    // Shared edges follow the title's edge handles.
    const bool bEdgeHandle = code == HANDLE_LEFT || code == HANDLE_RIGHT || code == HANDLE_TOP || code == HANDLE_BOTTOM;
    if (bTitle && bEdgeHandle && sel.size() > 1) {
        LONG RECT::*moved = h.x ? h.x : h.y;
        // Compared with the edge as it was before this step. If the primary cell's right goes from
        // 100 to 108, a selected neighbour whose left is 100 goes to 108 as well and the cells
        // stay joined.
        const LONG from = old.*moved, to = r.*moved;
        LONG RECT::*pair[2] = {h.x ? &RECT::left : &RECT::top, h.x ? &RECT::right : &RECT::bottom};
        for (GridTitleCell* c : sel) {
            if (c == &primary)
                continue;
            // Both edges of the axis are tested, so cells lying on the same line move with it
            // whichever side they touch it from.
            for (LONG RECT::*edge : pair)
                if (c->rcCell.*edge == from && from != to) {
                    RecordOldRect(&pending, *c);
                    c->rcCell.*edge = to;
                }
            // A neighbour pushed through itself is only turned upright; it has no handle code to
            // mirror.
            Normalize(c->rcCell, true);
        }
    }
    // Comes last because the code above addresses the rectangle by the edge the handle began with.
    // A left edge of 40 dragged to 55 past a right edge of 50 becomes left 50, right 55, and the
    // handle changes from 2 to 6.
    if (r.right < r.left) {
        std::swap(r.left, r.right);
        code = kHandles[code].mirrorLeftRight;
    }
    if (bTitle ? r.bottom < r.top : r.top < r.bottom) {
        std::swap(r.top, r.bottom);
        code = kHandles[code].mirrorTopBottom;
    }
}

// A move of every selected cell, the step reduced at the band's edges.
void CTitleDesigner::DragMove(bool bTitle, LONG dx, LONG dy, CPoint& last)
{
    std::vector<GridTitleCell*>& sel = Sel(bTitle);
    const LONG maxY = BandOf(bTitle).m_nHeight;
    LONG minLeft = sel.front()->rcCell.left, lowY = std::numeric_limits<LONG>::max(), highY = std::numeric_limits<LONG>::min();
    for (const GridTitleCell* c : sel) {
        minLeft = std::min(minLeft, c->rcCell.left);
        // The smaller and the larger y edge of each cell.
        lowY = std::min(lowY, std::min(c->rcCell.top, c->rcCell.bottom));
        highY = std::max(highY, std::max(c->rcCell.top, c->rcCell.bottom));
    }
    // The leftmost cell sets the limit for all, so the cells keep their distances. With a least
    // left of 5, a step of -8 becomes -5.
    const LONG mx = std::max(dx, -minLeft);
    // The lower limit is applied last and therefore wins when the cells reach beyond the band:
    // height 50, largest y 60, smallest 0 and dy 3 give -10, then 0.
    LONG my = std::min(dy, maxY - highY);
    my = std::max(my, -lowY);
    UndoRecord& pending = PendingGeometry();
    for (GridTitleCell* c : sel) {
        RecordOldRect(&pending, *c);
        ::OffsetRect(&c->rcCell, mx, my);
    }
    // Takes back the unused part of the step, with the sign turned for the foot as in DragEdges.
    last.x -= dx - mx;
    last.y += bTitle ? -(dy - my) : dy - my;
}

// ---------------------------------------------------------------- undo and redo

// Undo and redo of one record kind on the band of its history.
struct DesignerRecordKinds
{
    using Step = void (*)(CTitleDesigner& d, bool bTitle, UndoRecord& rec);
    struct Row
    {
        Step undo;
        Step redo;
    };

    static CReportBand& Band(CTitleDesigner& d, bool bTitle) { return d.BandOf(bTitle); }

    // Cells the record lists go out of the band (the record owns them); a
    // listed cell no longer in the band is dropped from the record, which
    // must never free a cell it does not hold.
    static void TakeListed(CTitleDesigner& d, bool bTitle, UndoRecord& rec)
    {
        // erase returns the next position, so the iterator moves on by itself only when the item
        // is kept.
        for (auto it = rec.items.begin(); it != rec.items.end();) {
            GridTitleCell* cell = std::get<GridTitleCell*>(it->second);
            if (!Band(d, bTitle).Contains(cell)) {
                it = rec.items.erase(it);
                continue;
            }
            d.TakeOut(bTitle, cell, true);
            ++it;
        }
    }
    static void AppendListed(CTitleDesigner& d, bool bTitle, UndoRecord& rec, bool bSelect)
    {
        for (auto& [key, item] : rec.items) {
            // The band becomes the owner, while the record keeps the bare pointer so that the next
            // undo can take the same cell out again. Cells are added at the end of the band.
            GridTitleCell* cell = Band(d, bTitle).Append(std::unique_ptr<GridTitleCell>(std::get<GridTitleCell*>(item)));
            if (bSelect) {
                d.Sel(bTitle).push_back(cell);
                d.Host().FireSelectTitleCell();
            }
        }
    }
    static void ExchangeRects(CTitleDesigner& d, bool bTitle, UndoRecord& rec)
    {
        // Swapping leaves the other rectangle in the record, so one routine serves undo and redo.
        // A cell whose name is not found is passed over.
        for (auto& [key, item] : rec.items)
            if (GridTitleCell* cell = Band(d, bTitle).Find(key.str()))
                if (RECT* r = std::get_if<RECT>(&item))
                    std::swap(cell->rcCell, *r);
    }
    template <typename Swap>
    static void ExchangeOne(CTitleDesigner& d, bool bTitle, UndoRecord& rec, Swap swap)
    {
        // The same lookup by name for the kinds that exchange one property; the functor checks the
        // item's type and leaves a mismatched one alone.
        for (auto& [key, item] : rec.items)
            if (GridTitleCell* cell = Band(d, bTitle).Find(key.str()))
                swap(*cell, item);
    }

    static void UndoAdded(CTitleDesigner& d, bool bTitle, UndoRecord& rec) { TakeListed(d, bTitle, rec); }
    static void RedoAdded(CTitleDesigner& d, bool bTitle, UndoRecord& rec) { AppendListed(d, bTitle, rec, false); }
    static void UndoDefault(CTitleDesigner& d, bool bTitle, UndoRecord& rec)
    {
        TakeListed(d, bTitle, rec);
        Band(d, bTitle).m_nHeight = 0;
    }
    // The cells come back and the title is as high as their largest bottom.
    static void RedoDefault(CTitleDesigner& d, bool bTitle, UndoRecord& rec)
    {
        AppendListed(d, bTitle, rec, false);
        LONG height = 0;
        // The pointers in the record are still good, because the cells now live in the band.
        for (auto& [key, item] : rec.items)
            height = std::max(height, std::get<GridTitleCell*>(item)->rcCell.bottom);
        Band(d, bTitle).m_nHeight = height;
    }
    static void Geometry(CTitleDesigner& d, bool bTitle, UndoRecord& rec, bool bUndo)
    {
        // nValue1 is the signed change in the title's height: with 12 recorded and a height of 52,
        // undo gives 40 and redo 52 again. A foot height change has a record kind of its own.
        if (bTitle)
            Band(d, true).m_nHeight += bUndo ? -rec.nValue1 : rec.nValue1;
        ExchangeRects(d, bTitle, rec);
    }
    static void UndoGeometry(CTitleDesigner& d, bool bTitle, UndoRecord& rec) { Geometry(d, bTitle, rec, true); }
    static void RedoGeometry(CTitleDesigner& d, bool bTitle, UndoRecord& rec) { Geometry(d, bTitle, rec, false); }
    static void UndoPasted(CTitleDesigner& d, bool bTitle, UndoRecord& rec) { TakeListed(d, bTitle, rec); }
    static void RedoPasted(CTitleDesigner& d, bool bTitle, UndoRecord& rec)
    {
        // The old selection goes first, so that afterwards only the pasted cells are selected.
        d.EmptySel(bTitle);
        AppendListed(d, bTitle, rec, true);
    }
    // The cell bearing the key name takes the other name; the two change places.
    static void Rename(CTitleDesigner& d, bool bTitle, UndoRecord& rec)
    {
        for (auto& [key, item] : rec.items) {
            CString* other = std::get_if<CString>(&item);
            GridTitleCell* cell = other ? Band(d, bTitle).Find(key.str()) : nullptr;
            if (!cell)
                continue;
            CopyCellText(cell->szName, sizeof cell->szName, other->str());
            // The key has to be the name the cell bears now, or the opposite step would not find
            // it. From key Cell3 and item Total, the cell becomes Total and the record then holds
            // key Total and item Cell3.
            std::swap(key, *other);
        }
    }
    static void Caption(CTitleDesigner& d, bool bTitle, UndoRecord& rec)
    {
        ExchangeOne(d, bTitle, rec, [](GridTitleCell& c, UndoItem& item) {
            if (CString* text = std::get_if<CString>(&item)) {
                // The present text is saved before it is overwritten, since it becomes the
                // record's value for the way back.
                const CString now(std::string(CellText(c.szCaption, sizeof c.szCaption)).c_str());
                CopyCellText(c.szCaption, sizeof c.szCaption, text->str());
                *text = now;
            }
        });
    }
    static void Color(CTitleDesigner& d, bool bTitle, UndoRecord& rec)
    {
        ExchangeOne(d, bTitle, rec, [](GridTitleCell& c, UndoItem& item) {
            UndoOptionValue* v = std::get_if<UndoOptionValue>(&item);
            // An item of another type or an option without a colour field gives null, and nothing
            // is exchanged.
            if (COLORREF GridTitleCell::*field = v ? CellColorField(v->nOption) : nullptr)
                std::swap(c.*field, v->dwValue);
        });
    }
    static void Font(CTitleDesigner& d, bool bTitle, UndoRecord& rec)
    {
        ExchangeOne(d, bTitle, rec, [](GridTitleCell& c, UndoItem& item) {
            if (LOGFONT* lf = std::get_if<LOGFONT>(&item))
                std::swap(c.lfFont, *lf);
        });
    }
    static void Width(CTitleDesigner& d, bool bTitle, UndoRecord& rec)
    {
        ExchangeOne(d, bTitle, rec, [](GridTitleCell& c, UndoItem& item) {
            UndoOptionValue* v = std::get_if<UndoOptionValue>(&item);
            if (BYTE GridTitleCell::*field = v ? CellWidthField(v->nOption) : nullptr) {
                // The field is a byte and the record's value is wider, so the exchange is done by
                // hand instead of with std::swap.
                const BYTE now = c.*field;
                c.*field = static_cast<BYTE>(v->dwValue);
                v->dwValue = now;
            }
        });
    }
    // Each cell goes back after the cell bearing its key name, else at the head.
    static void UndoDeleted(CTitleDesigner& d, bool bTitle, UndoRecord& rec)
    {
        CReportBand& band = Band(d, bTitle);
        // Goes in recorded order, as a cell may have to follow one that this same loop has just
        // put back.
        for (auto& [key, item] : rec.items) {
            const GridTitleCell* before = band.Find(key.str());
            band.InsertAt(before ? band.IndexOf(before) + 1 : 0,
                          std::unique_ptr<GridTitleCell>(std::get<GridTitleCell*>(item)));
        }
    }
    static void RedoDeleted(CTitleDesigner& d, bool bTitle, UndoRecord& rec)
    {
        // With the selection emptied first, TakeOut finds no cell selected and fires no further
        // events.
        d.EmptySel(bTitle);
        TakeListed(d, bTitle, rec);
    }
    // The band flag is ignored: this kind concerns the foot whichever history holds the record.
    static void FootHeight(CTitleDesigner& d, bool, UndoRecord& rec) { std::swap(Band(d, false).m_nHeight, rec.nValue1); }
    static void ColumnWidth(CTitleDesigner& d, bool bTitle, UndoRecord& rec)
    {
        CReportHost& host = d.Host();
        // nValue2 is the column and nValue1 its width. A column that no longer exists is skipped,
        // but the cell rectangles are still exchanged.
        if (rec.nValue2 >= 0 && rec.nValue2 < host.GetColumnCount()) {
            const LONG now = host.GetColumnWidth(rec.nValue2);
            host.StoreColumnWidth(rec.nValue2, rec.nValue1);
            // The replaced width goes into the record: with 80 stored and 120 in use, the column
            // becomes 80 and the record holds 120 for the next step.
            rec.nValue1 = now;
        }
        ExchangeRects(d, bTitle, rec);
    }

    // One row per record kind, in kind order.
    static constexpr Row kRows[] = {
        {UndoAdded, RedoAdded},        // added cells
        {UndoDefault, RedoDefault},    // default title
        {UndoGeometry, RedoGeometry},  // geometry
        {UndoPasted, RedoPasted},      // pasted cells
        {Rename, Rename},              // rename
        {Caption, Caption},            // caption
        {Color, Color},                // colour
        {Font, Font},                  // font
        {Width, Width},                // width
        {UndoDeleted, RedoDeleted},    // deleted cells
        {FootHeight, FootHeight},      // foot height
        {ColumnWidth, ColumnWidth},    // column width
    };
};

void CTitleDesigner::Apply(bool bTitle, UndoRecord& record, bool bUndo)
{
    // The kind is used as an index into kRows, so a kind outside the table does nothing. A new
    // kind needs its row at the matching position.
    if (record.nKind < 0 || record.nKind >= static_cast<LONG>(std::size(DesignerRecordKinds::kRows)))
        return;
    const DesignerRecordKinds::Row& row = DesignerRecordKinds::kRows[record.nKind];
    (bUndo ? row.undo : row.redo)(*this, bTitle, record);
}

// Undo changes the content, so the control stays (or becomes) modified.
void CTitleDesigner::Undo(bool bTitle)
{
    if (UndoRecord* record = m_cells.History(bTitle).PopUndo()) {
        // Applied to the popped record itself, not to a copy: the exchanging kinds leave in it the
        // values that the opposite step needs.
        Apply(bTitle, *record, true);
        Host().SetReportModified();
    }
    Host().RedrawReport();
}

void CTitleDesigner::Redo(bool bTitle)
{
    if (UndoRecord* record = m_cells.History(bTitle).PopRedo()) {
        Apply(bTitle, *record, false);
        Host().SetReportModified();
    }
    Host().RedrawReport();
}

}  // namespace mx::grid
