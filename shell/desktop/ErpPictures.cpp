// The shell's pictures: the desktop backgrounds (the plain one and the one
// of the "Vesk" edition), the close and minimise pictures, the application
// icon, the input-method icon and the mark of the active input method.
#include <functional>
#include <string_view>

#include "DC.h"
#include "ErpPicturesInt.h"
#include "ErpResource.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

constexpr COLORREF kInk = RGB(22, 64, 58);
constexpr COLORREF kJade = RGB(40, 132, 112);
constexpr COLORREF kCream = RGB(250, 246, 230);
constexpr COLORREF kCopper = RGB(204, 120, 52);

void Gradient(CDC& dc, int l, int t, int r, int b, COLORREF top, COLORREF bottom)
{
    const int h = b - t > 0 ? b - t : 1;
    for (int y = t; y < b; y += 2) {
        const int k = y - t;
        auto mix = [&](int a, int z) { return a + (z - a) * k / h; };
        dc.FillSolidRect(l, y, r - l, 2,
                         RGB(mix(GetRValue(top), GetRValue(bottom)), mix(GetGValue(top), GetGValue(bottom)),
                             mix(GetBValue(top), GetBValue(bottom))));
    }
}

void WithPenBrush(CDC& dc, COLORREF fill, COLORREF edge, int width, const std::function<void()>& draw)
{
    CPen pen(PS_SOLID, width, edge);
    CBrush brush(fill);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    draw();
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

void Label(CDC& dc, const char* text, CRect rc, int height, COLORREF colour, int weight = 400, const char* face = "黑体")
{
    LOGFONT lf{};
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::string_view f(face);
    f.copy(lf.lfFaceName, mx::CutLength(f, sizeof lf.lfFaceName - 1));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    dc.DrawText(text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(old);
}

// The desktop: a jade sky over a cream desk with an abacus and a stack of
// ledgers on the left, and the panel on which the command images sit.
void PaintBackground(CDC& dc, int cx, int cy, bool edition)
{
    Gradient(dc, 0, 0, cx, cy / 2, kInk, kJade);
    Gradient(dc, 0, cy / 2, cx, cy, kJade, RGB(214, 232, 222));
    dc.FillSolidRect(0, 112, cx, 2, kCopper);
    // The abacus on the left: a frame, seven rods and their beads.
    WithPenBrush(dc, RGB(120, 72, 40), RGB(80, 44, 20), 2, [&] { dc.Rectangle(150, 150, 390, 280); });
    dc.FillSolidRect(156, 156, 228, 118, RGB(236, 222, 196));
    dc.FillSolidRect(156, 192, 228, 4, RGB(120, 72, 40));
    for (int rod = 0; rod < 7; ++rod) {
        const int x = 174 + rod * 32;
        dc.FillSolidRect(x - 1, 156, 2, 118, RGB(110, 80, 50));
        for (int b = 0; b < 2; ++b)
            WithPenBrush(dc, kCopper, RGB(140, 70, 20), 1, [&] { dc.Ellipse(x - 11, 160 + b * 14, x + 11, 172 + b * 14); });
        for (int b = 0; b < 4; ++b)
            WithPenBrush(dc, RGB(60, 40, 30), RGB(30, 20, 10), 1,
                         [&] { dc.Ellipse(x - 11, 206 + b * 16, x + 11, 218 + b * 16); });
    }
    // Ledgers stacked on the right.
    const COLORREF covers[] = {RGB(150, 40, 40), RGB(30, 80, 140), RGB(40, 110, 60)};
    for (int i = 0; i < 3; ++i) {
        const int t = 170 + i * 36;
        WithPenBrush(dc, covers[i], RGB(30, 30, 30), 1, [&] { dc.Rectangle(430 + i * 10, t, 680 - i * 10, t + 32); });
        dc.FillSolidRect(444 + i * 10, t + 9, 222 - i * 20, 14, kCream);
    }
    WithPenBrush(dc, RGB(232, 244, 238), RGB(150, 196, 180), 2, [&] { dc.RoundRect(146, 336, 736, 540, 20, 20); });
    Label(dc, "总帐管理", CRect(40, 26, 760, 84), 46, RGB(255, 255, 255), 700);
    Label(dc, edition ? "Vesk 网络版  ·  凭证、帐簿、出纳与期末处理" : "凭证、帐簿、出纳与期末处理", CRect(40, 80, 760, 108),
          18, RGB(214, 240, 230));
    Label(dc, "请选择要进入的功能", CRect(146, 300, 736, 330), 18, RGB(255, 255, 255), 700);
}

void PaintCorner(CDC& dc, int cx, int cy, bool close)
{
    dc.FillSolidRect(0, 0, cx, cy, kInk);
    CPen pen(PS_SOLID, 2, kCream);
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

// The icon: a jade ledger with a copper clasp.
void PaintIcon(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, kInk);
    WithPenBrush(dc, kJade, kCream, 2, [&] { dc.Rectangle(6, 4, cx - 6, cy - 4); });
    for (int y = 10; y < cy - 8; y += 5)
        dc.FillSolidRect(11, y, cx - 22, 1, kCream);
    dc.FillSolidRect(cx - 10, cy / 2 - 3, 6, 6, kCopper);
}

// A small input-method icon: the character "中" on a blue square.
void PaintImeIcon(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, RGB(36, 84, 168));
    Label(dc, "中", CRect(0, 0, cx, cy), cy - 3, RGB(255, 255, 255), 700, "宋体");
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
        mx::ui::AddBitmapPainter(h, IDB_ERP_CLOSE, 15, 14, [](CDC& dc, int cx, int cy) { PaintCorner(dc, cx, cy, true); });
        mx::ui::AddBitmapPainter(h, IDB_ERP_MIN, 15, 14, [](CDC& dc, int cx, int cy) { PaintCorner(dc, cx, cy, false); });
        mx::ui::AddBitmapPainter(h, IDI_ERP_MAIN, 32, 32, PaintIcon);
        mx::ui::AddBitmapPainter(h, IDI_ERP_IME, 16, 16, PaintImeIcon);
        mx::ui::AddBitmapPainter(h, IDI_ERP_ACTIVE, 16, 16, PaintActiveMark);
        return true;
    }();
    (void)once;
}
