// Guards against a report hand-over that writes other keys, values or order
// than the shell's report command always wrote, that writes for an operator
// without 编制报表 or for a year it cannot read; and against a launcher whose
// 报表处理 pad starts the report program without that right, without
// "-Corvenda", without a login to take over, or with the settings of another
// set or year than its login's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "BaseTestSupport.h"
#include "ConsoleApp.h"
#include "ConsoleDlg.h"
#include "DbTestSupport.h"
#include "LoginDialog.h"
#include "LoginTestSupport.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxProcess.h"
#include "MxProfile.h"
#include "MxRegistry.h"
#include "MxbaseGlobals.h"
#include "UiTestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string FileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string IniValue(const fs::path& ini, const char* section, const char* key)
{
    char buf[256] = {};
    ::GetPrivateProfileString(section, key, "(none)", buf, sizeof buf, ini.string().c_str());
    return buf;
}

// The values of the keys the shell's report command writes.
struct CKeys
{
    const char *name, *trade, *sum;
    const char* record;  // nullptr: not written
    const char *year, *month, *day, *embassy;
    std::string zwName;
};

// The keys as the shell's report command has always written them, one write
// each in its order: the file the hand-over must leave, byte for byte.
void WriteTheShellsKeys(const std::string& ini, const CKeys& k)
{
    auto put = [&](const char* section, const char* key, const char* value) {
        ::WritePrivateProfileString(section, key, value, ini.c_str());
    };
    put("Company", "Name", k.name);
    put("Company", "Trade", k.trade);
    put("Date", "Sum", "0");
    if (k.record) {
        put("Date", "Record", k.record);
        if (std::string(k.sum) == "1")
            put("Date", "Sum", "1");
    }
    put("Date", "Year", k.year);
    put("Date", "Month", k.month);
    put("Date", "Day", k.day);
    put("Date", "Embassy", k.embassy);
    put("MxUfo", "ZwName", k.zwName.c_str());
    put("MxUfo", "OnLine", "1");
    put("MxUfo", "OnErp", GetProductKey());
}

// A settings file as a user's Report left it: its own keys and an old Record.
void SeedReportsOwnKeys(const std::string& ini)
{
    std::remove(ini.c_str());
    ::WritePrivateProfileString("Tip", "StartUp", "0", ini.c_str());
    ::WritePrivateProfileString("MxUfo", "ShowModel", "0", ini.c_str());
    ::WritePrivateProfileString("Date", "Record", "kept", ini.c_str());
}

CRegisteInfo Session(LONG lUserId, const char* date)
{
    CRegisteInfo r;
    r.lAccountId = 1;
    r.lUserId = lUserId;
    COleDateTime d;
    d.ParseDateTime(date);
    r.dtLoginTime = d.m_dt;
    return r;
}

// An installation of the case's own: <root>/Bin is the program folder,
// <root>/Model holds the model data file
// whose trades tell an enterprise from an institution.
class ReportHandOver : public CUiTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    void SetUp() override
    {
        CUiTest::SetUp();
        if (Pg())
            DBTEST_NEED_POSTGRES();
        m_root = fs::path(TmpDir("report-root"));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "Bin");
        fs::create_directories(m_root / "Model");
        const fs::path model = fs::path(Env("MX_BIN_DIR")).parent_path() / "Model" / "Model.txt";
        ASSERT_TRUE(fs::exists(model)) << model;
        fs::copy_file(model, m_root / "Model" / "Model.txt");
        // The libraries the programs load by name from their folder.
        for (const auto& e : fs::directory_iterator(Env("MX_BIN_DIR")))
            if (e.path().extension() == ".so")
                dbtest::LinkIfMissing(e.path().string(), (m_root / "Bin" / e.path().filename()).string());
        mx::SetProgramFolderForTest((m_root / "Bin").string());
    }
    void TearDown() override
    {
        mx::SetProgramFolderForTest("");
        CUiTest::TearDown();
    }
    // The hand-over file: in the user's own state folder (this test's registry).
    static fs::path Ini() { return mx::OsPath(MxReportIniPath().str()); }
    fs::path m_root;
};

