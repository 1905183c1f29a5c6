// Border dragging in design mode: collecting the cells on and beyond a row
// border, a column border or a corner, limiting the drag so that no cell
// gets smaller than 2 pixels, and applying the move with LineMoved.
#include <algorithm>

#include "OleAuto.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "TableLayout.h"

namespace {

constexpr DISPID kLineMoved = 10;
constexpr int kMinSize = 2;

// The edges of one border direction: row borders run along y, column
// borders along x.
struct BorderAxis
{
    LONG RECT::*lo;
    LONG RECT::*hi;
    LONG RECT::*crossLo;
    LONG RECT::*crossHi;
    LONG POINT::*coord;
};

const BorderAxis kRowBorder{&RECT::top, &RECT::bottom, &RECT::left, &RECT::right, &POINT::y};
const BorderAxis kColBorder{&RECT::left, &RECT::right, &RECT::top, &RECT::bottom, &POINT::x};

const BorderAxis* AxisOf(WORD nMode)
{
    if (nMode == CELLEDGE_BOTTOM)
        return &kRowBorder;
    if (nMode == CELLEDGE_RIGHT)
        return &kColBorder;
    return nullptr;
}

void FireLineMoved(CTableCtrl& ctrl, const CString& names)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringByteLen(names.GetString(), static_cast<UINT>(names.GetLength()));
    ctrl.FireEvent(kLineMoved, &v, 1);
    VariantClear(&v);
}

// Names of the cells whose rectangle differs from the one noted before.
class CChangeList
{
public:
    void Note(CTableCell* p)
    {
        if (std::none_of(m_before.begin(), m_before.end(), [p](const auto& e) { return e.first == p; }))
            m_before.emplace_back(p, p->m_rect);
    }
    CString Names() const
    {
        CString s;
        for (const auto& [p, r] : m_before) {
            if (::EqualRect(&p->m_rect, &r))
                continue;
            if (!s.IsEmpty())
                s += ";";
            s += p->m_sName;
        }
        return s;
    }

private:
    std::vector<std::pair<CTableCell*, RECT>> m_before;
};

}  // namespace

void CTableLayout::BeginBorderDrag(WORD nMode, CPoint ptEdgeClient, BOOL bShift)
{
    m_drag.nMode = nMode;
    m_drag.ptEdge = ptEdgeClient;
    m_drag.bMove = !bShift;
    CollectBorderCells();
}

void CTableLayout::CollectBorderCells()
{
    m_edgeOn.clear();
    m_edgeAfter.clear();
    const CPoint edge = ToForm(m_drag.ptEdge);
    if (m_drag.nMode == CELLEDGE_CORNER) {
        const LONG x = edge.x, y = edge.y;
        for (CTableCell* p : m_cells) {
            const RECT& r = p->m_rect;
            if ((r.bottom == y && r.right <= x) || (r.right == x && r.bottom <= y)) {
                m_edgeOn.push_back(p);
                continue;
            }
            const bool bAboveLeft = r.top < y && r.left < x && r.bottom <= y && r.right <= x;
            const bool bTouches = r.top == y || r.left == x || r.bottom == y || r.right == x;
            if (m_drag.bMove ? !bAboveLeft : bTouches)
                m_edgeAfter.push_back(p);
        }
        return;
    }
    const BorderAxis* ax = AxisOf(m_drag.nMode);
    if (!ax)
        return;
    const LONG at = edge.*ax->coord;
    if (!m_selection.empty()) {
        m_drag.bMove = FALSE;
        for (CTableCell* p : m_selection) {
            if (p->m_rect.*ax->lo == at)
                m_edgeAfter.push_back(p);
            else if (p->m_rect.*ax->hi == at)
                m_edgeOn.push_back(p);
        }
        m_selection = m_edgeOn;
        m_selection.insert(m_selection.end(), m_edgeAfter.begin(), m_edgeAfter.end());
    }
    if (m_edgeOn.empty() && m_edgeAfter.empty()) {
        for (CTableCell* p : m_cells) {
            const LONG lo = p->m_rect.*ax->lo, hi = p->m_rect.*ax->hi;
            if (m_drag.bMove) {
                if (hi == at || (lo < at && at < hi))
                    m_edgeOn.push_back(p);
                else if (lo >= at)
                    m_edgeAfter.push_back(p);
            } else if (lo == at) {
                m_edgeAfter.push_back(p);
            } else if (hi == at) {
                m_edgeOn.push_back(p);
            }
        }
        return;
    }
    const CRect span = BoundingRect(m_selection);
    const LONG spanLo = span.*ax->crossLo, spanHi = span.*ax->crossHi;
    const LONG formEnd = BoundingRect(m_cells).*ax->hi;
    for (CTableCell* p : m_cells) {
        if (IsSelected(p))
            continue;
        const RECT& r = p->m_rect;
        if (r.*ax->hi == at && at == formEnd) {
            m_edgeOn.push_back(p);
            m_selection.push_back(p);
            continue;
        }
        if (r.*ax->crossLo < spanLo || r.*ax->crossHi > spanHi)
            continue;
        if (r.*ax->lo == at)
            m_edgeAfter.push_back(p);
        else if (r.*ax->hi == at)
            m_edgeOn.push_back(p);
    }
}

