// Layout editing in design mode: the selection by press, release and band,
// merge and split, inserting and deleting bands of rows and columns,
// appending and removing the last row, equal sizes and tab numbering.
// Rows and columns share one implementation over an axis table.
#include <algorithm>

#include "MxMessageBox.h"
#include "MxWinUser.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "TableLayout.h"

namespace {

// One direction of the plane: the edges a band runs between, the edges
// across it, the band's size and the property of the near line of a new
// band's cells.
struct Axis
{
    LONG RECT::*lo;
    LONG RECT::*hi;
    LONG RECT::*crossLo;
    LONG RECT::*crossHi;
    int nBand;
    UINT nNearLine;
};

const Axis kRows{&RECT::top, &RECT::bottom, &RECT::left, &RECT::right, LAYOUT_CELL_HEIGHT, CPI_BW_TOP};
const Axis kCols{&RECT::left, &RECT::right, &RECT::top, &RECT::bottom, LAYOUT_CELL_WIDTH, CPI_BW_LEFT};

bool ShiftHeld() { return ::GetKeyState(VK_SHIFT) < 0; }

bool Intersects(const RECT& a, const RECT& b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }

void Remove(std::vector<CTableCell*>& list, const CTableCell* p) { list.erase(std::remove(list.begin(), list.end(), p), list.end()); }

bool Contains(const std::vector<CTableCell*>& list, const CTableCell* p) { return std::find(list.begin(), list.end(), p) != list.end(); }

// Bits 8-15 of the line widths: bottom and right.
constexpr DWORD kOuterLines = 0xFF00;
BYTE OuterByte(const CTableCell* p) { return static_cast<BYTE>((p->m_dwBorders & kOuterLines) >> 8); }
void SetOuterByte(CTableCell* p, BYTE b) { p->m_dwBorders = (p->m_dwBorders & ~kOuterLines) | (static_cast<DWORD>(b) << 8); }

}  // namespace

// ---------------------------------------------------------------- selection

BOOL CTableLayout::IsSelected(const CTableCell* pCell) const { return Contains(m_selection, pCell); }

namespace {

// The mark of a selected cell is drawn by the control's painting; showing
// or hiding it repaints the cell.
void Mark(CTableLayout& layout, const CTableCell* p)
{
    CTableCtrl* pCtrl = layout.m_pCtrl;
    if (!pCtrl || !pCtrl->GetSafeHwnd())
        return;
    CRect r(p->m_rect);
    r.OffsetRect(layout.m_nScrollX, layout.m_nScrollY);
    pCtrl->InvalidateRect(&r, FALSE);
}

}  // namespace

void CTableLayout::MarkSelection()
{
    for (const CTableCell* p : m_selection)
        if (Contains(m_cells, p))
            Mark(*this, p);
}

void CTableLayout::ClearSelection()
{
    if (!ShiftHeld()) {
        MarkSelection();
        m_selection.clear();
    }
    m_edgeAfter.clear();
    m_edgeOn.clear();
}

void CTableLayout::SelectAll()
{
    m_selection = m_cells;
    if (m_pCtrl->GetSafeHwnd())
        m_pCtrl->Invalidate();
}

void CTableLayout::OnDesignLButtonDown(CPoint pt)
{
    m_ptDown = pt;
    m_pDownCell = HitTest(pt.x, pt.y, FALSE);
    if (m_pDownCell && IsSelected(m_pDownCell))
        return;
    if (!ShiftHeld()) {
        MarkSelection();
        m_selection.clear();
    }
    m_edgeAfter.clear();
    m_edgeOn.clear();
    if (m_pDownCell) {
        m_selection.push_back(m_pDownCell);
        Mark(*this, m_pDownCell);
    }
}

void CTableLayout::OnDesignLButtonUp(CPoint pt)
{
    m_ptUp = pt;
    CTableCell* p = m_pDownCell;
    if (!p || !Contains(m_cells, p))
        return;
    if (m_selection.size() == 1 && m_selection.front() == p) {
        m_selection.clear();
        if (m_pCtrl->GetSafeHwnd())
            m_pCtrl->Invalidate();
    } else if (ShiftHeld()) {
        if (IsSelected(p))
            Remove(m_selection, p);
        else
            m_selection.push_back(p);
        Mark(*this, p);
    } else {
        for (const CTableCell* q : m_selection)
            if (q != p)
                Mark(*this, q);
        const bool bWas = IsSelected(p);
        m_selection.clear();
        if (bWas)
            m_selection.push_back(p);
    }
}

