// Guards the ledger heads on a hosted grid against cells at the wrong names or rectangles, leaf columns miscounted
// (groups, layouts, AddCol kinds), print cells misplaced or re-anchored wrongly, and a shared head applied without
// being fitted, named or cleared.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CommonDialogs.h"
#include "ControlHost.h"
#include "Dialog.h"
#include "GetData.h"
#include "GridTitleCell.h"
#include "TitlePaint.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"
#include "WinApp.h"

// Lets a failed comparison print the four edges. It stands outside the unnamed namespace so that
// the test library finds it by argument-dependent lookup beside CRect.
void PrintTo(const CRect& r, std::ostream* os) { *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")"; }

namespace {

namespace t = mx::ui::test;

// The template built in SetUpTestSuite and the data exchange below must use the same numbers, or
// the grid member is bound to no control.
enum { IDD_HEAD_GRID = 4960,
       IDC_HEAD_GRID = 3001,
       IDC_HOLDER = 8001 };

// m_grid is attached to its control by the data exchange when the dialog opens, so it can be used
// only while the dialog is up; WithGrid provides for that.
class CHeadGridDlg : public CDialog
{
public:
    CHeadGridDlg() : CDialog(IDD_HEAD_GRID) {}
    CMxGrid m_grid;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_HEAD_GRID, m_grid); }
};

// The suite registers one dialog template holding the grid, and WithGrid opens it anew for each
// body, so tests start from a fresh grid.
struct HeadGridTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        mx::ui::InitApplication();
        // The template below names the grid by its class id, so the control library has to be
        // loaded before a dialog can create it.
        ASSERT_NE(LoadLibrary("MxGrid.ocx"), nullptr);
        DLGTEMPLATEDATA d;
        d.nID = IDD_HEAD_GRID;
        d.cx = 400, d.cy = 200;
        d.lpszCaption = "明细账";
        // The group box is far larger than the grid inside it, so fitting the grid to this holder
        // visibly changes its rectangle.
        d.items = {
            DlgGroupBox("", IDC_HOLDER, 4, 4, 392, 170),
            DlgControl("", IDC_HEAD_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 10, 10, 100, 60),
            DlgDefPushButton("确定", IDOK, 346, 180, 50, 14),
        };
        mx::ui::AddDialogTemplate(nullptr, d);
    }
    void TearDown() override
    {
        // Scripts, the common dialog answer and m_bFlag are shared by the whole process and would
        // otherwise reach into the next test.
        t::ClearDialogScripts();
        t::SetCommonDialogAnswer(nullptr);
        CMxGridControl::m_bFlag = 0;
    }
    // Runs body on the grid of a shown dialog.
    void WithGrid(const std::function<void(CHeadGridDlg&, CMxGrid&)>& body)
    {
        CHeadGridDlg dlg;
        // The grid's preview (dialog 237) is closed at once, its print dialog cancelled.
        t::SetDialogScript(237, [](CWnd* d) { d->SendMessage(WM_COMMAND, 34106); });
        // Cancelling keeps a print call from waiting for an answer or printing.
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDCANCEL; });
        // A failed ASSERT within body returns from body alone, so OK is still clicked and the
        // modal loop ends.
        t::SetDialogScript(IDD_HEAD_GRID, [&](CWnd* d) {
            body(dlg, dlg.m_grid);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
    }
};

// The edges start at -1, so a name the grid does not know shows up as a rectangle of -1 if the
// call leaves them untouched, instead of passing for an empty cell.
CRect CellRect(CMxGrid& g, const char* name)
{
    g.SetOpFocus(TRUE);
    LONG l = -1, tp = -1, r = -1, b = -1;
    g.GetGridTitleCellPosition(name, &l, &tp, &r, &b);
    return CRect(l, tp, r, b);
}

// A title cell as the builders leave it: rectangle, caption, colour, font.
void ExpectTitleCell(CMxGrid& g, const char* name, CRect rc, const char* caption)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(CellRect(g, name), rc);
    GridTitleCell* cell = g.GetGridTitleCellByName(name);
    // Stops before the pointer is used; the checks that follow read through it.
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->szCaption, caption);
    EXPECT_EQ(cell->crText, RGB(128, 0, 128));
    EXPECT_STREQ(cell->lfFont.lfFaceName, "宋体");
    EXPECT_EQ(cell->lfFont.lfHeight, 12);
}