BOOL CTableLayout::CheckDragLimit(CPoint ptClient) const
{
    const CPoint pt = ToForm(ptClient);
    if (m_drag.nMode == CELLEDGE_CORNER) {
        const CPoint edge = ToForm(m_drag.ptEdge);
        for (const CTableCell* p : m_edgeOn)
            if (pt.x < p->m_rect.left + kMinSize || pt.y < p->m_rect.top + kMinSize)
                return TRUE;
        for (const CTableCell* p : m_edgeAfter) {
            const RECT& r = p->m_rect;
            if (m_drag.bMove) {
                if ((r.left < edge.x && edge.x < r.right && pt.x < r.left + kMinSize) || (r.top < edge.y && edge.y < r.bottom && pt.y < r.top + kMinSize))
                    return TRUE;
            } else if ((r.left >= edge.x && pt.x > r.right - kMinSize) || (r.top >= edge.y && pt.y > r.bottom - kMinSize)) {
                return TRUE;
            }
        }
        return FALSE;
    }
    const BorderAxis* ax = AxisOf(m_drag.nMode);
    if (!ax)
        return FALSE;
    const LONG v = pt.*ax->coord;
    for (const CTableCell* p : m_edgeOn)
        if (v < p->m_rect.*ax->lo + kMinSize)
            return TRUE;
    if (!m_drag.bMove)
        for (const CTableCell* p : m_edgeAfter)
            if (v > p->m_rect.*ax->hi - kMinSize)
                return TRUE;
    return FALSE;
}

namespace {

// Moves a row or column border from the drag's edge to the client
// coordinate nTo; the border must span what lies beyond it or the form.
BOOL MoveBorder(CTableLayout& layout, const BorderAxis& ax, LONG nTo, BOOL bSnapshot)
{
    const LONG from = layout.ToForm(layout.m_drag.ptEdge).*ax.coord;
    const LONG to = nTo - (ax.coord == &POINT::x ? layout.m_nScrollX : layout.m_nScrollY);
    auto across = [&](const std::vector<CTableCell*>& cells) {
        const CRect r = CTableLayout::BoundingRect(cells);
        return r.*ax.crossHi - r.*ax.crossLo;
    };
    const LONG on = across(layout.m_edgeOn);
    if (on != across(layout.m_edgeAfter) && on != across(layout.m_cells)) {
        if (layout.m_pCtrl->GetSafeHwnd())
            layout.m_pCtrl->Invalidate();
        return FALSE;
    }
    if (bSnapshot)
        layout.PushSnapshot();
    const LONG d = to - from;
    CChangeList changes;
    for (CTableCell* p : layout.m_edgeOn) {
        changes.Note(p);
        LONG& hi = p->m_rect.*ax.hi;
        if (p->m_rect.*ax.lo < from && from < hi)
            hi += d;
        else
            hi = to;
    }
    for (CTableCell* p : layout.m_edgeAfter) {
        changes.Note(p);
        if (layout.m_drag.bMove) {
            p->m_rect.*ax.lo += d;
            p->m_rect.*ax.hi += d;
        } else {
            p->m_rect.*ax.lo = to;
        }
    }
    FireLineMoved(*layout.m_pCtrl, changes.Names());
    layout.AfterChange();
    return TRUE;
}

}  // namespace

BOOL CTableLayout::MoveRowBorder(int y, BOOL bSnapshot) { return MoveBorder(*this, kRowBorder, y, bSnapshot); }

BOOL CTableLayout::MoveColumnBorder(int x, BOOL bSnapshot)
{
    const CRect on = BoundingRect(m_edgeOn);
    if (std::abs(m_ptDragStart.x - (on.right + m_nScrollX)) > 3)
        return FALSE;
    return MoveBorder(*this, kColBorder, x, bSnapshot);
}

BOOL CTableLayout::MoveCorner(int x, int y, BOOL bSnapshot)
{
    const CPoint from = ToForm(m_drag.ptEdge);
    const CPoint to = ToForm(CPoint(x, y));
    const LONG dx = to.x - from.x, dy = to.y - from.y;
    if (bSnapshot)
        PushSnapshot();
    CChangeList changes;
    // A cell across a line grows with it; edges on a line follow it.
    auto follow = [&](RECT& r) {
        const bool bAcrossY = r.top < from.y && from.y < r.bottom;
        const bool bAcrossX = r.left < from.x && from.x < r.right;
        if (bAcrossY)
            r.bottom += dy;
        if (bAcrossX)
            r.right += dx;
        return bAcrossX || bAcrossY;
    };
    auto snap = [&](RECT& r) {
        if (r.bottom == from.y)
            r.bottom = to.y;
        if (r.right == from.x)
            r.right = to.x;
    };
    for (CTableCell* p : m_edgeOn) {
        changes.Note(p);
        if (!follow(p->m_rect))
            snap(p->m_rect);
    }
    for (CTableCell* p : m_edgeAfter) {
        changes.Note(p);
        RECT& r = p->m_rect;
        if (m_drag.bMove) {
            if (follow(r))
                continue;
            const RECT old = r;
            if (old.left >= from.x)
                ::OffsetRect(&r, dx, 0);
            if (old.top >= from.y)
                ::OffsetRect(&r, 0, dy);
            if (old.bottom == from.y)
                r.bottom = to.y;
            if (old.right == from.x)
                r.right = to.x;
        } else {
            if (r.top == from.y)
                r.top = to.y;
            if (r.bottom == from.y)
                r.bottom = to.y;
            if (r.left == from.x)
                r.left = to.x;
            if (r.right == from.x)
                r.right = to.x;
        }
    }
    FireLineMoved(*m_pCtrl, changes.Names());
    AfterChange();
    return TRUE;
}
