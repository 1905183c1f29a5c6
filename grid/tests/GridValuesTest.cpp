// Guards how a cell text is stored, shown and read as a number by its
// column's type: wrong rounding, separators or dates, a made-up handle taken
// from four text bytes, formats lost when a column's type is set again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GridCaseTables.h"
#include "GridTestSupport.h"
#include "MaskedDateTime.h"
#include "OleDateTime.h"
#include "QuadrilleCtrl.h"

namespace {

using namespace gridtest;

// Each case runs three steps in a fixed order: the column gets its type, then its places, then the
// text. The stored text and the shown text are checked apart, because a conversion on storing and
// formatting on display can fail independently.
TEST(GridValues, StoredAndShownByColumnType)
{
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(std::to_string(c.type) + " '" + c.input + "'");
        CQuadrilleCtrl grid;
        gridtest::Column(grid, c.type, 1);
        // A negative number of places leaves the precision the type came with. The places go in
        // after the type, since changing the type resets them, and before the text, since storing
        // already uses them.
        if (c.places >= 0) {
            ASSERT_TRUE(grid.SetFieldFloatPrecision(0, static_cast<SHORT>(c.places)));
        }
        ASSERT_TRUE(grid.SetCellText(0, 0, c.input));
        EXPECT_EQ(grid.GetCellText(0, 0).str(), c.stored);
        EXPECT_EQ(grid.GetCellDisString(0, 0).str(), c.shown);
    }
}

// An emptied cell of a money column (a bracket's open upper limit) shows
// nothing, not a lone currency mark.
TEST(GridValues, AnEmptyMoneyCellShowsNothing)
{
    CQuadrilleCtrl grid;
    gridtest::Column(grid, DATATYPE_STR, 2);
    // The empty text goes in while the column still holds plain text, so the later change of type
    // meets a cell that is already empty. Row 1 is written after the change.
    ASSERT_TRUE(grid.SetCellText(0, 0, ""));
    grid.SetFieldType(0, DATATYPE_CURRENCY);
    ASSERT_TRUE(grid.SetCellText(1, 0, "5"));
    EXPECT_EQ(grid.GetCellDisString(0, 0).str(), "");
    // Shows that the column does format its amounts, so the empty result above comes from the
    // empty cell.
    EXPECT_NE(grid.GetCellDisString(1, 0).str(), "");
}

TEST(GridValues, BoolTextsFollowTheGridsTexts)
{
    CQuadrilleCtrl grid;
    gridtest::Column(grid, DATATYPE_BOOL, 2);
    grid.m_strBoolTrue = "对";
    grid.m_strBoolFalse = "错";
    // The 7 checks that a nonzero number other than 1 also shows the true text.
    gridtest::Fill(grid, {{"0"}, {"7"}});
    EXPECT_EQ(grid.GetCellDisString(0, 0).str(), "错");
    EXPECT_EQ(grid.GetCellDisString(1, 0).str(), "对");
}

TEST(GridValues, DatePatternsAreWalkedByCharacter)
{
    // 丮 and 丏 end in the bytes of M and D: they stay text.
    const struct
    {
        const char* format;
        const char* shown;
    } cases[] = {
        {"Y年M月", "03年08月"},
        {"YY丮M丏D", "2003丮08丏19"},
        {"yy-m-d h:t:s", "2003-08-19 10:20:30"},
        {"%Y", "%03"},
    };
    // A double Y gives the year with four digits and a single Y with two, month and day get a
    // leading zero, and small letters work like capitals. A percent sign is plain text, so "%Y"
    // gives "%03".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CQuadrilleCtrl grid;
        gridtest::Column(grid, DATATYPE_DATE, 1);
        grid.SetCellText(0, 0, "2003-08-19 10:20:30");
        // The buffer has room for the terminator and is handed to the field; the test does not
        // delete it. It is set after the text is stored, so the same stored date is shown through
        // each pattern.
        grid.m_fields[0].pszDateFormat = new char[std::strlen(c.format) + 1];
        std::strcpy(grid.m_fields[0].pszDateFormat, c.format);
        EXPECT_EQ(grid.GetCellDisString(0, 0).str(), c.shown);
    }
}

