// The reconciliation's pictures of this module, drawn in code: the tool-bar
// pictures of 启用 (814: a green tick on a ledger), 反启用 (856: the ledger
// crossed out) and 汇总 (266: a summing sign), the small button beside the
// balances (812), the bank counter beside the account choices (976), the
// "已启用" stamp of an enabled setup (1111) and the tabs' pad (1416).
#include "DC.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

// Registers seven bitmap painters for this module, so these pictures are drawn with GDI calls at
// run time. Constructing g_register does all the registering, each painter filed under the module
// handle and a picture number with its width and height. The painters capture nothing and work
// only on the DC and size passed to them. They share the colours below and the helpers Line,
// Ledger and Label.
constexpr COLORREF kInk = RGB(30, 44, 40);
constexpr COLORREF kGreen = RGB(28, 128, 72);
constexpr COLORREF kRed = RGB(196, 40, 32);
constexpr COLORREF kPaper = RGB(250, 247, 236);

// The old pen goes back before the local one is destroyed, since GDI does not delete an object
// still selected into a DC. LineTo leaves out its end point: a thin line from x 4 to 11 paints 4
// to 10.
void Line(CDC& dc, int x1, int y1, int x2, int y2, COLORREF c, int w = 1)
{
    CPen pen(PS_SOLID, w, c);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectObject(old);
}

// The paper is inset one pixel in the ink rectangle, which leaves the frame. The grey rules fall
// at y 5, 8 and 11.
void Ledger(CDC& dc)
{
    dc.FillSolidRect(2, 1, 11, 14, kInk);
    dc.FillSolidRect(3, 2, 9, 12, kPaper);
    for (int y = 5; y <= 11; y += 3)
        Line(dc, 4, y, 11, y, RGB(150, 150, 150));
}

// DT_VCENTER takes effect only together with DT_SINGLELINE, so the text has to stay on one line.
void Label(CDC& dc, const char* text, CRect rc, int height, COLORREF c, int weight)
{
    CFont font;
    font.CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(c);
    dc.DrawText(text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(old);
}

const struct CRegister
{
    CRegister()
    {
        HMODULE h = MX_THIS_MODULE();
        mx::ui::AddBitmapPainter(h, 814, 16, 16, [](CDC& dc, int, int) {
            Ledger(dc);
            Line(dc, 6, 10, 9, 13, kGreen, 2);
            Line(dc, 9, 13, 15, 5, kGreen, 2);
        });
        mx::ui::AddBitmapPainter(h, 856, 16, 16, [](CDC& dc, int, int) {
            Ledger(dc);
            Line(dc, 4, 4, 14, 14, kRed, 2);
            Line(dc, 14, 4, 4, 14, kRed, 2);
        });
        mx::ui::AddBitmapPainter(h, 266, 16, 16, [](CDC& dc, int, int) {
            Line(dc, 3, 2, 13, 2, kInk, 2);
            Line(dc, 3, 2, 9, 8, kInk, 2);
            Line(dc, 9, 8, 3, 14, kInk, 2);
            Line(dc, 3, 14, 13, 14, kInk, 2);
        });
        mx::ui::AddBitmapPainter(h, 812, 12, 12, [](CDC& dc, int, int) {
            dc.FillSolidRect(0, 0, 12, 12, RGB(212, 208, 200));
            // Two dots, at x 3 and 8.
            for (int x = 3; x <= 8; x += 5)
                dc.FillSolidRect(x, 5, 2, 2, kInk);
        });
        mx::ui::AddBitmapPainter(h, 976, 64, 56, [](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(0, 0, cx, cy, kPaper);
            const POINT roof[] = {{4, 18}, {cx / 2, 4}, {cx - 4, 18}};
            CBrush brush(RGB(230, 244, 236));
            CBrush* ob = dc.SelectObject(&brush);
            dc.Polygon(roof, 3);
            dc.SelectObject(ob);
            // Four pillars start at x 10, 23, 36 and 49. With cy 56 each is 24 high and ends at y
            // 46, one pixel above the base at 47.
            for (int k = 0; k < 4; ++k)
                dc.FillSolidRect(10 + k * 13, 22, 6, cy - 32, kGreen);
            dc.FillSolidRect(2, cy - 9, cx - 4, 6, kInk);
            Label(dc, "对帐", CRect(0, 5, cx, 18), 11, kInk, 700);
        });
        mx::ui::AddBitmapPainter(h, 1111, 72, 40, [](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
            CPen pen(PS_SOLID, 3, kRed);
            CPen* op = dc.SelectObject(&pen);
            // The hollow brush keeps RoundRect from filling the inside, so only the red frame is
            // drawn.
            CBrush* ob = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
            dc.RoundRect(2, 2, cx - 2, cy - 2, 12, 12);
            dc.SelectObject(ob);
            dc.SelectObject(op);
            Label(dc, "已启用", CRect(0, 0, cx, cy), 18, kRed, 700);
        });
        mx::ui::AddBitmapPainter(h, 1416, 96, 22, [](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(0, 0, cx, cy, RGB(230, 244, 236));
            Line(dc, 0, cy - 1, cx, cy - 1, kGreen);
            Line(dc, 0, 0, 0, cy, kGreen);
            Line(dc, cx - 1, 0, cx - 1, cy, kGreen);
            Line(dc, 0, 0, cx, 0, kGreen, 2);
        });
    }
} g_register;

}  // namespace
