// The strokes the picture desktops' pictures are drawn with: a vertical
// blend, a filled shape with its own pen and brush, a line of text in a
// face and height, and the close and minimise corner pictures.
#pragma once

#include <functional>

#include "DC.h"

namespace mxdesk {

// A vertical blend from the top to the bottom colour, in bands of two pixels.
MX_API void Blend(CDC& dc, int l, int t, int r, int b, COLORREF top, COLORREF bottom);
// Runs draw with a solid pen of the width and edge colour and a brush of the
// fill selected, and restores the old ones.
MX_API void Shape(CDC& dc, COLORREF fill, COLORREF edge, int width, const std::function<void()>& draw);
// The text in the face at the pixel height and weight, transparent.
MX_API void Text(CDC& dc, const char* text, CRect rc, int height, COLORREF colour, int weight = 400,
                 const char* face = "黑体", UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE);
// The close picture (a cross) or the minimise picture (a bar) in ink on back.
MX_API void PaintCorner(CDC& dc, int cx, int cy, bool close, COLORREF back, COLORREF ink);

}  // namespace mxdesk
