// Guards the grid's painter, read back from a recording DC and its image:
// negative numbers not red or not right-aligned, BOOL marks for the wrong
// values, a selected row not tinted, the sunken edge missing or covering the
// first column, background pictures not tiled or stretched, the ENUM button
// missing, and BkgrndMap reading its extension from a folder name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DC.h"
#include "GridLayout.h"
#include "GridTestSupport.h"
#include "MxFile.h"
#include "PictureFiles.h"
#include "QuadrilleCtrl.h"
#include "UiTestSupport.h"

namespace {

// The canvas is also the client rectangle given to PaintGrid, so recorded lines spelled out in the
// tests, such as "0,0 400,1", depend on these numbers.
constexpr int kW = 400, kH = 240;

// Paints a small grid into a recording DC that can be read in two ways: as text lines, one per
// drawing call, and as pixels. The lines show which calls were made and with what rectangles; the
// pixels show what is left after later calls have painted over earlier ones.
class Paint : public CUiTest
{
protected:
    CQuadrilleCtrl grid;
    CDC dc;
    void SetUp() override
    {
        CUiTest::SetUp();
        // A fatal failure here keeps the test body from running, so the tests can rely on a
        // working DC.
        ASSERT_TRUE(dc.CreateRecordingDC(kW, kH));
        dc.FillSolidRect(0, 0, kW, kH, RGB(255, 255, 255));
        grid.SetGridBackColor(RGB(255, 255, 255));
        grid.SetTextColor(RGB(0, 0, 0));
        grid.SetColCount(3);
        grid.SetRowCount(6);
        // Row 0 is the fixed row, so the tests put their data in rows 1 to 5.
        grid.SetFixedRowCount(1);
    }
    void Draw()
    {
        // Count, Has and DrawnText then see the lines of the latest paint only, which lets a test
        // draw several times and count afresh.
        dc.ClearRecord();
        ASSERT_TRUE(grid.PaintGrid(dc, CRect(0, 0, kW, kH)));
    }
    // Matches the start of a line, so a caller can leave out trailing parts such as the colour.
    // Has, in contrast, needs the complete line.
    int Count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& s : dc.GetRecord())
            n += s.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    bool Has(const std::string& line) const
    {
        const auto& r = dc.GetRecord();
        return std::find(r.begin(), r.end(), line) != r.end();
    }
    // The DrawText line of a text: its rectangle and format.
    bool DrawnText(const std::string& text, CRect* pRect, UINT* pFormat) const
    {
        // The first matching line wins. When none matches, the caller's rectangle and format stay
        // untouched, so they may be read only after a true result.
        for (const std::string& s : dc.GetRecord()) {
            CRect r;
            unsigned fmt = 0;
            int used = 0;
            // %n stores how many characters were read and does not add to the result, hence 5 for
            // five numbers. What follows that position must be exactly the text in its quotes, so
            // "5" does not match a drawn "-5".
            if (std::sscanf(s.c_str(), "DrawText %d,%d %d,%d %X %n", &r.left, &r.top, &r.right, &r.bottom, &fmt, &used) == 5 &&
                s.substr(size_t(used)) == "\"" + text + "\"") {
                *pRect = r;
                *pFormat = fmt;
                return true;
            }
        }
        return false;
    }
    // Pixels inside rc that are clearly red.
    int RedPixels(const CRect& rc)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                const COLORREF c = dc.GetPixel(x, y);
                // The limits let blended glyph edges count as well as full red: (255,100,100)
                // counts, while white fails on green and black fails on red.
                n += GetRValue(c) > 150 && GetGValue(c) < 110 && GetBValue(c) < 110;
            }
        return n;
    }
};

