// Guards a SQLite gateway against client SQL that reaches past its database
// through the engine itself: a file attached by an expression, native
// pointers through fts3_tokenizer (a crash of the gateway), an index or a
// PRAGMA that damages the shared file; while the functions and PRAGMAs the
// system's own statements use keep working.
#include "DbTestSupport.h"
#include "SQLDB.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int RulesGiveUpConnect(CSQLDB*, int attempt) { return attempt < 200 ? (usleep(20000), 1) : 0; }

// The first cell of a query ("NULL" for NULL, "-" without a row, "error:"
// and the text when it fails).
std::string Cell(CSQLDB& c, const std::string& sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (c.GetData(sql.c_str(), cells, cols, rows) != 0)
        return std::string("error: ") + (c.GetErrorInfo() ? c.GetErrorInfo() : "");
    const std::string v = rows < 1 || !cells ? "-" : cells[0] ? cells[0]
                                                              : "NULL";
    c.ReleaseBuffer(cells, cols, rows);
    return v;
}

class GatewaySqliteRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(relay.Start()) << "RelayServer did not start";
        client.SetUrl(relay.Url().c_str());
        client.SetRetryConnectFunc(reinterpret_cast<void*>(RulesGiveUpConnect));
        ASSERT_EQ(client.Open("rules", "", "", "ODBC_CREATE=1"), 0) << client.GetErrorInfo();
        ASSERT_EQ(client.ExecuteSQL("CREATE TABLE Users (lUserId INTEGER PRIMARY KEY, sUserName VARCHAR(20), "
                                    "sPassWord VARCHAR(128), bMaster SMALLINT)"),
                  0)
            << client.GetErrorInfo();
        ASSERT_EQ(client.ExecuteSQL("CREATE TABLE Code (lId INTEGER, sName VARCHAR(40), mMoney NUMERIC(19,4), "
                                    "dDate TIMESTAMP TEXT)"),
                  0);
        ASSERT_EQ(client.ExecuteSQL("INSERT INTO Code (lId, sName, mMoney, dDate) VALUES (1, 'Cash', 12.5, "
                                    "'2026-01-31 00:00:00')"),
                  0);
    }

    // The gateway is alive and serves this client.
    void StillServed()
    {
        EXPECT_EQ(kill(relay.Pid(), 0), 0) << "the gateway is gone";
        EXPECT_EQ(Cell(client, "SELECT lId FROM Code"), "1");
    }

    dbtest::CTestRelay relay{dbtest::RelayEngine::Sqlite, "sqlrules"};
    CSQLDB client;
};

