// Guards the form's painting and scrolling: scroll bars that do not follow
// the form's extent, scroll commands past the range, a background map that
// does not show through white cells (tiled or placed once) or greys the
// text, painting while redraw is off, design keys acting in run mode, and
// the run-mode picture of a form with every kind over a tiled map.
#include <gtest/gtest.h>

#include "ButtonCell.h"
#include "CellMaskEdit.h"
#include "CheckCell.h"
#include "ComboCell.h"
#include "FormTestSupport.h"
#include "KindTestSupport.h"
#include "MoneyCell.h"
#include "TableLayout.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

using formtest::CFormWindow;
namespace t = mx::ui::test;

COLORREF Pixel(const std::string& png, int x, int y)
{
    CBitmap bmp;
    if (!bmp.LoadFromFile(png.c_str()))
        return CLR_INVALID;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bmp);
    const COLORREF c = dc.GetPixel(x, y) & 0xFFFFFF;
    dc.SelectObject(old);
    return c;
}

DWORD BarState(HWND h, LONG id)
{
    SCROLLBARINFO info{};
    EXPECT_TRUE(GetScrollBarInfo(h, id, &info));
    return info.rgstate[0];
}

template <class T>
T* Add(CFormWindow& w, const char* name, const CRect& r, const char* content = "")
{
    auto* c = new T(w.ctrl, w.ctrl->NextCellId(), content, r);
    c->m_sName = name;
    c->m_dwBorders = 0x1111;
    w.ctrl->AddCell(c);
    return c;
}

}  // namespace

class RunDraw : public CUiTest
{
};

TEST_F(RunDraw, ScrollBarsFollowTheExtent)
{
    // Window 300 x 200; the thumb metric is 16.
    struct Case
    {
        RECT cell;
        bool horz, vert;  // bar usable
        int scrollX, scrollY;
    };
    const Case cases[] = {
        {{0, 0, 200, 100}, false, false, 0, 0},
        {{0, 0, 500, 100}, true, false, 0, 0},  // the bar leaves the form's height
        {{0, 0, 500, 190}, true, true, 0, 0},   // it does not: both
        {{0, 0, 200, 500}, false, true, 0, 0},
        {{0, 0, 290, 500}, true, true, 0, 0},
        {{0, 0, 600, 600}, true, true, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cell.right * 1000 + k.cell.bottom);
        CFormWindow w(300, 200);
        w.AddEdit("A", k.cell);
        w.ctrl->m_layout.UpdateExtent();
        w.ctrl->UpdateScrollBars();
        EXPECT_EQ((BarState(w.Hwnd(), OBJID_HSCROLL) & STATE_SYSTEM_UNAVAILABLE) == 0 && (::GetWindowLong(w.Hwnd(), GWL_STYLE) & WS_HSCROLL), k.horz);
        EXPECT_EQ((BarState(w.Hwnd(), OBJID_VSCROLL) & STATE_SYSTEM_UNAVAILABLE) == 0 && (::GetWindowLong(w.Hwnd(), GWL_STYLE) & WS_VSCROLL), k.vert);
        EXPECT_EQ(w.ctrl->m_layout.m_nScrollX, k.scrollX);
        EXPECT_EQ(w.ctrl->m_layout.m_nScrollY, k.scrollY);
    }
}

TEST_F(RunDraw, ScrollCommandsStayInTheRange)
{
    CFormWindow w(300, 200);
    w.AddEdit("A", CRect(0, 0, 600, 600));
    w.ctrl->m_layout.UpdateExtent();
    w.ctrl->UpdateScrollBars();
    CRect client;
    w.ctrl->GetClientRect(&client);
    const int limit = 600 - client.Height();
    struct Step
    {
        UINT code;
        UINT pos;
        int y;
    };
    const Step steps[] = {
        {SB_LINEUP, 0, 0},
        {SB_LINEDOWN, 0, -10},
        {SB_PAGEDOWN, 0, -60},
        {SB_THUMBTRACK, 30, -30},
        {SB_PAGEUP, 0, 0},  // from -30 up to the top
        {SB_BOTTOM, 0, -limit},
        {SB_LINEDOWN, 0, -limit},  // not past the end
        {SB_PAGEDOWN, 0, -limit},
        {SB_TOP, 0, 0},
    };
    for (const Step& s : steps) {
        w.ctrl->SendMessage(WM_VSCROLL, MAKEWPARAM(s.code, s.pos), 0);
        EXPECT_EQ(w.ctrl->m_layout.m_nScrollY, s.y) << s.code;
        EXPECT_EQ(w.ctrl->GetScrollPos(SB_VERT), -s.y);
    }
    // The wheel: three lines down, then back up.
    w.ctrl->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(w.ctrl->m_layout.m_nScrollY, -30);
    w.ctrl->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(w.ctrl->m_layout.m_nScrollX, -30);
    w.ctrl->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(w.ctrl->m_layout.m_nScrollY, 0);
}

