// Pictures of the base module for the period-end navigator, drawn in code:
// the background (1343, 600 by 380) with a calendar of the twelve months, the
// tray of the three period-end commands and the tray of the five
// transfer definitions, and their strips (1349-1351 and 1344-1348). The exit
// strip (1308) is the voucher navigator's.
#include "NavPictures.h"

#include "MxLibrary.h"
#include "UiResource.h"

namespace {

using namespace mx::navpictures;

constexpr int kWidth = 600, kHeight = 380;
constexpr COLORREF kInk = RGB(40, 36, 30);
constexpr COLORREF kUmber = RGB(120, 72, 30);
constexpr COLORREF kPaper = RGB(252, 248, 236);
constexpr COLORREF kTray = RGB(246, 236, 216);
constexpr COLORREF kVermilion = RGB(196, 52, 36);

// A wall calendar of the twelve months. It marks none as closed: the picture
// is drawn once for every set and year, and a tick on it would tell the user
// of months closed or open whatever the books say.
void Calendar(CDC& dc, CRect rc)
{
    dc.FillSolidRect(rc.left + 5, rc.top + 5, rc.Width(), rc.Height(), RGB(190, 170, 140));
    Frame(dc, rc, kPaper, kInk, 0);
    dc.FillSolidRect(rc.left, rc.top, rc.Width(), 22, kVermilion);
    Text(dc, "会计期间", CRect(rc.left, rc.top, rc.right, rc.top + 22), 14, RGB(255, 255, 255), 700, "楷体");
    const int cw = (rc.Width() - 12) / 4, ch = (rc.Height() - 32) / 3;
    for (int m = 0; m < 12; ++m) {
        const int x = rc.left + 6 + (m % 4) * cw, y = rc.top + 28 + (m / 4) * ch;
        char label[8];
        snprintf(label, sizeof label, "%d月", m + 1);
        Frame(dc, CRect(x + 2, y + 2, x + cw - 2, y + ch - 2), kPaper, kUmber, 6);
        Text(dc, label, CRect(x, y, x + cw, y + ch), 12, kInk, 400, "宋体");
    }
}

void PaintBackground(CDC& dc, int cx, int cy)
{
    for (int y = 0; y < cy; y += 2) {
        const int k = y * 40 / (cy > 0 ? cy : 1);
        dc.FillSolidRect(0, y, cx, 2, RGB(236 - k / 3, 226 - k / 3, 204 - k / 2));
    }
    dc.FillSolidRect(0, 0, cx, 50, kUmber);
    dc.FillSolidRect(0, 50, cx, 3, kVermilion);
    Text(dc, "月末处理", CRect(16, 4, 300, 48), 28, RGB(255, 255, 255), 700, "楷体");
    Text(dc, "转帐  对帐  结帐", CRect(260, 4, cx - 16, 48), 13, RGB(248, 232, 208), 400, "黑体",
         DT_RIGHT | DT_VCENTER | DT_SINGLELINE);

    // The period-end commands on the left, the transfer definitions beside.
    Frame(dc, CRect(75, 119, 236, 243), kTray, kUmber, 10);
    Frame(dc, CRect(289, 130, 409, 281), kTray, kUmber, 10);
    Text(dc, "期末", CRect(18, 160, 72, 180), 16, kUmber, 700);
    Text(dc, "处理", CRect(18, 182, 72, 202), 16, kUmber, 700);
    Text(dc, "转帐定义", CRect(289, 132, 409, 156), 14, kUmber, 700);
    Calendar(dc, CRect(430, 70, 584, 230));
    Text(dc, "转帐 → 对帐 → 结帐 → 下年", CRect(240, 330, cx - 16, 352), 12, kInk, 400, "宋体",
         DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

const mx::navpictures::CNavStrip kStrips[] = {
    {1349, 141, 33, "转帐生成", RGB(120, 72, 30)},
    {1350, 141, 36, "对帐", RGB(40, 120, 70)},
    {1351, 141, 35, "结帐", RGB(196, 52, 36)},
    {1344, 100, 23, "自定义转帐", RGB(120, 72, 30)},
    {1345, 100, 22, "对应结转", RGB(40, 100, 140)},
    {1346, 100, 22, "销售成本", RGB(40, 120, 70)},
    {1347, 100, 22, "汇兑损益", RGB(150, 110, 40)},
    {1348, 100, 23, "期间损益", RGB(110, 70, 130)},
};

const struct CRegister
{
    CRegister()
    {
        mx::ui::AddBitmapPainter(MX_THIS_MODULE(), 1343, kWidth, kHeight, PaintBackground);
        AddCommandStrips(kStrips, CStripLook{kTray, kPaper, kUmber, kInk});
    }
} g_register;

}  // namespace
