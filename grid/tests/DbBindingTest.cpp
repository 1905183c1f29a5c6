// The grid bound to a table through its connection and recordset objects, on
// a data source over SQLite and one over the test PostgreSQL server: the
// title and types a query gives, edits, appends and deletes through the
// window with the row-move check, the delete question, an update failure
// that keeps the content, typed queries read-only, and stored states that
// name a database without connecting. The table is read back with the
// engines' own command-line clients.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CellMaskEdit.h"
#include "GridDbBinding.h"
#include "GridDbObjects.h"
#include "GridDispatchSupport.h"
#include "GridEvents.h"
#include "GridPrintDlg.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "PreviewPictures.h"
#include "QuadrilleCtrl.h"
#include "QuadrilleReport.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

// A picture as the recordset takes it: a global block of its length and its
// bytes, handed over as the handle's value.
HGLOBAL PictureHandle(const std::string& bytes)
{
    HGLOBAL in = GlobalAlloc(GMEM_MOVEABLE, 4 + bytes.size());
    BYTE* p = static_cast<BYTE*>(GlobalLock(in));
    const DWORD len = DWORD(bytes.size());
    std::memcpy(p, &len, 4);
    std::memcpy(p + 4, bytes.data(), bytes.size());
    GlobalUnlock(in);
    return in;
}

VARIANT HandleValue(HGLOBAL h)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = LONG(reinterpret_cast<intptr_t>(h));
    return v;
}

namespace t = mx::ui::test;

// The pixels of a printed PDF's first page at 96 dpi that are pure blue
// (a picture's colour no text or line of the grid has); -1 when the page
// cannot be rendered.
int BluePixelsOfFirstPage(const std::string& pdf, const std::string& folder)
{
    const std::string stem = folder + "/page";
    const std::string cmd = "pdftoppm -r 96 -f 1 -l 1 '" + pdf + "' '" + stem + "'";
    if (std::system(cmd.c_str()) != 0)
        return -1;
    std::string ppm;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".ppm")
            ppm = e.path().string();
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    if (magic != "P6" || w <= 0 || h <= 0 || max != 255)
        return -1;
    std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    int blue = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        blue += rgb[i] < 40 && rgb[i + 1] < 40 && rgb[i + 2] > 215;
    return blue;
}
using gridtest::FactoryGrid;

std::string OutDir()
{
    // The case's own folder: cases of one engine may run side by side.
    const char* p = std::getenv("MX_TEST_TMP");
    std::string d = std::string(p ? p : "/tmp") + "/dbbinding";
    std::system(("mkdir -p '" + d + "'").c_str());
    return d;
}

// A value of the libpq conninfo ("host=… port=…").
std::string ConnValue(const std::string& conninfo, const std::string& key)
{
    std::istringstream in(conninfo);
    std::string word;
    while (in >> word)
        if (word.rfind(key + "=", 0) == 0)
            return word.substr(key.size() + 1);
    return "";
}

std::string Shell(const std::string& cmd)
{
    std::string out;
    if (FILE* f = ::popen(cmd.c_str(), "r")) {
        char buf[512];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        ::pclose(f);
    }
    return out;
}

struct Engine
{
    std::string name;
    std::string dsn, user;
    std::string dir;

    // Runs SQL with the engine's own client; its output rows as "a|b" lines,
    // in the system code page.
    std::string Client(const std::string& sqlGb) const
    {
        const std::string sql = mx::ToUtf8(sqlGb);
        std::ofstream(dir + "/q.sql", std::ios::binary) << sql << "\n";
        std::string cmd;
        if (name == "sqlite")
            cmd = "sqlite3 -batch '" + dir + "/grid.db' < '" + dir + "/q.sql' 2>&1";
        else
            cmd = "PGOPTIONS='-c client_min_messages=warning' psql -X -q -At -v ON_ERROR_STOP=1 '" + std::string(dbtest::PgConnInfo()) + "' -f '" +
                  dir + "/q.sql' 2>&1";
        return mx::FromUtf8(Shell(cmd));
    }
};