// Each of these was run by a client and reached a file, the engine's memory
// or the file's structure; each is now an error of its statement.
TEST_F(GatewaySqliteRules, HostileStatementsAreRefusedWhateverTheirShape)
{
    const std::string outside = dbtest::TempFolder("sqlrules-out");
    const std::string settings = relay.DatabaseFolder() + "/rules.db";
    const std::vector<std::string> hostile = {
        // attach and detach, whatever the argument's form
        "ATTACH DATABASE ('" + outside + "/made.db' || '') AS o",
        "ATTACH DATABASE '" + outside + "/made.db' AS o",
        "ATTACH DATABASE ('" + settings + "' || '') AS s",
        "ATTACH DATABASE 'file:" + outside + "/uri.db?mode=rwc' AS u",
        "ATTACH DATABASE '' AS t",
        "ATTACH DATABASE ':memory:' AS m",
        "ATTACH DATABASE NULL AS n",
        "DETACH DATABASE main",
        "VACUUM INTO ('" + outside + "/copy.db' || '')",
        // functions off the allow-list
        "SELECT hex(fts3_tokenizer('simple'))",
        "SELECT fts3_tokenizer('simple', x'4141414141414141')",
        "SELECT load_extension('libm.so.6')",
        "SELECT sqlite_compileoption_get(0)",
        "SELECT 1 FROM Code WHERE hex(fts3_tokenizer('porter')) <> ''",
        // a damaging index on a guarded table
        "CREATE INDEX iPass ON Users (sPassWord)",
        "CREATE INDEX iUser ON Users (lUserId)",
        "CREATE UNIQUE INDEX iExpr ON Users (upper(sUserName)) WHERE sPassWord IS NULL",
        // a view on it
        "CREATE VIEW vUsers AS SELECT * FROM Users",
        "CREATE TEMP VIEW tUsers AS SELECT lUserId, sPassWord FROM Users",
        // PRAGMA writes, and PRAGMAs that are not on the read list
        "PRAGMA schema_version = 1",
        "PRAGMA main.schema_version = 1",
        "PRAGMA journal_mode = OFF",
        "PRAGMA journal_mode = DELETE",
        "PRAGMA locking_mode = EXCLUSIVE",
        "PRAGMA writable_schema = ON",
        "PRAGMA user_version = 7",
        "PRAGMA foreign_keys = ON",
        "PRAGMA cache_size = -2000000",
        "PRAGMA mmap_size = 1000000000",
        "PRAGMA temp_store_directory = '/tmp'",
    };
    for (const std::string& sql : hostile) {
        SCOPED_TRACE(sql);
        EXPECT_LT(client.ExecuteSQL(sql.c_str()), 0);
        EXPECT_NE(std::strstr(client.GetErrorInfo(), "authoriz"), nullptr) << client.GetErrorInfo();
    }
    EXPECT_TRUE(std::filesystem::is_empty(outside)) << "nothing was made outside the data folder";
    // The file is sound, its journal is still the write-ahead log, and nothing
    // of the refused statements stayed.
    EXPECT_EQ(Cell(client, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Cell(client, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Cell(client, "SELECT COUNT(*) FROM sqlite_master WHERE type IN ('index', 'view')"), "0");
    StillServed();
}

// The crash of the finding: a tokenizer pointer of the caller's choosing.
TEST_F(GatewaySqliteRules, AChosenTokenizerPointerNeverReachesTheEngine)
{
    EXPECT_LT(client.ExecuteSQL("SELECT fts3_tokenizer('evil', x'4141414141414141')"), 0);
    EXPECT_LT(client.ExecuteSQL("CREATE VIRTUAL TABLE f USING fts3(x, tokenize=evil)"), 0);
    EXPECT_LT(client.ExecuteSQL("INSERT INTO f (x) VALUES ('a b c')"), 0);
    StillServed();
    EXPECT_EQ(relay.Output().find("signal"), std::string::npos) << relay.Output();
}

// What the system's own statements use stays allowed through the gateway.
TEST_F(GatewaySqliteRules, TheSystemsFunctionsAndReadsStayAllowed)
{
    const std::vector<std::pair<std::string, std::string>> reads = {
        {"SELECT COUNT(*) FROM Code", "1"},
        {"SELECT SUM(mMoney) FROM Code", "12.5"},
        {"SELECT MX_MONEYSUM(mMoney) FROM Code", "125000"},
        {"SELECT COALESCE(NULL, MAX(lId), MIN(lId)) FROM Code", "1"},
        {"SELECT ROUND(ABS(-2.345), 2)", "2.35"},
        {"SELECT UPPER(SUBSTR(sName, 1, 2)) || LOWER(TRIM(' X ')) FROM Code", "CAx"},
        {"SELECT LENGTH(REPLACE(sName, 'a', '')) FROM Code", "3"},
        {"SELECT IFNULL(NULL, INSTR('abc', 'c'))", "3"},
        {"SELECT CAST(SIGN(-3) AS INTEGER)", "-1"},
        {"SELECT datetime(dDate, '+1 days') FROM Code", "2026-02-01 00:00:00"},
        {"SELECT strftime('%Y', date(dDate)) FROM Code", "2026"},
        {"SELECT typeof(hex(randomblob(4)))", "text"},
        {"SELECT group_concat(sName, ',') FROM Code", "Cash"},
        {"SELECT lId FROM Code WHERE sName LIKE 'C%' ESCAPE '\\'", "1"},
        {"SELECT row_number() OVER (ORDER BY lId) FROM Code", "1"},
        {"SELECT name FROM pragma_table_info('Code') WHERE cid = 1", "sName"},
        {"PRAGMA table_info(Code)", "0"},
        {"PRAGMA integrity_check", "ok"},
    };
    for (const auto& [sql, expect] : reads)
        EXPECT_EQ(Cell(client, sql), expect) << sql;
    EXPECT_EQ(Cell(client, "PRAGMA schema_version").rfind("error", 0), std::string::npos);
    // Index, trigger and view on a table that is not guarded; VACUUM; the
    // calls that read the catalogue.
    const char* const writes[] = {
        "CREATE INDEX iCode ON Code (lId)",
        "CREATE TRIGGER tCode AFTER INSERT ON Code BEGIN UPDATE Code SET sName = upper(sName) WHERE lId = NEW.lId; END",
        "CREATE VIEW vCode AS SELECT lId, upper(sName) AS s FROM Code",
        "INSERT INTO Code (lId, sName) VALUES (2, 'bank')",
        "VACUUM",
    };
    for (const char* sql : writes)
        EXPECT_EQ(client.ExecuteSQL(sql), 0) << sql << ": " << client.GetErrorInfo();
    EXPECT_EQ(Cell(client, "SELECT s FROM vCode WHERE lId = 2"), "BANK");
    tag_DB_FIELD_INFO* fields = nullptr;
    int count = 0;
    ASSERT_EQ(client.GetFieldInfo("Code", fields, count), 0) << client.GetErrorInfo();
    EXPECT_EQ(count, 4);
    client.ReleaseFieldInfo(fields, count);
    tagVARIANT v[2] = {dbtest::VI4(3), dbtest::VNull()};
    const tagVARIANT* row[2] = {&v[0], &v[1]};
    EXPECT_EQ(client.AddNew("Code", row, 2), 0) << client.GetErrorInfo();
    EXPECT_EQ(Cell(client, "PRAGMA integrity_check"), "ok");
}

}  // namespace
