// Pictures of the base module for the cashier navigator, drawn in code: the
// background (1317, 600 by 340) with a cash box and a bank counter behind
// the two trays, the command strips of the journals, the daily report, the
// cheque register and the audit (1318-1322), and the reconciliation column's
// strips (1323-1328), each two frames side by side (normal and lit) at the
// sizes the navigator places them; and the bank counter beside the cheque
// register's account choice (1110). The exit strip (1308) is the voucher
// navigator's.
#include <algorithm>

#include "DC.h"
#include "MxLibrary.h"
#include "NavPictures.h"
#include "UiResource.h"

namespace {

using mx::navpictures::Frame;
using mx::navpictures::Text;

constexpr UINT kBackground = 1317;
constexpr int kWidth = 600, kHeight = 340;

constexpr COLORREF kInk = RGB(30, 44, 40);
constexpr COLORREF kGreen = RGB(28, 96, 72);
constexpr COLORREF kPaper = RGB(250, 247, 236);
constexpr COLORREF kTray = RGB(230, 244, 236);
constexpr COLORREF kVermilion = RGB(196, 52, 36);
constexpr COLORREF kGold = RGB(214, 160, 60);

// A bank counter: a pediment on four columns over a step.
void Bank(CDC& dc, CRect rc)
{
    const POINT roof[] = {{rc.left, rc.top + 24}, {rc.CenterPoint().x, rc.top}, {rc.right, rc.top + 24}};
    CBrush brush(kPaper);
    CPen pen(PS_SOLID, 1, kInk);
    CBrush* ob = dc.SelectObject(&brush);
    CPen* op = dc.SelectObject(&pen);
    dc.Polygon(roof, 3);
    dc.SelectObject(op);
    dc.SelectObject(ob);
    const int w = rc.Width() / 9;
    for (int k = 0; k < 4; ++k)
        dc.FillSolidRect(rc.left + w + k * 2 * w, rc.top + 28, w, rc.Height() - 40, kPaper);
    dc.FillSolidRect(rc.left - 4, rc.bottom - 10, rc.Width() + 8, 10, kGreen);
    Text(dc, "银行", CRect(rc.left, rc.top + 8, rc.right, rc.top + 24), 11, kInk, 700, "宋体");
}

// A cash box with coins beside it.
void CashBox(CDC& dc, CRect rc)
{
    Frame(dc, rc, kGold, kInk, 6);
    dc.FillSolidRect(rc.left + 4, rc.top + rc.Height() / 3, rc.Width() - 8, 2, kInk);
    Text(dc, "￥", CRect(rc.left, rc.top + rc.Height() / 3, rc.right, rc.bottom), 22, kVermilion, 700, "宋体");
    for (int k = 0; k < 3; ++k) {
        CBrush coin(RGB(236, 196, 80));
        CBrush* ob = dc.SelectObject(&coin);
        dc.Ellipse(rc.right + 8 + k * 14, rc.bottom - 14 - k * 4, rc.right + 22 + k * 14, rc.bottom - k * 4);
        dc.SelectObject(ob);
    }
}

void PaintBackground(CDC& dc, int cx, int cy)
{
    for (int y = 0; y < cy; y += 2) {
        const int k = y * 40 / (cy > 0 ? cy : 1);
        dc.FillSolidRect(0, y, cx, 2, RGB(200 + k / 2, 228 + k / 3, 212 + k / 2));
    }
    dc.FillSolidRect(0, 0, cx, 50, kGreen);
    dc.FillSolidRect(0, 50, cx, 3, kGold);
    Text(dc, "出纳管理", CRect(16, 4, 300, 48), 28, RGB(255, 255, 255), 700, "楷体");
    Text(dc, "日记帐  资金日报  支票  银行对帐", CRect(260, 4, cx - 16, 48), 13, RGB(214, 240, 224), 400, "黑体",
         DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    // The trays: the journals and registers on the left, the reconciliation
    // column in the middle.
    Frame(dc, CRect(72, 72, 240, 246), kTray, kGreen, 10);
    Frame(dc, CRect(272, 112, 402, 286), kTray, kGreen, 10);
    Text(dc, "帐簿", CRect(14, 140, 68, 160), 16, kGreen, 700);
    Text(dc, "登记", CRect(14, 162, 68, 182), 16, kGreen, 700);
    Text(dc, "银行对帐", CRect(272, 86, 402, 108), 15, kGreen, 700);
    Bank(dc, CRect(440, 80, 570, 190));
    CashBox(dc, CRect(446, 206, 516, 262));
    Text(dc, "凭证 → 日记帐 → 对帐 → 调节表", CRect(120, 300, 470, 324), 12, kInk, 400, "宋体",
         DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

// One frame of a command strip: a plate with a coin emblem and the name.
void PaintCommand(CDC& dc, int ox, int cx, int cy, const char* name, COLORREF emblem, bool lit, int height)
{
    dc.FillSolidRect(ox, 0, cx, cy, kTray);
    Frame(dc, CRect(ox + 1, 1, ox + cx - 1, cy - 1), lit ? RGB(255, 238, 204) : kPaper, lit ? kVermilion : kGreen,
          cy - 12 > 8 ? 14 : 8);
    const int d = std::min(cy - 10, 18);
    const int top = (cy - d) / 2;
    CBrush brush(lit ? kVermilion : emblem);
    CPen pen(PS_SOLID, 1, kInk);
    CBrush* ob = dc.SelectObject(&brush);
    CPen* op = dc.SelectObject(&pen);
    dc.Ellipse(ox + 8, top, ox + 8 + d, top + d);
    dc.SelectObject(op);
    dc.SelectObject(ob);
    Text(dc, name, CRect(ox + 10 + d, 0, ox + cx - 6, cy), height, lit ? RGB(140, 40, 20) : kInk, 700);
}

struct CStrip
{
    UINT nID;
    int cx, cy;
    const char* name;
    COLORREF emblem;
    int height;
};

const CStrip kStrips[] = {
    {1318, 142, 30, "银行日记账", RGB(28, 96, 72), 15},
    {1319, 142, 30, "现金日记账", RGB(214, 160, 60), 15},
    {1320, 142, 31, "资金日报表", RGB(40, 70, 120), 15},
    {1321, 142, 30, "支票登记簿", RGB(150, 100, 40), 15},
    {1322, 142, 31, "长期未达账审计", RGB(110, 80, 150), 14},
    {1323, 112, 23, "银行对账期初", RGB(28, 96, 72), 12},
    {1324, 112, 25, "银行对账单", RGB(28, 96, 72), 12},
    {1325, 112, 25, "银行对账", RGB(28, 96, 72), 12},
    {1326, 112, 25, "余额调节表", RGB(28, 96, 72), 12},
    {1327, 112, 25, "勾对情况查询", RGB(28, 96, 72), 12},
    {1328, 112, 25, "核销银行账", RGB(28, 96, 72), 12},
};

const struct CRegister
{
    CRegister()
    {
        mx::ui::AddBitmapPainter(MX_THIS_MODULE(), 1110, 64, 56, [](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(0, 0, cx, cy, kTray);
            Bank(dc, CRect(6, 4, cx - 6, cy - 2));
        });
        mx::navpictures::AddNavigatorPictures(kBackground, kWidth, kHeight, PaintBackground, kStrips,
                                              [](CDC& dc, int x, const CStrip& s, bool lit) {
                                                  PaintCommand(dc, x, s.cx, s.cy, s.name, s.emblem, lit, s.height);
                                              });
    }
} g_register;

}  // namespace
