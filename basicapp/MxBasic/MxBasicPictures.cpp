// The basic-data program's pictures, drawn in code: the 800 x 600 desktop
// background (a filing cabinet of base data beside the panel of images),
// the command strips with their labels, the close and minimise glyphs, the
// icon, bitmap 129, the "已使用" stamp of the cash-flow classes and the
// setup window's tool pictures; with them the desktop's template.
#include "DC.h"
#include "DesktopPaint.h"
#include "DesktopStrips.h"
#include "MxBasicDlg.h"
#include "MxBasicResource.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

constexpr COLORREF kNavy = RGB(28, 52, 92);
constexpr COLORREF kSteel = RGB(70, 110, 160);
constexpr COLORREF kCream = RGB(250, 246, 230);
constexpr COLORREF kGold = RGB(214, 160, 60);

using mxdesk::Blend;
using mxdesk::Shape;
using mxdesk::Text;

void PaintBackground(CDC& dc, int cx, int cy)
{
    Blend(dc, 0, 0, cx, cy / 2, kNavy, kSteel);
    Blend(dc, 0, cy / 2, cx, cy, kSteel, RGB(220, 230, 242));
    dc.FillSolidRect(0, 112, cx, 2, kGold);
    // A filing cabinet of four drawers, each with a label and a handle.
    Shape(dc, RGB(150, 160, 176), RGB(60, 70, 90), 2, [&] { dc.Rectangle(60, 140, 250, 330); });
    const char* const drawers[] = {"科目", "部门", "个人", "单位"};
    for (int i = 0; i < 4; ++i) {
        const int t = 148 + i * 45;
        Shape(dc, RGB(196, 204, 216), RGB(80, 90, 110), 1, [&] { dc.Rectangle(70, t, 240, t + 38); });
        dc.FillSolidRect(128, t + 6, 54, 14, kCream);
        Text(dc, drawers[i], CRect(128, t + 6, 182, t + 20), 12, RGB(40, 40, 40), 400, "宋体");
        dc.FillSolidRect(140, t + 26, 30, 5, RGB(90, 90, 100));
    }
    // Index cards fanned out beside it.
    const COLORREF cards[] = {RGB(240, 200, 120), RGB(180, 220, 190), RGB(230, 170, 170)};
    for (int i = 0; i < 3; ++i)
        Shape(dc, cards[i], RGB(90, 80, 60), 1,
              [&] { dc.Rectangle(270 + i * 24, 170 + i * 18, 380 + i * 24, 240 + i * 18); });
    Shape(dc, RGB(232, 238, 246), RGB(150, 170, 200), 2, [&] { dc.RoundRect(146, 336, 760, 560, 20, 20); });
    Text(dc, "基础设置", CRect(40, 26, 760, 84), 46, RGB(255, 255, 255), 700);
    Text(dc, "帐套参数、会计科目、汇率、凭证类别、结算方式、往来单位与现金流量", CRect(40, 80, 760, 108), 18,
         RGB(214, 226, 244));
    Text(dc, "请选择要设置的内容", CRect(146, 300, 760, 330), 18, RGB(255, 255, 255), 700);
}

// The icon: a card-index box with a gold tab.
void PaintIcon(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, kNavy);
    Shape(dc, kSteel, kCream, 2, [&] { dc.Rectangle(5, 9, cx - 5, cy - 4); });
    dc.FillSolidRect(9, 5, 10, 6, kGold);
    for (int y = 15; y < cy - 8; y += 5)
        dc.FillSolidRect(9, y, cx - 18, 1, kCream);
}

void PaintInUse(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    Shape(dc, RGB(255, 255, 255), RGB(200, 40, 40), 2, [&] { dc.Rectangle(1, 1, cx - 1, cy - 1); });
    Text(dc, "已使用", CRect(0, 0, cx, cy), cy - 6, RGB(200, 40, 40), 700);
}

// The setup window's tool pictures: levels (two steps), classes (a tree),
// items (a list).
void PaintTool(CDC& dc, int which)
{
    dc.FillSolidRect(0, 0, 16, 16, RGB(192, 192, 192));
    const COLORREF ink = RGB(28, 52, 140);
    if (which == 0) {
        dc.FillSolidRect(2, 3, 6, 4, ink);
        dc.FillSolidRect(6, 9, 8, 4, RGB(200, 60, 40));
    } else if (which == 1) {
        dc.FillSolidRect(2, 2, 5, 4, ink);
        dc.FillSolidRect(4, 6, 1, 7, ink);
        dc.FillSolidRect(4, 12, 5, 1, ink);
        dc.FillSolidRect(9, 10, 5, 4, RGB(40, 130, 70));
        dc.FillSolidRect(4, 8, 5, 1, ink);
    } else {
        for (int y = 3; y < 14; y += 4) {
            dc.FillSolidRect(2, y, 2, 2, ink);
            dc.FillSolidRect(6, y, 8, 2, RGB(60, 60, 60));
        }
    }
}

struct Strip
{
    UINT nID;
    int cx, cy;
    const char* name;
};

const Strip kStrips[] = {
    {141, 140, 31, "参数设置"},
    {133, 140, 31, "会计科目"},
    {134, 140, 31, "汇率管理"},
    {135, 140, 31, "凭证类别"},
    {136, 140, 31, "结算方式"},
    {137, 140, 31, "部门设置"},
    {138, 140, 31, "个人设置"},
    {139, 140, 31, "单位设置"},
    {140, 140, 31, "项目设置"},
    {13435, 140, 31, "现金流量"},
    {150, 72, 26, "关于"},
    {149, 72, 26, "帮助"},
    {131, 72, 26, "退出"},
};

}  // namespace

void RegisterMxBasicResources()
{
    static const bool once = [] {
        HINSTANCE h = MX_THIS_MODULE();
        AddPictureDesktopTemplate(h, IDD_MXBASIC, IDC_MXBASIC_CLOSE, IDC_MXBASIC_MIN, TRUE);
        mx::ui::AddBitmapPainter(h, IDB_MXBASIC_BACK, 800, 600, PaintBackground);
        for (const Strip& s : kStrips)
            mxbase::AddDesktopStrip(h, s.nID, s.cx, s.cy, s.name);
        mx::ui::AddBitmapPainter(h, IDB_MXBASIC_CLOSE, 15, 14,
                                 [](CDC& dc, int cx, int cy) { mxdesk::PaintCorner(dc, cx, cy, true, kNavy, kCream); });
        mx::ui::AddBitmapPainter(h, IDB_MXBASIC_MIN, 15, 14,
                                 [](CDC& dc, int cx, int cy) { mxdesk::PaintCorner(dc, cx, cy, false, kNavy, kCream); });
        mx::ui::AddBitmapPainter(h, IDI_MXBASIC, 32, 32, PaintIcon);
        mx::ui::AddBitmapPainter(h, IDB_MXBASIC_129, 32, 32, PaintIcon);
        mx::ui::AddBitmapPainter(h, IDB_IOCASH_INUSE, 40, 20, PaintInUse);
        for (int i = 0; i < 3; ++i)
            mx::ui::AddBitmapPainter(h, static_cast<UINT>(13432 + i), 16, 16, [i](CDC& dc, int, int) { PaintTool(dc, i); });
        return true;
    }();
    (void)once;
}
