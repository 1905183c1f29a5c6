// The data-source page driven in the property frame over a grid, on a data
// source over SQLite: listing sources and tables, the SELECT statement built
// from the field grid (display names, shown marks, moves), Apply binding the
// grid to the table, and a typed query applied read-only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "GridDispatchSupport.h"
#include "MxCodePage.h"
#include "PropDatabase.h"
#include "QuadrilleCtrl.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;

// Each page test gets a new SQLite database reached through ODBC files written for it. Run opens
// the property frame with the page active, and the script ends by clicking OK, which applies the
// page; the grid is therefore checked after Run returns. The set-up needs the sqlite3 command and
// a driver path in MX_ODBC_DRIVER.
class PropDatabasePage : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        dir = OutDir("dbpage");
        const char* lite = std::getenv("MX_ODBC_DRIVER");
        // An unset variable must become an empty string, since streaming a null char pointer is
        // undefined. The temporary stream closes at the end of the statement, so the file is
        // complete before ODBC reads it.
        std::ofstream(dir + "/odbcinst.ini") << "[SQLite3]\nDriver=" << (lite ? lite : "") << "\n";
        // unixODBC looks for odbcinst.ini in the folder named by ODBCSYSINI and takes ODBCINI as
        // the path of this file, which is how the source GridPage becomes known.
        std::ofstream(dir + "/odbc.ini") << "[GridPage]\nDriver=SQLite3\nDatabase=" << dir << "/page.db\n";
        ::setenv("ODBCSYSINI", dir.c_str(), 1);
        ::setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);
        // CREATE TABLE would fail on a database left by an earlier run.
        std::remove((dir + "/page.db").c_str());
        std::ofstream(dir + "/make.sql", std::ios::binary)
            << mx::ToUtf8("CREATE TABLE T1 (a INTEGER NOT NULL PRIMARY KEY, b VARCHAR(10));\n"
                          "INSERT INTO T1 VALUES (1, '甲');\nINSERT INTO T1 VALUES (2, '乙');\n");
        // A fatal failure in SetUp keeps the test body from running against a missing table.
        ASSERT_EQ(std::system(("sqlite3 '" + dir + "/page.db' < '" + dir + "/make.sql'").c_str()), 0);
    }

    // Runs the frame with only the data-source page over the grid.
    void Run(std::function<void(CPropertySheet&, CPropDatabase&, HWND)> script)
    {
        t::SetDialogScript("CPropertySheet", [&](CWnd* d) {
            auto* sheet = static_cast<CPropertySheet*>(d);
            // The frame is given a single page id, so the active page must be this one.
            auto* page = dynamic_cast<CPropDatabase*>(sheet->GetActivePage());
            ASSERT_NE(page, nullptr);
            script(*sheet, *page, page->m_hWnd);
        });
        CLSID id;
        ASSERT_TRUE(mx::GuidFromString(CPropDatabase::kClsid, &id));
        mx::ui::ShowPropertyFrame(nullptr, "属性", grid.d, {id});
    }

    static std::string Sql(HWND page) { return ItemText(page, CPropDatabase::IDC_SQL); }
    // Builds the notification a control sends its parent: id in the low word, code in the high
    // word, window handle in lParam. The pump then handles messages posted in response before the
    // caller checks anything.
    static void Command(HWND page, int id, UINT code)
    {
        ::SendMessage(page, WM_COMMAND, MAKEWPARAM(id, code), LPARAM(::GetDlgItem(page, id)));
        mx::ui::PumpMessages();
    }

    std::string dir;
    gridtest::FactoryGrid grid;
};

