// Guards held and dragged gestures: a held scroll arrow that does not repeat
// on the timer (or goes on after the release or past the last row), a drag
// selection below the rows that neither scrolls nor extends the marks, a
// column edge dragged to 1 pixel that does not come back, and a double click
// on an edge that does not fit the column. Timers are driven by their
// messages, never by waiting.
#include <gtest/gtest.h>

#include <algorithm>

#include "DC.h"
#include "InputTestSupport.h"
#include "UiTestSupport.h"

namespace {

using namespace gridtest;

// A vertical bar along the right edge: arrows 16 high, the thumb between.
void PlaceVerticalBar(CQuadrilleCtrl& g)
{
    const CRect data = g.m_layout.rcData;
    const LONG x0 = data.right - 16, x1 = data.right;
    g.SetScrollPartRect(CQuadrilleCtrl::SP_VBAR, CRect(x0, data.top, x1, data.bottom));
    g.SetScrollPartRect(CQuadrilleCtrl::SP_UPARROW, CRect(x0, data.top, x1, data.top + 16));
    g.SetScrollPartRect(CQuadrilleCtrl::SP_DOWNARROW, CRect(x0, data.bottom - 16, x1, data.bottom));
    g.SetScrollPartRect(CQuadrilleCtrl::SP_VTHUMB, CRect(x0, data.top + 16, x1, data.top + 32));
    g.SetScrollPartRect(CQuadrilleCtrl::SP_PAGEDOWN, CRect(x0, data.top + 32, x1, data.bottom - 16));
}

TEST(MouseDrag, HeldDownArrowRepeatsOnTimerTicksUntilReleaseOrTheEnd)
{
    InputGrid ig(14, 2);
    CQuadrilleCtrl& g = ig.G();
    g.SetColumnWidth(1, 150);
    ig.Relayout();
    PlaceVerticalBar(g);
    const LONG visible = g.GetDisRowCount();
    ASSERT_GT(visible, 2);
    const CPoint arrow = g.ScrollPartRect(CQuadrilleCtrl::SP_DOWNARROW).CenterPoint();
    ig.events.clear();
    t::MouseDown(ig.h, arrow.x, arrow.y);
    EXPECT_EQ(g.m_nPressedPart, CQuadrilleCtrl::MM_DOWNARROW);
    EXPECT_EQ(g.GetCurrentMinRow(), 2);  // one row at the press
    ::SendMessage(ig.h, WM_TIMER, CQuadrilleCtrl::TIMER_REPEAT_FIRST, 0);
    EXPECT_EQ(g.GetCurrentMinRow(), 2);  // the first tick only starts the fast timer
    for (LONG tick = 1; tick <= 20; ++tick)
        ::SendMessage(ig.h, WM_TIMER, CQuadrilleCtrl::TIMER_REPEAT, 0);
    EXPECT_EQ(g.GetCurrentMinRow(), 14 - visible);  // stopped with the last row shown
    t::MouseUp(ig.h, arrow.x, arrow.y);
    g.SetCurrentMinRow(1);
    ::SendMessage(ig.h, WM_TIMER, CQuadrilleCtrl::TIMER_REPEAT, 0);
    EXPECT_EQ(g.GetCurrentMinRow(), 1);  // nothing repeats after the release
    // Each row step told the host once; the press and release fire no cell events.
    const std::vector<std::string> tl(static_cast<size_t>(14 - visible - 1), "LEFT_TOPChanged");
    std::vector<std::string> expected = {"LButtonDown 1,-1,-1"};
    expected.insert(expected.end(), tl.begin(), tl.end());
    EXPECT_EQ(ig.events, expected);
}

// A held page area of either bar shows black while the button is down; the
// release gives it the track's colour again, as the other page area has
// all along.
TEST(MouseDrag, AHeldPageAreaShowsBlackUntilTheRelease)
{
    InputGrid ig(60, 12);
    CQuadrilleCtrl& g = ig.G();
    const CRect client(0, 0, 300, 200);
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(client.Width(), client.Height()));
    auto colourOf = [&](int part) {
        EXPECT_TRUE(g.PaintGrid(dc, client));
        const CRect rc = g.ScrollPartRect(part);
        EXPECT_FALSE(rc.IsRectEmpty()) << part;
        return dc.GetPixel(rc.CenterPoint().x, rc.CenterPoint().y) & 0xFFFFFF;
    };
    const struct
    {
        int held, other;
    } cases[] = {
        {CQuadrilleCtrl::SP_PAGEDOWN, CQuadrilleCtrl::SP_PAGEUP},
        {CQuadrilleCtrl::SP_PAGEUP, CQuadrilleCtrl::SP_PAGEDOWN},
        {CQuadrilleCtrl::SP_PAGERIGHT, CQuadrilleCtrl::SP_PAGELEFT},
        {CQuadrilleCtrl::SP_PAGELEFT, CQuadrilleCtrl::SP_PAGERIGHT},
    };
    // The bars in the middle, so that every page area has room.
    g.SetCurrentMinRow(20);
    g.SetCurrentMinCol(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        EXPECT_TRUE(g.PaintGrid(dc, client));
        const CPoint at = g.ScrollPartRect(c.held).CenterPoint();
        t::MouseDown(ig.h, at.x, at.y);
        EXPECT_EQ(RGB(0, 0, 0), colourOf(c.held));
        EXPECT_EQ(RGB(222, 222, 222), colourOf(c.other));
        if (c.held == CQuadrilleCtrl::SP_PAGEDOWN) {
            EXPECT_TRUE(t::RenderToPng(ig.h, OutPath("grid-page-down-held.png").c_str()));
        }
        t::MouseUp(ig.h, at.x, at.y);
        EXPECT_EQ(RGB(222, 222, 222), colourOf(c.held));
        g.SetCurrentMinRow(20);
        g.SetCurrentMinCol(5);
    }
}

