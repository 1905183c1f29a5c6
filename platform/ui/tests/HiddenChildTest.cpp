// Guards against a child window made without WS_VISIBLE (a hidden field of
// a dialog template) appearing on the screen when its parent is shown.
#include <QtGui/QImage>

#include "MxCodePage.h"
#include "MxWinUser.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace {

// Whether the black rectangle's middle is black in a picture of the parent.
bool BlackShown(HWND hParent, const char* png)
{
    const std::string path = OutPath(png);
    EXPECT_TRUE(mx::ui::test::RenderToPng(hParent, path.c_str()));
    QImage img(QString::fromUtf8(mx::ToUtf8(path).c_str()));
    EXPECT_FALSE(img.isNull());
    // The client area sits inside the frame; the rectangle fills most of it.
    return qGray(img.pixel(img.width() / 2, img.height() / 2 + 10)) < 40;
}

}  // namespace

TEST(HiddenChild, StaysHiddenUntilShown)
{
    EnsureUiApp();
    HWND parent = CreateWindowEx(0, "#32770", "hidden", WS_POPUP | WS_CAPTION, 10, 10, 200, 150, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(parent);
    HWND child = CreateWindowEx(0, "STATIC", "", WS_CHILD | SS_BLACKRECT, 0, 0, 400, 400, parent, nullptr, nullptr,
                                nullptr);
    ASSERT_TRUE(child);
    ShowWindow(parent, SW_SHOW);
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_FALSE(BlackShown(parent, "hidden-child.png"));
    ShowWindow(child, SW_SHOW);
    EXPECT_TRUE(BlackShown(parent, "shown-child.png"));
    DestroyWindow(parent);
}
