// Guards against structure edits that lose or misplace cells: sorting out of order or unstably, protection that lets locked cells change, merges and formulas that do not follow inserted and deleted rows, and clipboard copies that do not shift references.
#include <algorithm>

#include <gtest/gtest.h>

#include "SheetBook.h"

namespace {

TEST(SheetBook, TextEntryKeepsWhatWasWritten)
{
    CSheetBook b;
    const struct
    {
        const char* in;
        short type;
        const char* back;
    } cases[] = {
        {"1001", kTypeNumber, "1001"},
        {"001", kTypeText, "001"},
        {"12.5", kTypeNumber, "12.5"},
        {"1,234.00", kTypeText, "1,234.00"},
        {"-3", kTypeNumber, "-3"},
        {"1e3", kTypeText, "1e3"},
        {"编制单位：某公司", kTypeText, "编制单位：某公司"},
        {"", kTypeEmpty, ""},
        {" 7", kTypeText, " 7"},
    };
    for (const auto& c : cases) {
        b.SetText(1, 1, c.in);
        EXPECT_EQ(b.GetType(1, 1), c.type) << c.in;
        EXPECT_EQ(b.GetText(1, 1), c.back) << c.in;
    }
    b.SetText(2, 1, "abc");
    EXPECT_EQ(b.GetNumber(2, 1), 0);  // a text reads as 0
    EXPECT_EQ(b.GetNumber(30000, 200), 0);
    EXPECT_TRUE(b.SetNumber(32767, 256, 5));  // the corner of the required size
    EXPECT_EQ(b.GetNumber(32767, 256), 5);
    EXPECT_FALSE(b.SetNumber(1, 257, 1));
}

TEST(SheetBook, FormatsOfTheSelectionReadBack)
{
    CSheetBook b;
    b.SetSelection(2, 2, 3, 3);
    b.SetPattern(9, 0xC8FFD7, 0xFFFFFF);
    b.SetNumberFormat("#,##0.00");
    CSheetFont f;
    f.name = "黑体";
    f.size = -12;  // negated sizes, as the view passes them back
    f.bBold = true;
    f.color = 0x0000FF;
    b.SetFont(f);
    b.SetAlignment(kAlignRight, true, kVAlignCenter, 0);
    const CSheetCellFormat& c = b.CellFormat(3, 3);
    EXPECT_EQ(c.pattern, 9);
    EXPECT_EQ(c.patternFg, 0xC8FFD7u);
    EXPECT_EQ(c.numberFormat, "#,##0.00");
    EXPECT_EQ(c.font.name, "黑体");
    EXPECT_EQ(c.font.size, 12);
    EXPECT_TRUE(c.font.bBold);
    EXPECT_EQ(c.hAlign, kAlignRight);
    EXPECT_TRUE(c.bWrap);
    EXPECT_EQ(b.CellFormat(1, 1).pattern, 0);
    EXPECT_EQ(b.CellFormat(4, 3).numberFormat, "");
    b.SetNumber(2, 2, 1234.5);
    EXPECT_EQ(b.GetFormattedText(2, 2), "1,234.50");

    // Whole columns and the whole sheet, as the blank report does with (-1, -1, -1, -1).
    b.SetSelection(-1, 5, -1, 5);
    b.SetNumberFormat("0%");
    EXPECT_EQ(b.CellFormat(30000, 5).numberFormat, "0%");
    b.SetSelection(-1, -1, -1, -1);
    b.SetAlignment(kAlignCenter, false, kVAlignBottom, 0);
    EXPECT_EQ(b.CellFormat(100, 100).hAlign, kAlignCenter);
    EXPECT_EQ(b.CellFormat(3, 3).hAlign, kAlignCenter);
    EXPECT_EQ(b.CellFormat(3, 3).pattern, 9);  // other properties stay
    EXPECT_EQ(b.CellFormat(7, 5).numberFormat, "0%");
}

// A range edited cell by cell must start each cell from the format it shows:
// its own, else its row's, else its column's, else the sheet's; a cell that
// starts from the wrong one loses its number format when it is made bold.
TEST(SheetBook, RangeEditsKeepTheFormatEachCellShows)
{
    CSheetBook b;
    b.SetSelection(-1, -1, -1, -1);
    b.SetNumberFormat("0.0");  // the sheet
    b.SetSelection(-1, 3, -1, 3);
    b.SetNumberFormat("0%");  // column C
    b.SetSelection(2, -1, 2, -1);
    b.SetNumberFormat("#,##0.00");  // row 2, over column C too
    b.SetSelection(4, 4, 4, 4);
    b.SetNumberFormat("0.000");  // D4 alone
    b.SetNumber(3, 2, 1);        // a cell without a format of its own
    b.SetSelection(1, 2, 5, 4);
    CSheetFont f;
    f.bBold = true;
    b.SetFont(f);
    const struct
    {
        int row, col;
        const char* numberFormat;
        bool bold;
    } cells[] = {
        {1, 2, "0.0", true},
        {3, 2, "0.0", true},
        {2, 2, "#,##0.00", true},
        {2, 3, "#,##0.00", true},
        {1, 3, "0%", true},
        {5, 3, "0%", true},
        {4, 4, "0.000", true},
        {4, 5, "0.0", false},
        {6, 3, "0%", false},
        {2, 5, "#,##0.00", false},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << c.row << ',' << c.col);
        EXPECT_EQ(b.CellFormat(c.row, c.col).numberFormat, c.numberFormat);
        EXPECT_EQ(b.CellFormat(c.row, c.col).font.bBold, c.bold);
    }
}

