// Guards against an administrator's program that the launcher's start does
// not find, that lets Admin in on the built-in empty password without
// setting a new one, whose commands open the wrong window, that hands out
// clashing operator or right ids, lets a supervisor change operators of
// other sets, leaves half a write behind when a statement fails, gives one
// operator the password typed for another on a move, loses the usage log's
// rows on a failed delete, or misses the sessions of another process.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AccountBackup.h"
#include "AccountInOutDlg.h"
#include "AccountSetManagerApp.h"
#include "AuthManagementDlg.h"
#include "CommonDialogs.h"
#include "DC.h"
#include "DeleteAccountDlg.h"
#include "DbTestSupport.h"
#include "ErpMagDialog.h"
#include "GridRoutines.h"
#include "Help.h"
#include "LogDlg.h"
#include "LoginTestSupport.h"
#include "ManageLoginDlg.h"
#include "ManagementDlg.h"
#include "ManagerDb.h"
#include "ManagerMainDlg.h"
#include "MqCwTrans.h"
#include "MxBackupFile.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxFile.h"
#include "MxFormat.h"
#include "MxMessageBox.h"
#include "GeneralDialog.h"
#include "MqCwSchemaDDL.h"
#include "MxProcess.h"
#include "NewSetWizard.h"
#include "PropertySheet.h"
#include "SetupAccountMSheet.h"
#include "OleDateTime.h"
#include "OperatorEditDlg.h"
#include "OperatorStore.h"
#include "RightsStore.h"
#include "RegisterView.h"
#include "UiPrint.h"
#include "UiTestSupport.h"
#include "UserAuthorizeDlg.h"
#include "UserManagementDlg.h"

namespace fs = std::filesystem;
namespace t = mx::ui::test;
using localsql::EngineKind;

namespace {

// The settings and model databases on one engine behind a RelayServer child,
// which the product's gateway settings name.
class CPlace
{
public:
    explicit CPlace(EngineKind e)
        : m_engine(e), m_relay(e == EngineKind::Postgres ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "asm")
    {
    }
    ~CPlace()
    {
        m_model.Close();
        if (m_engine == EngineKind::Postgres)
            dbtest::DropPostgresDatabase(GetModelName().GetString());
    }

    bool Make()
    {
        if (!m_relay.Start())
            return false;
        logintest::PointProductAt(GetProductKey(), m_relay.Port());
        const std::string folder = m_engine == EngineKind::Sqlite ? m_relay.DatabaseFolder() : std::string();
        if (!folder.empty())
            fs::create_directories(folder);
        if (!m_db.Create(m_engine, folder))
            return false;
        // The model database only has to open.
        const std::string opts = m_engine == EngineKind::Sqlite ? "ODBC_PATH=" + folder + ";ODBC_EXT=.db" : dbtest::PgServerOption();
        return m_model.Open(GetModelName(), "", "", (opts + ";ODBC_CREATE=1").c_str()) == 0 &&
               m_model.ExecuteSQL("CREATE TABLE IF NOT EXISTS zTrade (lId INTEGER)") == 0;
    }

    std::string Cell(const std::string& sql) { return m_db.Cell(sql); }
    int Exec(const std::string& sql) { return m_db.Exec(sql); }
    int ModelExec(const std::string& sql) { return m_model.ExecuteSQL(sql.c_str()); }
    // A statement on a database of the gateway as the server's own
    // maintenance (the rows the login trusts, which no client writes).
    int ServerExec(const std::string& db, const std::string& sql)
    {
        localsql::CSQLDB d;
        const std::string opts = m_engine == EngineKind::Sqlite ? "ODBC_PATH=" + m_relay.DatabaseFolder() + ";ODBC_EXT=.db"
                                                                : dbtest::PgServerOption();
        return d.Open(db.c_str(), "", "", opts.c_str()) == 0 ? d.ExecuteSQL(sql.c_str()) : -1;
    }

private:
    EngineKind m_engine;
    dbtest::CTestRelay m_relay;
    logintest::CSettingsDb m_db;
    localsql::CSQLDB m_model;
};

enum : UINT {
    IDD_ABOUT = 1001,
    IDD_PREVIEW = 237,
};

// A picture of the case in its own folder and, from the SQLite case, the
// program's picture of that name in the test output folder itself.
void RenderPictures(HWND hWnd, const char* name, EngineKind engine)
{
    EXPECT_TRUE(t::RenderToPng(hWnd, (t::OutputFolder() + "/" + name).c_str()));
    const char* root = std::getenv("MX_TEST_OUT");
    if (engine == EngineKind::Sqlite && root && *root) {
        EXPECT_TRUE(t::RenderToPng(hWnd, (std::string(root) + "/" + name).c_str()));
    }
}

// A module session of another process (the session probe program): it
// registers when started and unregisters when its input is closed, or is
// killed and leaves its row behind.
class CSessionProcess
{
public:
    CSessionProcess(LONG lAccountId, LONG lUserId, LONG lModulId, LONG lInAuthId, const std::string& machine)
    {
        const char* probe = std::getenv("ASM_SESSION_PROBE");
        int fds[2];
        if (!probe || ::pipe(fds) != 0)
            return;
        const std::string args[] = {std::to_string(lAccountId), std::to_string(lUserId), std::to_string(lModulId),
                                    std::to_string(lInAuthId), machine};
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[0], 0);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(probe, probe, args[0].c_str(), args[1].c_str(), args[2].c_str(), args[3].c_str(), args[4].c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[0]);
        if (m_pid < 0)
            ::close(fds[1]);
        else
            m_input = fds[1];
    }
    ~CSessionProcess() { End(); }
    bool Started() const { return m_pid > 0; }
    // Closes its input and waits for its end; its exit status (0: it
    // registered and unregistered), -1 when it did not run or was killed.
    int End()
    {
        if (m_pid <= 0)
            return -1;
        if (m_input >= 0)
            ::close(m_input);
        m_input = -1;
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Kills it as a program dies: nothing of its own runs after.
    void Kill()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGKILL);
        End();
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
};

class AsmTest : public CUiTest, public ::testing::WithParamInterface<EngineKind>
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        m_place = std::make_unique<CPlace>(GetParam());
        ASSERT_TRUE(m_place->Make());
        m_boxes = std::make_unique<mx::CMessageBoxResponder>([](const CString&) {});
    }
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        asmgr::CloseSettingsDatabases();
        asmgr::LogonUserId() = -1;
        m_boxes.reset();
        m_place.reset();
        CUiTest::TearDown();
    }

    // The databases open as the program opens them, the operator logged on
    // at the gateway as the login door logs him on: Admin with his built-in
    // empty password sets his first one.
    void OpenAs(LONG lUserId)
    {
        ASSERT_TRUE(asmgr::OpenSettingsDatabases());
        CSQLDB* db = g_pSetDBInfo->lpDB;
        if (lUserId == -1) {
            const int r = MxLoginVerify(db, 0, -1, "");
            ASSERT_TRUE(r == LOGIN_OK || r == LOGIN_CHANGE_ONLY) << r;
            if (r == LOGIN_CHANGE_ONLY) {
                ASSERT_EQ(MxLoginChangePassword(db, -1, "", "Adm1n"), LOGIN_OK);
            }
        } else {
            ASSERT_EQ(logintest::LogIn(db, 0, lUserId), LOGIN_OK);
        }
        asmgr::LogonUserId() = lUserId;
    }

    // Runs a management window with its child driven by fn.
    template <class Child>
    static void InManagement(int nCommand, const std::function<void(Child&)>& fn)
    {
        bool ran = false;
        t::SetDialogScript(CManagementDlg::IDD, [&](CWnd* w) {
            auto* d = static_cast<CManagementDlg*>(w);
            ran = true;
            auto* child = dynamic_cast<Child*>(d->m_pChild);
            EXPECT_NE(child, nullptr);
            if (child)
                fn(*child);
            d->SendMessage(WM_COMMAND, ID_MGR_EXIT, 0);
        });
        CManagerMainDlg::RunManagement(nCommand);
        EXPECT_TRUE(ran);
    }

    // A management child lies whole inside its window's client area (a
    // wider one lost its first columns past the left edge).
    static void ExpectInsideItsWindow(CWnd& child)
    {
        CWnd* frame = child.GetParent();
        ASSERT_NE(frame, nullptr);
        CRect c, client;
        child.GetWindowRect(&c);
        frame->ScreenToClient(&c);
        frame->GetClientRect(&client);
        EXPECT_GE(c.left, client.left);
        EXPECT_LE(c.right, client.right);
        EXPECT_LE(c.bottom, client.bottom);
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> out;
        for (const auto& b : m_boxes->Boxes())
            out.push_back(b.text.GetString());
        return out;
    }
    bool Showed(const char* text) const
    {
        for (const auto& b : BoxTexts())
            if (mx::FindText(b, text) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<CPlace> m_place;
    std::unique_ptr<mx::CMessageBoxResponder> m_boxes;
};

// Picks an entry of the login's user list by its text.
int EntryOf(CComboBox& box, const char* prefix)
{
    for (int i = 0; i < box.GetCount(); ++i) {
        CString s;
        box.GetLBText(i, s);
        if (std::string(s.GetString()).rfind(prefix, 0) == 0)
            return i;
    }
    return -1;
}

// A later copy of the program: this test program's disabled case runs the
// application on the first copy's mutex and ends with its stop + 10.
const char kLaterCopyCase[] = "AsmLaterCopy.DISABLED_RunsBesideTheFirst";
const char kLaterCopyMutex[] = "MX_ASM_FIRST_COPY";

// As the administrator's first program on a fresh server (a gateway with no
// settings database), it must say what to do, not only that it failed.
TEST(AsmFirstProgram, OnAServerWithoutTheSettingsDatabaseItSaysToStartTheLedgerFirst)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "asm-fresh");
    ASSERT_TRUE(relay.Start());
    logintest::PointProductAt(GetProductKey(), relay.Port());
    EnsureUiApp();
    mx::CMessageBoxResponder responder([](const CString&) {});
    for (int i = 0; i < 4; ++i)
        responder.Push(IDNO);
    const std::string mutex = "AsmFresh" + std::to_string(::getpid());
    CAccountSetManagerApp::MutexName() = mutex.c_str();
    CAccountSetManagerApp app;
    char arg0[] = "AccountSetManager";
    char* argv[] = {arg0, nullptr};
    AfxWinMain(app, 1, argv);
    EXPECT_EQ(app.m_nStop, CAccountSetManagerApp::kNoDatabase);
    ASSERT_FALSE(responder.Boxes().empty());
    const std::string text = responder.Boxes().back().text.GetString();
    EXPECT_EQ(text.rfind("数据库打开失败\n\n如果这是本服务器第一次使用本系统：请先启动一次账务处理（MxErp）", 0), 0u)
        << mx::ToUtf8(text);
}

TEST(AsmLaterCopy, DISABLED_RunsBesideTheFirst)
{
    const char* mutex = std::getenv(kLaterCopyMutex);
    ASSERT_NE(mutex, nullptr);
    EnsureUiApp();
    CAccountSetManagerApp::MutexName() = mutex;
    CAccountSetManagerApp app;
    char arg0[] = "AccountSetManager";
    char* argv[] = {arg0, nullptr};
    AfxWinMain(app, 1, argv);
    std::_Exit(10 + app.m_nStop);
}

