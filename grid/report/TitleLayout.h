// Keeping a multi-level title and the columns in step: the column edges that
// the title's bottom line gives, and the moves of title cells when a column
// is resized. Pure functions over a band, so the control and its tests share
// one implementation.
#pragma once

#include <vector>

#include "MxExport.h"
#include "MxGeometry.h"
#include "ReportBand.h"

struct UndoRecord;

namespace mx::grid {

// A cell lies on the bottom line when its bottom equals the title height.
MX_API bool IsBottomLineCell(const CReportBand& title, const GridTitleCell& cell);
// The distinct left and right edges of the bottom-line cells, unsorted: a
// cell adds its left edge unless present, then its right edge unless it was
// present before the left edge was added.
MX_API void CollectTitleEdges(const CReportBand& title, std::vector<LONG>& edges);
MX_API void SortTitleEdges(std::vector<LONG>& edges);
// The widths between sorted edges: n edges give n - 1 widths.
MX_API std::vector<LONG> TitleEdgeWidths(const CReportBand& title);
// The bottom-line cells' rectangles, by left edge ascending.
MX_API void CollectBottomLineCells(const CReportBand& title, std::vector<CRect>& list);
// Moves and stretches title cells for a column whose right edge is at x and
// whose width (before the change) is nColumnWidth, about to change by delta.
// When pending is given, each changed cell's old rectangle is recorded under
// its name before its first change. True when a cell changed.
MX_API bool ShiftTitleCells(CReportBand& title, LONG x, LONG nColumnWidth, LONG delta, UndoRecord* pending);
// Records a cell's rectangle in a pending geometry record (first change only).
MX_API void RecordOldRect(UndoRecord* pending, const GridTitleCell& cell);

}  // namespace mx::grid