TEST(SheetBook, BordersOutlineAndInnerLines)
{
    CSheetBook b;
    b.SetSelection(1, 1, 3, 3);
    b.SetBorder(2, 1, 1, 1, 1);
    EXPECT_EQ(b.CellFormat(1, 1).top.style, 2);
    EXPECT_EQ(b.CellFormat(1, 1).left.style, 2);
    EXPECT_EQ(b.CellFormat(1, 1).right.style, 1);
    EXPECT_EQ(b.CellFormat(2, 2).top.style, 1);
    EXPECT_EQ(b.CellFormat(3, 3).bottom.style, 2);
    EXPECT_EQ(b.CellFormat(3, 3).right.style, 2);
    EXPECT_EQ(b.CellFormat(4, 4).top.style, 0);
}

// An outline whose edges a block's own sides already carry is not walked
// again; one that differs from them by style or colour, or a side left
// as it was (-1), still reaches every edge cell and no other.
TEST(SheetBook, OutlineOnABlockTakesEveryEdgeCellWhateverTheInnerSides)
{
    const struct
    {
        short outline, inner, left;
        DWORD outlineColor, innerColor;
    } cases[] = {
        {7, 7, 7, 0, 0},         // the same lines inside and around
        {7, 7, 7, 0x00FF00, 0},  // the same style in another colour
        {2, 1, 1, 0, 0},         // another style
        {7, 7, -1, 0, 0},        // the left sides kept as they were
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.outline << ' ' << k.inner << ' ' << k.left << ' ' << k.outlineColor);
        CSheetBook b;
        for (int r = 1; r <= 40; ++r)
            b.SetNumber(r, 1, r);
        b.SetSelection(3, 2, 30, 6);
        b.SetBorder(k.outline, k.left, k.inner, k.inner, k.inner, k.outlineColor, k.innerColor, k.innerColor,
                    k.innerColor, k.innerColor);
        const CSheetBorder ob{k.outline, k.outlineColor}, in{k.inner, k.innerColor}, none{};
        const CSheetBorder inLeft = k.left >= 0 ? in : none;
        for (int r = 1; r <= 32; ++r)
            for (int c = 1; c <= 7; ++c) {
                SCOPED_TRACE(testing::Message() << r << ',' << c);
                const CSheetCellFormat& f = b.CellFormat(r, c);
                const bool inside = r >= 3 && r <= 30 && c >= 2 && c <= 6;
                EXPECT_EQ(f.top, !inside ? none : r == 3 ? ob
                                                         : in);
                EXPECT_EQ(f.bottom, !inside ? none : r == 30 ? ob
                                                             : in);
                EXPECT_EQ(f.left, !inside ? none : c == 2 ? ob
                                                          : inLeft);
                EXPECT_EQ(f.right, !inside ? none : c == 6 ? ob
                                                           : in);
            }
    }
}

