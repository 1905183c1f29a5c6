// Guards the row and column operations and the sorts: cells landing in the
// wrong place, refused calls that change something, counts or the current
// row left past the end, equal rows reordered, dates sorted by their year.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GridCaseTables.h"
#include "GridTestSupport.h"
#include "QuadrilleCtrl.h"

namespace {

using namespace gridtest;

using Rows = std::vector<std::string>;

// A grid of cols columns whose cell (r, c) holds "rc".
void Numbered(CQuadrilleCtrl& grid, LONG rows, LONG cols)
{
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    // The text names its cell, so a misplaced one can be recognised: cell (2, 1) holds "21". This
    // is unique only while both indexes have one digit.
    for (LONG r = 0; r < rows; ++r)
        for (LONG c = 0; c < cols; ++c)
            grid.SetCellText(r, c, (std::to_string(r) + std::to_string(c)).c_str());
}

TEST(GridRows, ShapeOperations)
{
    using Member = BOOL (CQuadrilleCtrl::*)(LONG, LONG);
    // The case table names its member as text and this map turns the name into a call. All eight
    // members share one signature, which lets a single loop drive them. A name missing here makes
    // at() throw, so the case fails instead of being skipped.
    const std::map<std::string, Member> members = {
        {"InsertRow", &CQuadrilleCtrl::InsertRow},
        {"DeleteRow", &CQuadrilleCtrl::DeleteRow},
        {"SwapRow", &CQuadrilleCtrl::SwapRow},
        {"CopyRowToRow", &CQuadrilleCtrl::CopyRowToRow},
        {"InsertColumn", &CQuadrilleCtrl::InsertColumn},
        {"DeleteColumn", &CQuadrilleCtrl::DeleteColumn},
        {"SwapColumn", &CQuadrilleCtrl::SwapColumn},
        {"CopyColToCol", &CQuadrilleCtrl::CopyColToCol},
    };
    for (const ShapeCase& c : kShapeCases) {
        SCOPED_TRACE(std::string(c.member) + "(" + std::to_string(c.arg1) + ", " + std::to_string(c.arg2) + ")");
        CQuadrilleCtrl grid;
        Numbered(grid, 3, 2);
        // The result and the complete contents are both compared, so a refused call that still
        // moved a cell is caught, as is an accepted call that moved the wrong one.
        EXPECT_EQ((grid.*members.at(c.member))(c.arg1, c.arg2), c.ok);
        EXPECT_EQ(gridtest::Texts(grid), c.after);
        // The row and column records are kept apart from the counts, so each operation has to
        // change both together.
        EXPECT_EQ(static_cast<LONG>(grid.m_rows.size()), grid.GetRowCount());
        EXPECT_EQ(static_cast<LONG>(grid.m_fields.size()), grid.GetColCount());
    }
}

TEST(GridRows, InsertIntoEmptyGrids)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(2);
    // The index names the row after which new rows go, and -1 is the way in when there is no row
    // yet.
    ASSERT_TRUE(grid.InsertRow(-1, 3));
    EXPECT_EQ(gridtest::Texts(grid), (Rows{"|", "|", "|"}));
    // The rows are now 0 to 2, so there is no row 4 to insert after.
    EXPECT_FALSE(grid.InsertRow(4, 1));
    CQuadrilleCtrl cols;
    // Column 1 does not exist in a grid without columns, so the insert is refused; only the -1
    // form below can start one.
    EXPECT_FALSE(cols.InsertColumn(1, 1));
    ASSERT_TRUE(cols.InsertColumn(-1, 2));
    EXPECT_EQ(cols.GetColCount(), 2);
    EXPECT_EQ(cols.GetColumnWidth(1), 80);
    // New rows take the grid's colours.
    EXPECT_EQ(grid.m_rows[2].crRowText, grid.GetTextColor());
    EXPECT_EQ(grid.m_rows[2].crRowBack, grid.GetGridBackColor());
}

