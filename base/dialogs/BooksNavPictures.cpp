// Pictures of the base module for the books navigator, drawn in code: the
// background (1329, 600 by 380) with a ledger page and the two trays the
// commands sit on, and the command strips (two frames side by side: normal
// and lit) at the sizes the navigator places them. The exit strip (1308) is
// the voucher navigator's.
#include <algorithm>

#include "DC.h"
#include "NavPictures.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

constexpr UINT kBackground = 1329;
constexpr int kWidth = 600, kHeight = 380;

constexpr COLORREF kInk = RGB(30, 40, 64);
constexpr COLORREF kNavy = RGB(40, 70, 120);
constexpr COLORREF kPaper = RGB(250, 247, 236);
constexpr COLORREF kTray = RGB(232, 238, 248);
constexpr COLORREF kVermilion = RGB(196, 52, 36);
constexpr COLORREF kGold = RGB(214, 160, 60);
constexpr COLORREF kRule = RGB(150, 170, 200);

using mx::navpictures::Frame;
using mx::navpictures::Text;

// An open ledger: two ruled pages with the three money columns of a
// general ledger (借方, 贷方, 余额) and a spine between them.
void Ledger(CDC& dc, CRect rc)
{
    dc.FillSolidRect(rc.left + 5, rc.top + 5, rc.Width(), rc.Height(), RGB(150, 162, 186));
    const int mid = rc.CenterPoint().x;
    Frame(dc, CRect(rc.left, rc.top, mid + 1, rc.bottom), kPaper, kInk, 0);
    Frame(dc, CRect(mid, rc.top, rc.right, rc.bottom), kPaper, kInk, 0);
    dc.FillSolidRect(mid - 1, rc.top, 3, rc.Height(), kNavy);
    Text(dc, "总  帐", CRect(rc.left, rc.top + 4, mid, rc.top + 22), 13, kInk, 700, "宋体");
    Text(dc, "明细帐", CRect(mid, rc.top + 4, rc.right, rc.top + 22), 13, kInk, 700, "宋体");
    for (int i = 0; i < 6; ++i) {
        const int y = rc.top + 30 + i * 15;
        dc.FillSolidRect(rc.left + 6, y, mid - rc.left - 10, 1, kRule);
        dc.FillSolidRect(mid + 5, y, rc.right - mid - 11, 1, kRule);
    }
    const char* heads[] = {"借方", "贷方", "余额"};
    const int w = (mid - rc.left - 34) / 3;
    for (int k = 0; k < 3; ++k) {
        const int x = rc.left + 30 + k * w;
        dc.FillSolidRect(x, rc.top + 26, 1, rc.Height() - 32, kRule);
        Text(dc, heads[k], CRect(x, rc.top + 24, x + w, rc.top + 38), 10, kInk, 400, "宋体");
    }
    // A few figures on the pages, and the red rule under a month's total.
    Text(dc, "1,280.00", CRect(rc.left + 30, rc.top + 46, rc.left + 30 + w, rc.top + 58), 9, kNavy, 400, "宋体");
    Text(dc, "760.50", CRect(rc.left + 30 + w, rc.top + 61, rc.left + 30 + 2 * w, rc.top + 73), 9, kNavy, 400, "宋体");
    Text(dc, "519.50", CRect(rc.left + 30 + 2 * w, rc.top + 76, rc.left + 30 + 3 * w, rc.top + 88), 9, kNavy, 400,
         "宋体");
    dc.FillSolidRect(rc.left + 6, rc.top + 91, mid - rc.left - 10, 1, kVermilion);
    dc.FillSolidRect(rc.left + 6, rc.top + 93, mid - rc.left - 10, 1, kVermilion);
    dc.FillSolidRect(mid + 5, rc.top + 91, rc.right - mid - 11, 1, kVermilion);
}

