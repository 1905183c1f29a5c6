// Guards the table model's setter rules and shape operations against counts,
// records and cells drifting apart (a record array shorter than its count,
// a fixed count or current row past the last row, a cell lost in a move).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridCaseTables.h"
#include "GridTestSupport.h"
#include "QuadrilleCtrl.h"

namespace {

using namespace gridtest;

using gridtest::Column;
using gridtest::Fill;

TEST(GridModel, NewGridIsEmpty)
{
    CQuadrilleCtrl grid;
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColCount(), 0);
    EXPECT_EQ(grid.GetCurrentRow(), -1);
    EXPECT_EQ(grid.GetCurrentColumn(), -1);
    // No window is created in this test, yet the layout already reports a client area of 300 by
    // 200, so a grid has a size to work with from construction on.
    EXPECT_EQ(grid.m_layout.rcClient.Width(), 300);
    EXPECT_EQ(grid.m_layout.rcClient.Height(), 200);
    // With no columns, index 0 is already past the end; the getters answer such an index with -1
    // instead of failing.
    EXPECT_EQ(grid.GetColumnWidth(0), -1);
    EXPECT_EQ(grid.GetFieldType(0), -1);
}

TEST(GridModel, FixedCountAndScrollOriginRules)
{
    // Each case starts from a new grid. The counts go in first because the fixed rows are held to
    // them, and the fixed rows go in before the value under test because the scroll origin is
    // measured against them.
    for (const FixedCase& c : kFixedCases) {
        SCOPED_TRACE(std::string(c.property) + " " + std::to_string(c.value));
        CQuadrilleCtrl grid;
        grid.SetColCount(c.cols);
        grid.SetRowCount(c.rows);
        grid.SetFixedRowCount(c.fixedRows);
        const std::string p = c.property;
        if (p == "FixedColCount") {
            grid.SetFixedColCount(c.value);
            EXPECT_EQ(grid.GetFixedColCount(), c.stored);
            EXPECT_GE(grid.GetCurrentMinCol(), grid.GetFixedColCount());
        } else if (p == "FixedRowCount") {
            grid.SetFixedRowCount(c.value);
            EXPECT_EQ(grid.GetFixedRowCount(), c.stored);
            EXPECT_GE(grid.GetCurrentMinRow(), grid.GetFixedRowCount());
        } else {
            // Any property name other than the two fixed counts lands in this branch, so a new
            // property in the case table needs a branch of its own.
            grid.SetCurrentMinRow(c.value);
            EXPECT_EQ(grid.GetCurrentMinRow(), c.stored);
        }
        EXPECT_TRUE(grid.IsModified());
    }
}

TEST(GridModel, ColCountKeepsCellsAndResetsWidthsWithoutTitle)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    Fill(grid, {{"a", "b"}, {"c", "d"}, {"e", "f"}});
    // 33 differs from the width of 80 expected below, so a width that survived the change of the
    // column count would show.
    ASSERT_TRUE(grid.SetColumnWidth(1, 33));
    grid.SetColCount(3);
    // A row's cells are joined with a bar, so the trailing bar in "a|b|" is the new, empty third
    // cell.
    EXPECT_EQ(gridtest::Texts(grid), (std::vector<std::string>{"a|b|", "c|d|", "e|f|"}));
    for (LONG c = 0; c < 3; ++c)
        EXPECT_EQ(grid.GetColumnWidth(c), 80);
    grid.SetColCount(1);
    EXPECT_EQ(gridtest::Texts(grid), (std::vector<std::string>{"a", "c", "e"}));
    EXPECT_EQ(grid.m_fields.size(), 1u);
}

TEST(GridModel, RowCountGrowsAndShrinksLikeInsertAndDelete)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(1);
    grid.SetRowCount(3);
    Fill(grid, {{"0"}, {"1"}, {"2"}});
    grid.SetRowCount(5);
    EXPECT_EQ(gridtest::Texts(grid), (std::vector<std::string>{"0", "1", "2", "", ""}));
    grid.SetRowCount(2);
    EXPECT_EQ(gridtest::Texts(grid), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(grid.m_rows.size(), 2u);
    // A negative count is ignored and the two rows stay.
    grid.SetRowCount(-1);
    EXPECT_EQ(grid.GetRowCount(), 2);
    // Without columns the row records still follow the count.
    CQuadrilleCtrl bare;
    bare.SetRowCount(4);
    EXPECT_EQ(bare.m_rows.size(), 4u);
    bare.SetRowCount(1);
    EXPECT_EQ(bare.m_rows.size(), 1u);
}

// A table that shrinks keeps no fixed count, current cell or scroll origin
// past its end.
TEST(GridModel, ShrinkingCountsClampTheCurrentCell)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(5);
    grid.SetRowCount(6);
    grid.SetFixedColCount(3);
    grid.SetFixedRowCount(4);
    // The current cell is the last one of the 6 by 5 table, so each shrink below leaves it past
    // the end.
    ASSERT_TRUE(grid.SetFocusToCell(5, 4));
    grid.SetCurrentMinCol(4);
    grid.SetCurrentMinRow(5);
    grid.SetColCount(2);
    // Going from 5 columns to 2 pulls the fixed count from 3 to 2 and the current column from 4 to
    // 1. The scroll origin stops at 2, not 1, because it may not fall below the fixed count; with
    // every column fixed it lies one past the last column.
    EXPECT_EQ(grid.GetFixedColCount(), 2);
    EXPECT_EQ(grid.GetCurrentColumn(), 1);
    EXPECT_EQ(grid.GetCurrentMinCol(), 2);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.GetFixedRowCount(), 3);
    EXPECT_EQ(grid.GetCurrentRow(), 2);
    EXPECT_EQ(grid.GetCurrentMinRow(), 3);
    // A count of -1 deletes from the given index to the end, here all the columns, which leaves no
    // current column.
    ASSERT_TRUE(grid.DeleteColumn(0, -1));
    EXPECT_EQ(grid.GetCurrentColumn(), -1);
    EXPECT_EQ(grid.GetFixedColCount(), 0);
}

TEST(GridModel, TextColorRecoloursOnlyRowsWithTheOldDefault)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(1);
    grid.SetRowCount(3);
    const OLE_COLOR crOld = grid.GetTextColor();
    grid.SetRowTextColor(1, RGB(1, 2, 3));
    grid.SetTextColor(RGB(9, 9, 9));
    EXPECT_EQ(grid.m_rows[0].crRowText, RGB(9, 9, 9));
    EXPECT_EQ(grid.m_rows[1].crRowText, RGB(1, 2, 3));
    EXPECT_EQ(grid.m_rows[2].crRowText, RGB(9, 9, 9));
    // Were the old default equal to the new colour, the checks on rows 0 and 2 would pass without
    // any recolouring.
    EXPECT_NE(crOld, RGB(9, 9, 9));
    grid.InsertRow(-1, 1);
    EXPECT_EQ(grid.m_rows[3].crRowText, RGB(9, 9, 9));
}

}  // namespace