bool HasTitleCell(CMxGrid& g, const char* name) { return g.GetGridTitleCellByName(name) != nullptr; }

TEST_F(HeadGridTest, HeaderItemsWithAGroupGiveLeavesBelowAndTheGroupAbove)
{
    WithGrid([](CHeadGridDlg&, CMxGrid& g) {
        // An entry with width 0 is a group, and its last figure counts the entries it spans; for
        // the others that figure is the field type. Here 借方 covers 数量 and 金额.
        HEADITEM items[] = {{"日期", 60, 0}, {"借方", 0, 2}, {"数量", 60, 1}, {"金额", 100, 8}};
        // A size other than the expected one, so the counts below prove that the header call sets
        // columns and rows itself.
        g.SetColCount(9);
        g.SetRowCount(5);
        CMxGridControl::SetGridHeader(&g, items, 4, 40);
        // Four entries less one group leave three columns.
        EXPECT_EQ(g.GetColCount(), 3);
        EXPECT_EQ(g.GetRowCount(), 0);
        EXPECT_TRUE(g.GetReadOnly());
        ExpectTitleCell(g, "Item0", CRect(0, 0, 60, 40), "日期");
        // Under a group a leaf takes the lower half of the height of 40, while 日期 without a group
        // takes it all. Names follow the position in the array, groups counted, so the first leaf
        // under Item1 is Item2.
        ExpectTitleCell(g, "Item2", CRect(60, 20, 120, 40), "数量");
        ExpectTitleCell(g, "Item3", CRect(120, 20, 220, 40), "金额");
        // The group is as wide as its leaves together: 60 to 60 + 60 + 100 = 220.
        ExpectTitleCell(g, "Item1", CRect(60, 0, 220, 20), "借方");
        g.SetRowCount(1);  // field types read back only with rows
        const LONG widths[] = {60, 60, 100};
        const SHORT types[] = {0, 1, 8};
        for (LONG c = 0; c < 3; ++c) {
            EXPECT_EQ(g.GetColumnWidth(c), widths[c]) << c;
            EXPECT_EQ(g.GetFieldType(c), types[c]) << c;
        }

        // The parallel-array form builds the same cells and one column more;
        // a span past the end of the array stops at the last item.
        CString caps[] = {"日期", "借方", "数量", "金额"};
        // The group claims nine entries although only two follow it.
        int w[] = {60, 0, 60, 100}, d[] = {0, 9, 1, 8};
        CMxGridControl::SetGridHeader(&g, caps, w, d, 4, 40);
        EXPECT_EQ(g.GetColCount(), 4);
        ExpectTitleCell(g, "Item1", CRect(60, 0, 220, 20), "借方");
        ExpectTitleCell(g, "Item3", CRect(120, 20, 220, 40), "金额");
        EXPECT_FALSE(HasTitleCell(g, "Item4"));
    });
}

