// The shape of the table: inserting, deleting, swapping and copying rows and
// columns, column widths, per-row colours, images and host data, per-column
// host data. Each operation rebuilds the flat cell array at most once.
#include <algorithm>

#include "GridCellsInt.h"

using namespace gridcells;

// ---- rows ------------------------------------------------------------------

// After the table shrank: no fixed count, current cell or scroll origin
// stays past the last row or column (-1 when none is left).
void CQuadrilleCtrl::ClampToTable()
{
    m_nFixedRowCount = std::min(m_nFixedRowCount, m_nRowCount);
    m_nFixedColCount = std::min(m_nFixedColCount, m_nColCount);
    if (m_nCurrentRow >= m_nRowCount)
        m_nCurrentRow = m_nRowCount - 1;
    if (m_nCurrentCol >= m_nColCount)
        m_nCurrentCol = m_nColCount - 1;
    m_nCurrentMinRow = std::max(std::min(m_nCurrentMinRow, m_nRowCount - 1), m_nFixedRowCount);
    m_nCurrentMinCol = std::max(std::min(m_nCurrentMinCol, m_nColCount - 1), m_nFixedColCount);
}

BOOL CQuadrilleCtrl::InsertRow(LONG lRowAfter, LONG lInsertCount)
{
    if (m_bExternalData || lInsertCount <= 0 || lRowAfter < -1)
        return FALSE;
    if ((m_nRowCount > 0 && lRowAfter >= m_nRowCount) || (m_nRowCount == 0 && lRowAfter > 0))
        return FALSE;
    const LONG nAt = lRowAfter == -1 ? m_nRowCount : lRowAfter + 1;
    if (m_nColCount > 0) {
        const size_t nCols = static_cast<size_t>(m_nColCount);
        const size_t nOld = static_cast<size_t>(m_nRowCount) * nCols, nAdded = static_cast<size_t>(lInsertCount) * nCols;
        const size_t nFrom = static_cast<size_t>(nAt) * nCols;
        if (m_ppCells && nOld + nAdded <= m_nCellCapacity) {
            std::copy_backward(m_ppCells + nFrom, m_ppCells + nOld, m_ppCells + nOld + nAdded);
            std::fill(m_ppCells + nFrom, m_ppCells + nFrom + nAdded, nullptr);
        } else {
            // Room for half as many rows again: a grid filled a row at a time
            // copies its cells a few times in all, not once a row.
            const size_t nCapacity = std::max(nOld + nAdded, nOld + nOld / 2);
            LPSTR* ppNew = AllocCells(nCapacity);
            if (m_ppCells) {
                std::copy(m_ppCells, m_ppCells + nFrom, ppNew);
                std::copy(m_ppCells + nFrom, m_ppCells + nOld, ppNew + nFrom + nAdded);
            }
            delete[] m_ppCells;
            m_ppCells = ppNew;
            m_nCellCapacity = nCapacity;
        }
    }
    m_rows.insert(m_rows.begin() + std::min<LONG>(nAt, static_cast<LONG>(m_rows.size())), static_cast<size_t>(lInsertCount), NewRow());
    m_nRowCount += lInsertCount;
    InvalidateControl();
    return TRUE;
}

// The fixed-row count and the current row never stay past the last row
// (the current row is -1 when no rows are left).
BOOL CQuadrilleCtrl::DeleteRow(LONG lStartLine, LONG lLineNum)
{
    if (m_bExternalData || !m_ppCells || lStartLine < 0 || lStartLine >= m_nRowCount)
        return FALSE;
    LONG nEnd;
    if (lLineNum == -1 || lLineNum > m_nRowCount - lStartLine)
        nEnd = m_nRowCount;
    else if (lLineNum >= 1)
        nEnd = lStartLine + lLineNum;
    else
        return FALSE;
    for (LONG r = lStartLine; r < nEnd; ++r)
        for (LONG c = 0; c < m_nColCount; ++c)
            FreeCell(r, c);
    const size_t nCols = static_cast<size_t>(m_nColCount);
    std::copy(m_ppCells + static_cast<size_t>(nEnd) * nCols, m_ppCells + static_cast<size_t>(m_nRowCount) * nCols,
              m_ppCells + static_cast<size_t>(lStartLine) * nCols);
    const LONG nGone = nEnd - lStartLine;
    m_nRowCount -= nGone;
    if (m_nRowCount == 0 || m_nColCount == 0) {
        delete[] m_ppCells;
        m_ppCells = nullptr;
        m_nCellCapacity = 0;
    }
    const auto first = m_rows.begin() + std::min<LONG>(lStartLine, static_cast<LONG>(m_rows.size()));
    m_rows.erase(first, m_rows.begin() + std::min<LONG>(nEnd, static_cast<LONG>(m_rows.size())));
    ClampToTable();
    if (m_nCurrentRow >= 0 && m_nCurrentRow < static_cast<LONG>(m_rows.size()))
        m_rows[static_cast<size_t>(m_nCurrentRow)].bSelected = TRUE;
    m_rcDropButton.SetRectEmpty();
    InvalidateControl();
    return TRUE;
}

