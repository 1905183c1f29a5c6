// Guards against menus, the system menu, maximised-size limits and tray icons that drift from the window system's behaviour.
#include <cstdio>
#include <cstring>

#include "Menu.h"
#include "TrayIcon.h"
#include "UiTestSupport.h"
#include "Wnd.h"

namespace {

// Drives popup menus, the system menu, window limits and tray icons through a recording window,
// then compares its log or geometry with the expected result. Choices and clicks are supplied by
// test helpers; a choice is queued before the menu opens, and the message queue must be pumped
// before the log shows what was posted. The log belongs to the window object, so each test starts
// with an empty one. The last two tests cover drawing a menu to a picture and opening a menu entry
// with Alt and its mnemonic.
enum : UINT {
    ID_EDIT = 40100,
    ID_DELETE = 40101,
    WM_TRAY = WM_APP + 5,
};

// Handlers write to m_log in order of arrival, so a test can check both which messages came and
// how often.
class CMainWnd : public CWnd
{
public:
    std::vector<std::string> m_log;
    // Together with the position (10, 10) set in OnGetMinMaxInfo, this puts the maximised window
    // at 10, 10, 810, 610.
    POINT m_maxSize{800, 600};
    void OnEdit() { m_log.push_back("ID_EDIT"); }
    void OnGetMinMaxInfo(MINMAXINFO* mmi)
    {
        mmi->ptMaxSize = m_maxSize;
        mmi->ptMaxPosition = {10, 10};
    }
    // Both parameters go into the entry: a right button release on icon 1 is logged as "tray 1
    // 517", the number being WM_RBUTTONUP.
    LRESULT OnTray(WPARAM w, LPARAM l)
    {
        m_log.push_back("tray " + std::to_string(w) + " " + std::to_string(l));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWnd, CWnd)
ON_COMMAND(ID_EDIT, OnEdit)
ON_WM_GETMINMAXINFO()
ON_MESSAGE(WM_TRAY, OnTray)
END_MESSAGE_MAP()

class Menus : public ::testing::Test
{
protected:
    void SetUp() override { EnsureUiApp(); }
};

}  // namespace

TEST_F(Menus, PopupChoiceArrivesAsCommandAndItemsChangeAtRunTime)
{
    CMainWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "总账", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_EDIT, "修改(&E)");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_DELETE, "删除(&D)");
    EXPECT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_TRUE(menu.GetMenuState(ID_DELETE, MF_BYCOMMAND) & MF_GRAYED);
    menu.EnableMenuItem(ID_DELETE, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_FALSE(menu.GetMenuState(ID_DELETE, MF_BYCOMMAND) & MF_GRAYED);
    CString s;
    // Positions count from zero, so 1 is the separator, which takes a place in the count but has
    // no text.
    menu.GetMenuString(1, s, MF_BYPOSITION);
    EXPECT_TRUE(s.IsEmpty());
    menu.GetMenuString(ID_EDIT, s, MF_BYCOMMAND);
    EXPECT_STREQ(s, "修改(&E)");

    // The answer stands in for the user's choice and has to be queued before TrackPopupMenu asks
    // for it.
    mx::ui::test::QueuePopupMenuAnswer(ID_EDIT);
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 10, 10, &wnd));
    EXPECT_TRUE(wnd.m_log.empty());  // posted, not sent
    mx::ui::PumpMessages();
    EXPECT_EQ(wnd.m_log, (std::vector<std::string>{"ID_EDIT"}));
    mx::ui::test::QueuePopupMenuAnswer(ID_DELETE);
    // With TPM_RETURNCMD the chosen id is the return value itself, hence the casts from BOOL to
    // UINT. ID_DELETE has no entry in the message map, so only the return value can show the
    // choice.
    EXPECT_EQ(static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &wnd)), static_cast<UINT>(ID_DELETE));
    wnd.DestroyWindow();
}