void CTableLayout::BandSelect(CPoint pt)
{
    if (pt.x == m_ptDown.x || pt.y == m_ptDown.y)
        return;
    const CRect band(std::min(pt.x, m_ptDown.x), std::min(pt.y, m_ptDown.y), std::max(pt.x, m_ptDown.x), std::max(pt.y, m_ptDown.y));
    const bool bShift = ShiftHeld();
    if (m_ptToggle != m_ptDown) {
        m_ptToggle = m_ptDown;
        m_toggledOff.clear();
        m_bToggled = FALSE;
    }
    const BOOL bToggledBefore = m_bToggled;
    m_scratch.clear();
    for (CTableCell* p : m_cells) {
        if (!Intersects(p->m_rect, band))
            continue;
        m_scratch.push_back(p);
        if (IsSelected(p)) {
            if (bShift && !bToggledBefore) {
                Remove(m_selection, p);
                m_toggledOff.push_back(p);
                m_bToggled = TRUE;
                Mark(*this, p);
            }
        } else if (!(bShift && Contains(m_toggledOff, p))) {
            m_selection.push_back(p);
            Mark(*this, p);
        }
    }
    if (!bShift) {
        std::vector<CTableCell*> keep;
        for (CTableCell* p : m_selection) {
            if (Contains(m_scratch, p))
                keep.push_back(p);
            else
                Mark(*this, p);
        }
        m_selection.swap(keep);
    }
    m_scratch.clear();
}

// ---------------------------------------------------------------- names

CString CTableLayout::FreeName(const CString& strBase, int nFirst) const
{
    CString name;
    for (int n = nFirst;; ++n) {
        name.Format("%s%d", strBase.GetString(), n);
        if (m_pCtrl->CheckNameAndOrder(name, 0xFFFF, FALSE))
            return name;
    }
}

// ---------------------------------------------------------------- merge and split

BOOL CTableLayout::CanMerge() const { return !m_selection.empty() && IsFilledRectangle(m_selection); }

BOOL CTableLayout::Merge()
{
    m_pCtrl->EndFocusEdit();
    if (!CanMerge())
        return FALSE;
    PushCells(m_selection, LUR_MERGE);
    const CRect r = BoundingRect(m_selection);
    CTableCell* pMerged = m_selection.front()->Clone(2);
    pMerged->m_rect = r;
    pMerged->m_sContent.Empty();
    const std::vector<CTableCell*> gone = m_selection;
    for (CTableCell* p : gone) {
        DetachCell(p);
        delete p;
    }
    m_selection.clear();
    pMerged->Attach(m_pCtrl);
    m_cells.push_back(pMerged);
    AfterChange();
    return TRUE;
}

BOOL CTableLayout::Split(int nRows, int nCols)
{
    m_pCtrl->EndFocusEdit();
    if (nRows < 1 || nRows > 5 || nCols < 1 || nCols > 5)
        return FALSE;
    if (m_selection.empty()) {
        CTableCell* p = HitTest(m_ptUp.x, m_ptUp.y, FALSE);
        if (!p)
            return FALSE;
        m_selection.push_back(p);
    }
    PushCells(m_selection, LUR_SPLIT);
    m_scratch = m_selection;
    m_selection.clear();
    BOOL bDone = TRUE;
    for (CTableCell* p : m_scratch) {
        const CRect rc(p->m_rect);
        const int w = nCols > 1 ? rc.Width() / nCols : rc.Width();
        const int h = nRows > 1 ? rc.Height() / nRows : rc.Height();
        const bool bNarrow = nCols > 1 && w < 2;
        const bool bLow = nRows > 1 && h < 2;
        if (bNarrow || bLow) {
            const char* msg = bNarrow && bLow ? "宽度或高度不够！" : bLow ? "高度不够"
                                                                          : "宽度不够！";
            ::MessageBox(m_pCtrl->GetSafeHwnd(), msg, nullptr, MB_OK | MB_ICONEXCLAMATION);
            bDone = FALSE;
            break;
        }
        for (int j = 0; j < nRows; ++j) {
            for (int i = 0; i < nCols; ++i) {
                CTableCell* pPiece = p->Clone(1);
                pPiece->m_sContent.Empty();
                pPiece->m_rect = RECT{rc.left + i * w, rc.top + j * h, i == nCols - 1 ? rc.right : rc.left + (i + 1) * w, j == nRows - 1 ? rc.bottom : rc.top + (j + 1) * h};
                pPiece->m_sName = FreeName(p->m_sName, i + j * nCols);
                pPiece->Attach(m_pCtrl);
                m_cells.push_back(pPiece);
            }
        }
        DetachCell(p);
        delete p;
    }
    m_scratch.clear();
    AfterChange();
    return bDone;
}