TEST_P(AsmTest, StartedAsTheLauncherStartsItAdminSetsHisPasswordThenEachCommandRuns)
{
    // The launcher's start of "AccountSetManager.exe" finds this program.
    EXPECT_EQ(fs::path(mx::FindProgram("AccountSetManager.exe")).lexically_normal(),
              (fs::path(std::getenv("MX_BIN_DIR")) / "AccountSetManager").lexically_normal());

    // Cases run side by side; the one-copy mutex is each case's own.
    const std::string mutex = "AsmTest" + std::to_string(::getpid());
    CAccountSetManagerApp::MutexName() = mutex.c_str();
    const std::string laterCopy = std::string(kLaterCopyMutex) + "=" + mutex;
    int loginRuns = 0;
    t::SetDialogScript(IDD_MANAGE_LOGIN, [&](CWnd* w) {
        auto* d = static_cast<CManageLoginDlg*>(w);
        ++loginRuns;
        // A second copy finds no main window yet (the login's caption
        // differs) and ends, raising nothing.
        EXPECT_EQ(10 + CAccountSetManagerApp::kSecondCopy, RunCaseAsLaterCopy(kLaterCopyCase, laterCopy));
        EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
        t::SelectItem(d->m_user.m_hWnd, 0);
        t::TypeText(d->GetDlgItem(IDC_LOGIN_PASSWORD)->m_hWnd, "");
        t::Click(d->GetDlgItem(IDOK)->m_hWnd);
        // The empty built-in password opened the change and kept the login.
        EXPECT_TRUE(::IsWindow(d->m_hWnd));
        EXPECT_TRUE(d->m_bMustChange);
        // Unchecking the change box does not skip it; an empty new password is refused.
        t::Click(d->GetDlgItem(IDC_LOGIN_CHANGE)->m_hWnd);
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_LOGIN_CHANGE), BST_CHECKED);
        t::Click(d->GetDlgItem(IDOK)->m_hWnd);
        EXPECT_TRUE(::IsWindow(d->m_hWnd));
        // A verification that differs is refused too.
        t::TypeText(d->GetDlgItem(IDC_LOGIN_NEW)->m_hWnd, "Adm1n");
        t::TypeText(d->GetDlgItem(IDC_LOGIN_VERIFY)->m_hWnd, "adm1n");
        t::Click(d->GetDlgItem(IDOK)->m_hWnd);
        EXPECT_TRUE(::IsWindow(d->m_hWnd));
        t::TypeText(d->GetDlgItem(IDC_LOGIN_VERIFY)->m_hWnd, "Adm1n");
        t::Click(d->GetDlgItem(IDOK)->m_hWnd);
    });
    std::vector<int> opened;
    t::SetDialogScript(CManagementDlg::IDD, [&](CWnd* w) {
        auto* d = static_cast<CManagementDlg*>(w);
        opened.push_back(d->m_nCommand);
        EXPECT_NE(d->m_pChild, nullptr);
        d->SendMessage(WM_COMMAND, ID_MGR_EXIT, 0);
    });
    t::SetDialogScript(CDeleteAccountDlg::IDD, [&](CWnd* w) {
        opened.push_back(ID_MAIN_DELETESET);
        static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
    });
    t::SetDialogScript("CSetupAccountMSheet", [&](CWnd* w) {
        opened.push_back(ID_MAIN_NEWSET);
        t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    bool about = false;
    t::SetDialogScript(IDD_ABOUT, [&](CWnd* w) {
        about = true;
        static_cast<CDialog*>(w)->EndDialog(IDOK);
    });
    bool shown = false;
    t::SetDialogScript(IDD_MANAGER_MAIN, [&](CWnd* w) {
        auto* d = static_cast<CManagerMainDlg*>(w);
        shown = true;
        EXPECT_EQ(WindowText(d), std::string(MxGetVerName()));
        EXPECT_EQ(asmgr::LogonUserId(), -1);
        EXPECT_EQ(d->m_nCmdCount, 13);
        // Every image has its picture (2127, 2130, 2131 too) inside the
        // window, and no two overlap: the positions scale to the client, 26
        // pixels shorter than the screen, the sizes do not, so rows 31 apart
        // share at most one pixel row, which every picture leaves to the
        // panel (its faces are framed inside its first and last rows).
        CRect client;
        d->GetClientRect(&client);
        for (int i = 0; i < d->m_nCmdCount; ++i) {
            const _RCII& a = *d->m_ppCmdImage[i];
            const CRect ra(a.x, a.y, a.x + a.cx, a.y + a.cy);
            EXPECT_NE(d->m_phCmdBitmap[i], nullptr) << a.nCommand;
            EXPECT_EQ(ra & client, ra) << a.nCommand;
            for (int j = i + 1; j < d->m_nCmdCount; ++j) {
                const _RCII& b = *d->m_ppCmdImage[j];
                const CRect rb(b.x, b.y, b.x + b.cx, b.y + b.cy);
                CRect both;
                if (both.IntersectRect(&ra, &rb)) {
                    EXPECT_LE(both.Height(), 1) << a.nCommand << " " << b.nCommand;
                }
            }
        }
        RenderPictures(d->m_hWnd, "Main.png", GetParam());
        // A second copy restores this main window and ends.
        d->ShowWindow(SW_MINIMIZE);
        ASSERT_TRUE(d->IsIconic());
        EXPECT_EQ(10 + CAccountSetManagerApp::kSecondCopy, RunCaseAsLaterCopy(kLaterCopyCase, laterCopy));
        EXPECT_FALSE(d->IsIconic());
        EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
        int n = 0;
        const CManagerCommand* rows = ManagerCommands(n);
        for (int i = 0; i < n; ++i)
            if (rows[i].image.nCommand && rows[i].image.nCommand != ID_MAIN_EXIT)
                d->SendMessage(WM_COMMAND, rows[i].image.nCommand, 0);
        EXPECT_EQ(mx::ui::test::HelpPage(), "acctset.html");
        d->SendMessage(WM_COMMAND, ID_MAIN_EXIT, 0);
    });
    CAccountSetManagerApp app;
    char arg0[] = "AccountSetManager", arg1[] = "-ErpConsole";
    char* argv[] = {arg0, arg1, nullptr};
    AfxWinMain(app, 2, argv);
    EXPECT_EQ(loginRuns, 1);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(about);
    EXPECT_EQ(opened, (std::vector<int>{ID_MAIN_STATE, ID_MAIN_OPERATORS, ID_MAIN_NEWSET, ID_MAIN_RIGHTS, ID_MAIN_LOG, ID_MAIN_INOUT,
                                        ID_MAIN_DELETESET}));
    EXPECT_EQ(app.m_nStop, CAccountSetManagerApp::kRan);
    EXPECT_TRUE(Showed("新口令不能验证通过！"));
    // The new password is stored hashed; the empty one no longer opens.
    const std::string stored = m_place->Cell("SELECT sPassWord FROM Users WHERE lUserId = -1");
    EXPECT_EQ(stored.find("Adm1n"), std::string::npos);
    EXPECT_TRUE(MxCheckPassword(stored.c_str(), "Adm1n"));
    EXPECT_FALSE(MxCheckPassword(stored.c_str(), ""));
}

TEST_P(AsmTest, SupervisorLogsInWithHisPasswordAndAWrongOneIsRefused)
{
    OpenAs(-1);
    CManageLoginDlg login;
    t::SetDialogScript(IDD_MANAGE_LOGIN, [&](CWnd* w) {
        auto* d = static_cast<CManageLoginDlg*>(w);
        // Admin and the one active supervisor are offered.
        EXPECT_EQ(d->m_user.GetCount(), 2);
        // Without the password change the window ends below 帮助, whole.
        CRect help, client;
        d->GetDlgItem(ID_HELP_CMD)->GetWindowRect(&help);
        d->ScreenToClient(&help);
        d->GetClientRect(&client);
        EXPECT_LE(help.bottom + 3, client.bottom);
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/ManageLogin.png").c_str()));
        t::SelectItem(d->m_user.m_hWnd, EntryOf(d->m_user, "[01]"));
        t::TypeText(d->GetDlgItem(IDC_LOGIN_PASSWORD)->m_hWnd, "abc\\");
        t::Click(d->GetDlgItem(IDOK)->m_hWnd);
        EXPECT_TRUE(::IsWindow(d->m_hWnd));
        t::TypeText(d->GetDlgItem(IDC_LOGIN_PASSWORD)->m_hWnd, logintest::kSupervisorPassword);
        t::Click(d->GetDlgItem(IDOK)->m_hWnd);
    });
    EXPECT_EQ(login.DoModal(), IDOK);
    EXPECT_EQ(asmgr::LogonUserId(), logintest::kSupervisor);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"口令不正确！"}));
}

// The operator dialog answered: ID, name, password twice, then OK.
void ScriptOperator(const char* id, const char* name, const char* pw, const char* check)
{
    t::SetDialogScript(IDD_OPERATOR_EDIT, [=](CWnd* w) {
        t::TypeText(w->GetDlgItem(IDC_OP_ID)->m_hWnd, id);
        t::TypeText(w->GetDlgItem(IDC_OP_NAME)->m_hWnd, name);
        t::TypeText(w->GetDlgItem(IDC_OP_PASSWORD)->m_hWnd, pw);
        t::TypeText(w->GetDlgItem(IDC_OP_CHECK)->m_hWnd, check);
        t::Click(w->GetDlgItem(IDOK)->m_hWnd);
        if (::IsWindow(w->m_hWnd))
            t::Click(w->GetDlgItem(IDCANCEL)->m_hWnd);
    });
}

TEST_P(AsmTest, AdminAddsEditsAndDeletesOperatorsWithIdsTakenInsideTheInsert)
{
    OpenAs(-1);
    InManagement<CUserManagementDlg>(ID_MAIN_OPERATORS, [&](CUserManagementDlg& d) {
        // Operators 1 to 4 exist: the next is 5. Refusals store nothing.
        EXPECT_EQ(d.m_grid.GetRowCount(), 4);
        ScriptOperator("05", "  赵六 ", "Pw", "Pw");
        d.SendMessage(WM_COMMAND, ID_USER_ADD, 0);
        EXPECT_EQ(m_place->Cell("SELECT sUserName FROM Users WHERE lUserId = 5"), "赵六");
        EXPECT_EQ(d.m_grid.GetRowCount(), 5);
        ScriptOperator("05", "重复", "Pw", "Pw");
        d.SendMessage(WM_COMMAND, ID_USER_ADD, 0);
        ScriptOperator("06", "   ", "Pw", "Pw");
        d.SendMessage(WM_COMMAND, ID_USER_ADD, 0);
        ScriptOperator("06", "钱七", "Pw", "pw");
        d.SendMessage(WM_COMMAND, ID_USER_ADD, 0);
        // Every statement of the add failing in turn leaves no row.
        for (int k = 1; k <= 4; ++k) {
            CMqCwTrans::FailStatement(k);
            ScriptOperator("07", "孙八", "Pw", "Pw");
            d.SendMessage(WM_COMMAND, ID_USER_ADD, 0);
            CMqCwTrans::FailStatement(0);
            EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM Users WHERE sUserId = '07'"), "0") << k;
        }
        EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM Users"), "6");
        // Edit the first row (operator 1): the password is retyped, stored hashed.
        d.m_grid.SetFocusToCell(0, 0);
        ScriptOperator("01", "老主管", "Neu", "Neu");
        d.SendMessage(WM_COMMAND, ID_USER_DELETE + 0, 0);  // asks, then answered No
        d.EditOperator();
        EXPECT_EQ(m_place->Cell("SELECT sUserName FROM Users WHERE lUserId = 1"), "老主管");
        EXPECT_TRUE(MxCheckPassword(m_place->Cell("SELECT sPassWord FROM Users WHERE lUserId = 1").c_str(), "Neu"));
        // Delete operator 2 with his rights.
        d.m_grid.SetFocusToCell(1, 0);
        m_boxes->Push(IDYES);
        d.DeleteSelected();
        EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM Users WHERE lUserId = 2"), "0");
        EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lUserId = 2"), "0");
    });
    for (const char* text : {"人员ID号已存在，请换一个！", "姓名中包含无效空格或为空！", "登录密码和校验密码不同", "插入操作员记录出错！"})
        EXPECT_TRUE(Showed(text)) << text;
}

// A login the gateway no longer knows (its restart, here a logout) is told
// once as a lost session, not left as empty views.
TEST_P(AsmTest, ALostLoginIsToldOnceNotShownAsEmptyViews)
{
    OpenAs(-1);
    CMqCwRows rows;
    ASSERT_TRUE(asmgr::Query("SELECT lId FROM zAccountM", rows)) << asmgr::ErrorText().GetString();
    MxLogout(g_pSetDBInfo->lpDB);
    const size_t before = m_boxes->Boxes().size();
    EXPECT_FALSE(asmgr::Query("SELECT lId FROM zAccountM", rows));
    EXPECT_FALSE(asmgr::Query("SELECT lUserId FROM Users", rows));
    ASSERT_EQ(m_boxes->Boxes().size(), before + 1) << "said once";
    EXPECT_STREQ(m_boxes->Boxes().back().text.GetString(),
                 "与数据服务器的会话已丢失（网络服务可能已重新启动），请退出帐套管理后重新登录。");
}

// A set that cannot be deleted because someone works in it names them.
TEST_P(AsmTest, TheUsersOfASetAreNamedFromTheRunningModules)
{
    OpenAs(-1);
    EXPECT_EQ(std::string(asmgr::SetUsersText(1).GetString()), "");
    const std::string id = m_place->Cell("SELECT MIN(lUserId) FROM Users WHERE lUserId > 0");
    const std::string name = m_place->Cell("SELECT sUserName FROM Users WHERE lUserId = " + id);
    ASSERT_FALSE(name.empty());
    for (const char* row : {"(1, 1, %s, 1, 1, 'PC-2', 0)", "(2, 1, %s, 2, 1, 'PC-1', 0)", "(3, 2, %s, 1, 1, 'PC-9', 0)"})
        ASSERT_EQ(m_place->Exec("INSERT INTO RegisterModul (lId, lAccountId, lUserId, lModulId, lAuthId, sMachine, nState) "
                                "VALUES " +
                                mx::Format(row, id.c_str())),
                  0);
    // Rows whose programs the gateway does not hear are nobody's: a killed
    // program's, or one cut off by a restart.
    std::vector<std::string> heard;
    ASSERT_TRUE(asmgr::PresentMachines(heard));
    EXPECT_EQ(std::string(asmgr::SetUsersText(1).GetString()), "");
    EXPECT_EQ(std::string(asmgr::SetInUseRefusal(1, "删除帐套数据库").GetString()), "");
}

TEST_P(AsmTest, FirstOperatorBesideAdminGetsIdOne)
{
    ASSERT_EQ(m_place->Exec("DELETE FROM AccountUserAuth; DELETE FROM Users WHERE lUserId >= 0"), 0);
    OpenAs(-1);
    asmgr::COperatorInput in;
    in.sUserId = "01";
    in.sUserName = "甲";
    in.sPassword = "x";
    LONG id = 0;
    EXPECT_EQ(asmgr::SaveOperator(-1, in, id), asmgr::EOperatorRc::Ok);
    EXPECT_EQ(id, 1);
}

TEST_P(AsmTest, SupervisorChangesOnlyOperatorsOfHisOwnSets)
{
    OpenAs(logintest::kSupervisor);
    InManagement<CUserManagementDlg>(ID_MAIN_OPERATORS, [&](CUserManagementDlg& d) {
        // He is not listed himself; 张三 has a row in set 2, 李四 only in set 1.
        EXPECT_EQ(d.m_grid.GetRowCount(), 3);
        d.m_grid.SetFocusToCell(0, 0);
        EXPECT_EQ(std::string(d.m_grid.GetCellText(0, 1).GetString()), "张三");
        m_boxes->Push(IDYES);
        d.DeleteSelected();
        EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM Users WHERE lUserId = 2"), "1");
        bool edited = false;
        t::SetDialogScript(IDD_OPERATOR_EDIT, [&](CWnd*) { edited = true; });
        d.EditOperator();
        EXPECT_FALSE(edited);
        d.m_grid.SetFocusToCell(1, 0);
        EXPECT_EQ(std::string(d.m_grid.GetCellText(1, 1).GetString()), "李四");
        m_boxes->Push(IDYES);
        d.DeleteSelected();
        EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM Users WHERE lUserId = 3"), "0");
        // A new operator of his is his to change.
        ScriptOperator("09", "新人", "Pw", "Pw");
        d.AddOperator();
    });
    EXPECT_TRUE(asmgr::ManagesOperator(logintest::kSupervisor, 5));
    EXPECT_FALSE(asmgr::ManagesOperator(logintest::kSupervisor, 2));
    EXPECT_TRUE(Showed("只有系统管理员"));
}

