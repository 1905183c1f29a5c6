// Guards the drawing calls painted controls build on: a scroll arrow that
// points the wrong way or does not move when pushed, a push button whose
// edge does not sink, DrawTextEx ignoring its tab length or margins, and
// 24-bit device-independent rows drawn upside down, with red and blue
// swapped or from the wrong source rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DC.h"
#include "UiTestSupport.h"

namespace {

class FrameDraw : public ::testing::Test
{
protected:
    CDC dc;
    CBitmap bmp;
    void SetUp() override
    {
        EnsureUiApp();
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 64, 64));
        dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 64, 64, RGB(255, 255, 255));
    }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y) & 0xFFFFFF; }
    // The rows of the rectangle that hold arrow-coloured pixels, and their widths.
    std::vector<int> Widths(const CRect& rc, bool rows)
    {
        std::vector<int> out;
        const COLORREF ink = GetSysColor(COLOR_BTNTEXT) & 0xFFFFFF;
        for (int a = rows ? rc.top : rc.left; a < (rows ? rc.bottom : rc.right); ++a) {
            int n = 0;
            for (int b = rows ? rc.left : rc.top; b < (rows ? rc.right : rc.bottom); ++b)
                n += (rows ? At(b, a) : At(a, b)) == ink;
            if (n)
                out.push_back(n);
        }
        return out;
    }
};

TEST_F(FrameDraw, ScrollArrowsPointTheirWayAndMoveWhenPushed)
{
    const struct
    {
        UINT dir;
        bool rows;      // strips counted along rows (up, down) or columns
        bool widening;  // the strips grow away from the tip
    } cases[] = {
        {DFCS_SCROLLUP, true, true},
        {DFCS_SCROLLDOWN, true, false},
        {DFCS_SCROLLLEFT, false, true},
        {DFCS_SCROLLRIGHT, false, false},
    };
    for (const auto& c : cases) {
        CRect rc(0, 0, 16, 16);
        ASSERT_TRUE(dc.DrawFrameControl(rc, DFC_SCROLL, c.dir));
        const std::vector<int> w = Widths(rc, c.rows);
        ASSERT_GE(w.size(), 3u) << c.dir;
        EXPECT_EQ(w.front() < w.back(), c.widening) << c.dir;
        EXPECT_EQ(At(0, 0), GetSysColor(COLOR_3DLIGHT) & 0xFFFFFF) << "raised edge " << c.dir;

        // Pushed: the same arrow one pixel right and down, on a flat frame.
        std::vector<CPoint> before;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (At(x, y) == (GetSysColor(COLOR_BTNTEXT) & 0xFFFFFF))
                    before.push_back(CPoint(x, y));
        ASSERT_TRUE(dc.DrawFrameControl(rc, DFC_SCROLL, c.dir | DFCS_PUSHED));
        for (const CPoint& p : before)
            EXPECT_EQ(At(p.x + 1, p.y + 1), GetSysColor(COLOR_BTNTEXT) & 0xFFFFFF) << c.dir;
        EXPECT_EQ(At(0, 0), GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
    }
}

TEST_F(FrameDraw, PushButtonAndSizeGrip)
{
    CRect rc(0, 0, 30, 20);
    ASSERT_TRUE(dc.DrawFrameControl(rc, DFC_BUTTON, DFCS_BUTTONPUSH));
    const COLORREF raisedTopLeft = At(0, 0), raisedBottomRight = At(29, 19);
    EXPECT_EQ(At(15, 10), GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
    ASSERT_TRUE(dc.DrawFrameControl(rc, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED));
    EXPECT_NE(At(0, 0), raisedTopLeft);
    EXPECT_NE(At(29, 19), raisedBottomRight);
    EXPECT_EQ(At(15, 10), GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);

    CRect grip(30, 30, 46, 46);
    ASSERT_TRUE(dc.DrawFrameControl(grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP));
    int strokes = 0;
    for (int i = 0; i < 16; ++i)
        strokes += At(30 + i, 45) != (GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
    EXPECT_GT(strokes, 0);                                         // strokes on the bottom row
    EXPECT_EQ(At(31, 31), GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);  // none in the far corner
    EXPECT_FALSE(dc.DrawFrameControl(rc, DFC_CAPTION, 0));
}

TEST_F(FrameDraw, DrawTextExTabsAndMargins)
{
    CDC rec;
    ASSERT_TRUE(rec.CreateRecordingDC(200, 50));
    const struct
    {
        const char* text;
        int tab, left, right;
        UINT fmt;
        std::string line;
    } cases[] = {
        {"a\tb", 4, 0, 0, DT_EXPANDTABS, "DrawText 0,0 200,20 0 \"a   b\""},
        {"ab\tc\td", 3, 0, 0, DT_EXPANDTABS, "DrawText 0,0 200,20 0 \"ab c  d\""},
        {"中\tx", 4, 0, 0, DT_EXPANDTABS, "DrawText 0,0 200,20 0 \"中  x\""},  // two columns taken
        {"a\tb", 0, 0, 0, DT_EXPANDTABS, "DrawText 0,0 200,20 0 \"a       b\""},
        {"a\tb", 4, 0, 0, 0, "DrawText 0,0 200,20 0 \"a\tb\""},
        {"abc", 4, 10, 20, DT_RIGHT, "DrawText 10,0 180,20 2 \"abc\""},
    };
    for (const auto& c : cases) {
        rec.ClearRecord();
        std::string text = c.text;
        CRect rc(0, 0, 200, 20);
        DRAWTEXTPARAMS p{sizeof(DRAWTEXTPARAMS), c.tab, c.left, c.right, 0};
        rec.DrawTextEx(text.data(), -1, rc, c.fmt, &p);
        ASSERT_EQ(rec.GetRecord().size(), 1u) << c.text;
        EXPECT_EQ(rec.GetRecord()[0], c.line);
        EXPECT_EQ(p.uiLengthDrawn, text.size());
    }
}

// A 3 x 2 picture, bottom-up rows of 12 bytes (9 and 3 padding), blue
// green red: bottom row red, green, blue; top row white, black, grey.
TEST_F(FrameDraw, StretchDIBitsOfBottomUpRows)
{
    const BYTE bits[24] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 7, 7, 7, 255, 255, 255, 0, 0, 0, 128, 128, 128, 7, 7, 7};
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 3;
    bmi.bmiHeader.biHeight = 2;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    EXPECT_EQ(dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY), 2);
    const COLORREF top[3] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128)};
    const COLORREF bottom[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(At(x, 0), top[x]) << x;
        EXPECT_EQ(At(x, 1), bottom[x]) << x;
    }
    // Doubled: every source pixel covers 2 x 2.
    EXPECT_EQ(dc.StretchDIBits(10, 10, 6, 4, 0, 0, 3, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(At(11, 11), top[0]);
    EXPECT_EQ(At(15, 13), bottom[2]);
    // The source y counts from the bottom: y 0 height 1 is the bottom row.
    EXPECT_EQ(dc.StretchDIBits(20, 20, 3, 1, 0, 0, 3, 1, bits, &bmi, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(At(20, 20), bottom[0]);
    EXPECT_EQ(dc.StretchDIBits(20, 21, 1, 1, 2, 1, 1, 1, bits, &bmi, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(At(20, 21), top[2]);
    // Other depths and empty sizes draw nothing.
    bmi.bmiHeader.biBitCount = 32;
    EXPECT_EQ(dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY), 0);
    bmi.bmiHeader.biBitCount = 24;
    EXPECT_EQ(dc.StretchDIBits(0, 0, 0, 2, 0, 0, 3, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY), 0);
}

}  // namespace
