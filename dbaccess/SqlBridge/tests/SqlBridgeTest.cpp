// Guards the bridge's sessions and table locks against a lock that lets two
// writers in, a lock that outlives its session (or its expiry), handles that
// repeat or hit the reply markers, a locked engine that still runs session
// calls, and login tokens and tickets that outlive their time.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GatewayLogin.h"
#include "LockNameCases.h"
#include "MxClock.h"
#include "SqlBridge.h"
#include "SqlTestSupport.h"

namespace {

struct Session
{
    int h = 0;
    Session() { DBECreateDB(&h); }
    ~Session() { DBEDestoryDB(&h); }
    int Lock(const std::string& names, int mode) { return DBELock(&h, names.c_str(), mode, 0); }
    int UnLock(const std::string& names, int mode) { return DBEUnLock(&h, names.c_str(), mode); }
};

TEST(BridgeSessions, HandlesAreDistinctAndNeverMarkers)
{
    std::set<int> seen;
    std::vector<int> hs(200);
    for (int& h : hs) {
        ASSERT_NE(DBECreateDB(&h), 0);
        EXPECT_NE(h, 0);
        EXPECT_NE(h, 1);
        EXPECT_TRUE(seen.insert(h).second);
    }
    EXPECT_GE(DBEGetConnCount(), 200);
    for (int& h : hs)
        DBEDestoryDB(&h);
}

TEST(BridgeSessions, UnknownAndLockedSessionsGetTheirMarkers)
{
    int never = 12345;
    EXPECT_EQ(DBEExecuteSQL(&never, "SELECT 1"), -1);
    EXPECT_EQ(never, 0);
    EXPECT_EQ(DBEGetErrorInfo(&never), nullptr);
    never = 12345;
    EXPECT_EQ(DBELock(&never, "BRIDGE_NOBODY", 0, 0), 0);  // no lock for a handle without a session
    EXPECT_EQ(never, 0);

    Session s;
    EXPECT_EQ(DBELockEng(), 1);
    EXPECT_EQ(DBELockEng(), 0);
    int h = s.h;
    EXPECT_EQ(DBEGetErrorCode(&h), -1);
    EXPECT_EQ(h, 1);
    Session during;  // creation still works while the engine is locked
    EXPECT_NE(during.h, 0);
    EXPECT_EQ(during.Lock("BRIDGE_LOCKED_T", 0), 1);  // and table locks too
    EXPECT_EQ(DBEUnLockEng(), 0);
    h = s.h;
    EXPECT_NE(DBEGetErrorCode(&h), -1);
    EXPECT_EQ(h, s.h);
}

TEST(BridgeSessions, CallDllFuncRefusesPathsAndUnlistedFunctions)
{
    Session s;
    for (const char* dll : {"../MxOperate", "/tmp/MxOperate", "libc.so.6", "MxOperate"})
        EXPECT_EQ(DBECallDllFunc(&s.h, dll, "system", "true"), nullptr) << dll;
    int never = 99;
    EXPECT_EQ(DBECallDllFunc(&never, "MxOperate", "MxDataFind", ""), nullptr);
    EXPECT_EQ(never, 0);
}

TEST(BridgeLocks, ExclusiveAndSharedRules)
{
    Session a, b;
    EXPECT_EQ(a.Lock("BL_X BL_Y", 0), 2);
    EXPECT_EQ(b.Lock("BL_Y BL_Z", 1), 0);
    EXPECT_EQ(b.Lock("BL_Z", 0), 1);  // Z was not taken by the refused call
    EXPECT_EQ(b.UnLock("BL_Z", 0), 1);
    EXPECT_EQ(a.Lock("bl_x", 1), 1);  // the holder again, in other letters
    EXPECT_EQ(a.UnLock("BL_X", 0), 1);
    EXPECT_EQ(b.Lock("BL_X", 1), 0);  // still held once
    EXPECT_EQ(a.UnLock("BL_X", 0), 1);
    EXPECT_EQ(b.Lock("BL_X", 1), 1);
    EXPECT_EQ(a.UnLock("", 0), -1);
    EXPECT_EQ(b.UnLock("BL_X BL_NOT_HELD", 1), 1);
    EXPECT_EQ(b.UnLock("BL_X", 0), 0);
}

TEST(BridgeLocks, FourteenSharedHoldersAndTheFifteenth)
{
    std::vector<Session> holders(14);
    for (Session& s : holders)
        EXPECT_EQ(s.Lock("BL_MANY", 1), 1);
    Session late;
    EXPECT_EQ(late.Lock("BL_MANY", 1), 0);
    // A name listed twice needs two places.
    holders.pop_back();
    EXPECT_EQ(late.Lock("BL_MANY BL_MANY", 1), 0);
    EXPECT_EQ(late.Lock("BL_MANY", 1), 1);
}

TEST(BridgeLocks, SessionEndAndForcedUnlockReleaseLocks)
{
    {
        Session a;
        EXPECT_EQ(a.Lock("BL_END", 1), 1);
        EXPECT_EQ(a.Lock("BL_END", 1), 1);
    }
    Session b;
    EXPECT_EQ(b.Lock("BL_END", 0), 1);

    Session c;
    int h = b.h;
    DBEForceUnLock("BL_END");
    EXPECT_EQ(DBEGetErrorCode(&h), -1);
    EXPECT_EQ(h, 0);  // the holder's session is gone
    EXPECT_EQ(c.Lock("BL_END", 0), 1);
}

// The shared table follows the same lock-name rule as LocalSql's in-process
// locks, over the same table of names.
TEST(BridgeLocks, NamesFollowTheOneLockNameRule)
{
    for (const locktest::LockNameCase& c : locktest::LockNameCases()) {
        SCOPED_TRACE(c.what);
        Session a, b;  // their locks end with them
        ASSERT_EQ(a.Lock(c.first, 0), 1);
        EXPECT_EQ(b.Lock(c.second, 0), c.sameLock ? 0 : 1);
        EXPECT_EQ(a.UnLock(c.second, 0), c.sameLock ? 1 : 0) << "unlocked under the other spelling";
    }
}

TEST(BridgeLocks, LongNamesLockAsTheirFirst127Bytes)
{
    const std::string longName(200, 'N');
    Session a, b;
    EXPECT_EQ(a.Lock(longName, 0), 1);
    EXPECT_EQ(b.Lock(longName.substr(0, 127), 0), 0);
    EXPECT_EQ(b.Lock(longName.substr(0, 126), 0), 1);
    // A cut never splits a character: 63 Chinese characters and a half.
    std::string chinese;
    for (int i = 0; i < 64; ++i)
        chinese += "表";
    EXPECT_EQ(a.Lock(chinese, 0), 1);
    EXPECT_EQ(b.Lock(chinese.substr(0, 126), 0), 0);
}

}  // namespace

