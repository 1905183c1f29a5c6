// Guards against rectangle arithmetic that treats the right and bottom edges
// as inside, loses the Win32 layout, or mis-handles empty rectangles.
#include <gtest/gtest.h>

#include <cstddef>

#include "MxGeometry.h"

namespace {

// Pins the memory layout of the rectangle, point and size types at compile time, then tests
// rectangle arithmetic at run time. The first two tests carry one rectangle through a chain of
// in-place changes, so each expectation depends on the steps before it. The last test reuses one
// rectangle as the output of several set operations.
static_assert(offsetof(RECT, left) == 0 && offsetof(RECT, top) == 4 && offsetof(RECT, right) == 8 &&
              offsetof(RECT, bottom) == 12);
// Equal sizes leave no room in the classes for an added field or a virtual table pointer.
static_assert(sizeof(CRect) == sizeof(RECT) && sizeof(CPoint) == sizeof(POINT) && sizeof(CSize) == sizeof(SIZE));

TEST(Geometry, RectanglePartsAndEdges)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.Size(), CSize(100, 50));
    // The centre is the mean of opposite edges: (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45.
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    r.TopLeft() = CPoint(0, 0);  // a reference into the rectangle
    EXPECT_EQ(r, CRect(0, 0, 110, 70));
    // Only the right and bottom edges move, to 110 - 10 = 100 and 70 - 20 = 50. The point table
    // below relies on these edges.
    r.BottomRight() += CSize(-10, -20);
    EXPECT_EQ(r, CRect(0, 0, 100, 50));

    const struct
    {
        POINT pt;
        bool inside;
    } points[] = {
        {{0, 0}, true},
        {{99, 49}, true},
        {{100, 10}, false},
        {{10, 50}, false},
        {{-1, 10}, false},
    };
    for (const auto& p : points)
        EXPECT_EQ(r.PtInRect(p.pt), p.inside) << p.pt.x << "," << p.pt.y;

    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 10).IsRectNull());
    EXPECT_TRUE(CRect(10, 0, 0, 10).IsRectEmpty());  // not normalised
    CRect n(10, 20, 0, 5);
    // Left 10 exceeds right 0 and top 20 exceeds bottom 5, so both pairs swap.
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(0, 5, 10, 20));
}

TEST(Geometry, MovingAndResizing)
{
    CRect r(0, 0, 10, 10);
    r.OffsetRect(5, -5);
    EXPECT_EQ(r, CRect(5, -5, 15, 5));
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(3, -8, 17, 8));
    // Each edge moves inward by its own amount: 3 + 1, -8 + 2, 17 - 3 and 8 - 4.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(4, -6, 14, 4));
    r.MoveToXY(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 10, 10));
    r += CPoint(1, 1);
    r -= CSize(2, 2);
    EXPECT_EQ(r, CRect(-1, -1, 9, 9));
    const RECT border{1, 1, 1, 1};
    // Adding a rectangle pointer pushes all four edges outward, whereas adding a point shifts the
    // rectangle.
    r += &border;
    EXPECT_EQ(r, CRect(-2, -2, 10, 10));
    EXPECT_EQ(CPoint(3, 4) - CPoint(1, 1), CSize(2, 3));
    EXPECT_EQ(CPoint(3, 4) + CSize(1, 1), CPoint(4, 5));
    // A point packed in a message word: signed 16-bit halves.
    EXPECT_EQ(CPoint(static_cast<LPARAM>(MAKELONG(-5, 7))), CPoint(-5, 7));
}

TEST(Geometry, IntersectionAndUnion)
{
    const CRect a(0, 0, 10, 10), b(5, 5, 20, 20), far(30, 30, 40, 40), touching(10, 0, 20, 10);
    CRect r;
    EXPECT_TRUE(r.IntersectRect(&a, &b));
    EXPECT_EQ(r, CRect(5, 5, 10, 10));
    EXPECT_FALSE(r.IntersectRect(&a, &far));
    // The failed intersection overwrites the earlier (5, 5, 10, 10) with zeros instead of leaving
    // it.
    EXPECT_TRUE(r.IsRectNull());
    EXPECT_FALSE(r.IntersectRect(&a, &touching));  // shared edge: no area
    EXPECT_TRUE(r.UnionRect(&a, &far));
    EXPECT_EQ(r, CRect(0, 0, 40, 40));
    const CRect empty(50, 50, 50, 60);
    EXPECT_TRUE(r.UnionRect(&a, &empty));  // empty operands do not stretch it
    EXPECT_EQ(r, a);
    EXPECT_EQ(a & b, CRect(5, 5, 10, 10));
    EXPECT_EQ(a | b, CRect(0, 0, 20, 20));
    CRect c(a);
    c &= far;
    EXPECT_TRUE(c.IsRectEmpty());
}

}  // namespace
