// Guards the cells' drawing: frame bands and their 3D halves, the edit
// kind's diagonals (and no other kind's), the text flags, the design view
// texts, the printed frame, and pictures of edit cells on the screen and
// printed to PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "FormTestSupport.h"
#include "UiTest.h"

namespace {

using formtest::CFormWindow;

// Draws single cells on a small recording device context and then reads back pixels or the text of
// the recorded calls. Pixel tests take a new context for each row, so nothing drawn for one row
// can satisfy the next. Text flags and design texts are compared as plain values with no drawing
// at all. The last tests place cells in a form window, because printing needs the control's scale,
// offsets and screen metrics; the picture test checks only that its PNG and PDF come out, and
// their look is left to the eye.
struct RecordingDC
{
    CDC dc;
    RecordingDC() { EXPECT_TRUE(dc.CreateRecordingDC(120, 80)); }
};

std::unique_ptr<CEditCell> Cell(const RECT& r) { return std::make_unique<CEditCell>(nullptr, 1, "", r); }

}  // namespace

class CellDraw : public CUiTest
{
};

TEST_F(CellDraw, FrameBandsAndThreeD)
{
    const COLORREF cr = RGB(0, 0, 100);
    struct Case
    {
        const char* name;
        DWORD borders;
        bool b3D;
        int x, y;
        COLORREF expect;
    };
    // Right and bottom are exclusive, so a right band of width 3 covers x 57 to 59. In 3D the
    // outer part is half the width rounded down, 1 of 3, and a band of width 1 has no outer part
    // at all. Lightening adds to each channel: 64 for the left outer part, giving (64,64,164), and
    // 128 inside and 192 outside on the right, where 100 + 192 stops at 255.
    const Case cases[] = {
        {"left plain", 0x30, false, 10, 20, cr},
        {"left plain inner", 0x30, false, 12, 20, cr},
        {"left 3D outer half", 0x30, true, 10, 20, RGB(64, 64, 164)},
        {"left 3D inner half", 0x30, true, 11, 20, cr},
        {"left 3D inner half 2", 0x30, true, 12, 20, cr},
        {"left 3D beside the band", 0x30, true, 13, 20, RGB(255, 255, 255)},
        {"right 3D outer", 0x3000, true, 59, 20, RGB(192, 192, 255)},
        {"right 3D inner", 0x3000, true, 58, 20, RGB(128, 128, 228)},
        {"right 3D inner 2", 0x3000, true, 57, 20, RGB(128, 128, 228)},
        {"top 3D width 1 is inner only", 0x01, true, 30, 10, cr},
        {"bottom plain", 0x200, false, 30, 38, cr},
        {"bottom plain edge", 0x200, false, 30, 39, cr},
        {"no band", 0x00, false, 10, 20, RGB(255, 255, 255)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RecordingDC r;
        auto c = Cell(CRect(10, 10, 60, 40));
        c->m_crBack = RGB(255, 255, 255);
        c->m_crLeft = c->m_crRight = c->m_crTop = c->m_crBottom = cr;
        c->m_dwBorders = k.borders;
        if (k.b3D)
            c->m_dwOptions |= CELLOPT_3D;
        c->DrawFrame(&r.dc);
        EXPECT_EQ(r.dc.GetPixel(k.x, k.y), k.expect);
    }
    // Each channel is capped by itself: 200 + 64 gives 255 and not a wrapped 8, while 10 + 64
    // gives 74.
    EXPECT_EQ(LightenColor(RGB(200, 10, 255), 64), RGB(255, 74, 255));
}

TEST_F(CellDraw, DiagonalsOnlyOnEditCells)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    struct Case
    {
        const char* name;
        BYTE kind;
        DWORD borders;
        int x, y;
        COLORREF expect;
    };
    // Cell (10,10)-(60,40): the 45 diagonal runs top-right to bottom-left,
    // the 135 one top-left to bottom-right.
    const Case cases[] = {
        {"45 width 1 at its start", CELLKIND_EDIT, 0x10000, 59, 10, red},
        {"45 width 1 away from it", CELLKIND_EDIT, 0x10000, 15, 12, RGB(255, 255, 255)},
        {"135 width 1", CELLKIND_EDIT, 0x100000, 11, 10, blue},
        {"135 width 4 polygon", CELLKIND_EDIT, 0x400000, 35, 25, blue},
        {"135 width 4 polygon edge", CELLKIND_EDIT, 0x400000, 12, 11, blue},
        {"button has none", CELLKIND_BUTTON, 0x410000, 35, 25, RGB(255, 255, 255)},
        {"button has none 45", CELLKIND_BUTTON, 0x410000, 59, 10, RGB(255, 255, 255)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RecordingDC r;
        auto c = Cell(CRect(10, 10, 60, 40));
        // The object stays an edit cell and only its kind byte changes, so the drawing has to go
        // by the byte and not by the class.
        c->m_byKind = k.kind;
        c->m_crBack = RGB(255, 255, 255);
        c->m_crOblique45 = red;
        c->m_crOblique135 = blue;
        c->m_dwBorders = k.borders;
        c->DrawFrame(&r.dc);
        EXPECT_EQ(r.dc.GetPixel(k.x, k.y), k.expect);
    }
}

TEST_F(CellDraw, TextFlags)
{
    auto c = Cell(CRect(0, 0, 10, 10));
    struct Case
    {
        BYTE h, v;
        DWORD style;
        UINT expect;
    };
    // 0, 1 and 2 mean left, centre, right and top, middle, bottom. Left and top add no flag
    // because DT_LEFT and DT_TOP are 0. The single line flag is there unless the multi-line style
    // is set.
    const Case cases[] = {
        {0, 0, 0, DT_WORDBREAK | DT_SINGLELINE},
        {1, 1, 0, DT_WORDBREAK | DT_SINGLELINE | DT_CENTER | DT_VCENTER},
        {2, 2, CELLSTYLE_MULTILINE, DT_WORDBREAK | DT_RIGHT | DT_BOTTOM},
    };
    for (const Case& k : cases) {
        c->m_byHAlign = k.h;
        c->m_byVAlign = k.v;
        c->m_dwStyle = k.style;
        EXPECT_EQ(c->GetTextFormat(), k.expect);
    }
    // With contradictory flags centre wins over right and middle over bottom. The missing
    // DT_SINGLELINE is what turns the multi-line style on.
    c->SetTextFormat(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM);
    EXPECT_EQ(c->m_byHAlign, 1);
    EXPECT_EQ(c->m_byVAlign, 1);
    EXPECT_TRUE(c->m_dwStyle & CELLSTYLE_MULTILINE);
    c->SetTextFormat(DT_SINGLELINE | DT_RIGHT);
    EXPECT_EQ(c->m_byHAlign, 2);
    EXPECT_EQ(c->m_byVAlign, 0);
    EXPECT_FALSE(c->m_dwStyle & CELLSTYLE_MULTILINE);
    // The cell is right aligned at this point: the wrapped form ignores that, the single line form
    // carries it. DT_NOPREFIX keeps an ampersand in the text from becoming an underline.
    EXPECT_EQ(c->GetLabelFormat(TRUE), static_cast<UINT>(DT_WORDBREAK));
    EXPECT_EQ(c->GetLabelFormat(FALSE), static_cast<UINT>(DT_NOPREFIX | DT_SINGLELINE | DT_RIGHT));
}

TEST_F(CellDraw, MultiLineTextIsPlacedVertically)
{
    RecordingDC r;
    auto c = Cell(CRect(0, 0, 100, 60));
    CFont font;
    font.CreateFontIndirect(&c->m_lfFont);
    r.dc.SelectObject(&font);
    CRect calc(0, 10, 100, 60);
    // DrawText honours DT_VCENTER only together with DT_SINGLELINE, so wrapped text has to be
    // measured and moved by the cell. The height depends on the font, hence it is measured here
    // with the same font and context. For a height of 16 in the 50 available, the text would run
    // from 10 + 17 = 27 to 43.
    r.dc.DrawText("ab", &calc, DT_WORDBREAK | DT_CALCRECT);
    const int h = calc.Height();
    // Drops the measuring call made above, so that the record holds only what DrawCellText does.
    r.dc.ClearRecord();
    c->DrawCellText(&r.dc, "ab", CRect(0, 10, 100, 60), DT_WORDBREAK | DT_VCENTER);
    ASSERT_FALSE(r.dc.GetRecord().empty());
    const std::string& last = r.dc.GetRecord().back();
    char expect[64];
    std::snprintf(expect, sizeof expect, "DrawText 0,%d 100,%d", 10 + (50 - h) / 2, 10 + (50 - h) / 2 + h);
    // Searching backwards from position 0 can match only at the start, so this compares the call
    // and its rectangle and ignores the rest of the entry.
    EXPECT_EQ(last.rfind(expect, 0), 0u) << last;
}

TEST_F(CellDraw, DesignTexts)
{
    auto c = Cell(CRect(0, 0, 10, 10));
    c->m_sName = "A1";
    c->m_nOrder = 7;
    c->m_nMinLength = 2;
    c->m_nMaxLength = 30;
    c->m_sMask = "999";
    c->m_sContent = "内容";
    c->m_dwOptions |= CELLOPT_READONLY;
    c->m_nPrintOffsetY = -4;
    c->m_fPrintRatioX = 1.5f;
    struct Case
    {
        WORD option;
        const char* expect;
    };
    // Editable is the reverse of the read-only option, hence FALSE here. A whole ratio is shown
    // without decimals, and a number that is no known option, 77, falls back to the content.
    const Case cases[] = {{DO_NAME, "A1"}, {DO_ORDER, "7"}, {DO_LENGTH, "(2,30)"}, {DO_MASK, "999"}, {DO_EDITABLE, "FALSE"}, {DO_RUNCODE, "TRUE"}, {DO_PRINTBORDER, "TRUE"}, {DO_OFFSETY, "-4"}, {DO_RATIOX, "1.5"}, {DO_RATIOY, "1"}, {77, "内容"}};
    for (const Case& k : cases)
        EXPECT_EQ(c->GetDesignText(k.option), k.expect) << k.option;
}

TEST_F(CellDraw, PrintedFrameAndTransform)
{
    CFormWindow w;
    CTableCtrl& ctrl = *w.ctrl;
    ctrl.m_fScaleX = ctrl.m_fScaleY = 2.0f;
    ctrl.m_nScaledOffsetX = 5;
    ctrl.m_nScaledOffsetY = 7;
    ctrl.m_wMetricX = ctrl.m_wCurMetricX = 100;
    ctrl.m_wMetricY = 100;
    ctrl.m_wCurMetricY = 50;  // the form was made on a screen twice as coarse
    CEditCell* c = w.AddEdit("A", CRect(10, 10, 60, 40));
    c->m_nPrintOffsetX = 3;
    c->m_nPrintOffsetY = 3;
    float fx, fy;
    int nx, ny;
    // The cell's own offset is scaled by the screen metrics and not by the print factor: 3 × 100 /
    // 100 = 3 across and 3 × 100 / 50 = 6 down. The control's offsets 5 and 7 are added unscaled.
    c->GetPrintTransform(&fx, &fy, &nx, &ny);
    EXPECT_FLOAT_EQ(fx, 2.0f);
    EXPECT_EQ(nx, 3 + 5);
    EXPECT_EQ(ny, 6 + 7);
    // Each side is multiplied by the factor and then moved: 10 × 2 + 8 = 28 and 60 × 2 + 8 = 128
    // across, 10 × 2 + 13 = 33 and 40 × 2 + 13 = 93 down.
    EXPECT_TRUE(c->PrintDeviceRect(fx, fy, nx, ny) == CRect(28, 33, 128, 93));
    // Left width 1 at factor 2: a band 2 device units, then 4 logical wide.
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(200, 120));
    c->m_dwBorders = 0x10;
    c->m_crLeft = RGB(255, 0, 0);
    c->PrintFrame(&dc, &dc, fx, fy, nx, ny);
    const auto& rec = dc.GetRecord();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0], "FillRect 28,33 32,93");
}

