// The launcher's pictures, drawn in code under the library's module: the
// desktop background, the command-image strips (a normal and a lit frame with
// the application's name), the close and minimise pictures and the icon.
#include "ConsolePicturesInt.h"

#include "ConsoleResource.h"
#include "DC.h"
#include "DesktopPaint.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

using mxdesk::Blend;
using mxdesk::Shape;
using mxdesk::Text;

constexpr COLORREF kNavy = RGB(18, 46, 96);
constexpr COLORREF kGold = RGB(236, 184, 72);

// The background: a deep blue sky over a lighter floor, the product's title,
// a row of ledger pages and a panel where the command images sit.
void PaintBackground(CDC& dc, int cx, int cy)
{
    Blend(dc, 0, 0, cx, cy * 2 / 3, RGB(14, 38, 84), RGB(52, 104, 170));
    Blend(dc, 0, cy * 2 / 3, cx, cy, RGB(52, 104, 170), RGB(196, 216, 236));
    dc.FillSolidRect(0, 118, cx, 3, kGold);
    // Ledger pages fanned out on the left.
    for (int i = 0; i < 4; ++i) {
        const int l = 60 + i * 34, t = 190 + i * 12;
        Shape(dc, RGB(250, 248, 236), RGB(120, 130, 150), 1, [&] { dc.RoundRect(l, t, l + 170, t + 220, 8, 8); });
        for (int y = t + 30; y < t + 210; y += 18)
            dc.FillSolidRect(l + 12, y, 146, 1, RGB(200, 90, 80));
        dc.FillSolidRect(l + 52, t + 20, 1, 190, RGB(200, 90, 80));
    }
    // A rising column chart on the top page.
    const int bx = 200, by = 430;
    const COLORREF bars[] = {RGB(40, 96, 200), RGB(32, 150, 64), RGB(230, 160, 30), RGB(200, 60, 60)};
    for (int i = 0; i < 4; ++i)
        Shape(dc, bars[i], RGB(40, 40, 60), 1, [&] { dc.Rectangle(bx + i * 26, by - 40 - i * 28, bx + i * 26 + 18, by); });
    // The panel of the command images.
    Shape(dc, RGB(226, 236, 248), RGB(150, 176, 210), 2, [&] { dc.RoundRect(372, 330, 772, 560, 24, 24); });
    Blend(dc, 380, 338, 764, 352, RGB(200, 216, 238), RGB(226, 236, 248));
    Text(dc, "财务管理系统", CRect(40, 30, 760, 90), 44, RGB(255, 255, 255), 700);
    Text(dc, "Vesk 企业网络版  ·  一次登录，进入各个应用", CRect(40, 86, 760, 114), 18, RGB(210, 226, 248));
    Text(dc, "请选择要进入的应用", CRect(380, 300, 764, 328), 18, RGB(255, 255, 255), 700);
}

// One frame of a command image: a rounded tile with a symbol and the name;
// the lit frame is warm and bright.
void PaintTile(CDC& dc, int ox, int cx, int cy, const char* name, bool lit)
{
    const COLORREF fill = lit ? RGB(255, 232, 170) : RGB(246, 250, 255);
    const COLORREF edge = lit ? RGB(240, 150, 30) : RGB(120, 150, 196);
    dc.FillSolidRect(ox, 0, cx, cy, RGB(226, 236, 248));
    Shape(dc, fill, edge, 1, [&] { dc.RoundRect(ox + 1, 1, ox + cx - 1, cy - 1, 10, 10); });
    const int d = cy - 12;
    Shape(dc, lit ? RGB(240, 130, 30) : kNavy, lit ? RGB(200, 100, 20) : kNavy, 1,
          [&] { dc.Ellipse(ox + 8, 6, ox + 8 + d, 6 + d); });
    Text(dc, name, CRect(ox + 12 + d, 0, ox + cx - 4, cy), cy > 28 ? 16 : 14, lit ? RGB(120, 50, 0) : kNavy, 700);
}

struct Strip
{
    UINT nID;
    int cx, cy;  // one frame
    const char* name;
};

const Strip kStrips[] = {
    {IDB_CONSOLE_BASIC, 140, 31, "基础资料"},
    {IDB_CONSOLE_LEDGER, 140, 31, "账务处理"},
    {IDB_CONSOLE_PAYROLL, 140, 31, "工资管理"},
    {IDB_CONSOLE_ASSETS, 140, 31, "固定资产"},
    {IDB_CONSOLE_REPORT, 140, 31, "报表处理"},
    {IDB_CONSOLE_SYSADMIN, 140, 31, "系统管理"},
    {IDB_CONSOLE_ABOUT, 72, 26, "关于"},
    {IDB_CONSOLE_HELP, 72, 26, "帮助"},
    {IDB_CONSOLE_EXIT, 72, 26, "退出"},
};

// The icon: an open ledger in gold on navy.
void PaintIcon(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, kNavy);
    Shape(dc, RGB(250, 248, 236), kGold, 2, [&] { dc.Rectangle(5, 7, cx / 2, cy - 6); });
    Shape(dc, RGB(250, 248, 236), kGold, 2, [&] { dc.Rectangle(cx / 2, 7, cx - 5, cy - 6); });
    for (int y = 12; y < cy - 8; y += 4) {
        dc.FillSolidRect(8, y, cx / 2 - 11, 1, RGB(200, 90, 80));
        dc.FillSolidRect(cx / 2 + 3, y, cx / 2 - 11, 1, RGB(200, 90, 80));
    }
}

}  // namespace

void RegisterConsolePictures()
{
    static const bool once = [] {
        HINSTANCE h = MX_THIS_MODULE();
        mx::ui::AddBitmapPainter(h, IDR_CONSOLE_MAIN, 800, 600, PaintBackground);
        for (const Strip& s : kStrips) {
            const Strip st = s;
            mx::ui::AddBitmapPainter(h, st.nID, 2 * st.cx, st.cy, [st](CDC& dc, int, int) {
                PaintTile(dc, 0, st.cx, st.cy, st.name, false);
                PaintTile(dc, st.cx, st.cx, st.cy, st.name, true);
            });
        }
        mx::ui::AddBitmapPainter(h, IDB_CONSOLE_CLOSE, 15, 14, [](CDC& dc, int cx, int cy) { mxdesk::PaintCorner(dc, cx, cy, true, RGB(14, 38, 84), RGB(255, 255, 255)); });
        mx::ui::AddBitmapPainter(h, IDB_CONSOLE_MIN, 15, 14, [](CDC& dc, int cx, int cy) { mxdesk::PaintCorner(dc, cx, cy, false, RGB(14, 38, 84), RGB(255, 255, 255)); });
        mx::ui::AddBitmapPainter(h, IDI_CONSOLE, 32, 32, PaintIcon);
        return true;
    }();
    (void)once;
}
