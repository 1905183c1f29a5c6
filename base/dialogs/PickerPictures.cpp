// The faces of the small view buttons beside the fields that open a picker
// (a magnifier on a raised face: up, pressed, focused, disabled), drawn in
// code and found by the names "VIEWU", "VIEWD", "VIEWF" and "VIEWX": a push
// button captioned "VIEW" shows them (the date faces "DATEU" … come from the
// login library).
#include "DC.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

constexpr UINT kViewPictures = 23161;  // up, down, focused, disabled

void PaintView(CDC& dc, int cx, int cy, int state)
{
    static const COLORREF face[] = {RGB(236, 233, 216), RGB(200, 196, 180), RGB(255, 240, 200), RGB(236, 233, 216)};
    const COLORREF ink = state == 3 ? RGB(160, 160, 160) : RGB(0, 0, 128);
    dc.FillSolidRect(0, 0, cx, cy, face[state]);
    CRect edge(0, 0, cx, cy);
    dc.DrawEdge(&edge, state == 1 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    CPen pen(PS_SOLID, 1, ink);
    CPen* old = dc.SelectObject(&pen);
    dc.SelectStockObject(NULL_BRUSH);
    const int o = state == 1 ? 1 : 0;
    dc.Ellipse(4 + o, 3 + o, cx - 6 + o, cy - 5 + o);
    dc.MoveTo(cx - 8 + o, cy - 7 + o);
    dc.LineTo(cx - 3 + o, cy - 2 + o);
    dc.SelectObject(old);
}

const struct Register
{
    Register()
    {
        HINSTANCE h = MX_THIS_MODULE();
        static const char* const kNames[] = {"VIEWU", "VIEWD", "VIEWF", "VIEWX"};
        for (int s = 0; s < 4; ++s) {
            mx::ui::AddBitmapPainter(h, kViewPictures + s, 21, 20, [s](CDC& dc, int cx, int cy) { PaintView(dc, cx, cy, s); });
            mx::ui::AddBitmapName(h, kNames[s], kViewPictures + s);
        }
    }
} kRegister;

}  // namespace
