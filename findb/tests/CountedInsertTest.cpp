// Guards the one-call typed insert: a T_AddNew must cost one request on the
// gateway road, and a failed insert must leave the counter, the table and
// the record as they were, inside or outside the caller's transaction, on
// the engine directly, through the relay in-process and over HTTP.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "DbTestSupport.h"
#include "LocalSql.h"
#include "MqCwRecords.h"
#include "MqCwTableList.h"
#include "MqCwTestDb.h"
#include "SQLDB.h"
#include "SqlTestSupport.h"

using namespace mqcw;
using namespace mqcwtest;

namespace {

enum class Way { Engine,
                 InProcess,
                 Http };

struct Road
{
    EngineKind engine;
    Way way;
};

const char* WayName(Way w) { return w == Way::Engine ? "Engine" : w == Way::InProcess ? "InProcess"
                                                                                      : "Http"; }

int GiveUp(CSQLDB*, int) { return 0; }

class CountedInsertTest : public ::testing::TestWithParam<Road>
{
protected:
    void SetUp() override
    {
        MQCW_REQUIRE_ENGINE(GetParam().engine);
        MakeTestDb(m_target, GetParam().engine);
        ASSERT_FALSE(m_target.name.empty()) << "test database not created";
        if (GetParam().way == Way::Engine) {
            m_local = std::make_unique<localsql::CSQLDB>();
            ASSERT_EQ(0, m_local->Open(m_target.name.c_str(), "", "", m_target.options.c_str()));
            m_conn = std::make_unique<TTableConn<localsql::CSQLDB>>(*m_local);
            return;
        }
        m_remote = std::make_unique<CSQLDB>();
        m_remote->SetRetryConnectFunc(reinterpret_cast<void*>(GiveUp));
        std::string options = m_target.options;
        if (GetParam().way == Way::Http) {
            const bool pg = GetParam().engine == EngineKind::Postgres;
            m_relay = std::make_unique<dbtest::CTestRelay>(pg ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite,
                                                           "counted");
            ASSERT_TRUE(m_relay->Start());
            if (!pg)  // the gateway opens its own files by name
                std::filesystem::copy_file(m_target.folder + "/" + m_target.name + ".db",
                                           m_relay->DatabaseFolder() + "/" + m_target.name + ".db");
            m_remote->SetUrl(m_relay->Url().c_str());
            options.clear();
        }
        ASSERT_EQ(0, m_remote->Open(m_target.name.c_str(), "", "", options.c_str())) << m_remote->GetErrorInfo();
        m_conn = std::make_unique<TTableConn<CSQLDB>>(*m_remote);
    }

    void TearDown() override
    {
        m_conn.reset();
        m_remote.reset();  // the session ends before its database is dropped
        m_local.reset();
        if (m_relay)
            m_relay->Stop();
    }

    LONG Count(const std::string& table, const std::string& where = "")
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const std::string sql = "SELECT COUNT(*) FROM " + table + (where.empty() ? "" : " WHERE " + where);
        if (m_conn->GetData(sql.c_str(), cells, cols, rows) != 0 || !cells)
            return -1;
        const LONG n = std::atoi(cells[0]);
        m_conn->ReleaseBuffer(cells, cols, rows);
        return n;
    }

    long long Requests() const { return m_remote ? m_remote->GetRequestCount() : 0; }

    TestDb m_target;
    std::unique_ptr<localsql::CSQLDB> m_local;
    std::unique_ptr<CSQLDB> m_remote;
    std::unique_ptr<dbtest::CTestRelay> m_relay;
    std::unique_ptr<CTableConn> m_conn;
    CTableStore m_store;
};

// One T_AddNew is one request on the gateway road, alone and inside the
// caller's transaction, and numbers its row from the counter.
TEST_P(CountedInsertTest, OneTypedInsertIsOneRequest)
{
    ASSERT_EQ(0, m_conn->ExecuteSQL("UPDATE ABIdTable SET lLastId = 41 WHERE sTable = 'Dept'"));
    _DeptInfo dept{};
    LONG id = 0;
    long long before = Requests();
    ASSERT_EQ(0, m_store.AddNew(m_conn.get(), MQCW_TBL_Dept, &dept, id));
    EXPECT_EQ(m_remote ? 1 : 0, Requests() - before);
    EXPECT_EQ(42, id);
    EXPECT_EQ(42, dept.lId);

    m_conn->BeginTrans("outer");
    before = Requests();
    ASSERT_EQ(0, m_store.AddNew(m_conn.get(), MQCW_TBL_Dept, &dept, id));
    EXPECT_EQ(m_remote ? 1 : 0, Requests() - before);
    EXPECT_EQ(1, m_conn->GetUseTransact());
    EXPECT_EQ(0, m_conn->CommitTrans("outer"));
    EXPECT_EQ(43, id);
    EXPECT_EQ(43, m_store.GetLastId(m_conn.get(), MQCW_TBL_Dept));
    EXPECT_EQ(2, Count("Dept"));
}

