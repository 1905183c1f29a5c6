// Guards against a launcher that registers the wrong session row or none,
// hands a started program the wrong login (or none), shows an image without
// a command, keeps its row after a refusal or at its end, or leaves its
// images in place when the screen changes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "ConsoleApp.h"
#include "ConsoleDlg.h"
#include "DbTestSupport.h"
#include "Help.h"
#include "LocalSql.h"
#include "LoginTestSupport.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxProcess.h"
#include "UiTestSupport.h"

namespace fs = std::filesystem;

namespace {

enum : UINT {
    IDD_LOGIN = 1000,
    IDC_ACCOUNT = 1002,
    IDC_USER = 1005,
    IDC_PASSWORD = 1006,
    IDD_ABOUT = 1001,
};

// Operators of the standard settings rows: the supervisor of account set 1,
// and a clerk whose rights in account set 1 are those of module 1 only.
struct Operator
{
    LONG lUserId;
    const char* password;
};
const Operator kChief{logintest::kSupervisor, logintest::kSupervisorPassword};
const Operator kClerk{logintest::kClerk, ""};

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// "key=value" lines of a stub's record.
std::map<std::string, std::string> ReadRecord(const fs::path& file)
{
    std::map<std::string, std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos)
            out[line.substr(0, eq)] = line.substr(eq + 1);
    return out;
}

// The settings database on one engine behind a RelayServer child, which the
// product's gateway settings name: a SQLite file in the gateway's data
// folder, or a database of the test PostgreSQL server.
class CSettingsPlace
{
public:
    explicit CSettingsPlace(bool postgres)
        : m_postgres(postgres), m_relay(postgres ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "console")
    {
    }

    bool Make()
    {
        if (!m_relay.Start()) {
            ADD_FAILURE() << "the gateway did not start";
            return false;
        }
        logintest::PointProductAt(GetProductKey(), m_relay.Port());
        if (m_postgres)
            return m_db.Create(localsql::EngineKind::Postgres, "");
        fs::create_directories(m_relay.DatabaseFolder());
        return m_db.Create(localsql::EngineKind::Sqlite, m_relay.DatabaseFolder());
    }

    // The row of another launcher on this computer: only its own tag is its.
    bool AddOtherLauncher()
    {
        return m_db.Exec("INSERT INTO RegisterModul (lId, lAccountId, dtLoginTime, lUserId, dtRegTime, lModulId, "
                         "lAuthId, sMachine, nState, sMemo) VALUES (7, 2, '2003-05-01 00:00:00', 2, "
                         "'2003-05-01 08:30:00', 0, 100, 'OTHER 0x1', 1, '')") == 0;
    }

    // Rows of a query as "a,b,…" texts.
    std::vector<std::string> Rows(const std::string& sql)
    {
        std::vector<std::string> out;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        if (m_db.Db().GetData(sql.c_str(), cells, cols, rows) != 0) {
            ADD_FAILURE() << "query failed: " << sql;
            return out;
        }
        for (int r = 0; r < rows; ++r) {
            std::string line;
            for (int c = 0; c < cols; ++c)
                line += (c ? "," : "") + std::string(cells[r * cols + c] ? cells[r * cols + c] : "NULL");
            out.push_back(line);
        }
        m_db.Db().ReleaseBuffer(cells, cols, rows);
        return out;
    }

private:
    bool m_postgres;
    dbtest::CTestRelay m_relay;
    logintest::CSettingsDb m_db;
};