// One row per session: the month's period, the set's trade and names, the
// operator; the hand-over without a year connection (the launcher's) and
// with the open one (the shell's) writes exactly the shell's file, or
// refuses and leaves the file as it was.
TEST_P(ReportHandOver, TheShellsKeysByteForByteAndTheRightChecked)
{
    struct Case
    {
        const char* what;
        LONG user;
        const char* date;
        const char* prepare;  // on the year database
        int rc;
        CKeys keys;
    } const cases[] = {
        {"month open", logintest::kSupervisor, "2003-05-10", "UPDATE zAccountM SET sUnitName = '甲公司', sEmbassy = '张会计', byTrade = 0", MXRPT_OK, {"甲公司", "1", "0", "0", "2003", "5", "10", "张会计", {}}},
        {"December closed", logintest::kSupervisor, "2003-12-31", "UPDATE zPeroid SET bConclude = 1 WHERE lId = 12", MXRPT_OK, {"", "1", "1", "1", "2003", "12", "31", "", {}}},
        {"month closed before December", logintest::kSupervisor, "2003-03-01", "UPDATE zPeroid SET bConclude = 1 WHERE lId = 3", MXRPT_OK, {"", "1", "0", "1", "2003", "3", "1", "", {}}},
        {"period row missing", logintest::kSupervisor, "2003-05-10", "DELETE FROM zPeroid WHERE lId = 5", MXRPT_OK, {"", "1", "0", nullptr, "2003", "5", "10", "", {}}},
        {"an institution's trade", logintest::kSupervisor, "2003-05-10", "UPDATE zAccountM SET sUnitName = '某事业单位', byTrade = 2", MXRPT_OK, {"某事业单位", "0", "0", "0", "2003", "5", "10", "", {}}},
        {"a trading firm's trade", logintest::kSupervisor, "2003-05-10", "UPDATE zAccountM SET byTrade = 1", MXRPT_OK, {"", "1", "0", "0", "2003", "5", "10", "", {}}},
        {"operator without 编制报表", logintest::kClerk, "2003-05-10", nullptr, MXRPT_E_NORIGHT, {}},
        {"year not made", logintest::kSupervisor, "2004-01-10", nullptr, MXRPT_E_YEAR, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        basetest::CAccountSet set;
        ASSERT_TRUE(set.Create(Pg() ? localsql::EngineKind::Postgres : localsql::EngineKind::Sqlite,
                               basetest::CAccountSet::GatewayFolder(), 2003, 1));
        if (c.prepare) {
            ASSERT_EQ(set.Year().ExecuteSQL(c.prepare), 0) << c.prepare;
        }
        std::string error;
        ASSERT_TRUE(set.LogIn(basetest::CLogIn{}, error)) << error;
        char* settingsName = g_lpszMqZwSetName;
        char* yearName = g_lpszMqZwDBName;
        CSQLDB* settings = g_pDB->GetSpecSQLDB(settingsName);
        CSQLDB* year = g_pDB->GetSpecSQLDB(yearName);
        ASSERT_NE(settings, nullptr);
        const CRegisteInfo session = Session(c.user, c.date);

        const std::string launcher = Ini().string(), shell = (m_root / "shell.ini").string(),
                          expected = (m_root / "expected.ini").string();
        for (const std::string& f : {launcher, shell, expected})
            SeedReportsOwnKeys(f);
        const std::string before = FileText(expected);
        EXPECT_EQ(MxReportHandOver(settings, nullptr, session, launcher.c_str()), c.rc);
        EXPECT_EQ(MxReportHandOver(settings, c.rc == MXRPT_E_YEAR ? nullptr : year, session, shell.c_str()), c.rc);
        if (c.rc == MXRPT_OK) {
            CKeys keys = c.keys;
            keys.zwName = set.YearName();
            WriteTheShellsKeys(expected, keys);
            EXPECT_NE(FileText(expected), before);
        }
        EXPECT_EQ(FileText(launcher), FileText(expected));
        EXPECT_EQ(FileText(shell), FileText(expected));
        set.LogOut();
    }
}

DBTEST_ENGINES(ReportHandOver);

// The launcher runs in this process over a set behind a RelayServer child,
// with the stand-ins of the programs (Report among them) in its program
// folder: 报表处理 starts the report program for the launcher's set and
// business date, with the login handed over, and refuses an operator
// without 编制报表 with the other commands' words, starting nothing.
class ReportPad : public ReportHandOver
{
protected:
    void SetUp() override
    {
        ReportHandOver::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const fs::path programs = m_root / "Bin";
        for (const auto& e : fs::directory_iterator(Env("CONSOLE_STUB_DIR")))
            dbtest::LinkIfMissing(e.path().string(), (programs / e.path().filename()).string());
        m_log = m_root / "log";
        fs::create_directories(m_log);
        ::SetEnvironmentVariable("CONSOLE_STUB_LOG", m_log.string().c_str());
    }
    std::map<std::string, std::string> WaitRecord(const char* program)
    {
        const fs::path file = m_log / (std::string(program) + ".txt");
        mx::ui::PumpUntil([&] { return fs::exists(file); }, 20000);
        std::map<std::string, std::string> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (const size_t eq = line.find('='); eq != std::string::npos)
                out[line.substr(0, eq)] = line.substr(eq + 1);
        return out;
    }
    fs::path m_log;
};

// Points at a command's image and clicks its centre, as a user does.
void ClickPad(CConsoleDlg* d, UINT nCommand)
{
    for (int i = 0; i < d->m_nCmdCount; ++i)
        if (d->m_ppCmdImage[i]->nCommand == nCommand) {
            const _RCII* r = d->m_ppCmdImage[i];
            d->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r->x + r->cx / 2, r->y + r->cy / 2));
            mx::ui::test::MouseClick(d->m_hWnd, r->x + r->cx / 2, r->y + r->cy / 2);
            return;
        }
    ADD_FAILURE() << "no image for command " << nCommand;
}

