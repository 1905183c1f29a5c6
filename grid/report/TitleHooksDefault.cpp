// What the table operations ask of the title until the report cells answer:
// no title cells, so no column edges, nothing to shift and no designer keys.
// The report cells replace this file with their own definitions.
#include <algorithm>

#include "QuadrilleCtrl.h"

void CQuadrilleCtrl::CollectTitleEdges(std::vector<LONG>& edges) const
{
    edges.clear();
}

void CQuadrilleCtrl::SortTitleEdges(std::vector<LONG>& edges) const
{
    std::sort(edges.begin(), edges.end());
}

void CQuadrilleCtrl::ShiftTitleForColumnWidth(LONG, LONG) {}

BOOL CQuadrilleCtrl::OnDesignerChar(UINT)
{
    return FALSE;
}

BOOL CQuadrilleCtrl::GetTitleCaptionReaching(LONG, CString*) const
{
    return FALSE;
}
