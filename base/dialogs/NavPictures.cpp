// The navigators' shared drawing: texts, rounded frames and the two-frame
// command strip.
#include "NavPictures.h"

#include <algorithm>
#include <string_view>

#include "MxCodePage.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace mx::navpictures {

namespace {

constexpr COLORREF kLitPlate = RGB(255, 238, 204);
constexpr COLORREF kLitEdge = RGB(196, 52, 36);
constexpr COLORREF kLitInk = RGB(140, 40, 20);

void PaintStrip(CDC& dc, int ox, int cx, int cy, const char* name, COLORREF emblem, const CStripLook& look, bool lit)
{
    dc.FillSolidRect(ox, 0, cx, cy, look.crBack);
    Frame(dc, CRect(ox + 1, 1, ox + cx - 1, cy - 1), lit ? kLitPlate : look.crPlate, lit ? kLitEdge : look.crEdge,
          cy > 20 ? 12 : 8);
    const int d = std::clamp(cy - 12, 8, 20);
    const int top = (cy - d) / 2;
    CBrush brush(lit ? kLitEdge : emblem);
    CPen pen(PS_SOLID, 1, look.crInk);
    CBrush* ob = dc.SelectObject(&brush);
    CPen* op = dc.SelectObject(&pen);
    dc.Rectangle(ox + 8, top, ox + 8 + d, top + d);
    dc.SelectObject(op);
    dc.SelectObject(ob);
    dc.FillSolidRect(ox + 11, top + d / 3, d - 6, 1, RGB(255, 255, 255));
    dc.FillSolidRect(ox + 11, top + 2 * d / 3, d - 6, 1, RGB(255, 255, 255));
    Text(dc, name, CRect(ox + 12 + d, 0, ox + cx - 4, cy), cx > 120 ? 15 : 13, lit ? kLitInk : look.crInk, 700);
}

}  // namespace

void Text(CDC& dc, const char* text, CRect rc, int height, COLORREF colour, int weight, const char* face, UINT format)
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
    dc.DrawText(text, -1, &rc, format);
    dc.SelectObject(old);
}

void Frame(CDC& dc, CRect rc, COLORREF fill, COLORREF edge, int round)
{
    CPen pen(PS_SOLID, 1, edge);
    CBrush brush(fill);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    dc.RoundRect(rc.left, rc.top, rc.right, rc.bottom, round, round);
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

void AddCommandStrip(UINT nID, int cx, int cy, const char* name, COLORREF emblem, const CStripLook& look)
{
    mx::ui::AddBitmapPainter(MX_THIS_MODULE(), nID, 2 * cx, cy, [=](CDC& dc, int, int) {
        PaintStrip(dc, 0, cx, cy, name, emblem, look, false);
        PaintStrip(dc, cx, cx, cy, name, emblem, look, true);
    });
}

}  // namespace mx::navpictures
