// The layout model: the cell list and its work lists, a new form's grid and
// names, lookups, hit tests and the geometry of cell lists.
#include "TableLayout.h"

#include <algorithm>

#include "TableCell.h"
#include "TableCtrl.h"

namespace {

constexpr int kMaxNewCells = 10000;

}  // namespace

CTableLayout::CTableLayout(CTableCtrl* pCtrl) : m_pCtrl(pCtrl) {}

CTableLayout::~CTableLayout() { DeleteAll(); }

void CTableLayout::DeleteAll()
{
    m_undo.DeleteAll();
    m_redo.DeleteAll();
    DeleteAllCells();
}

void CTableLayout::ClearWorkLists()
{
    m_selection.clear();
    m_edgeAfter.clear();
    m_edgeOn.clear();
    m_scratch.clear();
}

void CTableLayout::DeleteAllCells()
{
    // The pointers and lists that refer to cells without owning them are emptied before the cells
    // are freed, so none is left dangling.
    m_pFocusCell = nullptr;
    m_pDownCell = nullptr;
    m_focusOrder.clear();
    m_nFocusIndex = 0;
    m_radioCells.clear();
    ClearWorkLists();
    m_toggledOff.clear();
    m_ptToggle = CPoint(-1, -1);
    std::vector<CTableCell*> cells;
    // m_cells is already empty while the cells are destroyed, so code reached from a destructor
    // cannot walk over freed ones.
    cells.swap(m_cells);
    for (CTableCell* p : cells)
        delete p;
}

void CTableLayout::Reset(BOOL bKeepUndo)
{
    // Editing has to end while the focus cell still exists; without a window this step is skipped.
    if (m_pCtrl && m_pCtrl->GetSafeHwnd())
        m_pCtrl->EndFocusEdit();
    m_pFocusCell = nullptr;
    if (!bKeepUndo) {
        m_undo.DeleteAll();
        m_redo.DeleteAll();
    }
    DeleteAllCells();
    m_nScrollX = m_nScrollY = 0;
    m_nFormRight = m_nFormBottom = 0;
}

CString CTableLayout::CellAddress(int nRow, int nCol)
{
    // Bijective base 26: A..Z, AA..AZ, BA.., the usual spreadsheet columns.
    std::string letters;
    // Column 27 starts with n = 28: 27 % 26 = 1 gives B, then n = 1 gives A in front, so row 2
    // yields "AB3". A negative column counts as column A.
    for (int n = std::max(nCol, 0) + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    CString s;
    s.Format("%s%d", letters.c_str(), nRow + 1);
    return s;
}

CString CTableLayout::NewFormName(int nRow, int nCol)
{
    // The two branches number rows differently: row 0 is "A0" in the first column but "AA1" in
    // column 26.
    if (nCol >= 26)
        return CellAddress(nRow, nCol);
    CString s;
    s.Format("%c%d", 'A' + nCol, nRow);
    return s;
}

void CTableLayout::CreateForm(int nRows, int nCols)
{
    // Dividing instead of multiplying avoids overflow, and nCols is known to be at least 1 by
    // then. For 3 columns the limit is 10000 / 3 = 3333 rows. A refused call leaves the existing
    // form untouched, as Reset comes later.
    if (nRows < 1 || nCols < 1 || nRows > kMaxNewCells / nCols)
        return;
    Reset(FALSE);
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nCols; ++c) {
            // Neighbours share their border coordinate: row 1, column 2 gives left 180, top 30,
            // right 270, bottom 60.
            const RECT rect{LAYOUT_CELL_WIDTH * c, LAYOUT_CELL_HEIGHT * r, LAYOUT_CELL_WIDTH * (c + 1), LAYOUT_CELL_HEIGHT * (r + 1)};
            const int nId = m_pCtrl->NextCellId();
            CTableCell* p = CTableCell::CreateKind(CELLKIND_EDIT, m_pCtrl, nId, CString(), rect);
            if (!p)
                return;
            if (r == nRows - 1)
                p->SetProperty(1, CPI_BW_BOTTOM);
            if (c == nCols - 1)
                p->SetProperty(1, CPI_BW_RIGHT);
            p->m_sName = NewFormName(r, c);
            // The cell limit keeps this at 9999 or less, so it fits a WORD.
            p->m_nOrder = static_cast<WORD>(r * nCols + c);
            m_cells.push_back(p);
        }
    }
    UpdateExtent();
    m_bModified = TRUE;
    m_nUndoDepth = m_nSavedDepth = 0;
}

// ---------------------------------------------------------------- cells

void CTableLayout::AddCell(CTableCell* pCell)
{
    if (!pCell)
        return;
    pCell->m_pCtrl = m_pCtrl;
    m_cells.push_back(pCell);
}

void CTableLayout::DetachCell(CTableCell* pCell)
{
    // One cell may stand in several of these lists at once, so all seven are searched. Afterwards
    // the caller owns the cell and has to delete it or put it back.
    for (std::vector<CTableCell*>* list : {&m_cells, &m_selection, &m_edgeAfter, &m_edgeOn, &m_radioCells, &m_scratch, &m_focusOrder})
        list->erase(std::remove(list->begin(), list->end(), pCell), list->end());
    if (m_pFocusCell == pCell)
        m_pFocusCell = nullptr;
    if (m_pDownCell == pCell)
        m_pDownCell = nullptr;
    // Also covers an order that has become empty, where the index returns to 0.
    if (m_nFocusIndex >= static_cast<int>(m_focusOrder.size()))
        m_nFocusIndex = 0;
}