// Rows added one at a time grow the cells into room kept at the end: every
// cell stays in its row through appends, inserts in the middle into that
// room, deletes and a change of the column count, and a new row is empty.
TEST(GridRows, RowsAddedOneAtATimeKeepEveryCell)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(3);
    Rows model;
    // The number in the text is the size of the model when the row is added, not a lasting row
    // number. After the deletes below, numbers can occur twice, which does no harm because the
    // rows are compared by position.
    auto text = [](std::size_t r, LONG c) { return "r" + std::to_string(r) + "c" + std::to_string(c); };
    auto add = [&](bool bByCount) {
        const LONG r = grid.GetRowCount();
        // Both ways of adding one row must give the same result: raising the count, or inserting
        // after the last row.
        if (bByCount)
            grid.SetRowCount(r + 1);
        else
            ASSERT_TRUE(grid.InsertRow(r > 0 ? r - 1 : -1, 1));
        // This is checked before the row is filled, since text left over in the reused room would
        // be hidden by the writes that follow.
        EXPECT_TRUE(grid.GetCellText(r, 1).IsEmpty()) << r;
        std::string row;
        for (LONG c = 0; c < grid.GetColCount(); ++c) {
            grid.SetCellText(r, c, text(model.size(), c).c_str());
            row += (c ? "|" : "") + text(model.size(), c);
        }
        model.push_back(row);
    };
    for (int i = 0; i < 200; ++i)
        add(i % 2 == 0);
    ASSERT_EQ(gridtest::Texts(grid), model);
    // Two rows after row 9, into the room the appends left.
    ASSERT_TRUE(grid.InsertRow(9, 2));
    // Inserting after row 9 puts the new rows at indexes 10 and 11, and "||" is a row of three
    // empty cells.
    model.insert(model.begin() + 10, 2, "||");
    EXPECT_EQ(gridtest::Texts(grid), model);
    ASSERT_TRUE(grid.DeleteRow(0, 5));
    model.erase(model.begin(), model.begin() + 5);
    for (int i = 0; i < 7; ++i)
        add(true);
    EXPECT_EQ(gridtest::Texts(grid), model);
    grid.SetColCount(2);
    // Dropping the third column cuts each model row at its last bar: "r7c0|r7c1|r7c2" becomes
    // "r7c0|r7c1", and the empty "||" becomes "|".
    for (std::string& row : model)
        row = row.substr(0, row.rfind('|'));
    // These rows are added with two columns, so a cell position still worked out from the old
    // three columns would put text in the wrong place.
    for (int i = 0; i < 30; ++i)
        add(i % 3 == 0);
    EXPECT_EQ(gridtest::Texts(grid), model);
}

TEST(GridRows, SwapColumnCarriesTheFormats)
{
    CQuadrilleCtrl grid;
    Numbered(grid, 1, 2);
    grid.SetFieldType(1, DATATYPE_FLOAT);
    grid.SetColumnWidth(1, 33);
    ASSERT_TRUE(grid.SwapColumn(0, 1));
    EXPECT_EQ(grid.GetFieldType(0), DATATYPE_FLOAT);
    EXPECT_EQ(grid.GetColumnWidth(0), 33);
}

// Neither the fixed rows nor the current row stay past the last row.
TEST(GridRows, DeleteRowClampsFixedRowsAndCurrentRow)
{
    CQuadrilleCtrl grid;
    Numbered(grid, 5, 2);
    grid.SetFixedRowCount(4);
    grid.SetFocusToCell(4, 1);
    // With -1 everything from row 2 on goes, leaving 2 of the 5 rows. The fixed count drops from 4
    // to 2 and the current row from 4 to 1.
    ASSERT_TRUE(grid.DeleteRow(2, -1));
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetFixedRowCount(), 2);
    EXPECT_EQ(grid.GetCurrentRow(), 1);
    // The selected flag is stored in the row record, so it has to follow the current row to its
    // new place.
    EXPECT_TRUE(grid.m_rows[1].bSelected);
    ASSERT_TRUE(grid.DeleteRow(0, -1));
    EXPECT_EQ(grid.GetCurrentRow(), -1);
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    grid.SetFocusToCell(0, 1);
    // There is no row left, so deleting row 0 is refused.
    EXPECT_FALSE(grid.DeleteRow(0, 1));
}

// Handle cells copy the host's handle; the grid frees no copy.
TEST(GridRows, CopiesOfHandleCells)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetFieldType(1, DATATYPE_PIC);
    HGLOBAL h = GlobalAlloc(GHND, 8);
    ASSERT_TRUE(grid.SetCellHandle(0, 1, h));
    grid.SetCellText(0, 0, "pic");
    // The destination comes first and the source second: row 1 receives row 0.
    ASSERT_TRUE(grid.CopyRowToRow(1, 0));
    EXPECT_EQ(grid.GetCellHandle(1, 1), h);
    // A handle cell shows no text, so nothing follows the bar.
    EXPECT_EQ(gridtest::RowText(grid, 1), "pic|");
    // Between a text column and a handle column nothing travels.
    ASSERT_TRUE(grid.CopyColToCol(1, 0));
    EXPECT_EQ(grid.GetCellHandle(0, 1), nullptr);
    ASSERT_TRUE(grid.CopyColToCol(0, 1));
    EXPECT_EQ(grid.GetCellText(0, 0).str(), "");
    grid.DeleteContent();
    // GlobalFlags reports an invalid handle once the memory has been freed. The handle was copied,
    // overwritten and followed by DeleteContent, and it must still be valid, because the host owns
    // it and frees it itself on the next line.
    EXPECT_NE(GlobalFlags(h), static_cast<UINT>(GMEM_INVALID_HANDLE));
    GlobalFree(h);
}

