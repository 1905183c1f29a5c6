// Guards the single-instance raise against a second copy that starts
// beside the first, raises a window of another title, waits forever on a
// first copy that does not answer, or a first copy whose ended run still
// keeps later starts out, or that keeps out a copy of another login session
// (another display).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "FirstCopy.h"
#include "MxSharedLock.h"
#include "UiTestSupport.h"
#include "Wnd.h"

namespace {

const char kChildEnv[] = "MX_FIRSTCOPY_CHILD";

LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

// A later copy of the program: this test program running the disabled child
// case, which asks for the title and ends with the answer + 10.
int SecondCopy(const std::string& mutex, const std::string& title, const std::string& display = "")
{
    const int status = RunCaseAsLaterCopy("FirstCopyChild.DISABLED_AsksTheFirstCopy",
                                          std::string(kChildEnv) + "=" + mutex + "\t" + title + "\t" + display);
    return status < 0 ? status : status - 10;
}

class FirstCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        WNDCLASS wc{0, &PlainProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "MxFirstCopyMain"};
        RegisterClass(&wc);
        m_mutex = "MxFirstCopyTest." + std::to_string(getpid());
    }
    void TearDown() override { mx::ui::ReleaseFirstCopy(); }
    std::string m_mutex;
};

}  // namespace

TEST(FirstCopyChild, DISABLED_AsksTheFirstCopy)
{
    const char* spec = std::getenv(kChildEnv);
    ASSERT_NE(spec, nullptr);
    const std::string s = spec;
    const size_t tab = s.find('\t'), tab2 = s.find('\t', tab + 1);
    // Another session: its own display.
    if (tab2 + 1 < s.size())
        setenv("WAYLAND_DISPLAY", s.substr(tab2 + 1).c_str(), 1);
    const int r = mx::ui::TakeFirstCopy(s.substr(0, tab).c_str(), s.substr(tab + 1, tab2 - tab - 1).c_str());
    std::_Exit(r + 10);
}

TEST_F(FirstCopy, TheSecondCopyRaisesTheFirstsWindowOfItsTitleOnly)
{
    HWND main = CreateWindowEx(0, "MxFirstCopyMain", "甲 系统管理", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                               200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(main));
    ASSERT_EQ(mx::ui::FIRSTCOPY_FIRST, mx::ui::TakeFirstCopy(m_mutex.c_str(), "甲 系统管理"));
    ShowWindow(main, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(main));
    // Another title is not ours: the window stays as it is.
    EXPECT_EQ(mx::ui::FIRSTCOPY_NOWINDOW, SecondCopy(m_mutex, "甲 系统管理 "));
    EXPECT_TRUE(IsIconic(main));
    EXPECT_EQ(mx::ui::FIRSTCOPY_RAISED, SecondCopy(m_mutex, "甲 系统管理"));
    EXPECT_FALSE(IsIconic(main));
    EXPECT_TRUE(IsWindowVisible(main));
    // Once the first copy ended its run, the next start is the first again.
    mx::ui::ReleaseFirstCopy();
    EXPECT_EQ(mx::ui::FIRSTCOPY_FIRST, SecondCopy(m_mutex, "甲 系统管理"));
    DestroyWindow(main);
}

TEST_F(FirstCopy, AHolderThatDoesNotListenIsNoAnswerNotAWait)
{
    // The mutex taken as a copy still starting takes it, before it listens.
    HANDLE held = CreateMutex(nullptr, TRUE, mx::ui::SessionMutexName(m_mutex.c_str()).c_str());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(mx::ui::FIRSTCOPY_NOANSWER, SecondCopy(m_mutex, "乙"));
    ReleaseMutex(held);
    CloseHandle(held);
}

TEST_F(FirstCopy, AnotherLoginSessionHasAFirstCopyOfItsOwn)
{
    HWND main = CreateWindowEx(0, "MxFirstCopyMain", "丙 系统管理", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                               200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(mx::ui::FIRSTCOPY_FIRST, mx::ui::TakeFirstCopy(m_mutex.c_str(), "丙 系统管理"));
    // The same session raises the first copy; another display starts its own.
    EXPECT_EQ(mx::ui::FIRSTCOPY_RAISED, SecondCopy(m_mutex, "丙 系统管理"));
    EXPECT_EQ(mx::ui::FIRSTCOPY_FIRST, SecondCopy(m_mutex, "丙 系统管理", "corvenda-test-session-2"));
    DestroyWindow(main);
}
