// The fixed-assets program's pictures, drawn in code from one table: the
// 800 x 600 desktop background (a factory hall with machines beside the
// panel of images), the panels' 600 x 380 backgrounds, the command strips
// with their labels, the close and minimise glyphs and the icon; with them
// the desktop's template.
#include <iterator>

#include "AssetsMainDlg.h"
#include "AssetsPanels.h"
#include "AssetsResource.h"
#include "DC.h"
#include "DesktopPaint.h"
#include "DesktopStrips.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

constexpr COLORREF kGreen = RGB(24, 76, 60);
constexpr COLORREF kTeal = RGB(52, 124, 110);
constexpr COLORREF kCream = RGB(250, 246, 230);
constexpr COLORREF kAmber = RGB(222, 168, 64);

using mxdesk::Blend;
using mxdesk::Shape;
using mxdesk::Text;

// A machine: a body, a wheel and a chimney.
void Machine(CDC& dc, int x, int y, int s)
{
    Shape(dc, RGB(120, 136, 150), RGB(50, 60, 70), 2, [&] { dc.Rectangle(x, y, x + 6 * s, y + 3 * s); });
    Shape(dc, RGB(90, 100, 112), RGB(50, 60, 70), 2, [&] { dc.Ellipse(x + s, y + 2 * s, x + 3 * s, y + 4 * s); });
    Shape(dc, RGB(150, 70, 50), RGB(60, 30, 20), 1, [&] { dc.Rectangle(x + 4 * s, y - 2 * s, x + 5 * s, y); });
}

void PaintBackground(CDC& dc, int cx, int cy)
{
    Blend(dc, 0, 0, cx, cy / 2, kGreen, kTeal);
    Blend(dc, 0, cy / 2, cx, cy, kTeal, RGB(214, 232, 226));
    dc.FillSolidRect(0, 112, cx, 2, kAmber);
    // A hall with its roof and three machines.
    Shape(dc, RGB(200, 206, 196), RGB(60, 70, 60), 2, [&] { dc.Rectangle(50, 180, 270, 320); });
    POINT roof[] = {{40, 184}, {160, 130}, {280, 184}};
    Shape(dc, RGB(140, 60, 50), RGB(70, 30, 20), 2, [&] { dc.Polygon(roof, 3); });
    Machine(dc, 66, 250, 10);
    Machine(dc, 150, 262, 8);
    Shape(dc, RGB(236, 242, 238), RGB(140, 170, 160), 2, [&] { dc.RoundRect(286, 336, 760, 560, 20, 20); });
    Text(dc, "固定资产", CRect(40, 26, 760, 84), 46, RGB(255, 255, 255), 700);
    Text(dc, "资产卡片、增减变动、计提折旧、月末结帐与资产帐表", CRect(40, 80, 760, 108), 18, RGB(214, 236, 228));
}

// A panel's background: a band with the panel's name and a card outline.
void PaintPanel(CDC& dc, int cx, int cy, const char* name)
{
    Blend(dc, 0, 0, cx, cy, RGB(232, 240, 236), RGB(196, 220, 210));
    dc.FillSolidRect(0, 0, cx, 56, kGreen);
    dc.FillSolidRect(0, 56, cx, 3, kAmber);
    Text(dc, name, CRect(20, 8, cx - 20, 50), 30, RGB(255, 255, 255), 700);
    Shape(dc, RGB(248, 250, 246), RGB(150, 180, 168), 1, [&] { dc.RoundRect(30, 80, cx - 30, cy - 20, 14, 14); });
}

void PaintIcon(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, kGreen);
    Machine(dc, 4, 14, 4);
    dc.FillSolidRect(4, cy - 6, cx - 8, 2, kAmber);
}

struct Strip
{
    UINT nID;
    int cx, cy;
    const char* name;  // null: a blank picture
};