class DbBinding : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        e.name = GetParam();
        e.dir = OutDir() + "/" + e.name;
        std::system(("mkdir -p '" + e.dir + "'").c_str());
        const char* lite = std::getenv("MX_ODBC_DRIVER");
        const char* pg = std::getenv("MX_ODBC_PG_DRIVER");
        std::ofstream(e.dir + "/odbcinst.ini") << "[SQLite3]\nDriver=" << (lite ? lite : "") << "\n\n[PgAnsi]\nDriver="
                                               << (pg ? pg : "") << "\n";
        std::ofstream ini(e.dir + "/odbc.ini");
        ini << "[GridLite]\nDriver=SQLite3\nDatabase=" << e.dir << "/grid.db\n\n";
        const char* conninfo = dbtest::PgConnInfo();
        if (conninfo)
            ini << "[GridPg]\nDriver=PgAnsi\nServername=" << ConnValue(conninfo, "host")
                << "\nPort=" << ConnValue(conninfo, "port") << "\nDatabase=" << ConnValue(conninfo, "dbname")
                << "\nUsername=" << ConnValue(conninfo, "user") << "\n";
        ini.close();
        ::setenv("ODBCSYSINI", e.dir.c_str(), 1);
        ::setenv("ODBCINI", (e.dir + "/odbc.ini").c_str(), 1);
        if (e.name == "pg") {
            if (!conninfo)
                GTEST_SKIP() << "CORVENDA_TEST_PG not set";
            e.dsn = "GridPg";
            e.user = ConnValue(conninfo, "user");
        } else {
            std::remove((e.dir + "/grid.db").c_str());
            e.dsn = "GridLite";
        }
        const std::string made = e.Client(
            "DROP TABLE IF EXISTS gt;\n"
            "CREATE TABLE gt (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(20), amount NUMERIC(19,4), day DATE);\n"
            "INSERT INTO gt VALUES (1, '现金', 100.5, '2024-01-31');\n"
            "INSERT INTO gt VALUES (2, '银行存款', 200, '2024-02-29');\n"
            "INSERT INTO gt VALUES (3, '应收账款', 300.25, NULL);");
        ASSERT_EQ(made, "");
    }

    // The table as its client reads it: "id|name" lines by id.
    std::string Names() const { return e.Client("SELECT id, name FROM gt ORDER BY id;"); }

    // Binds g to the table gt with its four fields and the key id.
    void Bind(CQuadrilleCtrl& g)
    {
        ASSERT_TRUE(g.OpenDatabase("", e.dsn.c_str(), e.user.c_str(), "", ""));
        g.SetstrTableName("gt");
        for (const char* f : {"id", "name", "amount", "day"})
            g.DBAddField(f, f);
        g.DBAddPrimaryKey("id", "编号");
        ASSERT_TRUE(g.ExecSQL(""));
    }

    Engine e;
};

// The events of the binding as a host answers them.
struct DbHost
{
    explicit DbHost(CQuadrilleCtrl& g) : grid(g)
    {
        sink = mx::CEventSink::Create();
        sink->On(mxgrid::EV_ONDBERROR, [this](VARIANT* a, UINT) {
            errors.emplace_back(a[0].bstrVal ? a[0].bstrVal : "");
            *a[1].pboolVal = VARIANT_TRUE;
            return S_OK;
        });
        sink->On(mxgrid::EV_BEFOREDELRECORDFROMDB, [this](VARIANT* a, UINT) {
            asked.push_back(a[0].lVal);
            *a[1].pboolVal = yesDel ? VARIANT_TRUE : VARIANT_FALSE;
            *a[2].pboolVal = handleDelete ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        });
        sink->On(mxgrid::EV_DBUPDATEERRBEFORECLOSE, [this](VARIANT* a, UINT) {
            updateErrors.emplace_back(a[0].bstrVal ? a[0].bstrVal : "");
            *a[1].pboolVal = canClose ? VARIANT_TRUE : VARIANT_FALSE;
            *a[2].pboolVal = VARIANT_TRUE;
            return S_OK;
        });
        g.EventSource().Advise(sink, &cookie);
    }
    ~DbHost()
    {
        grid.EventSource().Unadvise(cookie);
        sink->Release();
    }
    CQuadrilleCtrl& grid;
    mx::CEventSink* sink;
    DWORD cookie = 0;
    std::vector<std::string> errors, updateErrors;
    std::vector<LONG> asked;
    bool yesDel = true, handleDelete = true, canClose = true;
};

