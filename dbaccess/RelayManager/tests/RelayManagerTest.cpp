// Guards the gateway manager against starting or stopping the wrong gateway
// (another data folder's, or none), a state at start-up that does not
// follow `Auto`, service answers read wrongly, settings saved past their
// checks, an attach that drops or overwrites a database it was told to keep
// or lets a bad name or archive through, and a client file that carries an
// engine password or is readable by others.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CommonDialogs.h"
#include "DbTestSupport.h"
#include "GatewayControl.h"
#include "GatewayPlace.h"
#include "LocalSql.h"
#include "LocalSqlDialect.h"
#include "MxClock.h"
#include "MxFile.h"
#include "MxMessageBox.h"
#include "MxNetServerRegOp.h"
#include "MxOs.h"
#include "MxProcess.h"
#include "MxProfile.h"
#include "MxRegistry.h"
#include "RelayManagerDlg.h"
#include "SQLDB.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UiTestSupport.h"
#include "ZStream.h"

namespace {

using namespace mx::ui::test;
using M = CRelayManagerDlg;
const char* const kKey = "SOFTWARE\\Corvenda\\RelayServer";

// A null value deletes the setting instead of storing an empty text, so a case can tell a missing
// setting from an empty one. The stored length counts the terminating null: "8480" is written as 5
// bytes.
void SetValue(const char* name, const char* value)
{
    HKEY key = nullptr;
    ASSERT_EQ(0, RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    if (value)
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(std::strlen(value) + 1));
    else
        RegDeleteValue(key, name);
    RegCloseKey(key);
}

// Reads through the gateway's own reader, so the tests see a setting as the gateway would. A
// missing setting comes back as "", which is how the cases write "not there".
std::string Value(const char* name) { return gateway::ReadRegText(HKEY_LOCAL_MACHINE, kKey, name); }

// The port is left 0 in the bind, so the kernel picks an unused one and getsockname tells which.
// The socket is closed before returning because the gateway under test has to bind that port
// itself.
int FreePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

// Any answer but the transport failure: a gateway listens there.
bool Serves(int port)
{
    CSQLDB db;
    db.SetUrl(("http://127.0.0.1:" + std::to_string(port) + "/").c_str());
    db.SetTimeouts(2000, 5000);
    const int r = db.Open("Testwww", "", "", "");
    if (r == 0)
        db.Close();
    // Only -8 counts as nobody listening. The login passed above is empty, so the gateway may well
    // refuse it with another code, and that refusal still proves that it answers.
    return r != -8;
}

// RunningGatewayPid gives 0 when it finds no gateway; that 0 is taken as "not alive" here and
// never reaches the process check.
bool Alive(DWORD pid) { return pid != 0 && mx::IsProcessAlive(pid); }

// The service manager as the tests play it.
struct FakeService
{
    // The first four fields keep the order in which the service cases fill them by position:
    // systemctl, unit, installMakesUnit, status. The counters and lists after them are left out
    // there, so each assignment of a new FakeService also empties them.
    bool systemctl = true;
    bool unit = true;
    bool installMakesUnit = true;
    int status = 0;
    int installs = 0;
    std::vector<std::string> verbs;
    std::vector<DWORD> pauses;
} g_svc;

// The entries are filled by position and have to follow the order of the members of ManagerOps.
// The lambdas capture nothing, so what they answer and record has to live in the global g_svc.
const relaymgr::ManagerOps kFakeOps = {
    [] { return true; },
    [] { return g_svc.systemctl; },
    [] { return g_svc.unit; },
    [] {
        ++g_svc.installs;
        // Installing answers 0 whatever happens to the unit, so a case with installMakesUnit false
        // plays an installation that reports success and still leaves no service behind.
        g_svc.unit = g_svc.installMakesUnit;
        return 0;
    },
    [](const char* verb) {
        // The command itself is accepted with 0; whether the service really came up is told by
        // g_svc.status, which the manager turns into its success or failure message.
        g_svc.verbs.push_back(verb);
        return 0;
    },
    [] { return g_svc.status; },
    [](DWORD ms) { g_svc.pauses.push_back(ms); },
    nullptr,
};

// Put in as systemdRunning, this makes the manager control the gateway as a plain process instead
// of through a service unit.
bool NotSystemd() { return false; }

class Manager : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        RelayManagerRegisterResources();
        // Deleted rather than emptied, so that a test begins with these settings missing and
        // depends only on what it sets itself. Auto is the sensitive one: a leftover "TRUE" would
        // start a gateway as soon as the main dialog opens.
        for (const char* v : {"Port", "Auto", "DBINFO", "DBSERVER", "DBUSERNAME", "DBPASSWORD", "AccessKey"})
            SetValue(v, nullptr);
        home = dbtest::TempFolder("rmhome");
        // Copied into a string before setenv runs, because the pointer from getenv need not
        // survive a change of the variable.
        savedHome = std::getenv("CORVENDA_HOME") ? std::getenv("CORVENDA_HOME") : "";
        setenv("CORVENDA_HOME", home.c_str(), 1);
        install = dbtest::TempFolder("rminstall");
        relaymgr::SetInstallFolderForTest(install.c_str());
        // Only systemdRunning is filled in; the other entries stay empty. This is the default for
        // the fixture, and a test that wants other answers calls SetOps again with its own table
        // before it runs the dialog.
        relaymgr::ManagerOps process{};
        process.systemdRunning = NotSystemd;
        relaymgr::SetOps(&process);
        // 1 provides a notification area, 0 plays a desktop without one, and TearDown passes -1 to
        // end the override.
        SetNotificationArea(1);
    }
    // The order matters: the gateway is looked up and killed while CORVENDA_HOME still names this
    // test's folder, so that the lookup concerns this test's gateway. SIGKILL is used so that one
    // which does not react to a polite request ends as well.
    void TearDown() override
    {
        // No gateway of this test outlives it.
        if (DWORD pid = gateway::RunningGatewayPid())
            mx::SignalProcess(pid, SIGKILL);
        relaymgr::SetOps(nullptr);
        SetNotificationArea(-1);
        relaymgr::SetInstallFolderForTest(nullptr);
        setenv("CORVENDA_HOME", savedHome.c_str(), 1);
        SetCommonDialogAnswer(nullptr);
        CUiTest::TearDown();
        // Looked at after the base class has torn down, so notes made during that step count too.
        // The front() is evaluated only when the check fails, so an empty list is not touched; the
        // boxes.front() messages below rely on the same rule.
        EXPECT_TRUE(Notes().empty()) << Notes().front();
        Notes().clear();
    }

    // Runs the main dialog with a script; message boxes are answered from
    // answers (IDOK when it runs out) and recorded in boxes.
    INT_PTR Run(const std::function<void(M*)>& script, std::vector<int> answers = {})
    {
        // The handler is reached only when no pushed answer is left. A box then fails the test
        // with its text, instead of leaving the modal dialog waiting for a user.
        mx::CMessageBoxResponder responder([](const CString& p) {
            if (!std::strstr(p.GetString(), "never used"))
                ADD_FAILURE() << p.GetString();
        });
        for (int a : answers)
            responder.Push(a);
        // Six spare answers behind the given ones let an unexpected box close, so that the test
        // goes on and its comparison of boxes shows the text. With answers {IDNO}, the first box
        // gets No and the next six get OK.
        for (int i = 0; i < 6; ++i)
            responder.Push(IDOK);
        // The script runs inside DoModal, so it is registered before the dialog opens. The status
        // line is read before the caller's script acts: status is what the start-up left, however
        // many buttons the script clicks afterwards.
        SetDialogScript(M::IDD, [&](CWnd* dlg) {
            status = ItemText(dlg, M::IDC_STATUS);
            script(static_cast<M*>(dlg));
        });
        M dlg;
        const INT_PTR r = dlg.DoModal();
        // Read after the dialog has ended, unlike status. A script that clicks Stop can therefore
        // leave status saying "running" while running is false.
        running = dlg.IsRunning();
        // Run is called several times in some tests, so boxes holds the last run only. The texts
        // are copied because the responder is gone when Run returns.
        boxes.clear();
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
        return r;
    }
    // Static, so that it fits as a whole script by itself, as in Run(Exit). It ends the dialog
    // with IDOK and leaves the gateway in the state it has.
    static void Exit(M* dlg) { Click(::GetDlgItem(dlg->m_hWnd, M::IDC_EXIT)); }

    std::string home, savedHome, install, status;
    std::vector<std::string> boxes;
    bool running = false;
};

