// The pictures of the entry window's buttons that the base module does not
// draw (void, renumber, reversal, lines, frequent vouchers, the four page
// arrows, balance, calculator, cash flow, conversion mode, digit lines, the
// transfer voucher's confirmation): our
// own 16 x 16 drawings, registered for this module.
#include <functional>

#include "CertificWindowInt.h"
#include "DC.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

const COLORREF kInk = RGB(40, 40, 40);
const COLORREF kPaper = RGB(255, 255, 240);
const COLORREF kBlue = RGB(40, 96, 200);
const COLORREF kRed = RGB(200, 40, 40);
const COLORREF kGreen = RGB(32, 150, 64);

// Draws one straight stroke. The old pen goes back into the DC before the local pen is destroyed,
// since GDI must not lose a pen that is still selected. LineTo leaves out the end point, so a thin
// line from x 5 to x 11 colours 5 to 10.
void Line(CDC& dc, int x1, int y1, int x2, int y2, COLORREF c, int w = 1)
{
    CPen pen(PS_SOLID, w, c);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectObject(old);
}

// Rectangle leaves out its right and bottom edges: l 3, r 13 covers pixels 3 to 12. Pen and brush
// are both put back before they are destroyed.
void Box(CDC& dc, int l, int t, int r, int b, COLORREF fill, COLORREF edge)
{
    CPen pen(PS_SOLID, 1, edge);
    CBrush brush(fill);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    dc.Rectangle(l, t, r, b);
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

// The common ground of the voucher pictures, with grey text lines at y 4, 7 and 10. It must be
// drawn first, because its fill covers whatever is already there.
void Sheet(CDC& dc)
{
    Box(dc, 3, 1, 13, 15, kPaper, kInk);
    for (int y = 4; y < 13; y += 3)
        Line(dc, 5, y, 11, y, RGB(150, 150, 170));
}

// Polygon closes the triangle itself, so three corners are enough. The optional bar stands on the
// side the tip points to.
void Arrow(CDC& dc, bool left, bool bar)
{
    CPen pen(PS_SOLID, 1, kBlue);
    CBrush brush(kBlue);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    const POINT l[] = {{11, 3}, {11, 13}, {5, 8}};
    const POINT r[] = {{5, 3}, {5, 13}, {11, 8}};
    dc.Polygon(left ? l : r, 3);
    dc.SelectObject(ob);
    dc.SelectObject(op);
    if (bar)
        Box(dc, left ? 2 : 12, 3, left ? 4 : 14, 14, kBlue, kBlue);
}

struct CPicture
{
    UINT nID;
    std::function<void(CDC&)> paint;
};

// Each painter joins its strokes with the comma operator, which runs them from left to right, so
// later strokes lie on top of the sheet.
const CPicture kPictures[] = {
    {405, [](CDC& dc) { Sheet(dc), Line(dc, 3, 3, 13, 13, kRed, 2), Line(dc, 13, 3, 3, 13, kRed, 2); }},
    {13436, [](CDC& dc) { Sheet(dc), Line(dc, 6, 6, 10, 6, kBlue, 2), Line(dc, 6, 10, 10, 10, kBlue, 2); }},
    {408, [](CDC& dc) { Sheet(dc), Line(dc, 5, 8, 11, 8, kRed, 2); }},
    {406, [](CDC& dc) { Sheet(dc), Line(dc, 8, 5, 8, 12, kGreen, 2), Line(dc, 5, 8, 12, 8, kGreen, 2); }},
    {407, [](CDC& dc) { Sheet(dc), Line(dc, 5, 8, 12, 8, kRed, 2); }},
    {963, [](CDC& dc) { Sheet(dc), Box(dc, 8, 8, 15, 15, RGB(255, 230, 150), kInk); }},
    {194, [](CDC& dc) { Arrow(dc, true, true); }},
    {193, [](CDC& dc) { Arrow(dc, true, false); }},
    {189, [](CDC& dc) { Arrow(dc, false, false); }},
    {169, [](CDC& dc) { Arrow(dc, false, true); }},
    {411, [](CDC& dc) { Line(dc, 3, 8, 7, 12, kGreen, 2), Line(dc, 7, 12, 13, 3, kGreen, 2); }},
    {413, [](CDC& dc) { Line(dc, 2, 6, 14, 6, kInk), Line(dc, 8, 2, 8, 14, kInk), Line(dc, 4, 13, 12, 13, kInk); }},
    {812,
     [](CDC& dc) {
         Box(dc, 3, 1, 13, 15, RGB(200, 200, 210), kInk);
         Box(dc, 5, 3, 11, 6, RGB(220, 255, 220), kInk);
         // The keys: y runs 8, 10, 12 and x runs 5, 8, which gives six solid squares of 2 x 2
         // pixels.
         for (int y = 8; y <= 12; y += 2)
             for (int x = 5; x <= 10; x += 3)
                 Box(dc, x, y, x + 2, y + 2, kInk, kInk);
     }},
    {230, [](CDC& dc) { Line(dc, 2, 12, 6, 6, kGreen, 2), Line(dc, 6, 6, 10, 10, kGreen, 2), Line(dc, 10, 10, 14, 3, kGreen, 2); }},
    {1217, [](CDC& dc) { Line(dc, 3, 5, 13, 5, kBlue, 2), Line(dc, 13, 11, 3, 11, kRed, 2); }},
    {281,
     [](CDC& dc) {
         for (int x = 3; x <= 13; x += 2)
             Line(dc, x, 3, x, 13, RGB(128, 128, 128));
     }},
};

}  // namespace

namespace mx::certific {

void RegisterToolPictures()
{
    for (const CPicture& p : kPictures) {
        // The painter outlives this loop, so the lambda holds its own copy of the function instead
        // of a reference to the loop variable.
        const auto paint = p.paint;
        mx::ui::AddBitmapPainter(MX_THIS_MODULE(), p.nID, 16, 16, [paint](CDC& dc, int cx, int cy) {
            // Only the background follows cx and cy; the drawings use fixed coordinates for 16 x
            // 16. The fill comes first so that it does not wipe out the picture.
            dc.FillSolidRect(0, 0, cx, cy, RGB(236, 233, 216));
            paint(dc);
        });
    }
}

}  // namespace mx::certific
