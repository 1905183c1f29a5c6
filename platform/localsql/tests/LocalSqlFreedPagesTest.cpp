// SkipFreedPageWipe: the pages one transaction frees keep their old bytes
// (SQLite's secure delete, which the platform's library has on, is FAST for
// that transaction), and only that transaction's: a later delete zeroes its
// pages again. A no-op on PostgreSQL, refused outside a transaction.
#include "LocalSql.h"
#include "SqlTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <string>

using namespace localsql;

namespace {

constexpr int kMarksPerRow = 120;
constexpr int kRows = 100;

// How often the file holds the text.
int CountIn(const std::string& file, const std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int n = 0;
    for (size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + text.size()))
        ++n;
    return n;
}

// Many pages of rows marked with the text, for DeleteMarked to free.
void AddMarked(CSQLDB& db, int first, const std::string& marker)
{
    std::string row;
    for (int i = 0; i < kMarksPerRow; ++i)
        row += marker;
    std::string sql;
    for (int i = 0; i < kRows; ++i)
        sql += "INSERT INTO T (lId, sText) VALUES (" + std::to_string(first + i) + ", '" + row + "');";
    ASSERT_EQ(0, db.ExecuteSQL(sql.c_str())) << db.GetErrorInfo();
}

void DeleteMarked(CSQLDB& db, int first, bool skipWipe)
{
    db.BeginTrans("t");
    if (skipWipe) {
        ASSERT_EQ(0, db.SkipFreedPageWipe()) << db.GetErrorInfo();
    }
    const std::string sql = "DELETE FROM T WHERE lId >= " + std::to_string(first) + " AND lId < " +
                            std::to_string(first + kRows);
    ASSERT_EQ(0, db.ExecuteSQL(sql.c_str())) << db.GetErrorInfo();
    ASSERT_EQ(0, db.CommitTrans("t")) << db.GetErrorInfo();
}

TEST(LocalSqlFreedPages, OnlyTheSkippingTransactionLeavesItsFreedPages)
{
    const std::string folder = dbtest::TempFolder("localsql-freed");
    const std::string options = "ODBC_PATH=" + folder + ";ODBC_EXT=.db;ODBC_CREATE=1";
    {
        CSQLDB db;
        ASSERT_EQ(0, db.Open("freed", "", "", options.c_str())) << db.GetErrorInfo();
        ASSERT_EQ(0, db.ExecuteSQL("CREATE TABLE T (lId INTEGER PRIMARY KEY, sText VARCHAR(2000))"));
        AddMarked(db, 0, "KeptPageMark");
        AddMarked(db, 1000, "WipedPageMark");
        EXPECT_NE(0, db.SkipFreedPageWipe()) << "no transaction is open";
        DeleteMarked(db, 0, true);
        DeleteMarked(db, 1000, false);
        // A rolled-back skip leaves nothing behind either.
        db.BeginTrans("r");
        ASSERT_EQ(0, db.SkipFreedPageWipe());
        db.Rollback();
    }
    // The last connection closed: the log is written into the file. The
    // rows' pages were balanced as they grew, which leaves a few stray
    // copies behind whatever the deletes do.
    const std::string file = folder + "/freed.db";
    const int written = kRows * kMarksPerRow;
    EXPECT_GT(CountIn(file, "KeptPageMark"), written * 9 / 10);
    if (sqlite3_compileoption_used("SECURE_DELETE")) {
        EXPECT_LT(CountIn(file, "WipedPageMark"), written / 10) << "the later transaction's pages are zeroed again";
    }
}

TEST(LocalSqlFreedPages, NothingOnPostgres)
{
    DBTEST_NEED_POSTGRES();
    const std::string name = dbtest::UniqueName("lsqfreed");
    const std::string options = dbtest::PgServerOption() + ";ODBC_CREATE=1";
    {
        CSQLDB db;
        ASSERT_EQ(0, db.Open(name.c_str(), "", "", options.c_str())) << db.GetErrorInfo();
        ASSERT_EQ(0, db.ExecuteSQL("CREATE TABLE T (lId INTEGER PRIMARY KEY, sText VARCHAR(2000))"));
        AddMarked(db, 0, "KeptPageMark");
        EXPECT_NE(0, db.SkipFreedPageWipe());
        DeleteMarked(db, 0, true);
    }
    dbtest::DropPostgresDatabase(name);
}

}  // namespace
