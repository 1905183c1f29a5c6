// Guards against an application object that loses its name or exit code, runs
// its loop when initialisation refused, or outlives its main window, and a
// display change that reaches the wrong windows or leaves the old size.
#include "WinApp.h"

#include "UiTestSupport.h"

#include <vector>

namespace {

// A window that records the display changes it is told about.
class CRecorder : public CWnd
{
public:
    std::vector<LPARAM> m_changes;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DISPLAYCHANGE)
            m_changes.push_back(lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CScriptedApp : public CWinApp
{
public:
    using CWinApp::CWinApp;
    BOOL m_bInit = FALSE;
    std::vector<const char*> m_steps;
    CWnd m_main;
    BOOL InitInstance() override
    {
        m_steps.push_back("init");
        if (m_bInit) {
            m_main.CreateEx(0, "STATIC", "main", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr);
            m_pMainWnd = &m_main;
            ::PostMessage(m_main.m_hWnd, WM_CLOSE, 0, 0);  // the user closes it soon
        }
        return m_bInit;
    }
    int Run() override
    {
        m_steps.push_back("run");
        return CWinApp::Run();
    }
    int ExitInstance() override
    {
        m_steps.push_back("exit");
        return m_bInit ? 7 : 3;
    }
};

class WinApp : public CUiTest
{
};

TEST_F(WinApp, NameCaptionAndTheProgramsLife)
{
    {
        CWinApp plain;
        EXPECT_STREQ(plain.m_pszAppName, "PlatformUiTest");  // the program's own name
        EXPECT_EQ(AfxGetApp(), &plain);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);

    struct Case
    {
        BOOL init;
        std::vector<const char*> steps;
        int code;
    } cases[] = {
        {FALSE, {"init", "exit"}, 3},
        {TRUE, {"init", "run", "exit"}, 7},
    };
    for (const Case& c : cases) {
        CScriptedApp app("账务处理");
        app.m_bInit = c.init;
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        AfxMessageBox("提示");
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(std::string(boxes.Boxes()[0].caption), "账务处理");

        EXPECT_EQ(AfxWinMain(app, 0, nullptr), c.code);
        ASSERT_EQ(app.m_steps.size(), c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_STREQ(app.m_steps[i], c.steps[i]);
        if (c.init) {
            EXPECT_FALSE(::IsWindow(app.m_main.m_hWnd)) << "Run returns once the main window is gone";
        }
    }
}

TEST_F(WinApp, DisplayChangeReachesTopLevelWindowsWithTheNewSize)
{
    CRecorder top, child;
    ASSERT_TRUE(top.CreateEx(0, "STATIC", "top", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(child.CreateEx(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, top.m_hWnd, nullptr));
    mx::ui::test::SetScreenSize(800, 600);
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN), 600);
    mx::ui::test::SetScreenSize(0, 0);
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_EQ(top.m_changes, (std::vector<LPARAM>{MAKELPARAM(800, 600), MAKELPARAM(1024, 768)}));
    EXPECT_TRUE(child.m_changes.empty());
    top.DestroyWindow();
}

}  // namespace

namespace {

// An application whose filter takes F2 and counts what it saw.
class CFilterApp : public CWinApp
{
public:
    int m_nSeen = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN)
            return CWinApp::PreTranslateMessage(pMsg);
        ++m_nSeen;
        return pMsg->wParam == VK_F2 ? TRUE : CWinApp::PreTranslateMessage(pMsg);
    }
};

// A window whose own filter counts the keys that reach it.
class CFilterWnd : public CWnd
{
public:
    int m_nKeys = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            ++m_nKeys;
        return FALSE;
    }
};

}  // namespace

TEST(WinAppFilter, ApplicationFilterSeesEveryKeyBeforeTheWindowChain)
{
    EnsureUiApp();
    CFilterApp app;
    CFilterWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "filter", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    mx::ui::test::PressKey(w.m_hWnd, VK_F2);
    EXPECT_EQ(app.m_nSeen, 1);
    EXPECT_EQ(w.m_nKeys, 0) << "consumed by the application";
    mx::ui::test::PressKey(w.m_hWnd, VK_F3);
    EXPECT_EQ(app.m_nSeen, 2);
    EXPECT_EQ(w.m_nKeys, 1) << "the base walks the window chain";
    w.DestroyWindow();
}