TEST_F(HeadGridTest, PredefinedLayoutsFollowTheCallersItems)
{
    struct Case
    {
        // items counts the appended title cells with their groups, leaves only the columns; layout
        // 7 has 18 cells over 15 columns, hence three groups. width is the sum of the leaves.
        int type, items, leaves;
        LONG width;
    };
    // The last two types name no layout and must append nothing, leaving just the caller's two
    // columns.
    const Case cases[] = {{0, 6, 6, 560}, {1, 14, 10, 800}, {2, 14, 10, 720}, {3, 18, 14, 1120}, {4, 5, 5, 580}, {5, 13, 10, 880}, {6, 13, 10, 840}, {7, 18, 15, 1240}, {9, 0, 0, 0}, {-1, 0, 0, 0}};
    WithGrid([&](CHeadGridDlg&, CMxGrid& g) {
        HEADITEM own[] = {{"日期", 60, 0}, {"凭证号", 50, 0}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.type);
            CMxGridControl::SetGridHeaderAppend(&g, own, 2, c.type, 40);
            EXPECT_EQ(g.GetColCount(), 2 + c.leaves);
            ExpectTitleCell(g, "Item1", CRect(60, 0, 110, 40), "凭证号");
            for (int k = 0; k < c.items; ++k)
                EXPECT_TRUE(HasTitleCell(g, ("Append" + std::to_string(k)).c_str())) << k;
            // All cases share one grid, so this also catches cells left over from a larger layout:
            // type 4 with 5 cells comes right after type 3 with 18.
            EXPECT_FALSE(HasTitleCell(g, ("Append" + std::to_string(c.items)).c_str()));
            if (c.items) {
                const CRect last = CellRect(g, ("Append" + std::to_string(c.items - 1)).c_str());
                // The caller's own columns end at 60 + 50 = 110, where the layout starts; layout 7
                // therefore ends at 110 + 1240 = 1350.
                EXPECT_EQ(last.right, 110 + c.width);
                EXPECT_EQ(last.bottom, 40);
            }
        }
        // The last group of layout 7 spans its five leaves.
        CMxGridControl::SetGridHeaderAppend(&g, own, 2, 7, 40);
        // Append12 is the group and Append13 to Append17 are its leaves, the last ending at 1350.
        ExpectTitleCell(g, "Append12", CRect(990, 0, 1350, 20), "期末余额");
        ExpectTitleCell(g, "Append0", CRect(110, 0, 310, 40), "摘    要");

        // The title as the grid's cell painter draws it, kept for a look.
        CDC dc;
        // Slightly larger than the title of 1350 by 40, so its right and bottom edges are in the
        // picture.
        ASSERT_TRUE(dc.CreateRecordingDC(1360, 44));
        dc.FillSolidRect(CRect(0, 0, 1360, 44), RGB(255, 255, 255));
        std::vector<std::string> names = {"Item0", "Item1"};
        for (int k = 0; k < 18; ++k)
            names.push_back("Append" + std::to_string(k));
        for (const std::string& name : names) {
            GridTitleCell* cell = g.GetGridTitleCellByName(name.c_str());
            ASSERT_NE(cell, nullptr) << name;
            mx::grid::DrawTitleCell(*cell, dc, 0, 1.0f, true, nullptr, 0);
        }
        EXPECT_TRUE(dc.SaveImage((t::OutputFolder() + "/head-grid.png").c_str()));
    });
}

TEST_F(HeadGridTest, AddColKindsAdvanceColumnAndX)
{
    struct Case
    {
        int kind;
        std::vector<std::string> subs;  // captions from left, empty for a single column
        std::vector<SHORT> types;       // member's types; the free function types 数量 as text
    };
    // The number of types is the number of columns a kind adds; a kind with captions also gets a
    // group cell above them, even kind 11 with its single column.
    const Case cases[] = {
        {0, {}, {8}},
        {4, {}, {8}},
        {-1, {}, {0}},
        {-2, {}, {3}},
        {1, {"数量", "金额"}, {3, 8}},
        {2, {"外币", "金额"}, {8, 8}},
        {3, {"数量", "外币", "金额"}, {3, 8, 8}},
        {5, {"数量", "单价", "金额"}, {3, 3, 8}},
        {6, {"外币", "汇率", "金额"}, {8, 3, 8}},
        {7, {"数量", "单价", "外币", "汇率", "金额"}, {3, 3, 8, 3, 8}},
        {11, {"金额"}, {8}},
    };
    WithGrid([&](CHeadGridDlg&, CMxGrid& g) {
        // The member and the free function go through the same cases and may differ only in the
        // type of 数量.
        for (bool member : {true, false}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::to_string(c.kind) + (member ? " member" : " free"));
                g.Operate(1);
                g.SetColCount(10);
                // Both are passed by reference and moved on by the call: col is the last column
                // already used, so new ones start at 3, and x is the left edge of the next.
                LONG col = 2, x = 100;
                if (member)
                    CMxGridControl::AddCol(&g, "期末余额", col, x, 70, c.kind);
                else
                    AddCol(&g, "期末余额", col, x, 70, c.kind);
                g.SetRowCount(1);
                const LONG n = static_cast<LONG>(c.types.size());
                // Kind 7 adds five columns, so col ends at 7 and x at 100 + 5 * 70 = 450.
                EXPECT_EQ(col, 2 + n);
                EXPECT_EQ(x, 100 + 70 * n);
                for (LONG i = 0; i < n; ++i) {
                    const LONG colNo = 3 + i;
                    const std::string name = "Item" + std::to_string(colNo);
                    const bool single = c.subs.empty();
                    // A single column fills the height of 30; columns under a group take 15 to 30
                    // and the group 0 to 15.
                    ExpectTitleCell(g, name.c_str(), CRect(100 + 70 * i, single ? 0 : 15, 170 + 70 * i, 30),
                                    single ? "期末余额" : c.subs[static_cast<std::size_t>(i)].c_str());
                    // The free function gives 数量 type 0 where the member gives 3. Kind -2 has type
                    // 3 too but no captions, so it is the same in both.
                    const bool qty = !single && c.subs[static_cast<std::size_t>(i)] == "数量";
                    EXPECT_EQ(g.GetFieldType(colNo), qty && !member ? 0 : c.types[static_cast<std::size_t>(i)]);
                    EXPECT_EQ(g.GetColumnWidth(colNo), 70);
                }
                // The group is named after its caption plus the last column number, for example
                // 期末余额4 for kind 1, whose two columns are 3 and 4.
                if (!c.subs.empty())
                    ExpectTitleCell(g, ("期末余额" + std::to_string(2 + n)).c_str(), CRect(100, 0, 100 + 70 * n, 15),
                                    "期末余额");
            }
        }
    });
}

