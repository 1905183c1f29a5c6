// CGridLayout computes, from the table model and a text height, everything a
// paint of the grid needs and the input reads afterwards: body and data area,
// the scroll-bar decision and parts, the thumbs, the visible rows, the
// scroll-back rules and the last painted row and column, into GridLayout.
#pragma once

#include "QuadrilleCtrl.h"

class MX_API CGridLayout
{
public:
    // Lays the grid out in rcClient. Like the paint it normalises the model
    // first (no fixed rows or columns without rows or columns, the scroll
    // origin never inside the fixed part) and scrolls back so that no empty
    // space is left after the last row or column; the result goes to
    // grid.m_layout, which is then marked painted.
    static void Compute(CQuadrilleCtrl& grid, const CRect& rcClient, LONG nTextHeight, LONG nScrollSize);

    // Width a column takes on screen: hidden columns take none.
    static LONG ColumnWidth(const CQuadrilleCtrl& grid, LONG lCol);

    // The rectangle of a scrolled data cell as the paint fills it (right
    // capped at the data area), or empty when the cell is not on screen.
    static CRect DataCellRect(const CQuadrilleCtrl& grid, LONG lRow, LONG lCol);

    // The button square of a cell of an ENUM (kind 0), FONT or COLOR (kind 1)
    // column: at the cell's right end, the row height + 1 wide, clipped to the
    // data area. Empty for the other types or an invisible cell.
    static CRect ButtonRect(const CQuadrilleCtrl& grid, LONG lRow, LONG lCol, LONG* pnKind = nullptr);

    // The scroll-bar part under a point (a GridHitPart), or -1. Thumbs and
    // tracks come before the bars and arrows that hold them.
    static int HitPart(const GridLayout& lay, CPoint pt);

    // The size of the grid's scroll bars: the system's thumb width.
    static LONG SystemScrollSize();
};
