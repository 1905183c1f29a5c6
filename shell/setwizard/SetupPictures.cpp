// The step pictures of the new-account-set wizard: a band with the five
// steps, the page's own step lit, above a small drawing of what the page
// asks for (the set's ledger, the trade, the currency, the code levels, the
// calendar).
#include "DC.h"
#include "DesktopPaint.h"
#include "SetupAccountMSheet.h"
#include "SetupPicturesInt.h"
#include "UiResource.h"

namespace {

using mxdesk::Blend;
using mxdesk::Shape;
using mxdesk::Text;

constexpr int kCX = 84, kCY = 228;
constexpr COLORREF kInk = RGB(22, 64, 58);
constexpr COLORREF kJade = RGB(40, 132, 112);
constexpr COLORREF kCream = RGB(250, 246, 230);
constexpr COLORREF kCopper = RGB(204, 120, 52);

const char* const kStepNames[5] = {"帐套", "行业", "币种", "编码", "期间"};

// The drawing of each step, in a box of 60 x 60 whose top left is (x, y).
void DrawLedger(CDC& dc, int x, int y)
{
    Shape(dc, RGB(150, 40, 40), kInk, 1, [&] { dc.Rectangle(x + 12, y + 6, x + 48, y + 54); });
    dc.FillSolidRect(x + 18, y + 14, 24, 8, kCream);
    for (int l = 0; l < 4; ++l)
        dc.FillSolidRect(x + 18, y + 28 + l * 6, 24, 1, kCream);
}

void DrawTrade(CDC& dc, int x, int y)
{
    const int heights[] = {22, 34, 46};
    for (int i = 0; i < 3; ++i)
        Shape(dc, i == 2 ? kCopper : RGB(60, 100, 150), kInk, 1,
              [&] { dc.Rectangle(x + 8 + i * 16, y + 54 - heights[i], x + 20 + i * 16, y + 54); });
    dc.FillSolidRect(x + 4, y + 54, 52, 2, kInk);
}

void DrawCurrency(CDC& dc, int x, int y)
{
    Shape(dc, RGB(236, 184, 72), RGB(160, 110, 30), 2, [&] { dc.Ellipse(x + 8, y + 8, x + 52, y + 52); });
    Text(dc, "¥", CRect(x + 8, y + 8, x + 52, y + 52), 26, RGB(120, 70, 10), 700, "宋体");
}

void DrawCodes(CDC& dc, int x, int y)
{
    const char* const digits[] = {"3", "2", "2"};
    for (int i = 0; i < 3; ++i) {
        Shape(dc, kCream, kInk, 1, [&] { dc.Rectangle(x + 6 + i * 10, y + 8 + i * 16, x + 26 + i * 10, y + 22 + i * 16); });
        Text(dc, digits[i], CRect(x + 6 + i * 10, y + 8 + i * 16, x + 26 + i * 10, y + 22 + i * 16), 11, kInk, 700, "宋体");
        if (i)
            dc.FillSolidRect(x + 1 + i * 10, y + i * 16, 1, 9, kInk);
    }
}

void DrawCalendar(CDC& dc, int x, int y)
{
    Shape(dc, kCream, kInk, 1, [&] { dc.Rectangle(x + 8, y + 10, x + 52, y + 52); });
    dc.FillSolidRect(x + 9, y + 11, 42, 9, RGB(170, 50, 40));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            dc.FillSolidRect(x + 13 + c * 10, y + 25 + r * 9, 6, 5, r == 0 && c == 0 ? kCopper : RGB(150, 170, 160));
}

using StepDrawing = void (*)(CDC&, int, int);
const StepDrawing kDrawings[5] = {DrawLedger, DrawTrade, DrawCurrency, DrawCodes, DrawCalendar};

void PaintStep(CDC& dc, int cx, int cy, int step)
{
    Blend(dc, 0, 0, cx, cy, kInk, kJade);
    // The five steps down the band, joined by a line; done ones filled, the
    // page's own one lit in copper.
    dc.FillSolidRect(17, 18, 2, 4 * 26, RGB(150, 196, 180));
    for (int i = 0; i < 5; ++i) {
        const int y = 8 + i * 26;
        const bool current = i == step, done = i < step;
        Shape(dc, current ? kCopper : done ? kJade
                                           : kInk,
              current ? kCream : RGB(150, 196, 180), current ? 2 : 1,
              [&] { dc.Ellipse(8, y, 28, y + 20); });
        const char digit[2] = {static_cast<char>('1' + i), 0};
        Text(dc, digit, CRect(8, y, 28, y + 20), 12, kCream, 700, "宋体");
        Text(dc, kStepNames[i], CRect(32, y, cx - 2, y + 20), 12, current ? kCream : RGB(170, 210, 196),
             current ? 700 : 400, "宋体", DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    // The page's drawing on a light tile at the foot.
    Shape(dc, RGB(232, 244, 238), RGB(150, 196, 180), 1, [&] { dc.RoundRect(8, cy - 78, cx - 8, cy - 8, 10, 10); });
    kDrawings[step](dc, (cx - 60) / 2, cy - 73);
}

}  // namespace

void RegisterSetupStepPictures(HINSTANCE hModule)
{
    for (int step = 0; step < 5; ++step)
        mx::ui::AddBitmapPainter(hModule, IDB_SETUP_STEP1 + static_cast<UINT>(step), kCX, kCY,
                                 [step](CDC& dc, int cx, int cy) { PaintStep(dc, cx, cy, step); });
}