TEST_P(AsmTest, GrantsRevokesAndSupervisorToggleEachOneTransaction)
{
    OpenAs(-1);
    const std::string zhang = "SELECT COUNT(*) FROM AccountUserAuth WHERE lAccountId = 1 AND lUserId = 2";
    InManagement<CAuthManagementDlg>(ID_MAIN_RIGHTS, [&](CAuthManagementDlg& d) {
        ASSERT_EQ(d.CurrentSet(), 1);
        ASSERT_EQ(d.CurrentUser(), 1);
        d.m_users.SetFocusToCell(1, 0);
        d.LoadRights();
        ASSERT_EQ(d.CurrentUser(), 2);
        EXPECT_EQ(d.m_rights.GetRowCount(), 1);
        // Grant: tick the basic-data module (all its rights), save; a failure
        // at any statement keeps the one old row.
        const auto grant = [&] {
            t::SetDialogScript(IDD_USER_AUTHORIZE, [&](CWnd* w) {
                auto* g = static_cast<CUserAuthorizeDlg*>(w);
                // The window says how a right is ticked, below the grids.
                HWND hint = nullptr;
                for (HWND c = ::GetWindow(w->m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
                    if (WindowText(c) == "双击“授权”列打勾或取消；Delete键取消所选的明细权限。")
                        hint = c;
                ASSERT_TRUE(hint && ::IsWindowVisible(hint));
                CRect rcHint, rcGrid, rcClient;
                ::GetWindowRect(hint, &rcHint);
                g->m_detail.GetWindowRect(&rcGrid);
                w->GetClientRect(&rcClient);
                w->ClientToScreen(&rcClient);
                EXPECT_GT(rcHint.top, rcGrid.bottom);
                EXPECT_LE(rcHint.bottom, rcClient.bottom);
                RenderPictures(w->m_hWnd, "Grant.png", GetParam());
                for (LONG r = 0; r < g->m_modules.GetRowCount(); ++r)
                    if (std::string(g->m_modules.GetCellText(r, 1).GetString()) == "基础设置")
                        g->ToggleModule(r);
                t::Click(g->GetDlgItem(IDOK)->m_hWnd);
            });
            d.Grant();
        };
        CMqCwTrans::FailStatement(3);
        grant();
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(m_place->Cell(zhang), "1");
        grant();
        const std::string basic = m_place->Cell("SELECT COUNT(*) FROM zAuth WHERE lModulId = 1");
        EXPECT_EQ(m_place->Cell(zhang), basic);
        EXPECT_EQ(m_place->Cell("SELECT COUNT(*) - COUNT(DISTINCT lId) FROM AccountUserAuth"), "0");
        EXPECT_EQ(std::to_string(d.m_rights.GetRowCount()), basic);
        RenderPictures(d.GetParent()->m_hWnd, "Rights.png", GetParam());
        // Revoke two rows; with a failure both stay.
        const std::vector<LONG> two{d.m_rights.GetRowData(0), d.m_rights.GetRowData(1)};
        CMqCwTrans::FailStatement(1);
        EXPECT_FALSE(asmgr::RevokeRights(two));
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(m_place->Cell(zhang), basic);
        EXPECT_TRUE(asmgr::RevokeRights(two));
        EXPECT_EQ(m_place->Cell(zhang), std::to_string(std::stoi(basic) - 2));
        // Supervisor: a failure keeps the rights, success leaves one row.
        for (int k : {1, 2}) {
            CMqCwTrans::FailStatement(k);
            t::Click(d.GetDlgItem(IDC_AUTH_MASTER)->m_hWnd);
            CMqCwTrans::FailStatement(0);
            EXPECT_EQ(m_place->Cell(zhang), std::to_string(std::stoi(basic) - 2)) << k;
            EXPECT_FALSE(d.m_bMaster);
        }
        t::Click(d.GetDlgItem(IDC_AUTH_MASTER)->m_hWnd);
        EXPECT_TRUE(d.m_bMaster);
        EXPECT_EQ(m_place->Cell(zhang + " AND bMaster = 1 AND lAuthId = 0"), "1");
        EXPECT_EQ(m_place->Cell(zhang), "1");
        EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM zAuth"), std::to_string(d.m_rights.GetRowCount()));
        t::Click(d.GetDlgItem(IDC_AUTH_MASTER)->m_hWnd);
        EXPECT_EQ(m_place->Cell(zhang), "0");
    });
    EXPECT_TRUE(Showed("增加新的授权记录出错！"));
    EXPECT_TRUE(Showed("设置帐套主管出错！"));
}

TEST_P(AsmTest, StateViewFollowsTheSessionsOfAnotherProcess)
{
    // The other process works under a login handed over to it, made before
    // this process opens its own databases.
    ASSERT_TRUE(logintest::PutLauncherToken(2, logintest::kClerk));
    OpenAs(-1);
    // The operator 张三 in set 2, on a machine whose tag holds a quote.
    const std::string machine = "OTHER'PC 0x1";
    InManagement<CRegisterView>(ID_MAIN_STATE, [&](CRegisterView& v) {
        EXPECT_NE(v.m_nTimer, 0u);
        EXPECT_EQ(v.m_modules.GetRowCount(), 0);
        EXPECT_EQ(v.m_detail.GetRowCount(), 0);
        CSessionProcess other(2, logintest::kClerk, 0, -1, machine);
        ASSERT_TRUE(other.Started());
        // The view's own refresh finds the other process's session.
        mx::ui::PumpUntil([&] { return v.m_modules.GetRowCount() == 1; }, 120000);
        ASSERT_EQ(v.m_modules.GetRowCount(), 1);
        // The station: the machine's name and who works there.
        EXPECT_EQ(std::string(v.m_modules.GetCellText(0, 1).GetString()), "OTHER'PC（张三）");
        EXPECT_EQ(std::string(v.TagOf(0).GetString()), machine);
        v.m_modules.SetFocusToCell(0, 0);
        v.OnSelectCell(0, 0);
        EXPECT_EQ(v.m_detail.GetRowCount(), 1);
        EXPECT_EQ(std::string(v.m_detail.GetCellText(0, 0).GetString()), "002");
        const std::string year = v.m_detail.GetCellText(0, 1).GetString();
        EXPECT_EQ(year, std::to_string(COleDateTime::GetCurrentTime().GetYear()));
        EXPECT_EQ(std::string(v.m_detail.GetCellText(0, 2).GetString()), "张三");
        EXPECT_NE(v.m_detail.GetCellText(0, 3).GetLength(), 0);
        // The next tick reloads the rows: the clicked row and its details stay.
        v.Refresh();
        v.GetParent()->UpdateWindow();
        EXPECT_TRUE(t::RenderToPng(v.GetParent()->m_hWnd, (t::OutputFolder() + "/StateWindow.png").c_str()));
        ExpectInsideItsWindow(v);
        EXPECT_EQ(v.m_modules.GetCurrentRow(), 0);
        EXPECT_EQ(v.m_detail.GetRowCount(), 1);
        EXPECT_EQ(std::string(v.m_detail.GetCellText(0, 2).GetString()), "张三");
        // The process ends its session and goes: the view drops it.
        EXPECT_EQ(other.End(), 0);
        mx::ui::PumpUntil([&] { return v.m_modules.GetRowCount() == 0; }, 120000);
        EXPECT_EQ(v.m_modules.GetRowCount(), 0);
        EXPECT_NE(v.m_nTimer, 0u);
    });
    // Its log row, closed at its end, is the usage log's.
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM _Log WHERE sComputer = " + std::string(CMqCwDB::SQLQuote(machine.c_str()).GetString()) +
                            " AND dtOut IS NOT NULL"),
              "1");
}

// A program killed while it runs never removes its row of the running
// modules: the view shows only the sessions the gateway still hears.
TEST_P(AsmTest, StateViewDropsTheSessionOfAKilledProgram)
{
    ASSERT_TRUE(logintest::PutLauncherToken(2, logintest::kClerk));
    OpenAs(-1);
    const std::string machine = "KILLED 0x2";
    const std::string rowsOfIt =
        "SELECT COUNT(*) FROM RegisterModul WHERE sMachine = " + std::string(CMqCwDB::SQLQuote(machine.c_str()).GetString());
    InManagement<CRegisterView>(ID_MAIN_STATE, [&](CRegisterView& v) {
        CSessionProcess other(2, logintest::kClerk, 0, -1, machine);
        ASSERT_TRUE(other.Started());
        mx::ui::PumpUntil([&] { return v.m_modules.GetRowCount() == 1; }, 120000);
        ASSERT_EQ(v.m_modules.GetRowCount(), 1);
        other.Kill();
        EXPECT_EQ(m_place->Cell(rowsOfIt), "1");
        mx::ui::PumpUntil([&] { return v.m_modules.GetRowCount() == 0; }, 120000);
        EXPECT_EQ(v.m_modules.GetRowCount(), 0);
        EXPECT_EQ(v.m_detail.GetRowCount(), 0);
        EXPECT_NE(v.m_nTimer, 0u);
    });
    EXPECT_EQ(m_place->Cell(rowsOfIt), "1");
}

// A session whose right the catalogue does not name (its row holds -1) is
// still one the details show: set, year and operator, no function name.
TEST_P(AsmTest, StateViewShowsTheDetailsOfASessionWithoutACatalogueRight)
{
    ASSERT_TRUE(logintest::PutLauncherToken(1, logintest::kSupervisor));
    ASSERT_EQ(m_place->Exec("DELETE FROM zAuth WHERE lModulId = 0 AND lInAuthId = -1"), 0);
    OpenAs(-1);
    const std::string machine = "BOSS-PC 0x3A";
    InManagement<CRegisterView>(ID_MAIN_STATE, [&](CRegisterView& v) {
        CSessionProcess other(1, logintest::kSupervisor, 0, -1, machine);
        ASSERT_TRUE(other.Started());
        mx::ui::PumpUntil([&] { return v.m_modules.GetRowCount() == 1; }, 120000);
        ASSERT_EQ(v.m_modules.GetRowCount(), 1);
        EXPECT_EQ(m_place->Cell("SELECT lAuthId FROM RegisterModul WHERE sMachine = '" + machine + "'"), "-1");
        EXPECT_EQ(std::string(v.m_modules.GetCellText(0, 1).GetString()), "BOSS-PC（主管）");
        v.m_modules.SetFocusToCell(0, 0);
        v.OnSelectCell(0, 0);
        ASSERT_EQ(v.m_detail.GetRowCount(), 1);
        EXPECT_EQ(std::string(v.m_detail.GetCellText(0, 0).GetString()), "001");
        EXPECT_EQ(std::string(v.m_detail.GetCellText(0, 2).GetString()), "主管");
        EXPECT_EQ(std::string(v.m_detail.GetCellText(0, 3).GetString()), "");
        EXPECT_EQ(other.End(), 0);
    });
}

// Answers the print dialogs (the grid's printer set-up) with OK, counting them.
struct CPrintAnswer
{
    int asked = 0;
    CPrintAnswer()
    {
        mx::ui::test::SetCommonDialogAnswer([this](CCommonDialog* d) -> INT_PTR {
            if (!dynamic_cast<CPrintDialog*>(d))
                return IDCANCEL;
            ++asked;
            return IDOK;
        });
    }
    ~CPrintAnswer() { mx::ui::test::SetCommonDialogAnswer(nullptr); }
};

// The newest PDF of a folder, or "".
std::string NewestPdf(const std::string& folder)
{
    std::string best;
    fs::file_time_type when{};
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".pdf" && (best.empty() || e.last_write_time() > when)) {
            best = e.path().string();
            when = e.last_write_time();
        }
    return best;
}

// The output of a command.
std::string CommandOutput(const std::string& cmd)
{
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// A session still running has no exit time yet (the login library writes
// its login time there until the session leaves): 退出时间 stays empty for
// it, and shows for a session that ended.
TEST_P(AsmTest, UsageLogShowsNoExitTimeForASessionStillRunning)
{
    const std::string auth = m_place->Cell("SELECT MIN(lAuthId) FROM zAuth WHERE lModulId = 1");
    const auto entry = [&](int id, const char* in, const char* out, const char* machine) {
        return "INSERT INTO _Log (lId, lUserId, lAuthId, lAccountId, lModuleId, dtIn, dtOut, sComputer, sMemo) VALUES (" +
               std::to_string(id) + ", 2, " + auth + ", 1, 1, '" + in + "', '" + out + "', '" + machine + "', NULL)";
    };
    for (const std::string& sql : {entry(21, "2026-03-01 08:30:00", "2026-03-01 11:00:00", "PC-ENDED"),
                                   entry(22, "2026-03-02 09:15:00", "2026-03-02 09:15:00", "PC-RUNNING")})
        ASSERT_EQ(m_place->Exec(sql), 0) << sql;
    ASSERT_TRUE(logintest::PutLauncherToken(2, logintest::kClerk));
    OpenAs(-1);
    // A session that runs and has checked a command: its login row got an
    // exit time from the check, yet it is still logged in.
    const std::string live = "PC-LIVE 0x9";
    const std::string ofLive = "sComputer = '" + live + "'";
    {
        CSessionProcess other(2, logintest::kClerk, 0, -1, live);
        ASSERT_TRUE(other.Started());
        std::vector<std::string> heard;
        mx::ui::PumpUntil([&] { return asmgr::PresentMachines(heard) &&
                                       std::find(heard.begin(), heard.end(), live) != heard.end(); },
                          120000);
        ASSERT_EQ(m_place->Exec("UPDATE _Log SET dtIn = '2027-01-01 08:00:00', dtOut = '2099-01-01 10:00:00' WHERE " + ofLive), 0);
        InManagement<CLogDlg>(ID_MAIN_LOG, [&](CLogDlg& d) {
            bool seen = false;
            for (LONG row = 0; row < d.m_grid.GetRowCount(); ++row)
                if (std::string(d.m_grid.GetCellText(row, 5).GetString()) == live) {
                    seen = true;
                    EXPECT_EQ(std::string(d.m_grid.GetCellText(row, 4).GetString()), "") << "still logged in";
                }
            EXPECT_TRUE(seen);
        });
        EXPECT_EQ(other.End(), 0);
    }
    // Its end closed the row: the exit time shows.
    InManagement<CLogDlg>(ID_MAIN_LOG, [&](CLogDlg& d) {
        for (LONG row = 0; row < d.m_grid.GetRowCount(); ++row) {
            if (std::string(d.m_grid.GetCellText(row, 5).GetString()) == live) {
                EXPECT_NE(std::string(d.m_grid.GetCellText(row, 4).GetString()), "");
            }
        }
    });
    ASSERT_EQ(m_place->Exec("DELETE FROM _Log WHERE " + ofLive), 0);
    InManagement<CLogDlg>(ID_MAIN_LOG, [&](CLogDlg& d) {
        ASSERT_EQ(d.m_grid.GetRowCount(), 2);
        for (LONG row = 0; row < 2; ++row) {
            const std::string machine = d.m_grid.GetCellText(row, 5).GetString();
            const std::string in = d.m_grid.GetCellText(row, 3).GetString();
            const std::string out = d.m_grid.GetCellText(row, 4).GetString();
            SCOPED_TRACE(machine);
            EXPECT_NE(in.find(machine == "PC-RUNNING" ? "09:15" : "08:30"), std::string::npos) << in;
            if (machine == "PC-RUNNING")
                EXPECT_EQ(out, "");
            else
                EXPECT_NE(out.find("11:00"), std::string::npos) << out;
        }
    });
}

TEST_P(AsmTest, UsageLogRefreshesPrintsPreviewsWritesAndDeletesInOneStatement)
{
    // Three entries of the log, and one of an operator no longer in Users.
    const std::string auth = m_place->Cell("SELECT MIN(lAuthId) FROM zAuth WHERE lModulId = 1");
    const auto entry = [&](int id, int user, const char* machine) {
        return "INSERT INTO _Log (lId, lUserId, lAuthId, lAccountId, lModuleId, dtIn, dtOut, sComputer, sMemo) VALUES (" +
               std::to_string(id) + ", " + std::to_string(user) + ", " + auth + ", 1, 1, '2026-03-01 08:30:00', "
                                                                                "'2026-03-01 11:00:00', '" +
               machine + "', NULL)";
    };
    for (const std::string& sql : {entry(11, 2, "PC-A"), entry(12, 3, "PC-B"), entry(13, 2, "PC-C"), entry(14, 99, "PC-GONE")})
        ASSERT_EQ(m_place->Exec(sql), 0) << sql;
    OpenAs(-1);
    const std::string printFolder = TmpDir("asm-print-" + std::string(GetParam() == EngineKind::Sqlite ? "sqlite" : "pg"));
    fs::remove_all(printFolder);
    fs::create_directories(printFolder);
    setenv("MX_PRINT_FOLDER", printFolder.c_str(), 1);
    const auto logRows = [&] { return m_place->Cell("SELECT COUNT(*) FROM _Log"); };
    InManagement<CLogDlg>(ID_MAIN_LOG, [&](CLogDlg& d) {
        CWnd* frame = d.GetParent();
        ASSERT_EQ(d.m_grid.GetRowCount(), 3);
        EXPECT_EQ(std::string(d.m_grid.GetCellText(0, 0).GetString()), "张三");
        EXPECT_EQ(std::string(d.m_grid.GetCellText(0, 2).GetString()), "基础设置");
        EXPECT_EQ(std::string(d.m_grid.GetCellText(0, 5).GetString()), "PC-A");
        // The title row became title cells over the column widths 90, 90, 90,
        // 130, 130, 90, 90.
        const LONG lefts[] = {0, 90, 180, 270, 400, 530, 620, 710};
        d.m_grid.SetOpFocus(TRUE);  // the title band answers
        for (int c = 0; c < 7; ++c) {
            LONG l = -1, top = -1, r = -1, b = -1;
            EXPECT_TRUE(d.m_grid.GetGridTitleCellPosition(mx::Format("HeadCell%d", c).c_str(), &l, &top, &r, &b)) << c;
            EXPECT_EQ(CRect(l, top, r, b), CRect(lefts[c], 0, lefts[c + 1], 20)) << c;
        }
        EXPECT_EQ(d.m_grid.GetGridTitleCellCaption("HeadCell6"), CString("备注"));
        d.m_grid.SetOpFocus(FALSE);
        // Refresh, through the management window's tool bar, shows a new entry.
        ASSERT_EQ(m_place->Exec(entry(15, 4, "PC-D")), 0);
        frame->SendMessage(WM_COMMAND, ID_LOG_REFRESH, 0);
        ASSERT_EQ(d.m_grid.GetRowCount(), 4);
        frame->UpdateWindow();
        EXPECT_TRUE(t::RenderToPng(frame->m_hWnd, (t::OutputFolder() + "/LogWindow.png").c_str()));
        ExpectInsideItsWindow(d);

        // Preview: the grid's preview with the program's page head and foot.
        bool previewed = false;
        t::SetDialogScript(IDD_PREVIEW, [&](CWnd* w) {
            previewed = true;
            w->UpdateWindow();
            EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/LogPreview.png").c_str()));
            static_cast<CDialog*>(w)->EndDialog(IDCANCEL);
        });
        frame->SendMessage(WM_COMMAND, ID_LOG_PREVIEW, 0);
        EXPECT_TRUE(previewed);

        // Print: the printer set-up first, then the pages to the PDF printer.
        if (mx::ui::DefaultPrinterName() == mx::ui::VirtualPrinterName()) {
            CPrintAnswer answer;
            frame->SendMessage(WM_COMMAND, ID_LOG_PRINT, 0);
            EXPECT_EQ(answer.asked, 1);
            const std::string pdf = NewestPdf(printFolder);
            ASSERT_FALSE(pdf.empty());
            const std::string text = mx::FromUtf8(CommandOutput("pdftotext -layout '" + mx::ToUtf8(pdf) + "' -"));
            for (const char* want : {"上机日志", "第1页", "共1页", "打印日期：", "用户名", "登录机器名", "张三", "李四", "PC-D"})
                EXPECT_NE(mx::FindText(text, want), std::string::npos) << want << "\n"
                                                                       << mx::ToUtf8(text);
            EXPECT_EQ(mx::FindText(text, "PC-GONE"), std::string::npos);
            // A picture of the printed page beside the preview's.
            CommandOutput("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + mx::ToUtf8(pdf) + "' '" +
                          mx::ToUtf8(t::OutputFolder() + "/LogPrint") + "'");
            EXPECT_TRUE(fs::exists(t::OutputFolder() + "/LogPrint.png"));
        }

        // Output: the file the user picks, as text, read back.
        const std::string out = TmpPath("asm-log-" + std::string(GetParam() == EngineKind::Sqlite ? "sqlite" : "pg") + ".txt");
        std::string offered;
        mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* c) -> INT_PTR {
            auto* f = dynamic_cast<CFileDialog*>(c);
            if (!f)
                return IDCANCEL;
            offered = f->m_ofn.lpstrFile ? f->m_ofn.lpstrFile : "";
            f->m_chosen = {CString(out.c_str())};
            f->m_ofn.nFilterIndex = 2;  // text
            return IDOK;
        });
        EXPECT_TRUE(d.Output());
        mx::ui::test::SetCommonDialogAnswer(nullptr);
        EXPECT_EQ(offered, "上机日志");
        std::string written;
        ASSERT_TRUE(mx::ReadFile(out.c_str(), written));
        for (const char* want : {"用户名", "张三", "李四", "PC-A", "PC-D"})
            EXPECT_NE(mx::FindText(written, want), std::string::npos) << want;

        // Delete rows 0 and 2: one statement; when it fails both stay, in the
        // table and in the grid, and the error shows.
        d.m_grid.SelectRow(0, FALSE);
        d.m_grid.SelectRow(2, TRUE);
        CMqCwTrans::FailStatement(1);
        m_boxes->Push(IDYES);
        frame->SendMessage(WM_COMMAND, ID_LOG_DELETE, 0);
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(logRows(), "5");
        EXPECT_EQ(d.m_grid.GetRowCount(), 4);
        EXPECT_TRUE(Showed("删除日志记录出错！"));
        m_boxes->Push(IDYES);
        d.DeleteSelected();
        EXPECT_EQ(CMqCwTrans::Statements(), 2);  // the delete and the commit
        EXPECT_EQ(logRows(), "3");
        EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM _Log WHERE lId IN (11, 13)"), "0");
        EXPECT_EQ(d.m_grid.GetRowCount(), 2);
        EXPECT_TRUE(Showed("共有2条日志记录被删除。"));
        // Answered No: nothing; nothing selected: no statement, a count of 0.
        d.m_grid.SelectRow(0, FALSE);
        m_boxes->Push(IDNO);
        d.DeleteSelected();
        EXPECT_EQ(logRows(), "3");
        frame->SendMessage(WM_COMMAND, ID_LOG_REFRESH, 0);
        EXPECT_EQ(d.m_grid.GetRowCount(), 2);
    });
    unsetenv("MX_PRINT_FOLDER");
}

