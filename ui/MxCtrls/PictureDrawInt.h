// Private to MxCtrls: the few drawing strokes that the tool-bar pictures and
// the launcher images are made of, each selecting and restoring its own pen
// and brush.
#pragma once

#include <initializer_list>

#include "DC.h"

namespace mxpic {

// The outline colour every picture shares.
inline constexpr COLORREF kInk = RGB(40, 48, 80);

inline void Line(CDC& dc, int x1, int y1, int x2, int y2, COLORREF c, int w = 1)
{
    CPen pen(PS_SOLID, w, c);
    CPen* op = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectObject(op);
}

// A filled rectangle with a one-pixel edge; round > 0 rounds its corners.
inline void Box(CDC& dc, int l, int t, int r, int b, COLORREF fill, COLORREF edge, int round = 0)
{
    CPen pen(PS_SOLID, 1, edge);
    CBrush br(fill);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&br);
    if (round)
        dc.RoundRect(l, t, r, b, round, round);
    else
        dc.Rectangle(l, t, r, b);
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

inline void Disc(CDC& dc, int l, int t, int r, int b, COLORREF fill, COLORREF edge)
{
    CPen pen(PS_SOLID, 1, edge);
    CBrush br(fill);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&br);
    dc.Ellipse(l, t, r, b);
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

inline void Poly(CDC& dc, std::initializer_list<POINT> pts, COLORREF fill, COLORREF edge)
{
    CPen pen(PS_SOLID, 1, edge);
    CBrush br(fill);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&br);
    dc.Polygon(pts.begin(), static_cast<int>(pts.size()));
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

}  // namespace mxpic
