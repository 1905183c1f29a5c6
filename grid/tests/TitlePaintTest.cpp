// Guards the painters of report cells: where fills, borders, diagonals and
// captions land (on the edge for one-pixel borders, inside it for wider
// ones), what an empty cell draws, the selection handles, the fixed zone
// and the design-mode bands, read back from a recording DC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DC.h"
#include "QuadrilleCtrl.h"
#include "QuadrilleReport.h"
#include "TitlePaint.h"
#include "UiTestSupport.h"

using mx::grid::ReportBandId;

namespace {

class TitlePaint : public CUiTest
{
protected:
    CQuadrilleCtrl grid;
    CDC dc;
    void SetUp() override
    {
        CUiTest::SetUp();
        ASSERT_TRUE(dc.CreateRecordingDC(400, 200));
        grid.m_layout.nBorder = 2;
        grid.m_layout.rcClient = CRect(0, 0, 400, 200);
        grid.SetColCount(3);
    }
    GridTitleCell& Cell(const char* name) { return *grid.GetGridTitleCellByName(name); }
    void Plain(const char* name)
    {
        GridTitleCell& c = Cell(name);
        c.crBack = RGB(255, 255, 200);
        for (COLORREF* cr : {&c.crLeft, &c.crRight, &c.crTop, &c.crBottom})
            *cr = RGB(0, 0, 0);
    }
    std::vector<std::string> Record() { return dc.GetRecord(); }
    bool Has(const std::string& line)
    {
        const auto& r = dc.GetRecord();
        return std::find(r.begin(), r.end(), line) != r.end();
    }
    int Count(const std::string& prefix)
    {
        int n = 0;
        for (const std::string& s : dc.GetRecord())
            n += s.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(TitlePaint, OneCellDrawsFillBordersOnItsEdgesAndItsCaption)
{
    ASSERT_TRUE(grid.AddGridTitleCell("A", 0, 0, 100, 20));
    Plain("A");
    grid.SetOpFocus(TRUE);
    grid.SetGridTitleCellCaption("A", "合计");
    grid.DrawTitleCell(Cell("A"), dc, 0, 1.0f, FALSE, nullptr);
    const std::vector<std::string> expect = {
        "FillSolidRect 2,2 102,22 #C8FFFF",
        "LineTo 2,2 2,22",
        "LineTo 102,2 102,22",
        "LineTo 2,2 102,2",
        "LineTo 2,22 102,22",
        "DrawText 3,3 101,21 25 \"合计\"",
    };
    EXPECT_EQ(Record(), expect);
}

TEST_F(TitlePaint, WideBordersDiagonalsAndScale)
{
    ASSERT_TRUE(grid.AddGridTitleCell("A", 0, 0, 100, 40));
    Plain("A");
    GridTitleCell& c = Cell("A");
    c.nWidthLeft = 3;
    c.nWidth135 = 1;
    c.nWidth45 = 4;
    grid.DrawTitleCell(c, dc, 10, 1.0f, TRUE, nullptr);  // preview: moved by (-dx, 0)
    EXPECT_TRUE(Has("FillSolidRect -10,0 90,40 #C8FFFF"));
    EXPECT_TRUE(Has("LineTo -10,0 90,40"));                 // 135 degrees, one pixel
    EXPECT_EQ(Count("Polygon 4"), 1);                       // 45 degrees, a band
    EXPECT_TRUE(Has("FillSolidRect -10,0 -7,40 #000000"));  // 3 pixels inside the left edge
    EXPECT_TRUE(Has("DrawText -7,1 89,39 25 \"\""));

    dc.ClearRecord();
    grid.DrawTitleCell(c, dc, 0, 0.5f, TRUE, nullptr);
    EXPECT_TRUE(Has("FillSolidRect 0,0 50,20 #C8FFFF"));
    EXPECT_TRUE(Has("LineTo 0,0 0,20"));  // 3 x 0.5 is one pixel: a line on the edge

    // Nothing at all for a cell without width or height after scaling.
    for (const RECT& r : {RECT{0, 0, 0, 20}, RECT{0, 5, 100, 5}, RECT{0, 0, 1, 20}}) {
        dc.ClearRecord();
        c.rcCell = r;
        grid.DrawTitleCell(c, dc, 0, r.right == 1 ? 0.5f : 1.0f, TRUE, nullptr);
        EXPECT_TRUE(Record().empty()) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(TitlePaint, RegionReceivesTheDrawnRectangle)
{
    ASSERT_TRUE(grid.AddGridTitleCell("A", 10, 0, 60, 20));
    CRgn rgn;
    grid.DrawTitleCell(Cell("A"), dc, 0, 1.0f, FALSE, &rgn);
    CRect box;
    rgn.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(12, 2, 62, 22));
}

TEST_F(TitlePaint, TitleBandKeepsFixedCellsInPlaceAndMarksThePrimarySelection)
{
    grid.SetColumnWidth(0, 60);
    grid.SetColumnWidth(1, 100);
    grid.SetColumnWidth(2, 100);
    grid.SetFixedColCount(1);
    ASSERT_TRUE(grid.AddGridTitleCell("Fixed", 0, 0, 60, 20));
    ASSERT_TRUE(grid.AddGridTitleCell("One", 60, 0, 160, 20));
    ASSERT_TRUE(grid.AddGridTitleCell("Two", 160, 0, 260, 20));
    for (const char* n : {"Fixed", "One", "Two"})
        Plain(n);
    grid.SetCurrentMinCol(2);  // scrolled by column 1: S = 100
    auto& sel = grid.Report().cells.Selection(true);
    sel = {&Cell("Fixed"), &Cell("One"), &Cell("Two")};
    grid.DrawTitleBand(dc);
    const auto& rec = Record();
    // "One" lies under the fixed zone after the shift; the fixed cell is drawn last, unshifted.
    const auto fixedAt = std::find(rec.begin(), rec.end(), "FillSolidRect 2,2 62,22 #C8FFFF");
    const auto oneAt = std::find(rec.begin(), rec.end(), "FillSolidRect -38,2 62,22 #C8FFFF");
    const auto twoAt = std::find(rec.begin(), rec.end(), "FillSolidRect 62,2 162,22 #C8FFFF");
    ASSERT_NE(fixedAt, rec.end());
    ASSERT_NE(oneAt, rec.end());
    ASSERT_NE(twoAt, rec.end());
    EXPECT_LT(oneAt, fixedAt);
    EXPECT_LT(twoAt, fixedAt);
    // Eight handles per selected cell; only the last one's are red.
    EXPECT_EQ(Count("FillSolidRect") - 3, 24);
    int red = 0;
    for (const std::string& s : rec)
        red += s.rfind("FillSolidRect", 0) == 0 && s.ends_with("#0000FF") ? 1 : 0;
    EXPECT_EQ(red, 8);
    EXPECT_TRUE(Has("FillSolidRect 160,0 164,4 #0000FF"));  // top-right of "Two" at 162,2
    EXPECT_FALSE(Has("DrawText"));
    EXPECT_EQ(Count("TextOut"), 0);  // no separator outside design mode
}

TEST_F(TitlePaint, FootBandShowsOnlyInDesignMode)
{
    ASSERT_TRUE(grid.AddGridFootCell("F", 0, 30, 100, 0));
    GridTitleCell& f = *grid.GetGridFootCellByName("F");
    f.crBack = RGB(255, 255, 200);
    grid.DrawFootBand(dc);
    EXPECT_TRUE(Record().empty());
    grid.SetGridTitleEditable(TRUE);
    grid.DrawFootBand(dc);
    // The band's bottom is the client bottom less B; y runs upward from it.
    EXPECT_EQ(Count("FillSolidRect 2,168 398,198 "), 1);
    EXPECT_TRUE(Has("FillSolidRect 2,168 102,198 #C8FFFF"));
    EXPECT_TRUE(Has("LineTo 102,198 2,198"));  // the foot's bottom line runs right to left
    EXPECT_EQ(Count("TextOut"), 1);
    EXPECT_NE(Record().back().find("页脚分隔线（设计模式）"), std::string::npos);
    dc.ClearRecord();
    grid.DrawTitleBand(dc);
    EXPECT_NE(Record().back().find("表头分隔线（设计模式）"), std::string::npos);
}

TEST_F(TitlePaint, TwoLevelTitlePicture)
{
    grid.SetColCount(0);
    ASSERT_TRUE(grid.AddGridTitleCell("科目", 0, 0, 120, 44));
    ASSERT_TRUE(grid.AddGridTitleCell("金额", 120, 0, 320, 22));
    ASSERT_TRUE(grid.AddGridTitleCell("借方", 120, 22, 220, 44));
    ASSERT_TRUE(grid.AddGridTitleCell("贷方", 220, 22, 320, 44));
    grid.SetColCount(3);
    grid.SetOpFocus(TRUE);
    for (const char* n : {"科目", "金额", "借方", "贷方"})
        grid.SetGridTitleCellCaption(n, n);
    GridTitleCell& k = Cell("科目");
    k.nWidth135 = 1;
    k.nWidthBottom = 3;
    k.crBottom = RGB(0, 0, 160);
    Cell("金额").crBack = RGB(230, 240, 255);
    grid.Report().cells.Selection(true) = {&Cell("借方"), &Cell("贷方")};
    grid.SetGridTitleEditable(TRUE);
    CRect all(0, 0, 400, 200);
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    grid.DrawTitleBand(dc);
    ASSERT_TRUE(dc.SaveImage(OutPath("title-two-level.png").c_str()));
    // The columns follow the bottom line.
    EXPECT_EQ(grid.GetColumnWidth(0), 120);
    EXPECT_EQ(grid.GetColumnWidth(1), 100);
    EXPECT_EQ(grid.GetColumnWidth(2), 100);
}

}  // namespace
