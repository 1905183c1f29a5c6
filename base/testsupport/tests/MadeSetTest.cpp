// A case's account set is a copy of one made once per build: the copy must
// equal a set made afresh by the same code, table by table and row by row,
// on both engines, and two cases of one program running at the same time
// must each see only their own set.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "BaseTestSupport.h"
#include "MxERPLogin.h"
#include "SqlTestSupport.h"

using basetest::CAccountSet;
using localsql::EngineKind;

namespace {

// The test servers as CTest gave them, read before any case leases one.
const std::string g_servers = [] {
    const char* v = std::getenv("CORVENDA_TEST_PG");
    return std::string(v ? v : "");
}();

// Every row of every table of a database as texts, sorted, by table. A
// password hash differs at every making (its salt): it stands as the
// password it verifies.
using Dump = std::map<std::string, std::vector<std::string>>;

std::vector<std::vector<std::string>> Rows(localsql::CSQLDB& db, const std::string& sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    std::vector<std::vector<std::string>> out;
    if (db.GetData(sql.c_str(), cells, cols, rows) == 0 && cells)
        for (int r = 0; r < rows; ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < cols; ++c) {
                const char* v = cells[r * cols + c];
                row.push_back(v ? v : "NULL");
            }
            out.push_back(row);
        }
    db.ReleaseBuffer(cells, cols, rows);
    return out;
}

std::string Cell(const std::string& v)
{
    if (v.compare(0, 9, "$argon2id") != 0)
        return v;
    for (const char* p : {logintest::kSupervisorPassword, ""})
        if (MxCheckPassword(v.c_str(), p))
            return std::string("<hash of '") + p + "'>";
    return "<hash of another password>";
}

Dump DumpOf(localsql::CSQLDB& db, EngineKind engine)
{
    const std::string tables =
        engine == EngineKind::Sqlite
            ? "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"
            : "SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' ORDER BY table_name";
    Dump dump;
    for (const auto& t : Rows(db, tables)) {
        // By the name in small letters: PostgreSQL's catalogue folds them.
        std::string key = t[0];
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        std::vector<std::string>& rows = dump[key];
        for (const auto& r : Rows(db, "SELECT * FROM " + t[0])) {
            std::string line;
            for (const std::string& v : r)
                line += Cell(v) + "|";
            rows.push_back(line);
        }
        std::sort(rows.begin(), rows.end());
    }
    return dump;
}

void ExpectEqual(const Dump& copied, const Dump& fresh, const char* what)
{
    ASSERT_FALSE(fresh.empty()) << what;
    for (const auto& [table, rows] : fresh) {
        auto it = copied.find(table);
        ASSERT_NE(it, copied.end()) << what << ": the copy lacks table " << table;
        EXPECT_EQ(it->second, rows) << what << ": table " << table;
    }
    for (const auto& [table, rows] : copied)
        EXPECT_TRUE(fresh.count(table)) << what << ": the copy has the extra table " << table;
}

// Makes MX_FIXTURE_DIR absent while it lives: sets are then made afresh.
class CNoFixtures
{
public:
    CNoFixtures()
    {
        const char* v = std::getenv("MX_FIXTURE_DIR");
        m_saved = v ? v : "";
        unsetenv("MX_FIXTURE_DIR");
    }
    ~CNoFixtures()
    {
        if (!m_saved.empty())
            setenv("MX_FIXTURE_DIR", m_saved.c_str(), 1);
    }

private:
    std::string m_saved;
};

class MadeSetTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
    }
    // Both databases of a set made in a new folder, as dumps.
    void Make(bool withoutOpenings, Dump& settings, Dump& year)
    {
        CAccountSet set;
        if (withoutOpenings)
            set.WithoutOpenings();
        ASSERT_TRUE(set.Create(GetParam(), dbtest::TempFolder("set"), 2003, 4)) << set.Year().GetErrorInfo();
        settings = DumpOf(set.Settings().Db(), GetParam());
        year = DumpOf(set.Year(), GetParam());
    }
};

TEST_P(MadeSetTest, ACopiedSetEqualsOneMadeAfresh)
{
    ASSERT_TRUE(dbtest::FixturesOn()) << "the cases run without MX_FIXTURE_DIR";
    for (bool withoutOpenings : {false, true}) {
        SCOPED_TRACE(withoutOpenings ? "without openings" : "with openings");
        Dump copiedSettings, copiedYear, freshSettings, freshYear;
        // Twice from the fixture: the first may make it, the second copies.
        ASSERT_NO_FATAL_FAILURE(Make(withoutOpenings, copiedSettings, copiedYear));
        ASSERT_NO_FATAL_FAILURE(Make(withoutOpenings, copiedSettings, copiedYear));
        {
            CNoFixtures off;
            ASSERT_FALSE(dbtest::FixturesOn());
            ASSERT_NO_FATAL_FAILURE(Make(withoutOpenings, freshSettings, freshYear));
        }
        EXPECT_GT(freshYear["code"].size(), 10u);
        EXPECT_EQ(withoutOpenings, freshYear["accsum"].empty());
        ExpectEqual(copiedSettings, freshSettings, "settings database");
        ExpectEqual(copiedYear, freshYear, "year database");
    }
}