struct PageCell
{
    // The name is the key the cell is looked up by, so it must be spelled as the print code spells
    // it, titile included.
    const char* name;
    const char* text;
    // In print cells the top value is the larger one, as in 70 to 50, so these rectangles must not
    // be normalised.
    CRect rc;
    LONG align;
};

void ExpectPageHead(CMxGrid& g, const PageCell& c)
{
    SCOPED_TRACE(c.name);
    LONG l = -1, tp = -1, r = -1, b = -1;
    ASSERT_TRUE(g.GetPageHeadCellCellPosition(c.name, &l, &tp, &r, &b));
    EXPECT_EQ(CRect(l, tp, r, b), c.rc);
    EXPECT_EQ(g.GetPageHeadCellCaption(c.name), CString(c.text));
    // The two highest bits are left out of the comparison; 805306368 is 0x30000000 and lies wholly
    // within the mask.
    EXPECT_EQ(g.GetPageHeadCellAlign(c.name) & 0x3FFFFFFF, c.align & 0x3FFFFFFF);
    for (LONG side = 1; side <= 4; ++side)
        EXPECT_EQ(g.GetPageHeadCellSomeWidth(c.name, side), 0);
}

void ExpectGridFoot(CMxGrid& g, const PageCell& c)
{
    SCOPED_TRACE(c.name);
    LONG l = -1, tp = -1, r = -1, b = -1;
    ASSERT_TRUE(g.GetGridFootCellPosition(c.name, &l, &tp, &r, &b));
    EXPECT_EQ(CRect(l, tp, r, b), c.rc);
    EXPECT_EQ(g.GetGridFootCellCaption(c.name), CString(c.text));
    EXPECT_EQ(g.GetGridFootCellAlign(c.name), c.align);
    LOGFONT lf{};
    ASSERT_TRUE(g.GetGridFootCellFont(c.name, &lf));
    EXPECT_STREQ(lf.lfFaceName, "宋体");
}

// The session a foot reads: unit, operator and business date, put back afterwards.
struct FootSession
{
    _zAccountMInfo account{};
    char name[16] = "张三";
    CDivideWInfo user;
    // The three old values are taken by member initialisers, which run before the constructor body
    // replaces the globals.
    _zAccountMInfo* oldAccount = CGetData::m_pzAccountMInfo;
    CDivideWInfo* oldUser = g_lpLogonUserInfo;
    SYSTEMTIME oldDate = g_tmLogonTime;
    FootSession()
    {
        std::strcpy(account.sUnitName, "甲公司");
        user.lpszUserName = name;
        CGetData::m_pzAccountMInfo = &account;
        g_lpLogonUserInfo = &user;
        g_tmLogonTime = SYSTEMTIME{};
        g_tmLogonTime.wYear = 2003, g_tmLogonTime.wMonth = 3, g_tmLogonTime.wDay = 5;
    }
    ~FootSession()
    {
        // The name lies in this struct's own array, so the pointer is dropped before user is
        // destroyed.
        user.lpszUserName = nullptr;
        CGetData::m_pzAccountMInfo = oldAccount;
        g_lpLogonUserInfo = oldUser;
        g_tmLogonTime = oldDate;
    }
};