TEST_F(RunDraw, MapShowsThroughWhiteAndKeepsTextDark)
{
    const COLORREF green = RGB(0, 160, 60);
    struct Case
    {
        DWORD flags;   // bit 1 tile
        COLORREF far;  // a white spot of a cell beyond the map's first copy
    };
    const Case cases[] = {{2, green}, {0, RGB(255, 255, 255)}};
    for (const Case& k : cases) {
        CFormWindow w(300, 200);
        w.ctrl->m_clrBack = RGB(255, 255, 255);
        CEditCell* a = w.AddEdit("A", CRect(0, 0, 150, 60), CELLTYPE_TEXT, "");
        a->m_crBack = RGB(255, 255, 255);
        CEditCell* b = w.AddEdit("B", CRect(150, 0, 300, 60), CELLTYPE_TEXT, "■■■■");
        b->m_crBack = RGB(255, 255, 255);
        b->m_crText = RGB(0, 0, 0);
        w.ctrl->m_background = kindtest::SolidPicture(40, 30, green);
        w.ctrl->m_dwMapFlags = k.flags;
        w.ctrl->m_pMapCache.reset();
        const std::string png = OutPath(k.flags ? "RunMapTiled.png" : "RunMapOnce.png");
        ASSERT_TRUE(t::RenderToPng(w.Hwnd(), png.c_str()));
        EXPECT_EQ(Pixel(png, 20, 15), green);  // inside the map's first copy
        EXPECT_EQ(Pixel(png, 100, 45), k.far);
        EXPECT_TRUE(w.ctrl->m_pMapCache != nullptr);  // built on the first paint
        // The text of B stays black over the map.
        bool black = false;
        for (int x = 155; x < 290 && !black; ++x)
            for (int y = 5; y < 55 && !black; ++y)
                black = Pixel(png, x, y) == RGB(0, 0, 0);
        EXPECT_TRUE(black);
    }
}

TEST_F(RunDraw, NothingPaintsWithRedrawOffAndCtrlZWaitsForDesign)
{
    CFormWindow w(300, 200);
    w.ctrl->m_clrBack = RGB(255, 255, 255);
    CEditCell* a = w.AddEdit("A", CRect(0, 0, 150, 60));
    a->m_crBack = RGB(255, 0, 0);
    w.ctrl->m_bRedraw = FALSE;
    const std::string png = OutPath("RunRedrawOff.png");
    ASSERT_TRUE(t::RenderToPng(w.Hwnd(), png.c_str()));
    EXPECT_NE(Pixel(png, 70, 30), RGB(255, 0, 0));
    w.ctrl->m_bRedraw = TRUE;
    ASSERT_TRUE(t::RenderToPng(w.Hwnd(), png.c_str()));
    EXPECT_EQ(Pixel(png, 70, 30), RGB(255, 0, 0));

    // Ctrl+Z in run mode leaves the layout's undo records alone.
    w.ctrl->SetRuntimeState(FALSE);
    w.ctrl->m_layout.PushCell(a);
    a->m_rect.right = 120;
    w.ctrl->SetRuntimeState(TRUE);
    const int before = w.ctrl->m_layout.GetUndoCount();
    t::HoldKeys(MK_CONTROL);
    t::PressKey(w.Hwnd(), 'Z');
    t::HoldKeys(0);
    mx::ui::PumpMessages();
    EXPECT_EQ(w.ctrl->m_layout.GetUndoCount(), before);
    EXPECT_EQ(a->m_rect.right, 120);
}

TEST_F(RunDraw, EveryKindInRunModeOverATiledMap)
{
    CFormWindow w(560, 260);
    w.ctrl->m_clrBack = RGB(255, 255, 255);
    w.ctrl->m_background = kindtest::SolidPicture(16, 16, RGB(230, 240, 255));
    w.ctrl->m_dwMapFlags = 2;
    CEditCell* e = w.AddEdit("edit", CRect(10, 10, 180, 40), CELLTYPE_TEXT, "摘要");
    e->m_dwBorders = 0x1111;
    auto* money = Add<CMoneyCell>(w, "money", CRect(190, 10, 431, 44));
    money->SetColumns(12);
    money->Measure();
    money->SetContent("-1234.56", CCO_NORMAL);
    auto* combo = Add<CComboCell>(w, "combo", CRect(10, 60, 180, 84), "上海");
    combo->m_dwStyle = COMBOSTYLE_BUTTON;
    Add<CButtonCell>(w, "button", CRect(190, 60, 300, 94), "确定");
    auto* check = Add<CCheckCell>(w, "check", CRect(310, 60, 430, 86), "已审核");
    check->m_dwStyle = CHECKSTYLE_CROSS | CHECKSTYLE_CHECKED;
    auto* r1 = Add<CCheckCell>(w, "radio1", CRect(10, 100, 120, 126), "现金");
    r1->m_dwStyle = 3 | CHECKSTYLE_CHECKED;
    auto* r2 = Add<CCheckCell>(w, "radio2", CRect(130, 100, 240, 126), "银行");
    r2->m_dwStyle = 3;
    CEditCell* note = w.AddEdit("note", CRect(10, 140, 431, 200), CELLTYPE_TEXT, "");
    note->m_dwBorders = 0x1111;
    w.ctrl->SetRuntimeState(TRUE);
    // The focus in the first cell, a text typed into it.
    const CPoint p = CRect(e->m_rect).CenterPoint();
    t::MouseClick(w.Hwnd(), p.x, p.y);
    mx::ui::PumpMessages();
    ASSERT_EQ(w.ctrl->GetFocusCell(), e);
    t::TypeChars(w.ctrl->GetMaskEdit()->m_hWnd, "现金日记账");
    mx::ui::PumpMessages();
    const std::string png = OutPath("RunEveryKind.png");
    ASSERT_TRUE(t::RenderToPng(w.Hwnd(), png.c_str()));
    EXPECT_EQ(Pixel(png, 400, 190), RGB(230, 240, 255));  // the map through a white cell
    EXPECT_EQ(Pixel(png, 500, 230), RGB(255, 255, 255));  // beyond the form: the background
}
