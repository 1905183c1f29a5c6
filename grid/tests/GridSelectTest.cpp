// Guards the current cell, the row selection and the geometry read from the
// layout record: a hit test or cell rectangle off by a column, scrolling
// that moves the columns for a fixed column, a selection range that misses
// its anchor, an auto-fit that ignores the widest text.
#include <gtest/gtest.h>

#include <string>

#include "DC.h"
#include "GridTestSupport.h"
#include "QuadrilleCtrl.h"
#include "UiTestSupport.h"

namespace {

// 10 columns of 80 (the fixed one 48) by 20 rows, one fixed row and column,
// rows 20 pixels high, as a paint below a 20-pixel title would lay it out.
void Laid(CQuadrilleCtrl& grid, LONG cols = 10)
{
    grid.SetColCount(cols);
    grid.SetRowCount(20);
    grid.SetFixedColCount(1);
    grid.SetFixedRowCount(1);
    grid.SetColumnWidth(0, 48);
    grid.SetRowDistance(4);
    GridLayout& lay = grid.m_layout;
    lay.bPainted = TRUE;
    lay.rcClient.SetRect(0, 0, 292, 192);
    lay.rcData.SetRect(50, 42, 290, 190);
    lay.nBorder = 2;
    lay.nTitleHeight = 20;
    lay.nTextHeight = 16;
    lay.nVisibleRows = 7;
}

TEST(GridSelect, CellRectangles)
{
    CQuadrilleCtrl grid;
    Laid(grid);
    const struct
    {
        LONG row, col;
        CRect rect;
    } cases[] = {
        {0, 0, {2, 22, 50, 42}},
        {1, 1, {50, 42, 130, 62}},
        {3, 2, {130, 82, 210, 102}},
        {1, 4, {290, 42, 290, 62}},
        {0, 3, {210, 22, 290, 42}},
    };
    for (const auto& c : cases) {
        CRect rc;
        ASSERT_TRUE(grid.GetCellRect(c.row, c.col, &rc));
        EXPECT_EQ(rc, c.rect) << c.row << "," << c.col;
    }
    CRect rc;
    EXPECT_FALSE(grid.GetCellRect(20, 0, &rc));
    grid.m_fields[2].dwFlags |= GF_HIDDEN;
    ASSERT_TRUE(grid.GetCellRect(1, 3, &rc));
    EXPECT_EQ(rc.left, 130);
}

TEST(GridSelect, HitTest)
{
    CQuadrilleCtrl grid;
    Laid(grid);
    const struct
    {
        LONG x, y;
        BOOL hit;
        LONG row, col;
    } cases[] = {
        {10, 50, TRUE, 1, 0},     // row head
        {10, 42, FALSE, -1, -1},  // on a row line of the heads
        {60, 30, TRUE, 0, 1},     // column head
        {285, 25, TRUE, 0, 3},
        {100, 70, TRUE, 2, 1},  // data cell
        {289, 189, TRUE, 8, 3},
        {300, 100, FALSE, -1, -1},
    };
    for (const auto& c : cases) {
        LONG r = 7, col = 7;
        EXPECT_EQ(grid.GetCellFromPos(c.x, c.y, &r, &col), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(r, c.row) << c.x << "," << c.y;
        EXPECT_EQ(col, c.col) << c.x << "," << c.y;
    }
    // Right of the last column the column head is ColCount.
    CQuadrilleCtrl narrow;
    Laid(narrow, 3);
    LONG r = -1, col = -1;
    EXPECT_TRUE(narrow.GetCellFromPos(250, 30, &r, &col));
    EXPECT_EQ(col, 3);
}

TEST(GridSelect, EnsureVisibleScrollsRowsAndColumns)
{
    CQuadrilleCtrl grid;
    Laid(grid);
    ASSERT_TRUE(grid.EnsureVisible(5, 0));
    EXPECT_EQ(grid.GetCurrentMinRow(), 5);
    EXPECT_EQ(grid.GetCurrentMinCol(), 1);
    EXPECT_EQ(grid.GetCurrentRow(), 5);
    ASSERT_TRUE(grid.EnsureVisible(0, 8));
    EXPECT_EQ(grid.GetCurrentMinRow(), 1);
    EXPECT_EQ(grid.GetCurrentMinCol(), 6);
    ASSERT_TRUE(grid.EnsureVisible(3, 2));
    EXPECT_EQ(grid.GetCurrentMinCol(), 2);
    EXPECT_FALSE(grid.EnsureVisible(3, 10));
}

TEST(GridSelect, LayoutBeforeTheFirstPaintFollowsTheClient)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(2);
    grid.SetRowCount(30);
    grid.m_layout.nTitleHeight = 500;
    CRect rc;
    ASSERT_TRUE(grid.GetCellRect(0, 0, &rc));
    // The title is bounded by the 200-pixel client height.
    EXPECT_EQ(rc.top, 200);
    EXPECT_EQ(grid.BoundTitleHeight(500), 200);
    EXPECT_EQ(grid.BoundTitleHeight(30), 30);
}

// Each row: modifier keys and selection input mode of a click on row 4 after
// row 2 was current; the selected rows afterwards.
struct SelCase
{
    const char* name;
    BOOL multi;
    LONG mode, keys;
    const char* selected;  // rows 1..6
};

const SelCase kSelCases[] = {
    {"single", FALSE, 0, 2, "000100"},
    {"mouse plain", TRUE, 0, 0, "000100"},
    {"mouse ctrl", TRUE, 0, 2, "010100"},
    {"mouse shift", TRUE, 0, 1, "011100"},
    {"keys ctrl", TRUE, 1, 2, "010000"},
    {"keys shift", TRUE, 1, 1, "011100"},
    {"no input", TRUE, 2, 0, "010000"},
};

TEST(GridSelect, SelectionRules)
{
    for (const SelCase& c : kSelCases) {
        SCOPED_TRACE(c.name);
        CQuadrilleCtrl grid;
        grid.SetColCount(3);
        grid.SetRowCount(7);
        grid.SetFixedRowCount(1);
        grid.SetMultiSelFlag(c.multi);
        ASSERT_TRUE(grid.SetFocusToCell(2, 1));
        grid.m_nSelInputMode = c.mode;
        grid.m_nShiftStateOverride = c.keys;
        ASSERT_TRUE(grid.SelectCellAt(4, 1));
        std::string sel;
        for (LONG r = 1; r < 7; ++r)
            sel += grid.m_rows[static_cast<size_t>(r)].bSelected ? '1' : '0';
        EXPECT_EQ(sel, c.selected);
        EXPECT_EQ(grid.GetCurrentRow(), 4);
    }
}

TEST(GridSelect, CurrentCellProperties)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(3);
    grid.SetRowCount(5);
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    EXPECT_FALSE(grid.SelectCellAt(0, 1));
    EXPECT_FALSE(grid.SelectCellAt(1, 0));
    EXPECT_FALSE(grid.SelectCellAt(5, 1));
    grid.SetCurrentRow(3);
    EXPECT_EQ(grid.GetCurrentRow(), 3);
    grid.SetCurrentColumn(2);
    EXPECT_EQ(grid.GetCurrentColumn(), 2);
    grid.SetCurrentColumn(0);
    EXPECT_EQ(grid.GetCurrentColumn(), 2);
    grid.SetCurrentRow(-1);
    EXPECT_EQ(grid.GetCurrentRow(), -1);
    // SelectRow without multiple selection deselects the others.
    grid.m_rows[1].bSelected = TRUE;
    ASSERT_TRUE(grid.SelectRow(2, TRUE));
    EXPECT_FALSE(grid.m_rows[1].bSelected);
    EXPECT_TRUE(grid.m_rows[2].bSelected);
    EXPECT_FALSE(grid.SelectRow(5, FALSE));
    EXPECT_TRUE(grid.SetFocusToCell(0, 0));
    EXPECT_EQ(grid.GetCurrentRow(), 0);
}

