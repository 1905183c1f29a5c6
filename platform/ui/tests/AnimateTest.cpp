// Guards the animation control against an animation that never advances,
// plays past its last repeat, keeps playing after a stop or a close, opens
// an id nobody registered, or draws a frame other than the current one.
#include <vector>

#include "AnimateCtrl.h"
#include "DC.h"
#include "UiTestSupport.h"

namespace {

const UINT kAnim = 7131;

std::vector<int>* g_painted = nullptr;
std::vector<WPARAM>* g_commands = nullptr;

void Register()
{
    mx::ui::AnimationData a;
    a.nFrames = 4;
    a.cx = 20;
    a.cy = 10;
    a.nFrameMs = 5;
    a.paint = [](CDC& dc, int f, int cx, int cy) {
        if (g_painted)
            g_painted->push_back(f);
        dc.FillSolidRect(0, 0, cx * (f + 1) / 4, cy, RGB(0, 0, 255));
    };
    mx::ui::AddAnimation(nullptr, kAnim, a);
}

LRESULT ParentProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND && g_commands)
        g_commands->push_back(wp);
    return DefWindowProc(h, msg, wp, lp);
}

class Animate : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        Register();
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = &ParentProc;
            wc.lpszClassName = "MxAnimateParent";
            RegisterClass(&wc);
            registered = true;
        }
        g_commands = &commands;
        g_painted = &painted;
        parent = CreateWindowEx(0, "MxAnimateParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                nullptr, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(parent);
        g_commands = nullptr;
        g_painted = nullptr;
        CUiTest::TearDown();
    }
    HWND Make(DWORD style)
    {
        return CreateWindowEx(0, ANIMATE_CLASS, "", WS_CHILD | WS_VISIBLE | style, 5, 5, 60, 40, parent,
                              reinterpret_cast<HMENU>(77), nullptr, nullptr);
    }
    HWND parent = nullptr;
    std::vector<WPARAM> commands;
    std::vector<int> painted;
};

TEST_F(Animate, PlaysRepeatsAndStops)
{
    CAnimateCtrl anim;
    ASSERT_TRUE(anim.Create(ACS_CENTER, CRect(5, 5, 65, 45), CWnd::FromHandle(parent), 77));
    EXPECT_EQ(-1, mx::ui::AnimateFrame(anim.m_hWnd));
    EXPECT_FALSE(anim.Play(0, -1, 1));  // nothing open
    EXPECT_FALSE(anim.Open(9999));      // nobody registered it
    ASSERT_TRUE(anim.Open(kAnim));
    EXPECT_EQ(0, mx::ui::AnimateFrame(anim.m_hWnd));
    EXPECT_FALSE(anim.IsPlaying());

    // Two plays of frames 1..3, then it stops by itself and tells the parent.
    ASSERT_TRUE(anim.Play(1, 3, 2));
    EXPECT_TRUE(anim.IsPlaying());
    EXPECT_TRUE(mx::ui::PumpUntil([&] { return !anim.IsPlaying(); }, 5000));
    EXPECT_EQ(3, mx::ui::AnimateFrame(anim.m_hWnd));
    ASSERT_EQ(2u, commands.size());
    EXPECT_EQ(MAKEWPARAM(77, ACN_START), commands[0]);
    EXPECT_EQ(MAKEWPARAM(77, ACN_STOP), commands[1]);

    // Endless play runs until stopped; after the stop the frame stays.
    ASSERT_TRUE(anim.Play(0, -1, static_cast<UINT>(-1)));
    int seen = 0;
    int last = -1;
    EXPECT_TRUE(mx::ui::PumpUntil(
        [&] {
            const int f = mx::ui::AnimateFrame(anim.m_hWnd);
            if (f != last && f == 0 && last == 3)
                ++seen;  // wrapped round
            last = f;
            return seen >= 2;
        },
        5000));
    EXPECT_TRUE(anim.Stop());
    const int stopped = mx::ui::AnimateFrame(anim.m_hWnd);
    mx::ui::PumpUntil([] { return false; }, 40);
    EXPECT_EQ(stopped, mx::ui::AnimateFrame(anim.m_hWnd));
    EXPECT_FALSE(anim.IsPlaying());

    EXPECT_TRUE(anim.Seek(2));
    EXPECT_EQ(2, mx::ui::AnimateFrame(anim.m_hWnd));
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_FALSE(anim.Play(3, 1, 1));  // from past to

    ASSERT_TRUE(anim.Play(0, -1, static_cast<UINT>(-1)));
    EXPECT_TRUE(anim.Close());
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_EQ(-1, mx::ui::AnimateFrame(anim.m_hWnd));
    anim.DestroyWindow();
}

TEST_F(Animate, AutoplayAndPaintsTheCurrentFrame)
{
    HWND h = Make(ACS_AUTOPLAY);
    ASSERT_NE(nullptr, h);
    ASSERT_TRUE(SendMessage(h, ACM_OPEN, 0, kAnim));
    EXPECT_TRUE(SendMessage(h, ACM_ISPLAYING, 0, 0));
    RECT rc;
    GetWindowRect(h, &rc);
    EXPECT_EQ(20, rc.right - rc.left);  // without ACS_CENTER the control takes the frame's size
    EXPECT_EQ(10, rc.bottom - rc.top);
    SendMessage(h, ACM_STOP, 0, 0);
    SendMessage(h, ACM_PLAY, 1, MAKELONG(2, 2));
    painted.clear();
    const std::string png = OutPath("animate_frame2.png");
    ASSERT_TRUE(mx::ui::test::RenderToPng(parent, png.c_str()));
    ASSERT_FALSE(painted.empty());
    for (int f : painted)
        EXPECT_EQ(2, f);
    DestroyWindow(h);  // destroying a playing control leaves no timer behind
    EXPECT_FALSE(IsWindow(h));
}

}  // namespace
