// Guards the making of the payroll tables against a new database left
// half-made by a failing statement, a complete one changed by a second run,
// a half-made one whose present tables are touched, and two workstations
// opening one new database at the same moment behind a gateway child.
#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "BaseTestSupport.h"
#include "DbTestSupport.h"
#include "MxCodePage.h"
#include "MqCwSetCatalogue.h"
#include "MqGzSchema.h"
#include "SQLDB.h"
#include "SqlTestSupport.h"

using localsql::EngineKind;
using mqgz::EPayrollDb;

namespace {

template <class DB>
std::string TablesOf(DB& db)
{
    char** names = nullptr;
    int count = 0;
    if (db.GetTableInfo(names, count) != 0)
        return "?";
    std::set<std::string> sorted;
    for (int i = 0; i < count; ++i) {
        std::string n = names[i] ? names[i] : "";
        mx::MakeUpperAscii(n);
        sorted.insert(n);
    }
    db.ReleaseBuffer(names, count, 1);
    std::string out;
    for (const std::string& n : sorted)
        out += n + " ";
    return out;
}

// The tables and the payroll's rows of the database: what a run may change.
template <class DB>
std::string Content(DB& db, EPayrollDb which)
{
    std::string out = TablesOf(db) + "\n";
    for (const int no : mqgz::PayrollTablesOf(which)) {
        const char* t = mqgz::GzTable(no).name;
        out += std::string(t) + "=" + dbtest::FirstCell(db, std::string("SELECT COUNT(*) FROM ") + t) + " ";
    }
    if (which == EPayrollDb::Settings)
        out += dbtest::FirstCell(db, "SELECT COUNT(*) FROM zAuth WHERE lModulId = 11") + "/" +
               dbtest::FirstCell(db, "SELECT COUNT(*) FROM Moduls WHERE lModulId = 11");
    return out;
}

// The model rows a table should hold.
std::size_t ModelRowsOf(int no)
{
    std::size_t n = 0;
    for (const mqgz::ModelRow& r : mqgz::ModelRows())
        n += r.table == no;
    return n;
}

class SchemaTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), dbtest::TempFolder("gzschema"))) << m_set.Year().GetErrorInfo();
    }
    basetest::CAccountSet m_set;
};

// A new database: a fault at any statement leaves it as it was; then every
// table with its model rows, and a second run changes nothing.
TEST_P(SchemaTest, ANewYearDatabaseGetsEveryTableWithItsModelRowsOrNothing)
{
    localsql::CSQLDB& db = m_set.Year();
    const std::string before = Content(db, EPayrollDb::Year);
    int statements = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        const int rc = mqgz::EnsurePayrollTables(db, EPayrollDb::Detect, k);
        if (rc == 0)
            break;
        ASSERT_EQ(mqgz::kGzSchemaFault, rc);
        ASSERT_EQ(before, Content(db, EPayrollDb::Year));
        statements = k;
    }
    EXPECT_EQ(static_cast<int>(mqgz::PayrollTablesOf(EPayrollDb::Year).size() + mqgz::ModelRows().size()), statements);
    for (const int no : mqgz::PayrollTablesOf(EPayrollDb::Year)) {
        SCOPED_TRACE(mqgz::GzTable(no).name);
        const std::string where = mqgz::GzTable(no).scoped ? " WHERE lAccountId = -1" : "";
        EXPECT_EQ(std::to_string(ModelRowsOf(no)),
                  dbtest::FirstCell(db, std::string("SELECT COUNT(*) FROM ") + mqgz::GzTable(no).name + where));
    }
    EXPECT_EQ("1.5", dbtest::FirstCell(db, "SELECT fJyjfRate FROM GzFtKm WHERE lAccountId = -1").substr(0, 3));
    EXPECT_EQ("应发合计-扣款合计", dbtest::FirstCell(db, "SELECT sFormula FROM GzFormula WHERE lItemId = 12"));
    EXPECT_EQ("NULL", dbtest::FirstCell(db, "SELECT mMaxLevel FROM GzSdsSlb WHERE lId = 9"));
    EXPECT_EQ("15375", dbtest::FirstCell(db, "SELECT CAST(mSSKCS AS INTEGER) FROM GzSdsSlb WHERE lId = 9"));
    EXPECT_EQ("GZACCOUNT", TablesOf(db).find("GZACCOUNT ") == std::string::npos ? "GZACCOUNT" : "in the year")
        << "GzAccount lies in the settings database only";

    const std::string done = Content(db, EPayrollDb::Year);
    EXPECT_EQ(0, mqgz::EnsurePayrollTables(db, EPayrollDb::Detect, 1)) << "a complete database runs no statement";
    EXPECT_EQ(done, Content(db, EPayrollDb::Year));
}