TEST(GridValues, NumbersOfCells)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(4);
    grid.SetRowCount(2);
    grid.SetFieldType(0, DATATYPE_INT);
    grid.SetFieldType(1, DATATYPE_FLOAT);
    grid.SetFieldType(2, DATATYPE_DATE);
    // Column 3 keeps the default text type, so its "12abc" tests reading the leading digits of a
    // plain text.
    gridtest::Fill(grid, {{"", "3.25", "2003-08-19", "12abc"}});
    EXPECT_EQ(grid.GetCellNumber(0, 0), 0.0);
    EXPECT_EQ(grid.GetCellNumber(0, 1), 3.25);
    EXPECT_EQ(grid.GetCellNumber(0, 2), static_cast<double>(COleDateTime(2003, 8, 19, 0, 0, 0)));
    EXPECT_EQ(grid.GetCellNumber(0, 3), 12.0);
    // A cell outside the grid gives -1, while an empty or unreadable cell inside it gives 0.
    EXPECT_EQ(grid.GetCellNumber(5, 0), -1.0);
    EXPECT_EQ(grid.GetCellNumber(0, -1), -1.0);
    // A date column reads its dates with its own format.
    grid.SetCellText(1, 2, "19.08.2003");
    // Without a format of its own the column cannot read day.month.year. The cell is not written
    // again below, so the change from 0 to the date comes from the format alone.
    EXPECT_EQ(grid.GetCellNumber(1, 2), 0.0);
    grid.m_fields[2].pszDateFormat = new char[8];
    std::strcpy(grid.m_fields[2].pszDateFormat, "D.M.YY");
    EXPECT_EQ(grid.GetCellNumber(1, 2), static_cast<double>(COleDateTime(2003, 8, 19, 0, 0, 0)));
}

TEST(GridValues, SetCellNumberUsesTheColumnsPlaces)
{
    CQuadrilleCtrl grid;
    gridtest::Column(grid, DATATYPE_CURRENCY, 1);
    // The currency type brings two places, so 1234.567 is rounded as it is stored. The currency
    // mark and the thousands separator appear in the shown text and stay out of the stored one.
    ASSERT_TRUE(grid.SetCellNumber(0, 0, 1234.567));
    EXPECT_EQ(grid.GetCellText(0, 0).str(), "1234.57");
    EXPECT_EQ(grid.GetCellDisString(0, 0).str(), "￥1,234.57");
    EXPECT_FALSE(grid.SetCellNumber(1, 0, 1.0));
}

TEST(GridValues, SumOfColumnRanges)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    // Column 1 stays a text column, which is why its nines add up to 0.
    grid.SetFieldType(0, DATATYPE_FLOAT);
    gridtest::Fill(grid, {{"1.5", "9"}, {"", "9"}, {"2", "9"}, {"4", "9"}});
    const struct
    {
        LONG col, start, count;
        double sum;
    } cases[] = {
        {0, 0, -1, 7.5},
        {0, 1, 2, 2.0},
        {0, 2, 100, 6.0},
        {0, 0, 0, 0.0},
        {0, 0, -2, 0.0},
        {0, 4, -1, 0.0},
        {1, 0, -1, 0.0},
        {2, 0, -1, 0.0},
    };
    // A count of -1 runs to the last row, other negative counts add nothing, and a count past the
    // end is cut off. Start 1 with count 2 takes the empty cell and 2, giving 2; start 2 with
    // count 100 takes 2 and 4, giving 6. The values are exact in binary, so the sums can be
    // compared with ==.
    for (const auto& c : cases)
        EXPECT_EQ(grid.SumOfColumn(c.col, c.start, c.count), c.sum) << c.col << " " << c.start << " " << c.count;
}

