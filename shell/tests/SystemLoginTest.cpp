// Guards the re-login's system login dialog against a session that changes
// when nothing was opened (a wrong supervisor password, a cancelled prompt,
// an unclosed previous year, a bad date), a missing year not made from a
// closed previous one, an open year reopened or remembered again, and a
// date button that shows its caption instead of its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "BaseTestSupport.h"
#include "CString.h"
#include "CreateNextAccount.h"
#include "DC.h"
#include "DbTestSupport.h"
#include "GeneralDialog.h"
#include "GetData.h"
#include "LoginResources.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "MxRegistry.h"
#include "MxbaseGlobals.h"
#include "OperatorLoginDlg.h"
#include "RebuildAccountDlg.h"
#include "SqlTestSupport.h"
#include "SystemLoginDlg.h"
#include "UiTestSupport.h"

using localsql::EngineKind;
using namespace mx::ui::test;

namespace {

class SystemLoginTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (Pg())
            DBTEST_NEED_POSTGRES();
        EnsureUiApp();
        m_folder = basetest::CAccountSet::GatewayFolder();
        ASSERT_TRUE(m_set.Create(GetParam(), m_folder, 2003, 1));
        basetest::CLogIn how;
        how.loadCache = false;
        std::string error;
        ASSERT_TRUE(m_set.LogIn(how, error)) << error;
        m_root = TmpDir("syslogin" + std::to_string(::getpid()));
        std::filesystem::remove(mx::OsPath(MqSetLogFile().GetString()));
        m_savedRoot = g_lpszAppRootPath;
        g_lpszAppRootPath = m_root.data();
        CString next;
        next.Format(GetMqzwFormat().GetString(), "001", 2004);
        m_next = next.GetString();
        Drop();
    }
    void TearDown() override
    {
        ClearDialogScripts();
        g_lpszAppRootPath = m_savedRoot;
        if (g_lpszMqZwDBName && m_next == g_lpszMqZwDBName) {
            const std::string n = g_lpszMqZwDBName;
            g_lpszMqZwDBName = nullptr;
            g_pDB->DBClose(n.c_str());
        }
        m_set.LogOut();
        Drop();
    }
    bool Pg() const { return GetParam() == EngineKind::Postgres; }
    void Drop()
    {
        if (Pg())
            dbtest::DropPostgresDatabase(m_next);
        else
            for (const char* tail : {".db", ".db-wal", ".db-shm"})
                std::filesystem::remove(m_folder + "/" + m_next + tail);
    }
    bool NextExists()
    {
        if (!Pg())
            return std::filesystem::exists(m_folder + "/" + m_next + ".db");
        localsql::CSQLDB admin;
        if (admin.Open("postgres", "", "", dbtest::PgServerOption().c_str()) != 0)
            return true;
        return dbtest::FirstCell(admin, "SELECT COUNT(*) FROM pg_database WHERE datname = '" + m_next + "'") != "0";
    }

    // What a re-login may change.
    std::string Session()
    {
        return std::string(g_lpszMqZwDBName ? g_lpszMqZwDBName : "-") + ";" + std::to_string(g_lAccountId) + ";" +
               std::to_string(g_tmLogonTime.wYear) + "-" + std::to_string(g_tmLogonTime.wMonth) + "-" +
               std::to_string(g_tmLogonTime.wDay) + ";" + g_lpLogonUserInfo->lpszUserName + ";" +
               g_lpLogonUserInfo->lpszPassWord;
    }

    // The date button is owner-drawn and paints a picture of several colours
    // (the login library's calendar face), not its caption "DATE".
    static void ExpectDatePicture(CWnd* d)
    {
        HWND button = ::GetDlgItem(d->m_hWnd, IDC_SYSLOGIN_DATEBTN);
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(static_cast<LONG>(BS_OWNERDRAW), ::GetWindowLong(button, GWL_STYLE) & BS_TYPEMASK);
        CDC mem;
        CBitmap canvas;
        ASSERT_TRUE(mem.CreateCompatibleDC(nullptr) && canvas.CreateCompatibleBitmap(&mem, 24, 20));
        CBitmap* old = mem.SelectObject(&canvas);
        mem.FillSolidRect(0, 0, 24, 20, RGB(255, 255, 255));
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = IDC_SYSLOGIN_DATEBTN;
        item.hwndItem = button;
        item.hDC = mem.GetSafeHdc();
        item.rcItem = {0, 0, 24, 20};
        ::SendMessage(d->m_hWnd, WM_DRAWITEM, IDC_SYSLOGIN_DATEBTN, reinterpret_cast<LPARAM>(&item));
        std::set<COLORREF> colours;
        for (int y = 0; y < 20; y += 2)
            for (int x = 0; x < 24; x += 2)
                colours.insert(mem.GetPixel(x, y));
        mem.SelectObject(old);
        EXPECT_GT(colours.size(), 2u) << "the date button draws no picture";
    }

    // Runs the dialog with a date; the prompt (if asked) answers with the
    // password or is cancelled (nullptr). A dialog still open after OK is
    // cancelled and noted in stayed.
    INT_PTR Run(const char* date, const char* password, bool& stayed)
    {
        stayed = false;
        SetDialogScript(IDD_REBUILD_ACCOUNT, [password](CWnd* d) {
            if (password) {
                TypeText(::GetDlgItem(d->m_hWnd, IDC_REBUILD_PASSWORD), password);
                Click(::GetDlgItem(d->m_hWnd, IDOK));
            } else {
                Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
            }
        });
        SetDialogScript(IDD_SYSTEM_LOGIN, [&](CWnd* d) {
            // The re-login shows the new-set and delete-set buttons disabled.
            for (int id : {IDC_SYSLOGIN_NEWSET, IDC_SYSLOGIN_DELSET}) {
                EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(d->m_hWnd, id))) << id;
                EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, id))) << id;
            }
            EXPECT_EQ("删帐套", ItemText(d, IDC_SYSLOGIN_DELSET));
            ExpectDatePicture(d);
            RenderToPng(d->m_hWnd, OutPath("SystemLogin.png").c_str());
            EXPECT_EQ(0, static_cast<int>(::SendMessage(::GetDlgItem(d->m_hWnd, IDC_SYSLOGIN_SETS), CB_GETCURSEL, 0, 0)));
            ::SetWindowText(::GetDlgItem(d->m_hWnd, IDC_SYSLOGIN_DATE), date);
            Click(::GetDlgItem(d->m_hWnd, IDOK));
            if (::IsWindow(d->m_hWnd) && d->ContinueModal()) {
                stayed = true;
                Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
            }
        });
        CSystemLoginDlg dlg;
        return dlg.DoModal();
    }

    void ClosePeriods(bool all)
    {
        ASSERT_EQ(0, m_set.Year().ExecuteSQL(all ? "UPDATE zPeroid SET bConclude = 1"
                                                 : "UPDATE zPeroid SET bConclude = CASE WHEN byPeroid < 12 THEN 1 ELSE 0 END"));
    }

    std::string Log() { return std::to_string(GetPrivateProfileInt("LogInfo", "AccountId", 0, MqSetLogFile().GetString())); }

    basetest::CAccountSet m_set;
    std::string m_folder, m_root, m_next;
    char* m_savedRoot = nullptr;
};