// Puts the same "-5" in an INT and a STR column, so that only the column type can explain a
// difference in colour, alignment or rectangle.
TEST_F(Paint, NegativeNumbersRedAndRightAlignedOnlyInNumberColumns)
{
    grid.SetFieldType(0, DATATYPE_INT);
    grid.SetFieldType(1, DATATYPE_STR);
    grid.SetCellText(1, 0, "-5");
    grid.SetCellText(1, 1, "-5");
    grid.SetCellText(2, 0, "7");
    Draw();
    const LONG nRowH = grid.m_layout.nRowHeight;
    const CRect cell0 = CGridLayout::DataCellRect(grid, 1, 0), cell1 = CGridLayout::DataCellRect(grid, 1, 1);
    const struct
    {
        LONG col;
        CRect cell;
        UINT align;
        CRect text;  // the rectangle the text is drawn in
        bool red;
    } cases[] = {
        {0, cell0, DT_RIGHT, {cell0.left + 1, cell0.top + 1, cell0.right - 2, cell0.top + nRowH}, true},
        {1, cell1, DT_LEFT, {cell1.left + 2, cell1.top + 2, cell1.right + 1, cell1.top + nRowH + 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        int found = 0;
        // DrawnText would stop at the first "-5", but both cells draw that text. This loop tells
        // them apart by the left edge and also proves that each is drawn just once.
        for (const std::string& s : dc.GetRecord()) {
            CRect rc;
            unsigned fmt = 0;
            int used = 0;
            if (std::sscanf(s.c_str(), "DrawText %d,%d %d,%d %X %n", &rc.left, &rc.top, &rc.right, &rc.bottom, &fmt, &used) != 5 ||
                s.substr(size_t(used)) != "\"-5\"" || rc.left != c.text.left)
                continue;
            ++found;
            EXPECT_EQ(rc, c.text);
            // DT_LEFT is 0 and cannot be tested as a bit; left-aligned means that neither of the
            // other two bits is set.
            EXPECT_EQ(fmt & (DT_CENTER | DT_RIGHT), c.align);
        }
        EXPECT_EQ(found, 1);
        EXPECT_EQ(RedPixels(c.cell) > 0, c.red) << RedPixels(c.cell);
    }
    EXPECT_EQ(RedPixels(CGridLayout::DataCellRect(grid, 2, 0)), 0);  // "7" is not red
}

// A tick is recorded as one "Polyline 3" and a cross as two "Polyline 2" lines, hence the factor 2
// below. An empty cell shows neither mark, so it looks different from "0".
TEST_F(Paint, BoolMarksByValue)
{
    grid.SetFieldType(2, DATATYPE_BOOL);
    const struct
    {
        const char* text;
        int ticks, crosses;
    } cases[] = {{"0", 0, 1}, {"1", 1, 0}, {"yes", 1, 0}, {"", 0, 0}};
    for (const auto& c : cases) {
        grid.SetCellText(1, 2, c.text);
        Draw();
        EXPECT_EQ(Count("Polyline 3"), c.ticks) << c.text;
        EXPECT_EQ(Count("Polyline 2"), 2 * c.crosses) << c.text;
        CRect rc;
        UINT fmt;
        // The check of the first character skips the empty case, where there is no text to look
        // for.
        EXPECT_FALSE(DrawnText(c.text, &rc, &fmt) && c.text[0]) << "a BOOL cell draws no text";
    }
}

TEST_F(Paint, SelectedRowTintedByAndWithSelBkColor)
{
    grid.SetRowSelectFlag(TRUE);
    grid.SetSelBkColor(RGB(200, 220, 120));
    // Row 3 is tinted for being current and row 2 for being selected. Row 4 is neither and has its
    // own colour, so it shows that the tint stays off other rows.
    grid.m_nCurrentRow = 3;
    grid.m_nCurrentCol = 1;
    grid.m_rows[2].bSelected = TRUE;
    grid.SetRowBackColor(4, RGB(0, 255, 255));
    Draw();
    // One AND per tinted row: the selected one and the current one.
    EXPECT_EQ(Count("StretchBlt"), 2);
    for (const std::string& s : dc.GetRecord()) {
        if (s.rfind("StretchBlt", 0) == 0) {
            // 008800C6 is the raster operation SRCAND, which keeps dark text readable under the
            // tint: black stays black and white becomes the tint.
            EXPECT_NE(s.find("008800C6"), std::string::npos) << s;
        }
    }
    const CRect sel = CGridLayout::DataCellRect(grid, 2, 0), plain = CGridLayout::DataCellRect(grid, 4, 0);
    // White has all bits set, so 255 AND 200 gives 200 and the tint comes out exactly. The mask
    // drops the top byte, which is not part of the colour.
    EXPECT_EQ(dc.GetPixel(sel.left + 5, sel.top + 3) & 0xFFFFFF, RGB(200, 220, 120));  // white AND the tint
    EXPECT_EQ(dc.GetPixel(plain.left + 5, plain.top + 3) & 0xFFFFFF, RGB(0, 255, 255));
}

// The edge is drawn with either setting. Border3D only decides whether the data area starts inside
// it, at 2, or at the client's corner, at 0.
TEST_F(Paint, SunkenEdgeWithAndWithoutBorder3D)
{
    grid.SetCellText(1, 0, "A");
    for (BOOL border : {FALSE, TRUE}) {
        grid.SetBorder3D(border);
        Draw();
        SCOPED_TRACE(border);
        // The edge: two one-pixel frames around the client.
        EXPECT_TRUE(Has("FillSolidRect 0,0 400,1 #" + [] {
            char b[16];
            std::snprintf(b, sizeof(b), "%06X", unsigned(GetSysColor(COLOR_BTNSHADOW)));
            return std::string(b);
        }()));
        EXPECT_EQ(Count("FillSolidRect 1,1 399,2"), 1);
        EXPECT_EQ(grid.m_layout.rcData.left, border ? 2 : 0);
        CRect rc;
        UINT fmt;
        ASSERT_TRUE(DrawnText("A", &rc, &fmt));
        // Text starts 2 pixels inside its cell, so it is expected at 4 with the border and at 2
        // without it.
        EXPECT_EQ(rc.left, (border ? 2 : 0) + 2);
    }
}

TEST_F(Paint, TiledAndStretchedBackgrounds)
{
    std::vector<BYTE> px(10 * 10 * 3, 0x80);
    const std::vector<BYTE> file = mx::picture::BmpFileImage(px.data(), 10, 10);
    // The block handed to the grid starts with a 4-byte length, followed by the complete BMP file
    // image of that length.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4 + file.size());
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    const DWORD n = DWORD(file.size());
    std::memcpy(p, &n, 4);
    std::memcpy(p + 4, file.data(), file.size());
    GlobalUnlock(h);
    grid.SetColCount(2);
    grid.SetColumnWidth(0, 25);
    grid.SetColumnWidth(1, 20);
    grid.SetRowCount(3);
    grid.SetPictureData(h);
    // The host frees its block before anything is drawn, so the grid must not depend on that
    // memory after SetPictureData returns.
    GlobalFree(h);
    EXPECT_TRUE(grid.GetBkgrndMap().IsEmpty());
    EXPECT_TRUE(grid.IsModified());

    // Tiles of 10 x 10 from the data area's corner over 45 x (2 rows).
    Draw();
    const GridLayout& lay = grid.m_layout;
    const LONG w = lay.nVisibleDataWidth, hgt = lay.nVisibleDataHeight;
    ASSERT_EQ(w, 45);
    // Both divisions round up, because a partly covered tile still takes a call. For the width of
    // 45 that is (45 + 9) / 10 = 5 tiles, the last one starting at 40 and cut to 5 pixels, as the
    // line below expects.
    const int tiles = int((w + 9) / 10) * int((hgt + 9) / 10);
    EXPECT_EQ(Count("StretchBlt"), tiles);
    EXPECT_TRUE(Has("StretchBlt 40," + std::to_string(lay.rcData.top) + " 5,10 00CC0020"));
    // Unselected cells are not filled: the picture shows through.
    CRect cell = CGridLayout::DataCellRect(grid, 1, 0);
    EXPECT_EQ(dc.GetPixel(cell.left + 3, cell.top + 3) & 0xFFFFFF, RGB(0x80, 0x80, 0x80));

    grid.SetTile(FALSE);
    Draw();
    // Without tiling, one call stretches the picture over the whole visible data area, 45 wide,
    // instead of over the client.
    EXPECT_EQ(Count("StretchBlt"), 1);
    EXPECT_TRUE(Has("StretchBlt 0," + std::to_string(lay.rcData.top) + " 45," + std::to_string(hgt) + " 00CC0020"));

    // The block handed out holds the picture as a BMP file image.
    HGLOBAL out = grid.GetPictureData();
    const BYTE* q = static_cast<const BYTE*>(GlobalLock(out));
    DWORD len = 0;
    std::memcpy(&len, q, 4);
    // The bytes must come back exactly as they went in, so a picture can be stored and loaded
    // again without change.
    EXPECT_EQ(std::vector<BYTE>(q + 4, q + 4 + len), file);
    GlobalUnlock(out);
    // A block from GetPictureData is given back through ReleasePicData, which reports failure for
    // a null handle.
    EXPECT_TRUE(grid.ReleasePicData(out));
    EXPECT_FALSE(grid.ReleasePicData(nullptr));

    // A length word reaching past its block loads nothing; the picture stays.
    HGLOBAL bad = GlobalAlloc(GMEM_MOVEABLE, 8);
    BYTE* b = static_cast<BYTE*>(GlobalLock(bad));
    // The block has room for only 4 bytes after the length word, far fewer than the 1000 claimed.
    const DWORD big = 1000;
    std::memcpy(b, &big, 4);
    std::memcpy(b + 4, "BM\0\0", 4);
    GlobalUnlock(bad);
    grid.SetPictureData(bad);
    GlobalFree(bad);
    EXPECT_EQ(grid.m_picture.GetWidth(), 10u);
    grid.SetPictureData(nullptr);
    // A null handle does not clear the picture either; it is ignored like the bad block.
    EXPECT_EQ(grid.m_picture.GetWidth(), 10u);
}

// SetBitmap's bitmap is drawn as the background and stays the host's.
TEST_F(Paint, AttachedBitmapIsDrawnAndNotDeleted)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&mem, 8, 8));
    CBitmap* pOld = mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 8, 8, RGB(10, 200, 30));
    // The bitmap is taken out of the memory DC before the grid uses it, since a bitmap can be
    // selected into only one DC at a time.
    mem.SelectObject(pOld);
    {
        // The inner block ends the grid's life before the bitmap is checked. GetBitmap returning
        // nonzero afterwards shows that the grid's destructor did not delete it.
        CQuadrilleCtrl g;
        g.SetColCount(1);
        g.SetRowCount(3);
        EXPECT_TRUE(g.SetBitmap(bmp));
        dc.ClearRecord();
        ASSERT_TRUE(g.PaintGrid(dc, CRect(0, 0, kW, kH)));
        EXPECT_GT(Count("StretchBlt"), 0);
        const CRect cell = CGridLayout::DataCellRect(g, 1, 0);
        EXPECT_EQ(dc.GetPixel(cell.left + 3, cell.top + 3) & 0xFFFFFF, RGB(10, 200, 30));
    }
    BITMAP bm{};
    EXPECT_NE(bmp.GetBitmap(&bm), 0);
    EXPECT_EQ(bm.bmWidth, 8);
}