namespace {

ULONGLONG g_fakeTicks = 0;

TEST(BridgeSessions, IdleSessionsExpireAndReleaseTheirLocks)
{
    g_fakeTicks = GetTickCount64();
    mx::ClockTable fake{nullptr, [] { return g_fakeTicks; }, nullptr};
    const mx::ClockTable real = mx::SetClockTable(&fake);
    DBEConfigure(100, 4);
    g_fakeTicks += 61000;  // let the next call sweep
    int idle = 0, busy = 0;
    DBECreateDB(&idle);
    DBECreateDB(&busy);
    EXPECT_EQ(DBELock(&idle, "BL_IDLE", 0, 0), 1);
    g_fakeTicks += 60000;
    EXPECT_NE(DBEGetErrorCode(&busy), -1);  // busy stays in use
    g_fakeTicks += 61000;                   // idle is now 121 s old, busy 61 s
    int h = idle;
    EXPECT_EQ(DBEGetErrorCode(&h), -1);
    EXPECT_EQ(h, 0);
    h = busy;
    EXPECT_NE(DBEGetErrorCode(&h), -1);
    int other = 0;
    DBECreateDB(&other);
    EXPECT_EQ(DBELock(&other, "BL_IDLE", 0, 0), 1);  // the expired session's lock is gone
    DBEDestoryDB(&other);
    DBEDestoryDB(&busy);
    DBEConfigure(7200, 4);
    mx::SetClockTable(&real);
}

// A desktop that crashed holding a lock: its session stops calling. A waiter
// that does nothing but retry the lock gets it within a second of the
// holder's expiry (the sweep runs on every call, at most once a second).
class BridgeIdleLocks : public ::testing::TestWithParam<bool>
{
};

TEST_P(BridgeIdleLocks, AWaiterRetryingOnlyTheLockGetsItSoonAfterTheHoldersExpiry)
{
    const bool postgres = GetParam();
    if (postgres)
        DBTEST_NEED_POSTGRES();
    const std::string db = postgres ? dbtest::UniqueName("bridgeidle") : std::string("idle");
    const std::string options = postgres ? dbtest::PgServerOption() + ";ODBC_CREATE=1"
                                         : "ODBC_PATH=" + dbtest::TempFolder("bridgeidle") + ";ODBC_EXT=.db;ODBC_CREATE=1";
    // The tick count never goes back, also across the cases of this file.
    g_fakeTicks = std::max<ULONGLONG>(g_fakeTicks, GetTickCount64()) + 2000;
    mx::ClockTable fake{nullptr, [] { return g_fakeTicks; }, nullptr};
    const mx::ClockTable real = mx::SetClockTable(&fake);
    constexpr int kIdleSeconds = 5;
    DBEConfigure(kIdleSeconds, 4);
    int holder = 0, waiter = 0;
    DBECreateDB(&holder);
    DBECreateDB(&waiter);
    ASSERT_EQ(DBEOpen(&holder, db.c_str(), "", "", options.c_str()), 0) << DBEGetErrorInfo(&holder);
    ASSERT_EQ(DBEOpen(&waiter, db.c_str(), "", "", options.c_str()), 0) << DBEGetErrorInfo(&waiter);
    ASSERT_EQ(DBELock(&holder, "BL_DEAD_HOLDER", 0, 0), 1);
    const ULONGLONG expiry = g_fakeTicks + kIdleSeconds * 1000;  // the holder's last call, plus the idle time

    ULONGLONG got = 0;
    while (!got && g_fakeTicks < expiry + 10000) {
        g_fakeTicks += 100;
        int h = waiter;
        if (DBELock(&h, "BL_DEAD_HOLDER", 0, 0) == 1)
            got = g_fakeTicks;
        ASSERT_EQ(h, waiter) << "the waiter's own session lives on its lock calls";
    }
    EXPECT_GT(got, expiry) << "a live holder keeps its lock";
    EXPECT_LE(got, expiry + 1000 + 100) << "the expired holder's lock is free within a second";
    int h = holder;
    EXPECT_EQ(DBEGetErrorCode(&h), -1);
    EXPECT_EQ(h, 0) << "the holder's session is gone";
    DBEDestoryDB(&waiter);
    DBEConfigure(7200, 4);
    mx::SetClockTable(&real);
    if (postgres)
        dbtest::DropPostgresDatabase(db);
}

INSTANTIATE_TEST_SUITE_P(Engines, BridgeIdleLocks, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

}  // namespace

// A hand-over token lives one minute and a ticket as long as an idle
// session: the launcher's token taken over late, or a ticket left unused
// past the idle time, opens nothing.
TEST(BridgeLogins, TokensAndTicketsExpire)
{
    Session s;
    const std::string folder = dbtest::TempFolder("logins");
    const std::string options = "ODBC_PATH=" + folder + ";ODBC_EXT=.db;ODBC_CREATE=1";
    ASSERT_EQ(0, DBEOpen(&s.h, "Settings", "", "", options.c_str()));
    const std::string hash = gatewaylogin::HashPassword("pw");
    const std::string sql = "CREATE TABLE Users (lUserId INTEGER, sUserId VARCHAR(11), sUserName VARCHAR(9), "
                            "sPassWord VARCHAR(128), bUse SMALLINT);"
                            "CREATE TABLE zAccountM (lId INTEGER, sAccId VARCHAR(9), sAccName VARCHAR(33));"
                            "CREATE TABLE AccountUserAuth (lId INTEGER, lAccountId INTEGER, lUserId INTEGER, lAuthId "
                            "INTEGER, bMaster SMALLINT);"
                            "INSERT INTO Users VALUES (-1, 'Admin', 'Admin', '" +
                            hash + "', 1)";
    ASSERT_EQ(0, DBEExecuteSQL(&s.h, sql.c_str()));
    std::vector<char> out(65536);
    ASSERT_EQ(LOGIN_OK, DBELogin(&s.h, 0, -1, "pw", out.data()));
    const std::string ticket = std::string(out.data()).substr(0, 64);

    g_fakeTicks = GetTickCount64();
    mx::ClockTable fake{nullptr, [] { return g_fakeTicks; }, nullptr};
    const mx::ClockTable real = mx::SetClockTable(&fake);
    DBEConfigure(300, 4);
    DBESetLoginTicket(ticket.c_str());
    ASSERT_EQ(LOGIN_OK, DBELoginHandOver(&s.h, out.data()));
    const std::string late = std::string(out.data()).substr(0, 64);
    ASSERT_EQ(LOGIN_OK, DBELoginHandOver(&s.h, out.data()));
    const std::string inTime = std::string(out.data()).substr(0, 64);
    g_fakeTicks += 59000;
    EXPECT_EQ(LOGIN_OK, DBELoginToken(&s.h, inTime.c_str(), out.data()));
    g_fakeTicks += 2000;
    EXPECT_EQ(LOGIN_E_TOKEN, DBELoginToken(&s.h, late.c_str(), out.data()));
    EXPECT_STREQ("", out.data());
    // The ticket was used 61 s ago; past the idle time it is gone.
    g_fakeTicks += 240000;
    EXPECT_EQ(LOGIN_E_NOTICKET, DBELoginHandOver(&s.h, out.data()));
    DBESetLoginTicket(nullptr);
    DBEConfigure(7200, 4);
    mx::SetClockTable(&real);
}
