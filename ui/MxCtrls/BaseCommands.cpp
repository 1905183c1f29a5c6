// The base module's tool-bar commands: the texts the module windows show for
// the shared command ids, and the button pictures, drawn in code so that each
// command is recognisable at 16 x 16.
#include "BaseCommands.h"

#include "DC.h"
#include "PictureDrawInt.h"
#include "MxLibrary.h"
#include "MxResource.h"
#include "UiResource.h"

namespace {

using namespace mxpic;

using Painter = void (*)(CDC&);

const COLORREF kPaper = RGB(255, 255, 240);
const COLORREF kBlue = RGB(40, 96, 200);
const COLORREF kRed = RGB(200, 40, 40);
const COLORREF kGreen = RGB(32, 150, 64);
const COLORREF kGold = RGB(230, 170, 30);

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

void Lens(CDC& dc, int l, int t, int r, int b, int penWidth)
{
    CPen pen(PS_SOLID, penWidth, kBlue);
    CBrush light(RGB(210, 230, 255));
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&light);
    dc.Ellipse(l, t, r, b);
    dc.SelectObject(ob);
    dc.SelectObject(op);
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

void Find(CDC& dc)
{
    Lens(dc, 1, 1, 11, 11, 2);
    Line(dc, 9, 9, 14, 14, kInk, 3);
}

// A table of records with a lens over it: ask the records again.
void Query(CDC& dc)
{
    Box(dc, 1, 1, 13, 13, kPaper, kInk);
    dc.FillSolidRect(2, 2, 10, 2, RGB(180, 200, 240));
    Line(dc, 2, 6, 12, 6, RGB(150, 150, 170));
    Line(dc, 2, 9, 12, 9, RGB(150, 150, 170));
    Line(dc, 6, 2, 6, 12, RGB(150, 150, 170));
    Lens(dc, 7, 7, 14, 14, 1);
    Line(dc, 13, 13, 15, 15, kInk, 2);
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

// Deletion of several: two pages under the cross.
void DeleteMany(CDC& dc)
{
    Page(dc, 3, 0, 13, 11);
    Page(dc, 1, 3, 11, 15);
    Line(dc, 8, 8, 14, 14, kRed, 2);
    Line(dc, 14, 8, 8, 14, kRed, 2);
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

// A curved arrow turning back to the left: drop what was typed.
void Discard(CDC& dc)
{
    CPen pen(PS_SOLID, 2, kRed);
    CPen* op = dc.SelectObject(&pen);
    dc.Arc(3, 3, 15, 15, 15, 9, 3, 9);
    dc.MoveTo(14, 9);
    dc.LineTo(14, 13);
    dc.SelectObject(op);
    Poly(dc, {{0, 8}, {7, 8}, {3, 13}}, kRed, kRed);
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
void First(CDC& dc)
{
    Arrow(dc, true, true);
}
void Prev(CDC& dc)
{
    Arrow(dc, true, false);
}
void Next(CDC& dc)
{
    Arrow(dc, false, false);
}

// A ledger sheet of close rows under a heading band: the detail lines.
void Detail(CDC& dc)
{
    Box(dc, 1, 1, 15, 15, kPaper, kInk);
    dc.FillSolidRect(2, 2, 12, 2, RGB(180, 200, 240));
    for (int y = 5; y < 14; y += 2)
        Line(dc, 2, y, 14, y, RGB(150, 150, 170));
    Line(dc, 5, 2, 5, 14, kInk);
    Line(dc, 10, 2, 10, 14, kInk);
}

// A bound book with a label on its cover: the general ledger.
void Ledger(CDC& dc)
{
    Box(dc, 3, 1, 14, 14, kBlue, kInk);
    dc.FillSolidRect(3, 1, 3, 13, RGB(20, 50, 120));
    dc.FillSolidRect(7, 4, 5, 3, kPaper);
    dc.FillSolidRect(4, 14, 10, 1, kPaper);
    Line(dc, 4, 15, 14, 15, kInk);
}

void Filter(CDC& dc)
{
    Poly(dc, {{1, 2}, {15, 2}, {9, 8}, {9, 14}, {7, 14}, {7, 8}}, kGold, kInk);
}

void Copy(CDC& dc)
{
    Page(dc, 1, 1, 10, 11);
    Page(dc, 5, 5, 15, 15);
}

// A parent box over three children: the structure of a ledger.
void Structure(CDC& dc)
{
    Box(dc, 5, 1, 11, 5, RGB(180, 200, 240), kInk);
    Line(dc, 8, 5, 8, 7, kInk);
    Line(dc, 2, 7, 14, 7, kInk);
    for (int x : {2, 8, 13}) {
        Line(dc, x, 7, x, 10, kInk);
        Box(dc, x - 2, 10, x + 3, 14, kPaper, kInk);
    }
}

// Two opposite arrows: switch between two showings.
void Switch(CDC& dc)
{
    Line(dc, 1, 5, 11, 5, kGreen, 2);
    Poly(dc, {{10, 1}, {15, 5}, {10, 9}}, kGreen, kGreen);
    Line(dc, 5, 11, 15, 11, kBlue, 2);
    Poly(dc, {{6, 7}, {1, 11}, {6, 15}}, kBlue, kBlue);
}

void Voucher(CDC& dc)
{
    Box(dc, 1, 3, 15, 13, RGB(255, 240, 220), kRed);
    Line(dc, 3, 6, 13, 6, kRed);
    Line(dc, 3, 9, 13, 9, kRed);
    Line(dc, 8, 4, 8, 12, kRed);
}

// The pictures by resource id. 310, 312 to 314 and 319 go with no shared
// command; they keep plain drawings of their own.
struct Picture
{
    UINT nID;
    Painter paint;
};

const Picture kPictures[] = {
    {300, &Help},
    {301, &Exit},
    {302, &Delete},
    {303, &Find},
    {304, &Add},
    {305, &Export},
    {306, &Preview},
    {307, &Print},
    {308, &Query},
    {309, &Save},
    {310, &Edit},
    {311, &Discard},
    {312, &First},
    {313, &Prev},
    {314, &Next},
    {315, &Edit},
    {316, &Detail},
    {317, &Ledger},
    {318, &Voucher},
    {319, &Copy},
    {320, &Structure},
    {321, &Switch},
    {322, &Filter},
    {408, &DeleteMany},
};

// The command strings as the module windows show them, with the picture the
// windows put on the button. An id missing here has no string: a button that
// carries it shows only its picture. Among them are the help finder (50012,
// named only in menus), the tab ids 50014 to 50019 and 50079 to 50083 (the
// tabs carry their own titles) and 50042, whose button has no text.
struct Command
{
    UINT nID;
    const char* pszText;  // tooltip, line feed, label
    UINT nBitmap;         // 0: none of the pictures above
};

const Command kCommands[] = {
    {50000, "打印\n打印", 307},
    {50001, "预览\n预览", 306},
    {50002, "增加\n增加", 304},
    {50003, "删除\n删除", 302},
    {50004, "修改\n修改", 315},
    {50005, "指定\n指定", 0},
    {50006, "复制\n复制", 321},
    {50007, "查找项目\n查找", 303},
    {50009, "帮助\n帮助", 300},
    {50010, "退出\n退出", 301},
    {50011, "刷新\n刷新", 0},
    {50013, "关于\n关于", 0},
    {50020, "输出项目\n输出", 305},
    {50021, "科目转换\n转换", 321},
    {50022, "调整方向\n调整方向", 0},
    {50023, "试算平衡\n试算平衡", 0},
    {50024, "刷新数据\n刷新数据", 0},
    {50025, "对帐\n对帐", 0},
    {50026, "信息\n信息", 0},
    {50028, "当前输入作废\n作废", 0},
    {50029, "放弃当前输入\n放弃", 311},
    {50030, "冲销凭证\n冲销", 0},
    {50031, "查询\n查询", 308},
    {50032, "查找分单\n查找", 303},
    {50033, "增加一行\n增行", 0},
    {50034, "删除一行\n删行", 0},
    {50035, "调用常用凭证\n调用", 318},
    {50036, "生成常用凭证\n生成", 0},
    {50037, "翻到第一页\n首页", 0},
    {50038, "翻到上一页\n上页", 0},
    {50039, "翻到下一页\n下页", 0},
    {50040, "翻到最末页\n末页", 0},
    {50041, "保存当前修改\n保存", 309},
    {50043, "自动找平\n找平", 0},
    {50044, "线条\n线条", 0},
    {50045, "计算器\n计算", 0},
    {50046, "科目转换(F8)\n转换", 0},
    {50047, "审核\n审核", 0},
    {50048, "不审\n不审", 0},
    {50049, "全审\n全审", 0},
    {50050, "全消\n全消", 0},
    {50052, "联查明细\n明细", 316},
    {50053, "联查总帐\n总帐", 317},
    {50054, "联查凭证\n凭证", 318},
    {50055, "修改分录\n修改分录", 0},
    {50056, "打印设置\n打印设置", 0},
    {50058, "依条件过滤\n过滤", 322},
    {50059, "启用\n启用", 0},
    {50060, "反启用\n反启用", 0},
    {50061, "自动对帐\n对帐", 0},
    {50062, "参照\n参照", 0},
    {50063, "检查\n检查", 0},
    {50064, "汇总\n汇总", 0},
    {50066, "显示结构\n结构", 320},
    {50067, "删除转帐\n删除", 302},
    {50068, "检查并保存凭证\n保存", 0},
    {50069, "翻到下一页\n下页", 0},
    {50070, "翻到最末页\n末页", 0},
    {50071, "确认凭证\n确认", 0},
    {50074, "增加分类\n增加分类", 0},
    {50075, "删除分类\n删除分类", 0},
    {50077, "列示字段\n列示", 0},
    {50082, "自动编制\n编制", 0},
    {50084, "选择期间\n选择期间", 0},
    {50085, "科目转换\n科目转换", 321},
    {50086, "批量删除已报销支票\n删除", 408},
    {50087, "结转上年余额\n结转上年余额", 321},
    {50088, "设置现金流量项目级次\n设置", 0},
    {50089, "现金流量项目分类定义\n分类", 0},
    {50090, "现金流量项目\n项目", 0},
    {50091, "现金流量\n流量", 0},
    {50092, "凭证整理\n整理", 0},
    {50093, "切换历史\n历史", 0},
    {50094, "退房\n退房", 0},
    {50095, "退房信息\n退房", 0},
    {50096, "撤销\n撤销", 0},
    {50097, "房屋过户\n过户", 0},
    {50098, "批量修改面积差\n面积差", 0},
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
        strings.push_back({c.nID, c.pszText});
    mx::RegisterStringTable(h, strings.data(), strings.size());
    for (const Picture& pic : kPictures) {
        Painter p = pic.paint;
        mx::ui::AddBitmapPainter(h, pic.nID, 16, 16, [p](CDC& dc, int, int) { p(dc); });
    }
}

}  // namespace mx::ctrls