TEST(MouseDrag, DragSelectionBelowTheRowsScrollsAndMarksOnEachTick)
{
    InputGrid ig(30, 2);
    CQuadrilleCtrl& g = ig.G();
    g.SetMultiSelFlag(TRUE);
    ig.Relayout();
    const LONG visible = g.GetDisRowCount();
    const CPoint p = ig.Centre(2, 1);
    t::MouseDown(ig.h, p.x, p.y);
    t::MouseMoveTo(ig.h, p.x, ig.Centre(4, 1).y, MK_LBUTTON);
    EXPECT_EQ(ig.Marks().substr(0, 6), "001110");
    t::MouseMoveTo(ig.h, p.x, g.m_layout.rcData.bottom + 5, MK_LBUTTON);
    EXPECT_EQ(g.m_nPressedPart, CQuadrilleCtrl::MM_DRAGBELOW);
    ::SendMessage(ig.h, WM_TIMER, CQuadrilleCtrl::TIMER_REPEAT_FIRST, 0);
    ::SendMessage(ig.h, WM_TIMER, CQuadrilleCtrl::TIMER_REPEAT, 0);
    ::SendMessage(ig.h, WM_TIMER, CQuadrilleCtrl::TIMER_REPEAT, 0);
    EXPECT_EQ(g.GetCurrentMinRow(), 3);
    EXPECT_EQ(g.GetCurrentMinCol(), 1);
    // The marks run from the anchor to the last row shown before the tick.
    std::string expected(30, '0');
    for (LONG r = 2; r <= visible + 1; ++r)
        expected[static_cast<size_t>(r)] = '1';
    EXPECT_EQ(ig.Marks(), expected);
    t::MouseUp(ig.h, p.x, g.m_layout.rcData.bottom + 5);
}