// The launcher runs in this process with the stub programs' folder as its
// program folder; the libraries it loads by name are linked in there too.
class Console : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        m_programs = fs::path(Env("CONSOLE_STUB_DIR"));
        ASSERT_TRUE(fs::exists(m_programs / "MxErp")) << m_programs;
        const fs::path bin(Env("MX_BIN_DIR"));
        for (const auto& e : fs::directory_iterator(bin)) {
            const fs::path link = m_programs / e.path().filename();
            if (e.path().extension() == ".so")
                dbtest::LinkIfMissing(e.path().string(), link.string());
        }
        mx::SetProgramFolderForTest(m_programs.string());
        m_log = fs::path(TmpDir("stub-log"));
        fs::remove_all(m_log);
        fs::create_directories(m_log);
        ::SetEnvironmentVariable("CONSOLE_STUB_LOG", m_log.string().c_str());
        for (const char* v : {"ERPVER", "WAGENVER", "MXBASICVER", CONSOLE_MACHINE_VARIABLE})
            ::SetEnvironmentVariable(v, nullptr);
        // A box nobody expects fails the test instead of waiting for a user.
        m_boxes = std::make_unique<mx::CMessageBoxResponder>([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    }
    void TearDown() override
    {
        m_boxes.reset();
        mx::SetProgramFolderForTest("");
        CUiTest::TearDown();
    }

    // The login dialog answered by a user: the first account set, the
    // operator, the password, OK.
    static void ScriptLogin(const Operator& op, bool ok = true)
    {
        mx::ui::test::SetDialogScript(IDD_LOGIN, [op, ok](CWnd* d) {
            using namespace mx::ui::test;
            if (!ok) {
                Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
                return;
            }
            SelectItem(::GetDlgItem(d->m_hWnd, IDC_ACCOUNT), 0);
            SelectItem(::GetDlgItem(d->m_hWnd, IDC_USER), static_cast<int>(op.lUserId - 1));
            TypeText(::GetDlgItem(d->m_hWnd, IDC_PASSWORD), op.password);
            Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
    }

    // Waits for a stub's record.
    std::map<std::string, std::string> WaitRecord(const char* program)
    {
        const fs::path file = m_log / (std::string(program) + ".txt");
        mx::ui::PumpUntil([&] { return fs::exists(file); }, 20000);
        EXPECT_TRUE(fs::exists(file)) << program << " did not run";
        return ReadRecord(file);
    }
    size_t Records() const { return static_cast<size_t>(std::distance(fs::directory_iterator(m_log), fs::directory_iterator())); }

    fs::path m_programs, m_log;
    std::unique_ptr<mx::CMessageBoxResponder> m_boxes;
};

// Points at the command image of a command and clicks its centre, as a user
// does (the image lights up under the pointer first).
void ClickImage(CConsoleDlg* d, UINT nCommand, int nth = 0)
{
    for (int i = 0; i < d->m_nCmdCount; ++i) {
        const _RCII* r = d->m_ppCmdImage[i];
        if (r->nCommand == nCommand && nth-- == 0) {
            const int x = r->x + r->cx / 2, y = r->y + r->cy / 2;
            d->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
            mx::ui::test::MouseClick(d->m_hWnd, x, y);
            return;
        }
    }
    ADD_FAILURE() << "no image for command " << nCommand;
}

CString GetEnv(const char* name)
{
    char buf[256];
    const DWORD n = ::GetEnvironmentVariable(name, buf, sizeof buf);
    return n > 0 && n < sizeof buf ? CString(buf) : CString();
}

class ConsoleOnEngine : public Console, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
};

TEST_P(ConsoleOnEngine, LoginRegistersModuleZeroAndHandsTheLoginOver)
{
    if (Pg())
        DBTEST_NEED_POSTGRES();
    CSettingsPlace place(Pg());
    ASSERT_TRUE(place.Make());
    ASSERT_TRUE(place.AddOtherLauncher());
    CConsoleApp app;
    ScriptLogin(kChief);
    bool shown = false;
    mx::ui::test::SetDialogScript(IDD_CONSOLE, [&](CWnd* w) {
        shown = true;
        auto* d = static_cast<CConsoleDlg*>(w);
        const std::string machine(app.m_RegInfo.sMachine);
        EXPECT_FALSE(machine.empty());
        EXPECT_EQ(std::string(d->m_sMachine), machine);
        // The launcher's one row: account set, operator, module 0, its tag.
        EXPECT_EQ(place.Rows("SELECT lAccountId, lUserId, lModulId, lAuthId, sMachine FROM RegisterModul ORDER BY lId"),
                  (std::vector<std::string>{"2,2,0,100,OTHER 0x1", "1,1,0," + std::to_string(logintest::kRightLauncher) + "," + machine}));
        EXPECT_EQ(Records(), 0u) << "nothing starts by itself, the account-set manager neither";

        // The desktop is titled with the edition and fills the screen but its
        // bottom strip.
        EXPECT_EQ(WindowText(d), std::string(MxGetVerName()));
        CRect rc;
        d->GetWindowRect(&rc);
        EXPECT_EQ(rc, CRect(0, 0, 1024, 768 - 26));
        EXPECT_EQ(d->m_nCmdCount, 9);
        // The picture shows the ledger's image lit under the pointer.
        const _RCII* ledger = d->m_ppCmdImage[1];
        d->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ledger->x + 20, ledger->y + 10));
        EXPECT_EQ(ledger->nState, 2);
        mx::ui::PumpMessages();
        EXPECT_TRUE(mx::ui::test::RenderToPng(d->m_hWnd, OutPath("ConsoleDesktop.png").c_str()));

        // Every image has its command (报表处理 and 系统管理 where the
        // desktop had two empty ones); a command sets the tag first.
        for (int i = 0; i < d->m_nCmdCount; ++i)
            EXPECT_NE(d->m_ppCmdImage[i]->nCommand, 0u) << i;
        EXPECT_EQ(d->m_ppCmdImage[3]->nCommand, static_cast<UINT>(ID_CONSOLE_REPORT));
        EXPECT_EQ(d->m_ppCmdImage[5]->nCommand, static_cast<UINT>(ID_CONSOLE_SYSADMIN));
        ::SetEnvironmentVariable(CONSOLE_MACHINE_VARIABLE, nullptr);
        ClickImage(d, ID_CONSOLE_LEDGER);
        EXPECT_EQ(std::string(GetEnv(CONSOLE_MACHINE_VARIABLE)), machine);
        auto erp = WaitRecord("MxErp");
        EXPECT_EQ(Records(), 1u) << "only the ledger ran";
        // 系统管理 starts the account-set manager, which logs its administrator in.
        ClickImage(d, ID_CONSOLE_SYSADMIN);
        EXPECT_EQ(WaitRecord("AccountSetManager")["args"], "-ErpConsole");
        ClickImage(d, ID_CONSOLE_PAYROLL);
        auto payroll = WaitRecord("MxPayroll");
        ClickImage(d, ID_CONSOLE_BASIC);
        auto basic = WaitRecord("MxBasic");
        ClickImage(d, ID_CONSOLE_ASSETS);
        auto assets = WaitRecord("MxAssets");

        // What each program was handed; the payroll inherits the ledger's variable.
        struct Want
        {
            std::map<std::string, std::string>* got;
            const char *erp, *wage, *basic;
        } wants[] = {
            {&erp, CONSOLE_MODE_VALUE, "(unset)", "(unset)"},
            {&payroll, CONSOLE_MODE_VALUE, CONSOLE_MODE_VALUE, "(unset)"},
            {&basic, CONSOLE_MODE_VALUE, CONSOLE_MODE_VALUE, CONSOLE_MODE_VALUE},
            {&assets, CONSOLE_MODE_VALUE, CONSOLE_MODE_VALUE, CONSOLE_MODE_VALUE},
        };
        for (const Want& w : wants) {
            auto& g = *w.got;
            EXPECT_EQ(g["args"], "");
            EXPECT_EQ(g["ERPVER"], w.erp);
            EXPECT_EQ(g["WAGENVER"], w.wage);
            EXPECT_EQ(g["MXBASICVER"], w.basic);
            EXPECT_EQ(g["sMachine_hInstance"], machine);
            EXPECT_EQ(g["takeover"], "0,1") << "each program takes over a fresh token of the login";
            EXPECT_EQ(g["row"], "1,1") << "the started program finds the launcher's row";
        }

        // The help image opens the launcher's page: the desktop's context
        // raised by the application's base.
        ClickImage(d, ID_CONSOLE_HELP);
        EXPECT_NE(mx::ui::test::HelpWindow(), nullptr);
        EXPECT_EQ(mx::ui::test::HelpPage(), "console.html");
        ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
        // The about image runs the about dialog of the login library.
        bool about = false;
        mx::ui::test::SetDialogScript(IDD_ABOUT, [&](CWnd* a) {
            about = true;
            mx::ui::test::Click(::GetDlgItem(a->m_hWnd, IDOK));
        });
        ClickImage(d, ID_CONSOLE_ABOUT);
        EXPECT_TRUE(about);
        ClickImage(d, ID_CONSOLE_EXIT);
    });
    EXPECT_EQ(AfxWinMain(app, 0, nullptr), 0);
    EXPECT_TRUE(shown);
    // The row went with the launcher, the other launcher's stays; the log
    // row was opened and closed.
    EXPECT_EQ(place.Rows("SELECT sMachine FROM RegisterModul"), std::vector<std::string>{"OTHER 0x1"});
    EXPECT_EQ(place.Rows("SELECT lUserId, lAuthId, lAccountId, lModuleId, sComputer FROM _Log"),
              std::vector<std::string>{"1," + std::to_string(logintest::kRightLauncher) + ",1,0," +
                                       std::string(app.m_RegInfo.sMachine)});
    EXPECT_EQ(app.m_pDB, nullptr);
    // A program started afterwards with the hand-over variables finds no row.
    fs::remove(m_log / "MxErp.txt");
    ASSERT_TRUE(mx::StartDetached("MxErp.exe", {}));
    auto late = WaitRecord("MxErp");
    EXPECT_EQ(late["takeover"], std::to_string(LOGIN_E_TOKEN) + ",0") << "the last token was spent";
    EXPECT_EQ(late["row"], "none");
}