TEST_P(SystemLoginTest, MissingYearIsMadeFromTheClosedPreviousYearAfterThePassword)
{
    ClosePeriods(true);
    const std::string user = g_lpLogonUserInfo->lpszUserName;
    mx::CMessageBoxResponder boxes([](const CString& t) { ADD_FAILURE() << t.GetString(); });
    boxes.Push(IDOK);  // 本年帐套不存在,生成本年帐套吗?
    boxes.Push(IDOK);  // carry the balances
    // The making names its steps in a progress box over the login, which
    // holds the mouse meanwhile.
    std::vector<std::string> steps;
    bool overLogin = true;
    const GeneralDialogWatch watchBefore = SetGeneralDialogWatch([&](const CGeneralDialog& box, const char* text) {
        steps.emplace_back(text ? text : "");
        const HWND capture = ::GetCapture();
        overLogin = overLogin && box.m_hWnd && box.IsWindowVisible() && capture &&
                    ::GetDlgItem(capture, IDC_SYSLOGIN_SETS) != nullptr;
        if (text && std::string(text) == CCreateNextAccount::kStepCopy)
            RenderToPng(box.m_hWnd, OutPath("NextYearProgressAtLogin.png").c_str());
    });
    bool stayed = false;
    const INT_PTR made = Run("2004-02-10", logintest::kSupervisorPassword, stayed);
    SetGeneralDialogWatch(watchBefore);
    ASSERT_EQ(IDOK, made);
    EXPECT_FALSE(stayed);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(CCreateNextAccount::kStepCopy, steps.front());
    EXPECT_EQ(CCreateNextAccount::kStepSettings, steps.back());
    EXPECT_NE(std::find(steps.begin(), steps.end(), CCreateNextAccount::kStepItems), steps.end());
    EXPECT_TRUE(overLogin);
    EXPECT_STREQ("本年帐套不存在,生成本年帐套吗?", boxes.Boxes().at(0).text.GetString());
    ASSERT_NE(nullptr, g_lpszMqZwDBName);
    EXPECT_EQ(m_next, g_lpszMqZwDBName);
    EXPECT_EQ(2004, g_tmLogonTime.wYear);
    EXPECT_EQ(2, g_tmLogonTime.wMonth);
    EXPECT_EQ(10, g_tmLogonTime.wDay);
    EXPECT_EQ(user, g_lpLogonUserInfo->lpszUserName);
    EXPECT_EQ("1", Log());
    // The user's own file, beside his registry store; nothing written into
    // the installation folder every user shares.
    EXPECT_EQ(mx::FolderOf(mx::SysPath(mx::RegistryStorePath(false))), mx::FolderOf(MqSetLogFile().GetString()));
    EXPECT_FALSE(std::filesystem::exists(m_root + "/MqSet.Log"));
}

