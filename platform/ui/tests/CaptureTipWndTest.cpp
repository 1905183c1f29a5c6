// Guards the popup tip every tip derives from: a tip that does not hold the
// mouse while shown, keeps it after the mouse leaves its area, swallows a
// key instead of passing it to its owner, or passes a press on as a press
// at another place.
#include "CaptureTipWnd.h"
#include "UiApp.h"
#include "UiTestSupport.h"

namespace {

// A tip shown over the owner's rectangle, as the grid's and form's are.
class CTestTip : public CCaptureTipWnd
{
public:
    CTestTip() { RegisterTipClass("MxTestTip", 0, TRUE); }
    BOOL Create(CWnd* pOwner) { return CreateTip("MxTestTip", pOwner); }
    void ShowOver(const CRect& rcScreen, const CString& text)
    {
        m_rcStay.SetRect(-1, -1, rcScreen.Width() + 1, rcScreen.Height() + 1);
        const CSize size = MeasureText(text, nullptr);
        Open(text, CRect(0, 0, size.cx + 4, size.cy), DT_SINGLELINE, rcScreen);
    }
};

// The owner: keeps what reaches it.
class COwner : public CWnd
{
public:
    std::vector<UINT> messages;
    LPARAM lastPoint = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCHITTEST)
            return HTCLIENT;
        if (message == WM_KEYDOWN || message == WM_LBUTTONDOWN) {
            messages.push_back(message);
            lastPoint = lParam;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CaptureTip : public CUiTest
{
};

TEST_F(CaptureTip, HoldsTheMouseAndPassesKeysAndPressesOn)
{
    COwner owner;
    ASSERT_TRUE(owner.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr));
    owner.SetFocus();
    CTestTip tip;
    ASSERT_TRUE(tip.Create(&owner));
    EXPECT_FALSE(tip.IsWindowVisible());

    tip.ShowOver(CRect(120, 120, 220, 140), "提示");
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(::GetCapture(), tip.m_hWnd);
    // A key goes to the owner unchanged and closes the tip.
    MSG key{tip.m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
    EXPECT_TRUE(tip.PreTranslateMessage(&key));
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);
    mx::ui::PumpMessages();
    EXPECT_EQ(owner.messages, std::vector<UINT>{WM_KEYDOWN});

    // A press inside closes the tip and reaches the owner at that point.
    owner.messages.clear();
    tip.ShowOver(CRect(120, 120, 220, 140), "提示");
    tip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    EXPECT_FALSE(tip.IsWindowVisible());
    mx::ui::PumpMessages();
    ASSERT_EQ(owner.messages, std::vector<UINT>{WM_LBUTTONDOWN});
    // The tip's client area starts inside its one-pixel border.
    EXPECT_EQ(GET_X_LPARAM(owner.lastPoint), 31);  // 120 + 1 + 10 - 100
    EXPECT_EQ(GET_Y_LPARAM(owner.lastPoint), 26);

    // Leaving the area closes it and gives the mouse back.
    tip.ShowOver(CRect(120, 120, 220, 140), "提示");
    tip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 30));
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);
    tip.DestroyWindow();
    owner.DestroyWindow();
}

}  // namespace