// A set made with a fill (MadeWith) is copied with the fill's rows: the
// same rows as a set filled afresh, the added account among its codes, the
// fill run at most once for two sets, and a plain set without those rows.
TEST_P(MadeSetTest, ASetMadeWithAFillEqualsOneFilledAfresh)
{
    ASSERT_TRUE(dbtest::FixturesOn()) << "the cases run without MX_FIXTURE_DIR";
    int fills = 0;
    std::string posted;
    auto make = [&](Dump& settings, Dump& year, std::vector<std::string>& codes) {
        CAccountSet set;
        set.MadeWith("madesettest;account=660201", [&](CAccountSet& made, std::string& error) {
            ++fills;
            if (!made.AddAccount("660201", "差旅费", "损益", true)) {
                error = made.Year().GetErrorInfo();
                return false;
            }
            return made.AddVoucher("2003-04-05 记 660201 借 12.5 / 1001 贷 12.5 posted", error) != 0;
        });
        ASSERT_TRUE(set.Create(GetParam(), dbtest::TempFolder("set"), 2003, 4)) << set.MadeError();
        settings = DumpOf(set.Settings().Db(), GetParam());
        year = DumpOf(set.Year(), GetParam());
        codes = set.Codes();
        posted = set.Cell("SELECT COUNT(*) FROM RegSub s JOIN Code c ON c.lId = s.lCodeId WHERE c.sCode = '660201'");
    };
    Dump copiedSettings, copiedYear, freshSettings, freshYear;
    std::vector<std::string> copiedCodes, freshCodes;
    ASSERT_NO_FATAL_FAILURE(make(copiedSettings, copiedYear, copiedCodes));
    ASSERT_NO_FATAL_FAILURE(make(copiedSettings, copiedYear, copiedCodes));
    EXPECT_LE(fills, 1);
    const int before = fills;
    {
        CNoFixtures off;
        ASSERT_NO_FATAL_FAILURE(make(freshSettings, freshYear, freshCodes));
    }
    EXPECT_EQ(before + 1, fills);
    ExpectEqual(copiedSettings, freshSettings, "settings database");
    ExpectEqual(copiedYear, freshYear, "year database");
    EXPECT_EQ(freshCodes, copiedCodes);
    EXPECT_EQ("660201", copiedCodes.back());
    EXPECT_EQ("1", posted);
    CAccountSet plain;
    ASSERT_TRUE(plain.Create(GetParam(), dbtest::TempFolder("set"), 2003, 4)) << plain.Year().GetErrorInfo();
    EXPECT_EQ("?", plain.Cell("SELECT lId FROM Code WHERE sCode = '660201'"));
    EXPECT_NE("?", dbtest::FirstCell(plain.Year(), "SELECT lId FROM Code WHERE sCode = '6602'"));
}

// A copy is the case's own: what one case writes, the next copy lacks.
TEST_P(MadeSetTest, ACaseWritesOnlyItsOwnCopy)
{
    const std::string count = "SELECT COUNT(*) FROM UnregMain";
    std::string before;
    {
        CAccountSet set;
        ASSERT_TRUE(set.Create(GetParam(), dbtest::TempFolder("set"))) << set.Year().GetErrorInfo();
        before = set.Cell(count);
        std::string error;
        ASSERT_NE(0, set.AddVoucher("2003-01-05 记 1001 借 10 / 4001 贷 10", error)) << error;
        EXPECT_NE(before, set.Cell(count));
    }
    CAccountSet again;
    ASSERT_TRUE(again.Create(GetParam(), dbtest::TempFolder("set"))) << again.Year().GetErrorInfo();
    EXPECT_EQ(before, again.Cell(count));
}

DBTEST_ENGINES(MadeSetTest);

// Two cases side by side: this program run twice at once, as CTest runs two
// of its cases, each with the folders CTest gives a case and the test
// servers CTest names. Each child makes its set, adds a voucher of its own
// amount, waits until the other has done the same, and then must find only
// its own voucher.
const char* const kRole = "MX_SIDE_BY_SIDE_ROLE";

