// Guards the page cut of a printed grid without a printer: column bands by
// widths and by title edges (a short edge list, an over-wide column), row
// bands in all three modes with broken and over-high rows, page order, the
// data rectangle, and the place and text of page cells.
#include <gtest/gtest.h>

#include <numeric>

#include "MxMulDiv.h"
#include "PagePlan.h"

using namespace mx::grid;

namespace {

// A settings record at 96 dpi with no margins or frame: 0.1 mm lengths are
// given for a wanted pixel width through the same conversion.
PageSettings Plain(LONG nCols, LONG nWidth, LONG nFixed)
{
    PageSettings s;
    s.colWidths.assign(static_cast<size_t>(nCols), nWidth);
    s.nFixedColCount = nFixed;
    return s;
}

// Paper wide enough that the scrolling part gets `pixels` of width.
void AvailablePixels(PageSettings& s, LONG pixels)
{
    s.rcPaper.right = MulDiv(pixels, 254, 96) + MulDiv(s.FixedWidth(), 254, 96);
}

std::vector<std::pair<LONG, LONG>> ColumnBands(const PageSettings& s, const PagePlan& p)
{
    std::vector<std::pair<LONG, LONG>> out;
    for (LONG h = 0; h < p.nColPages; ++h)
        out.emplace_back(h == 0 ? s.nFixedColCount : p.colBreaks[h - 1], p.colBreaks[h]);
    return out;
}

std::vector<std::pair<LONG, LONG>> RowBands(const PagePlan& p)
{
    std::vector<std::pair<LONG, LONG>> out;
    for (LONG v = 0; v < p.nRowPages; ++v)
        out.emplace_back(p.rowPages[2 * v], p.rowPages[2 * v + 1]);
    return out;
}

std::vector<LONG> Edges(const std::vector<LONG>& widths)
{
    std::vector<LONG> e{0};
    for (LONG w : widths)
        e.push_back(e.back() + w);
    return e;
}

using Bands = std::vector<std::pair<LONG, LONG>>;

}  // namespace