// ---------------------------------------------------------------- bands

namespace {

// The cells of a new band: complete copies of the cells on the line (so the
// band repeats their widths and merges) with a fresh id and name, no near
// line, and no content, code, tip or binding.
void AddBandCells(CTableLayout& layout, const Axis& ax, LONG at, int nSize)
{
    for (CTableCell* e : std::vector<CTableCell*>(layout.m_edgeOn)) {
        CTableCell* p = e->Clone(0);
        p->SetProperty(0, ax.nNearLine);
        p->m_nId = layout.m_pCtrl->NextCellId();
        p->m_rect.*ax.lo = at;
        p->m_rect.*ax.hi = at + nSize;
        p->m_sContent.Empty();
        p->m_mapCode.clear();
        p->m_sTipText.Empty();
        p->m_sDBTable.Empty();
        p->m_byDBKeys = 0;
        p->m_sName = layout.FreeName(e->m_sName, 1);
        p->Attach(layout.m_pCtrl);
        layout.m_cells.push_back(p);
    }
}

// Cells on the line into m_edgeOn, across it into the selection (as a work
// list), beyond it into m_edgeAfter; then moves and stretches by nShift.
void OpenBand(CTableLayout& layout, const Axis& ax, LONG at, int nShift)
{
    for (CTableCell* p : layout.m_cells) {
        const LONG lo = p->m_rect.*ax.lo, hi = p->m_rect.*ax.hi;
        if (hi == at)
            layout.m_edgeOn.push_back(p);
        else if (lo < at && at < hi)
            layout.m_selection.push_back(p);
        else if (lo >= at)
            layout.m_edgeAfter.push_back(p);
    }
    for (CTableCell* p : layout.m_edgeAfter) {
        p->m_rect.*ax.lo += nShift;
        p->m_rect.*ax.hi += nShift;
    }
    for (CTableCell* p : layout.m_selection)
        p->m_rect.*ax.hi += nShift;
}

void RebuildRunState(CTableCtrl& ctrl)
{
    if (ctrl.GetRuntimeState())
        ctrl.UpdateFocusOrder(nullptr);
}

BOOL InsertBand(CTableLayout& layout, const Axis& ax, const CPoint* pPoint)
{
    layout.m_pCtrl->EndFocusEdit();
    const CPoint pt = pPoint ? *pPoint : layout.m_ptUp;
    CTableCell* pAnchor = layout.HitTest(pt.x, pt.y, FALSE);
    if (!pAnchor)
        return FALSE;
    const LONG at = pAnchor->m_rect.*ax.hi;
    layout.MarkSelection();
    layout.ClearWorkLists();
    layout.PushSnapshot();
    OpenBand(layout, ax, at, ax.nBand);
    AddBandCells(layout, ax, at, ax.nBand);
    layout.ClearWorkLists();
    layout.AfterChange();
    layout.SortReadingOrder();
    return TRUE;
}

BOOL AddBands(CTableLayout& layout, const Axis& ax, const char* pszName, int nCount)
{
    layout.m_pCtrl->EndFocusEdit();
    CTableCell* pAnchor = layout.FindCell(pszName);
    if (!pAnchor)
        return FALSE;
    const LONG at = pAnchor->m_rect.*ax.hi;
    layout.MarkSelection();
    layout.ClearWorkLists();
    layout.PushSnapshot();
    if (nCount >= 1) {
        OpenBand(layout, ax, at, ax.nBand * nCount);
        for (int k = 1; k <= nCount; ++k)
            AddBandCells(layout, ax, at + ax.nBand * (k - 1), ax.nBand);
    }
    layout.ClearWorkLists();
    layout.SortReadingOrder();
    RebuildRunState(*layout.m_pCtrl);
    layout.AfterChange();
    return TRUE;
}

BOOL DeleteBand(CTableLayout& layout, const Axis& ax, const CPoint* pPoint, BOOL bConfirm, const char* pszAsk)
{
    layout.m_pCtrl->EndFocusEdit();
    LONG t = 0, b = 0;
    if (pPoint) {
        CTableCell* p = layout.HitTest(pPoint->x, pPoint->y, FALSE);
        if (!p)
            return FALSE;
        t = p->m_rect.*ax.lo;
        b = p->m_rect.*ax.hi;
    } else {
        if (layout.m_selection.empty()) {
            CTableCell* p = layout.HitTest(layout.m_ptUp.x, layout.m_ptUp.y, FALSE);
            if (!p)
                return FALSE;
            layout.m_selection.push_back(p);
        }
        t = layout.m_selection.front()->m_rect.*ax.lo;
        b = layout.m_selection.front()->m_rect.*ax.hi;
        for (const CTableCell* p : layout.m_selection) {
            t = std::min(t, p->m_rect.*ax.lo);
            b = std::max(b, p->m_rect.*ax.hi);
        }
    }
    if (t >= b)
        return FALSE;
    if (bConfirm && ::MessageBox(layout.m_pCtrl->GetSafeHwnd(), pszAsk, "警告", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    layout.MarkSelection();
    layout.m_selection.clear();
    layout.PushSnapshot();
    const LONG d = b - t;
    std::vector<CTableCell*> gone;
    for (CTableCell* p : layout.m_cells) {
        LONG& lo = p->m_rect.*ax.lo;
        LONG& hi = p->m_rect.*ax.hi;
        if (lo >= t && hi <= b) {
            gone.push_back(p);
        } else if (lo >= b) {
            lo -= d;
            hi -= d;
        } else if (hi <= t) {
            // wholly before the band
        } else if (lo <= t && hi > b) {
            hi -= d;
        } else if (lo < t) {
            hi = t;
        } else {
            lo = t;
            hi -= d;
        }
    }
    for (CTableCell* p : gone) {
        layout.DetachCell(p);
        delete p;
    }
    layout.AfterChange();
    layout.ClearSelection();
    layout.SortReadingOrder();
    RebuildRunState(*layout.m_pCtrl);
    return TRUE;
}

}  // namespace

BOOL CTableLayout::InsertRow(const CPoint* pPoint) { return InsertBand(*this, kRows, pPoint); }
BOOL CTableLayout::InsertColumn(const CPoint* pPoint) { return InsertBand(*this, kCols, pPoint); }
BOOL CTableLayout::AddRows(const char* pszName, int nCount) { return AddBands(*this, kRows, pszName, nCount); }
BOOL CTableLayout::AddColumns(const char* pszName, int nCount) { return AddBands(*this, kCols, pszName, nCount); }
BOOL CTableLayout::DeleteRows(const CPoint* pPoint, BOOL bConfirm) { return DeleteBand(*this, kRows, pPoint, bConfirm, "确定要删除行吗？"); }
BOOL CTableLayout::DeleteColumns(const CPoint* pPoint, BOOL bConfirm) { return DeleteBand(*this, kCols, pPoint, bConfirm, "确定要删除选择列吗？"); }

BOOL CTableLayout::DeleteRowOf(const char* pszName)
{
    CTableCell* p = FindCell(pszName);
    if (!p)
        return FALSE;
    MarkSelection();
    m_selection.assign(1, p);
    return DeleteRows(nullptr, FALSE);
}

BOOL CTableLayout::DeleteColumnOf(const char* pszName)
{
    CTableCell* p = FindCell(pszName);
    if (!p)
        return FALSE;
    MarkSelection();
    m_selection.assign(1, p);
    return DeleteColumns(nullptr, FALSE);
}

// ---------------------------------------------------------------- the last row

namespace {

struct LastRow
{
    std::vector<CTableCell*> cells;  // in list order
    CTableCell* pLast = nullptr;     // the last of them in list order
    LONG nTop = 0;
    LONG nHeight = 0;
    BYTE byBottom = 0;  // bottom and right lines of the last row
    BYTE byAbove = 0;   // the same of the row above
    bool bHasAbove = false;
    bool bEven = true;  // every cell of the row equally high
};

LastRow FindLastRow(const std::vector<CTableCell*>& cells)
{
    LastRow row;
    if (cells.empty())
        return row;
    LONG bottom = cells.front()->m_rect.bottom;
    for (const CTableCell* p : cells)
        bottom = std::max(bottom, p->m_rect.bottom);
    for (CTableCell* p : cells)
        if (p->m_rect.bottom == bottom)
            row.cells.push_back(p);
    auto it = std::find_if(cells.rbegin(), cells.rend(), [bottom](const CTableCell* p) { return p->m_rect.bottom == bottom; });
    row.pLast = *it;
    row.nTop = row.pLast->m_rect.top;
    row.nHeight = bottom - row.nTop;
    row.byBottom = OuterByte(row.pLast);
    auto above = std::find_if(it + 1, cells.rend(), [&](const CTableCell* p) { return p->m_rect.bottom == row.nTop; });
    if (above != cells.rend()) {
        row.byAbove = OuterByte(*above);
        row.bHasAbove = true;
    }
    for (const CTableCell* p : row.cells)
        if (p->m_rect.bottom - p->m_rect.top != row.nHeight)
            row.bEven = false;
    return row;
}

}  // namespace

int CTableLayout::AppendRow(const std::vector<CString>* pNames, int nCount)
{
    m_pCtrl->EndFocusEdit();
    MarkSelection();
    m_selection.clear();
    m_scratch.clear();
    LastRow row = FindLastRow(m_cells);
    if (!row.pLast || !row.bEven)
        return 0;
    if (pNames) {
        std::stable_sort(row.cells.begin(), row.cells.end(), [](const CTableCell* a, const CTableCell* b) { return a->m_rect.left < b->m_rect.left; });
        std::vector<BYTE> oldBytes;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            CTableCell* pLeft = row.cells[i];
            oldBytes.push_back(OuterByte(pLeft));
            if (row.bHasAbove)
                SetOuterByte(pLeft, row.byAbove);
            CTableCell* p = CTableCell::ConvertKind(*pLeft, CELLKIND_EDIT, 1);
            if (!p)
                continue;
            p->m_rect.top = row.nTop + row.nHeight;
            p->m_rect.bottom = p->m_rect.top + row.nHeight;
            SetOuterByte(p, row.byBottom);
            p->m_sContent.Empty();
            p->m_sName.Empty();
            if (static_cast<int>(i) < nCount && i < pNames->size()) {
                const CString& name = (*pNames)[i];
                const bool bTakenHere = !name.IsEmpty() && std::any_of(m_scratch.begin(), m_scratch.end(), [&](const CTableCell* q) { return q->m_sName.CompareNoCase(name) == 0; });
                if (bTakenHere || !m_pCtrl->CheckNameAndOrder(name, 0xFFFF, FALSE)) {
                    CString msg;
                    msg.Format("名字 \"%s\" 已经指定给了另外一个单元格。\n请选择一个新名字。", name.GetString());
                    ::MessageBox(m_pCtrl->GetSafeHwnd(), msg, nullptr, MB_OK);
                    delete p;
                    for (CTableCell* q : m_scratch)
                        delete q;
                    m_scratch.clear();
                    for (size_t k = 0; k < oldBytes.size(); ++k)
                        SetOuterByte(row.cells[k], oldBytes[k]);
                    MarkSelection();
                    m_selection.clear();
                    return 0;
                }
                p->m_sName = name;
            }
            m_scratch.push_back(p);
        }
    }
    for (CTableCell* p : m_scratch) {
        p->Attach(m_pCtrl);
        m_cells.push_back(p);
    }
    m_scratch.clear();
    MarkSelection();
    m_selection.clear();
    RebuildRunState(*m_pCtrl);
    AfterChange();
    return nCount & 0xFFFF;
}

int CTableLayout::RemoveRow()
{
    m_pCtrl->EndFocusEdit();
    MarkSelection();
    m_selection.clear();
    const LastRow row = FindLastRow(m_cells);
    if (!row.pLast || !row.bEven)
        return 0;
    const int nCells = static_cast<int>(row.cells.size());
    const CPoint centre = CRect(row.pLast->m_rect).CenterPoint();
    if (!DeleteRows(&centre, FALSE))
        return 0;
    for (CTableCell* p : m_cells)
        if (p->m_rect.bottom == row.nTop)
            SetOuterByte(p, row.byBottom);
    AfterChange();
    return nCells;
}

// ---------------------------------------------------------------- equal sizes

namespace {

BOOL EqualSize(CTableLayout& layout, const Axis& ax)
{
    layout.m_pCtrl->EndFocusEdit();
    layout.m_nScrollX = layout.m_nScrollY = 0;
    std::vector<CTableCell*>& sel = layout.m_selection;
    if (sel.empty())
        return FALSE;
    for (size_t i = 0; i < sel.size(); ++i) {
        for (size_t j = i + 1; j < sel.size(); ++j) {
            const RECT &a = sel[i]->m_rect, &b = sel[j]->m_rect;
            const bool bSame = a.*ax.crossLo == b.*ax.crossLo && a.*ax.crossHi == b.*ax.crossHi;
            const bool bApart = a.*ax.crossHi <= b.*ax.crossLo || b.*ax.crossHi <= a.*ax.crossLo;
            if (!bSame && !bApart) {
                ::MessageBox(layout.m_pCtrl->GetSafeHwnd(), "选择了无效的单元格，可能是其中存在交叉！", nullptr, MB_OK | MB_ICONEXCLAMATION);
                return FALSE;
            }
        }
    }
    layout.PushCells(sel, LUR_CELLS);
    while (!sel.empty()) {
        const CTableCell* pFirst = sel.front();
        const LONG cLo = pFirst->m_rect.*ax.crossLo, cHi = pFirst->m_rect.*ax.crossHi;
        std::vector<CTableCell*> group;
        for (CTableCell* p : sel)
            if (p->m_rect.*ax.crossLo == cLo && p->m_rect.*ax.crossHi == cHi)
                group.push_back(p);
        for (const CTableCell* p : group)
            Remove(sel, p);
        if (!CTableLayout::IsFilledRectangle(group))
            continue;
        const CRect box = CTableLayout::BoundingRect(group);
        const LONG t = box.*ax.lo, b = box.*ax.hi;
        const LONG n = static_cast<LONG>(group.size());
        const LONG base = (b - t) / n, rest = (b - t) % n;
        struct Entry
        {
            CTableCell* p;
            LONG lo, hi;
            bool placed;
        };
        std::vector<Entry> entries;
        for (CTableCell* p : group)
            entries.push_back({p, p->m_rect.*ax.lo, p->m_rect.*ax.hi, false});
        LONG line = t, pos = t;
        size_t left = entries.size();
        while (left > 0) {
            const size_t before = left;
            for (size_t k = 0; k < entries.size(); ++k) {
                Entry& e = entries[k];
                if (e.placed || e.lo != line)
                    continue;
                e.placed = true;
                --left;
                e.p->m_rect.*ax.lo = pos;
                e.p->m_rect.*ax.hi = left == 0 ? b : pos + base + (static_cast<LONG>(k) < rest ? 1 : 0);
                pos = e.p->m_rect.*ax.hi;
                line = e.hi;
            }
            if (left == before)
                break;
        }
    }
    sel.clear();
    layout.AfterChange();
    return TRUE;
}

}  // namespace

BOOL CTableLayout::EqualHeight() { return EqualSize(*this, kRows); }
BOOL CTableLayout::EqualWidth() { return EqualSize(*this, kCols); }

void CTableLayout::NumberTabOrder()
{
    if (m_pCtrl->GetRuntimeState())
        return;
    for (CTableCell* p : m_cells)
        p->m_nOrder = 0;
    m_pCtrl->BuildFocusOrder();
    WORD n = 0;
    for (CTableCell* p : m_focusOrder)
        p->m_nOrder = ++n;
    m_focusOrder.clear();
    m_nFocusIndex = 0;
}
