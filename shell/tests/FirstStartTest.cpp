// Guards the first start of the general ledger against an empty data folder
// that leaves the operator nothing to log in to: the settings database made
// by the server, the wizard's set and its supervisor then listed by the
// login dialog, the desktop reached, and both databases holding the set
// with one id, the supervisor with one user id and everything a new set
// needs. SQLite with the gateway in this process, PostgreSQL with the
// gateway on loopback.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BaseTestSupport.h"
#include "CString.h"
#include "DbTestSupport.h"
#include "ErpMainDlg.h"
#include "ErpResource.h"
#include "LoginResources.h"
#include "LoginTestSupport.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxErpApp.h"
#include "MxRegistry.h"
#include "MxbaseGlobals.h"
#include "AccountSetCreate.h"
#include "SetupAccountMSheet.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiTestSupport.h"

using localsql::EngineKind;
using namespace mx::ui::test;

namespace {

void SetGateway(const char* name, const std::string& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\RelayServer", 0, nullptr, 0,
                                            KEY_ALL_ACCESS, nullptr, &key, nullptr));
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

class FirstStartTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (Pg())
            DBTEST_NEED_POSTGRES();
        EnsureUiApp();
        SheetRegisterControlWindows();
        ErpResetQuit();
        CString year;
        year.Format(GetMqzwFormat().GetString(), "A01", 2004);
        // The model database is shared by the server's sets and made once.
        m_names = {GetMqzwSetName().GetString(), year.GetString()};
        if (Pg()) {
            // The settings database has a fixed name on the shared server:
            // the other test programs that use it wait while this case
            // drops and makes it.
            ASSERT_TRUE(m_lock.Take("settings-db"));
            DropAll();
            m_relay = std::make_unique<dbtest::CTestRelay>(dbtest::RelayEngine::Postgres, "firststart");
            ASSERT_TRUE(m_relay->Start());
            logintest::PointProductAt(GetProductKey().GetString(), m_relay->Port());
            m_options = dbtest::PgServerOption();
        } else {
            m_folder = basetest::CAccountSet::GatewayFolder();
            SetGateway("DBINFO", "SYBASE");
            SetGateway("DBPath", std::filesystem::path(m_folder).parent_path().string() + "/");
            logintest::PointProductAt(GetProductKey().GetString(), 0);
            m_options = "ODBC_PATH=" + m_folder + ";ODBC_EXT=.db";
        }
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\MxErp", 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
            RegDeleteValue(key, "DBSERVER");
            RegCloseKey(key);
        }
    }
    void TearDown() override
    {
        ClearDialogScripts();
        // What the start-up opened, so that nothing stays for the next case.
        CloseYearDatabase();
        for (char** open : {&g_lpszMqZwSetName, &g_lpszMqModelName})
            if (*open) {
                const std::string n = *open;
                *open = nullptr;
                g_pDB->DBClose(n.c_str());
            }
        if (m_relay)
            m_relay->Stop();
        if (Pg())
            DropAll();
        m_lock.Release();
        ErpResetQuit();
    }
    bool Pg() const { return GetParam() == EngineKind::Postgres; }
    void DropAll()
    {
        for (const std::string& n : m_names)
            dbtest::DropPostgresDatabase(n);
    }

    std::vector<std::string> m_names;
    std::unique_ptr<dbtest::CTestRelay> m_relay;
    dbtest::CPgServerLock m_lock;
    std::string m_folder, m_options;
};

