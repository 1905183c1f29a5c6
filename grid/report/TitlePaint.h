// Painters of report cells on a CDC: one title cell, one foot cell, the
// selection handles, and the title and foot bands of the screen with their
// design-mode separators. The control supplies the geometry of its last
// layout in a ReportPaintContext; print preview and printing call the
// single-cell painters with their own shift and scale.
#pragma once

#include <vector>

#include "DC.h"
#include "MxExport.h"
#include "MxGeometry.h"
#include "ReportBand.h"

namespace mx::grid {

struct ReportPaintContext
{
    CRect rcClient;
    int nBorder = 0;       // B: 2 with the three-dimensional border
    LONG nScroll = 0;      // S: scrolled widths, hidden columns not counted
    LONG nFootScroll = 0;  // S': the same with hidden columns counted
    bool bFixedColumns = false;
    LONG nFixedWidth = 0;     // F: summed widths of the non-hidden fixed columns
    bool bDesign = false;     // GridTitleEditable
    COLORREF crGridBack = 0;  // GridBackColor
};

// The drawing format of foot cells: dwAlign plus word break and edit-control
// line breaking.
inline constexpr UINT kFootTextFormat = 0x2010;
inline constexpr COLORREF kPrimaryHandleColor = RGB(255, 0, 0);

// One title (or page) cell. With preview the rectangle is moved by (-dx, 0),
// else by (B - dx, B); then every coordinate, width and the font height is
// multiplied by scale. pRegion, when given, receives the final rectangle.
MX_API void DrawTitleCell(const GridTitleCell& cell, CDC& dc, int dx, float scale, bool preview, CRgn* pRegion,
                          int nBorder);
// One foot cell, its y measured upward from rcClip's bottom edge.
MX_API void DrawFootCell(const GridTitleCell& cell, CDC& dc, int dx, const CRect& rcClip, float scale, bool preview,
                         CRgn* pRegion, int nBorder);
// Eight 4 by 4 squares on the corners and edge middles of a drawn rectangle.
MX_API void DrawCellHandles(const CRect& rcDrawn, CDC& dc, bool primary);
// The screen rectangles of a title and of a foot cell at shift dx.
MX_API CRect TitleCellScreenRect(const GridTitleCell& cell, int dx, int nBorder);
MX_API CRect FootCellScreenRect(const GridTitleCell& cell, int dx, const CRect& rcClip, int nBorder);
// A design-mode separator: a dash-dot line across the client broken by a
// centred text.
MX_API void DrawBandSeparator(CDC& dc, int y, const CRect& rcClient, const char* pszText);

MX_API void DrawTitleBand(const CReportBand& title, const std::vector<GridTitleCell*>& selection, CDC& dc,
                          const ReportPaintContext& ctx);
MX_API void DrawFootBand(const CReportBand& foot, const std::vector<GridTitleCell*>& selection, CDC& dc,
                         const ReportPaintContext& ctx);

}  // namespace mx::grid
