// Guards against an input-method selector that activates another entry than
// the one chosen, applies a stale index to a changed list, loses the
// description fallback, or stays visible while another application is active.
#include <gtest/gtest.h>

#include "ImeWnd.h"
#include "MxImeService.h"
#include "UiTestSupport.h"

namespace {

class CFakeImeService : public mx::ui::CInputMethodService
{
public:
    std::vector<mx::ui::CInputMethodInfo> methods;
    int active = 0;
    std::vector<int> activated;

    std::vector<mx::ui::CInputMethodInfo> List() override { return methods; }
    int ActiveIndex() override { return active; }
    bool Activate(int nIndex) override
    {
        if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= methods.size())
            return false;
        activated.push_back(nIndex);
        active = nIndex;
        return true;
    }
};

class ImeWnd : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        m_fake.methods = {{"pinyin", "拼音", ""}, {"plain", "", ""}, {"us", "英语", ""}};
        m_fake.active = 1;
        m_previous = mx::ui::SetInputMethodService(&m_fake);
    }
    void TearDown() override
    {
        mx::ui::SetInputMethodService(m_previous);
        CUiTest::TearDown();
    }

    // A click on the selector with the menu answered by the command.
    void Choose(CImeWnd& w, UINT nCommand)
    {
        mx::ui::test::QueuePopupMenuAnswer(nCommand);
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        mx::ui::PumpMessages();
    }

    CFakeImeService m_fake;
    mx::ui::CInputMethodService* m_previous = nullptr;
};

TEST_F(ImeWnd, MenuListsTheMethodsAndActivatesTheChosenOne)
{
    CImeWnd w;
    ASSERT_TRUE(w.Create(RGB(128, 128, 160), RGB(255, 255, 192)));
    CRect rc;
    w.GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(1024 - 18, 768 - 37, 1024 - 2, 768 - 21));

    Choose(w, 1024 + 2);
    EXPECT_EQ(w.m_saDescriptions, (std::vector<CString>{"拼音", "中文", "英语"})) << "no description reads 中文";
    EXPECT_EQ(w.m_nActive, 1);
    EXPECT_EQ(m_fake.activated, std::vector<int>{2});
    // The menu as the selector draws it: the active entry marked.
    EXPECT_TRUE(mx::ui::test::RenderMenuToPng(w.m_menu.m_hMenu, OutPath("ImeMenu.png").c_str(), w.m_hWnd));

    // Each row is 18 high and as wide as its text and the two icons.
    MEASUREITEMSTRUCT mis{ODT_MENU, 0, 1024, 0, 0, 0};
    w.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    EXPECT_EQ(mis.itemHeight, 18u);
    EXPECT_GT(mis.itemWidth, 32u);

    // The already active entry is activated again.
    Choose(w, 1024 + 2);
    EXPECT_EQ(m_fake.activated, (std::vector<int>{2, 2}));

    // The list shrinks between the click and the choice: the index is taken
    // against the list of the moment and ignored beyond it.
    mx::ui::test::QueuePopupMenuAnswer(1024 + 2);
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    m_fake.methods.resize(1);
    mx::ui::PumpMessages();
    EXPECT_EQ(m_fake.activated, (std::vector<int>{2, 2}));

    // Dismissing the menu activates nothing.
    Choose(w, 0);
    EXPECT_EQ(m_fake.activated.size(), 2u);
}

TEST_F(ImeWnd, ShownOnlyWhileTheApplicationIsActive)
{
    CImeWnd w;
    ASSERT_TRUE(w.Create(RGB(128, 128, 160), RGB(255, 255, 192)));
    EXPECT_TRUE(w.IsWindowVisible());
    w.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(w.IsWindowVisible());
    w.SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(w.IsWindowVisible());
    // Activation from another window remembers it; from none forgets it.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    w.SendMessage(WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(other.m_hWnd));
    EXPECT_EQ(w.m_hPrevious, other.m_hWnd);
    w.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(w.m_hPrevious, nullptr);
    other.DestroyWindow();
}

}  // namespace
