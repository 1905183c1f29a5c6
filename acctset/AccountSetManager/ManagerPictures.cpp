// AccountSetManager's pictures, drawn in code: the desktop background (a
// bitmap of 1024 x 768), the command-image strips (a normal and a lit frame
// with the function's name), the close and minimise pictures and the icon.
#include "AsmResource.h"
#include "DC.h"
#include "DesktopPaint.h"
#include "ManagerPicturesInt.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

using mxdesk::Blend;
using mxdesk::Shape;
using mxdesk::Text;

constexpr COLORREF kSlate = RGB(28, 52, 64);
constexpr COLORREF kTeal = RGB(22, 120, 120);
constexpr COLORREF kAmber = RGB(232, 168, 56);

// The background, drawn for 1024 x 768 and stretched over the window: a dark
// slate sky over a pale floor, the title, a key and a row of account-set
// folders, and the panel the command images sit on (its place follows the
// 800 x 600 design of the images).
void PaintBackground(CDC& dc, int cx, int cy)
{
    Blend(dc, 0, 0, cx, cy * 3 / 5, RGB(18, 40, 52), RGB(40, 96, 110));
    Blend(dc, 0, cy * 3 / 5, cx, cy, RGB(40, 96, 110), RGB(206, 228, 226));
    dc.FillSolidRect(0, 150, cx, 3, kAmber);
    Text(dc, "系统管理", CRect(50, 36, 980, 110), 56, RGB(255, 255, 255), 700);
    Text(dc, "帐套  ·  操作员  ·  权限  ·  上机日志", CRect(50, 104, 980, 140), 22, RGB(208, 232, 230));
    // Folders of account sets on the left, a key laid over them.
    for (int i = 0; i < 4; ++i) {
        const int l = 70 + i * 46, t = 250 + i * 16;
        Shape(dc, RGB(246, 236, 206), RGB(120, 110, 80), 1, [&] { dc.RoundRect(l, t, l + 190, t + 250, 10, 10); });
        dc.FillSolidRect(l + 14, t + 18, 70, 14, RGB(200, 120, 60));
        for (int y = t + 50; y < t + 235; y += 20)
            dc.FillSolidRect(l + 14, y, 160, 1, RGB(170, 160, 130));
    }
    Shape(dc, kAmber, RGB(150, 100, 20), 2, [&] { dc.Ellipse(230, 470, 300, 540); });
    Shape(dc, RGB(40, 96, 110), RGB(40, 96, 110), 1, [&] { dc.Ellipse(252, 492, 278, 518); });
    Shape(dc, kAmber, RGB(150, 100, 20), 2, [&] { dc.Rectangle(296, 498, 420, 512); });
    Shape(dc, kAmber, RGB(150, 100, 20), 2, [&] { dc.Rectangle(390, 510, 404, 532); });
    // The panel of the command images (design 150..730 x 340..540 at 1024 x 768).
    const int l = 150 * cx / 800, t = 340 * cy / 600, r = 730 * cx / 800, b = 540 * cy / 600;
    Shape(dc, RGB(232, 244, 242), RGB(140, 184, 180), 2, [&] { dc.RoundRect(l, t, r, b, 28, 28); });
    Text(dc, "请选择管理功能", CRect(l, t - 36, r, t - 4), 22, RGB(255, 255, 255), 700);
}

// One frame of a command image: a tile with a round mark and the name.
void PaintTile(CDC& dc, int ox, int cx, int cy, const char* name, bool lit)
{
    dc.FillSolidRect(ox, 0, cx, cy, RGB(232, 244, 242));
    if (!name) {
        Shape(dc, RGB(214, 230, 228), RGB(180, 204, 200), 1, [&] { dc.RoundRect(ox + 1, 1, ox + cx - 1, cy - 1, 10, 10); });
        return;
    }
    Shape(dc, lit ? RGB(255, 236, 190) : RGB(250, 254, 252), lit ? RGB(220, 140, 30) : RGB(90, 150, 146), 1,
          [&] { dc.RoundRect(ox + 1, 1, ox + cx - 1, cy - 1, 10, 10); });
    const int d = cy - 12;
    Shape(dc, lit ? RGB(230, 120, 30) : kTeal, lit ? RGB(190, 90, 20) : kTeal, 1, [&] { dc.Ellipse(ox + 8, 6, ox + 8 + d, 6 + d); });
    Text(dc, name, CRect(ox + 12 + d, 0, ox + cx - 4, cy), cy > 28 ? 16 : 14, lit ? RGB(120, 50, 0) : kSlate, 700);
}

struct Strip
{
    UINT nID;
    int cx, cy;  // one frame
    const char* name;
};

const Strip kStrips[] = {
    {IDB_CMD_STATE, 140, 31, "系统状态"},
    {IDB_CMD_OPERATORS, 140, 31, "操作员"},
    {IDB_CMD_NEWSET, 140, 31, "建立帐套"},
    {IDB_CMD_BLANK, 140, 31, nullptr},
    {IDB_CMD_RIGHTS, 140, 31, "权限"},
    {IDB_CMD_LOG, 140, 31, "上机日志"},
    {IDB_CMD_INOUT, 140, 31, "备份恢复"},
    {IDB_CMD_DELETESET, 140, 31, "删除帐套"},
    {IDB_CMD_HELP, 72, 26, "帮助"},
    {IDB_CMD_ABOUT, 72, 26, "关于"},
    {IDB_CMD_EXIT, 72, 26, "退出"},
};

// The icon: a key in amber on slate.
void PaintIcon(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, kSlate);
    Shape(dc, kAmber, kAmber, 1, [&] { dc.Ellipse(3, cy / 2 - 7, 17, cy / 2 + 7); });
    Shape(dc, kSlate, kSlate, 1, [&] { dc.Ellipse(7, cy / 2 - 3, 13, cy / 2 + 3); });
    dc.FillSolidRect(16, cy / 2 - 2, cx - 19, 4, kAmber);
    dc.FillSolidRect(cx - 8, cy / 2, 3, 7, kAmber);
}

}  // namespace

void RegisterManagerPictures()
{
    static const bool once = [] {
        HINSTANCE h = MX_THIS_MODULE();
        mx::ui::AddBitmapPainter(h, IDR_MANAGER_MAIN, 1024, 768, PaintBackground);
        for (const Strip& s : kStrips) {
            const Strip st = s;
            mx::ui::AddBitmapPainter(h, st.nID, 2 * st.cx, st.cy, [st](CDC& dc, int, int) {
                PaintTile(dc, 0, st.cx, st.cy, st.name, false);
                PaintTile(dc, st.cx, st.cx, st.cy, st.name, true);
            });
        }
        mx::ui::AddBitmapPainter(h, IDB_MAIN_CLOSE, 15, 14, [](CDC& dc, int cx, int cy) { mxdesk::PaintCorner(dc, cx, cy, true, kSlate, RGB(255, 255, 255)); });
        mx::ui::AddBitmapPainter(h, IDB_MAIN_MIN, 15, 14, [](CDC& dc, int cx, int cy) { mxdesk::PaintCorner(dc, cx, cy, false, kSlate, RGB(255, 255, 255)); });
        mx::ui::AddBitmapPainter(h, IDI_MANAGER, 32, 32, PaintIcon);
        return true;
    }();
    (void)once;
}