// ---- process mode, for real ----------------------------------------------

TEST_F(Manager, ProcessModeStartsServesStopsAndLeavesOtherGatewaysAlone)
{
    const int port = FreePort();
    SetValue("Port", std::to_string(port).c_str());
    // A second gateway with a data folder of its own. It has to survive each start and stop below,
    // which shows that the manager picks its gateway by folder and not simply by program.
    dbtest::CTestRelay other(dbtest::RelayEngine::Sqlite, "rmother");
    ASSERT_TRUE(other.Start());

    DWORD started = 0;
    bool servedAfterStart = false, goneAfterStop = false, otherAlive = false;
    INT_PTR r = Run([&](M* dlg) {
        Click(::GetDlgItem(dlg->m_hWnd, M::IDC_START));
        // The gateway appears some time after the click, so messages are pumped while its id is
        // polled. The condition assigns started as it polls; on a timeout started stays 0 and
        // servedAfterStart becomes false without a connection attempt.
        mx::ui::PumpUntil([&] { return (started = gateway::RunningGatewayPid()) != 0; }, 120000);
        servedAfterStart = started && Serves(port);
        Click(::GetDlgItem(dlg->m_hWnd, M::IDC_STOP));
        // There is no waiting here: the process has to be gone and its lock released by the time
        // the click on Stop returns.
        goneAfterStop = !Alive(started) && gateway::RunningGatewayPid() == 0;
        otherAlive = Alive(DWORD(other.Pid())) && Serves(other.Port());
        // Started once more so that a gateway is running when the manager exits; the two following
        // runs depend on this process and compare against its id.
        Click(::GetDlgItem(dlg->m_hWnd, M::IDC_START));
        mx::ui::PumpUntil([&] { return (started = gateway::RunningGatewayPid()) != 0; }, 120000);
        Exit(dlg);
    });
    EXPECT_EQ(status, "服务成功停止！") << "Auto missing stops at start";
    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(servedAfterStart);
    EXPECT_TRUE(goneAfterStop);
    EXPECT_TRUE(otherAlive);
    // Exit leaves the gateway running, and Auto records the last Start.
    EXPECT_TRUE(Alive(started));
    EXPECT_TRUE(Serves(port));
    EXPECT_EQ(Value("Auto"), "TRUE");
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    // The next start asks nothing and leaves the running gateway running,
    // whatever Auto says ("true" in lower case is not TRUE).
    SetValue("Auto", "true");
    Run([&](M* dlg) {
        RenderToPng(dlg->m_hWnd, OutPath("RelayManagerStartRunning.png").c_str());
        Exit(dlg);
    });
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(status, "服务正在运行。");
    EXPECT_TRUE(running);
    EXPECT_TRUE(Alive(started));
    // A start that finds the gateway running leaves Auto untouched. Only the Stop click in the
    // next run turns it into "FALSE".
    EXPECT_EQ(Value("Auto"), "true");
    // Stopped by the administrator; the next start with Auto TRUE starts it.
    Run([&](M* dlg) {
        Click(::GetDlgItem(dlg->m_hWnd, M::IDC_STOP));
        Exit(dlg);
    });
    EXPECT_FALSE(Alive(started));
    EXPECT_EQ(Value("Auto"), "FALSE");
    SetValue("Auto", "TRUE");
    Run(Exit);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(status, "服务启动成功！");
    EXPECT_TRUE(running);
    // The manager exits at once after its automatic start, and the success text may come before
    // the gateway has registered its id, so the test keeps waiting after the dialog is gone.
    EXPECT_TRUE(mx::ui::PumpUntil([&] { return gateway::RunningGatewayPid() != 0; }, 120000));
    EXPECT_TRUE(Alive(DWORD(other.Pid())));
}

