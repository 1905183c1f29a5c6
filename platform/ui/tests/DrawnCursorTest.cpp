// Guards cursors drawn in code against a picture that LoadCursor cannot find
// by its module's id, a module that takes another module's cursor before
// its own, pixels read wrongly or past the picture, and SetCursor losing
// which cursor is current.
#include "DC.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

class DrawnCursor : public CUiTest
{
};

const char* const kArrow[] = {"X  ", "XoX", "XXX"};
const char* const kBar[] = {"oXo", "oXo"};

TEST_F(DrawnCursor, LoadedByModuleAndIdWithItsPictureAndHotSpot)
{
    static const char modA = 0, modB = 0;
    HINSTANCE a = reinterpret_cast<HINSTANCE>(const_cast<char*>(&modA));
    HINSTANCE b = reinterpret_cast<HINSTANCE>(const_cast<char*>(&modB));
    mx::ui::AddCursorPicture(a, 4001, kArrow, 3, POINT{1, 1});
    mx::ui::AddCursorPicture(b, 4001, kBar, 2, POINT{1, 0});
    HCURSOR ha = LoadCursor(a, MAKEINTRESOURCE(4001));
    HCURSOR hb = LoadCursor(b, MAKEINTRESOURCE(4001));
    ASSERT_NE(ha, nullptr);
    ASSERT_NE(hb, nullptr);
    EXPECT_NE(ha, hb);  // each module its own picture
    static const char modC = 0;
    EXPECT_EQ(LoadCursor(reinterpret_cast<HINSTANCE>(const_cast<char*>(&modC)), MAKEINTRESOURCE(4001)), ha);
    EXPECT_EQ(LoadCursor(a, MAKEINTRESOURCE(4002)), nullptr);

    SIZE size{};
    POINT hot{};
    ASSERT_TRUE(mx::ui::GetCursorPicture(hb, &size, &hot));
    EXPECT_EQ(size.cx, 3);
    EXPECT_EQ(size.cy, 2);
    EXPECT_EQ(hot.x, 1);
    EXPECT_FALSE(mx::ui::GetCursorPicture(LoadCursor(nullptr, IDC_ARROW), &size, &hot));

    struct Pixel
    {
        int x, y;
        COLORREF expected;
    } pixels[] = {{0, 0, RGB(0, 0, 0)}, {1, 0, CLR_INVALID}, {1, 1, RGB(255, 255, 255)}, {2, 2, RGB(0, 0, 0)}, {3, 0, CLR_INVALID}, {0, 3, CLR_INVALID}, {-1, 0, CLR_INVALID}};
    for (const Pixel& p : pixels)
        EXPECT_EQ(mx::ui::GetCursorPixel(ha, p.x, p.y), p.expected) << p.x << "," << p.y;

    // Registering again replaces the picture under the same handle.
    mx::ui::AddCursorPicture(a, 4001, kBar, 2, POINT{0, 0});
    EXPECT_EQ(LoadCursor(a, MAKEINTRESOURCE(4001)), ha);
    EXPECT_EQ(mx::ui::GetCursorPixel(ha, 0, 0), RGB(255, 255, 255));

    HCURSOR before = SetCursor(hb);
    EXPECT_EQ(GetCursor(), hb);
    SetCursor(before);
    EXPECT_EQ(GetCursor(), before);
}

}  // namespace

namespace {

// Guards cursors made from pictures: the clear colour must stay clear, dark
// pixels black and light ones white, at the picture's size and hot spot.
TEST_F(DrawnCursor, MadeFromAPaintedPicture)
{
    static const char mod = 0;
    HINSTANCE m = reinterpret_cast<HINSTANCE>(const_cast<char*>(&mod));
    const COLORREF clear = RGB(0, 128, 128);
    ASSERT_TRUE(mx::ui::AddCursorPainter(m, 4101, 8, 6, clear, POINT{4, 3}, [](CDC& dc, int, int) {
        dc.FillSolidRect(0, 0, 4, 6, RGB(20, 20, 20));
        dc.FillSolidRect(4, 0, 2, 6, RGB(230, 230, 230));
    }));
    HCURSOR h = LoadCursor(m, MAKEINTRESOURCE(4101));
    ASSERT_NE(h, nullptr);
    SIZE size{};
    POINT hot{};
    ASSERT_TRUE(mx::ui::GetCursorPicture(h, &size, &hot));
    EXPECT_EQ(size.cx, 8);
    EXPECT_EQ(size.cy, 6);
    EXPECT_EQ(hot.x, 4);
    EXPECT_EQ(hot.y, 3);
    EXPECT_EQ(mx::ui::GetCursorPixel(h, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(mx::ui::GetCursorPixel(h, 5, 5), RGB(255, 255, 255));
    EXPECT_EQ(mx::ui::GetCursorPixel(h, 7, 2), CLR_INVALID);  // the clear colour

    EXPECT_FALSE(mx::ui::AddCursorPainter(m, 4102, 0, 6, clear, POINT{0, 0}, [](CDC&, int, int) {}));
    EXPECT_FALSE(mx::ui::AddCursorFromBitmap(m, 4103, nullptr, clear, POINT{0, 0}));
    EXPECT_EQ(LoadCursor(m, MAKEINTRESOURCE(4103)), nullptr);
}

}  // namespace