BOOL CQuadrilleCtrl::SwapRow(LONG lRow1, LONG lRow2)
{
    if (m_bExternalData || !m_ppCells || lRow1 == lRow2 || lRow1 < 0 || lRow2 < 0 || lRow1 >= m_nRowCount || lRow2 >= m_nRowCount)
        return FALSE;
    for (LONG c = 0; c < m_nColCount; ++c)
        std::swap(Cell(lRow1, c), Cell(lRow2, c));
    std::swap(m_rows[static_cast<size_t>(lRow1)], m_rows[static_cast<size_t>(lRow2)]);
    InvalidateControl();
    return TRUE;
}

// BLOB and PIC cells copy the host's handle value; the grid frees neither.
BOOL CQuadrilleCtrl::CopyRowToRow(LONG lRowTo, LONG lRowFrom)
{
    if (m_bExternalData || !m_ppCells || lRowTo == lRowFrom || lRowTo < 0 || lRowFrom < 0 || lRowTo >= m_nRowCount || lRowFrom >= m_nRowCount)
        return FALSE;
    for (LONG c = 0; c < m_nColCount; ++c) {
        FreeCell(lRowTo, c);
        LPSTR src = Cell(lRowFrom, c);
        if (IsHandleColumn(c))
            Cell(lRowTo, c) = src;
        else if (src && *src)
            Cell(lRowTo, c) = DupText(src);
    }
    InvalidateControl();
    return TRUE;
}

// ---- columns ----------------------------------------------------------------

BOOL CQuadrilleCtrl::InsertColumn(LONG lColAfter, LONG lInsertCount)
{
    if (m_bExternalData || lInsertCount <= 0 || lColAfter < -1)
        return FALSE;
    if ((m_nColCount > 0 && lColAfter >= m_nColCount) || (m_nColCount == 0 && lColAfter > 0))
        return FALSE;
    const LONG nAt = lColAfter == -1 ? std::max<LONG>(m_nColCount - 1, 0) : lColAfter;
    const LONG nNewCols = m_nColCount + lInsertCount;
    if (m_nRowCount > 0) {
        LPSTR* ppNew = AllocCells(static_cast<size_t>(m_nRowCount) * static_cast<size_t>(nNewCols));
        for (LONG r = 0; r < m_nRowCount; ++r) {
            for (LONG c = 0; c < m_nColCount; ++c)
                ppNew[r * nNewCols + (c < nAt ? c : c + lInsertCount)] = m_ppCells ? Cell(r, c) : nullptr;
        }
        delete[] m_ppCells;
        m_ppCells = ppNew;
        m_nCellCapacity = static_cast<size_t>(m_nRowCount) * static_cast<size_t>(nNewCols);
    }
    m_fields.insert(m_fields.begin() + nAt, static_cast<size_t>(lInsertCount), GridField());
    m_nColCount = nNewCols;
    DeriveWidthsFromTitle(FALSE);
    InvalidateControl();
    return TRUE;
}

BOOL CQuadrilleCtrl::DeleteColumn(LONG lStartColumn, LONG lColumnCount)
{
    if (m_bExternalData || !m_ppCells || lStartColumn < 0 || lStartColumn >= m_nColCount)
        return FALSE;
    if (lColumnCount == 0 || lColumnCount < -1)
        return FALSE;
    const LONG nEnd = (lColumnCount == -1 || lColumnCount > m_nColCount - lStartColumn) ? m_nColCount : lStartColumn + lColumnCount;
    const LONG nGone = nEnd - lStartColumn;
    const LONG nNewCols = m_nColCount - nGone;
    LPSTR* ppNew = AllocCells(static_cast<size_t>(m_nRowCount) * static_cast<size_t>(nNewCols));
    for (LONG r = 0; r < m_nRowCount; ++r) {
        for (LONG c = 0; c < m_nColCount; ++c) {
            if (c >= lStartColumn && c < nEnd)
                FreeCell(r, c);
            else
                ppNew[r * nNewCols + (c < lStartColumn ? c : c - nGone)] = Cell(r, c);
        }
    }
    delete[] m_ppCells;
    m_ppCells = ppNew;
    m_nCellCapacity = static_cast<size_t>(m_nRowCount) * static_cast<size_t>(nNewCols);
    for (LONG c = lStartColumn; c < nEnd; ++c)
        FreeFieldTexts(m_fields[static_cast<size_t>(c)]);
    m_fields.erase(m_fields.begin() + lStartColumn, m_fields.begin() + nEnd);
    m_nColCount = nNewCols;
    ClampToTable();
    DeriveWidthsFromTitle(FALSE);
    InvalidateControl();
    return TRUE;
}