// The grid in a window with the focus, as a user meets it.
struct Window
{
    explicit Window(CQuadrilleCtrl& g) : grid(g)
    {
        EXPECT_TRUE(g.CreateControlWindow(WS_VISIBLE, CRect(0, 0, 400, 240), nullptr));
        h = g.m_hWnd;
        ::SetFocus(h);
        mx::ui::PumpMessages();
    }
    ~Window()
    {
        if (::IsWindow(h))
            grid.DestroyWindow();
    }
    void Key(UINT vk)
    {
        ::SendMessage(h, WM_KEYDOWN, vk, 1);
        ::SendMessage(h, WM_KEYUP, vk, 0xC0000001);
        mx::ui::PumpMessages();
    }
    // Types text into the cell through the in-cell editor and commits it.
    void Type(LONG row, LONG col, const char* text)
    {
        grid.SetFocusToCell(row, col);
        ASSERT_TRUE(grid.EditCell(row, col));
        CCellMaskEdit* edit = grid.CellEditor();
        ASSERT_NE(edit, nullptr);
        edit->SetWindowText(text);
        ASSERT_TRUE(grid.EndEdit());
    }
    CQuadrilleCtrl& grid;
    HWND h = nullptr;
};

TEST_P(DbBinding, AQueryBuildsTheTitleFromFieldNamesAndTypesFromSqlTypes)
{
    FactoryGrid f;
    CQuadrilleCtrl& g = *f.grid;
    Bind(g);
    EXPECT_EQ(g.GetColCount(), 4);
    EXPECT_EQ(g.GetRowCount(), 3);
    EXPECT_EQ(g.GetReportHeight(false), 30);
    BOOL found = FALSE;
    const char* names[] = {"id", "name", "amount", "day"};
    LONG x = 0;
    for (LONG j = 0; j < 4; ++j) {
        SCOPED_TRACE(names[j]);
        EXPECT_EQ(g.GetGridTitleCellName(j, &found).str(), names[j]);
        EXPECT_EQ(g.GetGridTitleCellCaption(names[j]).str(), names[j]);
        LONG l = 0, tp = 0, r = 0, b = 0;
        ASSERT_TRUE(g.GetGridTitleCellPosition(names[j], &l, &tp, &r, &b));
        EXPECT_EQ(l, x);
        EXPECT_EQ(b, 30);
        EXPECT_EQ(g.GetColumnWidth(j), r - l);
        EXPECT_GE(r - l, 20);
        EXPECT_LE(r - l, 200);
        x = r;
    }
    // Key, text, money (four places), and the date column of ODBC 3 as text.
    // The SQLite driver describes NUMERIC(19,4) as a double without places.
    const SHORT money = e.name == "pg" ? DATATYPE_CURRENCY : DATATYPE_FLOAT;
    const SHORT types[] = {DATATYPE_INT, DATATYPE_STR, money, DATATYPE_STR};
    for (LONG j = 0; j < 4; ++j)
        EXPECT_EQ(g.GetFieldType(j), types[j]) << names[j];
    EXPECT_EQ(g.GetCellText(1, 1).str(), "银行存款");
    EXPECT_EQ(g.GetCellText(0, 3).str(), "2024-01-31");
    EXPECT_DOUBLE_EQ(g.GetCellNumber(2, 2), 300.25);
    EXPECT_FALSE(g.GetReadOnly());
    EXPECT_TRUE(g.GetRowSelectFlag());
    EXPECT_TRUE(g.m_bDBGridMode);

    // A second grid on the first one's ODBC handle runs queries on it.
    FactoryGrid f2;
    CQuadrilleCtrl& g2 = *f2.grid;
    ASSERT_NE(g.GetDBHandle(), 0);
    EXPECT_TRUE(g2.SetDBHandle(g.GetDBHandle()));
    EXPECT_EQ(g2.GetDBHandle(), g.GetDBHandle());
    EXPECT_TRUE(g2.ExecSQL("SELECT name FROM gt WHERE id = 3"));
    EXPECT_EQ(g2.GetRowCount(), 1);
    EXPECT_EQ(g2.GetCellText(0, 0).str(), "应收账款");

    // A third grid takes the first one's connection object.
    FactoryGrid f3;
    CQuadrilleCtrl& g3 = *f3.grid;
    IUnknown* conn = g.GetDBUnknown();
    ASSERT_NE(conn, nullptr);
    g3.SetDBUnknown(conn);
    conn->Release();
    EXPECT_TRUE(g3.ExecSQL("SELECT id FROM gt WHERE id = 2"));
    EXPECT_EQ(g3.GetCellText(0, 0).str(), "2");
    EXPECT_EQ(g.Report().cells.History(true).GetUndoCount(), 0);

    // CloseQuery leaves an empty table of the grid's own.
    EXPECT_TRUE(g.CloseQuery());
    EXPECT_EQ(g.GetRowCount(), 0);
    EXPECT_FALSE(g.m_bDBGridMode);
    g.SetRowCount(2);
    EXPECT_EQ(g.GetRowCount(), 2);
}