// The window's paint lays the grid out in its client area and shows it.
TEST_F(Paint, WindowPaintGoesThroughTheLayout)
{
    CQuadrilleCtrl g;
    g.SetColCount(2);
    // Fifty rows cannot fit into a height of 180, so the layout must show the vertical bar and
    // give its thumb a hit rectangle.
    g.SetRowCount(50);
    g.SetCellText(0, 0, "-1");
    ASSERT_TRUE(g.CreateControlWindow(WS_VISIBLE, CRect(0, 0, 320, 180), nullptr));
    ASSERT_TRUE(mx::ui::test::RenderToPng(g.m_hWnd, OutPath("grid-window.png").c_str()));
    EXPECT_TRUE(g.m_layout.bPainted);
    EXPECT_EQ(g.m_layout.rcClient, CRect(0, 0, 320, 180));
    EXPECT_TRUE(g.m_layout.bVScroll);
    EXPECT_FALSE(g.m_layout.rcHit[GRIDHIT_VTHUMB].IsRectEmpty());
    g.DestroyWindow();
}

TEST_F(Paint, ButtonOfTheCurrentCell)
{
    const struct
    {
        SHORT type;
        BOOL readOnly, editing;
        const char* frame;  // "DrawFrameControl" kind and state, or nothing
    } cases[] = {
        {DATATYPE_ENUM, FALSE, FALSE, " 3 1"},  // down arrow, before any editing
        {DATATYPE_ENUM, TRUE, FALSE, nullptr},
        {DATATYPE_FONT, FALSE, TRUE, " 4 10"},  // push button with "..."
        {DATATYPE_COLOR, FALSE, TRUE, " 4 10"},
        {DATATYPE_COLOR, FALSE, FALSE, nullptr},
        {DATATYPE_STR, FALSE, TRUE, nullptr},
    };
    for (const auto& c : cases) {
        CQuadrilleCtrl g;
        g.SetColCount(3);
        g.SetRowCount(6);
        g.SetFixedRowCount(1);
        g.SetFieldType(1, c.type);
        g.SetReadOnly(c.readOnly);
        g.m_nCurrentRow = 2;
        g.m_nCurrentCol = 1;
        g.m_bEditMode = c.editing;
        dc.ClearRecord();
        ASSERT_TRUE(g.PaintGrid(dc, CRect(0, 0, kW, kH)));
        // PaintGrid sets this rectangle, so it is read after the paint and then compared with the
        // layout's own ButtonRect for cell 2,1.
        const CRect b = g.m_rcDropButton;
        const std::string want = "DrawFrameControl " + std::to_string(b.left) + "," + std::to_string(b.top) + " " +
                                 std::to_string(b.right) + "," + std::to_string(b.bottom) + (c.frame ? c.frame : "");
        EXPECT_EQ(Has(want), c.frame != nullptr) << c.type << " " << c.readOnly;
        if (c.frame) {
            EXPECT_EQ(b, CGridLayout::ButtonRect(g, 2, 1));
        }
        CRect rc;
        UINT fmt;
        // The dots belong to the push button only; the ENUM button has its arrow from the frame
        // control.
        EXPECT_EQ(DrawnText("...", &rc, &fmt), c.frame && c.type != DATATYPE_ENUM) << c.type;
    }
}