TEST(MouseDrag, VerticalThumbFollowsThePointerAndComesBack)
{
    InputGrid ig(60, 2);
    CQuadrilleCtrl& g = ig.G();
    const CRect thumb = g.ScrollPartRect(CQuadrilleCtrl::SP_VTHUMB);
    ASSERT_FALSE(thumb.IsRectEmpty());
    const CPoint p = thumb.CenterPoint();
    ig.events.clear();
    t::MouseDown(ig.h, p.x, p.y);
    EXPECT_EQ(g.m_nPressedPart, CQuadrilleCtrl::MM_VTHUMB);
    t::MouseMoveTo(ig.h, p.x, p.y + 40, MK_LBUTTON);
    const LONG down = g.GetCurrentMinRow();
    EXPECT_GT(down, 5);
    t::MouseMoveTo(ig.h, p.x, p.y + 1000, MK_LBUTTON);  // held at the track's end
    EXPECT_EQ(g.GetCurrentMinRow(), 60 - g.GetDisRowCount());
    t::MouseMoveTo(ig.h, p.x, p.y, MK_LBUTTON);
    EXPECT_EQ(g.GetCurrentMinRow(), 1);
    t::MouseUp(ig.h, p.x, p.y);
    EXPECT_EQ(g.GetCurrentRow(), 1);  // a thumb drag leaves the current cell
    EXPECT_EQ(std::count(ig.events.begin(), ig.events.end(), "LEFT_TOPChanged"), 3);
}

// Moves the pointer onto a column's right edge so that the cursor arms it.
void PointAtEdge(InputGrid& ig, LONG col, LONG* px, LONG* py)
{
    CRect rc;
    ASSERT_TRUE(ig.G().GetCellRect(2, col, &rc));
    *px = rc.right;
    *py = rc.CenterPoint().y;
    t::MouseMoveTo(ig.h, *px, *py);
    ::SendMessage(ig.h, WM_SETCURSOR, reinterpret_cast<WPARAM>(ig.h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

TEST(MouseDrag, ColumnEdgeDraggedToOnePixelAndBack)
{
    InputGrid ig(5, 3);
    CQuadrilleCtrl& g = ig.G();
    LONG x = 0, y = 0;
    PointAtEdge(ig, 1, &x, &y);
    ASSERT_TRUE(g.m_input.bResizeArmed);
    EXPECT_EQ(g.m_input.nResizeColumn, 1);
    EXPECT_EQ(::GetCursor(), CQuadrilleCtrl::LoadGridCursor(137));
    const LONG left = x - 80;
    t::MouseDown(ig.h, x, y);
    struct Step
    {
        LONG x;
        LONG width;
    } steps[] = {{x + 20, 100}, {left - 30, 1}, {left, 1}, {left + 1, 1}, {left + 2, 2}, {left + 60, 60}};
    for (const Step& s : steps) {
        t::MouseMoveTo(ig.h, s.x, y, MK_LBUTTON);
        EXPECT_EQ(g.GetColumnWidth(1), s.width) << "pointer at " << s.x - left;
    }
    t::MouseUp(ig.h, left + 60, y);
    EXPECT_TRUE(g.GetModified());
}

TEST(MouseDrag, DoubleClickOnAnEdgeFitsTheColumnToItsWidestText)
{
    InputGrid ig(5, 3);
    CQuadrilleCtrl& g = ig.G();
    g.SetCellText(2, 1, "短");
    g.SetCellText(3, 1, "应付账款明细账户余额");
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const LONG widest = dc.GetTextExtent(CString("应付账款明细账户余额")).cx;
    LONG x = 0, y = 0;
    PointAtEdge(ig, 1, &x, &y);
    t::MouseDown(ig.h, x, y);
    t::MouseUp(ig.h, x, y);
    t::MouseDoubleDown(ig.h, x, y);
    t::MouseUp(ig.h, x, y);
    EXPECT_EQ(g.GetColumnWidth(1), widest + 4);
}

}  // namespace
