// The ordered cell set of one report band.
#include "ReportBand.h"

#include <algorithm>

namespace mx::grid {

GridTitleCell* CReportBand::GetAt(int i) const
{
    return i >= 0 && i < GetCount() ? m_cells[static_cast<size_t>(i)].get() : nullptr;
}

GridTitleCell* CReportBand::Find(std::string_view name) const
{
    for (const auto& c : m_cells)
        if (CellText(c->szName, sizeof c->szName) == name)
            return c.get();
    return nullptr;
}

// Compares addresses, not names, so two cells with the same name are still told apart.
int CReportBand::IndexOf(const GridTitleCell* pCell) const
{
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].get() == pCell)
            return static_cast<int>(i);
    return -1;
}

GridTitleCell* CReportBand::Append(std::unique_ptr<GridTitleCell> cell)
{
    m_cells.push_back(std::move(cell));
    return m_cells.back().get();
}

GridTitleCell* CReportBand::InsertAt(int nIndex, std::unique_ptr<GridTitleCell> cell)
{
    // An index out of range is moved to the nearest end: with three cells, 9 appends at 3 and -2
    // inserts at 0.
    const int at = std::clamp(nIndex, 0, GetCount());
    return m_cells.insert(m_cells.begin() + at, std::move(cell))->get();
}

std::unique_ptr<GridTitleCell> CReportBand::Detach(const GridTitleCell* pCell)
{
    const int i = IndexOf(pCell);
    if (i < 0)
        return nullptr;
    // The record must be moved out before erase, which would otherwise free it; only the emptied
    // slot is then removed.
    auto out = std::move(m_cells[static_cast<size_t>(i)]);
    m_cells.erase(m_cells.begin() + i);
    return out;
}

void CReportBand::RemoveAll() { m_cells.clear(); }

void CReportBand::Resize(int n)
{
    // A negative count is treated as 0 and empties the band. Without this the cast to size_t would
    // turn it into a huge number.
    const size_t want = static_cast<size_t>(std::max(n, 0));
    if (m_cells.size() > want)
        m_cells.resize(want);
    while (m_cells.size() < want)
        m_cells.push_back(std::make_unique<GridTitleCell>());
}

}  // namespace mx::grid