// Nothing of the session changes when the dialog did not open a year.
TEST_P(SystemLoginTest, RefusedOrCancelledLoginsChangeNothing)
{
    struct Case
    {
        const char* name;
        bool closed;
        const char* date;
        const char* password;
        std::vector<const char*> boxes;
        bool stays;
    } cases[] = {
        {"wrong password", true, "2004-01-05", "wrong", {"本年帐套不存在,生成本年帐套吗?", "口令不正确"}, true},
        {"prompt cancelled",
         true,
         "2004-01-05",
         nullptr,
         {"本年帐套不存在,生成本年帐套吗?", "没有正确打开您选择的帐套数据库!"},
         false},
        {"previous year open", false, "2004-01-05", nullptr, {"上年帐套未结完帐,请先用2003年登录结完帐后再继续本年帐套!"}, true},
        {"not a date", true, "2003-02-30", nullptr, {"您输入的登录时间非法！"}, true},
    };
    for (const Case& c : cases) {
        ClosePeriods(c.closed);
        const std::string before = Session();
        mx::CMessageBoxResponder boxes([](const CString& t) { ADD_FAILURE() << t.GetString(); });
        for (std::size_t i = 0; i < c.boxes.size(); ++i)
            boxes.Push(IDOK);
        bool stayed = false;
        EXPECT_EQ(IDCANCEL, Run(c.date, c.password, stayed)) << c.name;
        EXPECT_EQ(c.stays, stayed) << c.name;
        ASSERT_EQ(c.boxes.size(), boxes.Boxes().size()) << c.name;
        for (std::size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_STREQ(c.boxes[i], boxes.Boxes()[i].text.GetString()) << c.name;
        EXPECT_EQ(before, Session()) << c.name;
        EXPECT_FALSE(NextExists()) << c.name;
        EXPECT_EQ("0", Log()) << c.name;
    }
}

// The open set and year: not reopened, nothing remembered again.
TEST_P(SystemLoginTest, TheOpenYearIsKept)
{
    const std::string before = Session();
    mx::CMessageBoxResponder boxes([](const CString& t) { ADD_FAILURE() << t.GetString(); });
    bool stayed = false;
    EXPECT_EQ(IDOK, Run("2003-01-01", nullptr, stayed));
    EXPECT_EQ(before, Session());
    EXPECT_EQ("0", Log());
}

DBTEST_ENGINES(SystemLoginTest);

}  // namespace