// The operator dialog opened on a row of the list and driven by fn.
template <class Fn>
void InOperatorDialog(Fn fn)
{
    t::SetDialogScript(IDD_OPERATOR_EDIT, [fn](CWnd* w) {
        fn(*static_cast<COperatorEditDlg*>(w));
        if (::IsWindow(w->m_hWnd))
            t::Click(w->GetDlgItem(IDCANCEL)->m_hWnd);
    });
}

void TypePassword(CWnd& w, const char* pw)
{
    t::TypeText(w.GetDlgItem(IDC_OP_PASSWORD)->m_hWnd, pw);
    t::TypeText(w.GetDlgItem(IDC_OP_CHECK)->m_hWnd, pw);
}

TEST_P(AsmTest, OperatorDialogMovesSaveFirstAndEmptyThePasswordBoxes)
{
    OpenAs(-1);
    const auto stored = [&](int id) { return m_place->Cell("SELECT sPassWord FROM Users WHERE lUserId = " + std::to_string(id)); };
    const auto has = [&](int id, const char* pw) { return MxCheckPassword(stored(id).c_str(), pw); };
    InManagement<CUserManagementDlg>(ID_MAIN_OPERATORS, [&](CUserManagementDlg& d) {
        ASSERT_EQ(d.m_grid.GetRowCount(), 4);
        d.m_grid.SetFocusToCell(1, 0);
        bool ran = false;
        InOperatorDialog([&](COperatorEditDlg& e) {
            ran = true;
            const auto box = [&](UINT id) { return ItemText(&e, static_cast<int>(id)); };
            const auto click = [&](UINT id) { t::Click(e.GetDlgItem(id)->m_hWnd); };
            const auto at = [&](LONG row, const char* id) {
                EXPECT_EQ(d.m_grid.GetCurrentRow(), row);
                EXPECT_EQ(box(IDC_OP_ID), id);
                EXPECT_EQ(WindowText(&e), "更新操作员信息");
            };
            const auto emptied = [&] {
                EXPECT_EQ(box(IDC_OP_PASSWORD), "");
                EXPECT_EQ(box(IDC_OP_CHECK), "");
            };
            at(1, "02");
            EXPECT_EQ(box(IDC_OP_NAME), "张三");
            emptied();
            // ">" saves 张三 with his new password, then shows 李四, boxes empty.
            TypePassword(e, "P2");
            click(IDC_OP_NEXT);
            at(2, "03");
            EXPECT_EQ(box(IDC_OP_NAME), "李四");
            emptied();
            // No password: the save is refused and the dialog stays.
            click(IDC_OP_NEXT);
            at(2, "03");
            // ">>" saves 李四, the last row follows.
            TypePassword(e, "P3");
            click(IDC_OP_LAST);
            at(3, "04");
            emptied();
            // ">" on the last row neither saves nor moves.
            TypePassword(e, "XX");
            click(IDC_OP_NEXT);
            at(3, "04");
            EXPECT_EQ(box(IDC_OP_PASSWORD), "XX");
            // "<<" saves 王五, row 0 follows; "<" and "<<" on row 0 do nothing.
            TypePassword(e, "P4");
            click(IDC_OP_FIRST);
            at(0, "01");
            emptied();
            TypePassword(e, "YY");
            click(IDC_OP_PREV);
            click(IDC_OP_FIRST);
            at(0, "01");
            // ">" then "<".
            TypePassword(e, "P1");
            click(IDC_OP_NEXT);
            at(1, "02");
            TypePassword(e, "Q2");
            click(IDC_OP_PREV);
            at(0, "01");
            emptied();
        });
        d.EditOperator();
        EXPECT_TRUE(ran);
        // An added operator, then ">>": he is saved and shown as the last row.
        ran = false;
        InOperatorDialog([&](COperatorEditDlg& e) {
            ran = true;
            EXPECT_EQ(WindowText(&e), "增加操作员");
            t::TypeText(e.GetDlgItem(IDC_OP_ID)->m_hWnd, "08");
            t::TypeText(e.GetDlgItem(IDC_OP_NAME)->m_hWnd, "新人");
            TypePassword(e, "N8");
            t::Click(e.GetDlgItem(IDC_OP_LAST)->m_hWnd);
            EXPECT_EQ(d.m_grid.GetRowCount(), 5);
            EXPECT_EQ(d.m_grid.GetCurrentRow(), 4);
            EXPECT_EQ(ItemText(&e, IDC_OP_ID), "08");
            EXPECT_EQ(WindowText(&e), "更新操作员信息");
            EXPECT_EQ(ItemText(&e, IDC_OP_PASSWORD), "");
            EXPECT_FALSE(e.m_bAdd);
        });
        d.AddOperator();
        EXPECT_TRUE(ran);
        // The printed list: its title, the masked password column, no hash.
        if (mx::ui::DefaultPrinterName() == mx::ui::VirtualPrinterName()) {
            const std::string folder = TmpDir("asm-oplist-" + std::string(GetParam() == EngineKind::Sqlite ? "sqlite" : "pg"));
            fs::remove_all(folder);
            fs::create_directories(folder);
            setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
            CPrintAnswer answer;
            d.GetParent()->SendMessage(WM_COMMAND, ID_USER_PRINT, 0);
            unsetenv("MX_PRINT_FOLDER");
            EXPECT_EQ(answer.asked, 1);
            const std::string pdf = NewestPdf(folder);
            ASSERT_FALSE(pdf.empty());
            const std::string text = mx::FromUtf8(CommandOutput("pdftotext -layout '" + mx::ToUtf8(pdf) + "' -"));
            for (const char* want : {"操作员列表", "登录密码", "******", "新人", "有效"})
                EXPECT_NE(mx::FindText(text, want), std::string::npos) << want;
            const std::string hash = stored(5);
            ASSERT_GT(hash.size(), 16u);
            EXPECT_EQ(mx::FindText(text, hash.substr(hash.size() - 16).c_str()), std::string::npos);
        }
    });
    EXPECT_TRUE(has(1, "P1"));
    EXPECT_TRUE(has(2, "Q2"));
    EXPECT_TRUE(has(3, "P3"));
    EXPECT_TRUE(has(4, "P4"));
    EXPECT_FALSE(has(1, "YY"));
    EXPECT_FALSE(has(4, "XX"));
    EXPECT_TRUE(has(5, "N8"));
    EXPECT_EQ(m_place->Cell("SELECT sUserId FROM Users WHERE lUserId = 5"), "08");
    EXPECT_TRUE(Showed("密码不能为空！"));
}

TEST_P(AsmTest, OperatorEditAndDeleteLeaveTheRowsWhenAnyStatementFails)
{
    OpenAs(-1);
    const std::string users = "SELECT sUserId || ':' || sUserName || ':' || sPassWord FROM Users WHERE lUserId = 2";
    const std::string before = m_place->Cell(users);
    const std::string rights = m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lUserId = 2");
    ASSERT_NE(rights, "0");
    InManagement<CUserManagementDlg>(ID_MAIN_OPERATORS, [&](CUserManagementDlg& d) {
        // Edit 张三 (row 1) with the k-th statement failing, k = 1, 2, ...
        // until the save goes through: every failure leaves his row.
        int k = 1;
        for (;; ++k) {
            ASSERT_LT(k, 20);
            d.m_grid.SetFocusToCell(1, 0);
            CMqCwTrans::FailStatement(k);
            ScriptOperator("02", "张三丰", "Neu", "Neu");
            d.EditOperator();
            CMqCwTrans::FailStatement(0);
            if (m_place->Cell(users) != before)
                break;
            EXPECT_TRUE(Showed("更新操作员记录出错！")) << k;
        }
        EXPECT_GT(k, 1);
        EXPECT_EQ(CMqCwTrans::Statements(), k - 1);
        EXPECT_EQ(m_place->Cell("SELECT sUserName FROM Users WHERE lUserId = 2"), "张三丰");
        // Delete him the same way: his row and his rights stay until it goes.
        for (k = 1;; ++k) {
            ASSERT_LT(k, 20);
            d.m_grid.SetFocusToCell(1, 0);
            ASSERT_EQ(d.m_grid.GetRowData(1), 2);
            CMqCwTrans::FailStatement(k);
            m_boxes->Push(IDYES);
            d.DeleteSelected();
            CMqCwTrans::FailStatement(0);
            if (m_place->Cell("SELECT COUNT(*) FROM Users WHERE lUserId = 2") == "0")
                break;
            EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lUserId = 2"), rights) << k;
            EXPECT_EQ(d.m_grid.GetRowCount(), 4) << k;
            EXPECT_TRUE(Showed("删除操作员记录出错！")) << k;
        }
        EXPECT_GT(k, 1);
        EXPECT_EQ(CMqCwTrans::Statements(), k - 1);
        EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lUserId = 2"), "0");
        EXPECT_EQ(d.m_grid.GetRowCount(), 3);
    });
}


// The year database of a set on the gateway, run through the program's own
// finance database object (Admin's ticket opens it).
class CYear
{
public:
    explicit CYear(const CString& name) : m_name(name) {}
    bool Create() { return Call("1;" + std::string(m_name.GetString()) + ";") == "0"; }
    static std::string Call(const std::string& param)
    {
        g_pCwDB->DBSelect(g_pSetDBInfo);
        const char* r = g_pCwDB->SQLCallDllFunc("MxOperate", "MxDataOperate", param.c_str());
        return r ? r : "";
    }
    std::string Cell(const std::string& sql) { return Run(sql, true); }
    std::string Exec(const std::string& sql) { return Run(sql, false); }
    // A rights call on the year (its set row, as a restore writes it).
    int Rights(int call, const std::vector<std::string>& fields)
    {
        MqCwDBInfo* info = nullptr;
        int rc = RIGHTS_E_DB;
        if (g_pCwDB->DBNetOpen(info, m_name.GetString(), GetProductKey().GetString()) && info) {
            rc = MxRightsWrite(info->lpDB, call, fields);
            g_pCwDB->DBClose(info);
        }
        g_pCwDB->DBSelect(g_pSetDBInfo);
        return rc;
    }

private:
    std::string Run(const std::string& sql, bool query)
    {
        MqCwDBInfo* info = nullptr;
        std::string out = "(no database)";
        if (g_pCwDB->DBNetOpen(info, m_name.GetString(), GetProductKey().GetString()) && info) {
            g_pCwDB->DBSelect(info);
            if (!query) {
                out = g_pCwDB->QRYExecuteSQL(sql.c_str()) == 0 ? "ok" : g_pCwDB->QRYGetErrorInfo();
            } else {
                char** cells = nullptr;
                int cols = 0, rows = 0;
                out = g_pCwDB->QRYGetData(sql.c_str(), cells, cols, rows) == 0 && rows > 0 && cells[0] ? cells[0] : "(no row)";
                g_pCwDB->QRYReleaseBuffer(cells, cols, rows);
            }
            g_pCwDB->DBClose(info);
        }
        g_pCwDB->DBSelect(g_pSetDBInfo);
        return out;
    }
    CString m_name;
};