TEST_P(DbBinding, EditsAppendsAndDeletesGoThroughTheGridWithTheRowMoveCheck)
{
    FactoryGrid f;
    CQuadrilleCtrl& g = *f.grid;
    Bind(g);
    Window w(g);
    DbHost host(g);
    const std::string start = Names();

    // An edit is pending until the row is left; leaving it stores it.
    w.Type(0, 1, "库存现金");
    EXPECT_EQ(Names(), start);
    w.Key(VK_DOWN);
    EXPECT_EQ(g.GetCurrentRow(), 1);
    EXPECT_EQ(Names(), "1|库存现金\n2|银行存款\n3|应收账款\n");
    EXPECT_EQ(g.GetCellText(0, 1).str(), "库存现金");

    // A change the table refuses (a key taken) keeps the row; Esc drops it.
    w.Type(1, 0, "1");
    w.Key(VK_DOWN);
    EXPECT_EQ(g.GetCurrentRow(), 1);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0], "");
    w.Key(VK_ESCAPE);
    EXPECT_EQ(g.GetCellText(1, 0).str(), "2");
    EXPECT_EQ(Names(), "1|库存现金\n2|银行存款\n3|应收账款\n");

    // Down from the last row appends a record; leaving it inserts it.
    g.SetFocusToCell(2, 1);
    w.Key(VK_DOWN);
    ASSERT_EQ(g.GetRowCount(), 4);
    EXPECT_EQ(g.GetCurrentRow(), 3);
    w.Type(3, 0, "4");
    w.Type(3, 1, "预付\"账款'<");
    w.Key(VK_UP);
    EXPECT_EQ(g.GetCurrentRow(), 2);
    EXPECT_EQ(Names(), "1|库存现金\n2|银行存款\n3|应收账款\n4|预付\"账款'<\n");
    EXPECT_EQ(g.GetRowCount(), 4);

    // Delete asks the host first; a handled refusal deletes nothing and
    // shows no box.
    mx::CMessageBoxResponder boxes{[](const CString& problem) { ADD_FAILURE() << problem.str(); }};
    g.SetFocusToCell(1, 1);
    host.yesDel = false;
    w.Key(VK_DELETE);
    EXPECT_EQ(host.asked, std::vector<LONG>{1});
    EXPECT_EQ(g.GetRowCount(), 4);
    EXPECT_TRUE(boxes.Boxes().empty());
    // Unhandled, the question goes to the user: OK deletes.
    host.handleDelete = false;
    boxes.Push(IDOK);
    w.Key(VK_DELETE);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text.str(), "是否要删除记录 1 ?");
    EXPECT_EQ(boxes.Boxes()[0].caption.str(), "删除记录？");
    EXPECT_EQ(g.GetRowCount(), 3);
    EXPECT_EQ(Names(), "1|库存现金\n3|应收账款\n4|预付\"账款'<\n");
    EXPECT_EQ(g.GetCellText(1, 1).str(), "应收账款");
    // Cancel keeps the record.
    boxes.Push(IDCANCEL);
    w.Key(VK_DELETE);
    EXPECT_EQ(g.GetRowCount(), 3);
    EXPECT_EQ(Names(), "1|库存现金\n3|应收账款\n4|预付\"账款'<\n");
}

