// Guards the bond between a multi-level title and the columns: the widths a
// title's bottom line gives (gaps, overlaps and zero-width cells included)
// and the title cells following a column that is widened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuadrilleCtrl.h"
#include "QuadrilleReport.h"
#include "TitleLayout.h"

using mx::grid::ReportBandId;

namespace {

// Holds edges, not a size, in the argument order of AddGridTitleCell: {80, 0, 120, 20} is 40 wide
// and 20 high.
struct Box
{
    LONG l, t, r, b;
};

// Looks the cell up anew on each call, so a test sees its rectangle after the latest width change.
// The check is an EXPECT because a gtest ASSERT can't be used in a function that returns a value;
// a failed lookup is reported with the cell's name and the test goes on.
CRect CellRect(CQuadrilleCtrl& grid, const char* name)
{
    LONG l = -1, t = -1, r = -1, b = -1;
    grid.SetOpFocus(TRUE);
    EXPECT_TRUE(grid.GetGridTitleCellPosition(name, &l, &t, &r, &b)) << name;
    return CRect(l, t, r, b);
}

TEST(TitleLayout, BottomLineEdgesGiveTheColumnWidths)
{
    struct Case
    {
        const char* what;
        LONG height;
        std::vector<Box> cells;
        // Distances between neighbouring left and right edges in ascending order. The overlapping
        // cells 0-60 and 50-100 give edges 0, 50, 60, 100 and so 50, 10, 40; the zero-width cell
        // at 90 gives 0, 50, 90, 90 and so 50, 40, 0.
        std::vector<LONG> widths;
    } const cases[] = {
        {"one cell", 20, {{0, 0, 100, 20}}, {100}},
        {"a gap is a column", 20, {{0, 0, 50, 20}, {80, 0, 120, 20}}, {50, 30, 40}},
        {"overlaps interleave", 20, {{0, 0, 60, 20}, {50, 0, 100, 20}}, {50, 10, 40}},
        {"upper cells make no edges", 40, {{0, 0, 300, 20}, {0, 20, 70, 40}, {70, 20, 90, 40}}, {70, 20}},
        {"no bottom line", 40, {{0, 0, 100, 20}}, {}},
        {"zero width at a new x adds it twice", 20, {{0, 0, 50, 20}, {90, 0, 90, 20}}, {50, 40, 0}},
        {"unsorted cells", 20, {{60, 0, 100, 20}, {0, 0, 60, 20}}, {60, 40}},
    };
    for (const Case& c : cases) {
        CQuadrilleCtrl grid;
        int n = 0;
        for (const Box& b : c.cells)
            ASSERT_TRUE(grid.AddGridTitleCell(("C" + std::to_string(n++)).c_str(), b.l, b.t, b.r, b.b));
        // Set after the cells are added, so that the table's height decides which of them reach
        // the bottom line. At height 40 a cell ending at 20 doesn't, which leaves the "no bottom
        // line" case without widths.
        grid.Report().cells.Band(ReportBandId::Title).m_nHeight = c.height;
        EXPECT_EQ(mx::grid::TitleEdgeWidths(grid.Report().cells.Band(ReportBandId::Title)), c.widths) << c.what;
    }
}

// A two-level title built by the control's members gives the columns their
// widths when the column count is set, and its heads are the click areas.
TEST(TitleLayout, TwoLevelTitleBuiltByMembersSetsColumnWidths)
{
    CQuadrilleCtrl grid;
    ASSERT_TRUE(grid.AddGridTitleCell("科目", 0, 0, 120, 40));
    ASSERT_TRUE(grid.AddGridTitleCell("金额", 120, 0, 300, 20));
    ASSERT_TRUE(grid.AddGridTitleCell("借方", 120, 20, 210, 40));
    ASSERT_TRUE(grid.AddGridTitleCell("贷方", 210, 20, 300, 40));
    // Must follow the cells, whose bottom edges 0, 120, 210 and 300 yield three widths for four
    // columns. The upper cell 120-300 ends at 20 and adds neither an edge nor a head.
    grid.SetColCount(4);
    EXPECT_EQ(grid.GetColumnWidth(0), 120);
    EXPECT_EQ(grid.GetColumnWidth(1), 90);
    EXPECT_EQ(grid.GetColumnWidth(2), 90);
    EXPECT_EQ(grid.GetColumnWidth(3), 80);  // beyond the edges
    std::vector<CRect> heads;
    grid.CollectBottomLineCells(heads);
    // Fatal on a mismatch, since the lines below index three elements.
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_EQ(heads[0], CRect(0, 0, 120, 40));
    EXPECT_EQ(heads[1], CRect(120, 20, 210, 40));
    EXPECT_EQ(heads[2], CRect(210, 20, 300, 40));
}

TEST(TitleLayout, WideningAColumnStretchesTheGroupAndMovesTheCellsRightOfIt)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(2);
    grid.SetColumnWidth(0, 50);
    grid.SetColumnWidth(1, 50);
    ASSERT_TRUE(grid.AddGridTitleCell("G", 0, 0, 100, 20));
    ASSERT_TRUE(grid.AddGridTitleCell("L", 0, 20, 50, 40));
    ASSERT_TRUE(grid.AddGridTitleCell("R", 50, 20, 100, 40));
    // The boundary at 50 moves by 10, and so does the outer edge at 100: "G" and "L" grow while
    // "R" shifts with its width unchanged.
    ASSERT_TRUE(grid.SetColumnWidth(0, 60));
    EXPECT_EQ(CellRect(grid, "G"), CRect(0, 0, 110, 20));
    EXPECT_EQ(CellRect(grid, "L"), CRect(0, 20, 60, 40));
    EXPECT_EQ(CellRect(grid, "R"), CRect(60, 20, 110, 40));
    // Narrowing past a cell's left edge pulls the left edge along.
    ASSERT_TRUE(grid.SetColumnWidth(1, 0));
    // Column 1 spanned 60 to 110, so the change of -50 brings both right edges to 60. "R" remains
    // as a cell of no width.
    EXPECT_EQ(CellRect(grid, "R"), CRect(60, 20, 60, 40));
    EXPECT_EQ(CellRect(grid, "G"), CRect(0, 0, 60, 20));
}

