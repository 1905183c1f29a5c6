// Report cells drawn straight onto a printer page: title and page cells
// (PrintTitleCell) and foot cells (PrintFootCell). Cell geometry is in screen
// pixels and becomes printer pixels with the two devices' resolutions; the
// page engine passes the page's shift and the printable strip.
#pragma once

#include "DC.h"
#include "GridTitleCell.h"
#include "MxExport.h"
#include "MxGeometry.h"

namespace mx::grid {

// Screen and printer resolutions (logical pixels per inch).
struct MX_API PrintScale
{
    int sx = 96, sy = 96;
    int px = 96, py = 96;
    int X(int v) const;  // screen to printer, horizontally (MulDiv)
    int Y(int v) const;
    int ScreenX(int v) const;  // printer to screen
    int ScreenY(int v) const;
};

// The resolutions of the screen and of a printer DC.
MX_API PrintScale MakePrintScale(CDC& printerDC);
// The cell's font with its height converted to the printer.
MX_API LOGFONT PrinterFont(const LOGFONT& lf, const PrintScale& k);

// dx: the page's shift in screen pixels; rcClip: the printable strip in
// printer pixels, which bounds the cell horizontally (its background; the
// borders and text keep the cell's whole converted place). A foot cell's
// y counts upward from rcClip's bottom.
MX_API void PrintTitleCell(const GridTitleCell& cell, CDC& dc, int dx, const CRect& rcClip, const PrintScale& k);
MX_API void PrintFootCell(const GridTitleCell& cell, CDC& dc, int dx, const CRect& rcClip, const PrintScale& k);

}  // namespace mx::grid