// A format given to several blocks at once (AddSelection) looks on every
// cell as it does given to one block after another: the columns', rows' and
// cells' own formats under it, rows grown to the widest block, and no cell
// past the rows one block's walk reaches.
TEST(SheetBook, AFormatOverSeveralBlocksLooksAsOneBlockAtATime)
{
    const struct
    {
        const char* name;
        std::vector<CSheetRange> blocks;
    } cases[] = {
        {"columns of their own", {{3, 2, 60, 2}, {3, 5, 60, 6}, {3, 9, 60, 9}}},
        {"overlapping columns", {{3, 2, 60, 4}, {3, 4, 60, 6}}},
        {"other rows", {{3, 2, 60, 2}, {5, 4, 70, 4}}},
        {"past the rows one walk reaches", {{3, 2, 3000, 2}, {3, 4, 3000, 4}}},
    };
    const auto setUp = [](CSheetBook& b) {
        for (int r = 1; r <= 40; ++r)
            for (int c = 1; c <= 3; ++c)
                b.SetNumber(r, c, r * c);
        // Cells with formats of their own on alternate rows, a column's
        // format and a row's under the blocks.
        for (int r = 4; r <= 40; r += 2) {
            b.SetSelection(r, 2, r, 2);
            b.SetNumberFormat("0.0");
        }
        b.SetSelection(-1, 5, -1, 5);
        b.SetFont({"黑体", 12, true});
        b.SetSelection(7, -1, 7, -1);
        b.SetPattern(1, 0xFF, 0xFFFFFF);
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CSheetBook together, apart;
        setUp(together);
        setUp(apart);
        together.SetSelection(k.blocks[0].row1, k.blocks[0].col1, k.blocks[0].row2, k.blocks[0].col2);
        for (std::size_t i = 1; i < k.blocks.size(); ++i)
            together.AddSelection(k.blocks[i].row1, k.blocks[i].col1, k.blocks[i].row2, k.blocks[i].col2);
        together.SetNumberFormat("#,##0.00");
        for (const CSheetRange& r : k.blocks) {
            apart.SetSelection(r.row1, r.col1, r.row2, r.col2);
            apart.SetNumberFormat("#,##0.00");
        }
        EXPECT_EQ(together.Sheet().LastRowWithData(), apart.Sheet().LastRowWithData());
        EXPECT_EQ(together.Sheet().LastColWithData(), apart.Sheet().LastColWithData());
        for (int r = 1; r <= 3100; ++r)
            for (int c = 1; c <= 10; ++c) {
                SCOPED_TRACE(testing::Message() << r << ',' << c);
                ASSERT_EQ(together.CellFormat(r, c), apart.CellFormat(r, c));
                ASSERT_EQ(together.Sheet().Cell(r, c) != nullptr, apart.Sheet().Cell(r, c) != nullptr);
            }
    }
}

