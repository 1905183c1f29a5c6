// Guards a logged-in program against restarts under it: after the gateway
// restarts (its sessions and the login gone) the operator is told once and
// logs in again in place, and a restart of the database server is no false
// empty read ("no rows", "no rights") at the program's next call.
#include <gtest/gtest.h>

#include <string>

#include "DbTestSupport.h"
#include "LoginResources.h"
#include "LoginTestSupport.h"
#include "MqCwDB.h"
#include "MqCwRetry.h"
#include "MxERPLogin.h"
#include "SQLDB.h"
#include "UiTestSupport.h"

using logintest::CSettingsDb;
using logintest::EngineKind;

namespace lostsession {

namespace t = mx::ui::test;

const char* const kYear = "Corvenda_MqZw_Vesk2003_001_1999";

// The program's re-login as the desktop installs it: the login window on the
// settings connection, for the clerk of set 1.
CSQLDB* g_settings = nullptr;
int g_asked = 0;
int ReLogin()
{
    ++g_asked;
    return MxReLogin(g_settings, 1, logintest::kClerk, "张三") == IDOK ? 1 : 0;
}

int g_exitCode = -1;
void RecordExit(int code) { g_exitCode = code; }

class LostSessionTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        CSQLDB::SetLoginTicket("");
        g_asked = 0;
        g_exitCode = -1;
        m_oldExit = mqcw::SetExitFuncForTest(&RecordExit);
        m_relay = std::make_unique<dbtest::CTestRelay>(
            GetParam() == EngineKind::Sqlite ? dbtest::RelayEngine::Sqlite : dbtest::RelayEngine::Postgres, "lost");
        ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
        ASSERT_TRUE(m_set.Create(GetParam(), m_relay->DatabaseFolder())) << m_set.Db().GetErrorInfo();
        MakeYear();
        logintest::PointProductAt(GetProductKey().GetString(), m_relay->Port());
        // The program: its settings connection logged in as the clerk of
        // set 1, and that set's year open beside it.
        ASSERT_EQ(1, m_fin.DBNetOpen(m_settings, GetMqzwSetName().GetString(), GetProductKey().GetString()));
        g_settings = m_settings->lpDB;
        ASSERT_EQ(LOGIN_OK, MxLoginVerify(g_settings, 1, logintest::kClerk, ""));
        ASSERT_EQ(1, m_fin.DBNetOpen(m_year, kYear, GetProductKey().GetString()));
        mqcw::SetReloginFunc(&ReLogin);
    }
    void TearDown() override
    {
        mqcw::SetReloginFunc(nullptr);
        mqcw::SetExitFuncForTest(m_oldExit);
        t::ClearDialogScripts();
        if (m_year)
            m_fin.DBClose(m_year);
        if (m_settings)
            m_fin.DBClose(m_settings);
        CSQLDB::SetLoginTicket("");
        if (GetParam() == EngineKind::Postgres)
            dbtest::DropPostgresDatabase(kYear);
    }

    // The year of set 1 with three rows of its own.
    void MakeYear()
    {
        localsql::CSQLDB y;
        const std::string options = GetParam() == EngineKind::Sqlite
                                        ? "ODBC_PATH=" + m_relay->DatabaseFolder() + ";ODBC_EXT=.db;ODBC_CREATE=1"
                                        : std::string("SERVER=") + dbtest::PgConnInfo() + ";ODBC_CREATE=1";
        if (GetParam() == EngineKind::Postgres)
            dbtest::DropPostgresDatabase(kYear);
        ASSERT_EQ(0, y.Open(kYear, "", "", options.c_str())) << y.GetErrorInfo();
        ASSERT_EQ(0, y.ExecuteSQL("CREATE TABLE Users (lId INTEGER, lUserId INTEGER, sUserName VARCHAR(9), bMaster "
                                  "SMALLINT, sPassWord VARCHAR(128));"
                                  "CREATE TABLE T (n INTEGER);INSERT INTO T VALUES (1);INSERT INTO T VALUES (2);"
                                  "INSERT INTO T VALUES (3)"))
            << y.GetErrorInfo();
    }

    // The first cell of a query on one of the program's databases, or
    // "failed" when the read failed.
    std::string Cell(MqCwDBInfo* on, const char* sql)
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        std::string out = "failed";
        if (m_fin.DBSelect(on) && m_fin.QRYGetData(sql, cells, cols, rows) == 0)
            out = rows > 0 && cells[0] ? cells[0] : "(no row)";
        m_fin.QRYReleaseBuffer(cells, cols, rows);
        return out;
    }

    void RestartGateway()
    {
        m_relay->Stop();
        ASSERT_TRUE(m_relay->Start(m_relay->Port())) << m_relay->Output();
    }

    std::unique_ptr<dbtest::CTestRelay> m_relay;
    CSettingsDb m_set;
    CMqCwDB m_fin;
    MqCwDBInfo* m_settings = nullptr;
    MqCwDBInfo* m_year = nullptr;
    mqcw::ExitFunc m_oldExit = nullptr;
};