// A grid without rows and columns must paint without failing and use plain fills only: no text,
// lines or pictures. With the draw flag off, PaintGrid returns false.
TEST_F(Paint, EmptyGridPaintsBackgroundBandsAndEdge)
{
    CQuadrilleCtrl g;
    dc.ClearRecord();
    ASSERT_TRUE(g.PaintGrid(dc, CRect(0, 0, kW, kH)));
    for (const std::string& s : dc.GetRecord())
        EXPECT_TRUE(s.rfind("FillSolidRect", 0) == 0) << s;
    g.SetDrawFlag(FALSE);
    EXPECT_FALSE(g.PaintGrid(dc, CRect(0, 0, kW, kH)));
}

TEST_F(Paint, BackgroundFileExtensionAfterTheLastDotOfTheName)
{
    std::vector<BYTE> px(4 * 4 * 3, 0x40);
    const std::vector<BYTE> file = mx::picture::BmpFileImage(px.data(), 4, 4);
    // The dot in the folder name is the point of the test: a search for the last dot of the whole
    // path would read "v1/back" as the extension of the file without one.
    const std::string dir = TmpDir("pictures.v1");
    const std::string bmp = dir + "/back.bmp", none = dir + "/back", gif = dir + "/back.gif";
    for (const std::string& f : {bmp, none, gif})
        ASSERT_TRUE(mx::WriteFile(f.c_str(), std::string_view(reinterpret_cast<const char*>(file.data()), file.size())));
    const struct
    {
        std::string path;
        bool kept, modified;
    } cases[] = {{bmp, true, true}, {none, false, false}, {gif, false, true}};  // no extension: cleared, nothing else
    for (const auto& c : cases) {
        CQuadrilleCtrl g;
        g.SetBkgrndMap(c.path.c_str());
        EXPECT_EQ(!g.GetBkgrndMap().IsEmpty(), c.kept) << c.path;
        EXPECT_EQ(!g.m_picture.IsEmpty(), c.kept) << c.path;
        EXPECT_EQ(g.IsModified(), c.modified) << c.path;
    }
    CQuadrilleCtrl g;
    g.SetBkgrndMap((dir + "/missing.bmp").c_str());
    // A file that does not exist leaves the grid unmodified.
    EXPECT_FALSE(g.IsModified());
    g.SetBkgrndMap(bmp.c_str());
    g.SetBkgrndMap("");  // clears the name; the picture stays
    EXPECT_TRUE(g.GetBkgrndMap().IsEmpty());
    EXPECT_FALSE(g.m_picture.IsEmpty());
}

}  // namespace
