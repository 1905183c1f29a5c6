// Prints the time LocalSql takes to insert 20,000 rows through AddNew in one
// transaction and to read them back as a string table and as a VARIANT
// table, on a SQLite file and, when CORVENDA_TEST_PG is set, on PostgreSQL
// (under CI a missing server fails the run). A figure printer, not a test.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "LocalSql.h"
#include "LocalSqlDialect.h"
#include "OleAuto.h"
#include "SqlTestSupport.h"

using namespace localsql;

namespace {

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void Run(const char* label, const std::string& db, const std::string& options)
{
    constexpr int kRows = 20000;
    CSQLDB sql;
    if (sql.Open(db.c_str(), "", "", options.c_str()) != 0) {
        std::printf("%s: open failed: %s\n", label, sql.GetErrorInfo());
        return;
    }
    const ColumnDesc cols[] = {{"lId", ColKind::Integer, 0}, {"sName", ColKind::Text, 40}, {"mJe", ColKind::Money, 0}};
    sql.ExecuteSQL("DROP TABLE IF EXISTS BenchRows");
    sql.ExecuteSQL(CreateTableSQL(sql.GetEngineKind(), "BenchRows", cols, 3).c_str());

    auto t0 = std::chrono::steady_clock::now();
    sql.BeginTrans("bench");
    for (int i = 0; i < kRows; ++i) {
        tagVARIANT id{}, name{}, money{};
        id.vt = VT_I4;
        id.lVal = i;
        name.vt = VT_BYREF | VT_I1;
        name.pcVal = const_cast<char*>("会计科目名称");
        money.vt = VT_R8;
        money.dblVal = i * 0.01;
        const tagVARIANT* v[] = {&id, &name, &money};
        sql.AddNew("BenchRows", v, 3);
    }
    sql.CommitTrans("bench");
    auto t1 = std::chrono::steady_clock::now();

    char** cells = nullptr;
    int c = 0, r = 0;
    sql.GetData("SELECT lId, sName, mJe FROM BenchRows", cells, c, r);
    sql.ReleaseBuffer(cells, c, r);
    auto t2 = std::chrono::steady_clock::now();

    tagVARIANT** vcells = nullptr;
    sql.GetData("SELECT lId, sName, mJe FROM BenchRows", vcells, c, r);
    sql.ReleaseBuffer(vcells, c, r);
    auto t3 = std::chrono::steady_clock::now();

    std::printf("%s: insert %d rows %.1f ms, string table %.1f ms, VARIANT table %.1f ms (%d rows)\n", label, kRows,
                Ms(t0, t1), Ms(t1, t2), Ms(t2, t3), r);
    sql.ExecuteSQL("DROP TABLE BenchRows");
}

}  // namespace

int main()
{
    const std::string dir = dbtest::TempFolder("localsql-bench");
    Run("SQLite", dir + "/bench", "ODBC_EXT=.db;ODBC_CREATE=1");
    std::filesystem::remove_all(dir);
    if (!dbtest::PgConnInfo()) {
        std::printf("PostgreSQL: CORVENDA_TEST_PG is not set%s\n", dbtest::PgRequired() ? " in CI" : ", skipped");
        return dbtest::PgRequired() ? 1 : 0;
    }
    const std::string name = dbtest::UniqueName("lsqlbench");
    Run("PostgreSQL", name, dbtest::PgServerOption() + ";ODBC_CREATE=1");
    dbtest::DropPostgresDatabase(name);
    return 0;
}
