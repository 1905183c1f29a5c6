// The base module's tool-bar commands and their pictures, drawn in code so
// that each command is recognisable at 16 x 16.
#include "BaseCommands.h"

#include "DC.h"
#include "MxLibrary.h"
#include "MxResource.h"
#include "UiResource.h"

namespace {

using Painter = void (*)(CDC&);

const COLORREF kInk = RGB(40, 48, 80);
const COLORREF kPaper = RGB(255, 255, 240);
const COLORREF kBlue = RGB(40, 96, 200);
const COLORREF kRed = RGB(200, 40, 40);
const COLORREF kGreen = RGB(32, 150, 64);
const COLORREF kGold = RGB(230, 170, 30);

void Line(CDC& dc, int x1, int y1, int x2, int y2, COLORREF c, int w = 1)
{
    CPen pen(PS_SOLID, w, c);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectObject(old);
}

void Box(CDC& dc, int l, int t, int r, int b, COLORREF fill, COLORREF edge)
{
    CPen pen(PS_SOLID, 1, edge);
    CBrush br(fill);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&br);
    dc.Rectangle(l, t, r, b);
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

void Poly(CDC& dc, std::initializer_list<POINT> pts, COLORREF fill, COLORREF edge)
{
    CPen pen(PS_SOLID, 1, edge);
    CBrush br(fill);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&br);
    dc.Polygon(pts.begin(), static_cast<int>(pts.size()));
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

void Page(CDC& dc, int l = 3, int t = 1, int r = 13, int b = 15)
{
    Box(dc, l, t, r, b, kPaper, kInk);
    for (int y = t + 3; y < b - 2; y += 3)
        Line(dc, l + 2, y, r - 3, y, RGB(150, 150, 170));
}

void Print(CDC& dc)
{
    Box(dc, 4, 1, 12, 7, kPaper, kInk);
    Box(dc, 1, 6, 15, 12, RGB(170, 170, 185), kInk);
    Box(dc, 4, 10, 12, 15, kPaper, kInk);
    dc.FillSolidRect(12, 8, 2, 1, kGreen);
}

void Preview(CDC& dc)
{
    Page(dc, 1, 1, 11, 14);
    CPen pen(PS_SOLID, 2, kBlue);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH))));
    dc.Ellipse(6, 6, 13, 13);
    dc.SelectObject(ob);
    dc.SelectObject(op);
    Line(dc, 12, 12, 15, 15, kInk, 2);
}

void Export(CDC& dc)
{
    Page(dc, 1, 1, 10, 15);
    Poly(dc, {{8, 6}, {12, 6}, {12, 3}, {15, 8}, {12, 13}, {12, 10}, {8, 10}}, kGreen, RGB(16, 90, 32));
}

void Query(CDC& dc)
{
    CPen pen(PS_SOLID, 2, kBlue);
    CPen* op = dc.SelectObject(&pen);
    CBrush light(RGB(210, 230, 255));
    CBrush* ob = dc.SelectObject(&light);
    dc.Ellipse(1, 1, 11, 11);
    dc.SelectObject(ob);
    dc.SelectObject(op);
    Line(dc, 9, 9, 14, 14, kInk, 3);
}

void Refresh(CDC& dc)
{
    CPen pen(PS_SOLID, 2, kGreen);
    CPen* op = dc.SelectObject(&pen);
    dc.Arc(2, 2, 14, 14, 14, 8, 8, 2);
    dc.SelectObject(op);
    Poly(dc, {{10, 0}, {15, 4}, {9, 6}}, kGreen, kGreen);
}

void Add(CDC& dc)
{
    Page(dc, 1, 1, 11, 14);
    dc.FillSolidRect(9, 6, 6, 2, kGreen);
    dc.FillSolidRect(11, 4, 2, 6, kGreen);
}

void Delete(CDC& dc)
{
    Page(dc, 1, 1, 11, 14);
    Line(dc, 8, 7, 14, 13, kRed, 2);
    Line(dc, 14, 7, 8, 13, kRed, 2);
}