// A command without a control (lParam 0) is a plain command whatever its
// high word; one from a control keeps its notification code and reaches no
// plain handler.
TEST_F(Menus, ACommandWithoutAControlIsPlainWhateverItsHighWord)
{
    CMainWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "总账", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
    CWnd button;
    ASSERT_TRUE(button.Create("BUTTON", "确定", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 60, 20), &wnd, 1001));
    // The notification code fills the high word of wParam: code 9 with ID_EDIT (40100) gives 9 *
    // 65536 + 40100 = 629924. Only the last case names a control in lParam, so it alone must leave
    // the log empty.
    const struct
    {
        WORD nCode;
        LPARAM lParam;
        bool bPlain;
    } cases[] = {
        {0, 0, true},
        {1, 0, true},
        {9, 0, true},
        {0xFFFF, 0, true},
        {9, reinterpret_cast<LPARAM>(button.m_hWnd), false},
    };
    for (const auto& c : cases) {
        // Without this the entries of earlier cases would add up and the expected size of 1 or 0
        // would not hold.
        wnd.m_log.clear();
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_EDIT, c.nCode), c.lParam);
        EXPECT_EQ(wnd.m_log.size(), c.bPlain ? 1u : 0u) << "code " << c.nCode;
    }
    wnd.DestroyWindow();
}

TEST_F(Menus, SystemMenuItemsAndMaximisedSizeFollowTheWindow)
{
    CMainWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "明细账", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 300, 200, nullptr, nullptr));
    CMenu* sys = wnd.GetSystemMenu(FALSE);
    ASSERT_NE(sys, nullptr);
    // GetMenuState reports an item it cannot find as -1, which is compared as UINT because the
    // result is unsigned.
    EXPECT_NE(sys->GetMenuState(SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    sys->RemoveMenu(SC_MAXIMIZE, MF_BYCOMMAND);
    sys->EnableMenuItem(SC_MOVE, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_EQ(sys->GetMenuState(SC_MAXIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
    // The menu is fetched a second time to show that the change stays with the window and not just
    // with the pointer held in sys.
    EXPECT_TRUE(wnd.GetSystemMenu(FALSE)->GetMenuState(SC_MOVE, MF_BYCOMMAND) & MF_GRAYED);
    // A revert discards the changed menu, so sys is not used from here on and the next line asks
    // for the menu again.
    wnd.GetSystemMenu(TRUE);  // revert
    EXPECT_NE(wnd.GetSystemMenu(FALSE)->GetMenuState(SC_MAXIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));

    // A double click on the caption maximises within the limits the window sets.
    wnd.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_TRUE(wnd.IsZoomed());
    CRect r;
    wnd.GetWindowRect(&r);
    // Left and top are the 10, 10 of ptMaxPosition; right is 10 + 800 and bottom 10 + 600.
    EXPECT_EQ(r, CRect(10, 10, 810, 610));
    wnd.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(wnd.IsZoomed());
    wnd.GetWindowRect(&r);
    // The second double click restores the rectangle from creation: 50 + 300 = 350 and 40 + 200 =
    // 240.
    EXPECT_EQ(r, CRect(50, 40, 350, 240));
    wnd.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(wnd.IsIconic());
    wnd.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    // SC_CLOSE has ended the window, so no DestroyWindow follows. IsWindow is false for a null
    // handle as well as for a destroyed one.
    EXPECT_FALSE(::IsWindow(wnd.m_hWnd));
}

TEST_F(Menus, TrayIconClicksComeBackAsTheCallbackMessage)
{
    CMainWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "服务器", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    // Window and icon id (1) together identify the icon in the later calls. The flags declare only
    // the callback message and the tip as valid, so the null icon is not read.
    NOTIFYICONDATA nid{sizeof(NOTIFYICONDATA), wnd.m_hWnd, 1, NIF_MESSAGE | NIF_TIP, WM_TRAY, nullptr, {}};
    std::strcpy(nid.szTip, "网关服务器正在运行");
    // A desktop without a notification area takes no icon.
    mx::ui::test::SetNotificationArea(0);
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &nid));
    EXPECT_FALSE(mx::ui::test::ClickTrayIcon(wnd.m_hWnd, 1, WM_RBUTTONUP));
    mx::ui::test::SetNotificationArea(1);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &nid));
    // The same window and id are already in the area, so a second add is refused.
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &nid));
    EXPECT_EQ(mx::ui::test::TrayIconTip(wnd.m_hWnd, 1), "网关服务器正在运行");
    // The click comes through the message queue, so the log is read only after PumpMessages.
    ASSERT_TRUE(mx::ui::test::ClickTrayIcon(wnd.m_hWnd, 1, WM_RBUTTONUP));
    mx::ui::PumpMessages();
    EXPECT_EQ(wnd.m_log, (std::vector<std::string>{"tray 1 " + std::to_string(WM_RBUTTONUP)}));
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &nid));
    EXPECT_FALSE(mx::ui::test::ClickTrayIcon(wnd.m_hWnd, 1, WM_LBUTTONUP));
    mx::ui::test::SetNotificationArea(-1);
    wnd.DestroyWindow();
}