const Strip kStrips[] = {
    // The desktop.
    {139, 140, 31, "基础设置"},
    {148, 140, 31, "月末处理"},
    {2270, 140, 31, nullptr},
    {147, 140, 31, "卡片管理"},
    {145, 140, 31, "参数设置"},
    {146, 140, 31, "账表管理"},
    {149, 72, 26, "关于"},
    {151, 72, 26, "帮助"},
    {153, 72, 26, "退出"},
    // The panels' return image.
    {2217, 86, 42, "返回"},
    // The base-data panel.
    {2223, 178, 30, "资产类别"},
    {2222, 178, 32, "增减方式"},
    {2221, 178, 35, "使用状况"},
    {2220, 176, 30, "部门档案"},
    {2219, 176, 32, "部门对应折旧科目"},
    // The parameter panel.
    {211, 135, 34, "选项"},
    {216, 147, 33, "重新初始化"},
    // The card panel and its change sheets.
    {2224, 175, 28, "原始卡片录入"},
    {2233, 175, 32, "资产增加"},
    {2234, 175, 30, "资产减少"},
    {2235, 175, 33, "卡片管理"},
    {2236, 117, 25, "原值增加"},
    {2225, 117, 25, "原值减少"},
    {2226, 117, 25, "部门转移"},
    {2227, 117, 25, "使用状况变动"},
    {2228, 117, 25, "累计折旧调整"},
    {2229, 117, 25, "折旧方法调整"},
    {2230, 117, 25, "净残值调整"},
    {2231, 117, 25, "类别调整"},
    // The report panel.
    {2250, 155, 28, "固定资产总帐"},
    {2245, 155, 30, "固定资产明细帐"},
    {2246, 155, 31, "固定资产统计表"},
    {2249, 152, 29, "折旧清单"},
    {2248, 152, 28, "折旧明细表"},
    {2247, 152, 28, "折旧分配表"},
    // The month-end panel.
    {2240, 151, 36, "计提折旧"},
    {2241, 151, 31, "批量制单"},
    {2242, 151, 30, "凭证查询"},
    {2239, 139, 30, "对帐"},
    {2243, 139, 32, "月末结帐"},
};

struct PanelPicture
{
    UINT nID;
    const char* name;
};

const PanelPicture kPanelPictures[] = {
    {2218, "基础设置"},
    {210, "参数设置"},
    {2237, "卡片管理"},
    {2244, "账表管理"},
    {2238, "月末处理"},
};

}  // namespace

void RegisterAssetsPanelPictures()
{
    static const bool once = [] {
        HINSTANCE h = MX_THIS_MODULE();
        for (const Strip& s : kStrips)
            mxbase::AddDesktopStrip(h, s.nID, s.cx, s.cy, s.name);
        for (const PanelPicture& p : kPanelPictures) {
            const char* name = p.name;
            mx::ui::AddBitmapPainter(h, p.nID, 600, 380, [name](CDC& dc, int cx, int cy) { PaintPanel(dc, cx, cy, name); });
        }
        return true;
    }();
    (void)once;
}

void RegisterAssetsResources()
{
    static const bool once = [] {
        HINSTANCE h = MX_THIS_MODULE();
        AddPictureDesktopTemplate(h, IDD_ASSETS_MAIN, IDC_ASSETS_CLOSE, IDC_ASSETS_MIN, TRUE);
        mx::ui::AddBitmapPainter(h, IDB_ASSETS_BACK, 800, 600, PaintBackground);
        mx::ui::AddBitmapPainter(h, IDB_ASSETS_CLOSE, 15, 14,
                                 [](CDC& dc, int cx, int cy) { mxdesk::PaintCorner(dc, cx, cy, true, kGreen, kCream); });
        mx::ui::AddBitmapPainter(h, IDB_ASSETS_MIN, 15, 14,
                                 [](CDC& dc, int cx, int cy) { mxdesk::PaintCorner(dc, cx, cy, false, kGreen, kCream); });
        mx::ui::AddBitmapPainter(h, IDI_ASSETS, 32, 32, PaintIcon);
        RegisterAssetsPanelPictures();
        return true;
    }();
    (void)once;
}