void Edit(CDC& dc)
{
    Page(dc, 1, 1, 11, 14);
    Poly(dc, {{13, 3}, {15, 5}, {8, 12}, {5, 13}, {6, 10}}, kGold, kInk);
}

void Save(CDC& dc)
{
    Box(dc, 1, 1, 15, 15, kBlue, kInk);
    dc.FillSolidRect(4, 2, 8, 5, kPaper);
    dc.FillSolidRect(4, 10, 8, 5, RGB(200, 200, 210));
    dc.FillSolidRect(9, 11, 2, 3, kInk);
}

void Help(CDC& dc)
{
    CPen pen(PS_SOLID, 1, kBlue);
    CBrush br(kBlue);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&br);
    dc.Ellipse(0, 0, 16, 16);
    dc.SelectObject(ob);
    dc.SelectObject(op);
    CPen white(PS_SOLID, 2, RGB(255, 255, 255));
    op = dc.SelectObject(&white);
    dc.MoveTo(5, 5);
    dc.LineTo(7, 3);
    dc.LineTo(10, 4);
    dc.LineTo(10, 7);
    dc.LineTo(8, 9);
    dc.LineTo(8, 10);
    dc.SelectObject(op);
    dc.FillSolidRect(7, 12, 2, 2, RGB(255, 255, 255));
}

void Exit(CDC& dc)
{
    Box(dc, 2, 1, 10, 15, RGB(160, 110, 60), kInk);
    dc.FillSolidRect(7, 8, 2, 2, kGold);
    Poly(dc, {{9, 6}, {12, 6}, {12, 4}, {16, 8}, {12, 12}, {12, 10}, {9, 10}}, kRed, RGB(120, 20, 20));
}

void Arrow(CDC& dc, bool left, bool bar)
{
    if (left)
        Poly(dc, {{12, 2}, {12, 14}, {4, 8}}, kBlue, kInk);
    else
        Poly(dc, {{4, 2}, {4, 14}, {12, 8}}, kBlue, kInk);
    if (bar)
        dc.FillSolidRect(left ? 2 : 12, 2, 2, 12, kInk);
}
void First(CDC& dc) { Arrow(dc, true, true); }
void Prev(CDC& dc) { Arrow(dc, true, false); }
void Next(CDC& dc) { Arrow(dc, false, false); }
void Last(CDC& dc) { Arrow(dc, false, true); }

void Filter(CDC& dc) { Poly(dc, {{1, 2}, {15, 2}, {9, 8}, {9, 14}, {7, 14}, {7, 8}}, kGold, kInk); }

void Sort(CDC& dc)
{
    Line(dc, 4, 2, 4, 14, kInk, 2);
    Poly(dc, {{1, 11}, {7, 11}, {4, 15}}, kInk, kInk);
    for (int i = 0; i < 4; ++i)
        dc.FillSolidRect(8, 2 + 3 * i, 2 + 2 * i, 2, kBlue);
}

void Locate(CDC& dc)
{
    CPen pen(PS_SOLID, 2, kRed);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH))));
    dc.Ellipse(2, 2, 14, 14);
    dc.SelectObject(ob);
    dc.SelectObject(op);
    Line(dc, 8, 0, 8, 16, kInk);
    Line(dc, 0, 8, 16, 8, kInk);
}

void Copy(CDC& dc)
{
    Page(dc, 1, 1, 10, 11);
    Page(dc, 5, 5, 15, 15);
}

void Setup(CDC& dc)
{
    for (int i = 0; i < 4; ++i)
    {
        Line(dc, 8, 1, 8, 15, kInk, 3);
        Line(dc, 1, 8, 15, 8, kInk, 3);
        Line(dc, 3, 3, 13, 13, kInk, 3);
        Line(dc, 13, 3, 3, 13, kInk, 3);
    }
    CPen pen(PS_SOLID, 1, kInk);
    CBrush br(RGB(150, 160, 180));
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&br);
    dc.Ellipse(3, 3, 13, 13);
    dc.SelectObject(ob);
    dc.SelectObject(op);
    dc.FillSolidRect(7, 7, 2, 2, kPaper);
}