TEST(SheetBook, SortPutsBlankKeysFirstAndIsStable)
{
    CSheetBook b;
    // key column 1, tag column 2, a formula in column 3 reading its own row
    const char* keys[] = {"3", "", "1", "b", "1", "A"};
    const char* tags[] = {"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i) {
        b.SetText(i + 1, 1, keys[i]);
        b.SetText(i + 1, 2, tags[i]);
        b.SetFormula(i + 1, 3, "B" + std::to_string(i + 1) + "&\"!\"");
    }
    auto tagsNow = [&] {
        std::string s;
        for (int r = 1; r <= 6; ++r)
            s += b.GetText(r, 2);
        return s;
    };
    const int asc[3] = {1, 0, 0};
    ASSERT_TRUE(b.SortRows(1, 1, 6, 3, asc));
    EXPECT_EQ(tagsNow(), "bcea"
                         "fd");
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(b.GetText(r, 3), b.GetText(r, 2) + "!") << r;  // formulas moved with their rows
    const int desc[3] = {-1, 0, 0};
    ASSERT_TRUE(b.SortRows(1, 1, 6, 3, desc));
    EXPECT_EQ(tagsNow(), "bdfa"
                         "ce");
    // Second key breaks the tie of the two 1s.
    const int two[3] = {1, -2, 0};
    ASSERT_TRUE(b.SortRows(1, 1, 6, 3, two));
    EXPECT_EQ(tagsNow(), "beca"
                         "fd");
    // Columns outside the sorted block stay put.
    b.SetText(1, 5, "fixed");
    ASSERT_TRUE(b.SortRows(1, 1, 6, 3, desc));
    EXPECT_EQ(b.GetText(1, 5), "fixed");
}

TEST(SheetBook, ProtectionRefusesUserChangesOfLockedCells)
{
    CSheetBook b;
    b.SetText(1, 1, "locked");
    b.SetText(2, 1, "open");
    b.SetSelection(2, 1, 2, 1);
    b.SetProtection(false, false);
    b.SetProtected(true);
    EXPECT_FALSE(b.CanEdit(1, 1));
    EXPECT_TRUE(b.CanEdit(2, 1));
    b.SetSelection(1, 1, 2, 1);
    EXPECT_FALSE(b.ClearSelection(kClearValues));
    EXPECT_EQ(b.GetText(1, 1), "locked");
    EXPECT_FALSE(b.EditCut());
    EXPECT_EQ(b.GetText(1, 1), "locked");
    b.SetSelection(2, 1, 2, 1);
    EXPECT_TRUE(b.ClearSelection(kClearValues));
    EXPECT_EQ(b.GetText(2, 1), "");
    ASSERT_TRUE(b.EditCopy());
    b.SetSelection(1, 1, 1, 1);
    EXPECT_FALSE(b.EditPaste());
    // Cells far past the data are locked like any other.
    b.SetSelection(30000, 200, 30001, 201);
    EXPECT_FALSE(b.ClearSelection(kClearAll));
    // The host's own writes are not user edits: data mode fills locked cells.
    EXPECT_TRUE(b.SetFormula(1, 1, "1+1"));
    b.SetProtected(false);
    EXPECT_TRUE(b.CanEdit(1, 1));
}

