// Guards the layout rules that decide what lands on which page: paper sizes,
// list operations and their errors, column insertion and fitting, and the
// page moves with their boundaries.
#include "QpTestSupport.h"

using namespace qptest;
using mx::qp::State;

TEST_F(QpTest, PaperTableAndOrientation)
{
    struct Case
    {
        int orient, code, w, h;
    } cases[] = {{1, 9, 2030, 2860}, {2, 9, 2860, 2030}, {2, 39, 2680, 3700}, {1, 8, 2900, 4090}, {1, 999, 2030, 2860}};
    // Orientation 2 swaps the sides of code 9, and the unlisted code 999 gives the same size as
    // code 9.
    for (const Case& c : cases) {
        SetOrientation(c.orient);
        RptSetPage(c.code);
        EXPECT_EQ(c.w, GetPageWidthNoScale()) << c.code;
        EXPECT_EQ(c.h, GetPageHeightNoScale()) << c.code;
    }
    // Code 0 works from the size set by hand, less 70 on the width and 110 on the height: 2000 by
    // 3000 becomes 1930 by 2890. Orientation 2 then swaps the two results.
    for (int orient : {1, 2}) {
        SetPageWidth(2000);
        SetPageHeight(3000);
        SetOrientation(orient);
        RptSetPage(0);
        EXPECT_EQ(orient == 1 ? 1930 : 2890, GetPageWidthNoScale());
        EXPECT_EQ(orient == 1 ? 2890 : 1930, GetPageHeightNoScale());
    }
    // With orientation 3 the page keeps the 2890 left by the loop above; code 8 would have given
    // 2900 or 4090.
    SetOrientation(3);
    RptSetPage(8);
    EXPECT_EQ(2890, GetPageWidthNoScale());
}

TEST_F(QpTest, PageAndTitleLineListsCheckTheirIndexes)
{
    // An index outside the list is not an error for the Create functions: the line is added and
    // its real index returned, 0 here and 2 for the bottom title below. Unlike Append, Create
    // leaves the page head switched off.
    EXPECT_EQ(0, CreateTopPageLine(-5));
    EXPECT_EQ(0, GetDrawPageHead());
    EXPECT_EQ(1, AppendTopPageLine());
    EXPECT_EQ(1, GetDrawPageHead());
    SetTopPageLineObt(0, "first");
    SetTopPageLineObt(1, "second");
    // This setter returns nothing, so the error number is the only sign that index 2 is past the
    // two lines.
    SetTopPageLineStyles(2, 1, 255);
    EXPECT_EQ(33, GetErrorNo());
    EXPECT_EQ(1, RemoveTopPageLine(0));
    EXPECT_STREQ("second", GetTopPageLineObt(0));
    EXPECT_EQ(0, RemoveTopPageLine(4));

    // The text getter answers null without recording an error, which only shows if the earlier 33
    // is cleared first. The size getter answers -1 and does record one.
    State().nErrorNo = 0;
    EXPECT_EQ(nullptr, GetBottomPageLineObt(3));
    EXPECT_EQ(0, GetErrorNo());
    EXPECT_EQ(-1, GetBottomPageLineZH(3));
    EXPECT_EQ(34, GetErrorNo());

    AppendBottomTitleLine();
    AppendBottomTitleLine();
    EXPECT_EQ(2, CreateBottomTitleLine(7));
    EXPECT_EQ(0, SetTopTitleLineObt(0, "x"));
    EXPECT_EQ(35, GetErrorNo());
    EXPECT_EQ(11, State().bottomTitles[2].ZH);
}

TEST_F(QpTest, InsertColumnAcrossThePrintableWidth)
{
    SetPageWidth(2200);  // avail 2000 with margins 100 and 100
    AddAHPage();
    SetSPInCurPage(0);
    // The column crosses the edge at 2000, so it is drawn up to there and shows 100 of its 200
    // units and 10 of its 18 characters.
    EXPECT_EQ(1, InsertCol(1900, 2100, 200, 1, "a", 18, 0, 0));
    const mx::qp::ColumnRec& c = State().hPages[0].back();
    EXPECT_EQ(1, c.bVisible);
    EXPECT_EQ(2000, c.nDrawRight);
    EXPECT_EQ(100, c.nShownWidth);
    EXPECT_EQ(10, c.nShownChars);
    // This call answers 1 like the one before, yet adds no column: the count stays at 1.
    EXPECT_EQ(1, InsertCol(1900, 2100, 15, 1, "b", 18, 0, 1));
    EXPECT_EQ(1, GetColumnNumber());
    // A column that starts right at the edge is kept in the list but hidden.
    InsertCol(2000, 2100, 100, 1, "c", 5, 0, 2);
    EXPECT_EQ(0, State().hPages[0].back().bVisible);
    EXPECT_EQ(2000, State().hPages[0].back().nDrawRight);
    // The list holds columns at this point, so an answer of 1 does not mean that it is empty.
    EXPECT_EQ(1, ColIsEmpty());
}

