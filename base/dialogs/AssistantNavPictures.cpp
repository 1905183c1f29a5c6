// Pictures of the base module for the auxiliary-ledger navigator, drawn in
// code: the background (1353, 600 by 380) with the column of pages on the
// left and the tray the page's commands sit on, and the command strips (two
// frames side by side: normal and lit) at the sizes the navigator places
// them. The exit strip (1308) is the voucher navigator's.
#include <string_view>

#include "DC.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "NavPictures.h"
#include "UiResource.h"

namespace {

constexpr UINT kBackground = 1353;
constexpr int kWidth = 600, kHeight = 380;

constexpr COLORREF kInk = RGB(28, 48, 40);
constexpr COLORREF kPine = RGB(36, 96, 76);
constexpr COLORREF kMist = RGB(228, 242, 234);
constexpr COLORREF kCream = RGB(252, 250, 240);
constexpr COLORREF kAmber = RGB(224, 150, 40);
constexpr COLORREF kBrick = RGB(178, 60, 40);

// The text in the rectangle, its font made smaller until the text fits the
// width (a long name on a narrow strip stays whole).
void Label(CDC& dc, const char* text, CRect rc, int height, COLORREF colour, int weight,
           UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE, const char* face = "黑体")
{
    LOGFONT lf{};
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::string_view f(face);
    f.copy(lf.lfFaceName, mx::CutLength(f, sizeof lf.lfFaceName - 1));
    const int nLength = static_cast<int>(std::string_view(text).size());
    CFont font;
    CFont* old = nullptr;
    for (int h = height;; --h) {
        lf.lfHeight = -h;
        if (old)
            dc.SelectObject(old);
        font.DeleteObject();
        font.CreateFontIndirect(&lf);
        CFont* was = dc.SelectObject(&font);
        if (!old)
            old = was;
        if (h <= 9 || dc.GetTextExtent(text, nLength).cx <= rc.Width())
            break;
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    dc.DrawText(text, -1, &rc, format);
    dc.SelectObject(old);
}

void Panel(CDC& dc, CRect rc, COLORREF fill, COLORREF edge)
{
    CPen pen(PS_SOLID, 1, edge);
    CBrush brush(fill);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    dc.RoundRect(rc.left, rc.top, rc.right, rc.bottom, 12, 12);
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

void PaintBackground(CDC& dc, int cx, int cy)
{
    // A green wash lightening downwards under a title band.
    for (int y = 0; y < cy; y += 2) {
        const int k = y * 40 / (cy > 0 ? cy : 1);
        dc.FillSolidRect(0, y, cx, 2, RGB(200 + k / 2, 224 + k / 3, 212 + k / 2));
    }
    dc.FillSolidRect(0, 0, cx, 46, kPine);
    dc.FillSolidRect(0, 46, cx, 3, kAmber);
    Label(dc, "辅助核算", CRect(16, 2, 300, 44), 28, RGB(255, 255, 255), 700, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
          "楷体");
    Label(dc, "个人  部门  项目  单位  计划", CRect(260, 2, cx - 16, 44), 13, RGB(220, 238, 228), 400,
          DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    // The tray of the page shown, right of the column of pages (which sits
    // at x 24 or x 80 by the start mode).
    Panel(dc, CRect(222, 78, 572, 300), kCream, kPine);
    dc.FillSolidRect(16, 78, 3, 222, kAmber);
}

// One frame of a command strip: a plate with a small tag and the name.
void PaintPlate(CDC& dc, int ox, int cx, int cy, const char* name, bool lit)
{
    dc.FillSolidRect(ox, 0, cx, cy, lit ? kMist : kCream);
    CPen pen(PS_SOLID, 1, lit ? kBrick : kPine);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
    dc.Rectangle(ox + 1, 1, ox + cx - 1, cy - 1);
    dc.SelectObject(ob);
    dc.SelectObject(op);
    const int d = cy / 3;
    dc.FillSolidRect(ox + 7, (cy - d) / 2, d, d, lit ? kBrick : kAmber);
    Label(dc, name, CRect(ox + 10 + d, 0, ox + cx - 4, cy), cy >= 30 ? 15 : 13, lit ? kBrick : kInk, 700);
}

struct CStrip
{
    UINT nID;
    int cx, cy;
    const char* name;
};

// The left column at the desktop's size, then the pages' commands.
const CStrip kStrips[] = {
    {1354, 138, 32, "个人往来"},
    {1355, 138, 30, "辅助档案"},
    {1356, 138, 34, "部门核算"},
    {1357, 138, 32, "计划管理"},
    {1358, 138, 33, "项目核算"},
    {1359, 138, 31, "单位往来"},
    {1360, 76, 33, "个人"},
    {1361, 73, 33, "项目"},
    {1362, 76, 33, "单位"},
    {1363, 73, 33, "部门"},
    {1364, 130, 23, "科目余额表"},
    {1365, 130, 23, "部门余额表"},
    {1366, 130, 23, "个人余额表"},
    {1367, 130, 23, "三栏式余额表"},
    {1368, 130, 23, "往来勾对"},
    {1369, 130, 23, "对帐单"},
    {1370, 130, 23, "帐龄分析"},
    {1371, 130, 23, "科目明细帐"},
    {1372, 130, 23, "部门明细帐"},
    {1373, 130, 23, "个人明细帐"},
    {1374, 130, 23, "三栏式明细帐"},
    {1375, 130, 23, "多栏式明细帐"},
    {1376, 130, 25, "科目总帐"},
    {1377, 121, 25, "部门总帐"},
    {1378, 130, 25, "三栏式总帐"},
    {1379, 130, 25, "科目明细帐"},
    {1380, 130, 25, "部门明细帐"},
    {1381, 130, 25, "三栏式明细帐"},
    {1382, 130, 25, "多栏式明细帐"},
    {1383, 130, 25, "收支分析"},
    {1384, 130, 25, "计划编制"},
    {1385, 130, 25, "科目计划报告"},
    {1386, 130, 25, "部门计划报告"},
    {1387, 130, 25, "项目计划报告"},
    {1388, 96, 25, "科目总帐"},
    {1389, 96, 25, "项目总帐"},
    {1390, 96, 25, "三栏式总帐"},
    {1391, 96, 25, "部门项目总帐"},
    {1392, 96, 25, "科目明细帐"},
    {1393, 96, 25, "三栏明细帐"},
    {1394, 96, 25, "多栏明细帐"},
    {1395, 129, 25, "部门项目明细帐"},
    {1396, 96, 25, "项目统计表"},
    {1397, 96, 25, "项目明细帐"},
    {1398, 96, 25, "科目余额表"},
    {1399, 96, 25, "单位余额表"},
    {1400, 96, 25, "分类余额表"},
    {1401, 96, 25, "部门余额表"},
    {1402, 96, 25, "项目余额表"},
    {1403, 96, 25, "三栏余额表"},
    {1404, 96, 25, "业务员余额"},
    {1405, 96, 25, "科目明细帐"},
    {1406, 96, 25, "单位明细帐"},
    {1407, 96, 25, "分类明细帐"},
    {1408, 96, 25, "部门明细帐"},
    {1409, 96, 25, "项目明细帐"},
    {1410, 96, 25, "三栏明细帐"},
    {1411, 96, 25, "多栏明细帐"},
    {1412, 96, 25, "业务员明细"},
    {1413, 96, 25, "往来勾对"},
    {1414, 96, 25, "催款单"},
    {1415, 91, 45, "帐龄分析"},
};

const struct CRegister
{
    CRegister()
    {
        mx::navpictures::AddNavigatorPictures(kBackground, kWidth, kHeight, PaintBackground, kStrips,
                                              [](CDC& dc, int x, const CStrip& s, bool lit) { PaintPlate(dc, x, s.cx, s.cy, s.name, lit); });
    }
} g_register;

}  // namespace
