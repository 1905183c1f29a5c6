// Guards the tool tip against a tip shown off its tools, left up after the
// pointer left the tool or a button was pressed, showing a text it was not
// given, or showing while inactive or for a deleted tool.
#include "ToolTipCtrl.h"
#include "UiApp.h"
#include "UiTestSupport.h"

namespace {

class ToolTip : public CUiTest
{
protected:
    // A move (or another mouse message) at a point of the owner's client area.
    static MSG At(CWnd& w, UINT message, int x, int y)
    {
        MSG m{};
        m.hwnd = w.m_hWnd;
        m.message = message;
        m.lParam = MAKELPARAM(x, y);
        return m;
    }
};

TEST_F(ToolTip, ShowsEachToolsTextOverItAndHidesOffItOrOnAPress)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&owner));
    const CRect left(0, 0, 100, 100), right(150, 0, 300, 100);
    ASSERT_TRUE(tip.AddTool(&owner, "左边", &left, 1));
    ASSERT_TRUE(tip.AddTool(&owner, "右边", &right, 2));
    EXPECT_EQ(2, tip.GetToolCount());
    EXPECT_FALSE(tip.IsWindowVisible());

    const struct
    {
        UINT message;
        int x, y;
        const char* shown;
    } steps[] = {
        {WM_MOUSEMOVE, 10, 10, "左边"},
        {WM_MOUSEMOVE, 20, 30, "左边"},
        {WM_MOUSEMOVE, 120, 10, ""},
        {WM_MOUSEMOVE, 160, 50, "右边"},
        {WM_LBUTTONDOWN, 160, 50, ""},
        {WM_MOUSEMOVE, 10, 150, ""},
        {WM_MOUSEMOVE, 50, 50, "左边"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
        MSG m = At(owner, s.message, s.x, s.y);
        tip.RelayEvent(&m);
        EXPECT_STREQ(s.shown, tip.ShownText().GetString());
        EXPECT_EQ(*s.shown != 0, tip.IsWindowVisible() != FALSE);
    }
    // Shown beside the pointer, below it.
    CRect rc;
    tip.GetWindowRect(&rc);
    EXPECT_EQ(150, rc.left);
    EXPECT_GT(rc.top, 150);

    // The pointer leaving the tool while the tip holds the mouse hides it.
    CPoint off(120, 10);
    owner.ClientToScreen(&off);
    tip.ScreenToClient(&off);
    tip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(off.x, off.y));
    EXPECT_FALSE(tip.IsWindowVisible());

    // New text, a deleted tool, an inactive tip.
    tip.UpdateTipText("左边区域", &owner, 1);
    MSG m = At(owner, WM_MOUSEMOVE, 10, 10);
    tip.RelayEvent(&m);
    EXPECT_STREQ("左边区域", tip.ShownText().GetString());
    tip.Activate(FALSE);
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.RelayEvent(&m);
    EXPECT_STREQ("", tip.ShownText().GetString());
    tip.Activate(TRUE);
    tip.DelTool(&owner, 1);
    EXPECT_EQ(1, tip.GetToolCount());
    tip.RelayEvent(&m);
    EXPECT_FALSE(tip.IsWindowVisible());
    owner.DestroyWindow();
}

// A tool of a whole window counts its children's messages too.
TEST_F(ToolTip, AWholeWindowToolTakesItsChildrensMoves)
{
    CWnd owner, child;
    ASSERT_TRUE(owner.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(child.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, owner.m_hWnd, nullptr));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&owner));
    ASSERT_TRUE(tip.AddTool(&owner, "用鼠标单击后可修改单元格内容!"));
    MSG m = At(child, WM_MOUSEMOVE, 5, 5);
    tip.RelayEvent(&m);
    EXPECT_STREQ("用鼠标单击后可修改单元格内容!", tip.ShownText().GetString());
    owner.DestroyWindow();
    tip.RelayEvent(&m);
    EXPECT_FALSE(tip.IsWindowVisible());
}

}  // namespace