TEST(GridValues, FieldTypeAndPrecisionSetExactly)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(2);
    grid.SetRowCount(1);
    // The return value is the type the column had before, so this also shows that a new column
    // starts as text.
    EXPECT_EQ(grid.SetFieldType(0, DATATYPE_FLOAT), DATATYPE_STR);
    EXPECT_EQ(grid.m_fields[0].dwFlags & GF_DECIMALS, 6u);
    // The same type again keeps the places (the general page sets it on
    // every choice).
    EXPECT_EQ(grid.SetFieldType(0, DATATYPE_FLOAT), DATATYPE_FLOAT);
    EXPECT_EQ(grid.m_fields[0].dwFlags & GF_DECIMALS, 6u);
    ASSERT_TRUE(grid.SetFieldFloatPrecision(0, 2));
    EXPECT_EQ(grid.m_fields[0].dwFlags & GF_DECIMALS, 2u);
    ASSERT_TRUE(grid.SetFieldFloatPrecision(0, 5));
    // Going from 2 to 5 shows that the old places are cleared first: merging the bits would leave
    // 2 | 5 = 7.
    EXPECT_EQ(grid.m_fields[0].dwFlags & GF_DECIMALS, 5u);
    EXPECT_EQ(grid.SetFieldType(0, DATATYPE_CURRENCY), DATATYPE_FLOAT);
    EXPECT_EQ(grid.m_fields[0].dwFlags & GF_DECIMALS, 2u);
    EXPECT_EQ(grid.SetFieldType(1, DATATYPE_DATE), DATATYPE_STR);
    EXPECT_EQ(grid.m_fields[1].dwFlags & (GF_USENOW | GF_IS24), static_cast<DWORD>(GF_USENOW | GF_IS24));
    ASSERT_TRUE(grid.SetFieldDateFormat(1, FALSE, TRUE, 7));
    // The whole flag word is compared, so GF_USENOW must be gone and no bit of the earlier state
    // may remain.
    EXPECT_EQ(grid.m_fields[1].dwFlags, static_cast<DWORD>(GF_IS24 | 0xC0));
    // Column 2 does not exist in a grid of two columns; the call gives 0 and adds no column.
    EXPECT_EQ(grid.SetFieldType(2, DATATYPE_INT), 0);
    EXPECT_FALSE(grid.SetFieldFloatPrecision(-1, 2));
    EXPECT_EQ(grid.GetFieldType(1), DATATYPE_DATE);
}

TEST(GridValues, HandleCellsTakeOnlyLiveBlocks)
{
    CQuadrilleCtrl grid;
    gridtest::Column(grid, DATATYPE_BLOB, 2);
    HGLOBAL h = GlobalAlloc(GHND, 16);
    ASSERT_NE(h, nullptr);
    const DWORD dw = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(h));
    // The cell takes a handle as four text bytes, lowest byte first. One of them may be zero, so
    // the calls below pass the length instead of relying on the terminator.
    char bytes[5] = {static_cast<char>(dw & 0xFF), static_cast<char>((dw >> 8) & 0xFF), static_cast<char>((dw >> 16) & 0xFF),
                     static_cast<char>((dw >> 24) & 0xFF), 0};
    EXPECT_FALSE(grid.SetCellText(0, 0, "ABCD"));
    EXPECT_EQ(grid.GetCellHandle(0, 0), nullptr);
    // Two bytes are too few for a handle, even when they begin a live one.
    EXPECT_FALSE(grid.SetCellText(0, 0, bytes, 2));
    ASSERT_TRUE(grid.SetCellText(0, 0, bytes, 4));
    EXPECT_EQ(grid.GetCellHandle(0, 0), h);
    EXPECT_EQ(grid.GetCellText(0, 0).str(), "");
    EXPECT_EQ(grid.GetCellDisString(0, 0).str(), "(二进制数据)");
    EXPECT_EQ(grid.GetCellDisString(1, 0).str(), "");
    // The grid never frees the host's block.
    grid.DeleteRow(0, -1);
    // GlobalFlags gives GMEM_INVALID_HANDLE for a freed block, so any other result means the block
    // outlived its row. The test then frees it itself.
    EXPECT_NE(GlobalFlags(h), static_cast<UINT>(GMEM_INVALID_HANDLE));
    GlobalFree(h);
    CQuadrilleCtrl pic;
    gridtest::Column(pic, DATATYPE_PIC, 1);
    // The block is freed by now, so these bytes no longer name a live one.
    EXPECT_FALSE(pic.SetCellText(0, 0, bytes, 4));
}