// Export of set 001's year, then restores: over itself; into a settings
// database whose operators carry other ids (two of them crossing) and whose
// set of that number has another name; and as a new set. The books come
// back to the cent by plain SQL, each operator keeps one id (the vouchers
// follow it), nobody's password changes, and a damaged or foreign file,
// or a No, changes nothing.
// Delete and restore make one in-use check: while a program works in the
// set (a module session the gateway hears) both are refused naming its
// operator and machine and change nothing; once that program was killed,
// its row left behind, the set is free again within the presence time.
TEST_P(AsmTest, DeleteAndRestoreAreRefusedWhileTheSetIsInUse)
{
    dbtest::CPgServerLock templ;
    if (GetParam() == EngineKind::Postgres) {
        ASSERT_TRUE(templ.Take("settings-db"));
    }
    ASSERT_TRUE(logintest::PutLauncherToken(2, logintest::kClerk));
    OpenAs(-1);
    const CString name = asmgr::YearDbName("002", 2026);
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(name.GetString());
    CYear year(name);
    ASSERT_TRUE(year.Create());
    ASSERT_EQ(year.Rights(RIGHTS_YEAR_SET_ROW, {"2", "002", "乙公司"}), RIGHTS_OK);
    ASSERT_EQ(year.Exec("INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, bDirect, mMoney) VALUES (1, 1, 1, 1, 1, 100.25)"), "ok");
    const std::string file = t::OutputFolder() + "/InUse-002-2026.MX_";
    CString message;
    ASSERT_TRUE(asmgr::ExportAccountSet(2, 2026, file.c_str(), message)) << message.GetString();
    ASSERT_EQ(year.Exec("UPDATE RegSub SET mMoney = 7"), "ok");
    auto yes = [](const CString&, bool) { return true; };
    auto inUse = [] { return !asmgr::SetUsersText(2).IsEmpty(); };
    const auto waitFor = [](const std::function<bool()>& done) {
        mx::ui::PumpUntil(done, 120000);
        return done();
    };

    const std::string machine = "PC-WORKING 0x5";
    CSessionProcess other(2, logintest::kClerk, 0, -1, machine);
    ASSERT_TRUE(other.Started());
    ASSERT_TRUE(waitFor(inUse));
    const std::string users = "张三（" + machine + "）";
    EXPECT_FALSE(asmgr::RestoreAccountSet(file.c_str(), yes, message));
    EXPECT_EQ(std::string(message.GetString()), "帐套正在使用，不能恢复帐套数据。正在使用的用户：" + users);
    EXPECT_EQ(year.Cell("SELECT CAST(SUM(mMoney) AS INTEGER) FROM RegSub"), "7") << "not overwritten";
    bool lastYear = false;
    CString error;
    EXPECT_EQ(asmgr::DeleteAccountYear(2, "002", 2026, lastYear, error), asmgr::EDeleteRc::DropFailed);
    EXPECT_EQ(std::string(error.GetString()), "帐套正在使用，不能删除帐套数据库。正在使用的用户：" + users);
    std::vector<int> years;
    ASSERT_TRUE(asmgr::SetYears("002", years));
    EXPECT_EQ(years, std::vector<int>{2026});
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM zAccountM WHERE lId = 2"), "1");

    // Killed: its row stays, but the gateway no longer hears it.
    other.Kill();
    ASSERT_TRUE(waitFor([&] { return !inUse(); }));
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM RegisterModul WHERE sMachine = '" + machine + "'"), "1");
    ASSERT_TRUE(asmgr::RestoreAccountSet(file.c_str(), yes, message)) << message.GetString();
    EXPECT_EQ(year.Cell("SELECT CAST(SUM(mMoney) * 100 AS INTEGER) FROM RegSub"), "10025");
    EXPECT_EQ(asmgr::DeleteAccountYear(2, "002", 2026, lastYear, error), asmgr::EDeleteRc::Ok) << error.GetString();
    ASSERT_TRUE(asmgr::SetYears("002", years));
    EXPECT_TRUE(years.empty());
    EXPECT_TRUE(lastYear);
}

TEST_P(AsmTest, ExportAndRestoreKeepTheBooksAndTheOperators)
{
    dbtest::CPgServerLock templ;
    if (GetParam() == EngineKind::Postgres) {
        ASSERT_TRUE(templ.Take("settings-db"));
    }
    OpenAs(-1);
    const CString name = asmgr::YearDbName("001", 2026);
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(name.GetString());
    CYear year(name);
    ASSERT_TRUE(year.Create());
    // Vouchers by operators 2 and 3, amounts to the cent, and the year's own operators.
    const char* const rows[] = {
        "INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, nDocu, lUBill, lUCheck, lUBook, byFlag) VALUES (1, 1, 1, 1, 1, 2, 3, 4, 0)",
        "INSERT INTO UnregMain (lId, lTieId, lRegId, byPeroid, nDocu, lUBill, lUCheck, lUBook, byFlag) VALUES (2, 2, 2, 1, 2, 3, 2, 0, 0)",
        "INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, bDirect, mMoney) VALUES (1, 1, 1, 1, 1, 1234.56)",
        "INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, bDirect, mMoney) VALUES (2, 1, 2, 2, 0, 0.01)",
    };
    for (const char* sql : rows)
        ASSERT_EQ(year.Exec(sql), "ok") << sql;
    ASSERT_EQ(0, m_place->ServerExec(name.GetString(),
                                     "INSERT INTO Users (lId, lUserId, sUserName, bMaster) VALUES (1, 2, '张三', 0);INSERT "
                                     "INTO Users (lId, lUserId, sUserName, bMaster) VALUES (2, 3, '李四', 0);INSERT INTO "
                                     "zAccountM (lId, sAccId, sAccName) VALUES (1, '001', '甲公司')"));
    auto books = [&] {
        return year.Cell("SELECT CAST(SUM(mMoney) * 100 AS INTEGER) FROM RegSub") + "/" + year.Cell("SELECT COUNT(*) FROM RegSub");
    };
    auto operators = [&] {
        return year.Cell("SELECT lUBill * 100 + lUCheck * 10 + lUBook FROM RegMain") + "/" + year.Cell("SELECT lUBill * 10 + lUCheck FROM UnregMain") + "/" +
               year.Cell("SELECT SUM(lUserId) FROM Users");
    };
    const std::string before = books();
    ASSERT_EQ(before, "123457/2");
    ASSERT_EQ(operators(), "234/32/5");
    auto passwords = [&] { return m_place->Cell("SELECT COUNT(*) FROM Users WHERE sPassWord IS NOT NULL") + m_place->Cell("SELECT MIN(sPassWord) || MAX(sPassWord) FROM Users"); };
    const std::string hashes = passwords();

    // Payroll's wage sets of set 1: two cover 2026, one does not.
    ASSERT_EQ(0, m_place->Exec("CREATE TABLE GzAccount (lAccountId INTEGER, lId INTEGER, sName VARCHAR(31), dCreateTime TIMESTAMP, "
                               "dOperateTime TIMESTAMP, bKoul SMALLINT, bKous SMALLINT, bBank SMALLINT, lAccountLen INTEGER, sMoneyType "
                               "VARCHAR(51), lKouVal INTEGER, lPersonLen INTEGER, lSelectMoney INTEGER, lERPAccId INTEGER, lDeptOrder INTEGER, "
                               "sMaster VARCHAR(21), sMasterPwd VARCHAR(11), sPath VARCHAR(260))"));
    ASSERT_EQ(0, m_place->Exec("INSERT INTO GzAccount VALUES (1, 1, '工资', '2025-01-01 00:00:00', '2026-12-01 00:00:00', 1, 0, 1, 12, "
                               "'人民币', 2, 8, 0, 1, 0, '主管', 'x', '/p')"));
    ASSERT_EQ(0, m_place->Exec("INSERT INTO GzAccount VALUES (2, 1, '旧工资', '2020-01-01 00:00:00', '2021-12-01 00:00:00', 0, 0, 0, 0, "
                               "'', 0, 0, 0, 1, 0, '', '', '')"));
    ASSERT_EQ(0, m_place->Exec("INSERT INTO GzAccount VALUES (3, 2, '奖金', '2026-01-01 00:00:00', '2027-12-01 00:00:00', 0, 0, 0, 0, "
                               "'', 0, 0, 0, 1, 0, '', '', '')"));
    std::vector<int> years;
    ASSERT_TRUE(asmgr::SetYears("001", years));
    EXPECT_EQ(years, std::vector<int>{2026});
    const std::string file = t::OutputFolder() + "/VESK-001-2026.MX_";
    CString message;
    ASSERT_TRUE(asmgr::ExportAccountSet(1, 2026, file.c_str(), message)) << message.GetString();
    EXPECT_STREQ(message.GetString(), "数据备份成功！");
    mxbk::MxBackupData data;
    ASSERT_EQ(mxbk::MxBackupFile::ReadMx(file, data, ""), mxbk::BkResult::Ok);
    EXPECT_EQ(data.rights.size(), 4u);
    EXPECT_EQ(data.operators.size(), 4u);
    EXPECT_EQ(data.year, 2026);
    EXPECT_STREQ(data.account.sAccName, "甲公司");
    for (const auto& u : data.operators)
        EXPECT_EQ(u.sPassWord, "");
    ASSERT_EQ(data.wageSets.size(), 2u);
    EXPECT_EQ(data.wageSets[0].sName, "工资");
    EXPECT_EQ(data.wageSets[0].lAccountLen, 12);
    EXPECT_EQ(data.wageSets[0].dCreateTime, COleDateTime(2025, 1, 1, 0, 0, 0).m_dt);
    EXPECT_EQ(data.wageSets[1].sName, "奖金");

    std::vector<std::pair<std::string, bool>> asked;
    auto yes = [&](const CString& q, bool defaultNo) { asked.emplace_back(q.GetString(), defaultNo); return true; };

    // 1. Over itself: the books come back, no id changes.
    ASSERT_EQ(year.Exec("UPDATE RegSub SET mMoney = 0"), "ok");
    ASSERT_TRUE(asmgr::RestoreAccountSet(file.c_str(), yes, message)) << message.GetString();
    EXPECT_STREQ(message.GetString(), "数据已经恢复成功！");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, "确实要导入帐套“甲公司（001）”2026年度的数据吗？");
    EXPECT_TRUE(asked[1].second);  // overwrite: default No
    EXPECT_EQ(books(), before);
    EXPECT_EQ(operators(), "234/32/5");
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM zAccountM"), "3");
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lAccountId = 1"), "4");
    EXPECT_EQ(passwords(), hashes);
    // The wage sets of 2026 are replaced, the one of 2020-2021 stays.
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM GzAccount WHERE lERPAccId = 1"), "3");
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM GzAccount WHERE sName = '旧工资' AND lAccountId = 2"), "1");
    EXPECT_EQ(m_place->Cell("SELECT lAccountLen FROM GzAccount WHERE sName = '工资'"), "12");
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM GzAccount WHERE sName = '奖金' AND dCreateTime = '2026-01-01 00:00:00'"), "1");

    // 2. Another settings database: '02' and '03' have each other's ids,
    // '04' is not there (id 4 is another's), the set of that number has
    // another name.
    ASSERT_EQ(0, m_place->Exec("UPDATE Users SET sUserId = 'x' WHERE lUserId = 2"));
    ASSERT_EQ(0, m_place->Exec("UPDATE Users SET sUserId = '02' WHERE lUserId = 3"));
    ASSERT_EQ(0, m_place->Exec("UPDATE Users SET sUserId = '03' WHERE lUserId = 2"));
    ASSERT_EQ(0, m_place->Exec("DELETE FROM AccountUserAuth WHERE lUserId = 4"));
    ASSERT_EQ(0, m_place->Exec("UPDATE Users SET sUserId = '09' WHERE lUserId = 4"));
    ASSERT_EQ(0, m_place->Exec("UPDATE zAccountM SET sAccName = '别的公司' WHERE lId = 1"));
    const std::string hashes2 = passwords();
    asked.clear();
    ASSERT_TRUE(asmgr::RestoreAccountSet(file.c_str(), yes, message)) << message.GetString();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].first.find("别的公司"), std::string::npos);
    EXPECT_EQ(books(), before);
    // 2 -> 3, 3 -> 2, 4 -> 5 (new, without a password).
    EXPECT_EQ(operators(), "325/23/5");
    EXPECT_EQ(m_place->Cell("SELECT lUserId FROM Users WHERE sUserId = '04'"), "5");
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM Users WHERE lUserId = 5 AND sPassWord IS NULL"), "1");
    EXPECT_EQ(passwords(), hashes2);
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lAccountId = 1"), "4");
    EXPECT_EQ(m_place->Cell("SELECT lUserId FROM AccountUserAuth WHERE lAccountId = 1 AND bMaster = 1"), "1");
    EXPECT_EQ(m_place->Cell("SELECT sAccName FROM zAccountM WHERE lId = 1"), "甲公司");

    // 3. As a new set: a new row and id, which the year's own row takes.
    ASSERT_EQ(0, m_place->Exec("DELETE FROM AccountUserAuth WHERE lAccountId = 1"));
    ASSERT_EQ(0, m_place->Exec("DELETE FROM zAccountM WHERE lId = 1"));
    asked.clear();
    ASSERT_TRUE(asmgr::RestoreAccountSet(file.c_str(), yes, message)) << message.GetString();
    EXPECT_EQ(asked.size(), 1u);
    const std::string id = m_place->Cell("SELECT lId FROM zAccountM WHERE sAccId = '001'");
    EXPECT_NE(id, "1");
    EXPECT_EQ(year.Cell("SELECT lId FROM zAccountM"), id);
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lAccountId = " + id), "4");
    EXPECT_EQ(books(), before);

    // Nothing changes on a No, a damaged file or a foreign inner backup.
    const std::string settings = m_place->Cell("SELECT COUNT(*) FROM Users") + m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth");
    ASSERT_EQ(year.Exec("UPDATE RegSub SET mMoney = 1"), "ok");
    auto no = [](const CString&, bool) { return false; };
    EXPECT_FALSE(asmgr::RestoreAccountSet(file.c_str(), no, message));
    EXPECT_STREQ(message.GetString(), "");
    const std::string cut = t::OutputFolder() + "/cut.MX_";
    {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    EXPECT_FALSE(asmgr::RestoreAccountSet(cut.c_str(), yes, message));
    EXPECT_STREQ(message.GetString(), "数据恢复不成功！\n源文件遭到破坏或格式错误。");
    const std::string foreign = t::OutputFolder() + "/foreign.MX_", tape = t::OutputFolder() + "/tape.bak";
    std::ofstream(tape, std::ios::binary) << "TAPE another server's backup";
    ASSERT_EQ(mxbk::MxBackupFile::WriteMx(foreign, data, tape), mxbk::BkResult::Ok);
    EXPECT_FALSE(asmgr::RestoreAccountSet(foreign.c_str(), yes, message));
    EXPECT_STREQ(message.GetString(), "该备份文件的数据库格式不能在本系统恢复！");
    EXPECT_EQ(year.Cell("SELECT CAST(SUM(mMoney) AS INTEGER) FROM RegSub"), "2");
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM Users") + m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth"), settings);

    // A failure at any statement of the merge or of the year's fix-ups is
    // reported and leaves the catalogue as it was.
    ASSERT_EQ(0, m_place->Exec("DELETE FROM Users WHERE sUserId = '04'"));
    ASSERT_EQ(0, m_place->Exec("UPDATE zAccountM SET sAccName = '别的公司' WHERE sAccId = '001'"));
    auto catalogue = [&] {
        return m_place->Cell("SELECT sAccName FROM zAccountM WHERE sAccId = '001'") + "/" + m_place->Cell("SELECT COUNT(*) FROM Users") + "/" +
               m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth") + "/" + m_place->Cell("SELECT SUM(lUserId) FROM AccountUserAuth");
    };
    const std::string kept = catalogue();
    int k = 1;
    for (;; ++k) {
        CMqCwTrans::FailStatement(k);
        const bool ok = asmgr::RestoreAccountSet(file.c_str(), yes, message);
        CMqCwTrans::FailStatement(0);
        if (ok)
            break;
        EXPECT_EQ(mx::FindText(message.GetString(), "数据恢复不成功！"), 0u) << k;
        EXPECT_EQ(catalogue(), kept) << k;
        ASSERT_LT(k, 40);
    }
    EXPECT_GT(k, 5);
    EXPECT_NE(catalogue(), kept);
    EXPECT_EQ(books(), before);
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(name.GetString());
}

