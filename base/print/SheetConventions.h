// The conventions the result windows' sheets share: the heading band, where
// the pointer turns heading drags off (a band of pixels from the sheet's top
// and left edges, each window its distances), and the mark of a reconciled
// row (the row filled with pattern 10 in light green), read back from the
// fill of its first cell.
#pragma once

#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

class CVCF1;

namespace mx::sheet {

// The pointer is over the headings when it is fewer than nTop pixels from
// the top or fewer than nLeft from the left edge.
struct CHeadingBand
{
    LONG nTop;
    LONG nLeft;
};
// The journals and books (34, 38) and the reconciliation windows (31, 38).
inline constexpr CHeadingBand kBookHeadings{34, 38};
inline constexpr CHeadingBand kReconciliationHeadings{31, 38};

MX_API bool OverHeadings(LONG x, LONG y, const CHeadingBand& band);
// Heading drags (the sheet's selection switch) off over the band, on elsewhere.
MX_API void HeadingDragFollowsPointer(CVCF1& sheet, LONG x, LONG y, const CHeadingBand& band);

// The fill of a reconciled row and of one that is not.
inline constexpr short kReconciledPattern = 10;
inline constexpr LONG kReconciledColour = 0xC8FFD7;
// Marks (or unmarks) row r across columns 1..nCols.
MX_API void MarkReconciled(CVCF1& sheet, LONG nRow, LONG nCols, bool bReconciled);
// Whether the row carries the mark (pattern 10 in its first cell).
MX_API bool IsReconciled(CVCF1& sheet, LONG nRow);

// The sheet's in-cell editor while one is open: its descendant window of
// class "Edit" (class names match without case); null when none is open.
// Windows that accept only some keys in a cell subclass it.
MX_API HWND InCellEditor(HWND hSheet);

}  // namespace mx::sheet