TEST_F(CellDraw, EditCellsPicture)
{
    CFormWindow w(460, 250);
    struct Row
    {
        const char* name;
        BYTE type;
        const char* content;
        DWORD style;
        DWORD borders;
        bool b3D;
        const char* mask;
    };
    const Row rows[] = {
        {"文本", CELLTYPE_TEXT, "普通文本 ABC", CELLSTYLE_AUTOHSCROLL, 0x1111, false, ""},
        {"整数", CELLTYPE_INTEGER, "12345", 0, 0x1111, false, ""},
        {"千分", CELLTYPE_FLOAT, "1234567.5", CELLSTYLE_THOUSANDS, 0x1111, false, ""},
        {"货币形", CELLTYPE_FLOAT, "-1234.5", CELLSTYLE_CURRENCY, 0x1111, false, "￥"},
        {"日期", CELLTYPE_DATE, "2003-5-7", 0, 0x1111, false, "YY年M月D日"},
        {"时间", CELLTYPE_TIME, "2003-5-7 14:05:09", 0, 0x1111, false, ""},
        {"日期时间", CELLTYPE_DATETIME, "2003-5-7 9:05:00", 0, 0x1111, false, "YY-M-D H:T"},
        {"密码", CELLTYPE_TEXT, "secret", CELLSTYLE_PASSWORD, 0x1111, false, ""},
        {"斜线", CELLTYPE_TEXT, "", 0, 0x311111, false, ""},
        {"立体", CELLTYPE_TEXT, "3D 边框", 0, 0x4444, true, ""},
    };
    int i = 0;
    for (const Row& row : rows) {
        const int col = i % 2, line = i / 2;
        CEditCell* c = w.AddEdit(row.name, CRect(10 + col * 220, 10 + line * 46, 220 + col * 220, 50 + line * 46), row.type, row.content);
        c->m_dwStyle = row.style;
        c->m_dwBorders = row.borders;
        c->m_sMask = row.mask;
        c->m_byVAlign = 1;
        c->m_crOblique45 = RGB(200, 0, 0);
        c->m_crOblique135 = RGB(0, 0, 200);
        c->m_crLeft = c->m_crTop = c->m_crRight = c->m_crBottom = row.b3D ? RGB(0, 64, 128) : RGB(0, 0, 0);
        if (row.b3D)
            c->m_dwOptions |= CELLOPT_3D;
        ++i;
    }
    w.ctrl->Invalidate();
    EXPECT_TRUE(mx::ui::test::RenderToPng(w.Hwnd(), OutPath("FormEditCells.png").c_str()));

    // The same cells printed to a PDF page at 600 dpi.
    const std::string pdf = OutPath("FormEditCells.pdf");
    CDC dc;
    ASSERT_TRUE(dc.CreatePdfDC(pdf.c_str(), nullptr, 600));
    // The form prints in 0.1 mm: cell pixels go through the screen's
    // conversion, so the page shows the cells at their screen size.
    dc.SetMapMode(MM_LOMETRIC);
    // In the 0.1 mm units set above, 60 is a margin of 6 mm.
    w.ctrl->m_nScaledOffsetX = w.ctrl->m_nScaledOffsetY = 60;
    DOCINFO di{};
    di.cbSize = sizeof di;
    di.lpszDocName = "cells";
    ASSERT_GT(dc.StartDoc(&di), 0);
    dc.StartPage();
    for (CTableCell* c : w.ctrl->m_layout.m_cells)
        c->Print(&dc);
    dc.EndPage();
    dc.EndDoc();
    dc.DeleteDC();
    // Looked at only after the document is ended and the context deleted. It proves that the file
    // can be opened, not what is on the page.
    EXPECT_TRUE(std::ifstream(pdf).good());
}
