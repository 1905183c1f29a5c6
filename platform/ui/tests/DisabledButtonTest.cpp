// Guards against a disabled push button drawn as an enabled one: the text
// colour a parent answers for its buttons (WM_CTLCOLORBTN) is the colour of
// the enabled text, and a disabled button keeps the greyed text.
#include <QtGui/QImage>

#include <algorithm>

#include "MxCodePage.h"
#include "MxWinUser.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace {

// The darkest grey of a picture of the window (0 black, 255 white).
int Darkest(HWND h, const char* png)
{
    const std::string path = OutPath(png);
    EXPECT_TRUE(mx::ui::test::RenderToPng(h, path.c_str()));
    QImage img(QString::fromUtf8(mx::ToUtf8(path).c_str()));
    EXPECT_FALSE(img.isNull());
    int darkest = 255;
    // Inside the button's frame: the text only.
    for (int y = 4; y < img.height() - 4; ++y)
        for (int x = 4; x < img.width() - 4; ++x)
            darkest = std::min(darkest, qGray(img.pixel(x, y)));
    return darkest;
}

}  // namespace

TEST(DisabledButton, DrawsItsTextGreyed)
{
    EnsureUiApp();
    HWND parent = CreateWindowEx(0, "#32770", "buttons", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 260, 120, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent);
    HWND on = CreateWindowEx(0, "BUTTON", "< Back", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 100, 26, parent,
                             nullptr, nullptr, nullptr);
    HWND off = CreateWindowEx(0, "BUTTON", "< Back", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON, 120, 10, 100,
                              26, parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(on && off);
    const int enabled = Darkest(on, "button-enabled.png");
    const int disabled = Darkest(off, "button-disabled.png");
    EXPECT_LT(enabled, 60) << "the enabled text is dark";
    EXPECT_GT(disabled, enabled + 60) << "the disabled text is drawn as the enabled";
    // Enabled later: dark again; disabled again: grey again.
    EnableWindow(off, TRUE);
    EXPECT_LT(Darkest(off, "button-reenabled.png"), 60);
    EnableWindow(off, FALSE);
    EXPECT_GT(Darkest(off, "button-redisabled.png"), enabled + 60);
    DestroyWindow(parent);
}