// A half-made database: present tables and their rows stay as they are, the
// missing ones come with their model rows.
TEST_P(SchemaTest, AHalfMadeDatabaseGetsOnlyWhatItLacks)
{
    localsql::CSQLDB& db = m_set.Year();
    ASSERT_EQ(0, db.ExecuteSQL(mqgz::PayrollTableDDL(mqgz::GzTable(MQGZ_TBL_GzSdsSlb)).c_str()));
    ASSERT_EQ(0, db.ExecuteSQL(mqgz::PayrollTableDDL(mqgz::GzTable(MQGZ_TBL_GzPerson)).c_str()));
    ASSERT_EQ(0, db.ExecuteSQL("INSERT INTO GzPerson (lAccountId, lId, sPersonName) VALUES (1, 1, '张三')"));
    ASSERT_EQ(0, mqgz::EnsurePayrollTables(db, EPayrollDb::Year));
    EXPECT_EQ("0", dbtest::FirstCell(db, "SELECT COUNT(*) FROM GzSdsSlb")) << "a present table is left alone";
    EXPECT_EQ("张三", dbtest::FirstCell(db, "SELECT sPersonName FROM GzPerson"));
    EXPECT_EQ("12", dbtest::FirstCell(db, "SELECT COUNT(*) FROM GzMonthStatus WHERE lAccountId = -1"));
}

// The settings database: GzAccount, and the payroll's rights where the
// catalogue lacks them; rows present stay.
TEST_P(SchemaTest, TheSettingsDatabaseGetsGzAccountAndThePayrollRights)
{
    localsql::CSQLDB& db = m_set.Settings().Db();
    EXPECT_EQ(std::to_string(1 + mqcw::kGzRightCount),
              dbtest::FirstCell(db, "SELECT COUNT(*) FROM zAuth WHERE lModulId = 11"))
        << "a new settings database carries them";
    ASSERT_EQ(0, db.ExecuteSQL("DELETE FROM zAuth WHERE lModulId = 11 AND lInAuthId > 5"));
    ASSERT_EQ(0, db.ExecuteSQL("UPDATE zAuth SET sAuthName = '改名' WHERE lModulId = 11 AND lInAuthId = 0"));
    ASSERT_EQ(0, mqgz::EnsurePayrollTables(db, EPayrollDb::Detect));
    EXPECT_EQ("0", dbtest::FirstCell(db, "SELECT COUNT(*) FROM GzAccount"));
    EXPECT_EQ(std::to_string(1 + mqcw::kGzRightCount),
              dbtest::FirstCell(db, "SELECT COUNT(*) FROM zAuth WHERE lModulId = 11"));
    EXPECT_EQ("改名", dbtest::FirstCell(db, "SELECT sAuthName FROM zAuth WHERE lModulId = 11 AND lInAuthId = 0"));
    EXPECT_EQ(std::to_string(mqcw::SetRightId(11, 10)),
              dbtest::FirstCell(db, "SELECT lAuthId FROM zAuth WHERE lModulId = 11 AND lInAuthId = 10"));
    EXPECT_EQ("GzAccount", std::string(mqgz::GzTable(mqgz::PayrollTablesOf(EPayrollDb::Settings)[0]).name));
}

// The other workstation makes the tables between this one's look at the
// table list and its first statement: this one's transaction fails on a
// table that is there now, and it looks again and finds nothing to do.
class CRaceConn final : public mqgz::CGzSchemaConn
{
public:
    CRaceConn(localsql::CSQLDB& db, std::function<void()> other) : m_db(db), m_other(std::move(other)) {}
    int GetTableInfo(char**& names, int& count) override
    {
        ++looks;
        return m_db.GetTableInfo(names, count);
    }
    void ReleaseTableInfo(char**& names, int count) override { m_db.ReleaseBuffer(names, count, 1); }
    int ExecuteSQL(const char* sql) override
    {
        if (m_other) {
            std::exchange(m_other, nullptr)();
        }
        const int rc = m_db.ExecuteSQL(sql);
        failed += rc != 0;
        return rc;
    }
    void BeginTrans(const char* name) override { m_db.BeginTrans(name); }
    int CommitTrans(const char* name) override { return m_db.CommitTrans(name); }
    void Rollback() override { m_db.Rollback(); }
    int looks = 0, failed = 0;

private:
    localsql::CSQLDB& m_db;
    std::function<void()> m_other;
};