BOOL CQuadrilleCtrl::SwapColumn(LONG lColumn1, LONG lColumn2)
{
    if (m_bExternalData || !m_ppCells || lColumn1 == lColumn2 || lColumn1 < 0 || lColumn2 < 0 || lColumn1 >= m_nColCount || lColumn2 >= m_nColCount)
        return FALSE;
    for (LONG r = 0; r < m_nRowCount; ++r)
        std::swap(Cell(r, lColumn1), Cell(r, lColumn2));
    std::swap(m_fields[static_cast<size_t>(lColumn1)], m_fields[static_cast<size_t>(lColumn2)]);
    InvalidateControl();
    return TRUE;
}

// The texts move by the destination's type rules no further: cells are
// copied as stored. A handle travels only between handle columns.
BOOL CQuadrilleCtrl::CopyColToCol(LONG lColTo, LONG lColFrom)
{
    if (m_bExternalData || !m_ppCells || lColTo == lColFrom || lColTo < 0 || lColFrom < 0 || lColTo >= m_nColCount || lColFrom >= m_nColCount)
        return FALSE;
    const BOOL bFromHandle = IsHandleColumn(lColFrom);
    const BOOL bToHandle = IsHandleColumn(lColTo);
    for (LONG r = 0; r < m_nRowCount; ++r) {
        FreeCell(r, lColTo);
        LPSTR src = Cell(r, lColFrom);
        if (bFromHandle || bToHandle)
            Cell(r, lColTo) = (bFromHandle && bToHandle) ? src : nullptr;
        else if (src && *src)
            Cell(r, lColTo) = DupText(src);
    }
    InvalidateControl();
    return TRUE;
}

// ---- widths -----------------------------------------------------------------

BOOL CQuadrilleCtrl::SetColumnWidth(LONG lCol, LONG lWidth)
{
    if (lWidth < 0)
        return FALSE;
    if (lCol < 0 || lCol >= m_nColCount) {
        InvalidateControl();
        return FALSE;
    }
    GridField& field = m_fields[static_cast<size_t>(lCol)];
    ShiftTitleForColumnWidth(lCol, lWidth - field.nWidth);
    field.nWidth = lWidth;
    InvalidateControl();
    return TRUE;
}

LONG CQuadrilleCtrl::GetColumnWidth(LONG lCol) const
{
    if (lCol < 0 || lCol >= m_nColCount)
        return -1;
    return m_fields[static_cast<size_t>(lCol)].nWidth;
}

// ---- row and column data ------------------------------------------------------

namespace {

// The record of a row, or null when the row is outside or has none (the
// host's rows before they were counted).
template <class Rows> auto RowAt(Rows& rows, LONG nCount, LONG lRow) -> decltype(&rows[0])
{
    if (lRow < 0 || lRow >= nCount || lRow >= static_cast<LONG>(rows.size()))
        return nullptr;
    return &rows[static_cast<size_t>(lRow)];
}

}  // namespace

BOOL CQuadrilleCtrl::SetRowTextColor(LONG lRow, OLE_COLOR lIndex)
{
    GridRow* pRow = RowAt(m_rows, m_nRowCount, lRow);
    if (!pRow)
        return FALSE;
    pRow->crRowText = lIndex;
    InvalidateControl();
    return TRUE;
}

BOOL CQuadrilleCtrl::SetRowBackColor(LONG lRow, OLE_COLOR crColor)
{
    GridRow* pRow = RowAt(m_rows, m_nRowCount, lRow);
    if (!pRow)
        return FALSE;
    pRow->crRowBack = crColor;
    InvalidateControl();
    return TRUE;
}

LONG CQuadrilleCtrl::SetRowImageIndex(LONG lRow, LONG lIndex)
{
    GridRow* pRow = RowAt(m_rows, m_nRowCount, lRow);
    if (!pRow)
        return -1;
    const LONG nOld = pRow->nImage;
    const LONG nImages = m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0;
    pRow->nImage = lIndex >= nImages ? nImages - 1 : lIndex;
    return nOld;
}

LONG CQuadrilleCtrl::SetRowData(LONG lRow, LONG dwRowData)
{
    GridRow* pRow = RowAt(m_rows, m_nRowCount, lRow);
    if (!pRow)
        return -1;
    const LONG nOld = pRow->lRowData;
    pRow->lRowData = dwRowData;
    return nOld;
}

LONG CQuadrilleCtrl::GetRowData(LONG lRow) const
{
    const GridRow* pRow = RowAt(m_rows, m_nRowCount, lRow);
    return pRow ? pRow->lRowData : -1;
}

LONG CQuadrilleCtrl::SetColData(LONG lCol, LONG dwColData)
{
    if (lCol < 0 || lCol >= m_nColCount)
        return -1;
    const LONG nOld = m_fields[static_cast<size_t>(lCol)].lColData;
    m_fields[static_cast<size_t>(lCol)].lColData = dwColData;
    return nOld;
}

LONG CQuadrilleCtrl::GetColData(LONG lCol) const
{
    if (lCol < 0 || lCol >= m_nColCount)
        return -1;
    return m_fields[static_cast<size_t>(lCol)].lColData;
}
