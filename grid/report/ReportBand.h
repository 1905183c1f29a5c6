// CReportBand: one ordered set of report cells (title, foot, page head or
// page foot) with its height. The band owns its records; a record's address
// stays valid while it is in the band, and Detach hands it to a new owner
// (the undo history keeps cells taken out of a band).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "GridTitleCell.h"
#include "MxExport.h"

namespace mx::grid {

class MX_API CReportBand
{
public:
    CReportBand() = default;
    CReportBand(const CReportBand&) = delete;
    CReportBand& operator=(const CReportBand&) = delete;

    int GetCount() const { return static_cast<int>(m_cells.size()); }
    bool IsEmpty() const { return m_cells.empty(); }
    GridTitleCell* GetAt(int i) const;
    // The first cell, in set order, whose name equals lpszName byte for byte.
    GridTitleCell* Find(std::string_view name) const;
    // Position of a cell of this band, -1 when it is not in it.
    int IndexOf(const GridTitleCell* pCell) const;
    bool Contains(const GridTitleCell* pCell) const { return IndexOf(pCell) >= 0; }

    // Appends (or inserts at nIndex, clamped) a record the band then owns.
    GridTitleCell* Append(std::unique_ptr<GridTitleCell> cell);
    GridTitleCell* InsertAt(int nIndex, std::unique_ptr<GridTitleCell> cell);
    // Takes a cell out of the band without freeing it; null when absent.
    std::unique_ptr<GridTitleCell> Detach(const GridTitleCell* pCell);
    // Frees every record.
    void RemoveAll();
    // Makes the band exactly n records long: existing records are kept in
    // order, missing ones appended zeroed, surplus ones freed from the end.
    void Resize(int n);

    LONG m_nHeight = 0;

private:
    std::vector<std::unique_ptr<GridTitleCell>> m_cells;
};

}  // namespace mx::grid