void Voucher(CDC& dc)
{
    Box(dc, 1, 3, 15, 13, RGB(255, 240, 220), kRed);
    Line(dc, 3, 6, 13, 6, kRed);
    Line(dc, 3, 9, 13, 9, kRed);
    Line(dc, 8, 4, 8, 12, kRed);
}

void Audit(CDC& dc)
{
    Page(dc, 1, 1, 12, 15);
    Line(dc, 5, 9, 8, 13, kGreen, 2);
    Line(dc, 8, 13, 15, 4, kGreen, 2);
}

void Columns(CDC& dc)
{
    Box(dc, 1, 2, 15, 14, kPaper, kInk);
    dc.FillSolidRect(2, 3, 12, 3, RGB(180, 200, 240));
    Line(dc, 6, 3, 6, 13, kInk);
    Line(dc, 10, 3, 10, 13, kInk);
}

struct Command
{
    UINT nID;
    UINT nBitmap;
    const char* pszText;  // tooltip, line feed, label
    Painter paint;
};

const Command kCommands[] = {
    {ID_MXCMD_PRINT, 307, "打印\n打印", &Print},       {ID_MXCMD_PREVIEW, 306, "打印预览\n预览", &Preview},
    {ID_MXCMD_EXPORT, 304, "输出到文件\n输出", &Export}, {ID_MXCMD_QUERY, 302, "重新查询\n查询", &Query},
    {ID_MXCMD_REFRESH, 303, "刷新数据\n刷新", &Refresh}, {ID_MXCMD_ADD, 308, "增加\n增加", &Add},
    {ID_MXCMD_DELETE, 309, "删除\n删除", &Delete},      {ID_MXCMD_EDIT, 310, "修改\n修改", &Edit},
    {ID_MXCMD_SAVE, 311, "保存\n保存", &Save},          {ID_MXCMD_HELP, 300, "帮助\n帮助", &Help},
    {ID_MXCMD_EXIT, 301, "退出\n退出", &Exit},          {ID_MXCMD_FIRST, 312, "第一张\n首张", &First},
    {ID_MXCMD_PREV, 313, "上一张\n上张", &Prev},        {ID_MXCMD_NEXT, 314, "下一张\n下张", &Next},
    {ID_MXCMD_LAST, 315, "最后一张\n末张", &Last},      {ID_MXCMD_FILTER, 316, "过滤\n过滤", &Filter},
    {ID_MXCMD_SORT, 317, "排序\n排序", &Sort},          {ID_MXCMD_LOCATE, 318, "定位\n定位", &Locate},
    {ID_MXCMD_COPY, 319, "复制\n复制", &Copy},          {ID_MXCMD_SETUP, 320, "设置\n设置", &Setup},
    {ID_MXCMD_VOUCHER, 321, "联查凭证\n凭证", &Voucher}, {ID_MXCMD_AUDIT, 322, "审核\n审核", &Audit},
    {ID_MXCMD_COLUMNS, 305, "栏目设置\n栏目", &Columns},
};

struct Registrar
{
    Registrar() { mx::ctrls::RegisterBaseCommands(); }
};
const Registrar g_registrar;

}  // namespace

namespace mx::ctrls {

UINT CommandBitmap(UINT nCommandID)
{
    for (const Command& c : kCommands)
        if (c.nID == nCommandID)
            return c.nBitmap;
    return 0;
}

void RegisterBaseCommands()
{
    HINSTANCE h = MX_THIS_MODULE();
    std::vector<mx::StringEntry> strings;
    for (const Command& c : kCommands)
    {
        strings.push_back({c.nID, c.pszText});
        Painter p = c.paint;
        mx::ui::AddBitmapPainter(h, c.nBitmap, 16, 16, [p](CDC& dc, int, int) { p(dc); });
    }
    mx::RegisterStringTable(h, strings.data(), strings.size());
}

}  // namespace mx::ctrls
