// Guards border dragging: which cells a row, column or corner drag moves or
// stretches, its limits, broken borders, scrolling, and LineMoved.
#include "FormTestSupport.h"
#include "LayoutTestSupport.h"

using namespace layouttest;

namespace {

class LayoutBorder : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        m_win = std::make_unique<formtest::CFormWindow>(400, 200);
        m_win->ctrl->SetRuntimeState(FALSE);
        m_win->sink->On(10, [this](VARIANT* args, UINT n) {
            if (n == 1 && args[0].vt == VT_BSTR)
                m_moved.emplace_back(args[0].bstrVal, SysStringByteLen(args[0].bstrVal));
            return S_OK;
        });
        m_ctrl = m_win->ctrl;
    }
    void TearDown() override
    {
        m_win.reset();
        LayoutTest::TearDown();
    }
    // A drag from the client edge point to the client point.
    BOOL Drag(WORD nMode, CPoint edge, CPoint to, BOOL bShift)
    {
        L().BeginBorderDrag(nMode, edge, bShift);
        if (L().CheckDragLimit(to))
            return FALSE;
        switch (nMode) {
        case CELLEDGE_BOTTOM: return L().MoveRowBorder(to.y, TRUE);
        case CELLEDGE_RIGHT: L().m_ptDragStart = edge; return L().MoveColumnBorder(to.x, TRUE);
        default: return L().MoveCorner(to.x, to.y, TRUE);
        }
    }
    std::unique_ptr<formtest::CFormWindow> m_win;
    std::vector<std::string> m_moved;
};

TEST_F(LayoutBorder, RowBorderMovesOrStretches)
{
    NewForm(3, 3);
    ASSERT_TRUE(Drag(CELLEDGE_BOTTOM, CPoint(40, 30), CPoint(40, 50), FALSE));
    EXPECT_EQ(Rect("A0"), R(0, 0, 90, 50));
    EXPECT_EQ(Rect("C1"), R(180, 50, 270, 80));
    EXPECT_EQ(Rect("B2"), R(90, 80, 180, 110));
    ASSERT_EQ(m_moved.size(), 1u);
    EXPECT_EQ(m_moved[0], "A0;B0;C0;A1;B1;C1;A2;B2;C2");
    EXPECT_EQ(L().GetExtent(), CSize(270, 110));
    EXPECT_EQ(L().GetUndoCount(), 1);

    NewForm(3, 3);
    L().BeginBorderDrag(CELLEDGE_BOTTOM, CPoint(40, 30), TRUE);
    EXPECT_FALSE(L().CheckDragLimit(CPoint(40, 58)));
    EXPECT_TRUE(L().CheckDragLimit(CPoint(40, 59)));
    EXPECT_TRUE(L().CheckDragLimit(CPoint(40, 1)));
    ASSERT_TRUE(L().MoveRowBorder(50, TRUE));
    EXPECT_EQ(Rect("A0"), R(0, 0, 90, 50));
    EXPECT_EQ(Rect("A1"), R(0, 50, 90, 60));
    EXPECT_EQ(Rect("A2"), R(0, 60, 90, 90));
    EXPECT_EQ(m_moved.back(), "A0;B0;C0;A1;B1;C1");
}

TEST_F(LayoutBorder, MergedCellsAndBrokenBorders)
{
    NewForm(3, 3);
    Select({"A1", "A2"});
    ASSERT_TRUE(L().Merge());
    ASSERT_TRUE(Drag(CELLEDGE_BOTTOM, CPoint(100, 60), CPoint(100, 70), FALSE));
    EXPECT_EQ(Rect("A1"), R(0, 30, 90, 100));
    EXPECT_EQ(Rect("B1"), R(90, 30, 180, 70));
    EXPECT_EQ(Rect("C2"), R(180, 70, 270, 100));

    NewForm(3, 3);
    Select({"A1", "A2"});
    ASSERT_TRUE(L().Merge());
    ASSERT_TRUE(Drag(CELLEDGE_BOTTOM, CPoint(100, 60), CPoint(100, 70), TRUE));
    EXPECT_EQ(Rect("A1"), R(0, 30, 90, 90));
    EXPECT_EQ(Rect("B1"), R(90, 30, 180, 70));
    EXPECT_EQ(Rect("B2"), R(90, 70, 180, 90));
    EXPECT_EQ(m_moved.back(), "B1;C1;B2;C2");

    // The selected B0 alone above a cell wider than it: not moved.
    NewForm(2, 3);
    Select({"A1", "B1"});
    ASSERT_TRUE(L().Merge());
    Select({"B0"});
    const size_t events = m_moved.size();
    EXPECT_FALSE(Drag(CELLEDGE_BOTTOM, CPoint(100, 30), CPoint(100, 40), FALSE));
    EXPECT_EQ(Rect("B0"), R(90, 0, 180, 30));
    EXPECT_EQ(m_moved.size(), events);
}

TEST_F(LayoutBorder, ColumnBorderIgnoresScrolling)
{
    for (int scroll : {0, -40}) {
        NewForm(2, 3);
        L().m_nScrollX = scroll;
        int ex = 0, ey = 0;
        ASSERT_EQ(L().HitEdge(91 + scroll, 10, &ex, &ey), CELLEDGE_RIGHT);
        EXPECT_EQ(ex, 90 + scroll);
        ASSERT_TRUE(Drag(CELLEDGE_RIGHT, CPoint(ex, 10), CPoint(120 + scroll, 10), FALSE)) << scroll;
        EXPECT_EQ(Rect("A0"), R(0, 0, 120, 30));
        EXPECT_EQ(Rect("B1"), R(120, 30, 210, 60));
        EXPECT_EQ(m_moved.back(), "A0;A1;B0;C0;B1;C1");
        // A press point away from the border refuses the move.
        L().BeginBorderDrag(CELLEDGE_RIGHT, CPoint(120 + scroll, 10), FALSE);
        L().m_ptDragStart = CPoint(130 + scroll, 10);
        EXPECT_FALSE(L().MoveColumnBorder(150 + scroll, TRUE));
    }
}

TEST_F(LayoutBorder, CornerMovesBothBorders)
{
    NewForm(2, 2);
    ASSERT_TRUE(Drag(CELLEDGE_CORNER, CPoint(180, 60), CPoint(200, 75), FALSE));
    EXPECT_EQ(Rect("A0"), R(0, 0, 90, 30));
    EXPECT_EQ(Rect("B0"), R(90, 0, 200, 30));
    EXPECT_EQ(Rect("A1"), R(0, 30, 90, 75));
    EXPECT_EQ(Rect("B1"), R(90, 30, 200, 75));
    EXPECT_EQ(m_moved.back(), "B0;A1;B1");
    // The inner corner in move mode carries everything beyond it.
    NewForm(2, 2);
    ASSERT_TRUE(Drag(CELLEDGE_CORNER, CPoint(90, 30), CPoint(100, 40), FALSE));
    EXPECT_EQ(Rect("A0"), R(0, 0, 100, 40));
    EXPECT_EQ(Rect("B1"), R(100, 40, 190, 70));
    EXPECT_TRUE(L().CheckDragLimit(CPoint(1, 40)));
}

}  // namespace