TEST_F(QpTest, PositioningByTablePosition)
{
    SetPageWidth(2200);
    MakeTable(1, {1000});
    State().hPages[0][0].nLeft = 14;
    State().hPages[0][0].nRight = 1014;
    SetTablePos(1);
    // Centring a 1000 wide table in the printable 2000 leaves (2000 - 1000) / 2 = 500 on the left.
    mx::qp::PositionColumns();
    EXPECT_EQ(500, State().hPages[0][0].nLeft);
    EXPECT_EQ(1500, State().hPages[0][0].nRight);

    // A table from 2 to 3000: left stays put, centred starts at 14 and hides.
    for (int pos : {0, 1}) {
        // The table is built on wide paper that is narrowed afterwards, so the fitting checked
        // below is the work of PositionColumns.
        SetPageWidth(4000);
        MakeTable(1, {998, 1000, 964});
        SetPageWidth(2200);
        SetTablePos(pos);
        mx::qp::PositionColumns();
        const auto& cols = State().hPages[0];
        if (pos == 0) {
            EXPECT_EQ(2, cols[0].nLeft);
            EXPECT_EQ(1, cols[2].bVisible);
            EXPECT_EQ(cols[2].nRight, cols[2].nDrawRight);
        } else {
            EXPECT_EQ(14, cols[0].nLeft);
            EXPECT_EQ(2000, cols[1].nDrawRight);
            EXPECT_EQ(0, cols[2].bVisible);
        }
    }
    // The paper grows: the hidden column shows again with all its characters.
    SetPageWidth(3400);
    // The loop ended with the centred position, and 3400 less both margins gives 3200, enough for
    // the whole table.
    mx::qp::PositionColumns();
    EXPECT_EQ(1, State().hPages[0][2].bVisible);
    EXPECT_EQ(State().hPages[0][2].nChars, State().hPages[0][2].nShownChars);
}

TEST_F(QpTest, PageMovesAndTheirBoundaries)
{
    mx::qp::PageEngineState& s = State();
    // 45 rows at 20 per page make pages of 20, 20 and 5. Page numbers start at 0, so the last page
    // is 2 and page 3 is out of range.
    s.nRowCount = 45;
    s.nRowsPerPage = 20;
    s.nTotalPages = 3;
    int page = -1;
    EXPECT_EQ(1, LastPageReady(&page));
    EXPECT_EQ(2, page);
    EXPECT_EQ(5, s.nRowsOnPage);
    EXPECT_EQ(1, s.bLastPage);
    EXPECT_EQ(0, NextPageReady(&page));
    EXPECT_EQ(31, GetErrorNo());
    EXPECT_EQ(0, DefinitePageReady(3, &page));
    EXPECT_EQ(29, GetErrorNo());
    // The refused moves must leave the current page where it was.
    EXPECT_EQ(2, GetCurrentPageNo());
    EXPECT_EQ(1, PriorPageReady(&page));
    EXPECT_EQ(20, s.nRowsOnPage);
    EXPECT_EQ(0, s.bLastPage);
    EXPECT_EQ(1, FirstPageReady(&page));
    EXPECT_EQ(0, PriorPageReady(&page));
    EXPECT_EQ(30, GetErrorNo());
    s.nTotalPages = 0;
    EXPECT_EQ(0, FirstPageReady(&page));
    EXPECT_EQ(28, GetErrorNo());
}

TEST_F(QpTest, SettersReturnWhatTheyAreSaidTo)
{
    EXPECT_EQ(5, SetWordAline(7));
    EXPECT_EQ(0, SetWordAline(2));
    // The answer is 3 for both calls, whatever width is passed, and the style 9 ends up as 1.
    EXPECT_EQ(3, SetBorderWidth(5, 9, 255));
    EXPECT_EQ(1, State().nBorderStyle);
    EXPECT_EQ(255, State().crBorder);
    EXPECT_EQ(3, SetBorderWidth(6, 0, 0));
    EXPECT_EQ(6, State().nBorderWidth);
    // Return values follow no common rule: this setter answers 100 and not the 15 passed, while
    // SetLineWidth answers the new value.
    EXPECT_EQ(100, SetPageLeftMargin(15));
    EXPECT_EQ(4, SetLineWidth(4));
}

TEST_F(QpTest, TitleCellsOfTheCurrentPage)
{
    AddAHPage();
    AddTittleCellInPage();
    int pos[][5] = {{0, 2, 1, 1, 0}, {0, 1, 2, 1, 0}, {1, 1, 2, 1, 0}};
    char a[] = "甲", b[] = "乙", c[] = "";
    char* texts[] = {a, b, c};
    for (auto& p : pos)
        SetTitleCell(p, 0, texts);
    EXPECT_EQ(2, SearchTitLine());
    EXPECT_EQ(3, IsTittleDBLine());
    EXPECT_EQ(2, GetTittleIntPras(0)[1]);
    EXPECT_STREQ("乙", GetTittleStrs(1)[1]);
    // Out of range: an empty answer, not memory beyond the list.
    EXPECT_EQ(0, GetTittleIntPras(9)[0]);
    RemoveTitleCell();
    // The answer stays 3 after the cells are removed, so it does not follow the current list.
    EXPECT_EQ(3, IsTittleDBLine());
}
