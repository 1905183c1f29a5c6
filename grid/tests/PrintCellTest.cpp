// Guards the report-cell printers: screen pixels converted to a 600-dpi
// printer, the background clipped at the page's strip while borders and text
// keep the cell's place, and the differences between title and foot cells.
#include <gtest/gtest.h>

#include <algorithm>

#include "ReportCellPrint.h"
#include "UiTestSupport.h"

using namespace mx::grid;

namespace {

class PrintCell : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        ASSERT_TRUE(dc.CreateRecordingDC(1000, 1500));
        InitGridTitleCell(cell, "c");
        cell.rcCell = RECT{0, 0, 100, 20};
        cell.crBack = RGB(1, 2, 3);
        CopyCellText(cell.szCaption, sizeof cell.szCaption, "Cap");
    }
    bool Has(const std::string& what) const
    {
        const auto& r = dc.GetRecord();
        return std::find(r.begin(), r.end(), what) != r.end();
    }
    bool HasPrefix(const std::string& what) const
    {
        const auto& r = dc.GetRecord();
        return std::any_of(r.begin(), r.end(), [&](const std::string& s) { return s.rfind(what, 0) == 0; });
    }
    std::string Dump() const
    {
        std::string s;
        for (const auto& l : dc.GetRecord())
            s += l + "\n";
        return s;
    }
    CDC dc;
    GridTitleCell cell{};
    const PrintScale k{96, 96, 600, 600};
    const CRect wide{-5000, 0, 5000, 5000};
};

}  // namespace

TEST_F(PrintCell, ScreenPixelsBecomePrinterPixels)
{
    EXPECT_EQ(k.X(100), 625);
    LOGFONT lf{};
    lf.lfHeight = -12;
    EXPECT_EQ(PrinterFont(lf, k).lfHeight, -75);
    PrintTitleCell(cell, dc, 0, wide, k);
    EXPECT_TRUE(Has("FillSolidRect 0,0 625,125 #030201")) << Dump();
    // Borders of width 1 are pen lines on the converted edges.
    EXPECT_TRUE(Has("LineTo 0,0 0,125")) << Dump();
    EXPECT_TRUE(Has("LineTo 625,0 625,125")) << Dump();
    EXPECT_TRUE(HasPrefix("DrawText 6,6 619,119")) << Dump();
    // Shifted by the page: dx counts in screen pixels.
    dc.ClearRecord();
    PrintTitleCell(cell, dc, 40, wide, k);
    EXPECT_TRUE(Has("FillSolidRect -250,0 375,125 #030201")) << Dump();
}

TEST_F(PrintCell, ClippedAtTheStrip)
{
    struct Case
    {
        CRect clip;
        const char* fill;  // null: nothing printed
    };
    const Case cases[] = {
        {CRect(700, 0, 2000, 200), nullptr},                        // the cell lies wholly left of the strip
        {CRect(313, 0, 2000, 200), "FillSolidRect 313,0 625,125"},  // straddling the strip's left edge
        {CRect(0, 0, 300, 200), "FillSolidRect 0,0 300,125"},       // cut at the strip's right edge
    };
    for (const Case& c : cases) {
        dc.ClearRecord();
        PrintTitleCell(cell, dc, 0, c.clip, k);
        if (!c.fill) {
            EXPECT_TRUE(dc.GetRecord().empty()) << Dump();
            continue;
        }
        EXPECT_TRUE(HasPrefix(c.fill)) << Dump();
        // Borders and text keep the whole converted cell.
        EXPECT_TRUE(Has("LineTo 0,0 0,125")) << Dump();
        EXPECT_TRUE(HasPrefix("DrawText 6,6 619,119")) << Dump();
    }
}

TEST_F(PrintCell, TitleAndFootCellsDrawThinDiagonalsAndRightBordersDifferently)
{
    cell.nWidth135 = 1;
    cell.nWidthTop = cell.nWidthBottom = cell.nWidthLeft = 0;
    PrintTitleCell(cell, dc, 0, wide, k);
    EXPECT_TRUE(Has("Polygon 4")) << Dump();
    EXPECT_TRUE(Has("LineTo 625,0 625,125")) << Dump();

    // A foot cell's y counts upward from the clip's bottom (1250 printer
    // pixels = 200 screen pixels): the cell 0..20 lies at 1125..1250.
    dc.ClearRecord();
    cell.rcCell = RECT{0, 20, 100, 0};
    PrintFootCell(cell, dc, 0, CRect(0, 0, 5000, 1250), k);
    EXPECT_TRUE(Has("FillSolidRect 0,1125 625,1250 #030201")) << Dump();
    EXPECT_FALSE(Has("Polygon 4")) << Dump();
    EXPECT_TRUE(Has("LineTo 0,1125 625,1250")) << Dump();
    // The right border is a band of one screen pixel, about 6 printer pixels.
    EXPECT_TRUE(HasPrefix("FillSolidRect 619,1125 625,1250")) << Dump();
    // A foot cell of no height prints nothing.
    dc.ClearRecord();
    cell.rcCell.top = 0;
    PrintFootCell(cell, dc, 0, CRect(0, 0, 5000, 1250), k);
    EXPECT_TRUE(dc.GetRecord().empty()) << Dump();
}
