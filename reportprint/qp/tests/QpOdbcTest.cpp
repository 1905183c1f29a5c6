// Guards the database report: a template that names a data source and a
// query draws that query's rows, with field widths and row texts as the
// engine lays them out and every value's last byte kept.
#include "QpTestSupport.h"
#include "RptOdbcSource.h"

using namespace qptest;
using mx::qp::State;

// Runs the report engine against a SQLite-backed ODBC source that is made once for the whole
// suite. Two tests call the Odbc functions directly, in the order connect, set statement, fetch,
// and check the layout of a row and the error numbers. The third lets the AccountList template
// bring its own source and query, builds one column per field and looks for the rows on a
// previewed page. Each test ends by disconnecting before the page engine is freed.
class QpOdbcTest : public QpTest
{
protected:
    static void SetUpTestSuite() { s_bReady = rpttest::MakeOdbcSource(TestDir("odbc")); }

    void SetUp() override
    {
        QpTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so a source that could not be
        // made shows up here and not as odd numbers later.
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
    // One blank before each field and one after the last: 1 + 6 + 1 + 30 + 1 = 39.
    EXPECT_EQ(39, Odbc_GetRowDiaplayWidth());
    // An index outside the two fields gives width 0 and a null caption.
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
    // 50 numbered accounts and the ABCDEF row make 51; a failed connect gives 0 and stops the test
    // here.
    ASSERT_EQ(51, OdbcConnect(t.c_str()) ? GetAllRowNumber() : 0);
    EXPECT_EQ(20, State().nRowsOnPage);
    ASSERT_EQ(4, OdbcGetFieldCount());
    // The value of the full field width keeps its last byte.
    EXPECT_NE(std::string::npos, State().odbcRows.back().find(" ABCDEF "));
    DirectDrawRpt(t.c_str());
    AddAHPage();
    SetSPInCurPage(0);
    int x = 2;
    for (int i = 0; i < OdbcGetFieldCount(); ++i) {
        // Each character takes 25 units, so a field of width 6 is 150 wide: it spans 2 to 152 and
        // the next column starts at 170.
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
    // Drawn() compares whole texts, so the row is searched for as a part of one. Only the first
    // account matches, since 科目10 does not contain 科目0.
    bool bRow = false;
    for (const std::string& s : DrawnTexts(m_dc))
        bRow = bRow || s.find("科目0") != std::string::npos;
    EXPECT_TRUE(bRow);
}