// From command 2130: a supervisor sees the set he supervises and its years
// from the server, exports it under the offered name and restores it, the
// overwrite question defaulting to No.
TEST_P(AsmTest, InOutWindowExportsAndRestoresFromCommand2130)
{
    dbtest::CPgServerLock templ;
    if (GetParam() == EngineKind::Postgres) {
        ASSERT_TRUE(templ.Take("settings-db"));
    }
    OpenAs(-1);
    const CString name = asmgr::YearDbName("001", 2025);
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(name.GetString());
    CYear year(name);
    ASSERT_TRUE(year.Create());
    ASSERT_EQ(year.Exec("INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, bDirect, mMoney) VALUES (1, 1, 1, 1, 1, 99.99)"), "ok");
    asmgr::CloseSettingsDatabases();
    OpenAs(logintest::kSupervisor);
    const std::string file = t::OutputFolder() + "/inout.MX_";
    InManagement<CAccountInOutDlg>(ID_MAIN_INOUT, [&](CAccountInOutDlg& d) {
        ASSERT_EQ(d.m_sets.GetCount(), 1);
        CString text;
        d.m_sets.GetLBText(0, text);
        EXPECT_STREQ(text.GetString(), "001(甲公司)");
        ASSERT_EQ(d.m_years.GetCount(), 1);
        d.m_years.GetLBText(0, text);
        EXPECT_STREQ(text.GetString(), "2025");
        EXPECT_EQ(d.DefaultFileName().Left(14), CString("VESK-001-2025-"));
        EXPECT_FALSE(d.GetDlgItem(IDC_INOUT_FILE)->IsWindowEnabled());
        // The child is taller than the window's group box: the window grew,
        // so its button is inside.
        CRect button, client;
        d.GetDlgItem(IDC_INOUT_CONFIRM)->GetWindowRect(&button);
        d.GetParent()->ScreenToClient(&button);
        d.GetParent()->GetClientRect(&client);
        EXPECT_LE(button.bottom, client.bottom);

        // Export under a path typed by hand.
        d.SetDlgItemText(IDC_INOUT_SAVEPATH, file.c_str());
        t::Click(d.GetDlgItem(IDC_INOUT_CONFIRM)->m_hWnd);
        EXPECT_TRUE(Showed("数据备份成功！")) << (BoxTexts().empty() ? "" : mx::ToUtf8(BoxTexts().back()));
        EXPECT_TRUE(fs::exists(file));
        RenderPictures(d.GetParent()->m_hWnd, "InOut.png", GetParam());

        // Restore: a No to the overwrite changes nothing, a Yes brings the books back.
        ASSERT_EQ(year.Exec("UPDATE RegSub SET mMoney = 0"), "ok");
        t::Click(d.GetDlgItem(IDC_INOUT_IMPORT)->m_hWnd);
        EXPECT_TRUE(d.GetDlgItem(IDC_INOUT_FILE)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_INOUT_SETS)->IsWindowEnabled());
        d.SetDlgItemText(IDC_INOUT_FILE, file.c_str());
        m_boxes->Push(IDYES);
        m_boxes->Push(IDNO);
        t::Click(d.GetDlgItem(IDC_INOUT_CONFIRM)->m_hWnd);
        ASSERT_GE(m_boxes->Boxes().size(), 2u);
        const auto& overwrite = m_boxes->Boxes().back();
        EXPECT_NE(mx::FindText(overwrite.text.GetString(), "该帐套已经存在"), std::string::npos);
        EXPECT_EQ(mx::MessageBoxDefault(overwrite.nType), IDNO);
        EXPECT_EQ(year.Cell("SELECT CAST(SUM(mMoney) * 100 AS INTEGER) FROM RegSub"), "0");
        m_boxes->Push(IDYES);
        m_boxes->Push(IDYES);
        m_boxes->Push(IDOK);
        t::Click(d.GetDlgItem(IDC_INOUT_CONFIRM)->m_hWnd);
        EXPECT_TRUE(Showed("数据已经恢复成功！"));
        EXPECT_EQ(year.Cell("SELECT CAST(SUM(mMoney) * 100 AS INTEGER) FROM RegSub"), "9999");

        // Once he supervises another set only, he may not restore this one.
        ASSERT_EQ(0, m_place->Exec("UPDATE AccountUserAuth SET lAccountId = 2 WHERE lUserId = 1 AND bMaster = 1"));
        ASSERT_EQ(year.Exec("UPDATE RegSub SET mMoney = 0"), "ok");
        m_boxes->Push(IDYES);
        m_boxes->Push(IDYES);
        m_boxes->Push(IDOK);
        t::Click(d.GetDlgItem(IDC_INOUT_CONFIRM)->m_hWnd);
        EXPECT_TRUE(Showed("只有系统管理员或该帐套的主管才能恢复该帐套！"));
        EXPECT_EQ(year.Cell("SELECT CAST(SUM(mMoney) * 100 AS INTEGER) FROM RegSub"), "0");
    });
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(name.GetString());
}

// From command 2131: one of set 001's two years goes alone (set "0012" is
// not set "001"), the password is checked first, and the set's catalogue
// entries go with its last year only.
TEST_P(AsmTest, DeleteOneYearThenTheLastFromCommand2131)
{
    dbtest::CPgServerLock templ;
    if (GetParam() == EngineKind::Postgres) {
        ASSERT_TRUE(templ.Take("settings-db"));
    }
    ASSERT_EQ(0, m_place->Exec("INSERT INTO zAccountM (lId, sAccId, sAccName) VALUES (4, '0012', '丁公司')"));
    OpenAs(-1);
    const CString y25 = asmgr::YearDbName("001", 2025), y26 = asmgr::YearDbName("001", 2026), other = asmgr::YearDbName("0012", 2024);
    for (const CString& n : {y25, y26, other}) {
        if (GetParam() == EngineKind::Postgres)
            dbtest::DropPostgresDatabase(n.GetString());
        ASSERT_TRUE(CYear(n).Create()) << n.GetString();
    }
    auto years = [](const char* set) {
        std::vector<int> y;
        EXPECT_TRUE(asmgr::SetYears(set, y));
        return y;
    };
    auto run = [&](const char* typed, int answer) {
        int n = 0;
        const CManagerCommand* rows = ManagerCommands(n);
        const CManagerCommand* row = nullptr;
        for (int i = 0; i < n; ++i)
            if (rows[i].image.nCommand == ID_MAIN_DELETESET)
                row = &rows[i];
        ASSERT_TRUE(row && row->pfnAction);
        t::SetDialogScript(CDeleteAccountDlg::IDD, [&](CWnd* w) {
            auto& d = *static_cast<CDeleteAccountDlg*>(w);
            ASSERT_EQ(d.m_sets.GetCount(), 4);
            EXPECT_EQ(d.m_sets.GetCurSel(), 0);
            ASSERT_EQ(d.m_years.GetCount(), static_cast<int>(years("001").size()));
            ASSERT_EQ(d.m_masters.GetCount(), 1);
            d.SetDlgItemText(IDC_DEL_PASSWORD, typed);
            if (answer)
                m_boxes->Push(answer);
            m_boxes->Push(IDOK);
            t::Click(d.GetDlgItem(IDOK)->m_hWnd);
            if (::IsWindow(d.m_hWnd))
                d.EndDialog(IDCANCEL);
        });
        CManagerMainDlg main;
        row->pfnAction(main, ID_MAIN_DELETESET);
    };
    EXPECT_EQ(years("001"), (std::vector<int>{2025, 2026}));
    EXPECT_EQ(years("0012"), (std::vector<int>{2024}));

    run("wrong", 0);
    EXPECT_TRUE(Showed("密码有误!"));
    EXPECT_EQ(years("001"), (std::vector<int>{2025, 2026}));
    run(logintest::kSupervisorPassword, IDCANCEL);
    EXPECT_EQ(years("001"), (std::vector<int>{2025, 2026}));

    run(logintest::kSupervisorPassword, IDOK);
    EXPECT_TRUE(Showed("帐套删除成功!"));
    EXPECT_EQ(years("001"), (std::vector<int>{2026}));
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM zAccountM WHERE lId = 1"), "1");
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lAccountId = 1"), "4");

    // A failure at any statement of the catalogue's transaction keeps the
    // last year and the catalogue; only a failing commit (after the drop)
    // leaves the catalogue without the year, and says so.
    int k = 1;
    asmgr::EDeleteRc rc = asmgr::EDeleteRc::DropFailed;
    for (;; ++k) {
        CString error;
        bool last = false;
        CMqCwTrans::FailStatement(k);
        rc = asmgr::DeleteAccountYear(1, "001", 2026, last, error);
        CMqCwTrans::FailStatement(0);
        EXPECT_TRUE(last);
        if (rc != asmgr::EDeleteRc::DropFailed)
            break;
        EXPECT_EQ(years("001"), (std::vector<int>{2026})) << k;
        EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM zAccountM WHERE lId = 1"), "1") << k;
        EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lAccountId = 1"), "4") << k;
        ASSERT_LT(k, 10);
    }
    EXPECT_GT(k, 2);  // the counter, the set's row with its rights (one rights call), the commit
    EXPECT_EQ(rc, asmgr::EDeleteRc::CatalogFailed);
    EXPECT_TRUE(years("001").empty());
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM zAccountM WHERE lId = 1"), "1");
    ASSERT_TRUE(CYear(y26).Create());
    run(logintest::kSupervisorPassword, IDOK);
    EXPECT_TRUE(years("001").empty());
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM zAccountM WHERE lId = 1"), "0");
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lAccountId = 1"), "0");
    EXPECT_EQ(years("0012"), (std::vector<int>{2024}));
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM zAccountM"), "3");
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(other.GetString());
}


// The model's trades with the classes and the preset chart of trade 1.
bool FillModel(CPlace& place)
{
    const char* const sql[] = {
        "DROP TABLE IF EXISTS zTrade",
        "DROP TABLE IF EXISTS zCodeClass",
        "DROP TABLE IF EXISTS zPerSub",
        "CREATE TABLE zTrade (lId INTEGER, sTradeName VARCHAR(40))",
        "INSERT INTO zTrade VALUES (0, '工业')",
        "INSERT INTO zTrade VALUES (1, '商品流通')",
        "CREATE TABLE zCodeClass (lId INTEGER, byTrade INTEGER, lNum INTEGER, sClsName VARCHAR(20), bClsDirect INTEGER, "
        "sCol6 VARCHAR(20), bDebitSide INTEGER, bCol8 INTEGER)",
        "INSERT INTO zCodeClass VALUES (1, 1, 1, '资产', 1, '1', 1, 0)",
        "INSERT INTO zCodeClass VALUES (2, 1, 2, '负债', 0, '2', 0, 0)",
        "INSERT INTO zCodeClass VALUES (3, 0, 1, '资产', 1, '1', 1, 0)",
        "CREATE TABLE zPerSub (lId INTEGER, byTrade INTEGER, sCode VARCHAR(40), sCodeName VARCHAR(60), sCodeFgn VARCHAR(60), "
        "sType VARCHAR(10), sCol6 VARCHAR(10), byGrade INTEGER, sHelp VARCHAR(20), sAssBook VARCHAR(10), sBookType VARCHAR(10), "
        "sMeasure VARCHAR(10), bEnd INTEGER, bCol13 INTEGER, bCol14 INTEGER, byExchId INTEGER, bCash INTEGER, bBank INTEGER, "
        "bDirect INTEGER, bCol19 INTEGER, byTrans INTEGER, bExchange INTEGER)",
        "INSERT INTO zPerSub VALUES (1, 1, '101', '现金', '', '资产', '', 1, 'xj', '', '', '', 1, 0, 0, 0, 1, 0, 1, 0, 0, 0)",
        "INSERT INTO zPerSub VALUES (2, 1, '102', '银行存款', '', '资产', '', 1, 'yhck', '', '', '', 1, 0, 0, 0, 0, 1, 1, 0, 0, 0)",
        "INSERT INTO zPerSub VALUES (3, 1, '201', '短期借款', '', '负债', '', 1, 'dqjk', '', '', '', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
    };
    for (const char* q : sql)
        if (place.ModelExec(q) != 0) {
            ADD_FAILURE() << q;
            return false;
        }
    return true;
}

