// Guards StretchBlt against mirroring a picture that only looks upside
// down in logical units: a mapping mode whose y grows upwards gives negative
// heights for an upright picture, while negative device extents mirror.
#include "DC.h"
#include "UiTestSupport.h"

namespace {

class StretchMirror : public CUiTest
{
};

TEST_F(StretchMirror, OnlyOpposedDeviceExtentsMirror)
{
    CDC src;
    ASSERT_TRUE(src.CreateCompatibleDC(nullptr));
    CBitmap sb;
    ASSERT_TRUE(sb.CreateCompatibleBitmap(&src, 10, 10));
    CBitmap* oldSrc = src.SelectObject(&sb);
    src.FillSolidRect(0, 0, 10, 10, RGB(255, 255, 255));
    src.FillSolidRect(0, 0, 5, 5, RGB(255, 0, 0));  // the top-left quarter

    struct Case
    {
        const char* what;
        int mode;
        int x, y, w, h;
        POINT red;    // device pixels that must be red
        POINT white;  // and white
    } cases[] = {
        {"upright in MM_TEXT", MM_TEXT, 0, 0, 96, 96, {10, 10}, {80, 80}},
        {"upright in MM_HIENGLISH", MM_HIENGLISH, 0, 0, 1000, -1000, {10, 10}, {10, 80}},
        {"mirrored sideways", MM_TEXT, 96, 0, -96, 96, {80, 10}, {10, 10}},
        {"mirrored upside down", MM_TEXT, 0, 96, 96, -96, {10, 80}, {10, 10}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CDC dst;
        ASSERT_TRUE(dst.CreateCompatibleDC(nullptr));
        CBitmap db;
        ASSERT_TRUE(db.CreateCompatibleBitmap(&dst, 96, 96));
        CBitmap* oldDst = dst.SelectObject(&db);
        dst.FillSolidRect(0, 0, 96, 96, RGB(0, 0, 0));
        dst.SetMapMode(k.mode);
        ASSERT_TRUE(dst.StretchBlt(k.x, k.y, k.w, k.h, &src, 0, 0, 10, 10, SRCCOPY));
        dst.SetMapMode(MM_TEXT);
        EXPECT_EQ(dst.GetPixel(k.red.x, k.red.y), RGB(255, 0, 0));
        EXPECT_EQ(dst.GetPixel(k.white.x, k.white.y), RGB(255, 255, 255));
        dst.SelectObject(oldDst);
    }
    src.SelectObject(oldSrc);
}

}  // namespace