TEST(GridValues, TextChangedComparesWithTheStoredText)
{
    CQuadrilleCtrl grid;
    gridtest::Column(grid, DATATYPE_STR, 2);
    grid.SetCellText(0, 0, "abc");
    EXPECT_FALSE(grid.IsCellTextChanged(0, 0, "abc"));
    EXPECT_TRUE(grid.IsCellTextChanged(0, 0, "abd"));
    // A null text counts as empty: it differs from "abc" but equals the cell that was never set.
    EXPECT_TRUE(grid.IsCellTextChanged(0, 0, nullptr));
    EXPECT_FALSE(grid.IsCellTextChanged(1, 0, nullptr));
    EXPECT_FALSE(grid.IsCellTextChanged(1, 0, ""));
    EXPECT_TRUE(grid.IsCellTextChanged(1, 0, "x"));
}

// The host's array: the grid reads it, never writes or frees it, and takes
// copies of its own when external data ends.
TEST(GridValues, ExternalDataStaysTheHosts)
{
    char a[] = "a", b[] = "b", c[] = "c", d[] = "d", e[] = "e", f[] = "f";
    // The array runs row by row, two columns to a row, so row 2 is host[4] and host[5], "e|f".
    LPSTR host[6] = {a, b, c, d, e, f};
    CQuadrilleCtrl grid;
    EXPECT_FALSE(grid.InitData(host, nullptr, 2, 3, 3, 0));
    EXPECT_FALSE(grid.InitData(host, nullptr, 2, 3, 0, 4));
    ASSERT_TRUE(grid.InitData(host, nullptr, 2, 3, 1, 1));
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetColCount(), 2);
    EXPECT_EQ(grid.m_rows.size(), 3u);
    EXPECT_EQ(grid.m_fields.size(), 2u);
    // The first cell past the fixed row and column becomes the current one.
    EXPECT_EQ(grid.GetCurrentRow(), 1);
    EXPECT_EQ(grid.GetCurrentColumn(), 1);
    EXPECT_EQ(gridtest::RowText(grid, 2), "e|f");
    EXPECT_FALSE(grid.SetCellText(0, 0, "x"));
    EXPECT_FALSE(grid.InsertRow(-1, 1));
    grid.SetRowCount(2);
    EXPECT_EQ(grid.m_rows.size(), 2u);
    // Row data is kept in the grid's own row records, so it can be set while the cell texts are
    // read-only. The call returns the previous value, 0 here.
    EXPECT_TRUE(grid.SetRowData(1, 7) == 0 && grid.GetRowData(1) == 7);
    ASSERT_TRUE(grid.SetDataMode(FALSE));
    ASSERT_TRUE(grid.SetCellText(0, 0, "x"));
    EXPECT_EQ(gridtest::Texts(grid), (std::vector<std::string>{"x|b", "c|d"}));
    // The pointer and the characters are both checked: the write of "x" may neither redirect the
    // host's entry nor overwrite its text.
    EXPECT_EQ(host[0], a);
    EXPECT_STREQ(a, "a");
}

TEST(GridValues, DeleteContentEmptiesEverything)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetFixedRowCount(1);
    // Fixed rows and a current cell are set up first, so that the resets below have something to
    // clear.
    grid.SetFocusToCell(2, 1);
    ASSERT_TRUE(grid.DeleteContent());
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColCount(), 0);
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    EXPECT_EQ(grid.GetCurrentRow(), -1);
    EXPECT_EQ(grid.GetCurrentColumn(), -1);
    EXPECT_TRUE(grid.m_fields.empty() && grid.m_rows.empty());
    EXPECT_EQ(grid.m_ppCells, nullptr);
}