// A format equal to the default on a column, row or cell under another
// sheet format: index 0 there would mean "none" and the edit would be lost.
TEST(SheetBook, DefaultLookingFormatsHoldUnderAnotherSheetFormat)
{
    struct Case
    {
        const char* what;
        int r1, c1, r2, c2;  // locked again after the whole sheet was unlocked
        int row, col;        // a cell inside
        int outRow, outCol;  // one outside
    };
    const Case cases[] = {
        {"column", -1, 3, -1, 3, 7, 3, 7, 2},
        {"row", 4, -1, 4, -1, 4, 9, 5, 9},
        {"cells", 2, 2, 3, 3, 3, 2, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSheetBook b;
        b.SetText(7, 2, "x");
        b.SetSelection(-1, -1, -1, -1);
        b.SetProtection(false, false);
        b.SetSelection(c.r1, c.c1, c.r2, c.c2);
        b.SetProtection(true, false);
        b.SetProtected(true);
        EXPECT_FALSE(b.CanEdit(c.row, c.col));
        EXPECT_TRUE(b.CanEdit(c.outRow, c.outCol));
        // Locking the whole sheet again reaches the cells outside too.
        b.SetSelection(-1, -1, -1, -1);
        b.SetProtection(true, false);
        EXPECT_FALSE(b.CanEdit(c.outRow, c.outCol));
    }
}

TEST(SheetBook, MergesAndFormulasFollowInsertAndDelete)
{
    CSheetBook b;
    for (int r = 1; r <= 4; ++r)
        b.SetNumber(r, 2, r);
    b.SetFormula(5, 2, "SUM(B1:B4)");
    ASSERT_TRUE(b.MergeRange({1, 1, 1, 3}));
    ASSERT_TRUE(b.MergeRange({3, 4, 4, 5}));
    EXPECT_EQ(b.GetNumber(5, 2), 10);

    ASSERT_TRUE(b.InsertRange(3, -1, 4, -1, kShiftRows));  // two rows before row 3
    EXPECT_EQ(b.GetFormula(7, 2), "SUM(B1:B6)");
    EXPECT_EQ(b.GetNumber(7, 2), 10);
    EXPECT_EQ(b.GetNumber(5, 2), 3);
    ASSERT_NE(b.Sheet().MergeAt(5, 4), nullptr);
    EXPECT_EQ(*b.Sheet().MergeAt(5, 4), (CSheetRange{5, 4, 6, 5}));
    EXPECT_EQ(*b.Sheet().MergeAt(1, 2), (CSheetRange{1, 1, 1, 3}));

    ASSERT_TRUE(b.DeleteRange(1, -1, 1, -1, kShiftRows));  // the title row
    EXPECT_EQ(b.Sheet().MergeAt(1, 2), nullptr);
    EXPECT_EQ(b.GetFormula(6, 2), "SUM(B1:B5)");
    EXPECT_EQ(b.GetNumber(6, 2), 9);
    ASSERT_TRUE(b.DeleteRange(4, -1, 4, -1, kShiftRows));  // one row of the merge
    EXPECT_EQ(*b.Sheet().MergeAt(4, 4), (CSheetRange{4, 4, 4, 5}));

    ASSERT_TRUE(b.InsertRange(-1, 1, -1, 1, kShiftCols));
    EXPECT_EQ(b.GetFormula(5, 3), "SUM(C1:C4)");
    ASSERT_TRUE(b.DeleteRange(-1, 3, -1, 3, kShiftCols));
    EXPECT_EQ(b.GetText(4, 2), "");
    EXPECT_EQ(b.GetType(1, 1), kTypeEmpty);

    // Cells shifted down in one column only.
    CSheetBook c;
    c.SetNumber(1, 1, 1), c.SetNumber(2, 1, 2), c.SetNumber(2, 2, 9);
    c.SetFormula(3, 2, "A2+B2");
    ASSERT_TRUE(c.InsertRange(2, 1, 2, 1, kShiftVertical));
    EXPECT_EQ(c.GetNumber(3, 1), 2);
    EXPECT_EQ(c.GetNumber(2, 2), 9);
    EXPECT_EQ(c.GetFormula(3, 2), "A3+B2");
    ASSERT_TRUE(c.DeleteRange(-1, -1, -1, -1, kShiftRows));  // all: the sheet is emptied
    EXPECT_EQ(c.Sheet().LastRowWithData(), 0);
}

// The used width is kept as cells are written; every edit that shortens or
// drops rows must leave it equal to a count over the rows themselves, or the
// scroll bars, printing and export lose or invent columns.
TEST(SheetBook, UsedWidthFollowsEveryEdit)
{
    auto counted = [](const CSheetSheet& s) {
        int widest = 0;
        for (int r = 1; r <= s.LastRowWithData(); ++r) {
            int c = 0;
            while (c < kSheetMaxCol && s.Cell(r, c + 1))
                ++c;
            widest = std::max(widest, c);
        }
        return widest;
    };
    const struct
    {
        const char* what;
        bool (*edit)(CSheetBook&);
        int want;
    } steps[] = {
        {"write C3:G3 and B5", [](CSheetBook& b) { return b.SetText(3, 7, "g") && b.SetText(5, 2, "b") && b.SetText(3, 3, "c"); }, 7},
        {"delete columns F:G", [](CSheetBook& b) { return b.DeleteRange(-1, 6, -1, 7, kShiftCols); }, 5},
        {"delete row 3", [](CSheetBook& b) { return b.DeleteRange(3, -1, 3, -1, kShiftRows); }, 2},
        {"insert three columns before A", [](CSheetBook& b) { return b.InsertRange(-1, 1, -1, 3, kShiftCols); }, 5},
        {"write J2, shift cells of row 2 left", [](CSheetBook& b) { return b.SetText(2, 10, "j") && b.DeleteRange(2, 1, 2, 6, kShiftHorizontal); }, 5},
        {"delete rows 1:4", [](CSheetBook& b) { return b.DeleteRange(1, -1, 4, -1, kShiftRows); }, 0},
        {"write H1, delete everything", [](CSheetBook& b) { return b.SetText(1, 8, "h") && b.DeleteRange(-1, -1, -1, -1, kShiftRows); }, 0},
        {"write D2 after emptying", [](CSheetBook& b) { return b.SetText(2, 4, "d"); }, 4},
    };
    CSheetBook b;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.edit(b));
        EXPECT_EQ(counted(b.Sheet()), step.want);
        EXPECT_EQ(b.Sheet().LastColWithData(), step.want);
    }
}