TEST_P(DbBinding, AnUpdateFailureTheHostWillNotCloseOnKeepsTheContent)
{
    FactoryGrid f;
    CQuadrilleCtrl& g = *f.grid;
    Bind(g);
    Window w(g);
    DbHost host(g);
    w.Type(2, 0, "1");  // the key of the first record
    host.canClose = false;
    EXPECT_FALSE(g.CloseQuery());
    ASSERT_EQ(host.updateErrors.size(), 1u);
    EXPECT_EQ(g.GetRowCount(), 3);
    EXPECT_TRUE(g.m_pDbBinding->IsEditing());
    EXPECT_FALSE(g.ExecSQL(""));  // another query waits for the same check
    EXPECT_EQ(g.GetRowCount(), 3);
    // Allowed to close, the edit is dropped and the table stays as it was.
    host.canClose = true;
    EXPECT_TRUE(g.CloseQuery());
    EXPECT_EQ(g.GetRowCount(), 0);
    EXPECT_EQ(Names(), "1|现金\n2|银行存款\n3|应收账款\n");
}

TEST_P(DbBinding, TypedQueriesAreReadOnlyAndAnEmptyTableGetsANewRecord)
{
    FactoryGrid f;
    CQuadrilleCtrl& g = *f.grid;
    Bind(g);
    Window w(g);
    g.SetstrTableName("gt");
    g.DBAddPrimaryKey("id", "编号");
    EXPECT_TRUE(g.ExecSQL("SELECT id, name FROM gt ORDER BY id DESC"));
    EXPECT_TRUE(g.GetReadOnly());
    EXPECT_FALSE(g.m_pDbBinding->CanUpdate());
    EXPECT_EQ(g.GetCellText(0, 1).str(), "应收账款");
    EXPECT_FALSE(g.EditCell(0, 1));
    w.Key(VK_DELETE);
    EXPECT_EQ(g.GetRowCount(), 3);
    // A query that fails shows what it has and answers FALSE.
    EXPECT_FALSE(g.ExecSQL("SELECT nothing FROM nowhere"));
    EXPECT_EQ(g.GetRowCount(), 0);

    // The chosen fields of an empty table: one new record to type into.
    e.Client("DELETE FROM gt;");
    g.SetstrTableName("gt");
    g.DBAddField("name", "名称");
    g.DBAddPrimaryKey("id", "编号");
    EXPECT_TRUE(g.ExecSQL(""));
    EXPECT_FALSE(g.GetReadOnly());
    EXPECT_EQ(g.GetColCount(), 1);  // the key is read, not shown
    EXPECT_EQ(g.GetRowCount(), 1);
    EXPECT_TRUE(g.m_pDbBinding->IsEditing());
}

TEST_P(DbBinding, AStoredStateNamingADatabaseDoesNotConnect)
{
    FactoryGrid fa, fb;
    CQuadrilleCtrl& a = *fa.grid;
    Bind(a);
    a.SetstrSQL("");  // with the database named: reconnects and runs the query again
    EXPECT_EQ(a.GetRowCount(), 3);
    std::vector<BYTE> state;
    ASSERT_TRUE(a.SaveState(state));
    CQuadrilleCtrl& b = *fb.grid;
    ASSERT_TRUE(b.LoadState(state.data(), state.size()));
    EXPECT_EQ(b.GetstrDatabase().str(), e.dsn);
    EXPECT_EQ(b.m_pDbBinding, nullptr);
    EXPECT_EQ(b.GetDBHandle(), 0);
    EXPECT_EQ(b.GetRowCount(), 0);
    EXPECT_FALSE(b.ExecSQL(""));
    b.SetstrDatabase(e.dsn.c_str());
    EXPECT_EQ(b.m_pDbBinding, nullptr);
}

