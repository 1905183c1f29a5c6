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

// Where a rectangle of the 800 x 600 design of the command images lands on
// the background: the images keep their distance from the bottom right
// corner (CImgDlg's rule, with the screen as big as the picture).
CRect DesignToPicture(int cx, int cy, int l, int t, int r, int b)
{
    const int dx = cx - 800, dy = cy - 600;
    return CRect(l + dx, t + dy, r + dx, b + dy);
}

// The background, drawn for 1024 x 768 and stretched over the window: a dark
// slate sky over a pale floor, the title, a key and a row of account-set
// folders at the left, and the panel the command images sit on, placed where
// the images land (design 140..740 x 322..546 around the images' 160..720 x
// 350..526), so that no image overlaps its frame or the folders.
void PaintBackground(CDC& dc, int cx, int cy)
{
    Blend(dc, 0, 0, cx, cy * 3 / 5, RGB(18, 40, 52), RGB(40, 96, 110));
    Blend(dc, 0, cy * 3 / 5, cx, cy, RGB(40, 96, 110), RGB(206, 228, 226));
    dc.FillSolidRect(0, 150, cx, 3, kAmber);
    Text(dc, "系统管理", CRect(50, 36, 980, 110), 56, RGB(255, 255, 255), 700);
    Text(dc, "帐套  ·  操作员  ·  权限  ·  上机日志", CRect(50, 104, 980, 140), 22, RGB(208, 232, 230));
    // Folders of account sets on the left, a key laid under them.
    for (int i = 0; i < 4; ++i) {
        const int l = 50 + i * 38, t = 220 + i * 16;
        Shape(dc, RGB(246, 236, 206), RGB(120, 110, 80), 1, [&] { dc.RoundRect(l, t, l + 150, t + 200, 10, 10); });
        dc.FillSolidRect(l + 12, t + 16, 56, 12, RGB(200, 120, 60));
        for (int y = t + 44; y < t + 188; y += 18)
            dc.FillSolidRect(l + 12, y, 126, 1, RGB(170, 160, 130));
    }
    Shape(dc, kAmber, RGB(150, 100, 20), 2, [&] { dc.Ellipse(80, 540, 150, 610); });
    Shape(dc, RGB(60, 120, 130), RGB(60, 120, 130), 1, [&] { dc.Ellipse(102, 562, 128, 588); });
    Shape(dc, kAmber, RGB(150, 100, 20), 2, [&] { dc.Rectangle(146, 568, 300, 582); });
    Shape(dc, kAmber, RGB(150, 100, 20), 2, [&] { dc.Rectangle(270, 580, 284, 602); });
    Shape(dc, kAmber, RGB(150, 100, 20), 2, [&] { dc.Rectangle(240, 580, 254, 596); });
    const CRect panel = DesignToPicture(cx, cy, 140, 322, 740, 546);
    Shape(dc, RGB(232, 244, 242), RGB(140, 184, 180), 2, [&] { dc.RoundRect(panel.left, panel.top, panel.right, panel.bottom, 28, 28); });
    Text(dc, "请选择管理功能", CRect(panel.left, panel.top - 36, panel.right, panel.top - 4), 22, RGB(255, 255, 255), 700);
}

// The picture-only image (233) between the command images: an ornament of
// three amber diamonds on the panel's colour, with no frame, so that it never
// reads as a button.
void PaintOrnament(CDC& dc, int ox, int cx, int cy)
{
    dc.FillSolidRect(ox, 0, cx, cy, RGB(232, 244, 242));
    dc.FillSolidRect(ox + 12, cy / 2, cx - 24, 1, RGB(176, 204, 200));
    for (int i = -1; i <= 1; ++i) {
        const int mx = ox + cx / 2 + i * 22, my = cy / 2;
        const POINT d[] = {{mx, my - 6}, {mx + 6, my}, {mx, my + 6}, {mx - 6, my}};
        Shape(dc, i == 0 ? kAmber : RGB(214, 190, 140), RGB(176, 130, 60), 1, [&] { dc.Polygon(d, 4); });
    }
}

// One frame of a command image: a tile with a round mark and the name. The
// face leaves the first and last pixel rows to the panel: the images' places
// scale with the window and their sizes do not, so rows of images may share
// one pixel row.
void PaintTile(CDC& dc, int ox, int cx, int cy, const char* name, bool lit)
{
    if (!name) {
        PaintOrnament(dc, ox, cx, cy);
        return;
    }
    dc.FillSolidRect(ox, 0, cx, cy, RGB(232, 244, 242));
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
