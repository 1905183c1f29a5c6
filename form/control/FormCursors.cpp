// The form designer's cursors, drawn as pictures in code and kept under
// the form library's module: 207 over a row border (up and down), 401 over
// a column border (left and right), and 240, 241, 237, the frames of the
// corner cursor that cycles while the mouse rests on a corner.
#include <mutex>

#include "MxLibrary.h"
#include "TableCtrl.h"
#include "UiResource.h"

namespace {

constexpr COLORREF kClear = RGB(0, 128, 128);
constexpr int kSize = 32;

// A line drawn black on a white outline, so it shows on any form.
void Stroke(CDC& dc, const POINT* pts, int n)
{
    for (int pass = 0; pass < 2; ++pass) {
        CPen pen(PS_SOLID, pass ? 1 : 3, pass ? RGB(0, 0, 0) : RGB(255, 255, 255));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(pts[0].x, pts[0].y);
        for (int i = 1; i < n; ++i)
            dc.LineTo(pts[i].x, pts[i].y);
        dc.SelectObject(old);
    }
}

// A double arrow from a to b with heads of 4 pixels, and the border bar.
void DoubleArrow(CDC& dc, POINT a, POINT b, bool bar)
{
    const int dx = b.x > a.x ? 1 : b.x < a.x ? -1
                                             : 0;
    const int dy = b.y > a.y ? 1 : b.y < a.y ? -1
                                             : 0;
    const POINT line[] = {a, b};
    Stroke(dc, line, 2);
    // Heads: two short strokes back from each end, across the shaft.
    const POINT ha[] = {{a.x + 4 * dx - 4 * dy, a.y + 4 * dy + 4 * dx}, a, {a.x + 4 * dx + 4 * dy, a.y + 4 * dy - 4 * dx}};
    const POINT hb[] = {{b.x - 4 * dx - 4 * dy, b.y - 4 * dy + 4 * dx}, b, {b.x - 4 * dx + 4 * dy, b.y - 4 * dy - 4 * dx}};
    Stroke(dc, ha, 3);
    Stroke(dc, hb, 3);
    if (bar) {
        const POINT mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const POINT across[] = {{mid.x - 7 * dy, mid.y - 7 * dx}, {mid.x + 7 * dy, mid.y + 7 * dx}};
        Stroke(dc, across, 2);
    }
}

void PaintRowBorder(CDC& dc, int, int) { DoubleArrow(dc, POINT{16, 6}, POINT{16, 26}, true); }
void PaintColumnBorder(CDC& dc, int, int) { DoubleArrow(dc, POINT{6, 16}, POINT{26, 16}, true); }
void PaintCornerBoth(CDC& dc, int, int)
{
    DoubleArrow(dc, POINT{16, 6}, POINT{16, 26}, false);
    DoubleArrow(dc, POINT{6, 16}, POINT{26, 16}, false);
}
void PaintCornerDown(CDC& dc, int, int) { DoubleArrow(dc, POINT{8, 8}, POINT{24, 24}, false); }
void PaintCornerUp(CDC& dc, int, int) { DoubleArrow(dc, POINT{24, 8}, POINT{8, 24}, false); }

}  // namespace

HCURSOR CTableCtrl::LoadFormCursor(UINT nID)
{
    static std::once_flag once;
    static HINSTANCE module = nullptr;
    std::call_once(once, [] {
        module = MX_THIS_MODULE();
        const POINT hot{16, 16};
        mx::ui::AddCursorPainter(module, FORMCURSOR_ROW, kSize, kSize, kClear, hot, &PaintRowBorder);
        mx::ui::AddCursorPainter(module, FORMCURSOR_COLUMN, kSize, kSize, kClear, hot, &PaintColumnBorder);
        mx::ui::AddCursorPainter(module, FORMCURSOR_CORNER1, kSize, kSize, kClear, hot, &PaintCornerBoth);
        mx::ui::AddCursorPainter(module, FORMCURSOR_CORNER2, kSize, kSize, kClear, hot, &PaintCornerDown);
        mx::ui::AddCursorPainter(module, FORMCURSOR_CORNER3, kSize, kSize, kClear, hot, &PaintCornerUp);
    });
    return ::LoadCursor(module, MAKEINTRESOURCE(nID));
}
