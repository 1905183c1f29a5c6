// Guards against a sheet whose settings or cells can be reached outside the
// sheet: a cell written at row 0 or past the last row (which indexed storage
// that does not exist), a scroll position, size or active cell left outside.
#include <gtest/gtest.h>

#include "SheetBook.h"

namespace {

TEST(SheetAccess, CellsOutsideTheSheetAreRefused)
{
    const struct
    {
        int row, col;
        bool valid;
    } cases[] = {
        {1, 1, true},
        {kSheetMaxRow, kSheetMaxCol, true},
        {0, 1, false},
        {1, 0, false},
        {-1, 5, false},
        {kSheetMaxRow + 1, 1, false},
        {1, kSheetMaxCol + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << ',' << c.col);
        EXPECT_EQ(SheetValidCell(c.row, c.col), c.valid);
        CSheetBook b;
        EXPECT_EQ(b.SetText(c.row, c.col, "x"), c.valid);
        EXPECT_EQ(b.SetFormula(c.row, c.col, "=1+1"), c.valid);
    }

    // The sheet's own cell writer: an outside cell is asserted (in a build
    // with assertions) and otherwise goes to no position at all.
    CSheetBook b;
    CSheetSheet& s = b.Sheet();
    ASSERT_TRUE(b.SetText(2, 2, "kept"));
    EXPECT_DEBUG_DEATH(s.CellRef(0, 1).value = CSheetValue::MakeText("lost"), "");
    EXPECT_DEBUG_DEATH(s.CellRef(1, kSheetMaxCol + 1).value = CSheetValue::MakeText("lost"), "");
    EXPECT_EQ(s.LastRowWithData(), 2);
    EXPECT_EQ(s.LastColWithData(), 2);
    EXPECT_EQ(s.Cell(1, 1), nullptr);
    EXPECT_EQ(b.GetText(2, 2), "kept");
}

TEST(SheetAccess, SettingsStayOnTheSheet)
{
    CSheetBook b;
    CSheetSheet& s = b.Sheet();
    const struct
    {
        const char* what;
        void (CSheetSheet::*set)(int);
        int (CSheetSheet::*get)() const;
        int in, want;
    } cases[] = {
        {"top row 0", &CSheetSheet::SetTopRow, &CSheetSheet::TopRow, 0, 1},
        {"top row past the end", &CSheetSheet::SetTopRow, &CSheetSheet::TopRow, kSheetMaxRow + 5, kSheetMaxRow},
        {"left column -3", &CSheetSheet::SetLeftCol, &CSheetSheet::LeftCol, -3, 1},
        {"left column 20", &CSheetSheet::SetLeftCol, &CSheetSheet::LeftCol, 20, 20},
        {"rows in use", &CSheetSheet::SetMaxRow, &CSheetSheet::MaxRow, kSheetMaxRow + 1, kSheetMaxRow},
        {"columns in use", &CSheetSheet::SetMaxCol, &CSheetSheet::MaxCol, -1, 0},
        {"frozen rows", &CSheetSheet::SetFrozenRows, &CSheetSheet::FrozenRows, -2, 0},
        {"frozen columns", &CSheetSheet::SetFrozenCols, &CSheetSheet::FrozenCols, 3, 3},
        {"default height", &CSheetSheet::SetDefRowHeight, &CSheetSheet::DefRowHeight, -10, 0},
        {"default width", &CSheetSheet::SetDefColWidth, &CSheetSheet::DefColWidth, 3000, 3000},
    };
    for (const auto& c : cases) {
        (s.*c.set)(c.in);
        EXPECT_EQ((s.*c.get)(), c.want) << c.what;
    }

    ASSERT_TRUE(s.SetActiveCell(4, 3));
    EXPECT_FALSE(s.SetActiveCell(0, 3));
    EXPECT_FALSE(s.SetActiveCell(4, kSheetMaxCol + 1));
    EXPECT_EQ(s.ActiveRow(), 4);
    EXPECT_EQ(s.ActiveCol(), 3);
}

}  // namespace
