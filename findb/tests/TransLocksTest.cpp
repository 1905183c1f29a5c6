// Guards the finance layer's one transaction and one lock list against a
// write that keeps part of its statements, a later failure that hides the
// first one's text, a statement run after a failure, a seam that misses a
// statement, locks taken out of the one order, half a lock list kept after a
// refusal, locks left behind on any way out, and a posting run's trade that
// does not give the wizard's shared lock back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwTestDb.h"
#include "MqCwTrans.h"
#include "SqlTestSupport.h"

using namespace mqcwtest;

namespace {

// A finance object whose query connection is a gateway session (in this
// process) on a fresh set of the engine, and a second session on the same
// database that tries locks without waiting.
class TransLocksTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        MQCW_REQUIRE_ENGINE(GetParam());
        MakeTestDb(m_target, GetParam());
        ASSERT_FALSE(m_target.name.empty());
        for (CSQLDB* db : {&m_db, &m_other}) {
            ASSERT_EQ(0, db->Open(m_target.name.c_str(), "", "", m_target.options.c_str())) << db->GetErrorInfo();
            db->SetRetryLockFunc(nullptr);  // a refused lock answers at once
        }
        CMqCwDB::SetOutSQLDB(&m_db);
    }
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        CMqCwDB::SetOutSQLDB(nullptr);
    }

    std::string Names()
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        std::string out;
        if (m_fin.QRYGetData("SELECT sTradeName FROM zTrade ORDER BY lId", cells, cols, rows) == 0)
            for (int r = 0; r < rows; ++r)
                out += std::string(cells[r * cols]) + ";";
        m_fin.QRYReleaseBuffer(cells, cols, rows);
        return out;
    }
    static CString Insert(int id, const char* name)
    {
        CString s;
        s.Format("INSERT INTO zTrade (lId, byCol2, sTradeName) VALUES (%d, 0, %s)", id, CMqCwDB::SQLQuote(name).GetString());
        return s;
    }

    // Whether the second session is kept from the table in the mode (it
    // takes the lock for a moment when it is free).
    bool Kept(const char* table, int mode = CMqCwLocks::kExclusive)
    {
        const CString names = CMqCwDB::SQLLockNames(table);
        if (m_other.Lock(names.GetString(), mode, 0) == 0)
            return true;
        m_other.UnLock(names.GetString(), mode);
        return false;
    }

    TestDb m_target;
    CSQLDB m_db, m_other;
    CMqCwDB m_fin;
};

// ---- the transaction --------------------------------------------------------

// The first failure wins: nothing after it runs (the counter stops there),
// its engine text stays the one reported, and nothing of the write stays.
TEST_P(TransLocksTest, TheFirstFailureWinsAndNothingStays)
{
    {
        CMqCwTrans t(&m_fin, "first");
        ASSERT_TRUE(t.Started());
        EXPECT_TRUE(t.Exec(Insert(1, "甲")));
        EXPECT_FALSE(t.Exec("INSERT INTO NoSuchTable (lId) VALUES (1)"));
        const CString first = t.Error();
        EXPECT_FALSE(first.IsEmpty());
        EXPECT_NE(0, t.ErrorCode());
        EXPECT_FALSE(t.Exec(Insert(2, "乙")));
        EXPECT_FALSE(t.Exec("DELETE FROM AlsoMissing"));
        CMqCwRows rows{{"x"}};
        EXPECT_FALSE(t.Query("SELECT lId FROM zTrade", rows));
        EXPECT_TRUE(rows.empty());
        EXPECT_FALSE(t.Check(0));
        t.Fail("later");
        EXPECT_EQ(2, CMqCwTrans::Statements()) << "a statement ran after the failure";
        EXPECT_EQ(first, t.Error());
        EXPECT_EQ(first, t.ErrorOr("fallback"));
        EXPECT_FALSE(t.Commit());
        EXPECT_FALSE(t.Commit());
    }
    EXPECT_EQ("", Names());

    // A failure of the caller's own check: its text, no engine call after.
    CMqCwTrans t(&m_fin, "mine");
    EXPECT_TRUE(t.Exec(Insert(3, "丙")));
    t.Fail("我的检查");
    EXPECT_FALSE(t.Exec(Insert(4, "丁")));
    EXPECT_EQ(CString("我的检查"), t.Error());
    EXPECT_FALSE(t.Check(0));
    EXPECT_FALSE(t.Commit());
    EXPECT_EQ("", Names());
    EXPECT_TRUE(CMqCwTrans::Run(&m_fin, "run", {Insert(5, "戊"), Insert(6, "己")}));
    EXPECT_FALSE(CMqCwTrans::Run(&m_fin, "run", {Insert(7, "庚"), Insert(5, "重复"), Insert(8, "辛")}));
    EXPECT_EQ("戊;己;", Names());
}