// A binary column: shown as a picture column holding a block per value, its
// value fetched as a length and the bytes, and written back from a block.
TEST_P(DbBinding, BinaryValuesComeAsBlocksAndGoBackFromBlocks)
{
    const std::string type = e.name == "pg" ? "BYTEA" : "BLOB";
    e.Client("DROP TABLE IF EXISTS gb;\nCREATE TABLE gb (id INTEGER NOT NULL PRIMARY KEY, pic " + type +
             ");\nINSERT INTO gb (id) VALUES (1);");
    FactoryGrid f;
    CQuadrilleCtrl& g = *f.grid;
    ASSERT_TRUE(g.OpenDatabase("", e.dsn.c_str(), e.user.c_str(), "", ""));
    g.SetstrTableName("gb");
    g.DBAddField("id", "id");
    g.DBAddField("pic", "pic");
    g.DBAddPrimaryKey("id", "id");
    ASSERT_TRUE(g.ExecSQL(""));
    EXPECT_EQ(g.GetFieldType(1), DATATYPE_PIC);
    IGridDbRecordset* rs = g.m_pDbBinding->m_pRecordset;
    const std::string bytes("BM\0\x01\xFF binary", 12);
    HGLOBAL in = PictureHandle(bytes);
    VARIANT v = HandleValue(in);
    ASSERT_TRUE(rs->MoveTo(0));
    ASSERT_TRUE(rs->BeginEdit());
    ASSERT_TRUE(rs->SetFieldValue(1, v));
    ASSERT_TRUE(g.CloseQuery());  // the commit check stores it
    GlobalFree(in);
    ASSERT_TRUE(g.ExecSQL(""));
    ASSERT_NE(g.GetCellHandle(0, 1), nullptr);
    HGLOBAL out = nullptr;
    ASSERT_TRUE(rs->GetFieldData(1, &out));
    ASSERT_EQ(GlobalSize(out), 4 + bytes.size());
    const BYTE* q = static_cast<const BYTE*>(GlobalLock(out));
    DWORD got = 0;
    std::memcpy(&got, q, 4);
    EXPECT_EQ(got, DWORD(bytes.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(q + 4), got), bytes);
    GlobalUnlock(out);
    GlobalFree(out);
    const std::string hex = e.Client(e.name == "pg" ? "SELECT encode(pic, 'hex') FROM gb;" : "SELECT lower(hex(pic)) FROM gb;");
    EXPECT_EQ(hex, "424d0001ff2062696e617279\n");

    // The field value viewer's road: the binding hands out the block and takes
    // one back while no edit is pending; the next commit check stores it.
    mx::grid::IGridRecordBinding* b = g.m_pDbBinding;
    HGLOBAL seen = nullptr;
    ASSERT_TRUE(b->GetFieldData(1, &seen));
    ASSERT_EQ(GlobalSize(seen), 4 + bytes.size());
    GlobalFree(seen);
    const std::string next("JFIF", 4);
    HGLOBAL in2 = GlobalAlloc(GMEM_MOVEABLE, 4 + next.size());
    BYTE* p2 = static_cast<BYTE*>(GlobalLock(in2));
    const DWORD len2 = DWORD(next.size());
    std::memcpy(p2, &len2, 4);
    std::memcpy(p2 + 4, next.data(), next.size());
    GlobalUnlock(in2);
    v.lVal = LONG(reinterpret_cast<intptr_t>(in2));
    ASSERT_FALSE(b->IsEditing());
    ASSERT_TRUE(b->SetFieldValue(1, v));
    ASSERT_TRUE(g.CloseQuery());
    GlobalFree(in2);
    EXPECT_EQ(e.Client(e.name == "pg" ? "SELECT encode(pic, 'hex') FROM gb;" : "SELECT lower(hex(pic)) FROM gb;"),
              "4a464946\n");
}

