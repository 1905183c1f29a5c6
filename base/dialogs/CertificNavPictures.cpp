// Pictures of the base module for the voucher navigator, drawn in code: the
// background (1313) with the road of a voucher from entry to the books, and
// the command strips (two frames side by side: normal and lit) at the
// sizes the navigator places them.

#include "DC.h"
#include "NavPictures.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

constexpr UINT kBackground = 1313;
constexpr int kWidth = 600, kHeight = 340;

constexpr COLORREF kInk = RGB(28, 44, 60);
constexpr COLORREF kTeal = RGB(32, 104, 112);
constexpr COLORREF kPaper = RGB(250, 247, 236);
constexpr COLORREF kVermilion = RGB(196, 52, 36);
constexpr COLORREF kGold = RGB(214, 160, 60);

using mx::navpictures::Frame;
using mx::navpictures::Text;

// A thick arrow from one point to another, horizontal or vertical runs.
void Arrow(CDC& dc, CPoint from, CPoint to, COLORREF colour)
{
    CPen pen(PS_SOLID, 3, colour);
    CPen* op = dc.SelectObject(&pen);
    dc.MoveTo(from);
    dc.LineTo(to);
    dc.SelectObject(op);
    CBrush brush(colour);
    CPen thin(PS_SOLID, 1, colour);
    CBrush* ob = dc.SelectObject(&brush);
    op = dc.SelectObject(&thin);
    POINT head[3];
    if (from.x == to.x) {
        const int d = to.y > from.y ? 1 : -1;
        head[0] = {to.x - 6, to.y - 8 * d};
        head[1] = {to.x + 6, to.y - 8 * d};
        head[2] = {to.x, to.y + 2 * d};
    } else {
        const int d = to.x > from.x ? 1 : -1;
        head[0] = {to.x - 8 * d, to.y - 6};
        head[1] = {to.x - 8 * d, to.y + 6};
        head[2] = {to.x + 2 * d, to.y};
    }
    dc.Polygon(head, 3);
    dc.SelectObject(op);
    dc.SelectObject(ob);
}

