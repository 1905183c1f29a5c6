// Guards the cells' drawing against what made them hard to read: the combo's
// drop button and group mark, the button's caption and its printed face, a
// wide diagonal on screen and on paper, the printed tick's orientation,
// the money cell's caret after the control regains the focus and its
// header wider than one box.
#include <gtest/gtest.h>

#include <memory>

#include "ButtonCell.h"
#include "CheckCell.h"
#include "ComboCell.h"
#include "FormTestSupport.h"
#include "MoneyCell.h"
#include "UiTest.h"

namespace {

COLORREF PixelAt(CDC& dc, int x, int y) { return dc.GetPixel(x, y) & 0xFFFFFF; }

// Logical units count up the page here, as on a printer in MM_LOMETRIC.
struct PaperDC
{
    CDC dc;
    PaperDC()
    {
        EXPECT_TRUE(dc.CreateRecordingDC(240, 120));
        CRect all(0, 0, 240, 120);
        dc.FillSolidRect(&all, RGB(255, 255, 255));
        dc.SetMapMode(MM_LOMETRIC);
    }
    // Pixels are read in device units.
    CDC& Device()
    {
        dc.SetMapMode(MM_TEXT);
        return dc;
    }
};

}  // namespace

class CellFixDraw : public CUiTest
{
};