// A picture column of a bound grid prints as its pictures: measuring gives
// a row the height of its picture (the recordset moved to the row and back),
// a row without one the text height.
TEST_P(DbBinding, PictureColumnsPrintTheirPicturesFromTheRecordset)
{
    const std::string type = e.name == "pg" ? "BYTEA" : "BLOB";
    e.Client("DROP TABLE IF EXISTS gp;\nCREATE TABLE gp (id INTEGER NOT NULL PRIMARY KEY, memo VARCHAR(400), pic " +
             type + ");\nINSERT INTO gp (id) VALUES (1);\nINSERT INTO gp (id) VALUES (2);");
    FactoryGrid f;
    CQuadrilleCtrl& g = *f.grid;
    ASSERT_TRUE(g.OpenDatabase("", e.dsn.c_str(), e.user.c_str(), "", ""));
    g.SetstrTableName("gp");
    g.DBAddField("id", "id");
    g.DBAddField("memo", "memo");
    g.DBAddField("pic", "pic");
    g.DBAddPrimaryKey("id", "id");
    ASSERT_TRUE(g.ExecSQL(""));
    ASSERT_EQ(g.GetFieldType(2), DATATYPE_PIC);
    // A 10 x 90 pixel BMP, all blue, into row 0.
    std::string bmp = BmpFileBytes(10, 90);
    for (size_t row = 0; row < 90; ++row)
        for (size_t x = 0; x < 10; ++x)
            bmp[54 + row * 32 + x * 3] = char(0xFF);  // rows of 30 bytes padded to 32
    IGridDbRecordset* rs = g.m_pDbBinding->m_pRecordset;
    HGLOBAL in = PictureHandle(bmp);
    VARIANT v = HandleValue(in);
    ASSERT_TRUE(rs->MoveTo(0));
    ASSERT_TRUE(rs->BeginEdit());
    ASSERT_TRUE(rs->SetFieldValue(2, v));
    ASSERT_TRUE(g.CloseQuery());
    GlobalFree(in);
    ASSERT_TRUE(g.ExecSQL(""));
    ASSERT_EQ(2, g.GetRowCount());
    ASSERT_TRUE(rs->MoveTo(1));
    g.m_bPrintPic = TRUE;
    g.m_bPrintWrap = TRUE;
    // Printed to the virtual printer's folder of this case.
    const std::string folder = (std::filesystem::temp_directory_path() / ("gridpic-" + e.name)).string();
    std::filesystem::create_directories(folder);
    setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
    EXPECT_TRUE(g.PrintGrid(FALSE, FALSE));
    unsetenv("MX_PRINT_FOLDER");
    // The printed page shows the picture itself: about its 10 x 90 pixels
    // in its colour (at 96 dpi, the screen's scale).
    std::string pdf;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".pdf")
            pdf = entry.path().string();
    ASSERT_FALSE(pdf.empty());
    const int blue = BluePixelsOfFirstPage(pdf, folder);
    EXPECT_GT(blue, 600) << "the picture drawn in its cell";
    EXPECT_LT(blue, 1200) << "clipped to its own size";
    std::filesystem::remove_all(folder);
    const std::vector<LONG>& heights = mx::grid::GridPrintDialog().View().RowHeights();
    ASSERT_EQ(2u, heights.size());
    EXPECT_EQ(90, heights[0]);  // the picture's height
    EXPECT_EQ(g.GetRowHeightPixels(), heights[1]);
    EXPECT_EQ(1, rs->GetCurrentRow()) << "the recordset back on its row";
}

INSTANTIATE_TEST_SUITE_P(Engines, DbBinding, ::testing::Values("sqlite", "pg"));

// Without a connection nothing runs; the settings lists follow their rules.
TEST(DbBindingSettings, ListsAndCallsBeforeAConnection)
{
    mx::ui::InitApplication();
    FactoryGrid f;
    CQuadrilleCtrl& g = *f.grid;
    g.SetColCount(2);
    g.SetRowCount(3);
    EXPECT_FALSE(g.ExecSQL("SELECT 1"));
    EXPECT_EQ(g.GetRowCount(), 3);
    EXPECT_EQ(g.GetDBHandle(), 0);
    EXPECT_EQ(g.GetDBUnknown(), nullptr);
    EXPECT_TRUE(g.CloseQuery());

    g.DBAddPrimaryKey(nullptr, "甲");
    g.DBAddPrimaryKey("", "乙");
    EXPECT_TRUE(g.m_dbSettings.keys.empty());
    g.DBAddPrimaryKey("k", "丙");
    g.DBAddField("a", nullptr);
    EXPECT_EQ(g.m_dbSettings.keys.size(), 1u);
    EXPECT_EQ(g.m_dbSettings.fields.size(), 1u);
    g.SetstrTableName("t");
    EXPECT_TRUE(g.m_dbSettings.keys.empty());
    EXPECT_TRUE(g.m_dbSettings.fields.empty());

    // The SQL type table, 91 to 93 and unknown codes as text.
    const struct
    {
        LONG sql;
        BOOL money;
        SHORT type;
    } rows[] = {{1, 0, DATATYPE_STR}, {-9, 0, DATATYPE_STR}, {4, 0, DATATYPE_INT}, {-6, 0, DATATYPE_INT}, {11, 0, DATATYPE_DATE}, {93, 0, DATATYPE_STR}, {91, 0, DATATYPE_STR}, {-1, 0, DATATYPE_MEMO}, {-7, 0, DATATYPE_BOOL}, {-4, 0, DATATYPE_PIC}, {3, 0, DATATYPE_FLOAT}, {3, 1, DATATYPE_CURRENCY}, {8, 1, DATATYPE_CURRENCY}, {-11, 0, DATATYPE_STR}, {0, 0, DATATYPE_STR}};
    for (const auto& r : rows)
        EXPECT_EQ(mxgrid::GridTypeOfSqlType(r.sql, r.money), r.type) << r.sql;
}