TEST(GridRows, RowAndColumnData)
{
    CQuadrilleCtrl grid;
    Numbered(grid, 2, 2);
    // The setters hand back the previous value, which is 0 for a new row and then 42. An index
    // past the end gives -1.
    EXPECT_EQ(grid.SetRowData(1, 42), 0);
    EXPECT_EQ(grid.SetRowData(1, 43), 42);
    EXPECT_EQ(grid.GetRowData(1), 43);
    EXPECT_EQ(grid.GetRowData(2), -1);
    EXPECT_EQ(grid.SetColData(0, 7), 0);
    EXPECT_EQ(grid.GetColData(0), 7);
    EXPECT_EQ(grid.GetColData(-1), -1);
    // Row 0 exists, so the call answers 0, yet its record keeps -1 as the image. For a missing row
    // the answer itself is -1.
    EXPECT_EQ(grid.SetRowImageIndex(0, 5), 0);
    EXPECT_EQ(grid.m_rows[0].nImage, -1);
    EXPECT_EQ(grid.SetRowImageIndex(9, 5), -1);
    EXPECT_FALSE(grid.SetRowBackColor(2, RGB(1, 1, 1)));
    EXPECT_TRUE(grid.SetRowBackColor(1, RGB(1, 1, 1)));
    EXPECT_EQ(grid.m_rows[1].crRowBack, RGB(1, 1, 1));
    EXPECT_FALSE(grid.SetColumnWidth(0, -1));
    EXPECT_FALSE(grid.SetColumnWidth(2, 10));
    EXPECT_EQ(grid.GetColumnWidth(2), -1);
}

// ---- sorting ----------------------------------------------------------------

TEST(GridRows, SortsOneColumn)
{
    for (const SortCase& c : kSortCases) {
        SCOPED_TRACE(c.name);
        CQuadrilleCtrl grid;
        gridtest::Column(grid, c.type, static_cast<LONG>(c.texts.size()));
        // Empty texts are not written, so the sort also meets cells that were never set.
        for (size_t r = 0; r < c.texts.size(); ++r)
            if (!c.texts[r].empty())
                grid.SetCellText(static_cast<LONG>(r), 0, c.texts[r].c_str());
        // The case picks the entry point: 0 uses OrderByCol, which takes no text flag, while 1 and
        // the other values use OrderByColumn with that flag on or off.
        BOOL ok = c.how == 0 ? grid.OrderByCol(0, c.inc) : grid.OrderByColumn(0, c.how == 1, c.inc);
        ASSERT_TRUE(ok);
        EXPECT_EQ(gridtest::Texts(grid), c.sorted);
    }
}

TEST(GridRows, SortKeepsFixedRowsEqualRowsAndRowRecords)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(2);
    grid.SetRowCount(6);
    gridtest::Fill(grid, {{"key", "head"}, {"b", "1"}, {"a", "2"}, {"b", "3"}, {"a", "4"}, {"a", "5"}});
    // By its text "key" would sort after both "a" and "b", so finding it still on top shows that
    // the sort begins below the fixed row.
    grid.SetFixedRowCount(1);
    // Each row is marked with its starting index to show that the row records move with the cells:
    // after the sort, row 1 carries 2 because "a|2" came from row 2.
    for (LONG r = 0; r < 6; ++r)
        grid.SetRowData(r, r);
    ASSERT_TRUE(grid.OrderByColumn(0, TRUE, TRUE));
    EXPECT_EQ(gridtest::Texts(grid), (Rows{"key|head", "a|2", "a|4", "a|5", "b|1", "b|3"}));
    EXPECT_EQ(grid.GetRowData(1), 2);
    EXPECT_EQ(grid.GetRowData(5), 3);
    // Descending order is not the ascending result reversed: equal keys keep their order, so "b|1"
    // still stands before "b|3".
    ASSERT_TRUE(grid.OrderByColumn(0, TRUE, FALSE));
    EXPECT_EQ(gridtest::Texts(grid), (Rows{"key|head", "b|1", "b|3", "a|2", "a|4", "a|5"}));
}