TEST(PrintPlan, ColumnBands)
{
    struct Case
    {
        const char* name;
        std::vector<LONG> widths;
        LONG fixed;
        LONG avail;
        bool edges;  // title edges for every column boundary
        Bands want;
    };
    const std::vector<LONG> ten(12, 100);
    const Case cases[] = {
        {"fixed two, ten of 100 in 350", ten, 2, 350, false, {{2, 5}, {5, 8}, {8, 11}, {11, 12}}},
        {"the same cut by the title's edges", ten, 2, 350, true, {{2, 5}, {5, 8}, {8, 11}, {11, 12}}},
        {"exactly filling columns do not fit", {100, 100, 100, 100}, 0, 200, false, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {"a last column overflowing gets its own page", {100, 100, 250}, 0, 260, false, {{0, 2}, {2, 3}}},
        {"a wide fixed column leaves its width to the others", {500, 100, 100}, 1, 300, false, {{1, 3}}},
        {"an over-wide scrolling column at a page start", {50, 500, 100}, 1, 300, false, {{1, 2}, {2, 3}}},
        {"an over-wide column by edges", {50, 500, 100}, 1, 300, true, {{1, 2}, {2, 3}}},
        {"only fixed columns: one page", {80, 80}, 2, 300, false, {{2, 2}}},
    };
    for (const Case& c : cases) {
        PageSettings s = Plain(0, 0, c.fixed);
        s.colWidths = c.widths;
        if (c.edges)
            s.titleEdges = Edges(c.widths);
        AvailablePixels(s, c.avail);
        std::vector<LONG> h;
        PagePlan p;
        Paginate(s, h, p);
        EXPECT_EQ(ColumnBands(s, p), c.want) << c.name;
    }
}

TEST(PrintPlan, AShortTitleEdgeListSplitsByWidths)
{
    // Three edges for five columns: reading edge [FixedColCount] would run
    // past the list; the widths decide instead.
    PageSettings s = Plain(5, 100, 4);
    s.titleEdges = {0, 100, 200};
    AvailablePixels(s, 150);
    std::vector<LONG> h;
    PagePlan p;
    Paginate(s, h, p);
    EXPECT_EQ(ColumnBands(s, p), (Bands{{4, 5}}));
    // No columns at all: no page.
    PageSettings none;
    Paginate(none, h, p);
    EXPECT_EQ(p.PageCount(), 0);
}

TEST(PrintPlan, RowBands)
{
    struct Case
    {
        const char* name;
        LONG rows;
        LONG lines;  // lines per page, 0 automatic
        bool wrap, pageWrap;
        std::vector<LONG> heights;  // measured rows (text wrap on)
        LONG availHeight;           // pixels for the rows
        Bands want;
        std::vector<LONG> dataHeights;  // per row band
    };
    const Case cases[] = {
        {"20 lines, 40 rows", 40, 20, false, false, {}, 500, {{0, 19}, {20, 39}}, {400, 400}},
        {"20 lines, 41 rows: a third page of one row and 19 ruled lines", 41, 20, false, false, {}, 500, {{0, 19}, {20, 39}, {40, 59}}, {400, 400, 400}},
        {"automatic, 45 rows of 20 in 400", 45, 0, false, false, {}, 400, {{0, 19}, {20, 39}, {40, 44}}, {400, 400, 100}},
        {"no rows: one page without rows", 0, 0, false, false, {}, 400, {{0, -1}}, {0}},
        {"page wrap: 60,60,60 in 100", 3, 0, true, true, {60, 60, 60}, 100, {{0, 1}, {1, 2}}, {100, 80}},
        {"no page wrap: 60,60,60 in 100", 3, 0, true, false, {60, 60, 60}, 100, {{0, 0}, {1, 1}, {2, 2}}, {60, 60, 60}},
        {"no page wrap: a lone over-high row is cut to the page", 2, 0, true, false, {150, 30}, 100, {{0, 0}, {1, 1}}, {99, 30}},
        {"no page wrap: an over-high row after others gets its own page", 3, 0, true, false, {30, 150, 30}, 100, {{0, 0}, {1, 1}, {2, 2}}, {30, 99, 30}},
        {"page wrap: a row of 250 goes over three pages", 2, 0, true, true, {250, 30}, 100, {{0, 0}, {0, 0}, {0, 1}}, {100, 100, 80}},
        {"page wrap: a break exactly between rows carries nothing", 3, 0, true, true, {50, 50, 50}, 100, {{0, 1}, {2, 2}}, {100, 50}},
    };
    for (const Case& c : cases) {
        PageSettings s = Plain(1, 100, 0);
        s.nRowCount = c.rows;
        s.nRowHeight = 20;
        s.nLinesPerPage = c.lines;
        s.bTextWrap = c.wrap;
        s.bPageWrap = c.pageWrap;
        s.rcPaper.bottom = MulDiv(c.availHeight, 254, 96);
        ASSERT_EQ(AvailableHeight(s), c.availHeight) << c.name;
        std::vector<LONG> h = c.heights;
        PagePlan p;
        Paginate(s, h, p);
        EXPECT_EQ(RowBands(p), c.want) << c.name;
        std::vector<LONG> data;
        for (LONG v = 0; v < p.nRowPages; ++v)
            data.push_back(PreparePage(s, h, p, v * p.nColPages + 1, TRUE, 1.0f).nDataHeight);
        EXPECT_EQ(data, c.dataHeights) << c.name;
    }
}

TEST(PrintPlan, CarriedPartAndASecondPaginationStartsAfresh)
{
    PageSettings s = Plain(1, 100, 0);
    s.nRowCount = 3;
    s.bTextWrap = s.bPageWrap = TRUE;
    s.rcPaper.bottom = MulDiv(100, 254, 96);
    std::vector<LONG> h{60, 60, 60};
    PagePlan p;
    Paginate(s, h, p);
    EXPECT_EQ(GetCarriedHeight(p, 0), 0);
    EXPECT_EQ(GetCarriedHeight(p, 1), 20);
    EXPECT_EQ(PreparePage(s, h, p, 2, TRUE, 1.0f).nCarried, 20);
    // Taller paper: one page, nothing carried from the first run.
    s.rcPaper.bottom = 2970;
    Paginate(s, h, p);
    EXPECT_EQ(p.nRowPages, 1);
    EXPECT_TRUE(p.carried.empty());
    EXPECT_EQ(PreparePage(s, h, p, 1, TRUE, 1.0f).nCarried, 0);
}

TEST(PrintPlan, PageOrderRunsAlongARowBandFirst)
{
    // Three column bands, two row bands: page 4 is the first column band of
    // the second row band.
    PageSettings s = Plain(3, 300, 0);
    AvailablePixels(s, 350);
    s.nRowCount = 40;
    s.nLinesPerPage = 20;
    std::vector<LONG> h;
    PagePlan p;
    Paginate(s, h, p);
    ASSERT_EQ(p.nColPages, 3);
    ASSERT_EQ(p.nRowPages, 2);
    const struct
    {
        LONG page, colPage, rowPage, firstCol, firstRow;
    } want[] = {{1, 0, 0, 0, 0}, {3, 2, 0, 2, 0}, {4, 0, 1, 0, 20}, {6, 2, 1, 2, 20}};
    for (const auto& w : want) {
        const PageState st = PreparePage(s, h, p, w.page, TRUE, 1.0f);
        EXPECT_EQ(st.nColPage, w.colPage) << w.page;
        EXPECT_EQ(st.nRowPage, w.rowPage) << w.page;
        EXPECT_EQ(st.nFirstCol, w.firstCol) << w.page;
        EXPECT_EQ(st.nFirstRow, w.firstRow) << w.page;
        EXPECT_EQ(st.nPageColsX, w.firstCol * 300) << w.page;
    }
    // At the fit scale the page's column width is scaled.
    EXPECT_EQ(PreparePage(s, h, p, 1, FALSE, 0.5f).nPageColsWidth, 150);
}

TEST(PrintPlan, DataRectangleWithMarginsFrameAndCentring)
{
    PageSettings s = Plain(3, 100, 1);
    s.rcPaper = RECT{0, 0, 2540, 2540};                                     // 960 x 960 pixels
    s.nMarginLeft = s.nMarginTop = s.nMarginRight = s.nMarginBottom = 254;  // 96 pixels
    s.bFrameLeft = s.bFrameTop = TRUE;
    s.nFrameWidth = 1;  // less than a pixel: counts as 1
    s.nTitleHeight = 40;
    s.nFootHeight = 30;
    std::vector<LONG> h;
    PagePlan p;
    Paginate(s, h, p);
    const PageState st = PreparePage(s, h, p, 1, TRUE, 1.0f);
    EXPECT_EQ(ComputePageRect(s, st), CRect(0, 40, 300, 767 - 30));
    // Centred: the 300-pixel table moves to the middle of 767 pixels.
    s.bCenter = TRUE;
    EXPECT_EQ(ComputePageRect(s, st), CRect(233, 40, 533, 737));
}

TEST(PrintPlan, PageCellTexts)
{
    struct Case
    {
        const char* caption;
        DWORD align;
        LONG page, count;
        const char* want;
    };
    const Case cases[] = {
        {"%P/%T", 0x02000000, 2, 5, "2/5"},
        {"P%P", 0x02000000, 2, 5, "22"},
        {"第%P页 共%T页", 0x02000000, 3, 12, "第3页 共12页"},
        {"%%p of %%t pages", 0x02000000, 7, 9, "7 of 9 pages"},
        {"100%", 0x02000000, 1, 1, "100"},
        {"%P/%T", 0x00000000, 2, 5, "%P/%T"},
        {"%Y", 0x01000000, 1, 1, "2001"},
    };
    std::tm tm{};
    tm.tm_year = 101;
    tm.tm_mon = 0;
    tm.tm_mday = 2;
    tm.tm_hour = 12;
    const std::time_t t = std::mktime(&tm);
    for (const Case& c : cases)
        EXPECT_EQ(PageCellText(c.caption, c.align, c.page, c.count, t), c.want) << c.caption;
    EXPECT_EQ(PageDateText("%Y-%m-%d", t), "2001-01-02");
    // A long result is cut to 255 bytes, never inside a character.
    const std::string longFmt(200, 'x');
    EXPECT_EQ(PageDateText(longFmt + "汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字",
                           t)
                  .size(),
              254u);
    EXPECT_EQ(PageDateText(longFmt + "x汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字",
                           t)
                  .size(),
              255u);
}

TEST(PrintPlan, PageCellPlaces)
{
    // Content from 100 to 700, reference line at 200; a cell 200 wide and
    // 30 high (head cells count upward: top 30, bottom 0).
    const RECT head{50, 30, 250, 0};
    const RECT foot{50, 0, 250, 30};
    struct Case
    {
        DWORD align;
        bool bHead;
        float r;
        CRect want;
    };
    const Case cases[] = {
        {0x00000000, true, 1.0f, CRect(300, 170, 500, 200)},  // centred between the margins
        {0x10000000, true, 1.0f, CRect(100, 170, 300, 200)},  // left
        {0x20000000, true, 1.0f, CRect(500, 170, 700, 200)},  // right edge on the right margin
        {0x30000000, true, 1.0f, CRect(150, 170, 350, 200)},  // own place from the left margin
        {0x20000000, false, 1.0f, CRect(500, 200, 700, 230)},
        {0x00000000, true, 0.5f, CRect(700, 370, 900, 400)},  // preview at half size, unscaled units
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacePageCell(c.bHead ? head : foot, c.align, 100, 700, 200, c.bHead, c.r), c.want) << std::hex << c.align;
}