// With ask-password on, a failed connect asks for the login and tries again
// with it until the user cancels; with it off, it fails at once.
TEST(DbBindingSettings, AFailedConnectAsksForTheLoginAndRetries)
{
    mx::ui::InitApplication();
    const std::string dir = OutDir() + "/login";
    std::system(("mkdir -p '" + dir + "'").c_str());
    std::ofstream(dir + "/odbcinst.ini") << "[SQLite3]\nDriver=/nonexistent/driver.so\n";
    std::ofstream(dir + "/odbc.ini") << "[Broken]\nDriver=SQLite3\nDatabase=" << dir << "/x.db\n";
    ::setenv("ODBCSYSINI", dir.c_str(), 1);
    ::setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);
    const int kLoginDialog = 236;
    std::vector<std::string> shownUsers;
    int answers = 0;
    t::SetDialogScript(kLoginDialog, [&](CWnd* dlg) {
        char user[64] = {};
        ::GetDlgItemText(dlg->m_hWnd, 233, user, sizeof user);
        shownUsers.emplace_back(user);
        if (answers++ == 0) {
            ::SetDlgItemText(dlg->m_hWnd, 233, "second");
            ::SetDlgItemText(dlg->m_hWnd, 330, "pw");
            t::Click(::GetDlgItem(dlg->m_hWnd, IDOK));
        } else {
            t::Click(::GetDlgItem(dlg->m_hWnd, IDCANCEL));
        }
    });
    FactoryGrid f;
    CQuadrilleCtrl& g = *f.grid;
    g.m_bDbAskPwd = TRUE;
    EXPECT_FALSE(g.OpenDatabase("", "Broken", "first", "", ""));
    EXPECT_EQ(shownUsers, (std::vector<std::string>{"first", "second"}));
    IUnknown* conn = g.GetDBUnknown();
    ASSERT_NE(conn, nullptr);
    IGridDbConnection* c = nullptr;
    ASSERT_EQ(conn->QueryInterface(IID_IGridDbConnection, reinterpret_cast<void**>(&c)), S_OK);
    EXPECT_STRNE(c->GetLastErrorText(0), "");
    EXPECT_FALSE(c->IsConnected());
    c->Release();
    conn->Release();
    g.m_bDbAskPwd = FALSE;
    EXPECT_FALSE(g.OpenDatabase("", "Broken", "first", "", ""));
    EXPECT_EQ(shownUsers.size(), 2u);
    t::ClearDialogScripts();
}

// Both objects come from the component factory under their class ids.
TEST(DbBindingSettings, TheObjectsAreRegisteredUnderTheirClassIds)
{
    for (const char* id : {GRIDDB_CONNECTION_CLSID, GRIDDB_RECORDSET_CLSID}) {
        IDispatch* p = nullptr;
        ASSERT_EQ(mx::CreateComponent(id, &p), S_OK) << id;
        void* q = nullptr;
        const IID& iid = std::string(id) == GRIDDB_CONNECTION_CLSID ? IID_IGridDbConnection : IID_IGridDbRecordset;
        EXPECT_EQ(p->QueryInterface(iid, &q), S_OK);
        static_cast<IUnknown*>(q)->Release();
        p->Release();
    }
}

}  // namespace