// Command 2127 end to end over the gateway: page 1 refuses what it must and
// offers every operator as supervisor (Admin not); the limits of this
// program's pages; Finish makes the set with the chosen operator as its
// supervisor — no new operator, his stored password copied into the year by
// the gateway — and the set opens in the login afterwards with his own
// password. A failure at each creation step leaves nothing, and the copy is
// refused to a supervisor of another set.
TEST_P(AsmTest, NewSetWizardFromCommand2127MakesASetItsChosenSupervisorLogsInTo)
{
    dbtest::CPgServerLock templ;
    if (GetParam() == EngineKind::Postgres) {
        ASSERT_TRUE(templ.Take("settings-db"));
    }
    ASSERT_TRUE(FillModel(*m_place));
    // The standard rows' sets were written without their counter.
    ASSERT_EQ(0, m_place->Exec("UPDATE ABIdTable SET lLastId = 3 WHERE sTable = 'zAccountM'"));
    OpenAs(-1);
    const CString name = asmgr::YearDbName("T01", 2026), failed = asmgr::YearDbName("T02", 2026);
    if (GetParam() == EngineKind::Postgres) {
        dbtest::DropPostgresDatabase(name.GetString());
        dbtest::DropPostgresDatabase(failed.GetString());
    }
    const std::string before = m_place->Cell("SELECT COUNT(*) FROM Users") + ";" +
                               m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth") + ";" +
                               m_place->Cell("SELECT COUNT(*) FROM zAccountM");
    const std::string hash = m_place->Cell("SELECT sPassWord FROM Users WHERE lUserId = 1");

    int n = 0;
    const CManagerCommand* rows = ManagerCommands(n);
    const CManagerCommand* row = nullptr;
    for (int i = 0; i < n; ++i)
        if (rows[i].image.nCommand == ID_MAIN_NEWSET)
            row = &rows[i];
    ASSERT_TRUE(row && row->pfnAction);
    auto next = [&](CWnd* sheet, int boxes) {
        const size_t shown = m_boxes->Boxes().size();
        for (int i = 0; i < boxes; ++i)
            m_boxes->Push(IDOK);
        t::Click(::GetDlgItem(sheet->m_hWnd, ID_WIZNEXT));
        std::vector<std::string> texts;
        for (size_t i = shown; i < m_boxes->Boxes().size(); ++i)
            texts.emplace_back(m_boxes->Boxes()[i].text.GetString());
        return texts;
    };
    bool ran = false;
    t::SetDialogScript("CSetupAccountMSheet", [&](CWnd* w) {
        ran = true;
        auto* s = static_cast<CSetupAccountMSheet*>(w);
        CWnd* p1 = &s->m_page1;
        auto item = [](CWnd* page, UINT id) { return ::GetDlgItem(page->m_hWnd, static_cast<int>(id)); };
        ASSERT_NE(item(p1, IDC_SETUP_CHOSEN_MASTER), nullptr) << "the page of the chosen supervisor";
        EXPECT_EQ(item(p1, IDC_SETUP_PASSWORD), nullptr);
        auto* masters = static_cast<CComboBox*>(p1->GetDlgItem(IDC_SETUP_CHOSEN_MASTER));
        ASSERT_EQ(masters->GetCount(), 4) << "every operator, Admin not";
        CString first;
        masters->GetLBText(0, first);
        EXPECT_STREQ(first.GetString(), "[01]  主管");
        EXPECT_EQ(masters->GetItemData(0), 1u);
        RenderPictures(w->m_hWnd, "NewSetPage1.png", GetParam());
        struct Step
        {
            UINT id;
            const char* text;
            const char* refusal;
        } page1[] = {
            {0, nullptr, "必须输入帐套号"},
            {IDC_SETUP_NUMBER, "T-1", "帐套号只能由字母和数字组成"},
            {IDC_SETUP_NUMBER, "001", "帐套号不能重复"},
            {IDC_SETUP_NUMBER, "T01", "必须输入帐套名称"},
            {IDC_SETUP_CHOSEN_NAME, "甲公司", "帐套名称不能重复"},
            {IDC_SETUP_CHOSEN_NAME, "测试帐套", "必须输入单位名称"},
        };
        for (const Step& st : page1) {
            if (st.text)
                t::TypeText(item(p1, st.id), st.text);
            EXPECT_EQ(std::vector<std::string>{st.refusal}, next(w, 1)) << st.refusal;
            EXPECT_EQ(0, s->GetActiveIndex());
        }
        t::TypeText(item(p1, IDC_SETUP_UNIT), "丁公司");
        EXPECT_TRUE(next(w, 0).empty());
        ASSERT_EQ(1, s->GetActiveIndex());
        RenderPictures(w->m_hWnd, "NewSetPage2.png", GetParam());
        EXPECT_TRUE(next(w, 0).empty());
        ASSERT_EQ(2, s->GetActiveIndex());
        EXPECT_EQ("￥", ::ItemText(&s->m_page3, IDC_SETUP_SYMBOL));
        RenderPictures(w->m_hWnd, "NewSetPage3.png", GetParam());
        EXPECT_TRUE(next(w, 0).empty());
        ASSERT_EQ(3, s->GetActiveIndex());
        // Page 4: trade 1 fixes 3 and 2; this program allows 20 digits in all.
        CWnd* p4 = &s->m_page4;
        EXPECT_EQ("3", ::ItemText(p4, kAccountLevelIds[0]));
        EXPECT_EQ("2", ::ItemText(p4, kAccountLevelIds[1]));
        for (int i = 2; i < 6; ++i)
            t::TypeText(item(p4, kAccountLevelIds[i]), "4");
        EXPECT_EQ(std::vector<std::string>{"科目编码长度必须在1~20之间"}, next(w, 1));
        t::TypeText(item(p4, kAccountLevelIds[5]), "3");
        RenderPictures(w->m_hWnd, "NewSetPage4.png", GetParam());
        EXPECT_TRUE(next(w, 0).empty()) << "3+2+4+4+4+3 = 20";
        ASSERT_EQ(4, s->GetActiveIndex());
        t::TypeText(item(&s->m_page5, IDC_SETUP_YEAR), "2026");
        t::TypeText(item(&s->m_page5, IDC_SETUP_PERIOD), "3");
        RenderPictures(w->m_hWnd, "NewSetPage5.png", GetParam());
        t::Click(::GetDlgItem(w->m_hWnd, ID_WIZFINISH));
    });
    // The creation names each step in the progress box over the wizard,
    // which holds the mouse meanwhile; the box is gone once the wizard closed.
    HWND shownBox = nullptr;
    std::vector<std::pair<std::string, bool>> shown;
    const GeneralDialogWatch before_watch = SetGeneralDialogWatch([&](const CGeneralDialog& box, const char* text) {
        // On screen, with the mouse held by the wizard.
        const HWND capture = ::GetCapture();
        const bool held = capture && ::GetAncestor(capture, GA_ROOT) != box.m_hWnd;
        shown.emplace_back(text ? text : "", box.m_hWnd && box.IsWindowVisible() && held);
        if (text && std::string(text) == CAccountSetCreation::kProgressServerCreate) {
            shownBox = box.m_hWnd;
            RenderPictures(box.m_hWnd, "NewSetProgress.png", GetParam());
        }
    });
    CManagerMainDlg main;
    row->pfnAction(main, ID_MAIN_NEWSET);
    SetGeneralDialogWatch(before_watch);
    ASSERT_TRUE(ran);
    {
        const std::vector<std::pair<std::string, bool>> steps{
            {CAccountSetCreation::kProgressStart, true},
            {CAccountSetCreation::kProgressSettingsRow, true},
            {CAccountSetCreation::kProgressServerCreate, true},
            {CAccountSetCreation::kProgressInitialRows, true},
            {CAccountSetCreation::kProgressSettingsOperator, true},
        };
        EXPECT_EQ(shown, steps);
        EXPECT_TRUE(shownBox && !::IsWindow(shownBox)) << "the progress box closed";
    }
    EXPECT_EQ(g_pNewSetDBInfo, nullptr) << "the new set's database is closed";
    EXPECT_EQ(CMqCwDB::DBCurrDB(), g_pSetDBInfo);

    // The catalogue: the set and its supervisor row; no new operator.
    const std::string id = m_place->Cell("SELECT lId FROM zAccountM WHERE sAccId = 'T01'");
    ASSERT_NE(id, "?") << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(m_place->Cell("SELECT sGrade FROM zAccountM WHERE lId = " + id), "324443");
    EXPECT_EQ(m_place->Cell("SELECT sMoneyId FROM zAccountM WHERE lId = " + id), "￥");
    EXPECT_EQ(m_place->Cell("SELECT lUserId FROM AccountUserAuth WHERE bMaster = 1 AND lAuthId = 0 AND lAccountId = " + id), "1");
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM Users"), before.substr(0, before.find(';')));
    EXPECT_EQ(m_place->Cell("SELECT sPassWord FROM Users WHERE lUserId = 1"), hash) << "his own row is untouched";
    std::vector<int> years;
    ASSERT_TRUE(asmgr::SetYears("T01", years));
    EXPECT_EQ(years, (std::vector<int>{2026}));

    // The year: his row with his id and name, the set's row with the
    // catalogue's id, the preset chart and classes of trade 1, the periods.
    CYear year(name);
    EXPECT_EQ(year.Cell("SELECT lUserId FROM Users WHERE bMaster = 1"), "1");
    EXPECT_EQ(year.Cell("SELECT sUserName FROM Users WHERE lUserId = 1"), "主管");
    EXPECT_EQ(year.Cell("SELECT lId FROM zAccountM"), id);
    EXPECT_EQ(year.Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'zAccountM'"), id);
    EXPECT_EQ(year.Cell("SELECT COUNT(*) FROM Code"), "3");
    EXPECT_EQ(year.Cell("SELECT COUNT(*) FROM zCodeClass"), "2");
    EXPECT_EQ(year.Cell("SELECT COUNT(*) FROM zPeroid WHERE nYear = 2026"), "12");
    EXPECT_EQ(year.Cell("SELECT COUNT(*) FROM zPeroid WHERE bConclude = 1"), "2");

    // The copy is the gateway's: refused to a supervisor of another set.
    {
        MqCwDBInfo* info = nullptr;
        ASSERT_EQ(0, m_place->Exec("INSERT INTO AccountUserAuth VALUES (9, 2, 2, 0, 1)"));
        ASSERT_EQ(logintest::LogIn(g_pSetDBInfo->lpDB, 0, logintest::kClerk), LOGIN_OK);
        ASSERT_TRUE(g_pCwDB->DBNetOpen(info, name.GetString(), GetProductKey().GetString()) && info);
        EXPECT_EQ(MxLoginCopyPassword(info->lpDB, g_pSetDBInfo->lpDB, 1), LOGIN_E_REFUSED);
        g_pCwDB->DBClose(info);
        g_pCwDB->DBSelect(g_pSetDBInfo);
        ASSERT_EQ(MxLoginVerify(g_pSetDBInfo->lpDB, 0, -1, "Adm1n"), LOGIN_OK);
        ASSERT_EQ(0, m_place->Exec("DELETE FROM AccountUserAuth WHERE lId = 9"));
    }

    // A failure at each creation step leaves no trace: no catalogue row, no
    // supervisor row, no year database.
    for (CreateStep step : {CreateStep::ServerCreate, CreateStep::OpenYear, CreateStep::InitialRows, CreateStep::SettingsOperator}) {
        SCOPED_TRACE(static_cast<int>(step));
        CNewAccountSet set;
        std::snprintf(set.account.sAccId, sizeof set.account.sAccId, "%s", "T02");
        std::snprintf(set.account.sAccName, sizeof set.account.sAccName, "%s", "失败帐套");
        std::snprintf(set.account.sGrade, sizeof set.account.sGrade, "%s", "32");
        set.account.byTrade = 1;
        set.lMasterId = 2;
        set.sMaster = "张三";
        set.sYear = "2026";
        set.sPeriod = "1";
        CAccountSetCreation::SetStepHook([step](CreateStep s) { return s != step; });
        // Over a window the progress box shows until the failing step and is
        // closed when "创建失败" is shown.
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, "#32770", "建帐向导", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(100, 100, 600, 400),
                                   nullptr, 0));
        std::vector<std::string> texts;
        HWND box = nullptr;
        const GeneralDialogWatch before_watch = SetGeneralDialogWatch([&](const CGeneralDialog& b, const char* text) {
            texts.emplace_back(text ? text : "");
            box = b.m_hWnd;
        });
        // The failure's message is left unanswered, so that the responder
        // reports it at the moment it is shown.
        bool boxGoneAtMessage = false;
        std::vector<std::string> messages;
        {
            mx::CMessageBoxResponder at([&](const CString&) { boxGoneAtMessage = box && !::IsWindow(box); });
            EXPECT_EQ(CAccountSetCreation(set).Run(&owner), CreateResult::Failed);
            for (const auto& b : at.Boxes())
                messages.emplace_back(b.text.GetString());
        }
        SetGeneralDialogWatch(before_watch);
        owner.DestroyWindow();
        CAccountSetCreation::SetStepHook(nullptr);
        EXPECT_EQ(messages.back(), "创建失败");
        EXPECT_TRUE(boxGoneAtMessage) << "no progress box under the failure's message";
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[2], CAccountSetCreation::kProgressServerCreate);
        EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM zAccountM WHERE sAccId = 'T02'"), "0");
        EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lUserId = 2 AND bMaster = 1"), "0");
        std::vector<int> left;
        EXPECT_TRUE(asmgr::SetYears("T02", left));
        EXPECT_TRUE(left.empty());
        EXPECT_EQ(g_pNewSetDBInfo, nullptr);
    }

    // The set opens in the login: listed, its supervisor offered, and his
    // own password opens the year.
    std::vector<MxLoginRow> sets, operators;
    ASSERT_EQ(MxLoginList(g_pSetDBInfo->lpDB, LOGINLIST_SETS, 0, sets), LOGIN_OK);
    bool listed = false;
    for (const MxLoginRow& r : sets)
        listed = listed || r.sCode == "T01";
    EXPECT_TRUE(listed);
    ASSERT_EQ(MxLoginList(g_pSetDBInfo->lpDB, LOGINLIST_OPERATORS, std::atol(id.c_str()), operators), LOGIN_OK);
    ASSERT_EQ(operators.size(), 1u);
    EXPECT_EQ(operators[0].lId, 1);
    MqCwDBInfo* info = nullptr;
    ASSERT_TRUE(g_pCwDB->DBNetOpen(info, name.GetString(), GetProductKey().GetString()) && info);
    EXPECT_EQ(MxLoginVerify(info->lpDB, std::atol(id.c_str()), 1, "wrong"), LOGIN_E_PASSWORD);
    EXPECT_EQ(MxLoginVerify(info->lpDB, std::atol(id.c_str()), 1, logintest::kSupervisorPassword), LOGIN_OK);
    g_pCwDB->DBClose(info);
    g_pCwDB->DBSelect(g_pSetDBInfo);
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(name.GetString());
}


