// The shell's pictures: the desktop backgrounds (the plain one and the one
// of the "Vesk" edition), the close and minimise pictures, the application
// icon, the input-method icon and the mark of the active input method.
#include "DC.h"
#include "DesktopPaint.h"
#include "ErpPicturesInt.h"
#include "ErpResource.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

constexpr COLORREF kInk = RGB(22, 64, 58);
constexpr COLORREF kJade = RGB(40, 132, 112);
constexpr COLORREF kCream = RGB(250, 246, 230);
constexpr COLORREF kCopper = RGB(204, 120, 52);

using mxdesk::Blend;
using mxdesk::Shape;
using mxdesk::Text;

// The desktop: a jade sky over a cream desk with an abacus and a stack of
// ledgers on the left, and the panel on which the command images sit.
void PaintBackground(CDC& dc, int cx, int cy, bool edition)
{
    Blend(dc, 0, 0, cx, cy / 2, kInk, kJade);
    Blend(dc, 0, cy / 2, cx, cy, kJade, RGB(214, 232, 222));
    dc.FillSolidRect(0, 112, cx, 2, kCopper);
    // The abacus on the left: a frame, seven rods and their beads.
    Shape(dc, RGB(120, 72, 40), RGB(80, 44, 20), 2, [&] { dc.Rectangle(150, 150, 390, 280); });
    dc.FillSolidRect(156, 156, 228, 118, RGB(236, 222, 196));
    dc.FillSolidRect(156, 192, 228, 4, RGB(120, 72, 40));
    for (int rod = 0; rod < 7; ++rod) {
        const int x = 174 + rod * 32;
        dc.FillSolidRect(x - 1, 156, 2, 118, RGB(110, 80, 50));
        for (int b = 0; b < 2; ++b)
            Shape(dc, kCopper, RGB(140, 70, 20), 1, [&] { dc.Ellipse(x - 11, 160 + b * 14, x + 11, 172 + b * 14); });
        for (int b = 0; b < 4; ++b)
            Shape(dc, RGB(60, 40, 30), RGB(30, 20, 10), 1,
                  [&] { dc.Ellipse(x - 11, 206 + b * 16, x + 11, 218 + b * 16); });
    }
    // Ledgers stacked on the right.
    const COLORREF covers[] = {RGB(150, 40, 40), RGB(30, 80, 140), RGB(40, 110, 60)};
    for (int i = 0; i < 3; ++i) {
        const int t = 170 + i * 36;
        Shape(dc, covers[i], RGB(30, 30, 30), 1, [&] { dc.Rectangle(430 + i * 10, t, 680 - i * 10, t + 32); });
        dc.FillSolidRect(444 + i * 10, t + 9, 222 - i * 20, 14, kCream);
    }
    Shape(dc, RGB(232, 244, 238), RGB(150, 196, 180), 2, [&] { dc.RoundRect(146, 336, 736, 540, 20, 20); });
    Text(dc, "总帐管理", CRect(40, 26, 760, 84), 46, RGB(255, 255, 255), 700);
    Text(dc, edition ? "Vesk 网络版  ·  凭证、帐簿、出纳与期末处理" : "凭证、帐簿、出纳与期末处理", CRect(40, 80, 760, 108),
         18, RGB(214, 240, 230));
    Text(dc, "请选择要进入的功能", CRect(146, 300, 736, 330), 18, RGB(255, 255, 255), 700);
}

// The icon: a jade ledger with a copper clasp.
void PaintIcon(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, kInk);
    Shape(dc, kJade, kCream, 2, [&] { dc.Rectangle(6, 4, cx - 6, cy - 4); });
    for (int y = 10; y < cy - 8; y += 5)
        dc.FillSolidRect(11, y, cx - 22, 1, kCream);
    dc.FillSolidRect(cx - 10, cy / 2 - 3, 6, 6, kCopper);
}

// A small input-method icon: the character "中" on a blue square.
void PaintImeIcon(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, RGB(36, 84, 168));
    Text(dc, "中", CRect(0, 0, cx, cy), cy - 3, RGB(255, 255, 255), 700, "宋体");
}

// The mark of the active entry: a check.
void PaintActiveMark(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 2, RGB(20, 20, 20));
    CPen* op = dc.SelectObject(&pen);
    dc.MoveTo(3, cy / 2);
    dc.LineTo(cx / 2 - 1, cy - 4);
    dc.LineTo(cx - 3, 3);
    dc.SelectObject(op);
}

}  // namespace

void RegisterErpPictures()
{
    static const bool once = [] {
        HINSTANCE h = MX_THIS_MODULE();
        mx::ui::AddBitmapPainter(h, IDB_ERP_BACK, 800, 600, [](CDC& dc, int cx, int cy) { PaintBackground(dc, cx, cy, false); });
        mx::ui::AddBitmapPainter(h, IDB_ERP_BACK_V, 800, 600, [](CDC& dc, int cx, int cy) { PaintBackground(dc, cx, cy, true); });
        mx::ui::AddBitmapPainter(h, IDB_ERP_CLOSE, 15, 14, [](CDC& dc, int cx, int cy) { mxdesk::PaintCorner(dc, cx, cy, true, kInk, kCream); });
        mx::ui::AddBitmapPainter(h, IDB_ERP_MIN, 15, 14, [](CDC& dc, int cx, int cy) { mxdesk::PaintCorner(dc, cx, cy, false, kInk, kCream); });
        mx::ui::AddBitmapPainter(h, IDI_ERP_MAIN, 32, 32, PaintIcon);
        mx::ui::AddBitmapPainter(h, IDI_ERP_IME, 16, 16, PaintImeIcon);
        mx::ui::AddBitmapPainter(h, IDI_ERP_ACTIVE, 16, 16, PaintActiveMark);
        return true;
    }();
    (void)once;
}