void CTableLayout::ReplaceCell(CTableCell* pOld, CTableCell* pNew)
{
    // Swapping in place keeps the cell's position, selection and focus. pNew must be a different
    // object, because pOld is deleted at the end.
    for (std::vector<CTableCell*>* list : {&m_cells, &m_selection, &m_edgeAfter, &m_edgeOn, &m_radioCells, &m_scratch, &m_focusOrder})
        std::replace(list->begin(), list->end(), pOld, pNew);
    if (m_pFocusCell == pOld)
        m_pFocusCell = pNew;
    if (m_pDownCell == pOld)
        m_pDownCell = pNew;
    delete pOld;
}

int CTableLayout::IndexOf(const CTableCell* pCell) const
{
    auto it = std::find(m_cells.begin(), m_cells.end(), pCell);
    return it == m_cells.end() ? -1 : static_cast<int>(it - m_cells.begin());
}

CTableCell* CTableLayout::FindCell(const char* pszName) const
{
    // An empty name finds nothing, so cells without a name cannot match. Otherwise case is ignored
    // and the first match in list order wins.
    if (!pszName || !*pszName)
        return nullptr;
    for (CTableCell* p : m_cells)
        if (p->m_sName.CompareNoCase(pszName) == 0)
            return p;
    return nullptr;
}

// ---------------------------------------------------------------- geometry

CTableCell* CTableLayout::HitTest(int x, int y, BOOL bClient) const
{
    if (bClient) {
        // Client points are form points plus the scroll position: with a scroll of -50, client x
        // 10 is form x 60.
        x -= m_nScrollX;
        y -= m_nScrollY;
    }
    for (CTableCell* p : m_cells)
        if (p->HitTest(x, y))
            return p;
    return nullptr;
}

WORD CTableLayout::HitEdge(int x, int y, int* pEdgeX, int* pEdgeY) const
{
    x -= m_nScrollX;
    y -= m_nScrollY;
    for (const CTableCell* p : m_cells) {
        const WORD code = p->HitTestEdge(x, y);
        if (code == CELLEDGE_NONE)
            continue;
        // A border that is not part of the hit is reported as 0; the others are turned back into
        // client coordinates. When no cell reports an edge, both outputs stay unchanged.
        if (pEdgeX)
            *pEdgeX = code == CELLEDGE_BOTTOM ? 0 : p->m_rect.right + m_nScrollX;
        if (pEdgeY)
            *pEdgeY = code == CELLEDGE_RIGHT ? 0 : p->m_rect.bottom + m_nScrollY;
        return code;
    }
    return CELLEDGE_NONE;
}

CRect CTableLayout::BoundingRect(const std::vector<CTableCell*>& cells)
{
    if (cells.empty())
        return CRect(0, 0, 0, 0);
    // Starts from a real cell rather than from zero, so a group away from the origin gets its true
    // left and top.
    CRect r(cells.front()->m_rect);
    for (const CTableCell* p : cells) {
        r.left = std::min<LONG>(r.left, p->m_rect.left);
        r.top = std::min<LONG>(r.top, p->m_rect.top);
        r.right = std::max<LONG>(r.right, p->m_rect.right);
        r.bottom = std::max<LONG>(r.bottom, p->m_rect.bottom);
    }
    return r;
}

BOOL CTableLayout::IsFilledRectangle(const std::vector<CTableCell*>& cells)
{
    // Compares areas, which is conclusive only while the cells do not overlap. Two 90 x 30 cells
    // side by side give 5400 = 180 x 30; three in an L give 8100 against 180 x 60 = 10800. An
    // empty list returns TRUE, 0 against 0.
    const CRect r = BoundingRect(cells);
    long long area = 0;
    for (const CTableCell* p : cells)
        area += static_cast<long long>(p->m_rect.right - p->m_rect.left) * (p->m_rect.bottom - p->m_rect.top);
    return area == static_cast<long long>(r.Width()) * r.Height();
}

CPoint CTableLayout::TopLeftCorner(const std::vector<CTableCell*>& cells) { return BoundingRect(cells).TopLeft(); }

CPoint CTableLayout::BottomRightCorner(const std::vector<CTableCell*>& cells) { return BoundingRect(cells).BottomRight(); }

void CTableLayout::SortReadingOrder()
{
    std::stable_sort(m_cells.begin(), m_cells.end(), [](const CTableCell* a, const CTableCell* b) {
        // Tops are compared exactly, so a cell one pixel lower sorts after all cells of the row
        // above it, even if it lies further left.
        if (a->m_rect.top != b->m_rect.top)
            return a->m_rect.top < b->m_rect.top;
        return a->m_rect.left < b->m_rect.left;
    });
}

void CTableLayout::UpdateExtent()
{
    // The extent is the outermost right and bottom coordinate, not a width: a single cell from 20
    // to 110 gives 110. Without cells it is 0.
    const CRect r = BoundingRect(m_cells);
    m_nFormRight = r.right;
    m_nFormBottom = r.bottom;
}