void PaintBackground(CDC& dc, int cx, int cy)
{
    // A teal wash darkening downwards, with a paper band for the title.
    for (int y = 0; y < cy; y += 2) {
        const int k = y * 60 / (cy > 0 ? cy : 1);
        dc.FillSolidRect(0, y, cx, 2, RGB(214 - k, 232 - k / 2, 226 - k / 2));
    }
    dc.FillSolidRect(0, 0, cx, 46, kTeal);
    dc.FillSolidRect(0, 46, cx, 3, kGold);
    Text(dc, "凭证管理", CRect(16, 4, 300, 44), 28, RGB(255, 255, 255), 700, "楷体");
    Text(dc, "填制  审核  记帐  汇总  查询  打印", CRect(300, 4, cx - 16, 44), 13, RGB(206, 232, 226), 400, "黑体",
         DT_RIGHT | DT_VCENTER | DT_SINGLELINE);

    // The two groups of commands on their trays, and the road between them.
    Frame(dc, CRect(70, 52, 234, 184), RGB(236, 246, 242), kTeal, 10);
    Frame(dc, CRect(250, 178, 416, 322), RGB(236, 246, 242), kTeal, 10);
    // The trays' names, two characters a line.
    Text(dc, "日常", CRect(14, 96, 66, 116), 16, kTeal, 700);
    Text(dc, "处理", CRect(14, 118, 66, 138), 16, kTeal, 700);
    Text(dc, "查询", CRect(422, 226, 476, 246), 16, kTeal, 700);
    Text(dc, "维护", CRect(422, 248, 476, 268), 16, kTeal, 700);
    Arrow(dc, CPoint(152, 186), CPoint(152, 250), kGold);
    Arrow(dc, CPoint(152, 250), CPoint(246, 250), kGold);

    // A voucher sheet with ruled lines, a debit and credit column and a stamp.
    const CRect sheet(438, 62, 584, 180);
    dc.FillSolidRect(sheet.left + 4, sheet.top + 4, sheet.Width(), sheet.Height(), RGB(150, 176, 170));
    Frame(dc, sheet, kPaper, kInk, 0);
    Text(dc, "记 账 凭 证", CRect(sheet.left, sheet.top + 4, sheet.right, sheet.top + 22), 13, kInk, 700, "宋体");
    for (int i = 0; i < 5; ++i)
        dc.FillSolidRect(sheet.left + 8, sheet.top + 32 + i * 16, sheet.Width() - 16, 1, RGB(120, 150, 150));
    dc.FillSolidRect(sheet.left + 84, sheet.top + 28, 1, 66, RGB(120, 150, 150));
    dc.FillSolidRect(sheet.left + 114, sheet.top + 28, 1, 66, RGB(120, 150, 150));
    Text(dc, "借", CRect(sheet.left + 84, sheet.top + 24, sheet.left + 114, sheet.top + 38), 11, kInk, 400, "宋体");
    Text(dc, "贷", CRect(sheet.left + 114, sheet.top + 24, sheet.right - 8, sheet.top + 38), 11, kInk, 400, "宋体");
    CPen seal(PS_SOLID, 2, kVermilion);
    CPen* op = dc.SelectObject(&seal);
    CBrush* ob = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
    dc.Ellipse(sheet.right - 46, sheet.bottom - 40, sheet.right - 8, sheet.bottom - 4);
    dc.SelectObject(ob);
    dc.SelectObject(op);
    Text(dc, "审", CRect(sheet.right - 46, sheet.bottom - 40, sheet.right - 8, sheet.bottom - 4), 18, kVermilion, 700,
         "楷体");
    Text(dc, "制单 → 审核 → 记帐 → 帐簿", CRect(sheet.left - 20, sheet.bottom + 10, cx - 8, sheet.bottom + 30), 12,
         kInk, 400, "宋体", DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

// One frame of a command strip: a plate with a small emblem and the name.
void PaintCommand(CDC& dc, int ox, int cx, int cy, const char* name, COLORREF emblem, bool lit)
{
    dc.FillSolidRect(ox, 0, cx, cy, RGB(236, 246, 242));
    Frame(dc, CRect(ox + 1, 1, ox + cx - 1, cy - 1), lit ? RGB(255, 238, 204) : kPaper, lit ? kVermilion : kTeal,
          cy - 10);
    const int d = cy - 12;
    CBrush brush(lit ? kVermilion : emblem);
    CPen pen(PS_SOLID, 1, kInk);
    CBrush* ob = dc.SelectObject(&brush);
    CPen* op = dc.SelectObject(&pen);
    dc.Rectangle(ox + 9, 6, ox + 9 + d, 6 + d);
    dc.SelectObject(op);
    dc.SelectObject(ob);
    dc.FillSolidRect(ox + 12, 6 + d / 3, d - 6, 1, RGB(255, 255, 255));
    dc.FillSolidRect(ox + 12, 6 + 2 * d / 3, d - 6, 1, RGB(255, 255, 255));
    Text(dc, name, CRect(ox + 12 + d, 0, ox + cx - 6, cy), cx > 100 ? 15 : 13, lit ? RGB(140, 40, 20) : kInk, 700);
}

const mx::navpictures::CNavStrip kStrips[] = {
    {1314, 137, 30, "填制凭证", RGB(40, 132, 112)},
    {1315, 137, 30, "审核凭证", RGB(60, 110, 170)},
    {1316, 137, 31, "凭证记帐", RGB(176, 110, 40)},
    {1338, 137, 30, "科目汇总", RGB(120, 90, 160)},
    {1339, 139, 35, "凭证查询", RGB(40, 132, 112)},
    {1340, 139, 29, "凭证打印", RGB(60, 110, 170)},
    {1341, 139, 31, "常用凭证", RGB(176, 110, 40)},
    {1342, 139, 34, "常用摘要", RGB(120, 90, 160)},
    {1308, 80, 36, "退出", RGB(150, 96, 60)},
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