TEST_F(HeadGridTest, PrintCellsAtTheirNamesAndRectanglesAndReanchoredToThePrintableWidth)
{
    // Set up before the grid opens and restored after it closes, since the foot texts are made
    // from these globals during the print call.
    FootSession session;
    WithGrid([](CHeadGridDlg&, CMxGrid& g) {
        HEADITEM items[] = {{"摘要", 200, 0}, {"金额", 100, 8}};
        CMxGridControl::SetGridHeader(&g, items, 2, 30);
        // The preview the call opens is closed at once (the grid's preview dialog, template 237).
        t::SetDialogScript(237, [](CWnd* d) { static_cast<CDialog*>(d)->EndDialog(IDCANCEL); });
        // The last argument 1 opens the preview; the corner test below passes 0 for the direct
        // print.
        CMxGridControl::PrintOrPreview(&g, "现金日记账", "2003年3月", "科目:1001 库存现金", "第1页", 1);
        EXPECT_EQ(g.GetPMarginTop(), 300);
        EXPECT_EQ(g.GetPMarginBottom(), 180);
        const PageCell heads[] = {
            {"titile", "现金日记账", CRect(0, 70, 245, 50), 1},
            {"interval", "2003年3月", CRect(0, 45, 140, 32), 1},
            {"topleft", "科目:1001 库存现金", CRect(0, 29, 210, 3), 805306368},
            {"topright", "第1页", CRect(0, 29, 180, 3), 805306368},
        };
        for (const PageCell& c : heads)
            ExpectPageHead(g, c);
        VARIANT h = g.GetOption(18);
        EXPECT_EQ(h.lVal, 33);
        // The caller owns the VARIANT and has to clear it once read.
        VariantClear(&h);
        EXPECT_EQ(g.GetGridFootCellCaption("footleft"), CString("核算单位:甲公司\n制表:张三"));
        const CWinApp* app = AfxGetApp();
        // Month and day carry no leading zero, and without an application name the brackets stay
        // empty.
        EXPECT_EQ(g.GetGridFootCellCaption("footright"),
                  CString("打印时间:2003-3-5\n[") + (app && app->m_pszAppName ? app->m_pszAppName : "") + "]");
        ExpectGridFoot(g, {"footleft", "核算单位:甲公司\n制表:张三", CRect(0, 30, 250, 3), 1048576});
        ExpectGridFoot(g, {"footMid", "", CRect(0, 30, 140, 0), 1048576});
        LONG l, tp, r, b;
        ASSERT_TRUE(g.GetGridFootCellPosition("footright", &l, &tp, &r, &b));
        EXPECT_EQ(CRect(l, tp, r, b), CRect(0, 30, 140, 3));
        EXPECT_EQ(g.GetGridFootCellAlign("footright"), 1048578);

        // Re-anchored to a printable width of 100 to 1900.
        RECT* scale = g.GetPrintScale();
        ASSERT_NE(scale, nullptr);
        *scale = RECT{100, 50, 1900, 2800};
        // Set to a wrong value first, so the 300 below must come from BeforePrintGrid and not from
        // the earlier call.
        g.SetPMarginTop(10);
        CMxGridControl::BeforePrintGrid(&g);
        EXPECT_EQ(g.GetPMarginTop(), 300);
        ExpectPageHead(g, {"topleft", "科目:1001 库存现金", CRect(100, 29, 310, 3), 805306368});
        // Cells keep their width when moved: topleft is 210 wide from 100 to 310, topright 180
        // wide from 1900 - 180 = 1720.
        ExpectPageHead(g, {"topright", "第1页", CRect(1720, 29, 1900, 3), 805306368});
        ExpectPageHead(g, {"titile", "现金日记账", CRect(0, 70, 245, 50), 1});  // stays
        // footleft at 0 is 100 left of the printable edge: footright keeps
        // that indent on the right; footMid's right edge sits half the width
        // plus half its own width from footleft.
        ASSERT_TRUE(g.GetGridFootCellPosition("footright", &l, &tp, &r, &b));
        // The right edge is 1900 - 100 = 1800, and the width of 140 puts the left edge at 1660.
        EXPECT_EQ(CRect(l, tp, r, b), CRect(1660, 30, 1800, 3));
        // The printable width is 1800, so the right edge is 0 + 900 + 70 = 970 and the left edge
        // 970 - 140 = 830.
        ExpectGridFoot(g, {"footMid", "", CRect(830, 30, 970, 0), 1048576});
    });
}