TEST(MenuPicture, APopupRendersToAPictureAndAMissingMenuDoesNot)
{
    // This test has no Menus fixture and must start the application itself.
    EnsureUiApp();
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 1, "启动 (&S)");
    AppendMenu(popup, MF_STRING | MF_GRAYED, 2, "停止(&T)");
    const std::string path = OutPath("MenuPicture.png");
    // A picture left by an earlier run would otherwise let fopen succeed even if nothing had been
    // rendered.
    std::remove(path.c_str());
    EXPECT_TRUE(mx::ui::test::RenderMenuToPng(popup, path.c_str()));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char head[8] = {};
    EXPECT_EQ(std::fread(head, 1, 8, f), 8u);
    std::fclose(f);
    // A PNG file starts with byte 0x89 followed by the letters "PNG", so the 'P' is at index 1.
    EXPECT_EQ(head[1], 'P');  // a PNG signature
    DestroyMenu(popup);
    EXPECT_FALSE(mx::ui::test::RenderMenuToPng(popup, path.c_str()));
}

// A window's menu without a frame's menu bar (a dialog's) is reached with
// Alt and an entry's mnemonic: the entry's popup opens and the command
// chosen comes to the window; Alt with a letter no entry has does nothing.
TEST_F(Menus, AltWithAMnemonicOpensTheEntryOfAWindowsMenu)
{
    CMainWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "银行代发", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    CMenu bar, file;
    ASSERT_TRUE(bar.CreateMenu());
    ASSERT_TRUE(file.CreatePopupMenu());
    file.AppendMenu(MF_STRING, ID_EDIT, "数据输出(&O)");
    // Detach hands the popup to the bar, which destroys it along with itself; without it the CMenu
    // file would destroy the same handle again.
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "文件(&F)");
    ASSERT_TRUE(wnd.SetMenu(&bar));
    // The answer is the zero-based position of the entry, or -1 for none, and a lower-case letter
    // matches the "&F".
    EXPECT_EQ(0, MenuMnemonicEntry(bar.m_hMenu, 'f'));
    EXPECT_EQ(-1, MenuMnemonicEntry(bar.m_hMenu, 'x'));
    wnd.SetFocus();
    mx::ui::test::QueuePopupMenuAnswer(ID_EDIT);
    // Alt stays held across both letters. F opens the popup and takes the queued answer; X matches
    // no entry, so the log ends with one command.
    mx::ui::test::HoldKeys(MK_ALT);
    mx::ui::test::KeyDown(wnd.m_hWnd, 'F');
    mx::ui::test::KeyUp(wnd.m_hWnd, 'F');
    mx::ui::test::KeyDown(wnd.m_hWnd, 'X');
    mx::ui::test::KeyUp(wnd.m_hWnd, 'X');
    mx::ui::test::HoldKeys(0);
    mx::ui::PumpMessages();
    EXPECT_EQ(wnd.m_log, (std::vector<std::string>{"ID_EDIT"}));
    // A window destroys the menu attached to it. Taking the bar off first leaves the CMenu object
    // as its only owner.
    wnd.SetMenu(nullptr);
    wnd.DestroyWindow();
}
