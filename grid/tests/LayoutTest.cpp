// Guards the grid's geometry apart from painting: a data area or scroll-bar
// decision off by a bar, a thumb shorter than 8 pixels, rows or columns that
// leave empty space at the end, hidden columns that still take width, and a
// button square in the wrong place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridLayout.h"
#include "QuadrilleCtrl.h"

namespace {

// Computes grid layouts from plain numbers, without creating a window, and compares the resulting
// rectangles, counts and scroll origin. Make copies a Shape into a control and calls
// CGridLayout::Compute, which leaves its result in the control's m_layout and may also correct the
// scroll origin. The tests then read m_layout or ask HitPart, DataCellRect and ButtonRect, which
// work from that computed state, so Compute has to run first. Expected values follow from rows of
// 20 pixels and bars of 16.
constexpr LONG kText = 16;  // with RowDistance 4: rows of 20 pixels
constexpr LONG kBar = 16;

// Describes a grid and its client area. minRow and minCol are the scroll origin asked for; Compute
// may move it, so a test can ask for one beyond the end.
struct Shape
{
    std::vector<LONG> widths;  // a negative width is a hidden column of that width
    LONG rows, fixedRows, fixedCols;
    CRect client;
    BOOL border3D = FALSE;
    LONG title = 0;
    LONG minRow = 0, minCol = 0;
};

// The column count is set first because the loop writes to m_fields by column index.
void Make(CQuadrilleCtrl& g, const Shape& s)
{
    g.SetColCount(static_cast<LONG>(s.widths.size()));
    g.SetRowCount(s.rows);
    for (size_t c = 0; c < s.widths.size(); ++c) {
        g.m_fields[c].nWidth = s.widths[c] < 0 ? -s.widths[c] : s.widths[c];
        if (s.widths[c] < 0)
            g.m_fields[c].dwFlags |= GF_HIDDEN;
    }
    g.m_nFixedRowCount = s.fixedRows;
    g.m_nFixedColCount = s.fixedCols;
    // The origin cannot start inside the fixed rows; the default of 0 therefore means the first
    // row after them.
    g.m_nCurrentMinRow = std::max(s.minRow, s.fixedRows);
    g.m_nCurrentMinCol = std::max(s.minCol, s.fixedCols);
    g.m_bBorder3D = s.border3D;
    g.m_nRowDistance = 4;
    // Set before Compute, which has to place the data area below the title: border 2 + title 30 +
    // one fixed row of 20 gives the top of 52 in the border case.
    g.m_layout.nTitleHeight = s.title;
    CGridLayout::Compute(g, s.client, kText, kBar);
}

TEST(Layout, DataAreaScrollBarsAndScrollBack)
{
    const std::vector<LONG> five(5, 80), three(3, 80);
    std::vector<LONG> ten(10, 80);
    ten[0] = 48;
    std::vector<LONG> tenHidden = ten;
    tenHidden[7] = -80;
    const struct
    {
        const char* name;
        Shape shape;
        BOOL h, v;
        CRect data;
        // minRow and minCol are the origin after Compute, not the one asked for. With no rows or
        // columns the last visible ones are -1.
        LONG visible, minRow, minCol, lastRow, lastCol;
    } cases[] = {
        {"both bars", {five, 10, 1, 0, {0, 0, 300, 200}}, TRUE, TRUE, {0, 20, 284, 184}, 8, 1, 0, 8, 3},
        {"no bars, origin back home", {three, 5, 1, 0, {0, 0, 300, 200}, FALSE, 0, 3, 2}, FALSE, FALSE, {0, 20, 300, 200}, 9, 1, 0, 4, 2},
        {"border and title", {three, 5, 1, 0, {0, 0, 300, 200}, TRUE, 30}, FALSE, FALSE, {2, 52, 298, 198}, 7, 1, 0, 4, 2},
        {"rows end early", {three, 20, 1, 0, {0, 0, 300, 200}, FALSE, 0, 15}, FALSE, TRUE, {0, 20, 284, 200}, 9, 11, 0, 19, 2},
        {"rows end early at the end", {three, 20, 1, 0, {0, 0, 300, 200}, FALSE, 0, 18}, FALSE, TRUE, {0, 20, 284, 200}, 9, 11, 0, 19, 2},
        // Fewer scrolled rows than fit: the origin stays below the fixed rows.
        {"never into the fixed rows", {three, 10, 3, 0, {0, 0, 300, 230}}, FALSE, FALSE, {0, 60, 300, 230}, 8, 3, 0, 9, 2},
        {"columns end early", {ten, 5, 1, 1, {0, 0, 300, 200}, FALSE, 0, 0, 8}, TRUE, FALSE, {48, 20, 300, 184}, 8, 1, 7, 4, 9},
        {"a hidden column gives its width back", {tenHidden, 5, 1, 1, {0, 0, 300, 200}, FALSE, 0, 0, 8}, TRUE, FALSE, {48, 20, 300, 184}, 8, 1, 6, 4, 9},
        {"empty grid", {{}, 0, 0, 0, {0, 0, 300, 200}}, FALSE, FALSE, {0, 0, 300, 200}, 10, 0, 0, -1, -1},
    };
    for (const auto& c : cases) {
        CQuadrilleCtrl g;
        Make(g, c.shape);
        const GridLayout& lay = g.m_layout;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lay.bHScroll, c.h);
        EXPECT_EQ(lay.bVScroll, c.v);
        EXPECT_EQ(lay.rcData, c.data);
        EXPECT_EQ(lay.nVisibleRows, c.visible);
        EXPECT_EQ(g.GetCurrentMinRow(), c.minRow);
        EXPECT_EQ(g.GetCurrentMinCol(), c.minCol);
        EXPECT_EQ(lay.nLastVisibleRow, c.lastRow);
        EXPECT_EQ(lay.nLastVisibleCol, c.lastCol);
        EXPECT_TRUE(lay.bPainted);
    }
}