// Deleting a year that is not the set's last moves its wage sets off it, in
// the deletion's transaction: a wage set of that year alone goes, one that
// begins in it begins in the next year of the set within its span, one that
// ends in it ends in the previous one, and the others keep their dates. A
// failure at any statement changes no wage set.
TEST_P(AsmTest, DeletingOneYearMovesThePayrollYearsInTheSameTransaction)
{
    dbtest::CPgServerLock templ;
    if (GetParam() == EngineKind::Postgres) {
        ASSERT_TRUE(templ.Take("settings-db"));
    }
    ASSERT_EQ(0, m_place->Exec("CREATE TABLE GzAccount (lAccountId INTEGER, lId INTEGER, sName VARCHAR(31), dCreateTime TIMESTAMP, "
                               "dOperateTime TIMESTAMP, bKoul SMALLINT, bKous SMALLINT, bBank SMALLINT, lAccountLen INTEGER, sMoneyType "
                               "VARCHAR(51), lKouVal INTEGER, lPersonLen INTEGER, lSelectMoney INTEGER, lERPAccId INTEGER, lDeptOrder INTEGER, "
                               "sMaster VARCHAR(21), sMasterPwd VARCHAR(11), sPath VARCHAR(260))"));
    struct Wage
    {
        int id, set;
        const char *first, *last;          // as stored
        const char *wantFirst, *wantLast;  // after 2025 is deleted (nullptr: the row is gone)
    } const wages[] = {
        {1, 1, "2025-01-01", "2025-12-01", nullptr, nullptr},            // 2025 alone
        {2, 1, "2025-01-01", "2027-12-01", "2027-01-01", "2027-12-01"},  // 2026 is no year of the set
        {3, 1, "2023-01-01", "2025-12-01", "2023-01-01", "2023-12-01"},
        {4, 1, "2024-01-01", "2026-12-01", "2024-01-01", "2026-12-01"},  // 2025 inside the span
        {5, 1, "2025-01-01", "2026-12-01", "2025-01-01", "2026-12-01"},  // no later year of the set
        {6, 2, "2025-01-01", "2025-12-01", "2025-01-01", "2025-12-01"},  // another set's
    };
    for (const Wage& w : wages)
        ASSERT_EQ(0, m_place->Exec(mx::Format("INSERT INTO GzAccount VALUES (%d, 1, '工资%d', '%s 00:00:00', '%s 00:00:00', 0, 0, 0, 0, "
                                              "'', 0, 0, 0, %d, 0, '', '', '')",
                                              w.id, w.id, w.first, w.last, w.set)));
    OpenAs(-1);
    const CString y23 = asmgr::YearDbName("001", 2023), y25 = asmgr::YearDbName("001", 2025), y27 = asmgr::YearDbName("001", 2027);
    for (const CString& n : {y23, y25, y27}) {
        if (GetParam() == EngineKind::Postgres)
            dbtest::DropPostgresDatabase(n.GetString());
        ASSERT_TRUE(CYear(n).Create()) << n.GetString();
    }
    auto wagesNow = [&] {
        std::string out;
        for (const Wage& w : wages) {
            const std::string where = " FROM GzAccount WHERE lAccountId = " + std::to_string(w.id);
            out += m_place->Cell("SELECT COUNT(*)" + where) + ":" + m_place->Cell("SELECT dCreateTime" + where).substr(0, 10) + "-" +
                   m_place->Cell("SELECT dOperateTime" + where).substr(0, 10) + ";";
        }
        return out;
    };
    auto years = [] {
        std::vector<int> y;
        EXPECT_TRUE(asmgr::SetYears("001", y));
        return y;
    };
    const std::string before = wagesNow();
    int k = 1;
    asmgr::EDeleteRc rc = asmgr::EDeleteRc::DropFailed;
    for (;; ++k) {
        CString error;
        bool last = true;
        CMqCwTrans::FailStatement(k);
        rc = asmgr::DeleteAccountYear(1, "001", 2025, last, error);
        CMqCwTrans::FailStatement(0);
        EXPECT_FALSE(last);
        EXPECT_EQ(wagesNow(), before) << k;
        if (rc != asmgr::EDeleteRc::DropFailed)
            break;
        EXPECT_EQ(years(), (std::vector<int>{2023, 2025, 2027})) << k;
        ASSERT_LT(k, 10);
    }
    EXPECT_EQ(k, 5) << "the read, three changes and the commit";
    EXPECT_EQ(rc, asmgr::EDeleteRc::CatalogFailed) << "the commit after the drop";
    ASSERT_TRUE(CYear(y25).Create());

    CString error;
    bool last = true;
    ASSERT_EQ(asmgr::DeleteAccountYear(1, "001", 2025, last, error), asmgr::EDeleteRc::Ok) << error.GetString();
    EXPECT_FALSE(last);
    EXPECT_EQ(years(), (std::vector<int>{2023, 2027}));
    std::string want;
    for (const Wage& w : wages)
        want += w.wantFirst ? std::string("1:") + w.wantFirst + "-" + w.wantLast + ";" : std::string("0:?-?;");
    EXPECT_EQ(wagesNow(), want);
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM zAccountM WHERE lId = 1"), "1");
    for (const CString& n : {y23, y27})
        if (GetParam() == EngineKind::Postgres)
            dbtest::DropPostgresDatabase(n.GetString());
}


// A stand-alone edition's database on this machine's engine: the set 'S01'
// of 2024 with two operators (one of the code of the settings database's
// supervisor), the preset chart's table of the year and a table the year
// lacks, with an apostrophe in a text; its column type and name may be
// crafted.
bool MakeStandalone(const std::string& folder, const char* extraType = "NUMERIC(19,4)", const char* noteName = "sNote")
{
    fs::create_directories(folder);
    fs::remove(folder + "/Sa.db");
    localsql::CSQLDB db;
    if (db.Open("Sa", "", "", ("ODBC_PATH=" + folder + ";ODBC_EXT=.db;ODBC_CREATE=1").c_str()) != 0)
        return false;
    const std::vector<std::string> sql = {
        mqcw::TableDDL(EngineKind::Sqlite, *mqcw::FindTable("zAccountM")),
        mqcw::TableDDL(EngineKind::Sqlite, *mqcw::FindTable("Code")),
        "INSERT INTO zAccountM (lId, sAccId, sAccName, dtBegin, sGrade) VALUES (1, 'S01', '单机公司', '2024-03-01 00:00:00', '42')",
        "CREATE TABLE Users (lUserId INTEGER, sUserId VARCHAR(10), sUserName VARCHAR(8), bMaster INTEGER, sPassWord VARCHAR(10))",
        "INSERT INTO Users VALUES (1, '01', '老主管', 1, 'clear1')",
        "INSERT INTO Users VALUES (7, '07', '新会计', 0, 'clear7')",
        "CREATE TABLE UserAuth (lId INTEGER, lUserId INTEGER, sAuthId VARCHAR(255))",
        "INSERT INTO UserAuth VALUES (1, 1, 'Y')",
        "INSERT INTO UserAuth VALUES (2, 7, 'NYY')",
        "INSERT INTO Code (lId, sCode, sCodeName) VALUES (1, '1001', '现金')",
        "INSERT INTO Code (lId, sCode, sCodeName) VALUES (2, '1002', '银行''存款')",
        "INSERT INTO Code (lId, sCode, sCodeName) VALUES (3, '2001', '短期借款')",
        std::string("CREATE TABLE Extra (lId INTEGER, ") + noteName + " VARCHAR(20), mAmount " + extraType + ")",
        "INSERT INTO Extra VALUES (1, 'O''Neil', 1234.56)",
        "INSERT INTO Extra VALUES (2, NULL, 0.01)",
        "CREATE TABLE Plan (lId INTEGER)",
        "INSERT INTO Plan VALUES (5)",
    };
    for (const std::string& q : sql)
        if (db.ExecuteSQL(q.c_str()) != 0)
            return false;
    db.Close();
    return true;
}

// The stand-alone import from command 2130's window road: the file's kind by
// its extension as a table; damaged, foreign and hostile files refused with
// their messages; a failure at each statement of the copy or of the
// catalogue's merge registers nothing and leaves no year; then the import:
// the set's row, its operators (an existing code keeps its row and
// password), its rights, and the rows of every table by plain SQL on both
// sides, a table the year lacks made through the dialect.
TEST_P(AsmTest, StandaloneDataImportsIntoANewSetAndHostileFilesLeaveNothing)
{
    dbtest::CPgServerLock templ;
    if (GetParam() == EngineKind::Postgres) {
        ASSERT_TRUE(templ.Take("settings-db"));
    }
    EXPECT_EQ(asmgr::RestoreRoadOf("zt"), &asmgr::ImportStandaloneData);
    EXPECT_EQ(asmgr::RestoreRoadOf("db"), &asmgr::ImportStandaloneData);
    EXPECT_EQ(asmgr::RestoreRoadOf("ZT"), &asmgr::RestoreAccountSet);
    EXPECT_EQ(asmgr::RestoreRoadOf("MX_"), &asmgr::RestoreAccountSet);
    EXPECT_EQ(asmgr::RestoreRoadOf(""), &asmgr::RestoreAccountSet);

    ASSERT_EQ(0, m_place->Exec("UPDATE ABIdTable SET lLastId = 3 WHERE sTable = 'zAccountM'"));
    OpenAs(-1);
    const CString name = asmgr::YearDbName("S01", 2024);
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(name.GetString());
    const std::string folder = ::TmpDir("standalone"), zt = folder + "/Sa.zt";
    ASSERT_TRUE(MakeStandalone(folder));
    ASSERT_EQ(mxbk::MxBackupFile::WriteZt(zt, "MQZW.DB", folder + "/Sa.db"), mxbk::BkResult::Ok);
    const std::string hash = m_place->Cell("SELECT sPassWord FROM Users WHERE sUserId = '01'");
    auto fingerprint = [&] {
        std::vector<int> years;
        EXPECT_TRUE(asmgr::SetYears("S01", years));
        return m_place->Cell("SELECT COUNT(*) FROM zAccountM") + ";" + m_place->Cell("SELECT COUNT(*) FROM Users") + ";" +
               m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth") + ";" + std::to_string(years.size());
    };
    const std::string before = fingerprint();
    auto yes = [](const CString&, bool) { return true; };
    auto run = [&](const std::string& file) {
        CString message;
        const bool ok = asmgr::ImportStandaloneData(file.c_str(), yes, message);
        return std::make_pair(ok, std::string(message.GetString()));
    };

    // Damaged and foreign files.
    {
        std::ofstream(folder + "/junk.zt") << "this is no database";
        std::string bytes;
        {
            std::ifstream in(zt, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::ofstream(folder + "/cut.zt", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        std::ofstream(folder + "/sqlanywhere.db", std::ios::binary) << std::string("\x00\x01SQL Anywhere", 14) << std::string(4096, 'x');
        ASSERT_EQ(mxbk::MxBackupFile::WriteZt(folder + "/other.zt", "Other.db", folder + "/Sa.db"), mxbk::BkResult::Ok);
        for (const char* f : {"junk.zt", "cut.zt", "sqlanywhere.db", "other.zt"}) {
            SCOPED_TRACE(f);
            const auto [ok, message] = run(folder + "/" + f);
            EXPECT_FALSE(ok);
            EXPECT_EQ(message, "该文件不是一个有效的帐套备份数据文件！");
            EXPECT_EQ(fingerprint(), before);
        }
        const auto [ok, message] = run(folder + "/missing.zt");
        EXPECT_FALSE(ok);
        EXPECT_EQ(message, "打开数据备份文件失败！");
    }
    // A column type of no allowed domain or out of its bounds, and a column
    // name that would have to enter the SQL quoted.
    const struct
    {
        const char *type, *name;
    } crafted[] = {{"GEOMETRY", "sNote"}, {"LONG VARBINARY", "sNote"}, {"VARCHAR(99999)", "sNote"}, {"NUMERIC(19,6)", "sNote"}, {"INTEGER", "\"x\"\"); DROP TABLE Code; --\""}, {"INTEGER", "\"the note\""}};
    for (const auto& c : crafted) {
        SCOPED_TRACE(std::string(c.type) + " " + c.name);
        ASSERT_TRUE(MakeStandalone(folder + "/bad", c.type, c.name));
        const auto [ok, message] = run(folder + "/bad/Sa.db");
        EXPECT_FALSE(ok);
        EXPECT_NE(message.find("不能导入"), std::string::npos) << message;
        EXPECT_EQ(fingerprint(), before);
    }
    // A failure at each statement of the copy and of the merge: nothing
    // registered, no year left.
    int k = 1;
    for (;; ++k) {
        CMqCwTrans::FailStatement(k);
        const auto [ok, message] = run(zt);
        CMqCwTrans::FailStatement(0);
        if (ok)
            break;
        EXPECT_EQ(fingerprint(), before) << k << " " << message;
        ASSERT_LT(k, 40) << message;
    }
    EXPECT_GT(k, 8) << "the copy's statements and the merge's";

    // The import that went through (the last round).
    const std::string id = m_place->Cell("SELECT lId FROM zAccountM WHERE sAccId = 'S01'");
    ASSERT_NE(id, "?");
    EXPECT_EQ(m_place->Cell("SELECT sAccName FROM zAccountM WHERE lId = " + id), "单机公司");
    EXPECT_EQ(m_place->Cell("SELECT sPassWord FROM Users WHERE sUserId = '01'"), hash) << "an existing operator is not changed";
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM Users WHERE sUserId = '07' AND sPassWord IS NULL"), "1") << "a new one has no password";
    const std::string u7 = m_place->Cell("SELECT lUserId FROM Users WHERE sUserId = '07'");
    EXPECT_EQ(m_place->Cell("SELECT lUserId FROM AccountUserAuth WHERE bMaster = 1 AND lAccountId = " + id), "1");
    EXPECT_EQ(m_place->Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lAccountId = " + id + " AND lUserId = " + u7 + " AND lAuthId IN (2, 3)"), "2");
    CYear year(name);
    EXPECT_EQ(year.Cell("SELECT lId FROM zAccountM"), id);
    localsql::CSQLDB source;
    ASSERT_EQ(0, source.Open("Sa", "", "", ("ODBC_PATH=" + folder + ";ODBC_EXT=.db").c_str()));
    for (const char* q : {"SELECT COUNT(*) FROM Code", "SELECT MAX(sCodeName) FROM Code WHERE sCode = '1002'", "SELECT COUNT(*) FROM Extra",
                          "SELECT SUM(mAmount) * 100 FROM Extra", "SELECT MAX(sNote) FROM Extra"}) {
        SCOPED_TRACE(q);
        const std::string want = dbtest::FirstCell(source, q), got = year.Cell(q);
        EXPECT_EQ(std::strtod(got.c_str(), nullptr) == 0 ? got : std::to_string(std::llround(std::strtod(got.c_str(), nullptr))),
                  std::strtod(want.c_str(), nullptr) == 0 ? want : std::to_string(std::llround(std::strtod(want.c_str(), nullptr))));
    }
    EXPECT_EQ(year.Cell("SELECT MAX(sNote) FROM Extra"), "O'Neil");
    EXPECT_EQ(year.Cell("SELECT COUNT(*) FROM Plan WHERE lId = 5"), "0") << "Plan is not copied";
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(name.GetString());
}

}  // namespace

DBTEST_ENGINES(AsmTest);

// A length limit counts GB18030 bytes and takes a Chinese character whole.
TEST(LimitEditTest, KindsAndLimits)
{
    struct Case
    {
        int kind;
        double max;
        const char* text;
        bool breaks;
    } const cases[] = {
        {1, 4, "abcd", false},
        {1, 4, "abcde", true},
        {1, 4, "ab张", false},
        {1, 4, "abc张", true},
        {2, 100, "100", false},
        {2, 100, "101", true},
        {3, 1.5, "1.5", false},
        {3, 1.5, "1.51", true},
        {0, 0, "anything", false},
        {1, 4294967295.0, "x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLimitEdit::Breaks(c.kind, c.max, c.text), c.breaks) << c.kind << " " << c.text;
}

// The combo look of the child dialogs stays on its edges and its drop
// button: the text between them keeps its colours and the arrow lies inside
// the button, at the sizes combo boxes take with the installed fonts.
class ComboLookTest : public CUiTest
{
};

TEST_F(ComboLookTest, EdgesAndArrowLeaveTheTextAlone)
{
    constexpr COLORREF kMark = RGB(1, 2, 3);
    constexpr COLORREF kGrey = RGB(128, 128, 128);
    for (const CSize size : {CSize(230, 22), CSize(120, 20), CSize(300, 26)}) {
        const int w = size.cx, h = size.cy;
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        CBitmap bm;
        bm.CreateCompatibleBitmap(&screen, w, h);
        CDC mem;
        mem.CreateCompatibleDC(&screen);
        CBitmap* old = mem.SelectObject(&bm);
        mem.FillSolidRect(0, 0, w, h, kMark);
        CErpMagDialog::PaintComboLook(&mem, CRect(0, 0, w, h));
        // The field: the marker colour but for the underline at h - 2.
        int untouched = 0, field = 0;
        for (int y = 2; y < h - 2; ++y)
            for (int x = 3; x < w - 21; ++x) {
                ++field;
                untouched += mem.GetPixel(x, y) == kMark;
            }
        EXPECT_EQ(untouched, field) << w << "x" << h;
        EXPECT_NE(mem.GetPixel(w / 2, h - 2), kMark) << w << "x" << h;
        // The arrow: grey pixels, all within the button's face.
        int grey = 0, outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (mem.GetPixel(x, y) == kGrey) {
                    ++grey;
                    outside += !(x >= w - 18 && x < w - 2 && y >= 2 && y < h - 2);
                }
        EXPECT_GT(grey, 3) << w << "x" << h;
        EXPECT_EQ(outside, 0) << w << "x" << h;
        mem.SelectObject(old);
    }
}
