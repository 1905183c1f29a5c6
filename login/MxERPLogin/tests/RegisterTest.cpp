// Guards module session registration against a session row lost when a
// batch fails, two programs registering at once getting one id, a right
// check that lets an operator in without the right, log rows that do not
// open and close as the session goes, and a machine tag with a quote
// breaking or bending the statements.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "LoginTestSupport.h"
#include "MxERPLogin.h"
#include "SQLDB.h"
#include "SqlTestSupport.h"

using logintest::CSettingsDb;
using logintest::EngineKind;

namespace {

class RegisterTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), dbtest::TempFolder("set"))) << m_set.Db().GetErrorInfo();
        ASSERT_EQ(0, m_db.Open(m_set.Name().c_str(), "", "", m_set.Options().c_str())) << m_db.GetErrorInfo();
    }

    static CRegisteInfo Session(LONG account, LONG user, LONG modul, const char* machine)
    {
        CRegisteInfo r;
        r.lAccountId = account;
        r.lUserId = user;
        r.lModulId = modul;
        r.dtLoginTime = COleDateTime(2003, 5, 1, 0, 0, 0);
        r.dtRegTime = COleDateTime(2003, 5, 1, 8, 30, 0);
        r.sMachine = machine;
        return r;
    }

    std::string Rows(const std::string& table, const std::string& cols)
    {
        char** cells = nullptr;
        int nc = 0, nr = 0;
        std::string out;
        const std::string sql = "SELECT " + cols + " FROM " + table + " ORDER BY lId";
        if (m_set.Db().GetData(sql.c_str(), cells, nc, nr) != 0)
            return "?";
        for (int r = 0; r < nr; ++r) {
            out += r ? "|" : "";
            for (int c = 0; c < nc; ++c)
                out += (c ? "," : "") + std::string(cells[r * nc + c] ? cells[r * nc + c] : "NULL");
        }
        m_set.Db().ReleaseBuffer(cells, nc, nr);
        return out;
    }

    CSettingsDb m_set;
    CSQLDB m_db;
};