// ---- service mode through the replaced table ------------------------------

TEST_F(Manager, ServiceModeFollowsTheServiceManagersAnswers)
{
    struct Case
    {
        const char* what;
        bool systemctl, unit, installMakesUnit;
        int status;
        // The start-up is the only thing that can issue a command in these cases, because the
        // script does nothing but exit.
        const char* autoValue;  // TRUE: Start at init, FALSE: stays stopped
        std::vector<int> answers;
        INT_PTR end;
        bool running;
        std::vector<std::string> boxes;
        std::vector<std::string> verbs;
        int installs;
    } cases[] = {
        {"no systemctl", false, true, true, 0, "TRUE", {}, IDOK, false, {"服务管理器打开失败！"}, {}, 0},
        {"unit missing, No", true, false, true, 0, "TRUE", {IDNO}, M::END_SERVICE_REFUSED, false, {"服务加载失败，重新加载服务吗？"}, {}, 0},
        {"unit missing, Yes", true, false, true, 0, "TRUE", {IDYES}, IDOK, true, {"服务加载失败，重新加载服务吗？"}, {"start"}, 1},
        {"still missing", true, false, false, 0, "TRUE", {IDYES}, M::END_SERVICE_MISSING, false, {"服务加载失败，重新加载服务吗？"}, {}, 1},
        {"status 123", true, true, true, 123, "TRUE", {}, IDOK, false, {"服务启动不成功！原因:socket创建或听端口错误！"}, {"start"}, 0},
        {"status 1", true, true, true, 1, "TRUE", {}, IDOK, false, {"服务启动不成功！原因:错误原因不明！"}, {"start"}, 0},
        {"stopped, Auto FALSE: no command", true, true, true, 0, "FALSE", {}, IDOK, false, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_svc = FakeService{c.systemctl, c.unit, c.installMakesUnit, c.status};
        relaymgr::SetOps(&kFakeOps);
        SetValue("Auto", c.autoValue);
        const INT_PTR r = Run(Exit, c.answers);
        EXPECT_EQ(r, c.end);
        EXPECT_EQ(running, c.running);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(g_svc.verbs, c.verbs);
        EXPECT_EQ(g_svc.installs, c.installs);
        // A start is followed by exactly one pause of 1000. Two pauses or a different length would
        // fail here.
        if (c.verbs == std::vector<std::string>{"start"}) {
            EXPECT_EQ(g_svc.pauses, std::vector<DWORD>{1000});
        }
        // The || parts are evaluated before the ?:, so "FALSE" is expected only for a case that is
        // stopped, ended with IDOK and showed no box. For status 123 a box was shown, so Auto has
        // to be "TRUE" still: a failed start is not recorded as a wish to stay stopped.
        EXPECT_EQ(Value("Auto"), c.running || (c.end != IDOK) || !c.boxes.empty() ? c.autoValue : "FALSE");
    }
}

// ---- a running gateway and the installation's command ---------------------

struct FakeGateway
{
    // The start command does not change this flag. In the "start" case it stays false while the
    // dialog ends as running, so the manager takes the command's answer 0 as proof of success.
    bool running = false;
    int status = 0;  // the command's answer
    std::vector<std::string> verbs;
} g_gw;

// At its start the manager asks nothing and runs no command for a gateway
// that runs (whatever Auto says) or that Auto leaves stopped; a stopped one
// with Auto TRUE is started through the installation's command.
TEST_F(Manager, AtStartNothingIsAskedARunningGatewayStaysAndTheCommandStartsAStoppedOne)
{
    relaymgr::ManagerOps ops{};
    ops.systemdRunning = NotSystemd;
    ops.gatewayRunning = [] { return g_gw.running; };
    ops.gatewayCommand = [](const char* verb) {
        g_gw.verbs.push_back(verb);
        return g_gw.status;
    };
    struct Case
    {
        const char* what;
        const char* autoValue;
        bool running;
        int status;
        std::vector<int> answers;
        bool runs;
        std::vector<std::string> boxes, verbs;
        const char* shown;
        const char* autoAfter;  // "" missing
    } cases[] = {
        {"running, Auto missing", nullptr, true, 0, {}, true, {}, {}, "服务正在运行。", ""},
        {"running, Auto true", "true", true, 0, {}, true, {}, {}, "服务正在运行。", "true"},
        {"running, Auto TRUE", "TRUE", true, 0, {}, true, {}, {}, "服务正在运行。", "TRUE"},
        {"stopped", nullptr, false, 0, {}, false, {}, {}, "服务成功停止！", "FALSE"},
        {"start", "TRUE", false, 0, {}, true, {}, {"start"}, "服务启动成功！", "TRUE"},
        {"start, port taken", "TRUE", false, 123, {}, false, {"服务启动不成功！原因:socket创建或听端口错误！"}, {"start"}, "", "TRUE"},
        {"start, other failure", "TRUE", false, 4, {}, false, {"服务启动不成功！原因:错误原因不明！"}, {"start"}, "", "TRUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_gw = FakeGateway{c.running, c.status, {}};
        relaymgr::SetOps(&ops);
        SetValue("Auto", c.autoValue);
        Run(Exit, c.answers);
        EXPECT_EQ(running, c.runs);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(g_gw.verbs, c.verbs);
        EXPECT_EQ(status, c.shown);
        EXPECT_EQ(Value("Auto"), c.autoAfter);
    }
}

TEST_F(Manager, WithoutANotificationAreaTheWindowStaysReachable)
{
    SetNotificationArea(0);
    SetValue("Auto", "FALSE");
    bool shown = false, iconic = false, stillThere = false;
    const INT_PTR r = Run([&](M* dlg) {
        // Lets the messages pending from the start-up run first; a hide that is still queued would
        // otherwise come after the check and go unnoticed.
        mx::ui::PumpMessages();
        shown = ::IsWindowVisible(dlg->m_hWnd) && !::IsIconic(dlg->m_hWnd);
        PressKey(dlg->m_hWnd, VK_ESCAPE);
        mx::ui::PumpMessages();
        // A minimised window still counts as visible to IsWindowVisible, so both flags have to be
        // true. Hidden instead of minimised, it could not be reached without an icon.
        iconic = ::IsIconic(dlg->m_hWnd);
        stillThere = ::IsWindowVisible(dlg->m_hWnd);
        Exit(dlg);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(shown) << "a normal window when no icon can be added";
    EXPECT_TRUE(iconic) << "the close box minimises it";
    EXPECT_TRUE(stillThere);
}

// ---- the tray icon and the pictures ----------------------------------------

TEST_F(Manager, TrayIconMenuFollowsTheStateAndThePicturesLookRight)
{
    // Auto "TRUE" starts a real gateway here, so it gets an unused port. Nothing in the test stops
    // it; TearDown does.
    SetValue("Port", std::to_string(FreePort()).c_str());
    SetValue("Auto", "TRUE");
    UINT startState = 0, stopState = 0;
    bool shownAfterDoubleClick = false, hiddenAfterClose = false;
    std::string tip, aboutItem;
    int abouts = 0;
    // The about dialog is modal and opened by a SendMessage below, which returns only after this
    // script has closed it.
    SetDialogScript(CRelayAboutDlg::IDD, [&](CWnd* dlg) {
        ++abouts;
        RenderToPng(dlg->m_hWnd, OutPath("RelayManagerAbout.png").c_str());
        Click(::GetDlgItem(dlg->m_hWnd, IDOK));
    });
    const INT_PTR r = Run([&](M* dlg) {
        mx::ui::PumpMessages();
        tip = TrayIconTip(dlg->m_hWnd, M::IDI_RUNNING);
        EXPECT_TRUE(ClickTrayIcon(dlg->m_hWnd, M::IDI_RUNNING, WM_LBUTTONDBLCLK));
        mx::ui::PumpMessages();
        shownAfterDoubleClick = ::IsWindowVisible(dlg->m_hWnd);
        RenderToPng(dlg->m_hWnd, OutPath("RelayManager.png").c_str());
        // The menu resource is a bar whose first entry is the pop-up, so the items are read from
        // submenu 0.
        CMenu* popup = dlg->TrayMenu().GetSubMenu(0);
        startState = popup->GetMenuState(M::ID_TRAY_START, MF_BYCOMMAND);
        // GetMenuState answers with all bits set for an item that is not there, so finding Stop
        // not greyed also proves that the item exists.
        stopState = popup->GetMenuState(M::ID_TRAY_STOP, MF_BYCOMMAND);
        RenderMenuToPng(popup->GetSafeHmenu(), OutPath("RelayManagerTray.png").c_str());
        char about[64] = {};
        GetMenuString(GetSystemMenu(dlg->m_hWnd, FALSE), M::IDM_ABOUTBOX, about, sizeof about, MF_BYCOMMAND);
        aboutItem = about;
        ::SendMessage(dlg->m_hWnd, WM_SYSCOMMAND, M::IDM_ABOUTBOX, 0);
        PressKey(dlg->m_hWnd, VK_ESCAPE);
        mx::ui::PumpMessages();
        hiddenAfterClose = !::IsWindowVisible(dlg->m_hWnd);
        // The answer is queued before the right click because the click opens the pop-up, and the
        // pop-up takes the answer at once. Choosing the exit item ends the dialog, so this script
        // needs no Exit.
        QueuePopupMenuAnswer(M::ID_TRAY_EXIT);
        ClickTrayIcon(dlg->m_hWnd, M::IDI_RUNNING, WM_RBUTTONUP);
        mx::ui::PumpMessages();
    });
    EXPECT_EQ(r, IDOK) << "退出(&C) from the menu";
    EXPECT_EQ(tip, "翎澈服务管理器");
    EXPECT_EQ(aboutItem, "关于翎澈服务管理器(&A)...");
    EXPECT_EQ(abouts, 1);
    EXPECT_TRUE(shownAfterDoubleClick);
    EXPECT_TRUE(hiddenAfterClose);
    EXPECT_TRUE(startState & MF_GRAYED);
    EXPECT_FALSE(stopState & MF_GRAYED);
}

// ---- the port dialog --------------------------------------------------------

// 配置 → 确定 with the settings as the installation wrote them: nothing is
// tested, written or said; a changed login is tested first, and one that
// fails writes nothing.
TEST_F(Manager, ConfigureWritesNothingUnchangedOrWhenTheTestFails)
{
    SetValue("DBINFO", "SQLSERVER");
    SetValue("DBSERVER", "host=/var/run/postgresql");
    SetValue("DBUSERNAME", "corvenda");
    SetValue("DBCLIENTUSERNAME", "corvenda_client");
    SetValue("Port", "8480");
    // With a stopped gateway the start-up records Auto as "FALSE". Having it so beforehand keeps
    // that write from changing the store and spoiling the comparison with before.
    SetValue("Auto", "FALSE");
    // Takes the text of the whole settings store, so a write to any value shows up and not only
    // one to the values named in this test.
    const auto store = [] {
        std::string text;
        mx::ReadWholeFile(mx::RegistryStorePath(true), text);
        return text;
    };
    const std::string before = store();
    std::vector<INT_PTR> ends;
    std::string afterUnchanged, afterFailed;
    int shown = 0;
    SetDialogScript(CDbConfigDlg::IDD, [&](CWnd* dlg) {
        // The first time the dialog is left as it opened and goes straight to OK; only the second
        // time is the server changed. The folder typed does not exist, so the connection fails
        // without needing a server.
        if (++shown == 2) {
            HWND server = ::GetDlgItem(dlg->m_hWnd, CDbConfigDlg::IDC_SERVER);
            ::SetWindowText(server, "");
            TypeText(server, ("host=" + install + "/no-such-socket").c_str());
            Click(::GetDlgItem(dlg->m_hWnd, IDOK));
            RenderToPng(dlg->m_hWnd, OutPath("RelayManagerConfigRefused.png").c_str());
            // Read while the dialog is still open, directly after the refused OK. A failed test
            // keeps the dialog open, so it takes the Cancel below to end it.
            afterFailed = store();
            Click(::GetDlgItem(dlg->m_hWnd, IDCANCEL));
            return;
        }
        Click(::GetDlgItem(dlg->m_hWnd, IDOK));
    });
    Run([&](M* dlg) {
        Click(::GetDlgItem(dlg->m_hWnd, M::IDC_CONFIG));
        afterUnchanged = store();
        Click(::GetDlgItem(dlg->m_hWnd, M::IDC_CONFIG));
        Exit(dlg);
    });
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(afterUnchanged, before) << "unchanged: nothing written";
    EXPECT_EQ(afterFailed, before) << "the test failed: nothing written";
    // A single box for two visits shows that the unchanged OK said nothing and that only the
    // changed login was tried.
    EXPECT_EQ(boxes, std::vector<std::string>{"数据库连接失败，请重新进行数据库配置。"});
    EXPECT_EQ(Value("DBPASSWORD"), "");
    EXPECT_EQ(Value("DBSERVER"), "host=/var/run/postgresql");
}

TEST_F(Manager, PortDialogTakesZeroTo65535)
{
    mx::CMessageBoxResponder responder([](const CString&) {});
    responder.Push(IDOK);
    std::string shown;
    SetDialogScript(CPortDlg::IDD, [&](CWnd* dlg) {
        shown = ItemText(dlg, CPortDlg::IDC_PORT);
        // One above the upper limit: the first OK brings up the range message and leaves the
        // dialog open, so the same script can type 8080 and close it with the second OK.
        TypeText(::GetDlgItem(dlg->m_hWnd, CPortDlg::IDC_PORT), "65536");
        Click(::GetDlgItem(dlg->m_hWnd, IDOK));
        TypeText(::GetDlgItem(dlg->m_hWnd, CPortDlg::IDC_PORT), "8080");
        Click(::GetDlgItem(dlg->m_hWnd, IDOK));
    });
    SetValue("Port", "0");
    CPortDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, "8480") << "0 reads as the gateway's own default port";
    ASSERT_EQ(responder.Boxes().size(), 1u);
    EXPECT_STREQ(responder.Boxes()[0].text.GetString(), "请输入一个介于 0 和 65535 之间的整数。");
    EXPECT_EQ(Value("Port"), "8080");

    // OK with the port as shown writes nothing.
    std::string before, after;
    mx::ReadWholeFile(mx::RegistryStorePath(true), before);
    SetDialogScript(CPortDlg::IDD, [&](CWnd* dlg) { Click(::GetDlgItem(dlg->m_hWnd, IDOK)); });
    CPortDlg again;
    EXPECT_EQ(again.DoModal(), IDOK);
    mx::ReadWholeFile(mx::RegistryStorePath(true), after);
    EXPECT_EQ(after, before);
}

// ---- the client connection file --------------------------------------------

std::vector<CString> TwoAddresses() { return {"10.0.0.5", "10.0.0.6"}; }
std::vector<CString> NoAddresses() { return {}; }

TEST_F(Manager, ClientFileNamesTheServerAndCarriesOnlyTheAccessKey)
{
    SetValue("AccessKey", "gw-key");
    SetValue("DBPASSWORD", "engine-secret");
    const std::string file = install + "/MxErpSvr.lok";
    // Stands in for the user choosing a file name. The cast holds because the only common dialog
    // opened in this test is the file dialog.
    SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
        auto* f = static_cast<CFileDialog*>(d);
        f->m_chosen = {CString(file.c_str())};
        return IDOK;
    });
    struct Case
    {
        relaymgr::AddressesFn addresses;
        bool written;
        const char* message;
    } cases[] = {
        {NoAddresses, false, "没有找到安装有数据库的服务器,请在指定的服务器上安装数据库!"},
        {TwoAddresses, true, "密钥文件生成成功!"},
    };
    for (const Case& c : cases) {
        ::unlink(file.c_str());
        relaymgr::ManagerOps ops{};
        ops.systemdRunning = NotSystemd;
        ops.hostAddresses = c.addresses;
        relaymgr::SetOps(&ops);
        SetDialogScript(CClientKeyDlg::IDD, [](CWnd* dlg) { Click(::GetDlgItem(dlg->m_hWnd, IDOK)); });
        Run([](M* dlg) {
            ::SendMessage(dlg->m_hWnd, WM_COMMAND, M::IDC_CLIENTKEY, 0);
            Exit(dlg);
        });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.message);
        std::string z;
        EXPECT_EQ(mx::ReadWholeFile(file, z), c.written);
        if (!c.written)
            continue;
        struct stat st
        {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        // The mask drops the file type bits: a regular file's 0100600 becomes 0600, which means
        // read and write for the owner and nothing for group or others.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        CZStream zs;
        void* out = nullptr;
        int n = 0;
        ASSERT_EQ(zs.Uncompress(z.data(), int(z.size()), out, n), 0);
        // The unpacked bytes are taken with their length n, without relying on a terminating null,
        // and copied before the buffer is released. The caller owns that buffer and gives it back
        // with free.
        const std::string text(static_cast<char*>(out), size_t(n));
        std::free(out);
        // The literals are split on purpose: a hex escape takes in as many hex digits as follow,
        // so "\xDA" directly before "10.0" or "\xAA" before the "C" would be read as one longer
        // escape.
        EXPECT_EQ(text, "\xA1\xDA"
                        "10.0.0.5\xA1\xAA"
                        "Corvenda12345\xA1\xAA"
                        "gw-key\xA1\xDB");
        EXPECT_EQ(text.find("engine-secret"), std::string::npos);
    }
}

// ---- the database dialog on the test PostgreSQL server ---------------------

class ManagerDb : public Manager
{
protected:
    void SetUp() override
    {
        Manager::SetUp();
        // Without a PostgreSQL server the files are not needed; the tests of this class check for
        // the server themselves with DBTEST_NEED_POSTGRES.
        if (!dbtest::PgConnInfo())
            return;
        // The folder has to exist first, because opening an ofstream does not create it.
        mx::CreateDirectories((install + "/Bin").c_str());
        std::ofstream(install + "/Bin/Corvenda_MqZw_Vesk2003_Data") << "model";
        std::ofstream(install + "/Bin/Corvenda_MqZw_Vesk2003_Log") << "log";
    }
    void TearDown() override
    {
        for (const std::string& n : made)
            dbtest::DropPostgresDatabase(n);
        Manager::TearDown();
    }
    // A database of the test server with one table and row.
    void MakeDatabase(const std::string& name, const char* table)
    {
        // Noted before the database is created, so that TearDown drops it even when a later step
        // fails and leaves this function early.
        made.push_back(name);
        localsql::CSQLDB db;
        ASSERT_EQ(0, db.Open(name.c_str(), "", "", (dbtest::PgServerOption() + ";ODBC_CREATE=1").c_str()));
        ASSERT_EQ(0, db.ExecuteSQL((std::string("CREATE TABLE ") + table + " (lId INTEGER)").c_str()));
        ASSERT_EQ(0, db.ExecuteSQL((std::string("INSERT INTO ") + table + " VALUES (7)").c_str()));
        db.Close();
    }
    // The rows of table in database name, or -1 when either is missing.
    int Rows(const std::string& name, const char* table)
    {
        localsql::CSQLDB db;
        // Opened without ODBC_CREATE, which MakeDatabase adds. A missing database therefore gives
        // -1 here instead of being created by the question.
        if (db.Open(name.c_str(), "", "", dbtest::PgServerOption().c_str()) != 0)
            return -1;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const int rc = db.GetData((std::string("SELECT lId FROM ") + table).c_str(), cells, cols, rows);
        if (rc == 0)
            db.ReleaseBuffer(cells, cols, rows);
        db.Close();
        return rc == 0 ? rows : -1;
    }
    std::vector<std::string> made;
};

TEST_F(ManagerDb, DatabaseDialogChecksTheLoginAndAttachesTheListedDatabases)
{
    DBTEST_NEED_POSTGRES();
    const std::string a = dbtest::UniqueName("rm_a"), b = dbtest::UniqueName("rm_b"), c = dbtest::UniqueName("rm_c");
    // a exists already; b's archive is a backup as LocalSql writes it; c's is corrupt.
    MakeDatabase(a, "keep");
    const std::string src = dbtest::UniqueName("rm_src");
    MakeDatabase(src, "restored");
    {
        localsql::CSQLDB db;
        ASSERT_EQ(0, db.Open(src.c_str(), "", "", dbtest::PgServerOption().c_str()));
        // The backup of src is stored under b's archive name. If b later has the table "restored"
        // with its one row, it can only have come from this archive.
        ASSERT_EQ(0, localsql::BackupDatabase(db, (install + "/Bin/" + b + "_Data").c_str()));
        db.Close();
    }
    std::ofstream(install + "/Bin/" + a + "_Data") << "never used";
    std::ofstream(install + "/Bin/" + c + "_Data") << "not an archive";
    // b and c are meant to be created by the dialog, not by MakeDatabase, so they are listed by
    // hand for removal; c is included in case a failed restore leaves something behind.
    made.push_back(b);
    made.push_back(c);
    const std::string ini = install + "/DBCreate.ini";
    // The list holds keys, not database names: k1 leads to the entry that names a, and so on. k4
    // leads to a name with a quote in it, which must be refused before it gets into a statement.
    WritePrivateProfileString("DB", "DBName", "k1,k2,k3,k4", ini.c_str());
    WritePrivateProfileString("DB", "k1", a.c_str(), ini.c_str());
    WritePrivateProfileString("DB", "k2", b.c_str(), ini.c_str());
    WritePrivateProfileString("DB", "k3", c.c_str(), ini.c_str());
    WritePrivateProfileString("DB", "k4", "x\";DROP", ini.c_str());

    // Lower case still has to count as SQLSERVER, unlike Auto, where only "TRUE" in capitals is
    // accepted.
    SetValue("DBINFO", "sqlserver");
    std::string shownServer;
    SetDialogScript(CDbConfigDlg::IDD, [&](CWnd* dlg) {
        shownServer = ItemText(dlg, CDbConfigDlg::IDC_SERVER);
        HWND server = ::GetDlgItem(dlg->m_hWnd, CDbConfigDlg::IDC_SERVER);
        HWND user = ::GetDlgItem(dlg->m_hWnd, CDbConfigDlg::IDC_USER);
        ::SetWindowText(server, "");
        // The three OK clicks of this script meet the three expected boxes in order: an empty
        // server, a login that fails, and, once the login works, the question about the existing
        // database a, answered with No.
        Click(::GetDlgItem(dlg->m_hWnd, IDOK));
        TypeText(server, dbtest::PgConnInfo());
        TypeText(user, "no_such_login");
        Click(::GetDlgItem(dlg->m_hWnd, IDOK));
        TypeText(user, "mx");
        TypeText(::GetDlgItem(dlg->m_hWnd, CDbConfigDlg::IDC_PASSWORD), "pg-secret");
        Click(::GetDlgItem(dlg->m_hWnd, IDOK));
    });
    // The dialog opens at once: SQLSERVER without a server.
    Run(Exit, {IDOK, IDOK, IDNO});
    EXPECT_EQ(shownServer, "(local)");
    const std::vector<std::string> expected = {
        "数据库服务器名称不能为空！",
        "数据库连接失败，请重新进行数据库配置。",
        "已经存在数据库" + a + ", 是否删除？\n如果删除以前所有的数据都会丢失，建议你先备份此数据库！",
    };
    EXPECT_EQ(boxes, expected);
    EXPECT_EQ(Rows(a, "keep"), 1) << "No keeps it as it was";
    EXPECT_EQ(Rows(b, "restored"), 1);
    EXPECT_EQ(Rows(c, "restored"), -1) << "no half-made database";
    char why[256] = {};
    // The reason for a failed attach is kept in the ERROR section under the database name. c has
    // one, the bad name has a fixed text, and a has none because declining is not a failure.
    GetPrivateProfileString("ERROR", c.c_str(), "", why, sizeof why, ini.c_str());
    EXPECT_NE(why[0], 0);
    GetPrivateProfileString("ERROR", "x\";DROP", "", why, sizeof why, ini.c_str());
    EXPECT_STREQ(why, "数据库名称不合法");
    GetPrivateProfileString("ERROR", a.c_str(), "", why, sizeof why, ini.c_str());
    EXPECT_STREQ(why, "");
    // The archive is also copied into Model with its ending added: Bin's b_Data becomes
    // b_Data.MDF, and the log file gets .LDF.
    EXPECT_EQ(GetFileAttributes((install + "/Model/" + b + "_Data.MDF").c_str()) != INVALID_FILE_ATTRIBUTES, true);
    EXPECT_EQ(GetFileAttributes((install + "/Model/Corvenda_MqZw_Vesk2003_Log.LDF").c_str()) != INVALID_FILE_ATTRIBUTES,
              true);
    // The gateway reads the login as the dialog stored it; the password
    // never in clear.
    const gateway::CGatewayPlace place = gateway::ReadGatewayPlace();
    EXPECT_TRUE(place.server);
    EXPECT_EQ(place.serverText, dbtest::PgConnInfo());
    EXPECT_EQ(place.user, "mx");
    EXPECT_EQ(place.pwd, "pg-secret");
    EXPECT_EQ(Value("DBPASSWORD").find("pg-secret"), std::string::npos);
    // A dialog the script left open would be in Notes(), checked at TearDown.
}

}  // namespace