TEST_F(CellFixDraw, ComboButtonFaceIsNotTheMarkColour)
{
    // A new combo and one made from an edit cell (whose diagonal colour is
    // the window text) both show a grey face with the black mark on it.
    auto fresh = std::make_unique<CComboCell>(nullptr, 1, "", CRect(10, 10, 110, 40));
    CEditCell edit(nullptr, 2, "", CRect(10, 10, 110, 40));
    edit.m_crOblique45 = edit.m_crOblique135 = RGB(0, 0, 0);
    std::unique_ptr<CTableCell> converted(CTableCell::ConvertKind(edit, CELLKIND_COMBO, 0));
    ASSERT_TRUE(converted);
    for (CTableCell* c : {static_cast<CTableCell*>(fresh.get()), converted.get()}) {
        auto* combo = static_cast<CComboCell*>(c);
        combo->m_dwStyle |= COMBOSTYLE_BUTTON | COMBOSTYLE_GROUPMARK;
        combo->m_crOblique135 = RGB(0, 0, 0);
        CDC dc;
        ASSERT_TRUE(dc.CreateRecordingDC(120, 60));
        combo->DrawFrame(&dc);
        combo->Draw(&dc);
        const CRect R = [&] { CRect r = combo->GetContentRect(); r.DeflateRect(1, 1); return r; }();
        const int mx = R.right - 9, my = (R.bottom - R.top) / 2 + R.top + 2;
        const COLORREF face = PixelAt(dc, R.right - 4, R.top + 3);
        EXPECT_EQ(face, ::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
        EXPECT_EQ(PixelAt(dc, mx, my), 0u);            // the mark's tip row
        EXPECT_EQ(PixelAt(dc, mx + 3, my - 3), 0u);    // its widest row
        EXPECT_EQ(PixelAt(dc, mx + 3, my + 1), face);  // beside it the face
    }
}

TEST_F(CellFixDraw, NewButtonCaptionIsCentredInButtonText)
{
    CButtonCell b(nullptr, 1, "按钮", CRect(0, 0, 80, 30));
    EXPECT_EQ(b.m_byHAlign, 1);
    EXPECT_EQ(b.m_crText, ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_TRUE(b.GetTextFormat() & DT_CENTER);
}

TEST_F(CellFixDraw, PrintedButtonShowsItsFace)
{
    struct Case
    {
        const char* name;
        BOOL flat;
        COLORREF upperEdge, lowerEdge;
    } cases[] = {{"raised", FALSE, 0xECECEC, 0x6C6C6C}, {"flat", TRUE, 0x7C7C7C, 0x7C7C7C}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CButtonCell b(nullptr, 1, "", CRect(20, 20, 120, 60));
        b.m_dwBorders = 0;
        b.m_bFlat = k.flat;
        b.m_dwPrint = CELLPRINT_CONTENT;
        PaperDC paper;
        b.Print(&paper.dc);
        CDC& page = paper.Device();
        // The face fills the cell; its upper edge is the light one of a
        // raised button although y counts up on paper.
        EXPECT_EQ(PixelAt(page, 70, 40), 0xACACACu);
        int top = -1, bottom = -1;
        for (int y = 10; y < 70; ++y)
            if (PixelAt(page, 70, y) != 0xFFFFFF) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        ASSERT_GE(top, 0);
        EXPECT_EQ(PixelAt(page, 70, top), k.upperEdge);
        EXPECT_EQ(PixelAt(page, 70, bottom), k.lowerEdge);
    }
}

TEST_F(CellFixDraw, WideDiagonalIsSolidOnScreenAndPaper)
{
    // A shallow cell: a band cut 3 pixels along the edges would measure
    // well under a pixel across.
    CEditCell c(nullptr, 1, "", CRect(10, 10, 190, 48));
    c.m_crBack = RGB(255, 255, 255);
    c.m_dwBorders = 0x300000;  // 135° width 3, no sides
    c.m_crOblique135 = RGB(0, 0, 200);
    c.m_dwPrint = CELLPRINT_BORDER;
    auto thickness = [](CDC& dc, int x) {
        int n = 0;
        for (int y = 0; y < 60; ++y)
            if (PixelAt(dc, x, y) == RGB(0, 0, 200))
                ++n;
        return n;
    };
    CDC screen;
    ASSERT_TRUE(screen.CreateRecordingDC(200, 60));
    c.DrawFrame(&screen);
    PaperDC paper;
    c.Print(&paper.dc);
    CDC& page = paper.Device();
    for (int x : {30, 60, 100, 140, 170}) {
        SCOPED_TRACE(x);
        // 3 pixels across the band measure 3 down a column of this shallow
        // diagonal (a run of 3 along the edges gave 0 or 1).
        EXPECT_GE(thickness(screen, x), 3);
        EXPECT_GE(thickness(page, x), 3);
    }
}

TEST_F(CellFixDraw, PrintedTickStandsUpright)
{
    CCheckCell c(nullptr, 1, "", CRect(10, 10, 110, 50));
    c.m_dwBorders = 0;
    c.m_dwStyle = 2 | CHECKSTYLE_CHECKED;  // tick
    c.m_crText = RGB(0, 0, 0);
    c.m_dwPrint = CELLPRINT_CHECK;
    PaperDC paper;
    c.Print(&paper.dc);
    CDC& page = paper.Device();
    // Inside the 14-pixel box at (12, 23): the tick's lowest point on the
    // page is its foot, left of the box's middle; upside down it would be
    // the end of the long stroke at the right.
    int lowestX = -1, lowestY = -1;
    for (int x = 15; x < 24; ++x)
        for (int y = 25; y < 35; ++y)
            if (PixelAt(page, x, y) == 0 && y > lowestY) {
                lowestY = y;
                lowestX = x;
            }
    ASSERT_GE(lowestX, 0);
    EXPECT_LT(lowestX, 19);
}

TEST_F(CellFixDraw, MoneyCaretBackWhenTheControlRegainsFocus)
{
    formtest::CFormWindow w;
    auto* m = new CMoneyCell(w.ctrl, w.ctrl->NextCellId(), "", CRect(10, 10, 131, 40));
    m->m_sName = "M1";
    w.ctrl->AddCell(m);
    w.ctrl->EnterRunMode();
    ASSERT_TRUE(w.ctrl->ChangeFocus(m));
    // Another window took the program's one caret meanwhile.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
    ::CreateCaret(other.m_hWnd, nullptr, 1, 10);
    ::SetCaretPos(3, 4);
    w.ctrl->SendMessage(WM_SETFOCUS, 0, 0);
    POINT caret{0, 0};
    ASSERT_TRUE(::GetCaretPos(&caret));
    EXPECT_EQ(caret.x, m->m_rcCaret.left);
    EXPECT_EQ(caret.y, m->m_rcCaret.top);
    EXPECT_TRUE(m->m_bCaret);
    other.DestroyWindow();
}

TEST_F(CellFixDraw, MoneyHeaderWiderThanItsBoxRunsLeftWhole)
{
    // "RMB" heads 1000.00 in a twelve-box cell: the header ends at its box,
    // left of the first digit, and its first letter lies two boxes further left.
    CMoneyCell m(nullptr, 1, "", CRect(0, 0, 241, 30));
    m.SetColumns(12);
    m.Measure();
    ASSERT_TRUE(m.SetContent("RMB", CCO_DEFAULT));
    ASSERT_TRUE(m.SetContent("1000", CCO_NORMAL));
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(260, 40));
    CRect all(0, 0, 260, 40);
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    m.Draw(&dc);
    const CRect content = m.GetContentRect();
    const int header = 2 + 4;  // two decimals, four integer digits
    auto inkIn = [&](int k) {
        int l = 0, r = 0;
        CMoneyDigits::DigitBox(content.left, content.right, m.GetColumns(), k, &l, &r);
        int ink = 0;
        for (int x = l + 1; x < r - 1; ++x)
            for (int y = content.top + 2; y < content.bottom - 2; ++y)
                ink += PixelAt(dc, x, y) != RGB(255, 255, 255) ? 1 : 0;
        return ink;
    };
    EXPECT_GT(inkIn(0), 0);  // a digit
    EXPECT_GT(inkIn(header), 0);
    EXPECT_GT(inkIn(header + 1), 0);  // the letters left of the header's box
    EXPECT_EQ(inkIn(header + 4), 0);  // and nothing beyond them
}
