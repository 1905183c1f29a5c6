// Guards the file dialog's preview pane: a picture fitted and never
// enlarged with its scale label, text files shown from their first 511
// bytes with zero bytes as ".", a broken picture shown as text, a missing
// file refused.
#include <gtest/gtest.h>

#include <string>

#include "DC.h"
#include "FilePreviewWnd.h"
#include "MxFile.h"
#include "UiTestSupport.h"

namespace {

// A JPEG file of w x h pixels written by the picture holder.
std::string JpegFile(const char* name, int w, int h)
{
    CPictureData pic;
    std::string bmp(54 + size_t(w) * 3 * size_t(h) + size_t(h) * ((4 - (w * 3) % 4) % 4), '\0');
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bmp[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, uint32_t(bmp.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(w), 4);
    put(22, uint32_t(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (size_t i = 54; i < bmp.size(); i += 3)
        bmp[i] = char(0x80);
    EXPECT_TRUE(pic.LoadFromMemory(bmp.data(), bmp.size(), 1));
    const std::string path = TmpPath(name);
    EXPECT_TRUE(pic.SaveJpegFile(path.c_str(), 75, TRUE));
    return path;
}

class StoreFilePreview : public CUiTest
{
protected:
    CFilePreviewWnd wnd;
};

TEST_F(StoreFilePreview, PicturesFitWithoutEnlarging)
{
    struct
    {
        int w, h;
        CRect client;
        CRect drawn;
        const char* label;
    } cases[] = {
        {400, 200, CRect(0, 0, 200, 220), CRect(0, 50, 200, 150), "显示比例: 50/100"},
        {100, 50, CRect(0, 0, 200, 220), CRect(50, 75, 150, 125), "显示比例: 100/100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        ASSERT_TRUE(wnd.LoadPreview(JpegFile("p.jpg", c.w, c.h).c_str()));
        ASSERT_TRUE(wnd.HasPicture());
        EXPECT_EQ(wnd.FitPicture(c.client).rcPicture, c.drawn);
        EXPECT_EQ(wnd.ScaleLabel(c.client).str(), c.label);
    }
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(200, 220));
    wnd.Draw(dc, CRect(0, 0, 200, 220));
}

TEST_F(StoreFilePreview, OtherFilesShowTheirStartAsText)
{
    const std::string text = TmpPath("a.txt");
    ASSERT_TRUE(mx::WriteFile(text.c_str(), std::string("ab\0cd", 5) + std::string(600, 'x')));
    ASSERT_TRUE(wnd.LoadPreview(text.c_str()));
    EXPECT_FALSE(wnd.HasPicture());
    EXPECT_EQ(std::string(wnd.GetText()), "ab.cd" + std::string(506, 'x'));

    const std::string broken = TmpPath("broken.bmp");
    ASSERT_TRUE(mx::WriteFile(broken.c_str(), std::string("BM") + std::string(30, '\0')));
    ASSERT_TRUE(wnd.LoadPreview(broken.c_str()));
    EXPECT_FALSE(wnd.HasPicture());
    EXPECT_EQ(std::string(wnd.GetText()).substr(0, 4), "BM..");

    EXPECT_FALSE(wnd.LoadPreview(TmpPath("missing.txt").c_str()));
}

}  // namespace