namespace {

// A gateway that ignores SIGTERM: it holds the lock file with its id as
// RelayServer does and waits.
pid_t StubbornGateway()
{
    // Worked out in the parent from the current CORVENDA_HOME, so the caller has to set the folder
    // before it calls this.
    const std::string lock = gateway::GatewayLockFile();
    // The child writes one byte here once it holds the lock and has written its id. The parent
    // waits for that byte, since an earlier lookup could find no gateway.
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGTERM, SIG_IGN);
        const int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
        // The lock lasts as long as the child keeps the descriptor open. It is never closed, so
        // the lock goes away only when the process dies.
        flock(fd, LOCK_EX);
        char text[32];
        const int n = snprintf(text, sizeof text, "%d\n", int(getpid()));
        (void)!ftruncate(fd, 0);
        (void)!pwrite(fd, text, size_t(n), 0);
        (void)!write(ready[1], "x", 1);
        // pause returns after a handled signal, hence the loop. It also keeps the child from ever
        // returning into the test program it was forked from.
        for (;;)
            pause();
    }
    char c = 0;
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    close(ready[1]);
    return pid;
}

TEST(GatewayProcess, StopEndsAGatewayThatIgnoresSigtermAfterFiveSeconds)
{
    const std::string home = dbtest::TempFolder("rmstubborn");
    const std::string saved = std::getenv("CORVENDA_HOME") ? std::getenv("CORVENDA_HOME") : "";
    setenv("CORVENDA_HOME", home.c_str(), 1);
    // With no gateway in the new folder the answer is false, and the callback may be null.
    EXPECT_FALSE(relaymgr::StopGatewayProcess(nullptr)) << "none runs";
    const pid_t pid = StubbornGateway();
    ASSERT_GT(pid, 0);
    // Makes sure the manager would really find this process; otherwise the stop below would have
    // nothing to wait for.
    ASSERT_EQ(gateway::RunningGatewayPid(), DWORD(pid));
    int waits = 0;
    const ULONGLONG start = GetTickCount64();
    EXPECT_TRUE(relaymgr::StopGatewayProcess([&] { ++waits; }));
    const ULONGLONG took = GetTickCount64() - start;
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    // The end has to come from SIGKILL. Together with the 5000 ms below this shows that the
    // gateway first got its full time to end by itself, and waits shows that the callback was
    // called meanwhile.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_GE(took, 5000u);
    EXPECT_GT(waits, 0);
    setenv("CORVENDA_HOME", saved.c_str(), 1);
}

}  // namespace