void PaintBackground(CDC& dc, int cx, int cy)
{
    // A blue wash lightening downwards, with a title band.
    for (int y = 0; y < cy; y += 2) {
        const int k = y * 50 / (cy > 0 ? cy : 1);
        dc.FillSolidRect(0, y, cx, 2, RGB(196 + k / 2, 210 + k / 2, 232 + k / 3));
    }
    dc.FillSolidRect(0, 0, cx, 50, kNavy);
    dc.FillSolidRect(0, 50, cx, 3, kGold);
    Text(dc, "帐簿管理", CRect(16, 4, 300, 48), 28, RGB(255, 255, 255), 700, "楷体");
    Text(dc, "总帐  余额表  明细帐  序时帐  多栏帐  日记帐", CRect(260, 4, cx - 16, 48), 13, RGB(214, 224, 244), 400,
         "黑体", DT_RIGHT | DT_VCENTER | DT_SINGLELINE);

    // The trays: the account books on the left, the journals and prints on
    // the right.
    Frame(dc, CRect(70, 72, 238, 278), kTray, kNavy, 10);
    Frame(dc, CRect(248, 184, 416, 312), kTray, kNavy, 10);
    Text(dc, "帐簿", CRect(14, 150, 66, 170), 16, kNavy, 700);
    Text(dc, "查询", CRect(14, 172, 66, 192), 16, kNavy, 700);
    Text(dc, "日记", CRect(422, 226, 476, 246), 16, kNavy, 700);
    Text(dc, "打印", CRect(422, 248, 476, 268), 16, kNavy, 700);

    Ledger(dc, CRect(258, 66, 584, 168));
    Text(dc, "凭证 → 总帐 → 明细帐 → 报表", CRect(250, 322, cx - 16, 344), 12, kInk, 400, "宋体",
         DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

// One frame of a command strip: a plate with a small book emblem and the name.
void PaintCommand(CDC& dc, int ox, int cx, int cy, const char* name, COLORREF emblem, bool lit)
{
    dc.FillSolidRect(ox, 0, cx, cy, kTray);
    Frame(dc, CRect(ox + 1, 1, ox + cx - 1, cy - 1), lit ? RGB(255, 238, 204) : kPaper, lit ? kVermilion : kNavy,
          cy - 12 > 8 ? 14 : 8);
    const int d = std::min(cy - 12, 22);
    const int top = (cy - d) / 2;
    CBrush brush(lit ? kVermilion : emblem);
    CPen pen(PS_SOLID, 1, kInk);
    CBrush* ob = dc.SelectObject(&brush);
    CPen* op = dc.SelectObject(&pen);
    dc.Rectangle(ox + 10, top, ox + 10 + d - 4, top + d);
    dc.SelectObject(op);
    dc.SelectObject(ob);
    dc.FillSolidRect(ox + 12, top, 2, d, RGB(255, 255, 255));  // the spine
    dc.FillSolidRect(ox + 16, top + d / 3, d - 10, 1, RGB(255, 255, 255));
    dc.FillSolidRect(ox + 16, top + 2 * d / 3, d - 10, 1, RGB(255, 255, 255));
    Text(dc, name, CRect(ox + 10 + d, 0, ox + cx - 6, cy), 15, lit ? RGB(140, 40, 20) : kInk, 700);
}

const mx::navpictures::CNavStrip kStrips[] = {
    {1330, 140, 30, "总账查询", RGB(40, 70, 120)},
    {1331, 140, 30, "余额表查询", RGB(60, 120, 90)},
    {1332, 140, 31, "明细账查询", RGB(150, 100, 40)},
    {1333, 140, 30, "序时账查询", RGB(110, 80, 150)},
    {1334, 140, 31, "多栏账查询", RGB(40, 110, 130)},
    {242, 140, 32, "流量分配表", RGB(60, 120, 90)},
    {1335, 139, 40, "日记账查询", RGB(40, 70, 120)},
    {1336, 139, 32, "日报表查询", RGB(150, 100, 40)},
    {1337, 139, 35, "账簿打印", RGB(110, 80, 150)},
};

const struct CRegister
{
    CRegister()
    {
        mx::navpictures::AddNavigatorPictures(kBackground, kWidth, kHeight, PaintBackground, kStrips,
                                              [](CDC& dc, int x, const mx::navpictures::CNavStrip& s, bool lit) {
                                                  PaintCommand(dc, x, s.cx, s.cy, s.name, s.emblem, lit);
                                              });
    }
} g_register;

}  // namespace
