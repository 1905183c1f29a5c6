// Guards the page arithmetic against forms that do not fit, pages lost or
// added at the end of a run, and separate-mode tiles in the wrong place.
#include <gtest/gtest.h>

#include "PrintLayout.h"

namespace {

// One n-up layout, with lengths in tenths of a millimetre: W by H is the page and w by h one form.
// bAtLeft decides whether the binding margin is taken from the width or from the height.
struct NupCase
{
    const char* name;
    LONG W, H, w, h, count;
    LONG margin, binding, spacing;
    BOOL bBinding, bAtLeft;
    int cols, rows, pages, lastPageForms;
};

TEST(FormPrintLayout, NupCountsPlacesAndPages)
{
    // The first row is the test host's 380 x 420 pixel form: 2100 / 1005 and 2970 / 1111 both give
    // 2, so 7 forms fill one page of 4 and leave 3. With spacing 10, two forms of 1000 need 2010
    // and no longer fit in 2000. Binding 200 at the left leaves 1900, room for one form of 990.
    const NupCase cases[] = {
        {"count 7 at 2 x 2", 2100, 2970, 1005, 1111, 7, 0, 50, 0, FALSE, TRUE, 2, 2, 2, 3},
        {"count 8 fills both pages", 2100, 2970, 1005, 1111, 8, 0, 50, 0, FALSE, TRUE, 2, 2, 2, 4},
        {"spacing 0 puts forms edge to edge", 2000, 2000, 1000, 1000, 4, 0, 50, 0, FALSE, TRUE, 2, 2, 1, 4},
        {"spacing takes a place", 2000, 2000, 1000, 1000, 4, 0, 50, 10, FALSE, TRUE, 1, 1, 4, 1},
        {"margins take a place", 2000, 2000, 1000, 1000, 4, 10, 50, 0, FALSE, TRUE, 1, 1, 4, 1},
        {"binding at the left narrows", 2100, 2970, 990, 990, 6, 0, 100, 0, TRUE, TRUE, 2, 3, 1, 6},
        {"binding at the left, wider", 2100, 2970, 990, 990, 6, 0, 200, 0, TRUE, TRUE, 1, 3, 2, 3},
        {"binding at the top shortens", 2100, 2970, 990, 990, 6, 0, 100, 0, TRUE, FALSE, 2, 2, 2, 2},
        {"binding off costs nothing", 2100, 2970, 990, 990, 6, 0, 500, 0, FALSE, FALSE, 2, 3, 1, 6},
        {"a form wider than the page still gets a column", 2100, 2970, 2500, 1000, 3, 0, 50, 0, FALSE, TRUE, 1, 2, 2, 1},
        {"no forms still make one page", 2100, 2970, 1005, 1111, 0, 0, 50, 0, FALSE, TRUE, 2, 2, 1, 4},
    };
    for (const NupCase& c : cases) {
        CFormPrintSettings s;
        s.nMarginLeft = s.nMarginTop = s.nMarginRight = s.nMarginBottom = c.margin;
        // The binding margin's width is kept in nPageLineWidth and the gap between forms in
        // nSepLineWidth; bPageLine switches the binding on.
        s.nPageLineWidth = c.binding;
        s.nSepLineWidth = c.spacing;
        s.bPageLine = c.bBinding;
        s.bAlignLeft = c.bAtLeft;
        const CFormPrintLayout l = mx::fprint::LayOutNup(s, c.W, c.H, c.w, c.h, c.count);
        // The form's size decides this flag, not the count, so the row with no forms must pass
        // too.
        EXPECT_FALSE(l.bNoForm) << c.name;
        EXPECT_EQ(l.nCols, c.cols) << c.name;
        EXPECT_EQ(l.nRows, c.rows) << c.name;
        EXPECT_EQ(l.nPageCount, c.pages) << c.name;
        EXPECT_EQ(l.nLastPage, c.pages) << c.name;
        EXPECT_EQ(l.nPagesAcross, 1) << c.name;
        EXPECT_EQ(mx::fprint::FormsOnPage(l, l.nLastPage, c.count), c.lastPageForms) << c.name;
        // With no forms FormsOnPage still reports a full page of 4, so the step count is compared
        // only when there are forms.
        if (c.count > 0) {
            // An n-up run takes one step for each form, not for each page.
            EXPECT_EQ(mx::fprint::RunSteps(l, FALSE, 1, l.nLastPage, c.count), c.count) << c.name;
        }
    }
}

TEST(FormPrintLayout, AFormOfNoSizeIsNoForm)
{
    const CFormPrintSettings s;
    for (LONG w : {0, -5})
        EXPECT_TRUE(mx::fprint::LayOutNup(s, 2100, 2970, w, 100, 3).bNoForm);
    EXPECT_TRUE(mx::fprint::LayOutSeparate(s, 2100, 2970, 100, 0).bNoForm);
}

// One form cut into tiles across and down; x0 and y0 are where it starts on the paper.
struct SeparateCase
{
    const char* name;
    LONG W, H, w, h;
    LONG marginLeft, marginTop, binding, spacing;
    BOOL bBinding, bSepLine, bAtLeft;
    int across, down;
    LONG x0, y0;
};

TEST(FormPrintLayout, SeparateTilesOneForm)
{
    // In the second row 100 + 50 + 1500 = 1650 exceeds 1600, hence two tiles. The third starts at
    // 100 + 50 + 400 = 550. In the last row the spacing of 40 adds nothing, because the binding is
    // off.
    const SeparateCase cases[] = {
        {"150 mm on 200 mm", 2000, 2970, 1500, 1000, 100, 0, 50, 0, TRUE, FALSE, TRUE, 1, 1, 150, 0},
        {"150 mm on 160 mm", 1600, 2970, 1500, 1000, 100, 0, 50, 0, TRUE, FALSE, TRUE, 2, 1, 150, 0},
        {"separator adds the spacing", 2000, 2970, 1500, 1000, 100, 0, 50, 400, TRUE, TRUE, TRUE, 2, 1, 550, 0},
        {"binding at the top", 2100, 1000, 1000, 900, 0, 20, 50, 40, TRUE, TRUE, FALSE, 1, 2, 0, 110},
        {"no binding", 2100, 2970, 4300, 6000, 0, 0, 50, 40, FALSE, TRUE, TRUE, 3, 3, 0, 0},
    };
    for (const SeparateCase& c : cases) {
        CFormPrintSettings s;
        s.nMarginLeft = c.marginLeft;
        s.nMarginTop = c.marginTop;
        s.nPageLineWidth = c.binding;
        s.nSepLineWidth = c.spacing;
        s.bPageLine = c.bBinding;
        s.bSepLine = c.bSepLine;
        s.bAlignLeft = c.bAtLeft;
        const CFormPrintLayout l = mx::fprint::LayOutSeparate(s, c.W, c.H, c.w, c.h);
        EXPECT_EQ(l.nPagesAcross, c.across) << c.name;
        // Here nPageCount holds only the tiles down; nLastPage is the number of sheets.
        EXPECT_EQ(l.nPageCount, c.down) << c.name;
        EXPECT_EQ(l.nLastPage, c.across * c.down) << c.name;
        EXPECT_EQ(l.x0, c.x0) << c.name;
        EXPECT_EQ(l.y0, c.y0) << c.name;
        // Separate mode steps once per tile, so the form count of 99 must have no effect.
        EXPECT_EQ(mx::fprint::RunSteps(l, TRUE, 1, l.nLastPage, 99), l.nLastPage) << c.name;
    }
}

TEST(FormPrintLayout, TilesInReadingOrder)
{
    CFormPrintLayout l;
    l.nPagesAcross = 2;
    l.nPageCount = 3;
    l.nLastPage = 6;
    const int expected[6][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}};
    // Pages run across before down: page 4 of 2 x 3 is column 2, row 2.
    for (int p = 1; p <= 6; ++p) {
        int col = 0, row = 0;
        mx::fprint::TileOfPage(l, p, &col, &row);
        EXPECT_EQ(col, expected[p - 1][0]) << p;
        EXPECT_EQ(row, expected[p - 1][1]) << p;
    }
    // A layout nobody filled in must still map page 1 to the first tile.
    CFormPrintLayout one;
    int col = 0, row = 0;
    mx::fprint::TileOfPage(one, 1, &col, &row);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 1);
}

TEST(FormPrintLayout, PixelsAndTenthsOfAMillimetre)
{
    const mx::fprint::CLoMetricScale s;  // 96 pixels an inch
    EXPECT_EQ(s.ToPixX(254), 96);
    EXPECT_EQ(s.ToLoY(96), 254);
    EXPECT_EQ(s.ToLoX(380), 1005);
    // 2970 * 96 / 254 is 1122.5, so this checks rounding instead of truncation.
    EXPECT_EQ(s.ToPixY(2970), 1123);
    mx::fprint::CLoMetricScale flipped;
    flipped.vpY = -96;  // MM_LOMETRIC's y axis points up: the size is the same
    EXPECT_EQ(flipped.ToPixY(2970), 1123);
}

}  // namespace