// Each row: a text typed under a mask of a kind (reference = the mask when
// null) and the date it gives (0 when unreadable).
struct MaskCase
{
    const char* text;
    const char* mask;
    const char* reference;
    int kind;
    double date;
};

// COleDateTime counts days from 30 December 1899, so a time without a date is expected on that
// day.
double At(int y, int mo, int d, int h, int mi, int s)
{
    return static_cast<double>(COleDateTime(y, mo, d, h, mi, s));
}

// A reference byte of \xFF marks a place not filled in: "5_" still reads as May, while a month of
// two such places gives 0. With FM in the mask, 02:20 PM becomes 14:20 and 12:05 AM becomes 00:05.
// Impossible dates, letters among digits and a repeated month or year part give 0.
TEST(GridValues, ParseMaskedDateTime)
{
    // A mask without a year, such as "M.D", takes the current one, so the expected date is built
    // from the clock.
    const int nYear = COleDateTime::GetCurrentTime().GetYear();
    const MaskCase cases[] = {
        {"2003.05.07 10:20:00", "YY.M.D H:T:S", nullptr, 5, At(2003, 5, 7, 10, 20, 0)},
        {"2003.02.30 00:00:00", "YY.M.D H:T:S", nullptr, 5, 0.0},
        {"2003-08-19", "YY年M月D日", nullptr, 5, At(2003, 8, 19, 0, 0, 0)},
        {"2003-08-19", "YY丮M丏D", nullptr, 5, At(2003, 8, 19, 0, 0, 0)},
        {"2003-08-19", "yy-m-d", nullptr, 5, At(2003, 8, 19, 0, 0, 0)},
        {"05.07", "M.D", nullptr, 5, At(nYear, 5, 7, 0, 0, 0)},
        {"2003.05.07 02:20:00 PM", "YY.M.D H:T:S FM", nullptr, 5, At(2003, 5, 7, 14, 20, 0)},
        {"2003.05.07 12:05:00 AM", "YY.M.D H:T:S FM", nullptr, 5, At(2003, 5, 7, 0, 5, 0)},
        {"2003.05.07 12:05:00 PM", "YY.M.D H:T:S FM", nullptr, 5, At(2003, 5, 7, 12, 5, 0)},
        {"2003.05.07 09:05:00 AM", "YY.M.D H:T:S FM", nullptr, 5, At(2003, 5, 7, 9, 5, 0)},
        {"20a3.05.07", "YY.M.D", nullptr, 5, 0.0},
        {"2003.05.07", "YY.M.D M", nullptr, 5, 0.0},
        {"2003.05.07", "Y.M.Y", nullptr, 5, 0.0},
        {"", "YY.M.D", nullptr, 5, 0.0},
        {"2003.05.07", "", nullptr, 5, 0.0},
        {"2003.05.07", "YY.M.D", "2003.05.07", 3, At(2003, 5, 7, 0, 0, 0)},
        {"2003.5_.07", "YY.M.D", "2003.5\xFF.07", 3, At(2003, 5, 7, 0, 0, 0)},
        {"2003.__.07", "YY.M.D", "2003.\xFF\xFF.07", 3, 0.0},
        {"2003-05-07", "YY.M.D", "2003-05-07", 3, 0.0},
        {"10:20:30", "H:T:S", "10:20:30", 4, At(1899, 12, 30, 10, 20, 30)},
        {"10:20:30", "H:T:S", "10:20:30", 6, 0.0},
        {"20030507200305072003", "YYYYYYYYYY", nullptr, 5, 0.0},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.mask);
        const CString text(c.text), ref(c.reference ? c.reference : c.mask);
        EXPECT_EQ(ParseMaskedDateTime(&text, CString(c.mask), &ref, c.kind), c.date);
    }
    EXPECT_EQ(ParseMaskedDateTime(nullptr, CString("YY"), nullptr, 5), 0.0);
}

}  // namespace