// A transaction that is not committed is rolled back when it ends, on every
// way out; the connection works on; a committed one stays.
TEST_P(TransLocksTest, TheDestructorRollsBack)
{
    {
        CMqCwTrans t(&m_fin, "dropped");
        EXPECT_TRUE(t.Exec(Insert(1, "甲")));
        EXPECT_TRUE(t.Check(m_fin.QRYExecuteSQL(Insert(2, "乙"))));
    }
    EXPECT_EQ("", Names());
    EXPECT_THROW(
        {
            CMqCwTrans t(&m_fin, "thrown");
            t.Exec(Insert(3, "丙"));
            throw std::runtime_error("out");
        },
        std::runtime_error);
    EXPECT_EQ("", Names());
    {
        CMqCwTrans t(&m_fin, "kept");
        EXPECT_TRUE(t.Exec(Insert(4, "丁")));
        LONG n = 0;
        bool found = false;
        EXPECT_TRUE(t.QueryLong("SELECT COUNT(*) FROM zTrade", n, found));
        EXPECT_TRUE(found);
        EXPECT_EQ(1, n);
        EXPECT_TRUE(t.QueryLong("SELECT MAX(lId) FROM zTrade WHERE lId > 99", n, found));
        EXPECT_FALSE(found);
        EXPECT_TRUE(t.Commit());
        EXPECT_TRUE(t.Error().IsEmpty());
    }
    EXPECT_EQ("丁;", Names());

    // Without a connection nothing begins and nothing is stored.
    CMqCwDB::SetOutSQLDB(nullptr);
    CMqCwTrans none(&m_fin, "none");
    EXPECT_FALSE(none.Started());
    EXPECT_FALSE(none.Ok());
    EXPECT_FALSE(none.Exec(Insert(9, "壬")));
    EXPECT_FALSE(none.Commit());
    CMqCwTrans noObject(nullptr, "none");
    EXPECT_FALSE(noObject.Started());
    CMqCwDB::SetOutSQLDB(&m_db);
    EXPECT_EQ("丁;", Names());
}

// The seam fails each statement in turn (a write, a read, the caller's own
// statement, the commit): the write reports failure without an engine text,
// stops at that statement and keeps nothing; off, or past the last, it is
// stored.
TEST_P(TransLocksTest, TheSeamFailsEveryStatementInTurn)
{
    auto write = [&](int first) {
        CMqCwTrans t(&m_fin, "seam");
        t.Exec(Insert(first, "甲"));
        CMqCwRows rows;
        t.Query("SELECT lId FROM zTrade", rows);
        t.Check(m_fin.QRYAddNew("zTrade", "%d, %d, %s", first + 1, 0, CMqCwDB::SQLQuote("乙").GetString()));
        const bool stored = t.Commit();
        if (!stored) {
            EXPECT_EQ(CString("写入失败"), t.ErrorOr("写入失败"));
        }
        return stored;
    };
    ASSERT_TRUE(write(1));
    const int n = CMqCwTrans::Statements();
    EXPECT_EQ(4, n);
    const std::string before = Names();
    for (int k = 1; k <= n; ++k) {
        SCOPED_TRACE(k);
        CMqCwTrans::FailStatement(k);
        EXPECT_FALSE(write(10));
        EXPECT_EQ(k, CMqCwTrans::Statements());
        EXPECT_EQ(before, Names());
    }
    CMqCwTrans::FailStatement(n + 1);
    EXPECT_TRUE(write(20));
    CMqCwTrans::FailStatement(0);
    EXPECT_TRUE(write(30));
    EXPECT_EQ("甲;乙;甲;乙;甲;乙;", Names());
}

// ---- the lock list ----------------------------------------------------------