TEST(Layout, ScrollBarParts)
{
    // The vertical track is 184 less two arrows of 16, or 152. The thumb takes the share of it
    // that the data height of 164 has in nine scrolled rows, 180: 138 pixels, rounded down, so it
    // runs from 16 to 154.
    CQuadrilleCtrl g;
    Make(g, {std::vector<LONG>(5, 80), 10, 1, 0, {0, 0, 300, 200}});
    const GridLayout& lay = g.m_layout;
    const struct
    {
        int part;
        CRect rect;
    } cases[] = {
        {GRIDHIT_VBAR, {284, 0, 300, 184}},
        {GRIDHIT_UPARROW, {284, 0, 300, 16}},
        {GRIDHIT_DOWNARROW, {284, 168, 300, 184}},
        {GRIDHIT_VTHUMB, {284, 16, 300, 154}},  // 164 x 152 / 180
        {GRIDHIT_VTRACKDOWN, {284, 154, 300, 168}},
        {GRIDHIT_HBAR, {0, 184, 284, 200}},
        {GRIDHIT_LEFTARROW, {0, 184, 16, 200}},
        {GRIDHIT_RIGHTARROW, {268, 184, 284, 200}},
        {GRIDHIT_HTHUMB, {16, 184, 194, 200}},  // 284 x 252 / 400
        {GRIDHIT_HTRACKRIGHT, {194, 184, 268, 200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lay.rcHit[c.part], c.rect) << c.part;
    // At the first row the thumb touches the up arrow, so no track is left above it.
    EXPECT_TRUE(lay.rcHit[GRIDHIT_VTRACKUP].IsRectEmpty());
    EXPECT_FLOAT_EQ(lay.fThumbRatio, 14.0f);  // (152 - 138) / (10 - 8 - 1)
    EXPECT_EQ(lay.rcSizeGrip, CRect(284, 184, 300, 200));

    // Scrolled to the end: the thumb ends at the down arrow, the right thumb
    // at the right arrow.
    g.m_nCurrentMinRow = 2;
    // Both values are the furthest origin: eight rows fit from row 2 to 9, and three whole columns
    // from 2 to 4. One row of scrolling moves the thumb by the ratio of 14, from 16 to 30.
    g.m_nCurrentMinCol = 2;
    // lay refers to the control's own m_layout, so the checks below see the new result without
    // fetching it again.
    CGridLayout::Compute(g, lay.rcClient, kText, kBar);
    EXPECT_EQ(lay.rcHit[GRIDHIT_VTHUMB], CRect(284, 30, 300, 168));
    EXPECT_EQ(lay.rcHit[GRIDHIT_HTHUMB].right, 268);

    const struct
    {
        CPoint pt;
        int part;
    } hits[] = {{{290, 100}, GRIDHIT_VTHUMB}, {{290, 5}, GRIDHIT_UPARROW}, {{290, 20}, GRIDHIT_VTRACKUP}, {{5, 190}, GRIDHIT_LEFTARROW}, {{100, 100}, -1}};
    for (const auto& h : hits)
        EXPECT_EQ(CGridLayout::HitPart(lay, h.pt), h.part) << h.pt.x << "," << h.pt.y;
}

// Over many sizes a thumb is either at least 8 pixels long or absent, and
// never leaves its track.
TEST(Layout, ThumbNeverUnderEightPixels)
{
    // The sizes reach both limits. At height 38 the horizontal bar leaves 22 pixels, less than the
    // two arrows need, so no vertical thumb fits; with 100000 rows at height 200 the proportional
    // length is below one pixel and the minimum has to apply. An origin equal to the row count
    // lies past the last row and must be corrected.
    for (LONG rows : {2, 30, 1000, 100000})
        for (LONG height : {38, 41, 60, 200, 700})
            for (LONG top : {LONG(0), rows / 2, rows}) {
                CQuadrilleCtrl g;
                Make(g, {std::vector<LONG>(40, 80), rows, 1, 0, {0, 0, 300, height}, FALSE, 0, top, 20});
                const GridLayout& lay = g.m_layout;
                for (int part : {GRIDHIT_VTHUMB, GRIDHIT_HTHUMB}) {
                    const CRect& t = lay.rcHit[part];
                    if (t.IsRectEmpty())
                        continue;
                    const CRect& bar = lay.rcHit[part == GRIDHIT_VTHUMB ? GRIDHIT_VBAR : GRIDHIT_HBAR];
                    SCOPED_TRACE(std::to_string(rows) + " rows, height " + std::to_string(height));
                    EXPECT_GE(part == GRIDHIT_VTHUMB ? t.Height() : t.Width(), 8);
                    EXPECT_GE(part == GRIDHIT_VTHUMB ? t.top : t.left, (part == GRIDHIT_VTHUMB ? bar.top : bar.left) + kBar);
                    EXPECT_LE(part == GRIDHIT_VTHUMB ? t.bottom : t.right,
                              (part == GRIDHIT_VTHUMB ? bar.bottom : bar.right) - kBar);
                }
            }
}

// Columns 0 and 1 are fixed and 0 is hidden, so the data area starts at 60. Column 2 is hidden as
// well, which puts column 3 directly at 60 and leaves 70 + 90 = 160 pixels of visible data.
TEST(Layout, HiddenColumnsTakeNoWidth)
{
    CQuadrilleCtrl g;
    Make(g, {{-50, 60, -80, 70, 90}, 10, 1, 2, {0, 0, 400, 300}});
    EXPECT_EQ(g.m_layout.rcData.left, 60);  // the hidden fixed column is not there
    EXPECT_EQ(CGridLayout::DataCellRect(g, 1, 3), CRect(60, 20, 130, 40));
    EXPECT_EQ(CGridLayout::DataCellRect(g, 1, 4), CRect(130, 20, 220, 40));
    EXPECT_TRUE(CGridLayout::DataCellRect(g, 1, 2).IsRectEmpty());
    EXPECT_EQ(g.m_layout.nVisibleDataWidth, 160);
    EXPECT_EQ(g.m_layout.nLastVisibleCol, 4);
}

// The square is 21 pixels wide at the cell's right edge and starts one pixel below its top: the
// cell in row 2, column 1 spans 80 to 160 and 40 to 60, giving 139 to 160 and 41 to 60. Kind 0
// goes with enumeration cells, 1 with font and colour cells.
TEST(Layout, ButtonSquareOfListFontAndColourCells)
{
    CQuadrilleCtrl g;
    Make(g, {{80, 80, 80, 80, 80}, 10, 1, 0, {0, 0, 300, 200}});
    const struct
    {
        SHORT type;
        LONG col;
        LONG kind;
        CRect rect;
    } cases[] = {
        {DATATYPE_ENUM, 1, 0, {139, 41, 160, 60}},
        {DATATYPE_FONT, 1, 1, {139, 41, 160, 60}},
        {DATATYPE_COLOR, 0, 1, {59, 41, 80, 60}},
        {DATATYPE_COLOR, 3, 1, {263, 41, 284, 60}},  // the cell is cut at the data area's right edge
        {DATATYPE_STR, 1, -1, {0, 0, 0, 0}},
        {DATATYPE_BOOL, 1, -1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        g.m_fields[static_cast<size_t>(c.col)].nType = c.type;
        // Starts at -1, the value expected for types without a button.
        LONG kind = -1;
        EXPECT_EQ(CGridLayout::ButtonRect(g, 2, c.col, &kind), c.rect) << c.type;
        EXPECT_EQ(kind, c.kind) << c.type;
    }
    // Off screen: no button.
    g.m_fields[1].nType = DATATYPE_ENUM;
    EXPECT_TRUE(CGridLayout::ButtonRect(g, 9, 1).IsRectEmpty());
    // Row 0 is the fixed row, which has no button even though its column has the enumeration type.
    EXPECT_TRUE(CGridLayout::ButtonRect(g, 0, 1).IsRectEmpty());
}

}  // namespace