DBTEST_ENGINES(ConsoleOnEngine);

// Refused registration, cancelled login: the launcher ends with its message
// (or none), no desktop, no program started and no row left.
TEST_F(Console, RefusalsAndCancelEndWithoutRowOrStart)
{
    CSettingsPlace place(false);
    ASSERT_TRUE(place.Make());
    ASSERT_TRUE(place.AddOtherLauncher());
    struct Case
    {
        const char* what;
        Operator op;
        bool ok;
        const char* message;  // nullptr: none
    } cases[] = {
        {"no right to module 0", kClerk, true, "你没有进入此模块的权限\n，请和帐套主管联系！"},
        {"login cancelled", kChief, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CConsoleApp app;
        ScriptLogin(c.op, c.ok);
        bool shown = false;
        mx::ui::test::SetDialogScript(IDD_CONSOLE, [&](CWnd* d) {
            shown = true;
            d->SendMessage(WM_CLOSE);
        });
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        if (c.message)
            boxes.Push(IDOK);
        EXPECT_EQ(AfxWinMain(app, 0, nullptr), 0);
        EXPECT_FALSE(shown);
        ASSERT_EQ(boxes.Boxes().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(std::string(boxes.Boxes()[0].text), c.message);
            EXPECT_EQ(std::string(boxes.Boxes()[0].caption), std::string(MxGetVerName()));
            EXPECT_EQ(app.m_nRegisterResult, MXREG_E_NORIGHT);
        }
        EXPECT_EQ(place.Rows("SELECT sMachine FROM RegisterModul"), std::vector<std::string>{"OTHER 0x1"});
        EXPECT_TRUE(place.Rows("SELECT lId FROM _Log").empty());
        // Give a wrongly started manager the time to write its record.
        mx::ui::PumpUntil([] { return false; }, 300);
        EXPECT_EQ(Records(), 0u);
        EXPECT_EQ(app.m_pDB, nullptr);
    }
}

// A change of the screen size moves every command image by the launcher's
// rule; the close and minimise pictures sit at the top right.
TEST_F(Console, DisplayChangeMovesTheImages)
{
    CConsoleDlg dlg;
    dlg.m_sMachine = "HOST 0x1";
    mx::ui::test::SetDialogScript(IDD_CONSOLE, [&](CWnd*) {
        CRect rc;
        dlg.GetClientRect(&rc);
        EXPECT_EQ(rc.Size(), CSize(1024, 742));
        CRect close;
        dlg.GetDlgItem(IDC_CONSOLE_CLOSE)->GetWindowRect(&close);
        EXPECT_EQ(close, CRect(1024 - 28, 8, 1024 - 13, 22));
        // Ledger at (300, 412): x = 1024*300/1024 + 224, y = 742*412/768 + 168.
        const _RCII* ledger = dlg.m_ppCmdImage[1];
        EXPECT_EQ(CPoint(ledger->x, ledger->y), CPoint(524, 398 + 168));
        std::vector<CPoint> before;
        for (int i = 0; i < dlg.m_nCmdCount; ++i)
            before.emplace_back(dlg.m_ppCmdImage[i]->x, dlg.m_ppCmdImage[i]->y);
        mx::ui::test::SetScreenSize(1280, 1024);
        mx::ui::test::SetScreenSize(0, 0);
        for (int i = 0; i < dlg.m_nCmdCount; ++i) {
            // Each change applies the rule to the current position once.
            int x = before[i].x, y = before[i].y;
            x = 1024 * x / 1280 + 1280 - 800;
            y = 742 * y / 1024 + 1024 - 600;
            x = 1024 * x / 1024 + 1024 - 800;
            y = 742 * y / 768 + 768 - 600;
            EXPECT_EQ(CPoint(dlg.m_ppCmdImage[i]->x, dlg.m_ppCmdImage[i]->y), CPoint(x, y)) << i;
        }
        dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The desktop's own window handling: its top strip drags it, maximising
// drops its frame, restoring fits it to the screen, the two corner pictures
// minimise and close it.
TEST_F(Console, DesktopStripCornersAndSystemCommands)
{
    CConsoleDlg dlg;
    mx::ui::test::SetDialogScript(IDD_CONSOLE, [&](CWnd*) {
        EXPECT_NE(dlg.m_hBackground, nullptr);
        EXPECT_EQ(dlg.SendMessage(WM_QUERYDRAGICON), reinterpret_cast<LRESULT>(dlg.m_hIcon));
        EXPECT_NE(dlg.m_hIcon, nullptr);
        EXPECT_EQ(dlg.GetIcon(TRUE), dlg.m_hIcon);
        EXPECT_EQ(dlg.GetIcon(FALSE), dlg.m_hIcon);
        struct Hit
        {
            int y;
            LRESULT want;
        } hits[] = {{0, HTCAPTION}, {99, HTCAPTION}, {100, HTCLIENT}, {700, HTCLIENT}};
        for (const Hit& h : hits)
            EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(500, h.y)), h.want) << h.y;

        dlg.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
        EXPECT_TRUE(dlg.IsZoomed());
        EXPECT_EQ(dlg.GetStyle() & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), WS_SYSMENU | WS_MINIMIZEBOX);
        dlg.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
        CRect rc;
        dlg.GetWindowRect(&rc);
        EXPECT_EQ(rc, CRect(0, 0, 1024, 742));

        mx::ui::test::Click(dlg.GetDlgItem(IDC_CONSOLE_MIN)->m_hWnd);
        EXPECT_TRUE(dlg.IsIconic());
        dlg.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
        EXPECT_FALSE(dlg.IsIconic());
        mx::ui::test::Click(dlg.GetDlgItem(IDC_CONSOLE_CLOSE)->m_hWnd);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
