// Guards the database report: a template that names a data source and a
// query draws that query's rows, with field widths and row texts as the
// engine lays them out and every value's last byte kept.
#include <cstdio>
#include <fstream>

#include "QpTestSupport.h"

using namespace qptest;
using mx::qp::State;

class QpOdbcTest : public QpTest
{
protected:
    // A SQLite database behind the data source CorvendaReports, registered
    // in the test's own folder.
    static void SetUpTestSuite()
    {
        std::string dir = TestDir("odbc");
        const char* drv = std::getenv("MX_ODBC_DRIVER");
        std::ofstream(dir + "/odbcinst.ini") << "[SQLite3]\nDriver=" << (drv ? drv : "") << "\n";
        std::ofstream(dir + "/odbc.ini") << "[CorvendaReports]\nDriver=SQLite3\nDatabase=" << dir << "/acc.db\n";
        ::setenv("ODBCSYSINI", dir.c_str(), 1);
        ::setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);
        std::ofstream sql(dir + "/make.sql", std::ios::binary);
        std::remove((dir + "/acc.db").c_str());
        sql << ""
               "CREATE TABLE account (sCode CHAR(6), sName VARCHAR(30), iGrade INTEGER, mBalance NUMERIC(19,4));\n"
               "CREATE TABLE two (code CHAR(6), name VARCHAR(30));\n"
               "INSERT INTO two VALUES ('A1', 'Cash');\n";
        for (int i = 0; i < 50; ++i)
            sql << "INSERT INTO account VALUES ('" << 1000 + i << "', '" << "科目" << i << "', 1, "
                << i * 100 << ".5);\n";
        sql << "INSERT INTO account VALUES ('ABCDEF', 'LASTBYTE', 2, 0);\n";
        sql.close();
        std::string cmd = "sqlite3 '" + dir + "/acc.db' < '" + dir + "/make.sql'";
        s_bReady = std::system(cmd.c_str()) == 0;
    }

    void SetUp() override
    {
        QpTest::SetUp();
        ASSERT_TRUE(s_bReady) << "the test database could not be made";
    }

    static inline bool s_bReady = false;

    void TearDown() override
    {
        Odbc_DisconnectFromSource();
        QpTest::TearDown();
    }
};

TEST_F(QpOdbcTest, FieldWidthsAndRowTexts)
{
    ASSERT_EQ(1, Odbc_ConnectToSource("CorvendaReports", "", ""));
    ASSERT_EQ(1, Odbc_SetSqlStatement("SELECT code, name FROM two"));
    EXPECT_EQ(2, OdbcGetFieldCount());
    EXPECT_EQ(6, OdbcGetFieldRealWidth(0));
    EXPECT_EQ(30, OdbcGetFieldRealWidth(1));
    EXPECT_STREQ("name", OdbcGetFieldCaption(1));
    EXPECT_EQ(39, Odbc_GetRowDiaplayWidth());
    EXPECT_EQ(0, OdbcGetFieldRealWidth(2));
    EXPECT_EQ(nullptr, OdbcGetFieldCaption(-1));
    ASSERT_EQ(1, Odbc_FetchData());
    EXPECT_EQ(" A1     Cash" + std::string(26, ' ') + " ", State().odbcRows[0]);
    EXPECT_STREQ("SELECT code, name FROM two", Odbc_GetSqlStatement());
}

TEST_F(QpOdbcTest, FailuresAreNumbered)
{
    EXPECT_EQ(0, Odbc_SetSqlStatement("SELECT 1"));
    EXPECT_EQ(12, GetErrorNo());
    EXPECT_EQ(0, Odbc_ConnectToSource("NoSuchSource", "", ""));
    EXPECT_EQ(11, GetErrorNo());
    ASSERT_EQ(1, Odbc_ConnectToSource("CorvendaReports", "", ""));
    EXPECT_EQ(0, Odbc_SetSqlStatement("SELECT * FROM missing_table"));
    EXPECT_EQ(20, GetErrorNo());
}

TEST_F(QpOdbcTest, TemplateDrawsTheQueryRows)
{
    const char* src = std::getenv("MX_SOURCE_DIR");
    std::string t = std::string(src ? src : ".") + "/resources/reports/AccountList.rpn";
    ASSERT_EQ(1, DrawBody(t.c_str()));
    ASSERT_EQ(51, OdbcConnect(t.c_str()) ? GetAllRowNumber() : 0);
    EXPECT_EQ(20, State().nRowsOnPage);
    ASSERT_EQ(4, OdbcGetFieldCount());
    // The value of the full field width keeps its last byte.
    EXPECT_NE(std::string::npos, State().odbcRows.back().find(" ABCDEF "));
    DirectDrawRpt(t.c_str());
    AddAHPage();
    SetSPInCurPage(0);
    int x = 2;
    for (int i = 0; i < OdbcGetFieldCount(); ++i)
    {
        int w = OdbcGetFieldRealWidth(i) * 25;
        InsertCol(x, x + w, w, 1, OdbcGetFieldCaption(i), OdbcGetFieldRealWidth(i), 0, i);
        x += w + 18;
    }
    ASSERT_EQ(1, QPPrevScreenDisplay(m_dc.m_hDC));
    int page = 0;
    ASSERT_EQ(1, FirstPageReady(&page));
    ASSERT_EQ(1, QPScreenDisplay(m_dc.m_hDC));
    EXPECT_TRUE(Drawn(m_dc, "sName"));
    EXPECT_TRUE(Drawn(m_dc, "科目表"));
    bool bRow = false;
    for (const std::string& s : DrawnTexts(m_dc))
        bRow = bRow || s.find("科目0") != std::string::npos;
    EXPECT_TRUE(bRow);
}