TEST_P(ReportPad, StartsTheReportProgramOnTheLaunchersSetAndYearOnlyWithTheRight)
{
    dbtest::CTestRelay relay(Pg() ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "report-pad");
    ASSERT_TRUE(relay.Start());
    fs::create_directories(relay.DatabaseFolder());
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Create(Pg() ? localsql::EngineKind::Postgres : localsql::EngineKind::Sqlite,
                           Pg() ? std::string() : relay.DatabaseFolder(), 2003, 1));
    set.PointProductAt(relay.Port());
    // The clerk may start the launcher in the set, but holds no 编制报表.
    ASSERT_EQ(set.Settings().Exec("INSERT INTO AccountUserAuth VALUES (300, 1, 2, " +
                                  std::to_string(logintest::kRightLauncher) + ", 0)"),
              0);
    struct Case
    {
        const char* what;
        LONG user;
        const char* message;  // nullptr: Report starts
    } const cases[] = {
        {"supervisor", logintest::kSupervisor, nullptr},
        {"clerk without the right", logintest::kClerk, "你没有[编制报表]的权限.\n   请与财务主管联系."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(Ini().string().c_str());
        fs::remove(m_log / "Report.txt");
        fs::remove(m_log / "MxErp.txt");
        mx::ui::test::SetDialogScript(::IDD_LOGIN, [&](CWnd* d) {
            basetest::AnswerLoginDialog(d, c.user, logintest::StandardPassword(c.user), "2003-05-10");
        });
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        if (c.message)
            boxes.Push(IDOK);
        CConsoleApp app;
        bool shown = false;
        std::map<std::string, std::string> record;
        mx::ui::test::SetDialogScript(IDD_CONSOLE, [&](CWnd* w) {
            shown = true;
            auto* d = static_cast<CConsoleDlg*>(w);
            ClickPad(d, ID_CONSOLE_REPORT);
            // Refused: the next pad's program still starts, and Report did not.
            if (!c.message) {
                record = WaitRecord("Report");
            } else {
                ClickPad(d, ID_CONSOLE_LEDGER);
                record = WaitRecord("MxErp");
            }
            d->SendMessage(WM_COMMAND, ID_CONSOLE_EXIT, 0);
        });
        EXPECT_EQ(AfxWinMain(app, 0, nullptr), 0);
        EXPECT_TRUE(shown);
        if (c.message) {
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(std::string(boxes.Boxes()[0].text), c.message);
            EXPECT_FALSE(fs::exists(Ini())) << "nothing written";
            EXPECT_EQ(record["takeover"], "0," + std::to_string(c.user)) << "the ledger's pad started after the refusal";
            EXPECT_FALSE(fs::exists(m_log / "Report.txt"));
            continue;
        }
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(record["args"], "-Corvenda");
        EXPECT_EQ(record["takeover"], "0," + std::to_string(c.user)) << "a fresh token of the launcher's login";
        // The settings file names the launcher's set and year and its date.
        EXPECT_EQ(IniValue(Ini(), "MxUfo", "ZwName"), set.YearName());
        EXPECT_EQ(IniValue(Ini(), "MxUfo", "OnLine"), "1");
        EXPECT_EQ(IniValue(Ini(), "Date", "Year"), "2003");
        EXPECT_EQ(IniValue(Ini(), "Date", "Month"), "5");
        EXPECT_EQ(IniValue(Ini(), "Date", "Day"), "10");
        EXPECT_EQ(IniValue(Ini(), "Date", "Record"), "0");
    }
}

