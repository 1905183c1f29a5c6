// The column layout of a report: columns measured in the base font, fitted
// to the printable width by shrinking and growing the font, placed by the
// table position, or spread over horizontal pages with the fixed columns
// repeated; and the queue of column alignments.
#pragma once

#include "DC.h"
#include "MxExport.h"

namespace mx::lite {

// Library-wide state of the layout (one copy per process).
struct LayoutState
{
    int bShrinkToFit = 1;
    const int* pFixedCols = nullptr;
    int nFallbackSize = 0;
};
MX_API LayoutState& Layout();

MX_API int LayoutColumns(CDC* pDC, char** ppTitles, int nCount, const int* pWidths, int nWidthMode);
MX_API int FitColumns(CDC* pDC, char** ppTitles, int nCount, const int* pWidths, int* pOut1, int* pOut2,
                      int nWidthMode);
MX_API int PlaceColumns(char** ppTitles, int nCount, const int* pChars, int nTotal, const int* pWidths);
MX_API int SplitColumns(CDC* pDC);
// Applies the queued alignments to the columns of horizontal page 0; the
// queue is emptied only when bClear is set.
MX_API void ApplyColumnAligns(bool bClear);
MX_API void ClearColumnAligns();

}  // namespace mx::lite