mx::CMessageBoxResponder::FailureCallback NoOtherBox()
{
    return [](const CString& text) { ADD_FAILURE() << "unexpected message: " << text.GetString(); };
}

// The gateway restarts under the program: the next read of the year asks
// once, in the login window, for the password (a wrong one is said and asked
// again); the read then gives the year's rows, and the settings connection
// goes on under the new login without a second question. Quitting there
// ends the program; no read is taken for an empty one meanwhile.
TEST_P(LostSessionTest, AGatewayRestartIsToldOnceAndTheOperatorLogsInAgainInPlace)
{
    ASSERT_EQ(Cell(m_year, "SELECT COUNT(*) FROM T"), "3");
    std::string shownUser, shownText;
    t::SetDialogScript(IDD_RELOGIN, [&](CWnd* d) {
        shownUser = ItemText(d, IDC_RELOGIN_USER);
        shownText = WindowText(d);
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/ReLogin.png").c_str()));
        t::TypeText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_PASSWORD), "wrong");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        t::TypeText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_PASSWORD), "");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    {
        mx::CMessageBoxResponder boxes(NoOtherBox());
        boxes.Push(IDOK);
        RestartGateway();
        EXPECT_EQ(Cell(m_year, "SELECT COUNT(*) FROM T"), "3");
        EXPECT_EQ(g_asked, 1);
        EXPECT_EQ(shownUser, "张三");
        EXPECT_EQ(shownText, "重新登录");
        EXPECT_EQ(Cell(m_settings, "SELECT COUNT(*) FROM zAccountM"), "3");
        EXPECT_EQ(MxUserPathAuth(g_settings, 1, logintest::kClerk, logintest::kRightBasic), 1);
        EXPECT_EQ(g_asked, 1) << "one question for all the program's connections";
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_STREQ(boxes.Boxes()[0].text.GetString(), "密码不正确，请重新输入!");
        EXPECT_EQ(g_exitCode, -1);
    }

    t::SetDialogScript(IDD_RELOGIN, [&](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); });
    mx::CMessageBoxResponder boxes(NoOtherBox());
    RestartGateway();
    Cell(m_year, "SELECT COUNT(*) FROM T");
    EXPECT_EQ(g_asked, 2);
    EXPECT_EQ(g_exitCode, 1) << "quitting ends the program";
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, LostSessionTest, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres),
                         [](const auto& info) { return info.param == EngineKind::Sqlite ? "Sqlite" : "Postgres"; });

class LostServerTest : public LostSessionTest
{
};

// The database server ends every connection of the gateway (as at its
// restart) while the program is idle: the next reads, the rights check
// among them, run on new connections, with no question and no message.
TEST_P(LostServerTest, ADatabaseServerRestartIsNoFalseEmptyRead)
{
    ASSERT_EQ(Cell(m_year, "SELECT COUNT(*) FROM T"), "3");
    ASSERT_EQ(Cell(m_settings, "SELECT COUNT(*) FROM zAccountM"), "3");
    localsql::CSQLDB su;
    ASSERT_EQ(0, su.Open("postgres", "", "", dbtest::PgServerOption().c_str())) << su.GetErrorInfo();
    const std::string of = "datname IN ('" + m_set.Name() + "', '" + kYear + "') AND pid <> pg_backend_pid()";
    ASSERT_EQ(0, su.ExecuteSQL(("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE " + of).c_str()))
        << su.GetErrorInfo();
    mx::CMessageBoxResponder boxes(NoOtherBox());
    EXPECT_EQ(MxUserPathAuth(g_settings, 1, logintest::kClerk, logintest::kRightBasic), 1);
    EXPECT_EQ(Cell(m_year, "SELECT COUNT(*) FROM T"), "3");
    EXPECT_EQ(Cell(m_settings, "SELECT COUNT(*) FROM zAccountM"), "3");
    EXPECT_EQ(g_asked, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, LostServerTest, ::testing::Values(EngineKind::Postgres),
                         [](const auto&) { return std::string("Postgres"); });

}  // namespace lostsession
