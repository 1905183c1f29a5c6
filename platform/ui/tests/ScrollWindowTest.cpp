// Guards against content scrolling that leaves child windows behind or
// moves them when only a part is scrolled, and scroll bars whose greyed
// state is lost or reported wrongly.
#include "UiTestSupport.h"

namespace {

// Checks scrolling and scroll bar state on a bare popup window that each test creates through the
// fixture and destroys at its end. One test scrolls a host with an edit control in it and measures
// the child in the host's client coordinates after every step. The other greys, enables and hides
// the host's own bars and reads each bar's state back separately.
class ScrollWindowTest : public CUiTest
{
protected:
    HWND MakeHost(DWORD style)
    {
        // The class name may be registered only once per process, so the flag is static and
        // outlives the fixture object that gtest builds anew for each test.
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{0, &DefWindowProc, 0, 0, nullptr, nullptr, nullptr, GetSysColorBrush(COLOR_WINDOW), nullptr, "MxTestScrollWnd"};
            RegisterClass(&wc);
            registered = true;
        }
        return CreateWindowEx(0, "MxTestScrollWnd", "", WS_POPUP | WS_VISIBLE | style, 0, 0, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
    }
};

RECT ChildPos(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    // Only the corner is converted to the parent's client area; width and height come from the
    // screen rectangle, so a change of size would show too.
    POINT tl{r.left, r.top};
    ScreenToClient(GetParent(child), &tl);
    return RECT{tl.x, tl.y, tl.x + r.right - r.left, tl.y + r.bottom - r.top};
}

TEST_F(ScrollWindowTest, ChildrenMoveWithTheWholeContentOnly)
{
    HWND h = MakeHost(0);
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 40, 50, 80, 20, h, reinterpret_cast<HMENU>(7), nullptr,
                               nullptr);
    ASSERT_NE(edit, nullptr);
    // The steps build on each other, so their order matters: from 40,50 the edit goes to 30,50,
    // then 30,25, stays there for the partial scroll, and returns to 40,50.
    const struct
    {
        int dx, dy;
        bool part;
        LONG left, top;
    } steps[] = {
        {-10, 0, false, 30, 50},
        {0, -25, false, 30, 25},
        {15, 5, true, 30, 25},  // a rectangle of the content: children stay
        {10, 25, false, 40, 50},
    };
    for (const auto& s : steps) {
        const RECT part{0, 0, 100, 100};
        EXPECT_TRUE(ScrollWindow(h, s.dx, s.dy, s.part ? &part : nullptr, nullptr));
        const RECT r = ChildPos(edit);
        EXPECT_EQ(r.left, s.left);
        EXPECT_EQ(r.top, s.top);
        EXPECT_EQ(r.right - r.left, 80);
    }
    EXPECT_FALSE(ScrollWindow(nullptr, 1, 1, nullptr, nullptr));
    DestroyWindow(h);
}

TEST_F(ScrollWindowTest, GreyedBarsAreReportedPerBar)
{
    HWND h = MakeHost(WS_HSCROLL | WS_VSCROLL);
    SCROLLBARINFO info{};
    auto state = [&](LONG id) {
        EXPECT_TRUE(GetScrollBarInfo(h, id, &info));
        // Element 0 is the state of the bar as a whole; the later ones describe its arrows, page
        // areas and thumb.
        return info.rgstate[0];
    };
    EXPECT_EQ(state(OBJID_HSCROLL), 0u);
    EXPECT_EQ(state(OBJID_VSCROLL), 0u);
    EXPECT_TRUE(EnableScrollBar(h, SB_BOTH, ESB_DISABLE_BOTH));
    EXPECT_EQ(state(OBJID_HSCROLL), static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE));
    EXPECT_EQ(state(OBJID_VSCROLL), static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE));
    CWnd* pWnd = CWnd::FromHandle(h);
    // Enabling one bar through the class must leave the other greyed.
    EXPECT_TRUE(pWnd->EnableScrollBar(SB_HORZ, ESB_ENABLE_BOTH));
    EXPECT_EQ(state(OBJID_HSCROLL), 0u);
    EXPECT_EQ(state(OBJID_VSCROLL), static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE));
    ShowScrollBar(h, SB_HORZ, FALSE);
    // Masked, because a hidden bar may carry other state bits as well.
    EXPECT_NE(state(OBJID_HSCROLL) & STATE_SYSTEM_INVISIBLE, 0u);
    EXPECT_FALSE(EnableScrollBar(h, 7, ESB_DISABLE_BOTH));
    EXPECT_FALSE(GetScrollBarInfo(h, 12, &info));
    EXPECT_EQ(GetSystemMetrics(SM_CXHTHUMB), 16);
    DestroyWindow(h);
}

}  // namespace
