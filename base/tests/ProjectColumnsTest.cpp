// Guards the column-definition rows of the project pages against editable
// fixed rows, lengths kept on non-text types, incomplete rows let through
// and running numbers rewritten by a delete.
#include <gtest/gtest.h>

#include "ProjectColumns.h"

using project::CProjectColumns;

namespace {

TEST(ProjectColumns, FixedRowsAndEditableCells)
{
    CProjectColumns c;
    // An empty sText means the row was added. It lands at index 3, behind the three fixed rows,
    // and stays pending because it has no type yet.
    ASSERT_EQ(0, c.AddRow().sText.GetLength());
    ASSERT_EQ(4u, c.Rows().size());
    EXPECT_STREQ("标题1", c.Rows()[3].def.sTitle);
    EXPECT_TRUE(c.Pending());
    // Column 1 is the title, 2 the type and 3 the length. Row 4 does not exist and simply counts
    // as not editable.
    const struct
    {
        int row, column;
        bool editable;
    } cells[] = {
        {0, 1, false},
        {0, 2, false},
        {1, 1, true},
        {1, 2, false},
        {1, 3, false},
        {2, 1, false},
        {3, 1, true},
        {3, 2, true},
        {3, 3, false},
        {4, 1, false},
    };
    for (const auto& x : cells)
        EXPECT_EQ(x.editable, c.Editable(x.row, x.column)) << x.row << "," << x.column;
    EXPECT_STREQ("", c.SetCell(3, 2, "字符"));
    EXPECT_TRUE(c.Editable(3, 3));
    EXPECT_FALSE(c.DeleteRow(0));
    EXPECT_FALSE(c.DeleteRow(2));
}

TEST(ProjectColumns, TypeChangesLengthsAndTheChecksOfAdd)
{
    CProjectColumns c;
    c.AddRow();
    c.SetCell(3, 2, "字符");
    EXPECT_STREQ("字符类型长度不能为空，请重新输入。", c.SetCell(3, 3, "0"));
    EXPECT_TRUE(c.Pending()) << "a refused cell keeps the row pending";
    c.SetCell(3, 3, "12");
    EXPECT_FALSE(c.Pending());
    c.SetCell(3, 2, "整数");
    EXPECT_EQ(0, c.Rows()[3].def.nLength) << "a non-text type empties the length";
    // Going back to text does not bring the 12 back, so the row is incomplete again. AddRow then
    // adds nothing and returns the row and column of the cell to correct.
    c.SetCell(3, 2, "字符");
    const auto r = c.AddRow();
    EXPECT_STREQ("字符类型长度不能为空，请重新输入。", r.sText);
    EXPECT_EQ(3, r.nRow);
    EXPECT_EQ(3, r.nColumn);
    EXPECT_EQ(4u, c.Rows().size());
    EXPECT_STREQ("字符类型长度不能为空，请重新输入。", c.CheckAll().sText);
    c.SetCell(3, 3, "8");
    EXPECT_TRUE(c.CheckAll().sText.IsEmpty());

    // The name column's title is bounded by sFirstTitle's record.
    c.SetCell(1, 1, "一二三四五六");
    // Six characters make 12 bytes at two bytes each: too long here, though within the 30 allowed
    // for other titles.
    EXPECT_STREQ("名称栏标题不能超过10个字节，请重新填入。", c.CheckAll().sText);
}

TEST(ProjectColumns, DeletesKeepRunningNumbersAndPendingRowsGo)
{
    CProjectColumns c;
    for (int i = 0; i < 3; ++i) {
        // The type has to be set before the next round, because AddRow refuses while the last row
        // is incomplete.
        ASSERT_TRUE(c.AddRow().sText.IsEmpty());
        c.SetCell(static_cast<int>(c.Rows().size()) - 1, 2, "整数");
    }
    ASSERT_EQ(6u, c.Rows().size());
    EXPECT_TRUE(c.DeleteRow(4));
    std::vector<int> numbers;
    for (const auto& r : c.Rows())
        numbers.push_back(r.nNumber);
    // Index 4 held number 5. The row behind it moves up but keeps its number 6 and its title 标题3.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 6}), numbers);
    EXPECT_STREQ("标题3", c.Rows()[4].def.sTitle);
    c.AddRow();
    c.DropPending();
    EXPECT_EQ(5u, c.Rows().size());
}

}  // namespace