// The edge cases of registration as one table: each starts from empty
// session tables, runs its steps and reads the rows back.
TEST_P(RegisterTest, EdgeCases)
{
    const std::string reg = "lId, lAccountId, lUserId, lModulId, lAuthId, sMachine, nState";
    const std::string log = "lId, lUserId, lAuthId, lModuleId, sComputer";
    struct Step
    {
        LONG account, user, modul, inAuth, logMode;
        LONG want;
    };
    struct Case
    {
        const char* what;
        const char* machine;
        std::vector<Step> steps;
        const char* wantReg;  // rows of RegisterModul after the steps
        const char* wantLog;  // rows of _Log
    } cases[] = {
        {"first rows get id 0; root right of the module", "pc 0x1A", {{1, 2, 1, -1, 0, 0}}, "0,1,2,1,2000,pc 0x1A,1", "0,2,2000,1,pc 0x1A"},
        {"a supervisor registers a module without a right row", "pc 0x1B", {{1, 1, 7, -1, 0, 0}}, "0,1,1,7,-1,pc 0x1B,1", "0,1,-1,7,pc 0x1B"},
        {"no right: -3 and nothing written", "pc 0x1C", {{2, 4, 1, -1, 0, MXREG_E_NORIGHT}}, "", ""},
        {"-3 keeps the previous row", "pc 0x1D", {{1, 2, 1, -1, 0, 0}, {1, 2, 1, 5, 0, MXREG_E_NORIGHT}}, "0,1,2,1,2000,pc 0x1D,1", "0,2,2000,1,pc 0x1D"},
        {"a right number replaces the row and opens its own log row", "pc 0x1E", {{1, 1, 1, -1, 0, 0}, {1, 1, 1, 5, 0, 0}}, "1,1,1,1,2005,pc 0x1E,1", "0,1,2000,1,pc 0x1E|1,1,2005,1,pc 0x1E"},
        {"log mode 1 without a log row adds none", "pc 0x1F", {{1, 2, 1, -1, 1, 0}}, "0,1,2,1,2000,pc 0x1F,1", ""},
        {"log mode 2 leaves the log", "pc 0x20", {{1, 2, 1, -1, 2, 0}}, "0,1,2,1,2000,pc 0x20,1", ""},
        {"a quote in the machine tag is stored and matched", "O'Brien 0x21", {{1, 2, 1, -1, 0, 0}, {1, 2, 1, -1, 2, 0}}, "1,1,2,1,2000,O'Brien 0x21,1", "0,2,2000,1,O'Brien 0x21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, m_set.Exec("DELETE FROM RegisterModul"));
        ASSERT_EQ(0, m_set.Exec("DELETE FROM _Log"));
        for (const Step& s : c.steps) {
            CRegisteInfo r = Session(s.account, s.user, s.modul, c.machine);
            r.lInAuthId = s.inAuth;
            r.nLogMode = s.logMode;
            EXPECT_EQ(s.want, MxRegisterModule(&m_db, r)) << m_db.GetErrorInfo();
        }
        EXPECT_EQ(c.wantReg, Rows("RegisterModul", reg));
        EXPECT_EQ(c.wantLog, Rows("_Log", log));
    }
    // The row's dates and memo as written.
    CRegisteInfo r = Session(1, 2, 1, "pc 0x30");
    r.sMemo = "备注'1";
    ASSERT_EQ(0, MxRegisterModule(&m_db, r));
    EXPECT_EQ("备注'1", m_set.Cell("SELECT sMemo FROM RegisterModul WHERE sMachine = 'pc 0x30'"));
    const std::string login = m_set.Cell("SELECT dtLoginTime FROM RegisterModul WHERE sMachine = 'pc 0x30'");
    EXPECT_EQ(0u, login.find("2003-05-01")) << login;
    const std::string regTime = m_set.Cell("SELECT dtRegTime FROM RegisterModul WHERE sMachine = 'pc 0x30'");
    EXPECT_NE(std::string::npos, regTime.find("08:30:00")) << regTime;
}

// The log rows over a session's life: start opens the root right's row,
// a command's right opens its own and stamps the root's, the command's end
// (log mode 1) stamps the command's, the end removes the row.
TEST_P(RegisterTest, LogRowsFollowTheSession)
{
    CRegisteInfo r = Session(1, 1, 1, "pc 0x40");
    ASSERT_EQ(0, MxRegisterModule(&m_db, r));
    ASSERT_EQ(0, m_set.Exec("UPDATE _Log SET dtOut = '2000-01-01 00:00:00'"));
    r.lInAuthId = 5;
    ASSERT_EQ(0, MxRegisterModule(&m_db, r));
    EXPECT_NE(std::string::npos, m_set.Cell("SELECT dtOut FROM _Log WHERE lId = 0").find("20")) << "stamped";
    EXPECT_EQ(std::string::npos, m_set.Cell("SELECT dtOut FROM _Log WHERE lId = 0").find("2000-01-01"));
    ASSERT_EQ(0, m_set.Exec("UPDATE _Log SET dtOut = '2000-01-01 00:00:00'"));
    r.nLogMode = 1;
    ASSERT_EQ(0, MxRegisterModule(&m_db, r));
    EXPECT_EQ(std::string::npos, m_set.Cell("SELECT dtOut FROM _Log WHERE lId = 1").find("2000-01-01"));
    EXPECT_EQ("2", m_set.Cell("SELECT COUNT(*) FROM _Log"));
    ASSERT_EQ(0, m_set.Exec("UPDATE _Log SET dtOut = '2000-01-01 00:00:00'"));
    EXPECT_EQ(0, UnMxRegisterModule(&m_db, r));
    EXPECT_EQ("0", m_set.Cell("SELECT COUNT(*) FROM RegisterModul"));
    EXPECT_EQ(std::string::npos, m_set.Cell("SELECT dtOut FROM _Log WHERE lId = 0").find("2000-01-01"))
        << "the root right's row closes at the end";
    EXPECT_NE(std::string::npos, m_set.Cell("SELECT dtOut FROM _Log WHERE lId = 1").find("2000-01-01"));
}

// A batch the database refuses leaves the previous row: the removal of the
// old row is part of the same all-or-nothing batch.
TEST_P(RegisterTest, AFailingBatchLeavesThePreviousRow)
{
    CRegisteInfo r = Session(1, 2, 1, "pc 0x50");
    ASSERT_EQ(0, MxRegisterModule(&m_db, r));
    // The next batch's _Log statements fail, its RegisterModul part would not.
    ASSERT_EQ(0, m_set.Exec("DROP TABLE _Log"));
    EXPECT_EQ(MXREG_E_BATCH, MxRegisterModule(&m_db, r));
    EXPECT_EQ("0,1,2,1,2000,pc 0x50,1", Rows("RegisterModul", "lId, lAccountId, lUserId, lModulId, lAuthId, "
                                                              "sMachine, nState"));
}

// No connection: -4 from every form; the A forms take a pointer.
TEST_P(RegisterTest, NoConnectionAndTheUndecoratedForms)
{
    CRegisteInfo r = Session(1, 2, 1, "pc 0x60");
    EXPECT_EQ(MXREG_E_NODB, MxRegisterModule(nullptr, r));
    EXPECT_EQ(MXREG_E_NODB, UnMxRegisterModule(nullptr, r));
    EXPECT_EQ(MXREG_E_NODB, MxRegisterModuleA(nullptr, &r));
    EXPECT_EQ(MXREG_E_NODB, UnMxRegisterModuleA(nullptr, &r));
    EXPECT_EQ(0, MxRegisterModuleA(&m_db, &r));
    EXPECT_EQ("1", m_set.Cell("SELECT COUNT(*) FROM RegisterModul"));
    EXPECT_EQ(0, UnMxRegisterModuleA(&m_db, &r));
    EXPECT_EQ("0", m_set.Cell("SELECT COUNT(*) FROM RegisterModul"));
    struct Case
    {
        LONG account, user, right;
        int want;
    } rights[] = {{1, 1, 999, 1}, {1, 2, 2000, 1}, {1, 2, 1000, 0}, {2, 2, 1000, 1}, {2, 1, 1000, 0}, {3, 2, 2000, 0}};
    for (const Case& c : rights)
        EXPECT_EQ(c.want, MxUserPathAuthA(&m_db, c.account, c.user, c.right)) << c.account << "/" << c.user;
    EXPECT_EQ(0, MxUserPathAuthA(nullptr, 1, 1, 0));
}

// The right check of registration: a right is checked by its catalogue id;
// a right the catalogue lacks passes the set's supervisor only, never an
// operator holding a row of the placeholder id -1 (which would otherwise
// pass every such right).
TEST_P(RegisterTest, RightsAreCheckedByTheirCatalogueIds)
{
    const LONG placeholder = -1;
    struct Case
    {
        const char* what;
        LONG account, user, modul, inAuth;
        std::vector<LONG> granted;  // rows of right ids given to the operator in the set first
        LONG want;
    } const cases[] = {
        {"supervisor, a catalogued right", 1, logintest::kSupervisor, 1, 5, {}, MXREG_OK},
        {"supervisor, a right without a catalogue row", 1, logintest::kSupervisor, 1, 77, {}, MXREG_OK},
        {"supervisor of another set only", 2, logintest::kSupervisor, 1, 5, {}, MXREG_E_NORIGHT},
        {"operator holding the right", 1, logintest::kClerk, 1, 5, {logintest::kRightBasic5}, MXREG_OK},
        {"operator holding the module's root right", 1, logintest::kClerk, 1, -1, {}, MXREG_OK},
        {"operator without the right", 1, logintest::kClerk, 1, 6, {logintest::kRightBasic5}, MXREG_E_NORIGHT},
        {"operator, a right without a catalogue row", 1, logintest::kClerk, 1, 77, {}, MXREG_E_NORIGHT},
        {"operator holding the placeholder, an uncatalogued right", 1, logintest::kClerk, 1, 77, {placeholder}, MXREG_E_NORIGHT},
        {"operator holding the placeholder, an uncatalogued module", 1, logintest::kClerk, 7, -1, {placeholder}, MXREG_E_NORIGHT},
        {"operator holding the placeholder, a catalogued right", 1, logintest::kClerk, 10, 48, {placeholder}, MXREG_E_NORIGHT},
        {"operator holding a ledger right", 1, logintest::kClearText, 10, 48, {mqcw::SetRightId(mqcw::kModuleLedger, 48)}, MXREG_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, m_set.Exec("DELETE FROM AccountUserAuth WHERE lId >= 100"));
        LONG id = 100;
        for (const LONG right : c.granted)
            ASSERT_EQ(0, m_set.Exec("INSERT INTO AccountUserAuth VALUES (" + std::to_string(id++) + ", " +
                                    std::to_string(c.account) + ", " + std::to_string(c.user) + ", " +
                                    std::to_string(right) + ", 0)"));
        CRegisteInfo r = Session(c.account, c.user, c.modul, "pc 0x90");
        r.lInAuthId = c.inAuth;
        EXPECT_EQ(c.want, MxRegisterModule(&m_db, r)) << m_db.GetErrorInfo();
        const std::string rows = m_set.Cell("SELECT COUNT(*) FROM RegisterModul WHERE sMachine = 'pc 0x90'");
        EXPECT_EQ(c.want == MXREG_OK ? "1" : "0", rows) << "a refused registration writes no row";
        ASSERT_EQ(0, UnMxRegisterModule(&m_db, r));
    }
}

// Rights that cannot be read (the connection refuses every query, as the
// gateway does after its restart for a login it no longer knows) are told
// apart from rights not held, for the supervisor and the operator alike.
TEST_P(RegisterTest, RightsThatCannotBeReadAreNotRightsRefused)
{
    struct Case
    {
        const char* what;
        LONG user, inAuth;
    } const cases[] = {{"supervisor, a catalogued right", logintest::kSupervisor, 5},
                       {"operator, the module's root right", logintest::kClerk, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRegisteInfo r = Session(1, c.user, 1, "pc 0xA0");
        r.lInAuthId = c.inAuth;
        ASSERT_EQ(MXREG_OK, MxRegisterModule(&m_db, r)) << "held while the rights can be read";
        ASSERT_EQ(0, UnMxRegisterModule(&m_db, r));
        // The rights table out of reach: every rights query fails.
        ASSERT_EQ(0, m_set.Exec("ALTER TABLE AccountUserAuth RENAME TO AccountUserAuthAway"));
        EXPECT_EQ(MXREG_E_LOOKUP, MxRegisterModule(&m_db, r));
        ASSERT_EQ(0, m_set.Exec("ALTER TABLE AccountUserAuthAway RENAME TO AccountUserAuth"));
        EXPECT_EQ("0", m_set.Cell("SELECT COUNT(*) FROM RegisterModul WHERE sMachine = 'pc 0xA0'")) << "nothing written";
        CRegisteInfo other = Session(2, logintest::kSupervisor, 1, "pc 0xA0");  // supervisor of another set only
        other.lInAuthId = 5;
        EXPECT_EQ(MXREG_E_NORIGHT, MxRegisterModule(&m_db, other)) << "a right not held is still told as such";
    }
}

// In a process that never registered, UnMxRegisterModule only deletes the
// session's rows; it writes no log time. The child is forked from this
// case's process, which CTest runs alone, so its registration flag is clear.
TEST_P(RegisterTest, UnregisterBeforeAnyRegistrationWritesNoLogTime)
{
    ASSERT_EQ(0, m_set.Exec("INSERT INTO RegisterModul VALUES (0, 1, '2003-05-01 00:00:00', 2, '2003-05-01 08:00:00', "
                            "1, 2000, 'pc 0x70', 1, '')"));
    ASSERT_EQ(0, m_set.Exec("INSERT INTO _Log VALUES (0, 2, 2000, 1, 1, '2000-01-01 00:00:00', '2000-01-01 00:00:00', "
                            "'pc 0x70', '')"));
    EXPECT_EXIT(
        {
            CSQLDB db;
            CRegisteInfo r = Session(1, 2, 1, "pc 0x70");
            const bool opened = db.Open(m_set.Name().c_str(), "", "", m_set.Options().c_str()) == 0;
            _exit(opened && UnMxRegisterModule(&db, r) == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ("0", m_set.Cell("SELECT COUNT(*) FROM RegisterModul"));
    EXPECT_NE(std::string::npos, m_set.Cell("SELECT dtOut FROM _Log WHERE lId = 0").find("2000-01-01"));
}

// Two programs registering at the same moment get distinct ids: a batch
// refused for a taken id is sent again with fresh ones.
TEST_P(RegisterTest, TwoProcessesRegisteringAtOnceGetDistinctIds)
{
    constexpr int kPerChild = 15;
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
        children[k] = fork();
        ASSERT_GE(children[k], 0);
        if (children[k] == 0) {
            CSQLDB db;
            if (db.Open(m_set.Name().c_str(), "", "", m_set.Options().c_str()) != 0)
                _exit(2);
            for (int i = 0; i < kPerChild; ++i) {
                CRegisteInfo r = Session(1, 2, 1, "");
                r.sMachine.Format("child%d 0x%X", k, i);
                if (MxRegisterModule(&db, r) != 0)
                    _exit(3);
            }
            db.Close();
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }
    EXPECT_EQ(std::to_string(2 * kPerChild), m_set.Cell("SELECT COUNT(DISTINCT lId) FROM RegisterModul"));
    EXPECT_EQ(std::to_string(2 * kPerChild), m_set.Cell("SELECT COUNT(DISTINCT lId) FROM _Log"));
}

DBTEST_ENGINES(RegisterTest);

}  // namespace
