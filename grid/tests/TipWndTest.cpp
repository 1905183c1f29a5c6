// Guards the tip over cut-off cell texts: a tip for a text that fits, a tip
// that moves while shown, one shown with no focused window, a click on the
// tip that the cell underneath never gets, a tip that stays after the
// pointer leaves or a key is pressed, and a tip that loses its text when it
// is painted again.
#include <gtest/gtest.h>

#include "GridTipWnd.h"
#include "DC.h"
#include "InputTestSupport.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

using namespace gridtest;

const char kLong[] = "应收账款——北京华联商厦股份有限公司";

TEST(TipWnd, ShowsOnlyCutOffTextsOverTheCellAndHoldsTheMouse)
{
    InputGrid ig(5, 3);
    CQuadrilleCtrl& g = ig.G();
    CGridTipWnd& tip = *g.GetTipWnd();
    ASSERT_NE(tip.m_hWnd, nullptr);
    g.SetCellText(2, 1, "短");
    g.SetCellText(3, 1, kLong);
    CRect cell;
    ASSERT_TRUE(g.GetCellRect(3, 1, &cell));

    tip.ShowTip(cell, "短", 0, nullptr, nullptr);  // fits
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);

    const CPoint p = cell.CenterPoint();
    t::MouseMoveTo(ig.h, p.x, p.y);  // the grid offers the cell's text
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(::GetCapture(), tip.m_hWnd);
    CRect shown;
    tip.GetWindowRect(&shown);
    CRect screenCell = cell;
    g.ClientToScreen(&screenCell);
    EXPECT_EQ(shown.TopLeft(), screenCell.TopLeft());
    EXPECT_GT(shown.Width(), cell.Width());
    EXPECT_EQ(shown.Height(), cell.Height());

    CRect other;
    ASSERT_TRUE(g.GetCellRect(2, 1, &other));
    tip.ShowTip(other, kLong, 0, nullptr, nullptr);  // a visible tip is not moved
    CRect still;
    tip.GetWindowRect(&still);
    EXPECT_EQ(still, shown);

    // Painted again later, the tip still shows its text.
    const std::string png = OutPath("tip.png");
    ASSERT_TRUE(t::RenderToPng(tip.m_hWnd, png.c_str()));
    static const char module = 0;
    HINSTANCE hModule = reinterpret_cast<HINSTANCE>(const_cast<char*>(&module));
    mx::ui::AddBitmapFile(hModule, 9301, png.c_str());
    CBitmap bmp;
    ASSERT_TRUE(bmp.Attach(mx::ui::LoadBitmapResource(hModule, 9301)));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap* pOld = dc.SelectObject(&bmp);
    int dark = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            dark += GetRValue(dc.GetPixel(x, y)) < 100;
    dc.SelectObject(pOld);
    EXPECT_GT(dark, 20);

    // One pixel left of the cell hides it and gives the mouse back.
    t::MouseMoveTo(ig.h, cell.left - 1, p.y);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST(TipWnd, AClickOrAKeyHidesItAndReachesTheGrid)
{
    InputGrid ig(5, 3);
    CQuadrilleCtrl& g = ig.G();
    CGridTipWnd& tip = *g.GetTipWnd();
    g.SetCellText(3, 1, kLong);
    CRect cell;
    ASSERT_TRUE(g.GetCellRect(3, 1, &cell));
    const CPoint p = cell.CenterPoint();

    t::MouseMoveTo(ig.h, p.x, p.y);
    ASSERT_TRUE(tip.IsWindowVisible());
    ig.events.clear();
    t::MouseDown(ig.h, p.x, p.y);  // the tip holds the mouse: the press goes to it
    EXPECT_FALSE(tip.IsWindowVisible());
    mx::ui::PumpMessages();
    ASSERT_FALSE(ig.events.empty());
    EXPECT_EQ(ig.events.front(), "LButtonDown 1,3,1");  // in the grid's client coordinates
    t::MouseUp(ig.h, p.x, p.y);

    t::MouseMoveTo(ig.h, p.x + 1, p.y);
    ASSERT_TRUE(tip.IsWindowVisible());
    const LONG row = g.GetCurrentRow();
    t::KeyDown(ig.h, VK_DOWN);
    EXPECT_FALSE(tip.IsWindowVisible());
    mx::ui::PumpMessages();
    EXPECT_EQ(g.GetCurrentRow(), row + 1);
    t::KeyUp(ig.h, VK_DOWN);
}

TEST(TipWnd, NothingShowsWithoutAFocusedWindow)
{
    InputGrid ig(5, 3);
    CGridTipWnd& tip = *ig.G().GetTipWnd();
    CRect cell;
    ASSERT_TRUE(ig.G().GetCellRect(3, 1, &cell));
    ::SetFocus(nullptr);
    tip.ShowTip(cell, kLong, 0, nullptr, nullptr);
    EXPECT_FALSE(tip.IsWindowVisible());
}

}  // namespace