TEST_P(SchemaTest, TheLoserOfARaceLooksAgainAndFindsTheTablesMade)
{
    int other = -99;
    CRaceConn conn(m_set.Year(), [&] {
        localsql::CSQLDB second;
        if (second.Open(m_set.YearName().c_str(), "", "", m_set.YearOptions().c_str()) == 0)
            other = mqgz::EnsurePayrollTables(second, EPayrollDb::Year);
    });
    EXPECT_EQ(0, mqgz::EnsurePayrollTables(conn, EPayrollDb::Year));
    EXPECT_EQ(0, other);
    EXPECT_EQ(1, conn.failed) << "the first statement met the other's table";
    EXPECT_EQ(2, conn.looks);
    EXPECT_EQ("12", dbtest::FirstCell(m_set.Year(), "SELECT COUNT(*) FROM GzMonthStatus"));
}

DBTEST_ENGINES(SchemaTest);

// Two workstations open one new set's databases through a RelayServer child
// at the same moment: both succeed and every table and row is there once.
class SchemaRoadTest : public ::testing::TestWithParam<EngineKind>
{};

int GiveUp(CSQLDB*, int) { return 0; }

TEST_P(SchemaRoadTest, TwoWorkstationsBehindAGatewayMakeTheTablesOnce)
{
    const bool pg = GetParam() == EngineKind::Postgres;
    if (pg)
        DBTEST_NEED_POSTGRES();
    dbtest::CTestRelay relay(pg ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "gzschema");
    ASSERT_TRUE(relay.Start());
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Create(GetParam(), relay.DatabaseFolder())) << set.Year().GetErrorInfo();
    const std::string names[] = {set.Settings().Name(), set.YearName()};

    std::latch start(2);
    int results[2][2] = {{-99, -99}, {-99, -99}};
    auto workstation = [&](int w) {
        std::unique_ptr<CSQLDB> dbs[2];
        for (int d = 0; d < 2; ++d) {
            dbs[d] = std::make_unique<CSQLDB>();
            dbs[d]->SetRetryConnectFunc(reinterpret_cast<void*>(GiveUp));
            dbs[d]->SetUrl(relay.Url().c_str());
            if (dbs[d]->Open(names[d].c_str(), "", "", "") != 0)
                dbs[d].reset();
        }
        start.arrive_and_wait();
        for (int d = 0; d < 2; ++d)
            results[w][d] = dbs[d] ? mqgz::EnsurePayrollTables(*dbs[d], EPayrollDb::Detect) : -98;
    };
    std::thread a(workstation, 0), b(workstation, 1);
    a.join();
    b.join();
    for (int w = 0; w < 2; ++w)
        for (int d = 0; d < 2; ++d)
            EXPECT_EQ(0, results[w][d]) << "workstation " << w << ", database " << names[d];

    localsql::CSQLDB& year = set.Year();
    for (const int no : mqgz::PayrollTablesOf(EPayrollDb::Year)) {
        SCOPED_TRACE(mqgz::GzTable(no).name);
        EXPECT_EQ(std::to_string(ModelRowsOf(no)),
                  dbtest::FirstCell(year, std::string("SELECT COUNT(*) FROM ") + mqgz::GzTable(no).name));
    }
    EXPECT_EQ("0", dbtest::FirstCell(set.Settings().Db(), "SELECT COUNT(*) FROM GzAccount"));
    EXPECT_EQ(std::to_string(1 + mqcw::kGzRightCount),
              dbtest::FirstCell(set.Settings().Db(), "SELECT COUNT(*) FROM zAuth WHERE lModulId = 11"));
    relay.Stop();
}

DBTEST_ENGINES(SchemaRoadTest);

}  // namespace