int SideBySideChild(const char* role)
{
    const std::string dir = std::getenv("MX_SIDE_BY_SIDE_DIR");
    const EngineKind engine = std::string(std::getenv("MX_SIDE_BY_SIDE_ENGINE")) == "Sqlite" ? EngineKind::Sqlite
                                                                                             : EngineKind::Postgres;
    const bool a = std::string(role) == "a";
    CAccountSet set;
    if (!set.Create(engine, CAccountSet::GatewayFolder())) {
        std::fprintf(stderr, "%s: the set could not be made: %s\n", role, set.Year().GetErrorInfo());
        return 2;
    }
    std::string error;
    const char* text = a ? "2003-01-05 记 1001 借 111.11 / 4001 贷 111.11" : "2003-01-05 记 1001 借 222.22 / 4001 贷 222.22";
    if (!set.AddVoucher(text, error)) {
        std::fprintf(stderr, "%s: %s\n", role, error.c_str());
        return 3;
    }
    std::ofstream(dir + "/" + role + ".ready") << "ready\n";
    const std::string other = dir + "/" + (a ? "b" : "a") + ".ready";
    for (int i = 0; i < 1200 && !std::filesystem::exists(other); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!std::filesystem::exists(other)) {
        std::fprintf(stderr, "%s: the other case never got ready\n", role);
        return 4;
    }
    const std::string own = set.Cell("SELECT COUNT(*) FROM UnregSub WHERE mMoney = " + std::string(a ? "111.11" : "222.22"));
    const std::string theirs =
        set.Cell("SELECT COUNT(*) FROM UnregSub WHERE mMoney = " + std::string(a ? "222.22" : "111.11"));
    if (own != "2" || theirs != "0") {
        std::fprintf(stderr, "%s: own lines %s, the other's %s\n", role, own.c_str(), theirs.c_str());
        return 5;
    }
    return 0;
}

// In a child the parent started, the child's work runs in place of the
// cases, once GoogleTest has started (the parent selects one case, so that
// the environments are set up).
class CSideBySideChild : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (const char* role = std::getenv(kRole)) {
            const int rc = SideBySideChild(role);
            std::fflush(nullptr);
            _exit(rc);
        }
    }
};
::testing::Environment* const g_child = ::testing::AddGlobalTestEnvironment(new CSideBySideChild);

// The test servers but the one this process leased: a child waiting for a
// server its parent holds while the parent waits for the child would wait
// for ever.
std::string ServersForChildren()
{
    const char* mine = dbtest::PgConnInfo();
    std::string others;
    for (size_t at = 0; at <= g_servers.size();) {
        size_t bar = g_servers.find('|', at);
        if (bar == std::string::npos)
            bar = g_servers.size();
        const std::string s = g_servers.substr(at, bar - at);
        if (!s.empty() && (!mine || s != mine))
            others += (others.empty() ? "" : "|") + s;
        at = bar + 1;
    }
    return others.empty() ? g_servers : others;
}

pid_t StartChild(const std::string& role, const std::string& dir, EngineKind engine)
{
    const std::string servers = ServersForChildren();
    const std::string home = dir + "/" + role;
    std::filesystem::create_directories(home + "/registry");
    std::filesystem::create_directories(home + "/home");
    const pid_t pid = fork();
    if (pid == 0) {
        setenv(kRole, role.c_str(), 1);
        setenv("MX_SIDE_BY_SIDE_DIR", dir.c_str(), 1);
        setenv("MX_SIDE_BY_SIDE_ENGINE", engine == EngineKind::Sqlite ? "Sqlite" : "Postgres", 1);
        setenv("MX_TEST_TMP", home.c_str(), 1);
        setenv("CORVENDA_REGISTRY", (home + "/registry").c_str(), 1);
        setenv("CORVENDA_HOME", (home + "/home").c_str(), 1);
        setenv("CORVENDA_TEST_PG", servers.c_str(), 1);
        execl("/proc/self/exe", "MxbaseTestSupportTest", "--gtest_filter=*TwoCasesSideBySideSeeOnlyTheirOwnSets*",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

TEST_P(MadeSetTest, TwoCasesSideBySideSeeOnlyTheirOwnSets)
{
    // Each child holds a server of its own while it waits for the other, and
    // this case holds one: side by side wants three.
    if (GetParam() == EngineKind::Postgres && std::count(g_servers.begin(), g_servers.end(), '|') < 2)
        GTEST_SKIP() << "fewer than three test servers: cases that make sets take them in turn";
    const std::string dir = dbtest::TempFolder("sidebyside");
    const pid_t a = StartChild("a", dir, GetParam());
    const pid_t b = StartChild("b", dir, GetParam());
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    int sa = 0, sb = 0;
    ASSERT_EQ(a, waitpid(a, &sa, 0));
    ASSERT_EQ(b, waitpid(b, &sb, 0));
    EXPECT_TRUE(WIFEXITED(sa) && WEXITSTATUS(sa) == 0) << "case a: status " << sa;
    EXPECT_TRUE(WIFEXITED(sb) && WEXITSTATUS(sb) == 0) << "case b: status " << sb;
}

}  // namespace
