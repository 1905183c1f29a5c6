// Guards against message boxes a user cannot read as the program's: a
// window's box without a caption of its own is captioned with the
// application's name (a question is never "错误"), and a box is wide
// enough for its caption in the window manager's title bar.
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <functional>

#include "MxCodePage.h"
#include "UiTestSupport.h"
#include "UiMessageBoxLook.h"

namespace {

class MessageBoxCaption : public CUiTest
{
protected:
    void TearDown() override
    {
        mx::SetAppName("");
        CUiTest::TearDown();
    }
};

TEST_F(MessageBoxCaption, WindowBoxWithoutCaptionTakesTheApplicationsName)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "#32770", "指定科目", WS_POPUP | WS_CAPTION, CRect(0, 0, 300, 200), nullptr, 0));
    struct Case
    {
        const char* what;
        const char* appName;
        std::function<int()> show;
        const char* caption;
    } const cases[] = {
        {"window box, no caption", "Corvenda 总帐",
         [&] { return wnd.MessageBox("确定设置(1001)为现金总帐科目, (1002)为银行总帐科目吗?", nullptr, MB_OKCANCEL); },
         "Corvenda 总帐"},
        {"window box, its own caption", "Corvenda 总帐", [&] { return wnd.MessageBox("领用人不能为空!", "提示"); },
         "提示"},
        {"window box, no application name", "", [&] { return wnd.MessageBox("密码不能为空！"); }, "错误"},
        {"the bare call", "Corvenda 总帐", [&] { return ::MessageBox(wnd.m_hWnd, "密码不能为空！", nullptr, MB_OK); },
         "错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mx::SetAppName(c.appName);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        c.show();
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(CString(c.caption), boxes.Boxes()[0].caption);
    }
    wnd.DestroyWindow();
}

// A short text under a long caption: the box is as wide as the caption in
// a bold title font with room for a title bar's icon and three buttons.
TEST_F(MessageBoxCaption, BoxIsWideEnoughForItsCaption)
{
    const char* caption = "Corvenda Vesk 财务软件(网络版)总帐";
    const std::string path = OutPath("messagebox-long-caption.png");
    ASSERT_TRUE(mx::ui::test::RenderMessageBoxToPng("密码不能为空！", caption, MB_OK | MB_ICONERROR, path.c_str()));
    QImage shot(QString::fromStdString(path));
    ASSERT_FALSE(shot.isNull());
    QFont title = QApplication::font();
    title.setBold(true);
    const int captionWidth = QFontMetrics(title).horizontalAdvance(QString::fromUtf8(mx::ToUtf8(caption).c_str()));
    EXPECT_GE(shot.width(), captionWidth + 4 * 24) << "caption " << captionWidth << " px";
}

}  // namespace
