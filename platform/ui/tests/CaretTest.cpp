// Guards the caret (a shown caret that never reaches the picture, one that
// stays after hiding or outlives its window, nested hide and show) and the
// test layer's typing of GB18030 text into a window without an edit child.
#include <QtGui/QImage>

#include "DC.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;

// Paints itself white and notes the characters it is typed.
class CPlainWnd : public CWnd
{
public:
    std::string chars;
    std::vector<UINT> keys;

protected:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        if (m == WM_PAINT) {
            CPaintDC dc(this);
            CRect rc;
            GetClientRect(&rc);
            dc.FillSolidRect(&rc, RGB(255, 255, 255));
            return 0;
        }
        if (m == WM_CHAR)
            chars += static_cast<char>(w);
        if (m == WM_KEYDOWN)
            keys.push_back(static_cast<UINT>(w));
        return CWnd::WindowProc(m, w, l);
    }
};

// The colour at a point of the window's picture.
QRgb PixelAt(HWND h, int x, int y)
{
    const std::string path = TmpPath("caret.png");
    EXPECT_TRUE(t::RenderToPng(h, path.c_str()));
    QImage img(QString::fromStdString(path));
    return img.pixel(x, y) & 0xFFFFFF;
}

}  // namespace

class CaretTest : public CUiTest
{
};

TEST_F(CaretTest, ShownCaretIsInThePicture)
{
    CPlainWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr));
    ASSERT_TRUE(::CreateCaret(w.m_hWnd, nullptr, 2, 12));
    ASSERT_TRUE(::SetCaretPos(20, 10));
    EXPECT_EQ(PixelAt(w.m_hWnd, 21, 15), 0xFFFFFFu) << "hidden until shown";
    ASSERT_TRUE(::ShowCaret(w.m_hWnd));
    EXPECT_EQ(PixelAt(w.m_hWnd, 21, 15), 0x000000u);
    EXPECT_EQ(PixelAt(w.m_hWnd, 22, 15), 0xFFFFFFu);
    POINT pt{};
    ASSERT_TRUE(::GetCaretPos(&pt));
    EXPECT_EQ(pt.x, 20);
    // Hides nest: two hides need two shows.
    ::HideCaret(w.m_hWnd);
    ::HideCaret(w.m_hWnd);
    ::ShowCaret(w.m_hWnd);
    EXPECT_EQ(PixelAt(w.m_hWnd, 21, 15), 0xFFFFFFu);
    ::ShowCaret(w.m_hWnd);
    w.SetCaretPos(CPoint(50, 30));
    EXPECT_EQ(PixelAt(w.m_hWnd, 21, 15), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(w.m_hWnd, 50, 31), 0x000000u);
    EXPECT_FALSE(::ShowCaret(w.m_hWnd)) << "already shown";
    ASSERT_TRUE(::DestroyCaret());
    EXPECT_EQ(PixelAt(w.m_hWnd, 50, 31), 0xFFFFFFu);
    EXPECT_FALSE(::GetCaretPos(&pt));
    EXPECT_FALSE(::ShowCaret(w.m_hWnd));
}

TEST_F(CaretTest, CaretBelongsToOneWindow)
{
    CPlainWnd a, b;
    ASSERT_TRUE(a.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr));
    ASSERT_TRUE(b.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 100, 0, 60, 40, nullptr, nullptr));
    a.CreateSolidCaret(3, 10);
    a.ShowCaret();
    EXPECT_FALSE(::HideCaret(b.m_hWnd));
    EXPECT_EQ(PixelAt(b.m_hWnd, 1, 5), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(a.m_hWnd, 1, 5), 0x000000u);
    // A new caret replaces the old one.
    b.CreateGrayCaret(3, 10);
    b.ShowCaret();
    EXPECT_EQ(PixelAt(a.m_hWnd, 1, 5), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(b.m_hWnd, 1, 5), 0x7F7F7Fu);
    b.DestroyWindow();
    POINT pt{};
    EXPECT_FALSE(::GetCaretPos(&pt)) << "the caret goes with its window";
    EXPECT_FALSE(::SetCaretPos(1, 1));
}

TEST_F(CaretTest, TypeCharsReachesAnyWindow)
{
    CPlainWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr));
    w.SetFocus();
    t::TypeChars(w.m_hWnd, "a1.中\x95\x32\x82\x36Z");
    EXPECT_EQ(w.chars, "a1.中\x95\x32\x82\x36Z");
    const std::vector<UINT> keys = {'A', '1', 'Z'};
    EXPECT_EQ(w.keys, keys);
}