// The next id is taken (row 43 exists): the insert fails in its one call,
// and counter, table, id argument and record stay as they were, outside and
// inside the caller's transaction (SQLite keeps that transaction open;
// PostgreSQL's error ends it, so its commit fails and keeps nothing).
TEST_P(CountedInsertTest, AFailedInsertLeavesCounterTableAndRecordAsBefore)
{
    ASSERT_EQ(0, m_conn->ExecuteSQL("UPDATE ABIdTable SET lLastId = 42 WHERE sTable = 'Dept'"));
    ASSERT_EQ(0, m_conn->ExecuteSQL("INSERT INTO Dept (lId) VALUES (43)"));
    for (bool inside : {false, true}) {
        SCOPED_TRACE(inside ? "inside the caller's transaction" : "alone");
        if (inside)
            m_conn->BeginTrans("outer");
        _DeptInfo dept{};
        dept.lId = 7;
        LONG id = 5;
        const long long before = Requests();
        EXPECT_NE(0, m_store.AddNew(m_conn.get(), MQCW_TBL_Dept, &dept, id));
        EXPECT_EQ(m_remote ? 1 : 0, Requests() - before);
        EXPECT_EQ(5, id);
        EXPECT_EQ(7, dept.lId);
        if (inside) {
            EXPECT_EQ(1, m_conn->GetUseTransact());
            const bool keeps = GetParam().engine == EngineKind::Sqlite;
            if (keeps) {
                EXPECT_EQ(42, m_store.GetLastId(m_conn.get(), MQCW_TBL_Dept));
            }
            EXPECT_EQ(keeps, m_conn->CommitTrans("outer") == 0);
        }
        EXPECT_EQ(0, m_conn->GetUseTransact());
        EXPECT_EQ(42, m_store.GetLastId(m_conn.get(), MQCW_TBL_Dept));
        EXPECT_EQ(1, Count("Dept"));
    }
    // The counter goes on from where it stood.
    ASSERT_EQ(0, m_conn->ExecuteSQL("DELETE FROM Dept WHERE lId = 43"));
    _DeptInfo dept{};
    LONG id = 0;
    ASSERT_EQ(0, m_store.AddNew(m_conn.get(), MQCW_TBL_Dept, &dept, id));
    EXPECT_EQ(43, id);
}

// Without a counter row, or with two, nothing is inserted on any road.
TEST_P(CountedInsertTest, NoSingleCounterRowInsertsNothing)
{
    ASSERT_EQ(0, m_conn->ExecuteSQL("DELETE FROM ABIdTable WHERE sTable = 'Person'"));
    ASSERT_EQ(0, m_conn->ExecuteSQL("INSERT INTO ABIdTable (lId, sTable, lLastId) VALUES (99, 'Enter', 5)"));
    _PersonInfo person{};
    _EnterInfo unit{};
    LONG id = 0;
    EXPECT_EQ(MQCW_E_BAD_ID, m_store.AddNew(m_conn.get(), MQCW_TBL_Person, &person, id));
    EXPECT_EQ(MQCW_E_BAD_ID, m_store.AddNew(m_conn.get(), MQCW_TBL_Enter, &unit, id));
    EXPECT_EQ(0, Count("Person"));
    EXPECT_EQ(0, Count("Enter"));
    EXPECT_EQ(1, Count("ABIdTable", "sTable = 'Enter' AND lLastId = 5"));
    EXPECT_EQ(1, Count("ABIdTable", "sTable = 'Enter' AND lLastId = 0"));
}

std::vector<Road> Roads()
{
    std::vector<Road> r;
    for (EngineKind e : {EngineKind::Sqlite, EngineKind::Postgres})
        for (Way w : {Way::Engine, Way::InProcess, Way::Http})
            r.push_back({e, w});
    return r;
}

INSTANTIATE_TEST_SUITE_P(Roads, CountedInsertTest, ::testing::ValuesIn(Roads()), [](const auto& info) {
    return dbtest::EngineName({info.param.engine, info.index}) + WayName(info.param.way);
});

}  // namespace
