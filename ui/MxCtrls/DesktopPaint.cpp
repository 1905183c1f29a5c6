// The picture desktops' drawing strokes.
#include "DesktopPaint.h"

#include <string_view>

#include "MxCodePage.h"

namespace mxdesk {

// Paints simple strokes on a device context: blended bands, shapes with their own pen and brush,
// text and the two corner pictures. The functions keep no state between calls. Those that select a
// pen, brush or font put the old one back before their own is destroyed, but the text colour and
// background mode stay changed after Text.
void Blend(CDC& dc, int l, int t, int r, int b, COLORREF top, COLORREF bottom)
{
    const int h = b - t > 0 ? b - t : 1;
    for (int y = t; y < b; y += 2) {
        const int k = y - t;
        // A channel going from 100 to 200 over a height of 50 gets 100 + 100 * 10 / 50 = 120 in
        // the band 10 pixels down.
        auto mix = [&](int a, int z) { return a + (z - a) * k / h; };
        dc.FillSolidRect(l, y, r - l, 2,
                         RGB(mix(GetRValue(top), GetRValue(bottom)), mix(GetGValue(top), GetGValue(bottom)),
                             mix(GetBValue(top), GetBValue(bottom))));
    }
}

void Shape(CDC& dc, COLORREF fill, COLORREF edge, int width, const std::function<void()>& draw)
{
    CPen pen(PS_SOLID, width, edge);
    CBrush brush(fill);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    draw();
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

void Text(CDC& dc, const char* text, CRect rc, int height, COLORREF colour, int weight, const char* face, UINT format)
{
    LOGFONT lf{};
    // A negative height asks for the character height, without the internal leading.
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::string_view f(face);
    // copy writes no terminator; the zeroed LOGFONT and the byte held back provide it.
    f.copy(lf.lfFaceName, mx::CutLength(f, sizeof lf.lfFaceName - 1));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    dc.DrawText(text, -1, &rc, format);
    dc.SelectObject(old);
}

void PaintCorner(CDC& dc, int cx, int cy, bool close, COLORREF back, COLORREF ink)
{
    dc.FillSolidRect(0, 0, cx, cy, back);
    CPen pen(PS_SOLID, 2, ink);
    CPen* op = dc.SelectObject(&pen);
    if (close) {
        dc.MoveTo(4, 3);
        dc.LineTo(cx - 4, cy - 3);
        dc.MoveTo(cx - 4, 3);
        dc.LineTo(4, cy - 3);
    } else {
        dc.MoveTo(3, cy - 4);
        dc.LineTo(cx - 3, cy - 4);
    }
    dc.SelectObject(op);
}

}  // namespace mxdesk