namespace {

// The model files are copied on every OK; a DBCreate.ini without a list
// attaches nothing and keeps the dialog open, a missing one closes it.
// The client login's fields: the name stored as typed, the password encoded
// and never shown back (an empty box keeps it), the owner's own name
// refused, an empty name turning the client login off.
TEST_F(ManagerDb, TheClientLoginIsStoredEncodedAndNeverShownBack)
{
    DBTEST_NEED_POSTGRES();
    ::unlink((install + "/DBCreate.ini").c_str());
    struct Case
    {
        const char* user;
        const char* typed;
        INT_PTR end;
        std::string box, storedUser, storedPwd;
    } cases[] = {
        {"corvenda_client", "client-secret", IDOK, "", "corvenda_client", "client-secret"},
        {"corvenda_client", "", IDOK, "", "corvenda_client", "client-secret"},  // kept
        {"corvenda_client", "new-secret", IDOK, "", "corvenda_client", "new-secret"},
        {"mx", "x", IDCANCEL, "客户端用户名不能与数据库用户名相同！", "corvenda_client", "new-secret"},
        {"", "ignored", IDOK, "", "", ""},
    };
    // The cases build on one another and cannot be reordered: the second leaves the password box
    // empty and expects the first one's "client-secret", the refused fourth must keep
    // "new-secret", and the last clears both values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user + std::string("/") + c.typed);
        std::string shownUser, shownPwd;
        SetDialogScript(CDbConfigDlg::IDD, [&](CWnd* dlg) {
            shownUser = ItemText(dlg, CDbConfigDlg::IDC_CLIENTUSER);
            shownPwd = ItemText(dlg, CDbConfigDlg::IDC_CLIENTPASSWORD);
            TypeText(::GetDlgItem(dlg->m_hWnd, CDbConfigDlg::IDC_SERVER), dbtest::PgConnInfo());
            TypeText(::GetDlgItem(dlg->m_hWnd, CDbConfigDlg::IDC_USER), "mx");
            // Both boxes are emptied first, so that text shown from the previous case does not
            // remain; an empty entry in the table thus means an empty box.
            for (const auto& [id, text] : {std::pair<int, const char*>{CDbConfigDlg::IDC_CLIENTUSER, c.user},
                                           {CDbConfigDlg::IDC_CLIENTPASSWORD, c.typed}}) {
                HWND box = ::GetDlgItem(dlg->m_hWnd, id);
                ::SetWindowText(box, "");
                if (*text)
                    TypeText(box, text);
            }
            Click(::GetDlgItem(dlg->m_hWnd, IDOK));
            // A refused name leaves the dialog open after OK, so only Cancel lets DoModal return.
            if (c.end == IDCANCEL)
                Click(::GetDlgItem(dlg->m_hWnd, IDCANCEL));
        });
        const std::string before = Value("DBCLIENTUSERNAME");
        mx::CMessageBoxResponder responder([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // An answer is supplied only where a box is expected, so an unexpected one reaches the
        // handler and fails the test.
        if (!c.box.empty())
            responder.Push(IDOK);
        CDbConfigDlg dlg;
        EXPECT_EQ(dlg.DoModal(), c.end);
        EXPECT_EQ(shownUser, before);
        EXPECT_EQ(shownPwd, "");
        ASSERT_EQ(responder.Boxes().size(), c.box.empty() ? 0u : 1u);
        if (!c.box.empty()) {
            EXPECT_EQ(responder.Boxes()[0].text.GetString(), c.box);
        }
        const gateway::CGatewayPlace place = gateway::ReadGatewayPlace();
        EXPECT_EQ(place.clientUser, c.storedUser);
        EXPECT_EQ(place.clientPwd, c.storedPwd);
        // Searching for an empty text succeeds at position 0, so the check would fail for the last
        // case, where no password is stored.
        if (!c.storedPwd.empty()) {
            EXPECT_EQ(Value("DBCLIENTPASSWORD").find(c.storedPwd), std::string::npos);
        }
    }
}

TEST_F(ManagerDb, WithoutAListNothingIsAttached)
{
    DBTEST_NEED_POSTGRES();
    struct Case
    {
        bool ini;
        bool staysOpen;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        const std::string ini = install + "/DBCreate.ini";
        ::unlink(ini.c_str());
        // The file then exists but has no DBName entry. That is the case which keeps the dialog
        // open; without the file, OK closes it.
        if (c.ini)
            WritePrivateProfileString("DB", "Other", "x", ini.c_str());
        SetDialogScript(CDbConfigDlg::IDD, [&](CWnd* dlg) {
            TypeText(::GetDlgItem(dlg->m_hWnd, CDbConfigDlg::IDC_SERVER), dbtest::PgConnInfo());
            TypeText(::GetDlgItem(dlg->m_hWnd, CDbConfigDlg::IDC_USER), "mx");
            Click(::GetDlgItem(dlg->m_hWnd, IDOK));
            // OK has not ended the dialog in this case, so Cancel is needed and the result becomes
            // IDCANCEL.
            if (c.staysOpen)
                Click(::GetDlgItem(dlg->m_hWnd, IDCANCEL));
        });
        CDbConfigDlg dlg;
        const INT_PTR r = dlg.DoModal();
        EXPECT_EQ(r, c.staysOpen ? IDCANCEL : IDOK) << c.ini;
        EXPECT_NE(GetFileAttributes((install + "/Model/Corvenda_MqZw_Vesk2003_Data.MDF").c_str()),
                  INVALID_FILE_ATTRIBUTES);
    }
}

}  // namespace
