// Title edges, bottom-line cells and the title's response to column widths.
#include "TitleLayout.h"

#include <algorithm>

#include "UndoHistory.h"

namespace mx::grid {

bool IsBottomLineCell(const CReportBand& title, const GridTitleCell& cell)
{
    return cell.rcCell.bottom == title.m_nHeight;
}

void CollectTitleEdges(const CReportBand& title, std::vector<LONG>& edges)
{
    edges.clear();
    auto has = [&edges](LONG v) { return std::find(edges.begin(), edges.end(), v) != edges.end(); };
    for (int i = 0; i < title.GetCount(); ++i) {
        const GridTitleCell& c = *title.GetAt(i);
        if (!IsBottomLineCell(title, c))
            continue;
        const bool rightKnown = has(c.rcCell.right);
        if (!has(c.rcCell.left))
            edges.push_back(c.rcCell.left);
        if (!rightKnown)
            edges.push_back(c.rcCell.right);
    }
}

void SortTitleEdges(std::vector<LONG>& edges) { std::sort(edges.begin(), edges.end()); }

std::vector<LONG> TitleEdgeWidths(const CReportBand& title)
{
    std::vector<LONG> edges;
    CollectTitleEdges(title, edges);
    SortTitleEdges(edges);
    std::vector<LONG> widths;
    for (size_t i = 1; i < edges.size(); ++i)
        widths.push_back(edges[i] - edges[i - 1]);
    return widths;
}

void CollectBottomLineCells(const CReportBand& title, std::vector<CRect>& list)
{
    list.clear();
    for (int i = 0; i < title.GetCount(); ++i) {
        const GridTitleCell& c = *title.GetAt(i);
        if (IsBottomLineCell(title, c))
            list.emplace_back(c.rcCell);
    }
    std::stable_sort(list.begin(), list.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
}

void RecordOldRect(UndoRecord* pending, const GridTitleCell& cell)
{
    if (pending)
        pending->SetAt(GetCellName(cell), cell.rcCell);
}

bool ShiftTitleCells(CReportBand& title, LONG x, LONG nColumnWidth, LONG delta, UndoRecord* pending)
{
    bool changed = false;
    for (int i = 0; i < title.GetCount(); ++i) {
        GridTitleCell& c = *title.GetAt(i);
        RECT& r = c.rcCell;
        if (r.left >= x) {
            RecordOldRect(pending, c);
            if (r.left == x && r.right == r.left && nColumnWidth == 0) {
                r.right += delta;
            } else {
                r.left += delta;
                r.right += delta;
            }
            changed = true;
        } else if (r.right >= x && nColumnWidth != 0) {
            RecordOldRect(pending, c);
            r.right += delta;
            if (r.right < r.left)
                r.left = r.right;
            changed = true;
        }
    }
    return changed;
}

}  // namespace mx::grid