TEST_F(PropDatabasePage, BuildsTheStatementFromTheFieldGridAndBindsTheGridOnApply)
{
    CQuadrilleCtrl& g = *grid.grid;
    Run([&](CPropertySheet& sheet, CPropDatabase& p, HWND page) {
        const HWND combo = ::GetDlgItem(page, CPropDatabase::IDC_SOURCE);
        // The list of sources is made on this notification, so it has to come before the search
        // for GridPage.
        Command(page, CPropDatabase::IDC_SOURCE, CBN_DROPDOWN);
        ASSERT_GE(::SendMessage(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("GridPage")), 0);
        ::SendMessage(combo, CB_SELECTSTRING, WPARAM(-1), LPARAM("GridPage"));
        // CB_SELECTSTRING does not notify the parent, so the selection change is sent by hand.
        Command(page, CPropDatabase::IDC_SOURCE, CBN_SELCHANGE);
        CQuadrilleCtrl& tables = *p.TableGrid();
        CQuadrilleCtrl& fields = *p.FieldGrid();
        // Row 0 is the heading, so one table makes two rows; likewise the two fields below make
        // three.
        ASSERT_EQ(tables.GetRowCount(), 2);
        EXPECT_EQ(tables.GetCellText(1, 0).str(), "T1");

        // Choosing the table lists its fields, all shown, none a key.
        tables.SetFocusToCell(1, 0);
        // The page reacts to the grid's event, so the event is raised as a user's choice would
        // raise it.
        tables.FireSelectCell(1, 0);
        ASSERT_EQ(fields.GetRowCount(), 3);
        // The columns are field name, display name, shown mark and key mark: "a", "a", "1", "0"
        // join to "aa10".
        EXPECT_EQ(fields.GetCellText(1, 0).str() + fields.GetCellText(1, 1).str() + fields.GetCellText(1, 2).str() +
                      fields.GetCellText(1, 3).str(),
                  "aa10");
        EXPECT_EQ(fields.GetFieldType(2), DATATYPE_BOOL);
        // A display name equal to the field name adds no AS.
        EXPECT_EQ(Sql(page), "SELECT a,b FROM T1");
        EXPECT_FALSE(::IsDlgButtonChecked(page, CPropDatabase::IDC_USEQUERY));

        // Edits in the field grid rebuild it.
        struct
        {
            LONG row, col;
            const char* text;
            const char* sql;
        } edits[] = {
            {1, 1, "A", "SELECT a AS A,b FROM T1"},
            {2, 2, "0", "SELECT a AS A FROM T1"},
            {2, 2, "1", "SELECT a AS A,b FROM T1"},
        };
        // The rows build on one another: the alias A from the first edit stays while b is hidden
        // and shown again.
        for (const auto& e : edits) {
            fields.SetCellText(e.row, e.col, e.text);
            // Storing the text comes first, because the statement is rebuilt from the field grid
            // when the edit is reported.
            fields.FireGridEdited(e.row, e.col, e.text);
            EXPECT_EQ(Sql(page), e.sql) << e.text;
        }
        // Moves: up on the first field and down on the last do nothing.
        fields.SetCurrentRow(1);
        Command(page, CPropDatabase::ID_FIELD_UP, BN_CLICKED);
        EXPECT_EQ(Sql(page), "SELECT a AS A,b FROM T1");
        Command(page, CPropDatabase::ID_FIELD_DOWN, BN_CLICKED);
        // The current row follows the moved field, so the next command acts on a again, now in
        // last place.
        EXPECT_EQ(fields.GetCurrentRow(), 2);
        EXPECT_EQ(Sql(page), "SELECT b,a AS A FROM T1");
        Command(page, CPropDatabase::ID_FIELD_DOWN, BN_CLICKED);
        EXPECT_EQ(Sql(page), "SELECT b,a AS A FROM T1");
        Command(page, CPropDatabase::ID_FIELD_UP, BN_CLICKED);
        EXPECT_EQ(Sql(page), "SELECT a AS A,b FROM T1");
        // Key marks do not appear in the SELECT; this one shows up in the grid's key list after
        // OK.
        fields.SetCellText(1, 3, "1");  // a is the key
        EXPECT_TRUE(t::RenderToPng(sheet.m_hWnd, OutPath("db-page.png").c_str()));
        t::Click(::GetDlgItem(sheet.m_hWnd, IDOK));
    });
    // Apply: the table and fields of the page, an empty query, a result that
    // can be changed.
    EXPECT_EQ(g.GetstrTableName().str(), "T1");
    EXPECT_EQ(g.GetstrDatabase().str(), "GridPage");
    // A statement built from the field grid is not stored as a query; the grid is bound by table
    // and fields, which leaves it editable.
    EXPECT_EQ(g.GetstrSQL().str(), "");
    ASSERT_EQ(g.m_dbSettings.keys.size(), 1u);
    EXPECT_EQ(g.m_dbSettings.keys[0].first.str(), "a");
    EXPECT_EQ(g.GetColCount(), 2);
    EXPECT_EQ(g.GetRowCount(), 2);
    // The bound grid has no heading row: row 1 is the second record and column 1 is b.
    EXPECT_EQ(g.GetCellText(1, 1).str(), "乙");
    EXPECT_FALSE(g.GetReadOnly());
}

TEST_F(PropDatabasePage, ATypedQueryIsAppliedAsTypedAndReadOnly)
{
    CQuadrilleCtrl& g = *grid.grid;
    Run([&](CPropertySheet& sheet, CPropDatabase&, HWND page) {
        const HWND combo = ::GetDlgItem(page, CPropDatabase::IDC_SOURCE);
        Command(page, CPropDatabase::IDC_SOURCE, CBN_DROPDOWN);
        ::SendMessage(combo, CB_SELECTSTRING, WPARAM(-1), LPARAM("GridPage"));
        // Here the Connect button opens the source, in place of the selection change used in the
        // test above.
        Command(page, CPropDatabase::IDC_CONNECT, BN_CLICKED);
        t::TypeText(::GetDlgItem(page, CPropDatabase::IDC_SQL), "SELECT b FROM T1 WHERE a = 2");
        // Typing in the statement box ticks the use-query mark without a click on it.
        EXPECT_TRUE(::IsDlgButtonChecked(page, CPropDatabase::IDC_USEQUERY));
        t::Click(::GetDlgItem(sheet.m_hWnd, IDOK));
    });
    EXPECT_EQ(g.GetstrSQL().str(), "SELECT b FROM T1 WHERE a = 2");
    EXPECT_EQ(g.GetRowCount(), 1);
    EXPECT_EQ(g.GetCellText(0, 0).str(), "乙");
    EXPECT_TRUE(g.GetReadOnly());
}

TEST(PropDatabaseSelect, QuotesOnlyNamesThatAreNoPlainIdentifiers)
{
    using F = std::vector<std::pair<CString, CString>>;
    // An empty display name, or one equal to the field name, gives no AS. A name with a blank or a
    // quote is quoted, and an inner quote is doubled: x"y becomes "x""y". A dotted table name is
    // treated part by part, so dbo.my t becomes dbo."my t".
    const struct
    {
        F fields;
        const char* table;
        const char* sql;
    } rows[] = {
        {{{"a", "A"}, {"b", "b"}}, "T1", "SELECT a AS A,b FROM T1"},
        {{{"a", "a"}, {"b", "b"}}, "dbo.T1", "SELECT a,b FROM dbo.T1"},
        {{{"amount", "金 额"}}, "T1", "SELECT amount AS \"金 额\" FROM T1"},
        {{{"my col", ""}, {"x\"y", "x\"y"}}, "my table", "SELECT \"my col\",\"x\"\"y\" FROM \"my table\""},
        {{{"a", "a"}}, "dbo.my t", "SELECT a FROM dbo.\"my t\""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CPropDatabase::BuildSelect(r.fields, r.table).str(), r.sql);
}

}  // namespace