// On a network gateway whose settings database holds sets, 新建 first asks
// who is there: a clerk is refused before the wizard, a supervisor reaches it.
TEST(SystemLoginNewSet, OnANetworkGatewayOnlyAdminOrASupervisorGoesOn)
{
    EnsureUiApp();
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "newset");
    ASSERT_TRUE(relay.Start()) << relay.Output();
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Create(EngineKind::Sqlite, relay.DatabaseFolder(), 2003, 1));
    set.Year().Close();
    set.PointProductAt(relay.Port());
    basetest::CLogIn how;
    how.loadCache = false;
    std::string error;
    ASSERT_TRUE(set.LogIn(how, error)) << error;
    struct Case
    {
        int user;  // index in the login dialog's list of set 1
        const char* password;
        bool wizard;
    } cases[] = {{1, "", false}, {0, logintest::kSupervisorPassword, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        mx::CMessageBoxResponder boxes([](const CString& t) { ADD_FAILURE() << t.GetString(); });
        if (!c.wizard)
            boxes.Push(IDOK);
        bool wizard = false;
        SetDialogScript("CSetupAccountMSheet", [&](CWnd* d) {
            wizard = true;
            Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        SetDialogScript(IDD_LOGIN, [&](CWnd* d) {
            SelectItem(::GetDlgItem(d->m_hWnd, IDC_LOGIN_USER), c.user);
            TypeText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_PASSWORD), c.password);
            Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        SetDialogScript(IDD_SYSTEM_LOGIN, [&](CWnd* d) {
            Click(::GetDlgItem(d->m_hWnd, IDC_SYSLOGIN_NEWSET));
            Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        CSystemLoginDlg dlg;
        dlg.m_bRelogin = FALSE;
        dlg.DoModal();
        EXPECT_EQ(c.wizard, wizard);
        if (!c.wizard) {
            ASSERT_EQ(1u, boxes.Boxes().size());
            EXPECT_STREQ("只有系统管理员或帐套主管才能新建帐套！", boxes.Boxes()[0].text.GetString());
        }
        ClearDialogScripts();
    }
    set.LogOut();
}

// The operator dialog of MxErp's own mode over a network gateway: before
// the operator's password was checked the year serves only the gateway's
// list of its operators; a wrong password opens nothing, the right one opens
// the year.
TEST(OperatorLoginOnGateway, TheYearOpensOnlyAfterTheGatewayCheckedThePassword)
{
    EnsureUiApp();
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "oplogin");
    ASSERT_TRUE(relay.Start()) << relay.Output();
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Create(EngineKind::Sqlite, relay.DatabaseFolder(), 2003, 1));
    set.Year().Close();
    set.PointProductAt(relay.Port());
    basetest::CLogIn how;
    how.loadCache = false;
    std::string error;
    ASSERT_TRUE(set.LogIn(how, error)) << error;
    CSQLDB::SetLoginTicket("");  // as MxErp's own mode before its operator logged in
    auto yearServed = [] {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        g_pDB->DBSelect(g_lpszMqZwDBName);
        const bool read = g_pDB->QRYGetData("SELECT COUNT(*) FROM Code", cells, cols, rows) == 0;
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
        return read;
    };
    ASSERT_FALSE(yearServed());
    COperatorLoginDlg::ResetFailedAttemptsForTest();
    int listed = 0, wrong = -1, right = -1;
    bool servedBefore = true, servedAfter = false;
    SetDialogScript(COperatorLoginDlg::IDD, [&](CWnd* d) {
        auto* dlg = static_cast<COperatorLoginDlg*>(d);
        HWND users = ::GetDlgItem(d->m_hWnd, IDC_OPLOGIN_USER);
        listed = static_cast<int>(::SendMessage(users, CB_GETCOUNT, 0, 0));
        SelectItem(users, 0);
        ::SetWindowText(::GetDlgItem(d->m_hWnd, IDC_OPLOGIN_PASSWORD), "abc\\");
        wrong = dlg->CheckOperator();
        servedBefore = yearServed();
        ::SetWindowText(::GetDlgItem(d->m_hWnd, IDC_OPLOGIN_PASSWORD), logintest::kSupervisorPassword);
        right = dlg->CheckOperator();
        servedAfter = yearServed();
        Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    COperatorLoginDlg dlg(1, TRUE);
    dlg.DoModal();
    EXPECT_EQ(2, listed);
    EXPECT_EQ(COperatorLoginDlg::CHECK_WRONG_PASSWORD, wrong);
    EXPECT_FALSE(servedBefore);
    EXPECT_EQ(COperatorLoginDlg::CHECK_OK, right);
    EXPECT_TRUE(servedAfter);
    ClearDialogScripts();
    COperatorLoginDlg::ResetFailedAttemptsForTest();
    set.LogOut();
}

// The re-login to an account set the process's login does not open, over a
// network gateway: the chosen set's year opens locked (none of its data is
// served, and the re-login reads none), and the operator dialog's check
// against that year's own operators opens it.
TEST(ReloginOnGateway, ASetTheTicketDoesNotOpenIsServedOnlyAfterItsOperatorsLogin)
{
    EnsureUiApp();
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "relogin");
    ASSERT_TRUE(relay.Start()) << relay.Output();
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Create(EngineKind::Sqlite, relay.DatabaseFolder(), 2003, 1));
    // The settings database lists set "002" too, where the clerk also works;
    // its year is a copy of the first one's with its own set code.
    ASSERT_EQ(0, set.Year().ExecuteSQL("PRAGMA wal_checkpoint(TRUNCATE)"));
    set.Year().Close();
    std::string second = set.YearName();
    second.replace(second.find("_001_"), 5, "_002_");
    std::filesystem::copy_file(relay.DatabaseFolder() + "/" + set.YearName() + ".db",
                               relay.DatabaseFolder() + "/" + second + ".db");
    {
        localsql::CSQLDB y;
        ASSERT_EQ(0, y.Open(second.c_str(), "", "", ("ODBC_PATH=" + relay.DatabaseFolder() + ";ODBC_EXT=.db").c_str()));
        ASSERT_EQ(0, y.ExecuteSQL("UPDATE zAccountM SET sAccId = '002', sAccName = '乙公司'"));
    }
    set.PointProductAt(relay.Port());
    basetest::CLogIn how;
    how.loadCache = false;
    how.userId = logintest::kClerk;
    std::string error;
    ASSERT_TRUE(set.LogIn(how, error)) << error;  // the clerk in set 001
    auto served = [](const char* sql) {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        g_pDB->DBSelect(g_lpszMqZwDBName);
        const bool read = g_pDB->QRYGetData(sql, cells, cols, rows) == 0;
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
        return read;
    };
    ASSERT_TRUE(served("SELECT COUNT(*) FROM Code"));

    // The dialog remembers the chosen set in the case's own root, never in
    // the program folder the other programs and cases read.
    std::string root = TmpDir("relogin-root" + std::to_string(::getpid()));
    char* savedRoot = g_lpszAppRootPath;
    g_lpszAppRootPath = root.data();
    // Put back before anything ends the session (the end of the session
    // frees the program folder's text), also when an assertion ends the case.
    struct CRestore
    {
        char*& global;
        char* saved;
        void Restore() { global = saved; }
        ~CRestore() { Restore(); }
    } restoreRoot{g_lpszAppRootPath, savedRoot};
    mx::CMessageBoxResponder boxes([](const CString& t) { ADD_FAILURE() << t.GetString(); });
    SetDialogScript(IDD_SYSTEM_LOGIN, [&](CWnd* d) {
        SelectItem(::GetDlgItem(d->m_hWnd, IDC_SYSLOGIN_SETS), 1);
        ::SetWindowText(::GetDlgItem(d->m_hWnd, IDC_SYSLOGIN_DATE), "2003-03-01");
        Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    CSystemLoginDlg sys;
    ASSERT_EQ(IDOK, sys.DoModal());
    EXPECT_EQ(2, sys.m_lAccountId);
    ASSERT_NE(nullptr, g_lpszMqZwDBName);
    EXPECT_EQ(second, g_lpszMqZwDBName);
    EXPECT_FALSE(served("SELECT COUNT(*) FROM Code"));

    COperatorLoginDlg::ResetFailedAttemptsForTest();
    int wrong = -1, right = -1;
    bool servedBefore = true, servedAfter = false;
    SetDialogScript(COperatorLoginDlg::IDD, [&](CWnd* d) {
        auto* dlg = static_cast<COperatorLoginDlg*>(d);
        SelectItem(::GetDlgItem(d->m_hWnd, IDC_OPLOGIN_USER), 1);
        ::SetWindowText(::GetDlgItem(d->m_hWnd, IDC_OPLOGIN_PASSWORD), "wrong");
        wrong = dlg->CheckOperator();
        servedBefore = served("SELECT COUNT(*) FROM Code");
        ::SetWindowText(::GetDlgItem(d->m_hWnd, IDC_OPLOGIN_PASSWORD), "");
        right = dlg->CheckOperator();
        servedAfter = served("SELECT COUNT(*) FROM Code");
        Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    COperatorLoginDlg op(2, TRUE);
    op.DoModal();
    EXPECT_EQ(COperatorLoginDlg::CHECK_WRONG_PASSWORD, wrong);
    EXPECT_FALSE(servedBefore);
    EXPECT_EQ(COperatorLoginDlg::CHECK_OK, right);
    EXPECT_TRUE(servedAfter);
    EXPECT_NE(relay.Output().find("not logged in"), std::string::npos);
    // What the re-login then reads and upgrades is the chosen set's.
    CompleteYearOpen(2);
    ASSERT_NE(nullptr, CGetData::m_pzAccountMInfo);
    EXPECT_STREQ("002", CGetData::m_pzAccountMInfo->sAccId);
    CGetData::DestroyzAccountMMemoryMapTable();
    ClearDialogScripts();
    COperatorLoginDlg::ResetFailedAttemptsForTest();
    restoreRoot.Restore();
    set.LogOut();
}
