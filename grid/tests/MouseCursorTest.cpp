// Guards the grid's own cursors and the column-edge hit test: a cursor id
// without a picture, the resize cursor missing on an edge or shown away from
// one or while widths are fixed, and a closed column that cannot be opened
// again because its neighbour's edge is taken instead.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "UiResource.h"

namespace {

using namespace gridtest;

TEST(MouseCursor, EveryGridCursorHasAPictureWithItsHotSpotInside)
{
    HCURSOR seen[6] = {};
    const UINT ids[] = {134, 135, 137, 139, 213, 217};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(ids[i]);
        HCURSOR h = CQuadrilleCtrl::LoadGridCursor(ids[i]);
        ASSERT_NE(h, nullptr);
        SIZE size{};
        POINT hot{};
        ASSERT_TRUE(mx::ui::GetCursorPicture(h, &size, &hot));
        EXPECT_EQ(size.cx, 16);
        EXPECT_EQ(size.cy, 16);
        EXPECT_TRUE(hot.x >= 0 && hot.x < 16 && hot.y >= 0 && hot.y < 16);
        int black = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                black += mx::ui::GetCursorPixel(h, x, y) == RGB(0, 0, 0);
        EXPECT_GT(black, 10);
        for (size_t k = 0; k < i; ++k)
            EXPECT_NE(seen[k], h);
        seen[i] = h;
    }
}

TEST(MouseCursor, EdgesArmTheResizeAndAClosedColumnOpensAgain)
{
    struct Case
    {
        const char* what;
        LONG dx;          // from the right edge of column 1
        BOOL widthFixed;  // ColWidthFixed
        LONG closed;      // a column of width 0 after column 1, -1 none
        UINT cursor;      // 0: the arrow
        LONG column;
    } cases[] = {
        {"on the edge", 0, FALSE, -1, 137, 1},
        {"4 pixels left", -4, FALSE, -1, 137, 1},
        {"5 pixels left", -5, FALSE, -1, 0, -1},
        {"widths fixed", 0, TRUE, -1, 0, -1},
        {"right of an edge before a closed column", 2, FALSE, 2, 213, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputGrid ig(6, 5);
        CQuadrilleCtrl& g = ig.G();
        g.SetColWidthFixed(c.widthFixed);
        if (c.closed >= 0)
            g.m_fields[static_cast<size_t>(c.closed)].nWidth = 0;
        ig.Relayout();
        CRect rc;
        ASSERT_TRUE(g.GetCellRect(3, 1, &rc));
        t::MouseMoveTo(ig.h, rc.right + c.dx, rc.CenterPoint().y);
        EXPECT_EQ(g.m_input.bResizeArmed, c.cursor != 0);
        EXPECT_EQ(::GetCursor(), c.cursor ? CQuadrilleCtrl::LoadGridCursor(c.cursor) : ::LoadCursor(nullptr, IDC_ARROW));
        if (c.cursor) {
            EXPECT_EQ(g.m_input.nResizeColumn, c.column);
        }
        if (c.closed < 0)
            continue;
        // Dragging right opens the closed column from the shared edge.
        t::MouseDown(ig.h, rc.right + c.dx, rc.CenterPoint().y);
        t::MouseMoveTo(ig.h, rc.right + 30, rc.CenterPoint().y, MK_LBUTTON);
        t::MouseUp(ig.h, rc.right + 30, rc.CenterPoint().y);
        EXPECT_EQ(g.GetColumnWidth(2), 30);
        EXPECT_EQ(g.GetColumnWidth(1), 80);
    }
}

}  // namespace