TEST(GridRows, SortRefusals)
{
    CQuadrilleCtrl empty;
    EXPECT_FALSE(empty.OrderByCol(0, TRUE));
    EXPECT_FALSE(empty.OrderByColumnEx("0", TRUE, TRUE));
    for (SHORT t : {DATATYPE_FONT, DATATYPE_COLOR, DATATYPE_BLOB, DATATYPE_PIC}) {
        CQuadrilleCtrl grid;
        gridtest::Column(grid, t, 2);
        EXPECT_FALSE(grid.OrderByColumn(0, TRUE, TRUE)) << t;
        EXPECT_FALSE(grid.OrderByColumnEx("0", TRUE, TRUE)) << t;
    }
    CQuadrilleCtrl memo;
    gridtest::Column(memo, DATATYPE_MEMO, 2);
    // A memo column can be sorted by OrderByColumn but is refused as a key by OrderByColumnEx.
    EXPECT_TRUE(memo.OrderByColumn(0, TRUE, TRUE));
    EXPECT_FALSE(memo.OrderByColumnEx("0", TRUE, TRUE));
    EXPECT_FALSE(memo.OrderByCol(1, TRUE));
}

TEST(GridRows, OrderByColumnExDescriptions)
{
    for (const DescCase& c : kDescCases) {
        SCOPED_TRACE(std::string("'") + c.desc + "'");
        CQuadrilleCtrl grid;
        grid.SetColCount(4);
        grid.SetRowCount(4);
        grid.SetFieldType(1, DATATYPE_INT);
        grid.SetFieldType(3, DATATYPE_MEMO);
        // The data makes the keys matter. Column 1 holds integers whose number order is 1, 2, 3,
        // 10 but whose text order is 1, 10, 2, 3, while columns 0 and 2 contain equal values that
        // leave ties. The letters in column 3 name the starting rows.
        gridtest::Fill(grid, {{"b", "2", "x", "A"}, {"a", "10", "y", "B"}, {"c", "1", "x", "C"}, {"a", "3", "x", "D"}});
        ASSERT_TRUE(grid.OrderByColumnEx(c.desc, c.asString, c.inc));
        // Reading column 3 downwards gives the new order as one word; sorting upwards by column 1
        // as numbers, for example, gives "CADB".
        std::string ids;
        for (LONG r = 0; r < 4; ++r)
            ids += grid.GetCellText(r, 3).str();
        EXPECT_EQ(ids, c.order);
    }
    CQuadrilleCtrl grid;
    grid.SetColCount(4);
    grid.SetRowCount(2);
    grid.SetFieldType(3, DATATYPE_MEMO);
    // A description is refused when it names the memo column, and also when it names column 7 of
    // four.
    EXPECT_FALSE(grid.OrderByColumnEx("3", TRUE, TRUE));
    EXPECT_FALSE(grid.OrderByColumnEx("7", TRUE, TRUE));
}

int CompareFirstCellDescending(const void* a, const void* b)
{
    // The comparison gets pointers to cell pointers, in the manner of qsort, so one dereference
    // gives the text. A cell may have no text and then arrives as null, which is treated as empty.
    // The minus sign turns the order round.
    const LPSTR pa = *static_cast<const LPSTR*>(a);
    const LPSTR pb = *static_cast<const LPSTR*>(b);
    return -std::string(pa ? pa : "").compare(pb ? pb : "");
}

TEST(GridRows, UserDefinedSortByRowMovesFixedRowsToo)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    gridtest::Fill(grid, {{"a", "1"}, {"c", "2"}, {"b", "3"}});
    grid.SetFixedRowCount(1);
    ASSERT_TRUE(grid.UserDefinedSort(CompareFirstCellDescending, TRUE));
    EXPECT_EQ(gridtest::Texts(grid), (Rows{"c|2", "b|3", "a|1"}));
    // With FALSE the cells are sorted singly and written back row by row: c, 2, b, 3, a, 1 becomes
    // c, b, a, 3, 2, 1. Neither rows nor columns stay together.
    ASSERT_TRUE(grid.UserDefinedSort(CompareFirstCellDescending, FALSE));
    EXPECT_EQ(gridtest::Texts(grid), (Rows{"c|b", "a|3", "2|1"}));
    EXPECT_FALSE(grid.UserDefinedSort(nullptr, TRUE));
}

}  // namespace