TEST(SheetBook, MergeReplacesOverlapsAndUnmerges)
{
    CSheetBook b;
    b.SetSelection(2, 2, 3, 4);
    b.SetMerge(true);
    EXPECT_TRUE(b.SelectionMerged());
    b.SetSelection(3, 3, 5, 5);
    b.SetMerge(true);
    ASSERT_EQ(b.Sheet().Merges().size(), 1u);
    EXPECT_EQ(b.Sheet().Merges()[0], (CSheetRange{3, 3, 5, 5}));
    b.SetSelection(4, 4, 4, 4);
    b.SetMerge(false);
    EXPECT_TRUE(b.Sheet().Merges().empty());
    EXPECT_FALSE(b.MergeRange({1, 1, 1, 1}));  // one cell is no merge
}

TEST(SheetBook, CopyPasteAndFillShiftRelativeReferences)
{
    CSheetBook b;
    b.SetNumber(1, 1, 1), b.SetNumber(2, 1, 2);
    b.SetFormula(1, 2, "A1*10+$A$1");
    b.SetSelection(1, 1, 2, 2);
    b.SetPattern(1, 0x00FFFF, 0);
    b.SetSelection(1, 1, 1, 2);
    ASSERT_TRUE(b.EditCopy());
    EXPECT_TRUE(b.CanPaste());
    EXPECT_EQ(CSheetBook::ClipboardText(), "1\t11\r\n");
    b.SetSelection(5, 3, 5, 3);
    ASSERT_TRUE(b.EditPaste());
    EXPECT_EQ(b.GetFormula(5, 4), "C5*10+$A$1");
    EXPECT_EQ(b.CellFormat(5, 4).pattern, 1);
    EXPECT_EQ(b.GetNumber(5, 4), 11);  // C5 holds the pasted 1

    b.SetSelection(1, 2, 3, 2);
    ASSERT_TRUE(b.FillDown());
    EXPECT_EQ(b.GetFormula(3, 2), "A3*10+$A$1");
    EXPECT_EQ(b.GetNumber(2, 2), 21);

    // Between two workbooks, formats travel by value.
    CSheetBook other;
    ASSERT_TRUE(other.CopyRange({10, 10, 10, 10}, b, {1, 1, 2, 2}));
    EXPECT_EQ(other.GetFormula(10, 11), "J10*10+$A$1");
    EXPECT_EQ(other.CellFormat(11, 10).pattern, 1);

    CSheetBook::SetClipboardText("x\t2\r\n\t中文\r\n");
    b.SetSelection(20, 1, 20, 1);
    ASSERT_TRUE(b.EditPaste());
    EXPECT_EQ(b.GetText(20, 1), "x");
    EXPECT_EQ(b.GetType(20, 2), kTypeNumber);
    EXPECT_EQ(b.GetText(21, 2), "中文");
}

