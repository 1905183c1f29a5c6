// Guards the file dialog's preview pane: a picture fitted and never
// enlarged with its scale label, text files shown from their first 511
// bytes with zero bytes as ".", a broken picture shown as text, a missing
// file refused.
#include <gtest/gtest.h>

#include <string>

#include "DC.h"
#include "FilePreviewWnd.h"
#include "MxFile.h"
#include "PreviewPictures.h"
#include "UiTestSupport.h"

namespace {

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
