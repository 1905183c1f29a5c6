// The grid-data blob of the table: layout and cell texts written and a
// parsed blob applied (the parser, which checks every count and length, is
// in grid/automation). BLOB and PIC cells travel as empty cells.
#include <cstring>

#include "GridCellsInt.h"
#include "GridStore.h"
#include "TitleBlob.h"

using namespace mxgrid::store;

HGLOBAL CQuadrilleCtrl::GetGridData() const
{
    CByteWriter w;
    w.Dword(0);
    w.Dword(kVersion);
    const bool bBound = m_pRecordBinding != nullptr;
    // A bound grid sends its layout with a row count of 0, and the cell loop below is skipped to
    // match, so the parser expects no cell data.
    w.Dword(bBound ? 0 : DWORD(m_nRowCount));
    w.Dword(DWORD(m_nColCount));
    for (const GridField& f : m_fields) {
        w.Dword(DWORD(f.nWidth));
        w.Word(WORD(f.nType));
        w.Dword(f.dwFlags);
        w.Counted(f.pszDateFormat ? f.pszDateFormat : "");
        w.Counted(f.pszCurrencyMark ? f.pszCurrencyMark : "");
    }
    if (!bBound && m_ppCells)
        for (LONG r = 0; r < m_nRowCount; ++r)
            for (LONG c = 0; c < m_nColCount; ++c) {
                // Two dwords, a length and a handle, because the parser reads both for BLOB and
                // PIC columns.
                if (IsHandleColumn(c)) {
                    // A handle names a block of this process only: no data.
                    w.Dword(0);
                    w.Dword(0);
                    continue;
                }
                const char* text = Cell(r, c);
                // An entry without text goes out as length 0, the same as an empty text.
                const size_t n = text ? std::strlen(text) : 0;
                w.Dword(DWORD(n));
                w.Bytes(text, n);
            }
    // A grid with no rows and no columns gives 16 bytes, so the length becomes 12.
    w.PatchLength(0);
    return mx::grid::BytesToGlobal(w.Out());
}

void CQuadrilleCtrl::ApplyGridData(const GridDataBlob& blob)
{
    // In DB grid mode the grid keeps its own size, and the loop below covers just the columns that
    // both sides have.
    if (!m_bDBGridMode) {
        SetRowCount(LONG(blob.R));
        SetColCount(LONG(blob.K));
    }
    for (size_t c = 0; c < blob.columns.size() && LONG(c) < m_nColCount; ++c) {
        const GridDataBlob::Column& d = blob.columns[c];
        GridField& f = m_fields[c];
        f.nWidth = d.nWidth;
        f.nType = d.nType;
        f.dwFlags = d.dwFlags;
        // The older form carries no format texts, so the column's present ones stay.
        if (blob.bCurrent) {
            gridcells::SetFieldText(f.pszDateFormat, d.dateFormat.empty() ? nullptr : d.dateFormat.c_str());
            gridcells::SetFieldText(f.pszCurrencyMark, d.currencyMark.empty() ? nullptr : d.currencyMark.c_str());
        }
    }
    // The grid must have exactly the blob's size by now, as the index below is computed from the
    // grid's column count.
    if (m_bDBGridMode || !blob.bCells || m_bExternalData || !m_ppCells || LONG(blob.R) != m_nRowCount ||
        LONG(blob.K) != m_nColCount)
        return;
    for (LONG r = 0; r < m_nRowCount; ++r)
        for (LONG c = 0; c < m_nColCount; ++c) {
            // The old text is released before the entry is overwritten; DupText then gives the
            // grid a heap copy of its own.
            FreeCell(r, c);
            const std::string& text = blob.cells[size_t(r) * size_t(m_nColCount) + size_t(c)];
            if (!IsHandleColumn(c) && !text.empty())
                Cell(r, c) = gridcells::DupText(text.c_str());
        }
    SetModifiedFlag();
    InvalidateControl();
}

void CQuadrilleCtrl::SetGridData(HGLOBAL hGridData)
{
    if (!hGridData || GlobalSize(hGridData) <= 7)
        return;
    GridDataBlob blob;
    if (ParseGridDataBlob(mx::grid::GlobalToBytes(hGridData), blob))
        ApplyGridData(blob);
    // Reached whether or not the blob parsed, so the caller must not use the handle after this.
    GlobalFree(hGridData);
}