TEST(SheetBook, SheetsInsertDeleteAndKeepTheirCells)
{
    CSheetBook b;
    b.SetText(1, 1, "first");
    ASSERT_TRUE(b.InsertSheets(1, 1));
    EXPECT_EQ(b.SheetCount(), 2);
    EXPECT_EQ(b.ActiveSheetIndex(), 2);  // the active sheet moved along
    EXPECT_EQ(b.GetText(1, 1), "first");
    b.SetActiveSheet(1);
    EXPECT_EQ(b.GetText(1, 1), "");
    EXPECT_FALSE(b.DeleteSheets(1, 2));  // never the last sheet
    ASSERT_TRUE(b.DeleteSheets(1, 1));
    EXPECT_EQ(b.GetText(1, 1), "first");
    b.SetSheetCount(3);
    EXPECT_EQ(b.SheetCount(), 3);
}

TEST(SheetBook, ValidationRulesFollowEachCell)
{
    CSheetBook b;
    b.SetSelection(2, 2, 5, 2);
    EXPECT_FALSE(b.SetValidation("B2>=", "x"));
    ASSERT_TRUE(b.SetValidation("B2>=0", "金额不能为负"));
    b.SetNumber(3, 2, 7);
    std::string msg;
    EXPECT_TRUE(b.CheckValidation(4, 2, "12", &msg));
    EXPECT_FALSE(b.CheckValidation(4, 2, "-1", &msg));
    EXPECT_EQ(msg, "金额不能为负");
    EXPECT_EQ(b.GetNumber(4, 2), 0);  // the check leaves the cell as it was
    EXPECT_EQ(b.GetNumber(3, 2), 7);
    EXPECT_TRUE(b.CheckValidation(9, 2, "-1", &msg));  // outside the range
    b.SetSelection(2, 2, 5, 2);
    ASSERT_TRUE(b.SetValidation("", ""));
    EXPECT_TRUE(b.CheckValidation(4, 2, "-1", &msg));
}

TEST(SheetBook, DrawingObjects)
{
    CSheetBook b;
    const int line = b.AddObject(kObjLine, 1, 1, 3, 1);
    const int list = b.AddObject(kObjDropDown, 2, 2, 3, 3);
    EXPECT_NE(line, list);
    CSheetObject* o = b.Object(list);
    ASSERT_NE(o, nullptr);
    o->items = {"借", "贷"};
    o->linkRow = 2, o->linkCol = 2;
    ASSERT_TRUE(b.InsertRange(1, -1, 1, -1, kShiftRows));
    EXPECT_EQ(b.Object(list)->y1, 3);
    ASSERT_TRUE(b.InsertRange(4, -1, 4, -1, kShiftRows));  // at the list's own top row
    EXPECT_EQ(b.Object(list)->y1, 4);
    ASSERT_TRUE(b.InsertRange(-1, 2, -1, 2, kShiftCols));
    EXPECT_EQ(b.Object(list)->x1, 3);
    ASSERT_TRUE(b.DeleteRange(-1, 1, -1, 1, kShiftCols));
    EXPECT_EQ(b.Object(list)->x1, 2);
    ASSERT_TRUE(b.DeleteRange(5, -1, 5, -1, kShiftRows));  // the list's only row
    EXPECT_EQ(b.Object(list), nullptr);
    EXPECT_TRUE(b.DeleteObject(line));
    EXPECT_EQ(b.Object(line), nullptr);
}

}  // namespace