// The order of the calls for the lists the windows hold, whatever order they
// are given in: the reference tables and directories first, the voucher and
// balance tables last; lists of one rank keep the caller's order.
TEST(MqCwLocksOrder, ListsAreTakenInTheOneOrder)
{
    using E = std::vector<CMqCwLocks::Entry>;
    struct Case
    {
        const char* what;
        E given, taken;
    };
    const Case cases[] = {
        {"voucher save", {{"UnregMain UnregSub", 2}, {"Code Settle Sign", 1}}, {{"Code Settle Sign", 1}, {"UnregMain UnregSub", 2}}},
        {"chart", {{"Code", 2}, {"AssAcc AccSum Cyrency UnregMain UnregSub", 1}}, {{"Code", 2}, {"AssAcc AccSum Cyrency UnregMain UnregSub", 1}}},
        {"chart reversed", {{"AssAcc AccSum Cyrency UnregMain UnregSub", 1}, {"code", 2}}, {{"code", 2}, {"AssAcc AccSum Cyrency UnregMain UnregSub", 1}}},
        {"currency", {{"Cyrency ExchgFix ExchgFlt", 2}, {"Code", 1}}, {{"Code", 1}, {"Cyrency ExchgFix ExchgFlt", 2}}},
        {"settlement kinds", {{"Settle", 2}, {"RecpBank RecpEnter UnregMain UnregSub", 1}}, {{"Settle", 2}, {"RecpBank RecpEnter UnregMain UnregSub", 1}}},
        {"department directory", {{"Dept", 2}, {"Person", 1}}, {{"Dept", 2}, {"Person", 1}}},
        {"person directory", {{"Person", 2}, {"Dept", 1}}, {{"Dept", 1}, {"Person", 2}}},
        {"units directory", {{"EnterClass Enter", 2}, {"AssAcc UnregSub RegSub", 1}}, {{"EnterClass Enter", 2}, {"AssAcc UnregSub RegSub", 1}}},
        {"frequent vouchers", {{"FreqMain FreqSub", 2}, {"Sign", 1}}, {{"Sign", 1}, {"FreqMain FreqSub", 2}}},
        {"openings", {{"AssAcc AccSum RegMain RegSub", 2}, {"Dept Code", 1}}, {{"Dept Code", 1}, {"AssAcc AccSum RegMain RegSub", 2}}},
        {"unnamed tables by name, before the vouchers", {{"RegSub", 2}, {"ProjItems02", 2}, {"ProjItems01", 1}}, {{"ProjItems01", 1}, {"ProjItems02", 2}, {"RegSub", 2}}},
        {"one rank keeps the caller's order", {{"Users UserAuth", 2}, {"Users", 1}}, {{"Users UserAuth", 2}, {"Users", 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.taken, CMqCwLocks::InLockOrder(c.given)) << c.what;
}

// Held locks keep the other session out in their modes; they go when the
// holder ends, on every way out, and at an early release.
TEST_P(TransLocksTest, LocksAreHeldAndReleasedOnEveryPath)
{
    {
        CMqCwLocks locks(&m_fin, {{"UnregMain UnregSub", CMqCwLocks::kExclusive}, {"Code Sign", CMqCwLocks::kShared}});
        ASSERT_TRUE(locks.Held());
        EXPECT_TRUE(Kept("UnregSub", CMqCwLocks::kShared));
        EXPECT_TRUE(Kept("Code"));
        EXPECT_FALSE(Kept("Code", CMqCwLocks::kShared)) << "a shared lock keeps out only writers";
        EXPECT_FALSE(Kept("RegMain"));
    }
    EXPECT_FALSE(Kept("UnregMain"));
    EXPECT_FALSE(Kept("Code"));

    auto early = [&](bool leave) {
        CMqCwLocks locks(&m_fin, {{"Dept", CMqCwLocks::kExclusive}});
        if (leave)
            return locks.Held();
        return false;
    };
    EXPECT_TRUE(early(true));
    EXPECT_FALSE(Kept("Dept"));
    EXPECT_THROW(
        {
            CMqCwLocks locks(&m_fin, {{"Person", CMqCwLocks::kExclusive}});
            throw std::runtime_error("out");
        },
        std::runtime_error);
    EXPECT_FALSE(Kept("Person"));

    CMqCwLocks locks(&m_fin, {{"Settle", CMqCwLocks::kExclusive}, {"", CMqCwLocks::kShared}});
    EXPECT_TRUE(locks.Held());
    EXPECT_TRUE(Kept("Settle"));
    locks.Release();
    EXPECT_FALSE(locks.Held());
    EXPECT_FALSE(Kept("Settle"));
    locks.Release();

    CMqCwLocks none(nullptr, {{"Code", CMqCwLocks::kShared}});
    EXPECT_FALSE(none.Held());
}

struct CRefusal
{
    static inline CSQLDB* other = nullptr;
    static inline std::string refused;
    static inline bool codeHeld = false;
    // The refused call: what it asked for and whether the list's reference
    // table was already held; then the user gives up.
    static int GiveUp(CSQLDB*, const char* tables, int)
    {
        refused = tables ? tables : "";
        const CString code = CMqCwDB::SQLLockNames("Code");
        codeHeld = other->Lock(code.GetString(), CMqCwLocks::kExclusive, 0) == 0;
        if (!codeHeld)
            other->UnLock(code.GetString(), CMqCwLocks::kExclusive);
        return 0;
    }
};

// Listed after them, the reference table is still taken before the voucher
// tables; when those are refused, the list holds nothing at all.
TEST_P(TransLocksTest, ARefusedListIsTakenInOrderAndHoldsNothing)
{
    const CString voucher = CMqCwDB::SQLLockNames("UnregSub");
    ASSERT_NE(0, m_other.Lock(voucher.GetString(), CMqCwLocks::kExclusive, 0));
    CRefusal::other = &m_other;
    CRefusal::refused.clear();
    m_db.SetRetryLockFunc(reinterpret_cast<void*>(&CRefusal::GiveUp));
    {
        CMqCwLocks locks(&m_fin, {{"UnregMain UnregSub", CMqCwLocks::kExclusive}, {"Code", CMqCwLocks::kShared}});
        EXPECT_FALSE(locks.Held());
        EXPECT_EQ(CMqCwDB::SQLLockNames("UnregMain UnregSub").GetString(), CRefusal::refused);
        EXPECT_TRUE(CRefusal::codeHeld) << "the reference table was not taken first";
        EXPECT_FALSE(Kept("Code")) << "a refused list kept a lock";
    }
    m_db.SetRetryLockFunc(nullptr);
    m_other.UnLock(voucher.GetString(), CMqCwLocks::kExclusive);
    CMqCwLocks locks(&m_fin, {{"UnregMain UnregSub", CMqCwLocks::kExclusive}, {"Code", CMqCwLocks::kShared}});
    EXPECT_TRUE(locks.Held());
}

// The posting run's trade: the wizard's shared lock on the unposted tables
// is given up for the run's (the reference tables shared, the voucher and
// balance tables exclusive) and is back afterwards; a refused run calls
// refused in place of the run, holds nothing of its own, and the shared lock
// is back all the same.
TEST_P(TransLocksTest, TheRunTradesTheWizardsSharedLockForItsOwn)
{
    CMqCwLocks wizard(&m_fin, {{"UnregMain UnregSub", CMqCwLocks::kShared}});
    ASSERT_TRUE(wizard.Held());
    int runs = 0, refusals = 0;
    EXPECT_TRUE(MqCwUnderRunLocks(
        &m_fin, true,
        [&] {
            ++runs;
            for (const char* t : {"UnregMain", "UnregSub", "AccSum", "RegMain", "RegSub"})
                EXPECT_TRUE(Kept(t, CMqCwLocks::kShared)) << t;
            EXPECT_TRUE(Kept("Sign"));
            EXPECT_FALSE(Kept("Settle", CMqCwLocks::kShared)) << "the reference tables are shared";
        },
        [&] { ++refusals; }));
    EXPECT_EQ(1, runs);
    EXPECT_EQ(0, refusals);
    EXPECT_TRUE(Kept("UnregSub")) << "the shared lock is back";
    EXPECT_FALSE(Kept("UnregSub", CMqCwLocks::kShared));
    EXPECT_FALSE(Kept("RegMain"));
    EXPECT_FALSE(Kept("Code"));

    const CString posted = CMqCwDB::SQLLockNames("RegSub");
    ASSERT_NE(0, m_other.Lock(posted.GetString(), CMqCwLocks::kExclusive, 0));
    EXPECT_FALSE(MqCwUnderRunLocks(
        &m_fin, true, [&] { ++runs; }, [&] {
        ++refusals;
        EXPECT_TRUE(Kept("Code")) << "refused runs while the granted reference tables are held"; }));
    m_other.UnLock(posted.GetString(), CMqCwLocks::kExclusive);
    EXPECT_EQ(1, runs);
    EXPECT_EQ(1, refusals);
    EXPECT_FALSE(Kept("Code"));
    EXPECT_FALSE(Kept("AccSum"));
    EXPECT_TRUE(Kept("UnregMain")) << "the shared lock is back after a refusal";
}

// A connection's own list (the payroll's table lock) locks the tables under
// their own names, all of them or none, and lets them go at its end.
TEST_P(TransLocksTest, AConnectionsOwnListLocksTheTablesAsNamed)
{
    auto kept = [&](const char* name) {
        if (m_other.Lock(name, CMqCwLocks::kExclusive, 0) == 0)
            return true;
        m_other.UnLock(name, CMqCwLocks::kExclusive);
        return false;
    };
    {
        CMqCwLocks locks(&m_db, std::vector<CMqCwLocks::Entry>{{"GzDept GzPerson", CMqCwLocks::kExclusive}}, 0);
        ASSERT_TRUE(locks.Held());
        EXPECT_TRUE(kept("GzPerson"));
        EXPECT_FALSE(Kept("GzPerson")) << "no database id in the names";
    }
    EXPECT_FALSE(kept("GzDept"));
    ASSERT_NE(0, m_other.Lock("GzPerson", CMqCwLocks::kExclusive, 0));
    CMqCwLocks refused(&m_db, std::vector<CMqCwLocks::Entry>{{"GzDept", CMqCwLocks::kExclusive}, {"GzPerson", CMqCwLocks::kExclusive}}, 0);
    EXPECT_FALSE(refused.Held());
    m_other.UnLock("GzPerson", CMqCwLocks::kExclusive);
    EXPECT_FALSE(kept("GzDept")) << "a refused list kept a lock";
}

DBTEST_ENGINES(TransLocksTest);

// Locks go on the database they were taken on, under its id, when another
// database became current meanwhile, and the current one stays; a
// transaction by id runs on that database's connection.
TEST(MqCwLocksDatabases, ReleasedOnTheDatabaseTheyWereTakenOn)
{
    TestDb a, b;
    MakeTestDb(a, EngineKind::Sqlite);
    MakeTestDb(b, EngineKind::Sqlite);
    CMqCwDB fin;
    MqCwDBInfo *ia = nullptr, *ib = nullptr;
    ASSERT_EQ(1, fin.DBOpen(ia, a.folder.c_str(), a.name.c_str(), 0));
    ASSERT_EQ(1, fin.DBOpen(ib, b.folder.c_str(), b.name.c_str(), 0));
    CSQLDB other;
    ASSERT_EQ(0, other.Open(a.name.c_str(), "", "", a.options.c_str()));
    other.SetRetryLockFunc(nullptr);
    ASSERT_EQ(1, fin.DBSelect(ia));
    const CString names = CMqCwDB::SQLLockNames("Code");
    {
        CMqCwLocks locks(&fin, {{"Code", CMqCwLocks::kExclusive}});
        ASSERT_TRUE(locks.Held());
        ASSERT_EQ(1, fin.DBSelect(ib));
    }
    EXPECT_EQ(ib, CMqCwDB::DBCurrDB());
    ASSERT_NE(0, other.Lock(names.GetString(), CMqCwLocks::kExclusive, 0)) << "left behind on the first database";
    other.UnLock(names.GetString(), CMqCwLocks::kExclusive);

    {
        CMqCwTrans t(&fin, ia->szName, "byid");
        ASSERT_TRUE(t.Started());
        EXPECT_TRUE(t.Exec("INSERT INTO zTrade (lId, byCol2, sTradeName) VALUES (1, 0, 'A')"));
        EXPECT_TRUE(t.Commit());
    }
    CMqCwTrans missing(&fin, "nosuch", "byid");
    EXPECT_FALSE(missing.Started());
    auto count = [](CSQLDB& db) {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        int n = -1;
        if (db.GetData("SELECT COUNT(*) FROM zTrade", cells, cols, rows) == 0 && rows == 1)
            n = std::atoi(cells[0]);
        db.ReleaseBuffer(cells, cols, rows);
        return n;
    };
    EXPECT_EQ(1, count(*ia->lpDB));
    EXPECT_EQ(0, count(*ib->lpDB));
}

}  // namespace