TEST(GridSelect, RightButtonMakesTheCellCurrent)
{
    CQuadrilleCtrl grid;
    Laid(grid);
    grid.OnRButtonDown(0, CPoint(100, 70));
    EXPECT_EQ(grid.GetCurrentRow(), 2);
    EXPECT_EQ(grid.GetCurrentColumn(), 1);
    EXPECT_EQ(grid.m_nPressedRow, 2);
    // On a row head the row moves and the column stays.
    grid.OnRButtonDown(0, CPoint(10, 90));
    EXPECT_EQ(grid.GetCurrentRow(), 3);
    EXPECT_EQ(grid.GetCurrentColumn(), 1);
    // Pressing the current cell again starts editing instead.
    grid.OnRButtonDown(0, CPoint(60, 90));
    EXPECT_EQ(grid.GetCurrentRow(), 3);
    grid.OnRButtonUp(0, CPoint(300, 300));
    grid.OnChar('a', 1, 0);
    EXPECT_EQ(grid.GetCurrentRow(), 3);
}

class GridAutoFit : public CUiTest
{
};

TEST_F(GridAutoFit, WidestTextPlusFour)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.SetFieldType(1, DATATYPE_CURRENCY);
    gridtest::Fill(grid, {{"a", "1"}, {"WWWWWWWWWW", "123456"}, {"中文", ""}});
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    grid.AutoFitColumn(0);
    EXPECT_EQ(grid.GetColumnWidth(0), dc.GetTextExtent(CString("WWWWWWWWWW")).cx + 4);
    grid.AutoFitColumn(1);
    EXPECT_EQ(grid.GetColumnWidth(1), dc.GetTextExtent(CString("￥123456.00")).cx + 4);
}

}  // namespace
