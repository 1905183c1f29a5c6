// Guards against a window that keeps the mouse while it is disabled, so that
// a modal dialog opened from a click never gets its own clicks.
#include "UiTestSupport.h"

namespace {

class Capture : public CUiTest
{
};

TEST_F(Capture, DisablingTheHolderOrItsParentReleasesTheMouse)
{
    struct Case
    {
        const char* what;
        bool child;  // the capture is held by a child of the disabled window
    } cases[] = {{"the window itself", false}, {"a child", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd top, child, other;
        ASSERT_TRUE(top.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(child.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top.m_hWnd, nullptr));
        ASSERT_TRUE(other.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
        CWnd& holder = c.child ? child : top;
        holder.SetCapture();
        other.EnableWindow(FALSE);  // another window's state changes nothing
        EXPECT_EQ(::GetCapture(), holder.m_hWnd);
        top.EnableWindow(FALSE);
        EXPECT_EQ(::GetCapture(), nullptr);
        other.DestroyWindow();
        top.DestroyWindow();
    }
}

}  // namespace
