// Guards the single input steps of the test layer against messages that
// skip the filters, lose the buttons or modifier keys held, a cursor that
// does not follow the pointer, and modifier keys that GetKeyState ignores.
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;

// Notes every mouse and key message it gets, and which ones its filter saw.
class CNoteWnd : public CWnd
{
public:
    std::vector<std::string> notes;
    int filtered = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // WM_CHAR lies in this range too, so a typed character counts once for its key press and
        // once more for itself. Mouse messages are not counted.
        if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
            ++filtered;
        // FALSE lets the message go on to WindowProc; TRUE would swallow it and no note would be
        // made.
        return FALSE;
    }

protected:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        const char* name = m == WM_LBUTTONDOWN     ? "down"
                           : m == WM_LBUTTONUP     ? "up"
                           : m == WM_LBUTTONDBLCLK ? "dbl"
                           : m == WM_MOUSEMOVE     ? "move"
                           : m == WM_KEYDOWN       ? "keydown"
                           : m == WM_KEYUP         ? "keyup"
                           : m == WM_CHAR          ? "char"
                                                   : nullptr;
        if (name) {
            // Key notes hold only wParam, the key or character code. Mouse notes hold the MK_
            // flags and the client position, as in "down 9 1,2".
            if (m >= WM_KEYFIRST && m <= WM_KEYLAST)
                notes.push_back(std::string(name) + " " + std::to_string(w));
            else
                notes.push_back(std::string(name) + " " + std::to_string(w) + " " + std::to_string(GET_X_LPARAM(l)) +
                                "," + std::to_string(GET_Y_LPARAM(l)));
        }
        return CWnd::WindowProc(m, w, l);
    }
};

class InputSteps : public CUiTest
{
protected:
    void TearDown() override
    {
        // Held keys outlast the window: the mouse test ends with Ctrl down, and the key test
        // begins by expecting it up.
        t::HoldKeys(0);
        CUiTest::TearDown();
    }
};

TEST_F(InputSteps, MouseStepsCarryButtonsAndModifiersAndMoveTheCursor)
{
    CNoteWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 10, 20, 200, 100, nullptr, nullptr));
    t::MouseDown(w.m_hWnd, 5, 6);
    t::MouseMoveTo(w.m_hWnd, 30, 40, MK_LBUTTON | MK_SHIFT);
    POINT pt{};
    GetCursorPos(&pt);
    // GetCursorPos answers in screen coordinates, and the window does not sit at the screen's
    // origin.
    w.ScreenToClient(&pt);
    EXPECT_EQ(pt.x, 30);
    EXPECT_EQ(pt.y, 40);
    t::MouseUp(w.m_hWnd, 31, 41);
    t::MouseDoubleDown(w.m_hWnd, 7, 8);
    t::HoldKeys(MK_CONTROL);
    t::MouseDown(w.m_hWnd, 1, 2);
    // The flags add up: 5 is MK_LBUTTON 1 plus MK_SHIFT 4, and 9 is MK_LBUTTON 1 plus MK_CONTROL
    // 8. The release carries 0 because the button is already up.
    const std::vector<std::string> expected = {
        "down 1 5,6",
        "move 5 30,40",
        "up 0 31,41",
        "dbl 1 7,8",
        "down 9 1,2",
    };
    // Moves with no button or key held are left out of the comparison; "move 5 30,40" stays.
    std::vector<std::string> clicks;
    for (const std::string& n : w.notes)
        if (n.rfind("move 0", 0) != 0)
            clicks.push_back(n);
    EXPECT_EQ(clicks, expected);
    w.DestroyWindow();
}

TEST_F(InputSteps, HeldKeysReachGetKeyStateAndKeysPassTheFilters)
{
    // GetKeyState sets the high bit of its SHORT for a key that is down, so down reads as
    // negative.
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    t::HoldKeys(MK_CONTROL | MK_SHIFT);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_MENU), 0);

    CNoteWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    w.SetFocus();
    t::KeyDown(w.m_hWnd, '1');  // with Ctrl held a digit types no character
    t::KeyUp(w.m_hWnd, '1');
    t::HoldKeys(0);
    t::KeyUp(w.m_hWnd, VK_CONTROL);
    t::KeyDown(w.m_hWnd, 'A');
    // Without Shift the A key, 65, types a small a, 97.
    const std::vector<std::string> expected = {"keydown 49", "keyup 49", "keyup 17", "keydown 65", "char 97"};
    EXPECT_EQ(w.notes, expected);
    // One for each note above, the character included.
    EXPECT_EQ(w.filtered, 5);
    w.DestroyWindow();
}

}  // namespace
