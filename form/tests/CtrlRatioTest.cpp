// Guards drawing a form at a ratio and the font scaling it shares with
// zooming: heights off by the one-unit correction or collapsing to 0,
// empty forms reported as drawn, tiles placed or sized wrongly, and forms
// drawn past the target's first page.
#include <gtest/gtest.h>

#include <string>

#include "FormTestSupport.h"
#include "TableCell.h"

namespace {

using formtest::CFormWindow;

TEST(CtrlRatio, FontHeightsScaleWithTheOneUnitCorrection)
{
    struct Case
    {
        LONG height;
        int num, den;
        LONG expect;
    } cases[] = {
        {-12, 600, 96, -75},  // above 2: no correction
        {-12, 72, 96, -8},    // -9, shrunk by one
        {12, 120, 96, 16},    // 15, grown by one
        {-12, 2, 1, -24},     // exactly 2: none
        {12, 1, 2, 6},        // exactly one half: none
        {1, 1, 3, 1},         // 0 from a positive height: 1
        {-1, 1, 3, -1},       // 0 from a negative height: -1
        {-12, 0, 1, -12},     // numerator 0: unchanged
        {-12, 1, 0, -12},     // no denominator: unchanged
    };
    CFormWindow form;
    CTableCell* c = form.AddEdit("A1", CRect(0, 0, 10, 10));
    for (const Case& k : cases) {
        c->m_lfFont.lfHeight = k.height;
        CTableCtrl::ScaleCellFont(c, k.num, k.den, k.num, k.den);
        EXPECT_EQ(c->m_lfFont.lfHeight, k.expect) << k.height << " x " << k.num << "/" << k.den;
    }
}

std::vector<std::string> Blits(const CDC& dc)
{
    std::vector<std::string> out;
    for (const std::string& r : dc.GetRecord())
        if (r.rfind("StretchBlt", 0) == 0)
            out.push_back(r);
    return out;
}

TEST(CtrlRatio, DrawsTheFirstPageInTilesAtTheRatio)
{
    CFormWindow form(600, 300);
    CDC rec;
    ASSERT_TRUE(rec.CreateRecordingDC(3000, 400));
    EXPECT_EQ(form.ctrl->DrawAtRatio(&rec, 1.0f), 0);  // no cell
    CTableCell* empty = form.AddEdit("空", CRect(0, 0, 0, 0));
    EXPECT_EQ(form.ctrl->DrawAtRatio(&rec, 1.0f), 0);  // all of zero size
    EXPECT_TRUE(Blits(rec).empty());
    (void)empty;

    form.AddEdit("A1", CRect(0, 0, 96, 48), CELLTYPE_TEXT, "现金");
    form.AddEdit("B1", CRect(96, 0, 192, 48), CELLTYPE_TEXT, "银行");
    rec.ClearRecord();
    ASSERT_EQ(form.ctrl->DrawAtRatio(&rec, 1.0f), 1);
    // One tile of 192 x 48 pixels of a 96 dpi target: two inches by one half,
    // in thousandths of an inch, upwards.
    EXPECT_EQ(Blits(rec), (std::vector<std::string>{"StretchBlt 0,0 2000,-500 00CC0020"}));
    EXPECT_EQ(rec.GetMapMode(), MM_TEXT);  // the mapping mode is given back
    rec.ClearRecord();
    ASSERT_EQ(form.ctrl->DrawAtRatio(&rec, 0.5f), 1);
    EXPECT_EQ(Blits(rec), (std::vector<std::string>{"StretchBlt 0,0 1000,-250 00CC0020"}));

    // A form wider than a tile is drawn in tiles of at most 2000 pixels,
    // and never past the target's page.
    form.AddEdit("C1", CRect(192, 0, 2600, 48), CELLTYPE_TEXT, "");
    rec.ClearRecord();
    ASSERT_EQ(form.ctrl->DrawAtRatio(&rec, 1.0f), 1);
    const std::vector<std::string> tiles = Blits(rec);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0], "StretchBlt 0,0 20833,-500 00CC0020");
    EXPECT_EQ(tiles[1], "StretchBlt 20833,0 6250,-500 00CC0020");
    CDC narrow;
    ASSERT_TRUE(narrow.CreateRecordingDC(300, 400));
    ASSERT_EQ(form.ctrl->DrawAtRatio(&narrow, 1.0f), 1);
    EXPECT_EQ(Blits(narrow), (std::vector<std::string>{"StretchBlt 0,0 3125,-500 00CC0020"}));

    EXPECT_TRUE(narrow.SaveImage(OutPath("FormDrawAtRatio.png").c_str()));
}

}  // namespace
