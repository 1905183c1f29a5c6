// The navigator's pictures drawn by code: a slate and jade desktop with a
// title band, and for each command a tile with its own emblem (ledger
// sheet, people, coins, scales, stamp, cheque, door) in a normal and a lit
// frame.
#include <functional>
#include <string_view>

#include "DC.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "SettingPicturesInt.h"
#include "UiResource.h"

namespace mx::setting {

namespace {

constexpr COLORREF kSlate = RGB(34, 52, 72);
// The same colour as crNoBackground in the navigator's row, so the desktop keeps its tone without
// the picture.
constexpr COLORREF kJade = RGB(46, 128, 112);
constexpr COLORREF kCream = RGB(250, 246, 232);
constexpr COLORREF kCopper = RGB(204, 120, 52);
constexpr COLORREF kInk = RGB(30, 36, 44);

void Shape(CDC& dc, COLORREF fill, COLORREF edge, const std::function<void()>& draw)
{
    CPen pen(PS_SOLID, 1, edge);
    CBrush brush(fill);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    // The drawing runs with the pen and brush selected. The old ones must go back before this
    // function ends, because a GDI object should not be destroyed while a device context still
    // holds it.
    draw();
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

void Text(CDC& dc, const char* text, CRect rc, int height, COLORREF colour, int weight)
{
    LOGFONT lf{};
    // A negative height asks for the character height; a positive one would mean the cell height,
    // with the internal leading included.
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::string_view face("黑体");
    // The copy writes no terminator. Cutting at one byte less than the field leaves a zero from
    // the cleared LOGFONT at the end.
    face.copy(lf.lfFaceName, mx::CutLength(face, sizeof lf.lfFaceName - 1));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    dc.DrawText(text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(old);
}

void PaintBackground(CDC& dc, int cx, int cy)
{
    for (int y = 0; y < cy; y += 2) {
        // Multiplies before dividing, as integer division first would give 0 for each line. At y =
        // 210 of 420 the red part is 34 + 12 * 210 / 420 = 40, halfway from slate to jade.
        auto mix = [&](int a, int b) { return a + (b - a) * y / (cy > 0 ? cy : 1); };
        dc.FillSolidRect(0, y, cx, 2,
                         RGB(mix(GetRValue(kSlate), GetRValue(kJade)), mix(GetGValue(kSlate), GetGValue(kJade)),
                             mix(GetBValue(kSlate), GetBValue(kJade))));
    }
    // The gradient covers the whole area, so the band's rule, the ledger lines and the titles have
    // to be drawn after it.
    dc.FillSolidRect(0, 64, cx, 2, kCopper);
    // Faint ruled ledger lines over the lower part.
    for (int y = 120; y < cy - 20; y += 24)
        dc.FillSolidRect(24, y, cx - 48, 1, RGB(90, 150, 136));
    Text(dc, "基础设置", CRect(0, 8, cx, 46), 30, RGB(255, 255, 255), 700);
    Text(dc, "科目  分工  外币  期初  凭证类别  结算方式", CRect(0, 42, cx, 62), 13, RGB(210, 236, 228), 400);
}

// One frame of a tile: a rounded plate and the command's emblem.
void PaintTile(CDC& dc, int x0, NavPicture kind, bool lit)
{
    const int s = kNavImageSize;
    // Fills the whole square first, so the corners outside the rounded plate have a colour too.
    dc.FillSolidRect(x0, 0, s, s, lit ? RGB(255, 236, 200) : RGB(220, 236, 230));
    Shape(dc, lit ? RGB(255, 248, 232) : kCream, lit ? kCopper : kJade, [&] { dc.RoundRect(x0 + 3, 3, x0 + s - 3, s - 3, 12, 12); });
    const COLORREF ink = lit ? RGB(160, 70, 20) : kInk;
    // The emblem's box is 36 pixels square: 14 to 50 both ways in the normal frame, 78 to 114
    // across in the lit one. Only x depends on x0; an emblem that left it out would land in the
    // wrong frame.
    const int l = x0 + 14, t = 14, r = x0 + s - 14, b = s - 14;
    switch (kind) {
    case NavPicture::Chart:  // a ruled sheet with an indented tree of codes
        Shape(dc, RGB(255, 255, 255), ink, [&] { dc.Rectangle(l, t - 2, r, b + 2); });
        // The indent runs 0, 5, 10, 0, 5, and the width shrinks by the same amount, so all five
        // lines end at l + 30.
        for (int i = 0; i < 5; ++i)
            dc.FillSolidRect(l + 4 + (i % 3) * 5, t + 3 + i * 7, r - l - 10 - (i % 3) * 5, 2, ink);
        break;
    case NavPicture::Divide:  // two people
        for (int i = 0; i < 2; ++i) {
            // The centres are 18 apart and each body is 18 wide, so the two figures stand side by
            // side without overlapping.
            const int cxp = l + 8 + i * 18;
            Shape(dc, i ? kJade : kCopper, ink, [&] { dc.Ellipse(cxp - 6, t, cxp + 6, t + 12); });
            Shape(dc, i ? kJade : kCopper, ink, [&] { dc.RoundRect(cxp - 9, t + 14, cxp + 9, b + 2, 8, 8); });
        }
        break;
    case NavPicture::Exchange:  // two coins with arrows
        Shape(dc, RGB(240, 200, 80), ink, [&] { dc.Ellipse(l - 2, t, l + 20, t + 22); });
        Shape(dc, RGB(200, 210, 220), ink, [&] { dc.Ellipse(r - 20, b - 22, r + 2, b); });
        dc.FillSolidRect(l + 18, t + 4, 12, 2, ink);
        dc.FillSolidRect(r - 28, b - 6, 12, 2, ink);
        break;
    case NavPicture::Opening:  // a balance scale
        dc.FillSolidRect(x0 + s / 2 - 1, t, 2, b - t, ink);
        dc.FillSolidRect(l, t + 4, r - l, 2, ink);
        Shape(dc, kCopper, ink, [&] { dc.Ellipse(l - 2, t + 14, l + 12, t + 22); });
        Shape(dc, kCopper, ink, [&] { dc.Ellipse(r - 12, t + 14, r + 2, t + 22); });
        dc.FillSolidRect(l + 6, b, r - l - 12, 3, ink);
        break;
    case NavPicture::Categories:  // a stamp with the character 记
        Shape(dc, RGB(200, 50, 40), ink, [&] { dc.Rectangle(l, t, r, b); });
        Text(dc, "记", CRect(l, t, r, b), 24, RGB(255, 255, 255), 700);
        break;
    case NavPicture::Settle:  // a cheque
        Shape(dc, RGB(230, 244, 255), ink, [&] { dc.Rectangle(l - 4, t + 4, r + 4, b - 4); });
        dc.FillSolidRect(l, t + 10, r - l - 12, 2, ink);
        dc.FillSolidRect(l, t + 18, r - l, 2, ink);
        dc.FillSolidRect(r - 8, t + 8, 6, 6, kCopper);
        break;
    case NavPicture::Exit:  // a door ajar
        Shape(dc, RGB(150, 96, 60), ink, [&] { dc.Rectangle(l + 2, t - 2, r - 2, b + 2); });
        // The leaf is 8 pixels narrower than the frame drawn before it, which leaves a darker
        // strip at the right as the opening. Drawn the other way round, the frame would cover the
        // leaf.
        Shape(dc, RGB(190, 130, 80), ink, [&] { dc.Rectangle(l + 2, t - 2, r - 10, b + 2); });
        dc.FillSolidRect(r - 15, s / 2, 3, 3, RGB(240, 220, 120));
        break;
    }
}

}  // namespace

// The ids follow the background's in enum order: Chart is 11701, Exit 11707. Reordering the enum
// moves the ids, but the command table and the registration both ask here and stay in step.
UINT NavPictureId(NavPicture picture) { return kNavBackground + 1 + static_cast<UINT>(picture); }

void RegisterNavigatorPictures()
{
    // The static's initialiser runs on the first call alone, so opening the navigator again does
    // not add the painters twice.
    static const bool once = [] {
        HINSTANCE h = MX_THIS_MODULE();
        mx::ui::AddBitmapPainter(h, kNavBackground, 640, 420, PaintBackground);
        // A new kind of picture must be added to this list as well as to the enum and PaintTile,
        // or its id has no painter.
        for (NavPicture p : {NavPicture::Chart, NavPicture::Divide, NavPicture::Exchange, NavPicture::Opening,
                             NavPicture::Categories, NavPicture::Settle, NavPicture::Exit})
            mx::ui::AddBitmapPainter(h, NavPictureId(p), 2 * kNavImageSize, kNavImageSize, [p](CDC& dc, int, int) {
                PaintTile(dc, 0, p, false);
                PaintTile(dc, kNavImageSize, p, true);
            });
        return true;
    }();
    (void)once;
}

}  // namespace mx::setting