TEST_P(FirstStartTest, EmptyDataFolderToTheDesktop)
{
    if (!g_pGlobals) {
        mx::CMessageBoxResponder r([](const CString&) {});
        for (int i = 0; i < 8; ++i)
            r.Push(IDOK);
        g_pGlobals = new CGlobals(nullptr);
    }
    g_lpArgument = g_szErpSingle;
    mx::CMessageBoxResponder boxes([](const CString& t) { ADD_FAILURE() << mx::ToUtf8(t.GetString()); });
    for (int i = 0; i < 2; ++i)
        boxes.Push(IDOK);  // the two refusals below

    bool wizard = false, login = false, desktop = false;
    SetDialogScript("CSetupAccountMSheet", [&](CWnd* d) {
        wizard = true;
        auto* s = static_cast<CSetupAccountMSheet*>(d);
        CWnd* p1 = &s->m_page1;
        HWND next = ::GetDlgItem(d->m_hWnd, ID_WIZNEXT);
        Click(next);  // 必须输入帐套号
        const std::pair<UINT, const char*> fields[] = {{IDC_SETUP_NUMBER, "A01"}, {IDC_SETUP_NAME, "首个帐套"}, {IDC_SETUP_UNIT, "甲单位"}, {IDC_SETUP_MASTER, "主管"}, {IDC_SETUP_PASSWORD, "pw1"}, {IDC_SETUP_CONFIRM, "pw1"}};
        for (const auto& [id, text] : fields)
            TypeText(::GetDlgItem(p1->m_hWnd, static_cast<int>(id)), text);
        Click(next);
        Click(next);
        Click(next);
        ASSERT_EQ(3, s->GetActiveIndex());
        CWnd* p4 = &s->m_page4;
        for (int i = 2; i < 5; ++i)
            TypeText(::GetDlgItem(p4->m_hWnd, static_cast<int>(kAccountLevelIds[i])), "4");
        Click(next);  // 科目编码长度必须在1~15之间
        for (int i = 2; i < 5; ++i)
            ::SetWindowText(::GetDlgItem(p4->m_hWnd, static_cast<int>(kAccountLevelIds[i])), "");
        Click(next);
        ASSERT_EQ(4, s->GetActiveIndex());
        TypeText(::GetDlgItem(s->m_page5.m_hWnd, IDC_SETUP_YEAR), "2004");
        TypeText(::GetDlgItem(s->m_page5.m_hWnd, IDC_SETUP_PERIOD), "4");
        Click(::GetDlgItem(d->m_hWnd, ID_WIZFINISH));
    });
    SetDialogScript(IDD_LOGIN, [&](CWnd* d) {
        login = true;
        EXPECT_NE(std::string::npos, ItemText(d, IDC_LOGIN_ACCOUNT).find("A01")) << ItemText(d, IDC_LOGIN_ACCOUNT);
        EXPECT_EQ("主管", ItemText(d, IDC_LOGIN_USER));
        ::SetWindowText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_DATE), "2004-04-01");
        TypeText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_PASSWORD), "pw1");
        Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    CErpMainDlg main;
    SetDialogScript(IDD_ERP_MAIN, [&](CWnd*) {
        desktop = main.m_bStartupDone;
        EXPECT_NE(std::string::npos, std::string(main.GetPaneText(0).GetString()).find("A01"));
        EXPECT_NE(std::string::npos, std::string(main.GetPaneText(1).GetString()).find("主管"));
        main.RequestClose();
    });
    main.DoModal();
    EXPECT_TRUE(wizard);
    EXPECT_TRUE(login);
    EXPECT_TRUE(desktop);
    EXPECT_EQ(-1, ErpQuitCode());
    std::vector<std::string> texts;
    for (const auto& b : boxes.Boxes())
        texts.emplace_back(b.text.GetString());
    ASSERT_EQ(2u, texts.size()) << mx::ToUtf8(texts.empty() ? "" : texts[0]);
    EXPECT_EQ("必须输入帐套号", texts[0]);
    EXPECT_EQ("科目编码长度必须在1~15之间", texts[1]);

    // Both databases, read directly.
    localsql::CSQLDB set, year;
    ASSERT_EQ(0, set.Open(m_names[0].c_str(), "", "", m_options.c_str())) << set.GetErrorInfo();
    ASSERT_EQ(0, year.Open(m_names[1].c_str(), "", "", m_options.c_str())) << year.GetErrorInfo();
    const auto S = [&](const std::string& sql) { return dbtest::FirstCell(set, sql); };
    const auto Y = [&](const std::string& sql) { return dbtest::FirstCell(year, sql); };
    EXPECT_EQ("1", S("SELECT COUNT(*) FROM zAccountM"));
    const std::string id = S("SELECT lId FROM zAccountM WHERE sAccId = 'A01'");
    const std::string uid = S("SELECT lUserId FROM AccountUserAuth WHERE lAuthId = 0 AND bMaster = 1 AND lAccountId = " + id);
    EXPECT_EQ("主管", S("SELECT sUserName FROM Users WHERE lUserId = " + uid));
    EXPECT_EQ(std::to_string(g_lpLogonUserInfo->lUserId), uid) << "the session's operator is the supervisor";
    struct Case
    {
        std::string sql, want;
    } cases[] = {
        {"SELECT lId FROM zAccountM", id},
        {"SELECT lUserId FROM Users WHERE bMaster = 1", uid},
        {"SELECT lId FROM Users WHERE bMaster = 1", uid},
        {"SELECT sAuthId FROM UserAuth WHERE lUserId = " + uid, std::string(255, 'Y')},
        {"SELECT COUNT(*) FROM Code", "25"},
        {"SELECT COUNT(*) FROM zCodeClass", "5"},
        {"SELECT COUNT(*) FROM ZWPrintMain", "45"},
        {"SELECT COUNT(*) FROM ZWPrintSub", "356"},
        {"SELECT COUNT(*) FROM zAuth", "82"},
        {"SELECT lLastId FROM ABIdTable WHERE sTable = 'zAuth'", "82"},
        {"SELECT COUNT(*) FROM zPeroid", "12"},
        {"SELECT COUNT(*) FROM zPeroid WHERE bConclude = 1", "3"},
        {"SELECT MAX(byPeroid) FROM zPeroid WHERE bConclude = 1", "3"},
        {"SELECT sVersion FROM zVersion", "V2.6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, Y(c.sql)) << c.sql;
}

DBTEST_ENGINES(FirstStartTest);

}  // namespace