TEST(TitleLayout, ZeroWidthCellBesideAZeroWidthColumnWidensInsteadOfMoving)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(2);
    grid.SetColumnWidth(0, 0);
    grid.SetColumnWidth(1, 40);
    // Both cells start at 0, where column 0 begins and ends, so the left edge alone can't tell
    // them apart. "Z" has to keep its left edge and grow to 30, while "N" moves by 30 and stays 40
    // wide.
    ASSERT_TRUE(grid.AddGridTitleCell("Z", 0, 0, 0, 20));
    ASSERT_TRUE(grid.AddGridTitleCell("N", 0, 0, 40, 20));
    ASSERT_TRUE(grid.SetColumnWidth(0, 30));
    EXPECT_EQ(CellRect(grid, "Z"), CRect(0, 0, 30, 20));
    EXPECT_EQ(CellRect(grid, "N"), CRect(30, 0, 70, 20));
}

TEST(TitleLayout, DesignModeColumnWidthLeavesOneRecordWithTheOldRectangles)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(2);
    grid.SetColumnWidth(0, 50);
    ASSERT_TRUE(grid.AddGridTitleCell("L", 0, 0, 50, 20));
    // Ends at 130 because column 1 still has the default width of 80.
    ASSERT_TRUE(grid.AddGridTitleCell("R", 50, 0, 130, 20));
    grid.SetGridTitleEditable(TRUE);
    CUndoHistory& history = grid.Report().cells.History(true);
    const int before = history.GetUndoCount();
    // Cleared after the setup, so that the flag read below can only come from the width change.
    grid.SetModifiedFlag(FALSE);
    ASSERT_TRUE(grid.SetColumnWidth(0, 70));
    EXPECT_TRUE(grid.IsModified());
    ASSERT_EQ(history.GetUndoCount(), before + 1);
    UndoRecord* r = history.PopUndo();
    EXPECT_EQ(r->nKind, UNDO_COLUMN_WIDTH);
    // The width before the change, not the new 70.
    EXPECT_EQ(r->nValue1, 50);
    EXPECT_EQ(r->nValue2, 0);
    ASSERT_EQ(r->items.size(), 2u);
    // The rectangle from before the move by 20. std::get throws if the item holds another type
    // than RECT.
    EXPECT_EQ(CRect(std::get<RECT>(*r->Lookup("R"))), CRect(50, 0, 130, 20));
    // Outside design mode no record is made.
    grid.SetGridTitleEditable(FALSE);
    // Read again instead of reusing the earlier count, so the check doesn't depend on what the pop
    // left behind.
    const int undo = history.GetUndoCount();
    ASSERT_TRUE(grid.SetColumnWidth(0, 40));
    EXPECT_EQ(history.GetUndoCount(), undo);
}

}  // namespace