// The program tree as installed: not the user's to write. The pad's hand-over
// still reaches Report, in the folder of the user's own state files, and
// nothing is written below the installation folder.
TEST_P(ReportPad, TheHandOverLivesInTheUsersFolderNotTheInstallation)
{
    dbtest::CTestRelay relay(Pg() ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "report-pad-own");
    ASSERT_TRUE(relay.Start());
    fs::create_directories(relay.DatabaseFolder());
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Create(Pg() ? localsql::EngineKind::Postgres : localsql::EngineKind::Sqlite,
                           Pg() ? std::string() : relay.DatabaseFolder(), 2003, 1));
    set.PointProductAt(relay.Port());
    auto files = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(m_root))
            if (e.path().parent_path() != m_log && e.path() != m_log)
                names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = files();
    fs::remove(Ini());
    fs::permissions(m_root / "Bin", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    mx::ui::test::SetDialogScript(::IDD_LOGIN, [&](CWnd* d) {
        basetest::AnswerLoginDialog(d, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-05-10");
    });
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    CConsoleApp app;
    std::map<std::string, std::string> record;
    mx::ui::test::SetDialogScript(IDD_CONSOLE, [&](CWnd* w) {
        auto* d = static_cast<CConsoleDlg*>(w);
        ClickPad(d, ID_CONSOLE_REPORT);
        record = WaitRecord("Report");
        d->SendMessage(WM_COMMAND, ID_CONSOLE_EXIT, 0);
    });
    EXPECT_EQ(AfxWinMain(app, 0, nullptr), 0);
    fs::permissions(m_root / "Bin", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(record["args"], "-Corvenda") << "Report started";
    const std::string own = mx::OsPath(mx::FolderOf(mx::SysPath(mx::RegistryStorePath(false))).str());
    EXPECT_EQ(Ini().parent_path().string(), own);
    EXPECT_EQ(IniValue(Ini(), "MxUfo", "ZwName"), set.YearName());
    EXPECT_EQ(files(), before) << "nothing new below the installation folder";
}

DBTEST_ENGINES(ReportPad);

}  // namespace
