// Pictures of the base module for the sales-management navigator, drawn in
// code: the background (13435, 600 by 340) with the tray of the base records
// on the left, the tray of the opening balances and reports on the right and
// a row of houses, and the command strips at the sizes the navigator places
// them (239-268, 13440, the account roles 13441). The exit strip (1308) is
// the voucher navigator's.
#include "NavPictures.h"

#include "MxLibrary.h"
#include "UiResource.h"

namespace {

using namespace mx::navpictures;

constexpr UINT kBackground = 13435;
constexpr int kWidth = 600, kHeight = 340;
constexpr COLORREF kInk = RGB(30, 40, 56);
constexpr COLORREF kSlate = RGB(44, 78, 120);
constexpr COLORREF kPaper = RGB(250, 250, 244);
constexpr COLORREF kTray = RGB(232, 238, 246);
constexpr COLORREF kBrick = RGB(176, 70, 48);
constexpr COLORREF kGold = RGB(214, 160, 48);

// A small house: a wall with a door and a window under a roof.
void HouseIcon(CDC& dc, int x, int y, COLORREF wall)
{
    CPen pen(PS_SOLID, 1, kInk);
    CBrush roof(kBrick), body(wall);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&roof);
    const POINT pts[] = {{x - 4, y + 14}, {x + 16, y}, {x + 36, y + 14}};
    dc.Polygon(pts, 3);
    dc.SelectObject(&body);
    dc.Rectangle(x, y + 14, x + 32, y + 40);
    dc.SelectObject(ob);
    dc.SelectObject(op);
    dc.FillSolidRect(x + 13, y + 26, 7, 14, kSlate);
    dc.FillSolidRect(x + 4, y + 19, 6, 6, kGold);
    dc.FillSolidRect(x + 23, y + 19, 6, 6, kGold);
}

void PaintBackground(CDC& dc, int cx, int cy)
{
    for (int y = 0; y < cy; y += 2) {
        const int k = y * 40 / (cy > 0 ? cy : 1);
        dc.FillSolidRect(0, y, cx, 2, RGB(214 + k / 3, 226 + k / 4, 240 - k / 4));
    }
    dc.FillSolidRect(0, 0, cx, 46, kSlate);
    dc.FillSolidRect(0, 46, cx, 3, kGold);
    Text(dc, "销售管理", CRect(16, 2, 300, 44), 28, RGB(255, 255, 255), 700, "楷体",
         DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    Text(dc, "项目  客户  房号  收款", CRect(260, 2, cx - 16, 44), 13, RGB(222, 232, 246), 400, "黑体",
         DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    // The base records on the left, the opening balances and reports right.
    Frame(dc, CRect(75, 50, 233, 247), kTray, kSlate, 10);
    Frame(dc, CRect(255, 150, 412, 321), kTray, kSlate, 10);
    Text(dc, "基础资料", CRect(15, 120, 73, 140), 15, kSlate, 700);
    Text(dc, "期初与报表", CRect(255, 128, 412, 148), 15, kSlate, 700);
    for (int i = 0; i < 4; ++i)
        HouseIcon(dc, 270 + i * 44, 62, i % 2 ? RGB(246, 236, 214) : kPaper);
    dc.FillSolidRect(256, 102, 180, 3, kInk);
}

const mx::navpictures::CNavStrip kStrips[] = {
    {239, 142, 30, "编码设置", RGB(44, 78, 120)},
    {241, 142, 30, "项目信息", RGB(176, 70, 48)},
    {245, 142, 31, "客户信息", RGB(40, 120, 80)},
    {247, 142, 30, "房号信息", RGB(214, 160, 48)},
    {249, 142, 31, "付款方式", RGB(110, 70, 130)},
    {13441, 142, 31, "科目销售属性", RGB(60, 110, 110)},
    {13440, 141, 31, "期初余额", RGB(44, 78, 120)},
    {251, 141, 32, "收款汇总表", RGB(176, 70, 48)},
    {253, 141, 34, "分项明细表", RGB(40, 120, 80)},
    {268, 141, 31, "项目明细表", RGB(214, 160, 48)},
};

const struct CRegister
{
    CRegister()
    {
        mx::ui::AddBitmapPainter(MX_THIS_MODULE(), kBackground, kWidth, kHeight, PaintBackground);
        AddCommandStrips(kStrips, CStripLook{kTray, kPaper, kSlate, kInk});
    }
} g_register;

}  // namespace
