// Guards against an administrator's program that the launcher's start does
// not find, that lets Admin in on the built-in empty password without
// setting a new one, whose commands open the wrong window, that hands out
// clashing operator or right ids, lets a supervisor change operators of
// other sets, or leaves half a write behind when a statement fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "AccountSetManagerApp.h"
#include "AuthManagementDlg.h"
#include "DbTestSupport.h"
#include "GridRoutines.h"
#include "Help.h"
#include "LoginTestSupport.h"
#include "ManageLoginDlg.h"
#include "ManagementDlg.h"
#include "ManagerDb.h"
#include "ManagerMainDlg.h"
#include "MqCwTrans.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxProcess.h"
#include "OleDateTime.h"
#include "OperatorStore.h"
#include "RightsStore.h"
#include "RegisterView.h"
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
               m_model.ExecuteSQL("CREATE TABLE zTrade (lId INTEGER)") == 0;
    }

    std::string Cell(const std::string& sql) { return m_db.Cell(sql); }
    int Exec(const std::string& sql) { return m_db.Exec(sql); }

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

    // The databases open as the program opens them, the operator logged on.
    void OpenAs(LONG lUserId)
    {
        ASSERT_TRUE(asmgr::OpenSettingsDatabases());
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

TEST_P(AsmTest, StartedAsTheLauncherStartsItAdminSetsHisPasswordThenEachCommandRuns)
{
    // The launcher's start of "AccountSetManager.exe" finds this program.
    EXPECT_EQ(fs::path(mx::FindProgram("AccountSetManager.exe")).lexically_normal(),
              (fs::path(std::getenv("MX_BIN_DIR")) / "AccountSetManager").lexically_normal());

    int loginRuns = 0;
    t::SetDialogScript(IDD_MANAGE_LOGIN, [&](CWnd* w) {
        auto* d = static_cast<CManageLoginDlg*>(w);
        ++loginRuns;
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
        CRect rc;
        d->GetWindowRect(&rc);
        EXPECT_EQ(rc, CRect(0, 0, 1024, 768 - 26));
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/Main.png").c_str()));
        int n = 0;
        const CManagerCommand* rows = ManagerCommands(n);
        for (int i = 0; i < n; ++i)
            if (rows[i].image.nCommand && rows[i].image.nCommand != ID_MAIN_EXIT)
                d->SendMessage(WM_COMMAND, rows[i].image.nCommand, 0);
        EXPECT_EQ(mx::ui::test::HelpPage(), "acctset.html");
        d->SendMessage(WM_COMMAND, ID_MAIN_EXIT, 0);
    });
    // Cases run side by side; the one-copy mutex is each case's own.
    const std::string mutex = "AsmTest" + std::to_string(::getpid());
    CAccountSetManagerApp::MutexName() = mutex.c_str();
    CAccountSetManagerApp app;
    char arg0[] = "AccountSetManager", arg1[] = "-ErpConsole";
    char* argv[] = {arg0, arg1, nullptr};
    AfxWinMain(app, 2, argv);
    EXPECT_EQ(loginRuns, 1);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(about);
    // 2127, 2130 and 2131 open nothing yet.
    EXPECT_EQ(opened, (std::vector<int>{ID_MAIN_STATE, ID_MAIN_OPERATORS, ID_MAIN_RIGHTS, ID_MAIN_LOG}));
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
        EXPECT_TRUE(t::RenderToPng(d.GetParent()->m_hWnd, (t::OutputFolder() + "/Rights.png").c_str()));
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

TEST_P(AsmTest, StateViewFollowsTheSessionsOfAnotherProgram)
{
    OpenAs(-1);
    // The session row of another program: MxRegisterModule of the login
    // library on a connection of its own, as a module at its start.
    CMqCwDB other;
    MqCwDBInfo* info = nullptr;
    ASSERT_TRUE(other.DBNetOpen(info, GetMqzwSetName(), GetProductKey()));
    char* name = info->szName;
    CRegisteInfo reg;
    reg.lAccountId = 2;
    reg.lUserId = logintest::kClerk;
    reg.lModulId = 0;
    reg.lInAuthId = -1;
    reg.sMachine = "OTHER'PC 0x1";
    reg.dtRegTime = COleDateTime::GetCurrentTime().m_dt;
    reg.dtLoginTime = reg.dtRegTime;
    ASSERT_EQ(MxRegisterModule(other.GetSpecSQLDB(name), reg), 0);
    InManagement<CRegisterView>(ID_MAIN_STATE, [&](CRegisterView& v) {
        EXPECT_NE(v.m_nTimer, 0u);
        mx::ui::PumpUntil([&] { return v.m_modules.GetRowCount() == 1; }, 5000);
        ASSERT_EQ(v.m_modules.GetRowCount(), 1);
        EXPECT_EQ(std::string(v.m_modules.GetCellText(0, 1).GetString()), std::string(reg.sMachine));
        v.m_modules.SetFocusToCell(0, 0);
        v.OnSelectCell(0, 0);
        EXPECT_EQ(v.m_detail.GetRowCount(), 1);
        EXPECT_EQ(std::string(v.m_detail.GetCellText(0, 0).GetString()), "002");
        EXPECT_EQ(v.m_detail.GetCellText(0, 1).GetLength(), 4);
        EXPECT_EQ(std::string(v.m_detail.GetCellText(0, 2).GetString()), "张三");
        UnMxRegisterModule(other.GetSpecSQLDB(name), reg);
        mx::ui::PumpUntil([&] { return v.m_modules.GetRowCount() == 0; }, 5000);
        EXPECT_EQ(v.m_modules.GetRowCount(), 0);
    });
    other.DBClose(info);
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