TEST_F(HeadGridTest, CornerRectanglesOfTheFlagReplaceTheDefaults)
{
    WithGrid([](CHeadGridDlg&, CMxGrid& g) {
        // With the flag set, the two static rectangles are used for topleft and topright. TearDown
        // resets the flag, without which later print calls would use them too.
        CMxGridControl::m_bFlag = 1;
        CMxGridControl::m_rectLeft = CRect(0, 55, 210, 3);
        CMxGridControl::m_rectRight = CRect(20, 40, 300, 10);
        // The print dialog the direct print asks first is cancelled.
        mx::ui::test::SetCommonDialogAnswer([](CCommonDialog*) { return INT_PTR(IDCANCEL); });
        CMxGridControl::PrintOrPreview(&g, "总账", "", "左", "右", 0);
        mx::ui::test::SetCommonDialogAnswer(nullptr);
        ExpectPageHead(g, {"topleft", "左", CRect(0, 55, 210, 3), 805306368});
        ExpectPageHead(g, {"topright", "右", CRect(20, 40, 300, 10), 805306368});
    });
}

TEST_F(HeadGridTest, SharedHeadIsFittedNamedAfterItsTitlesAndCleared)
{
    WithGrid([](CHeadGridDlg& dlg, CMxGrid& g) {
        _HeadInfo head{};
        head.byRowHeight = 18;
        std::strcpy(head.szFontName, "宋体");
        head.byFontSize = 9;
        int widths[] = {80, 120, 100, 100};
        // Writable arrays, because the head takes its titles as char pointers. The last two are
        // equal on purpose, to test a name that is already taken.
        char t0[] = "科目编码", t1[] = "科目名称", t2[] = "金额", t3[] = "金额";
        char* titles[] = {t0, t1, t2, t3};

        // Without titles: 0, the row height kept, the grid still emptied.
        head.nColCount = 4, head.pnColWidth = widths;
        EXPECT_EQ(SetGridHdr(&g, &head), 0);
        EXPECT_EQ(head.byRowHeight, 18);
        EXPECT_EQ(g.GetColCount(), 4);

        head.ppszColTitle = titles;
        head.nHolderId = IDC_HOLDER, head.pHolderDlg = &dlg;
        // A successful call uses the head up: it raises the row height from 18 to 30 and clears
        // counts, pointers and holder, so the head must be filled again before another use.
        ASSERT_EQ(SetGridHdr(&g, &head), 1);
        EXPECT_EQ(head.byRowHeight, 30);
        EXPECT_EQ(head.nColCount, 0);
        EXPECT_EQ(head.pnColWidth, nullptr);
        EXPECT_EQ(head.ppszColTitle, nullptr);
        EXPECT_EQ(head.nHolderId, 0u);
        EXPECT_EQ(head.pHolderDlg, nullptr);
        CRect holder, grid;
        dlg.GetDlgItem(IDC_HOLDER)->GetWindowRect(&holder);
        g.GetWindowRect(&grid);
        // The grid is fitted inside the holder with 3 free on the left, 8 at the top, 4 on the
        // right and 3 at the bottom, all in screen coordinates.
        EXPECT_EQ(grid, CRect(holder.left + 3, holder.top + 8, holder.right - 4, holder.bottom - 3));

        ExpectTitleCell(g, "科目编码", CRect(0, 0, 80, 30), "科目编码");
        ExpectTitleCell(g, "科目名称", CRect(80, 0, 200, 30), "科目名称");
        ExpectTitleCell(g, "金额", CRect(200, 0, 300, 30), "金额");
        ExpectTitleCell(g, "Item3", CRect(300, 0, 400, 30), "金额");  // a repeated title keeps its cell
        for (LONG c = 0; c < 4; ++c)
            EXPECT_EQ(g.GetColumnWidth(c), widths[c]);

        // A template that does not load changes nothing and reports 0.
        head.nHolderId = IDC_HOLDER, head.pHolderDlg = &dlg;
        EXPECT_EQ(SetGridHdr(&g, &head, "/nonexistent/ledger.rpt"), 0);
        EXPECT_EQ(head.nHolderId, static_cast<unsigned>(IDC_HOLDER));
    });
}

}  // namespace
