// Guards the local engine's connection contract on SQLite and PostgreSQL: wrong
// result shapes, lost or altered values (Chinese text, money, dates, bytes),
// statements changed by their arguments, transactions that do not undo, and
// databases created by accident.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "LocalSql.h"
#include "LocalSqlDialect.h"
#include "LockNameCases.h"
#include "MxCodePage.h"
#include "OleAuto.h"
#include "OleDateTime.h"
#include "SqlTestSupport.h"

using namespace localsql;

namespace {

using dbtest::PgServerOption;

std::string TempDir(const char* leaf) { return dbtest::TempFolder((std::string("localsql-") + leaf).c_str()); }
// PostgreSQL databases share one server, so a fixed name could meet a database that is already
// there. SQLite gets its own folder instead and keeps a fixed name.
std::string UniqueDbName() { return dbtest::UniqueName("lsqlt"); }

// Where the suite's database lives and how to remove it afterwards.
struct Target
{
    EngineKind engine;
    // db stays empty until MakeTarget fills it, and TearDown reads that emptiness as "nothing to
    // remove". options goes to Open unchanged, also for the further connections that some tests
    // open to the same database.
    std::string db, options;
};

// Builds texts and touches no database. The first Open with these options creates it, because both
// option texts carry ODBC_CREATE=1.
Target MakeTarget(EngineKind engine)
{
    // The fixed name, the folder and the extension join to <folder>/book.db. This relies on
    // TempDir: a book.db left in that folder would be opened again with its old content.
    if (engine == EngineKind::Sqlite)
        return {engine, "book", "ODBC_PATH=" + TempDir("db") + ";ODBC_EXT=.db;ODBC_CREATE=1"};
    return {engine, UniqueDbName(), PgServerOption() + ";ODBC_CREATE=1"};
}

// Removes the PostgreSQL database. For SQLite it does nothing, so the file stays in its temporary
// folder.
void DropTarget(const Target& t)
{
    if (t.engine == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(t.db);
}


using dbtest::VBool;
using dbtest::VDate;
using dbtest::VI4;
using dbtest::VNull;
using dbtest::VR8;
using dbtest::VText;

constexpr SHORT ODBC_VARCHAR_CODE = 12;

// Nine characters that take 27 bytes in UTF-8, so a length of 9 shows that the engine counts
// characters and not bytes.
const char kChinese[] = "会计凭证：中文测试";
// The leading zero byte would end the value at once if it were handled as a C string. Getting five
// bytes back shows that the length travels with the data.
const unsigned char kBytes[] = {0x00, 0x27, 0xFF, 0x5C, 0x41};

// The order is part of the tests: AddRow fills its values by position, and the field-info test
// looks columns up by index. A size is given for the text column; the other kinds pass 0.
const ColumnDesc kBookCols[] = {
    {"lId", ColKind::Integer, 0},
    {"sName", ColKind::Text, 40},
    {"bFlag", ColKind::Flag, 0},
    {"mJe", ColKind::Money, 0},
    {"fRate", ColKind::Double, 0},
    {"dtDate", ColKind::Date, 0},
    {"byData", ColKind::Binary, 0},
};
// Follows the array, but the value list in AddRow is written by hand. A new column needs a value
// there too.
constexpr int kBookColCount = sizeof(kBookCols) / sizeof(kBookCols[0]);

// Runs its cases once per engine, each with a new Book table and an open connection in db. A case
// stopped in SetUp still passes through TearDown, so the cleanup has to cope with a half-built
// state.
class LocalSqlEngineTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        // Assigned after the PostgreSQL check, so a case that stops there reaches TearDown with an
        // empty target.db and nothing is dropped.
        target = MakeTarget(GetParam());
        ASSERT_EQ(0, db.Open(target.db.c_str(), "", "", target.options.c_str())) << db.GetErrorInfo();
        // Guards the test parameter itself: if the options led to the wrong engine, both runs
        // could pass while testing the same one.
        ASSERT_EQ(GetParam(), db.GetEngineKind());
        ASSERT_EQ(0, db.ExecuteSQL(CreateTableSQL(GetParam(), "Book", kBookCols, kBookColCount).c_str()))
            << db.GetErrorInfo();
    }

    void TearDown() override
    {
        // The connection goes first, since PostgreSQL refuses a plain DROP DATABASE while a
        // session is still connected to it.
        db.Close();
        if (!target.db.empty())
            DropTarget(target);
    }

    // Inserts one full row of Book.
    int AddRow(LONG id, const char* name, bool flag, double money, DATE date, bool withBytes = true)
    {
        // Values stand in kBookCols order. fRate is fixed at 0.125, which a double holds exactly,
        // so its text can be compared literally. The last value starts as NULL and is replaced
        // below when bytes are wanted.
        tagVARIANT v[kBookColCount] = {VI4(id), VText(name), VBool(flag), VR8(money), VR8(0.125), VDate(date), VNull()};
        SAFEARRAY* bytes = nullptr;
        if (withBytes) {
            bytes = SafeArrayCreateVector(VT_UI1, 0, sizeof kBytes);
            std::memcpy(bytes->pvData, kBytes, sizeof kBytes);
            // Binary data uses this interface's own form: the type is VT_BYREF | VT_UI1 while
            // parray holds the SAFEARRAY. It is not OLE's usual VT_ARRAY | VT_UI1. The variant
            // results are read back in the same form.
            v[6].vt = VT_BYREF | VT_UI1;
            v[6].parray = bytes;
        }
        // AddNew receives pointers and no field names, so values reach columns by position,
        // starting at the first one.
        const tagVARIANT* p[kBookColCount];
        for (int i = 0; i < kBookColCount; ++i)
            p[i] = &v[i];
        // The result is kept so that the byte array, which belongs to this method, is destroyed
        // whether the insert worked or not.
        const int rc = db.AddNew("Book", p, kBookColCount);
        if (bytes)
            SafeArrayDestroy(bytes);
        return rc;
    }

    // Returns the number of Book rows that match a condition, or -1 when the query fails, so a
    // failure cannot pass for an expected count. The condition is pasted in as SQL and may not be
    // empty; callers write "1 = 1" for the whole table.
    int Count(const char* where)
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const std::string sql = std::string("SELECT COUNT(*) FROM Book WHERE ") + where;
        if (db.GetData(sql.c_str(), cells, cols, rows) != 0 || rows != 1)
            return -1;
        // COUNT(*) gives a number even for an empty table, so the cell is not NULL here.
        const int n = std::atoi(cells[0]);
        db.ReleaseBuffer(cells, cols, rows);
        return n;
    }

    Target target;
    // Results have to go back to the object that produced them, so blocks read through db are
    // released through db.
    CSQLDB db;
};

// A DATE counts days in a double, with the time of day as the fraction. The odd time shows whether
// seconds survive, and kDate - 1 is the same time one day earlier.
const DATE kDate = COleDateTime(2003, 1, 5, 10, 20, 30).m_dt;

TEST_P(LocalSqlEngineTest, StringTableKeepsEveryKindOfValue)
{
    // 1.23455 and -0.00005 both lie on a half at the fifth decimal place. Rounding away from zero
    // gives 1.2346 and -0.0001; cutting off would give 1.2345 and zero.
    ASSERT_EQ(0, AddRow(1, kChinese, true, 1.23455, kDate)) << db.GetErrorInfo();
    ASSERT_EQ(0, AddRow(2, "", false, -0.00005, kDate, false)) << db.GetErrorInfo();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, db.GetData("SELECT lId, sName, bFlag, mJe, fRate, dtDate, byData, length(sName) FROM Book ORDER BY lId",
                            cells, cols, rows));
    // The shape is asserted before the cells are read, because the indexes below reach cell 14 and
    // need two rows of eight.
    ASSERT_EQ(8, cols);
    ASSERT_EQ(2, rows);
    // Cells lie row by row, so the index is row * 8 + column: cell 11 is row 1, column 3, the
    // money of the second record. Cell 9 is an empty text, which must stay "" and not turn into a
    // NULL cell.
    struct
    {
        int cell;
        const char* want;
    } expect[] = {
        {0, "1"},
        {1, kChinese},
        {2, "1"},
        {3, "1.2346"},
        {4, "0.125"},
        {5, "2003-01-05 10:20:30"},
        {6, "0027FF5C41"},
        {7, "9"},
        {8, "2"},
        {9, ""},
        {10, "0"},
        {11, "-0.0001"},
    };
    for (const auto& e : expect) {
        ASSERT_NE(nullptr, cells[e.cell]) << "cell " << e.cell;
        EXPECT_STREQ(e.want, cells[e.cell]) << "cell " << e.cell;
    }
    // Row 1, column 6 is byData of the second record, which AddRow stored as NULL because
    // withBytes was false.
    EXPECT_EQ(nullptr, cells[8 + 6]) << "a NULL value is a NULL cell";
    db.ReleaseBuffer(cells, cols, rows);
}

// A money cell reads as its value rounded half away from zero to four
// places (by its 15-digit decimal text) in fixed notation, a zero never
// signed, on both sides of the 10^11 where the rounding changes its road.
TEST_P(LocalSqlEngineTest, MoneyCellsReadAsTheirFourPlaceText)
{
    // 99999999999.9999 uses all 15 significant digits, eleven before the point and four after.
    // -123456789012.34567 has twelve before the point, so 15 digits would stop at three places,
    // yet the fourth is expected: .3457. -0.00004 rounds to zero and loses its sign.
    const struct
    {
        double value;
        const char* want;
    } cases[] = {
        {0, "0.0000"},
        {12.5, "12.5000"},
        {-0.00004, "0.0000"},
        {0.00005, "0.0001"},
        {1.00005, "1.0001"},
        {-1234567.891, "-1234567.8910"},
        {99999999999.9999, "99999999999.9999"},
        {-123456789012.34567, "-123456789012.3457"},
    };
    int id = 0;
    // Ids are handed out from 1 in array order, so ORDER BY lId brings row r back to cases[r].
    for (const auto& c : cases)
        ASSERT_EQ(0, AddRow(++id, "", false, c.value, kDate, false)) << db.GetErrorInfo();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, db.GetData("SELECT mJe FROM Book ORDER BY lId", cells, cols, rows));
    ASSERT_EQ(id, rows);
    for (int r = 0; r < rows; ++r)
        EXPECT_STREQ(cases[r].want, cells[r]) << cases[r].value;
    db.ReleaseBuffer(cells, cols, rows);
}

// Reads one record, so the cell index equals the column index. sName is selected twice to see
// whether two cells share one text buffer.
TEST_P(LocalSqlEngineTest, VariantTableUsesTheContractKinds)
{
    // 99.99995 carries through every digit when rounded to four places and must come back as 100.
    ASSERT_EQ(0, AddRow(7, kChinese, true, 99.99995, kDate)) << db.GetErrorInfo();
    tagVARIANT** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, db.GetData("SELECT lId, sName, bFlag, mJe, fRate, dtDate, byData, sName FROM Book", cells, cols, rows));
    ASSERT_EQ(1, rows);
    ASSERT_EQ(8, cols);
    EXPECT_EQ(VT_I4, cells[0]->vt);
    EXPECT_EQ(7, cells[0]->lVal);
    // Text arrives as VT_BYREF | VT_I1 with the characters behind pcVal, not as a BSTR.
    EXPECT_EQ(VT_BYREF | VT_I1, cells[1]->vt);
    EXPECT_STREQ(kChinese, cells[1]->pcVal);
    EXPECT_EQ(VT_I2, cells[2]->vt) << "a flag column";
    // OLE's own true is -1, so the value has to be converted on its way in. SQL conditions such as
    // bFlag = 1 depend on that.
    EXPECT_EQ(1, cells[2]->iVal) << "VT_BOOL true is stored as 1";
    EXPECT_EQ(VT_R8, cells[3]->vt);
    EXPECT_DOUBLE_EQ(100.0, cells[3]->dblVal) << "money rounded to 4 places";
    EXPECT_EQ(VT_R8, cells[4]->vt);
    EXPECT_EQ(VT_DATE, cells[5]->vt);
    // The tolerance of 1e-6 day is about 0.09 seconds. It forgives conversion noise but not a lost
    // second, which is about 1.2e-5 day.
    EXPECT_NEAR(kDate, cells[5]->date, 1e-6);
    // Asserted rather than expected, since the lines below read through parray, which has meaning
    // for this type alone.
    ASSERT_EQ(VT_BYREF | VT_UI1, cells[6]->vt);
    ASSERT_NE(nullptr, cells[6]->parray);
    EXPECT_EQ(0, cells[6]->parray->rgsabound[0].lLbound);
    ASSERT_EQ(sizeof kBytes, cells[6]->parray->rgsabound[0].cElements);
    EXPECT_EQ(0, std::memcmp(kBytes, cells[6]->parray->pvData, sizeof kBytes));
    EXPECT_NE(cells[1]->pcVal, cells[7]->pcVal) << "each text cell owns its text";
    db.ReleaseBuffer(cells, cols, rows);
}

// In SQLite an expression such as MAX(dtDate) has no declared column type, unlike a plain column.
// The result must still come back as a date, a number or a text of the right kind.
TEST_P(LocalSqlEngineTest, ExpressionResultsKeepTheirKinds)
{
    ASSERT_EQ(0, AddRow(1, "a", false, 0.1, kDate));
    // One day earlier than the first row, so MAX has to pick the first row's date.
    ASSERT_EQ(0, AddRow(2, "b", false, 0.2, kDate - 1));
    tagVARIANT** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, db.GetData("SELECT MAX(dtDate), SUM(mJe), COUNT(*), MIN(sName) FROM Book", cells, cols, rows));
    ASSERT_EQ(1, rows);
    EXPECT_EQ(VT_DATE, cells[0]->vt);
    EXPECT_NEAR(kDate, cells[0]->date, 1e-6);
    EXPECT_EQ(VT_R8, cells[1]->vt);
    EXPECT_NEAR(0.3, cells[1]->dblVal, 1e-9);
    // Either numeric kind is accepted for a count; the value itself is checked below in the text
    // form.
    ASSERT_TRUE(cells[2]->vt == VT_I4 || cells[2]->vt == VT_R8);
    EXPECT_EQ(VT_BYREF | VT_I1, cells[3]->vt);
    db.ReleaseBuffer(cells, cols, rows);

    char** text = nullptr;
    ASSERT_EQ(0, db.GetData("SELECT SUM(mJe), COUNT(*) FROM Book", text, cols, rows));
    EXPECT_NEAR(0.3, std::atof(text[0]), 1e-9);
    // Added as doubles, 0.1 + 0.2 prints as 0.30000000000000004 at full precision. The run of
    // zeros would betray such a text even though the numeric check above accepts it.
    EXPECT_EQ(std::string::npos, std::string(text[0]).find("0000000000")) << text[0];
    EXPECT_STREQ("2", text[1]);
    db.ReleaseBuffer(text, cols, rows);
}

// MX_MONEYSUM: exact where a double sum drifts, NULL for no value, the same
// text on both engines; calls in any letter case and with nested brackets
// are summed, the name inside a quoted text or a quoted name is not; a sum
// beyond 64 bits is an error.
TEST_P(LocalSqlEngineTest, MoneySumIsExactAndTheSameOnBothEngines)
{
    // Five values of 98765432109.8765: added as doubles they end a
    // ten-thousandth short (493827160549.3824).
    const char* const kRows[] = {
        "1, 'big', 98765432109.8765",
        "2, 'big', 98765432109.8765",
        "3, 'big', 98765432109.8765",
        "4, 'big', 98765432109.8765",
        "5, 'big', 98765432109.8765",
        "6, 'none', NULL",
        "7, 'none', NULL",
        "8, 'small', 0.1",
        "9, 'small', 0.2",
        "10, 'small', -0.0001",
    };
    // Rows go in as SQL text and not through AddRow, so the decimal literals reach the engine
    // without passing through a double, and mJe can be NULL.
    for (const char* row : kRows)
        ASSERT_EQ(0, db.ExecuteSQL((std::string("INSERT INTO Book (lId, sName, mJe) VALUES (") + row + ")").c_str()))
            << db.GetErrorInfo();

    // Sums come back as whole ten-thousandths. For 'big', 5 * 98765432109.8765 =
    // 493827160549.3825, hence 4938271605493825. For 'small', 0.1 + 0.2 - 0.0001 = 0.2999 gives
    // 2999, and (mJe + 1) * 2 gives 2.2 + 2.4 + 1.9998 = 6.5998, hence 65998. The ids 8 + 9 + 10 =
    // 27 give 270000.
    const struct
    {
        const char* sql;
        std::vector<const char*> cells;  // row-major; nullptr for NULL
    } kCases[] = {
        {"SELECT MX_MONEYSUM(mJe) FROM Book WHERE sName = 'big'", {"4938271605493825"}},
        {"SELECT sName, mx_moneysum(mJe), Mx_MoneySum((mJe + 1) * 2), MX_MONEYSUM(lId) FROM Book GROUP BY sName "
         "ORDER BY sName",
         {"big", "4938271605493825", "9876543211087650", "150000", "none", nullptr, nullptr, "130000", "small", "2999",
          "65998", "270000"}},
        {"SELECT 'MX_MONEYSUM(mJe)' AS \"MX_MONEYSUM(mJe)\", COUNT(*) FROM Book WHERE sName <> 'mx_moneysum('",
         {"MX_MONEYSUM(mJe)", "10"}},
        {"SELECT MX_MONEYSUM(mJe) FROM Book WHERE lId > 100", {nullptr}},
    };
    for (const auto& c : kCases) {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        ASSERT_EQ(0, db.GetData(c.sql, cells, cols, rows)) << c.sql << ": " << db.GetErrorInfo();
        std::vector<std::string> got, want;
        // NULL cells become a marker text, so one vector comparison covers the values, the NULLs
        // and the number of cells.
        for (int i = 0; i < cols * rows; ++i)
            got.push_back(cells[i] ? cells[i] : "(null)");
        for (const char* w : c.cells)
            want.push_back(w ? w : "(null)");
        EXPECT_EQ(want, got) << c.sql;
        db.ReleaseBuffer(cells, cols, rows);
    }

    // A statement, not only a query, and the name as a column's.
    ASSERT_EQ(0, db.ExecuteSQL("INSERT INTO Book (lId, sName, mJe) SELECT 11, 'MX_MONEYSUM(', MX_MONEYSUM(mJe) / 10000.0 "
                               "FROM Book WHERE sName = 'small'"))
        << db.GetErrorInfo();
    // The sum 2999 divided by 10000.0 is 0.2999. The decimal divisor matters, because 2999 / 10000
    // in whole numbers would be 0. The name check shows that the function name inside the quoted
    // text was stored unchanged.
    EXPECT_EQ(1, Count("lId = 11 AND sName = 'MX_MONEYSUM(' AND mJe = 0.2999"));

    char** cells = nullptr;
    int cols = 0, rows = 0;
    // One value is already too large: 98765432109.8765 * 100000000 is about 9.9e18, or 9.9e22 in
    // ten-thousandths, while a signed 64-bit number ends near 9.2e18.
    EXPECT_NE(0, db.GetData("SELECT MX_MONEYSUM(mJe * 100000000) FROM Book WHERE sName = 'big'", cells, cols, rows))
        << "a sum beyond 64 bits is an error";
}

TEST_P(LocalSqlEngineTest, EmptyResultsHaveTheContractShapes)
{
    // The outputs start with impossible values, so a call that returns success without setting
    // them is noticed.
    char** cells = reinterpret_cast<char**>(1);
    int cols = -1, rows = -1;
    ASSERT_EQ(0, db.GetData("SELECT lId, sName FROM Book", cells, cols, rows));
    EXPECT_EQ(nullptr, cells);
    EXPECT_EQ(0, rows);
    // The column count is reported even though there are no rows and no cell block.
    EXPECT_EQ(2, cols);

    tagVARIANT** vcells = reinterpret_cast<tagVARIANT**>(1);
    ASSERT_EQ(0, db.GetData("SELECT lId FROM Book", vcells, cols, rows));
    EXPECT_EQ(nullptr, vcells);
    EXPECT_EQ(0, rows);

    char** line = reinterpret_cast<char**>(1);
    int count = -1;
    ASSERT_EQ(0, db.GetLineData("SELECT lId FROM Book", line, count));
    EXPECT_EQ(nullptr, line);
    // Here count is the number of columns in the line. Without a row it is 0, unlike the column
    // count of GetData above.
    EXPECT_EQ(0, count);
    tagVARIANT** vline = reinterpret_cast<tagVARIANT**>(1);
    ASSERT_EQ(0, db.GetLineData("SELECT lId FROM Book", vline, count));
    EXPECT_EQ(nullptr, vline);
    EXPECT_EQ(0, count);

    // Titles come even without rows.
    ASSERT_EQ(0, db.GetDataWithTitle("SELECT lId, sName FROM Book", cells, cols, rows));
    // The titles form row 0 and are counted in rows, so an empty table gives one row here.
    ASSERT_EQ(1, rows);
    ASSERT_EQ(2, cols);
    // Compared without case, because PostgreSQL folds unquoted names to lower case.
    EXPECT_EQ(0, mx::CompareNoCase("lId", cells[0]));
    EXPECT_EQ(0, mx::CompareNoCase("sName", cells[1]));
    db.ReleaseBuffer(cells, cols, rows);
}

TEST_P(LocalSqlEngineTest, LineTitledPagedAndBinaryForms)
{
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(0, AddRow(i, "x", false, i, kDate)) << db.GetErrorInfo();

    char** line = nullptr;
    int count = 0;
    // A line is the first row of the result. The descending order makes that row 5, so taking the
    // last row by mistake would show up as 1.
    ASSERT_EQ(0, db.GetLineData("SELECT lId, sName FROM Book ORDER BY lId DESC", line, count));
    ASSERT_EQ(2, count);
    EXPECT_STREQ("5", line[0]);
    // A line is handed back as a table of one row, with its count in the place of the column
    // number.
    db.ReleaseBuffer(line, count, 1);

    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, db.GetDataWithTitle("SELECT lId FROM Book ORDER BY lId", cells, cols, rows));
    // Five records and the title row. With one column, cells[0] is the title and cells[1] the
    // first record.
    ASSERT_EQ(6, rows);
    EXPECT_STREQ("1", cells[1]);
    db.ReleaseBuffer(cells, cols, rows);

    int total = 0;
    // The last two arguments are the number of rows to skip and the number to return: skipping 1
    // and taking 3 gives ids 2, 3 and 4. Reading the 1 as a page number would start elsewhere.
    // total still counts all five rows.
    ASSERT_EQ(0, db.GetData("SELECT lId FROM Book ORDER BY lId", cells, cols, rows, total, 1, 3));
    EXPECT_EQ(5, total);
    ASSERT_EQ(3, rows);
    EXPECT_STREQ("2", cells[0]);
    EXPECT_STREQ("4", cells[2]);
    db.ReleaseBuffer(cells, cols, rows);
    // A start beyond the last row is no error; it gives the same null block and zero rows as an
    // empty table.
    ASSERT_EQ(0, db.GetData("SELECT lId FROM Book", cells, cols, rows, total, 9, 3));
    EXPECT_EQ(nullptr, cells);
    EXPECT_EQ(0, rows);

    ASSERT_EQ(0, db.ExecuteSQL("UPDATE Book SET byData = NULL WHERE lId = 2"));
    int* bin = nullptr;
    int binCount = 0;
    // This form also returns the indexes of the binary columns. The only one here is column 1, so
    // bin holds a single 1.
    ASSERT_EQ(0, db.GetData("SELECT lId, byData FROM Book ORDER BY lId", cells, cols, rows, bin, binCount));
    ASSERT_EQ(5, rows);
    ASSERT_EQ(1, binCount);
    EXPECT_EQ(1, bin[0]);
    // A binary cell starts with its length as a LONG, followed by the raw bytes. The length is
    // copied out with memcpy, so the cell's alignment does not matter.
    LONG len = 0;
    std::memcpy(&len, cells[1], sizeof len);
    ASSERT_EQ(static_cast<LONG>(sizeof kBytes), len);
    EXPECT_EQ(0, std::memcmp(kBytes, cells[1] + sizeof len, sizeof kBytes));
    EXPECT_EQ(nullptr, cells[3]) << "a NULL binary cell";
    EXPECT_STREQ("1", cells[0]);
    // The index list belongs to the result too and goes back in the same call.
    db.ReleaseBuffer(cells, cols, rows, bin, binCount);
    // Without the binary form a blob reads as its hexadecimal text, on every
    // page; a NULL blob is a null cell.
    ASSERT_EQ(0, db.GetData("SELECT lId, byData FROM Book ORDER BY lId", cells, cols, rows));
    ASSERT_EQ(5, rows);
    EXPECT_STREQ("0027FF5C41", cells[1]);
    EXPECT_EQ(nullptr, cells[3]);
    // Row 4, column 1 of a two-column result: the last record, well after the NULL blob in row 1.
    EXPECT_STREQ("0027FF5C41", cells[9]);
    db.ReleaseBuffer(cells, cols, rows);
    // Skips one row and takes two, so the page holds records 2 and 3. It begins with the NULL
    // blob, since byData is now the first column.
    ASSERT_EQ(0, db.GetData("SELECT byData, lId FROM Book ORDER BY lId", cells, cols, rows, total, 1, 2));
    ASSERT_EQ(2, rows);
    EXPECT_EQ(nullptr, cells[0]);
    EXPECT_STREQ("2", cells[1]);
    EXPECT_STREQ("0027FF5C41", cells[2]);
    EXPECT_STREQ("3", cells[3]);
    db.ReleaseBuffer(cells, cols, rows);
}

TEST_P(LocalSqlEngineTest, WritesBuildTheirStatementsFromArguments)
{
    ASSERT_EQ(0, AddRow(1, "a", false, 1, kDate));
    ASSERT_EQ(0, AddRow(2, "b", false, 2, kDate));

    tagVARIANT name = VText("改名"), money = VR8(10.5);
    const tagVARIANT* values[] = {&name, &money};
    const char* fields[] = {"sName", "mJe"};
    // Values and field names are parallel arrays of the given length. The condition limits the
    // change to one row, and the count of 1 below would fail if both rows had been changed.
    ASSERT_EQ(0, db.Edit("Book", "lId = 2", values, fields, 2)) << db.GetErrorInfo();
    EXPECT_EQ(1, Count("sName = '改名' AND mJe = 10.5"));

    // The last argument is a piece of SQL, not a value, so it can refer to the old content: mJe
    // goes from 1 to 1 + 1 = 2.
    ASSERT_EQ(0, db.EditBySQL("Book", "lId = 1", "mJe = mJe + 1, bFlag = 1"));
    EXPECT_EQ(1, Count("lId = 1 AND mJe = 2 AND bFlag = 1"));

    ASSERT_EQ(0, db.Delete("Book", "lId = 1"));
    EXPECT_EQ(1, Count("1 = 1"));

    // A batch of several statements.
    ASSERT_EQ(0, db.ExecuteSQL("INSERT INTO Book (lId, sName) VALUES (10, 'p'); INSERT INTO Book (lId, sName) VALUES (11, 'q');"))
        << db.GetErrorInfo();
    EXPECT_EQ(2, Count("lId >= 10"));
    // An empty condition means the whole table, so a caller whose condition comes out empty
    // deletes every row.
    ASSERT_EQ(0, db.Delete("Book", ""));
    EXPECT_EQ(0, Count("1 = 1"));

    // Bad arguments are refused before they reach the engine.
    const char* badFields[] = {"sName = 'x' --"};
    // The calls run while this array is being initialised, before the loop looks at the codes. The
    // third claims 99 values while the array holds two pointers, so it has to be refused on the
    // number alone, before the values are read.
    struct
    {
        const char* what;
        int rc;
    } bad[] = {
        {"table", db.AddNew("Book; DROP TABLE Book", values, 2)},
        {"field", db.Edit("Book", "", values, badFields, 1)},
        {"too many values", db.AddNew("Book", values, 99)},
        {"empty SQL", db.ExecuteSQL("  ")},
    };
    for (const auto& b : bad)
        EXPECT_EQ(LSQL_E_ARG, b.rc) << b.what;
    // Shows that the DROP TABLE hidden in the table name did not run.
    EXPECT_TRUE(TableExists(db, "Book"));
}

TEST_P(LocalSqlEngineTest, AddNewSkipIdLeavesTheIdentityToTheEngine)
{
    const ColumnDesc cols[] = {{"lId", ColKind::Identity, 0}, {"sName", ColKind::Text, 20}};
    ASSERT_EQ(0, db.ExecuteSQL(CreateTableSQL(GetParam(), "Seq", cols, 2).c_str())) << db.GetErrorInfo();
    tagVARIANT a = VText("first"), b = VText("second");
    const tagVARIANT* pa[] = {&a};
    const tagVARIANT* pb[] = {&b};
    // The value list leaves out the identity column, so its first entry goes to sName.
    ASSERT_EQ(0, db.AddNewSkipID("Seq", pa, 1)) << db.GetErrorInfo();
    ASSERT_EQ(0, db.AddNewSkipID("Seq", pb, 1)) << db.GetErrorInfo();
    char** cells = nullptr;
    int c = 0, r = 0;
    ASSERT_EQ(0, db.GetData("SELECT lId, sName FROM Seq ORDER BY lId", cells, c, r));
    ASSERT_EQ(2, r);
    // The ids must be positive and rising, but no exact numbers are demanded of the engine.
    // cells[2] is the id in the second row.
    EXPECT_LT(0, std::atoi(cells[0]));
    EXPECT_LT(std::atoi(cells[0]), std::atoi(cells[2]));
    EXPECT_STREQ("second", cells[3]);
    db.ReleaseBuffer(cells, c, r);
}

TEST_P(LocalSqlEngineTest, NamesAndTextsCompareWithoutCase)
{
    ASSERT_EQ(0, AddRow(1, "UnRegMain", false, 0, kDate));
    // The equality, LIKE and IN conditions run inside the engine, so ignoring case has to come
    // from the column definition: COLLATE NOCASE on SQLite and citext on PostgreSQL.
    EXPECT_EQ(1, Count("sName = 'UnregMain'"));
    EXPECT_EQ(1, Count("sName LIKE 'unreg%'"));
    EXPECT_EQ(1, Count("SNAME IN ('UNREGMAIN')"));
    EXPECT_TRUE(TableExists(db, "BOOK"));
    EXPECT_TRUE(TableExists(db, "book"));
    EXPECT_FALSE(TableExists(db, "Nobook"));
    EXPECT_TRUE(ColumnExists(db, "book", "MJE"));
    EXPECT_FALSE(ColumnExists(db, "book", "mMissing"));

    char** names = nullptr;
    int count = 0;
    ASSERT_EQ(0, db.GetTableInfo(names, count));
    // Just the one table made in SetUp is listed; the engine's own catalog tables must not appear.
    ASSERT_EQ(1, count);
    EXPECT_EQ(0, mx::CompareNoCase("Book", names[0]));
    db.ReleaseBuffer(names, count, 1);

    // Codes sort in byte order.
    ASSERT_EQ(0, db.ExecuteSQL("UPDATE Book SET sName = '1002'"));
    // A code that is the beginning of another sorts first: "10", then "1001", then "1002". The
    // rows go in as 1002, 10, 1001, so insertion order would give a different result.
    ASSERT_EQ(0, AddRow(2, "10", false, 0, kDate));
    ASSERT_EQ(0, AddRow(3, "1001", false, 0, kDate));
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, db.GetData("SELECT sName FROM Book ORDER BY sName", cells, cols, rows));
    ASSERT_EQ(3, rows);
    EXPECT_STREQ("10", cells[0]);
    EXPECT_STREQ("1001", cells[1]);
    EXPECT_STREQ("1002", cells[2]);
    db.ReleaseBuffer(cells, cols, rows);
}

TEST_P(LocalSqlEngineTest, QuotedHostileTextStaysAValue)
{
    // The backslash entries check that a backslash is an ordinary character in a literal: \' has
    // to be stored as two characters. An engine that took it for an escape would end the literal
    // in the wrong place.
    const char* hostile[] = {"'; DROP TABLE Book; --", "O'Brien", "''", "\\'", "含'引号", "back\\slash"};
    LONG id = 1;
    for (const char* h : hostile) {
        const std::string sql = "INSERT INTO Book (lId, sName) VALUES (" + std::to_string(id++) + ", " + QuoteText(h) + ")";
        ASSERT_EQ(0, db.ExecuteSQL(sql.c_str())) << h << ": " << db.GetErrorInfo();
        // Uses the same quoting in a condition, so the stored value and the compared value must
        // agree, and exactly one row may match.
        EXPECT_EQ(1, Count(("sName = " + QuoteText(h)).c_str())) << h;
    }
    EXPECT_TRUE(TableExists(db, "Book"));
    EXPECT_EQ(6, Count("1 = 1"));
}

TEST_P(LocalSqlEngineTest, FieldInfoDescribesTablesAndSelects)
{
    tag_DB_FIELD_INFO* fields = nullptr;
    int count = 0;
    // The first argument may be a table name or, as further down, a SELECT. Columns come in table
    // order.
    ASSERT_EQ(0, db.GetFieldInfo("Book", fields, count)) << db.GetErrorInfo();
    ASSERT_EQ(kBookColCount, count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(0, mx::CompareNoCase(kBookCols[i].name, fields[i].lpszName)) << i;
    // Pairs of a column index in kBookCols and the expected type code. Column 1, the text, is
    // checked separately below together with its length.
    struct
    {
        int col;
        SHORT type;
    } types[] = {{0, 4}, {2, 5}, {3, 2}, {4, 8}, {5, 93}, {6, -4}};
    for (const auto& t : types)
        EXPECT_EQ(t.type, fields[t.col].nType) << fields[t.col].lpszName;
    EXPECT_EQ(4, fields[3].lAttr2) << "money scale";
    EXPECT_EQ(ODBC_VARCHAR_CODE, fields[1].nType);
    EXPECT_EQ(40, fields[1].lWidth) << "text length";
    EXPECT_EQ(1, fields[1].lAttr3) << "nullable";
    // Releasing also sets the caller's pointer to null, so the second release below passes a null
    // pointer.
    EXPECT_EQ(0, db.ReleaseFieldInfo(fields, count));
    EXPECT_EQ(nullptr, fields);
    EXPECT_EQ(0, db.ReleaseFieldInfo(fields, 0)) << "NULL is accepted";

    ASSERT_EQ(0, db.GetFieldInfo("SELECT sName AS s, lId FROM Book", fields, count));
    ASSERT_EQ(2, count);
    // The alias is reported and not the name of the column behind it.
    EXPECT_STREQ("s", fields[0].lpszName);
    db.ReleaseFieldInfo(fields, count);

    // An unknown table gives a negative code and a null pointer, so there is nothing to release.
    EXPECT_GT(0, db.GetFieldInfo("NoSuchTable", fields, count));
    EXPECT_EQ(nullptr, fields);
}

TEST_P(LocalSqlEngineTest, TableSqlIsBoundedTo65535Bytes)
{
    // GetTableSQL is told no buffer size, so a caller must provide 65536 bytes: up to 65535
    // characters and the closing zero. The 16 extra bytes are a guard area filled with 'Z'.
    char* out = new char[65536 + 16];
    std::memset(out, 'Z', 65536 + 16);
    ASSERT_EQ(0, db.GetTableSQL("book", out));
    EXPECT_NE(std::string::npos, mx::FindTextNoCase(out, "mJe"));

    std::vector<ColumnDesc> wide;
    std::vector<std::string> names;
    for (int i = 0; i < 1200; ++i)
        names.push_back("lAVeryLongColumnNameThatFillsTheDefinition_" + std::to_string(i));
    // ColumnDesc keeps a bare pointer to the name. The names vector is therefore complete before
    // the first pointer is taken; adding to it later could move the strings and leave the pointers
    // dangling.
    for (const std::string& n : names)
        wide.push_back({n.c_str(), ColKind::Integer, 0});
    // 1200 names of at least 44 characters make 52800 characters, and the types and separators
    // carry the definition past the limit. The names stay under PostgreSQL's 63-byte limit for
    // identifiers, and the column count stays under its 1600.
    ASSERT_EQ(0, db.ExecuteSQL(CreateTableSQL(GetParam(), "Wide", wide.data(), static_cast<int>(wide.size())).c_str()))
        << db.GetErrorInfo();
    std::memset(out, 'Z', 65536 + 16);
    ASSERT_EQ(0, db.GetTableSQL("Wide", out));
    // The text is cut to exactly the limit, and the zero lies at index 65535, the last byte that
    // belongs to the call.
    EXPECT_EQ(65535u, std::strlen(out));
    for (int i = 65536; i < 65536 + 16; ++i)
        EXPECT_EQ('Z', out[i]);
    EXPECT_GT(0, db.GetTableSQL("Missing", out));
    // A failed call leaves an empty text, so the definition from the previous call cannot be
    // mistaken for this one's.
    EXPECT_EQ('\0', out[0]);
    delete[] out;
}

TEST_P(LocalSqlEngineTest, TransactionsUndoAndBatchesAreAtomic)
{
    db.BeginTrans("t");
    EXPECT_EQ(1, db.GetUseTransact());
    ASSERT_EQ(0, AddRow(1, "a", false, 0, kDate));
    db.Rollback();
    EXPECT_EQ(0, db.GetUseTransact());
    EXPECT_EQ(0, Count("1 = 1"));

    // The inner commit reports success but makes nothing permanent. The rollback that follows
    // undoes the inner row too, so a 0 from a nested commit is no proof that data is stored.
    db.BeginTrans("outer");
    db.BeginTrans("inner");
    ASSERT_EQ(0, AddRow(2, "b", false, 0, kDate));
    EXPECT_EQ(0, db.CommitTrans("inner")) << "joins the outer transaction";
    db.Rollback();
    EXPECT_EQ(0, Count("1 = 1"));

    db.BeginTrans("t");
    ASSERT_EQ(0, AddRow(3, "c", false, 0, kDate));
    EXPECT_EQ(0, db.CommitTrans("t"));
    EXPECT_EQ(1, Count("1 = 1"));
    // Committing with no open transaction is reported as an error.
    EXPECT_GT(0, db.CommitTrans("none open"));

    // The second statement fails, so the first does not stay.
    EXPECT_GT(0, db.ExecuteSQL("INSERT INTO Book (lId) VALUES (4); INSERT INTO NoSuchTable VALUES (1)"));
    EXPECT_EQ(0, Count("lId = 4"));

    // Inside a transaction a failed batch leaves nothing of itself either.
    db.BeginTrans("t");
    EXPECT_GT(0, db.ExecuteSQL("INSERT INTO Book (lId) VALUES (6); INSERT INTO NoSuchTable VALUES (1)"));
    // The commit's own result is left unchecked, because the point here is that no row of the
    // failed batch remains.
    db.CommitTrans("t");
    EXPECT_EQ(0, Count("lId = 6"));

    // A transaction broken by a failed statement does not commit as success.
    db.BeginTrans("t");
    ASSERT_EQ(0, AddRow(5, "e", false, 0, kDate));
    EXPECT_GT(0, db.ExecuteSQL("INSERT INTO NoSuchTable VALUES (1)"));
    // PostgreSQL normally aborts the whole transaction after an error, while SQLite can carry on
    // after a failed statement. Both outcomes are accepted as long as the returned code and the
    // stored data agree.
    const int rc = db.CommitTrans("t");
    if (rc == 0)
        EXPECT_EQ(1, Count("lId = 5")) << "a commit that succeeds keeps the row";
    else
        EXPECT_EQ(0, Count("lId = 5")) << "a failed commit keeps nothing";
    // The transaction is over after the commit call, whichever way it went.
    EXPECT_EQ(0, db.GetUseTransact());
}

TEST_P(LocalSqlEngineTest, ErrorsAreReportedWithCodeAndText)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    EXPECT_EQ(LSQL_E_SQL, db.GetData("SELECT nonsense FROM", cells, cols, rows));
    EXPECT_EQ(LSQL_E_SQL, db.GetErrorCode());
    // Read before the Count below, because a later successful call clears the error.
    const char* text = db.GetErrorInfo();
    EXPECT_NE('\0', text[0]);
    EXPECT_EQ(0, Count("1 = 1"));
    EXPECT_EQ(0, db.GetErrorCode()) << "a call that succeeds clears the error";

    // An object that was not opened must answer with its own error code, not fail as an SQL error
    // or crash.
    CSQLDB closed;
    EXPECT_EQ(LSQL_E_NOTOPEN, closed.ExecuteSQL("SELECT 1"));
    EXPECT_EQ(LSQL_E_NOTOPEN, closed.GetData("SELECT 1", cells, cols, rows));
    EXPECT_EQ(EngineKind::None, closed.GetEngineKind());
}

TEST_P(LocalSqlEngineTest, ReopenWithCachedTextsAndReleaseOnlyOwnBlocks)
{
    ASSERT_EQ(0, AddRow(1, "a", false, 0, kDate));
    // Four null arguments mean the texts of the previous Open. Finding the row again shows that it
    // is the same database and not a new empty one.
    ASSERT_EQ(0, db.Open(nullptr, nullptr, nullptr, nullptr)) << db.GetErrorInfo();
    EXPECT_EQ(1, Count("1 = 1"));

    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, db.GetData("SELECT lId FROM Book", cells, cols, rows));
    CSQLDB other;
    other.ReleaseBuffer(cells, cols, rows);  // not its block: ignored
    db.ReleaseBuffer(cells, cols, rows);
    db.ReleaseBuffer(cells, cols, rows);  // handed back twice: ignored

    // Results never handed back are freed with the object (checked by the
    // leak checker of sanitizer builds).
    CSQLDB late;
    // A second connection to the same database. The object is destroyed when the test body ends,
    // before TearDown drops the database.
    ASSERT_EQ(0, late.Open(target.db.c_str(), "", "", target.options.c_str()));
    tagVARIANT** vcells = nullptr;
    ASSERT_EQ(0, late.GetData("SELECT byData, sName FROM Book", vcells, cols, rows));
    tag_DB_FIELD_INFO* fields = nullptr;
    int count = 0;
    ASSERT_EQ(0, late.GetFieldInfo("Book", fields, count));
}

TEST_P(LocalSqlEngineTest, BackupAndRestoreRoundTrip)
{
    ASSERT_EQ(0, AddRow(1, kChinese, true, 12.5, kDate));
    const std::string file = TempDir("bk") + "/book.bak";
    ASSERT_EQ(0, BackupDatabase(db, file.c_str())) << db.GetErrorInfo();
    // The data is changed in both directions after the backup: row 1 goes and row 2 comes. A
    // restore must bring back the first and remove the second, so merging the backup into the
    // current rows would fail.
    ASSERT_EQ(0, db.Delete("Book", ""));
    ASSERT_EQ(0, AddRow(2, "later", false, 0, kDate));
    ASSERT_EQ(0, RestoreDatabase(db, file.c_str())) << db.GetErrorInfo();
    EXPECT_EQ(1, Count(("lId = 1 AND sName = " + QuoteText(kChinese)).c_str()));
    EXPECT_EQ(0, Count("lId = 2"));
    // A missing backup file must give an error code together with a text that explains it.
    EXPECT_GT(0, RestoreDatabase(db, (file + ".missing").c_str()));
    EXPECT_NE('\0', db.GetErrorInfo()[0]);
}

TEST_P(LocalSqlEngineTest, SeveralObjectsOnSeveralThreads)
{
    constexpr int kThreads = 4, kRows = 25;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread has a connection of its own; the threads share just the target texts,
            // which they read, and the atomic counter. SQLite allows one writer at a time, so a
            // thread that finds the database busy has to wait rather than fail.
            CSQLDB own;
            if (own.Open(target.db.c_str(), "", "", target.options.c_str()) != 0) {
                ++failures;
                return;
            }
            for (int i = 0; i < kRows; ++i) {
                // Ids are t * 1000 + i, giving 0 to 24, 1000 to 1024 and so on. They stay distinct
                // while kRows is not above 1000.
                tagVARIANT id = VI4(t * 1000 + i), name = VText("并发");
                const tagVARIANT* v[] = {&id, &name};
                if (own.AddNew("Book", v, 2) != 0)
                    ++failures;
            }
        });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(0, failures.load());
    // Counted after all threads have joined: 4 * 25 = 100 rows. This catches inserts that reported
    // success and yet are missing.
    EXPECT_EQ(kThreads * kRows, Count("1 = 1"));
}

// The planner's statistics are gathered where many rows changed since the
// last gathering (PostgreSQL), and then not again until many more change;
// a table whose rows were rewritten many times is vacuumed too; never inside
// a transaction, never on SQLite (no statistics table appears); a name that
// could carry SQL fails before anything runs.
TEST_P(LocalSqlEngineTest, StatisticsAreGatheredOnlyWhereTheyLag)
{
    const bool pg = GetParam() == EngineKind::Postgres;
    // Only this test's gatherings count (no autovacuum), and the server
    // counts the rows of this session's statements as soon as they are in.
    if (pg) {
        ASSERT_EQ(0, db.ExecuteSQL("ALTER TABLE Book SET (autovacuum_enabled = false)")) << db.GetErrorInfo();
    }
    // Inserts count rows in one statement, with ids from first to first + count - 1: add(3001, 10)
    // writes 3001 to 3010.
    const auto add = [&](int first, int count) {
        const std::string sql = "WITH RECURSIVE n(i) AS (SELECT " + std::to_string(first) +
                                " UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(first + count - 1) +
                                ") INSERT INTO Book (lId, sName) SELECT i, 'row' FROM n";
        ASSERT_EQ(0, db.ExecuteSQL(sql.c_str())) << db.GetErrorInfo();
        if (pg) {
            ASSERT_EQ(0, db.ExecuteSQL("SELECT pg_stat_force_next_flush()")) << db.GetErrorInfo();
        }
    };
    add(1, 3000);
    // Returns the server's counter as text. On SQLite it counts the sqlite_stat1 table, which
    // ANALYZE would create, so "0" means that it did not run. A failure comes back as an error
    // text, which matches no expected number and shows up in the test output.
    const auto gathered = [&](const char* count = "analyze_count") -> std::string {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const std::string sql =
            pg ? std::string("SELECT ") + count + " FROM pg_stat_all_tables WHERE relid = 'book'::regclass"
               : std::string("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'");
        if (db.GetData(sql.c_str(), cells, cols, rows) != 0 || rows != 1)
            return std::string("error: ") + db.GetErrorInfo();
        const std::string v = cells[0] ? cells[0] : "NULL";
        db.ReleaseBuffer(cells, cols, rows);
        return v;
    };

    db.BeginTrans("t");
    // The call reports success although it gathers nothing, so a caller inside a transaction need
    // not treat it as an error.
    EXPECT_EQ(0, db.RefreshStatistics("Book"));
    ASSERT_EQ(0, db.CommitTrans("t"));
    EXPECT_EQ("0", gathered()) << "inside a transaction";

    // The argument is a list of names separated by spaces. The unknown name is passed over without
    // an error, and Book is still gathered.
    EXPECT_EQ(0, db.RefreshStatistics("NoSuchTable Book")) << db.GetErrorInfo();
    EXPECT_EQ(pg ? "1" : "0", gathered());
    // Ten changed rows against 3000 are too few, so the counter must stand still.
    add(3001, 10);  // fewer than the rule asks
    EXPECT_EQ(0, db.RefreshStatistics("Book")) << db.GetErrorInfo();
    EXPECT_EQ(pg ? "1" : "0", gathered());

    // Quoted names, names starting with a digit and names with a schema are refused as well, so
    // callers have to pass plain table names.
    for (const char* hostile : {"Book; DROP TABLE Book", "Book--", "\"Book\"", "1Book", "pg_catalog.pg_class"}) {
        EXPECT_NE(0, db.RefreshStatistics(hostile)) << hostile;
        EXPECT_EQ(3010, Count("1 = 1")) << hostile;
    }
    EXPECT_EQ(pg ? "1" : "0", gathered());

    // Every row rewritten twice: the dead versions are vacuumed away.
    EXPECT_EQ("0", gathered("vacuum_count"));
    // PostgreSQL writes a new version of a row for an update and leaves the old one behind. Two
    // passes over 3010 rows therefore leave many dead versions.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(0, db.ExecuteSQL("UPDATE Book SET sName = 'rewritten'")) << db.GetErrorInfo();
        if (pg) {
            ASSERT_EQ(0, db.ExecuteSQL("SELECT pg_stat_force_next_flush()")) << db.GetErrorInfo();
        }
    }
    EXPECT_EQ(0, db.RefreshStatistics("Book")) << db.GetErrorInfo();
    EXPECT_EQ(pg ? "1" : "0", gathered("vacuum_count"));
    EXPECT_EQ(3010, Count("sName = 'rewritten'"));

    // A table another session works on (as the server's autovacuum does) is
    // skipped without a wait and without the server's warning on the
    // program's error output; it is gathered once the other lets go.
    if (!pg)
        return;
    CSQLDB other;
    ASSERT_EQ(0, other.Open(target.db.c_str(), "", "", target.options.c_str())) << other.GetErrorInfo();
    other.BeginTrans("hold");
    // This lock mode conflicts with itself, and VACUUM and ANALYZE take the same one, so they
    // cannot run on Book now. It does not block inserts, which is why the add below still works.
    // PostgreSQL holds the lock until the transaction ends, hence the BeginTrans before it.
    ASSERT_EQ(0, other.ExecuteSQL("LOCK TABLE Book IN SHARE UPDATE EXCLUSIVE MODE")) << other.GetErrorInfo();
    const std::string level = dbtest::FirstCell(db, "SELECT current_setting('client_min_messages')");
    // Makes Book due for another gathering, so a counter that does not move is explained by the
    // lock and not by too few changes.
    add(4001, 3000);
    // PostgreSQL's client library prints server notices to standard error by default, so an empty
    // capture shows that no warning came through.
    const std::string said = dbtest::StderrOf([&] { EXPECT_EQ(0, db.RefreshStatistics("Book")) << db.GetErrorInfo(); });
    EXPECT_EQ("", said);
    EXPECT_EQ("2", gathered()) << "the vacuum gathered once, the locked table not again";
    ASSERT_EQ(0, other.CommitTrans("hold"));
    EXPECT_EQ(0, db.RefreshStatistics("Book")) << db.GetErrorInfo();
    // The rows added under the lock still count as changed, so the next call makes up for the
    // skipped one.
    EXPECT_EQ("3", gathered());
    EXPECT_EQ(level, dbtest::FirstCell(db, "SELECT current_setting('client_min_messages')"))
        << "the session's message level is given back";
}

// The name function gives readable test names that end in the engine; without it GoogleTest would
// number the two runs.
INSTANTIATE_TEST_SUITE_P(Engines, LocalSqlEngineTest, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres),
                         [](const auto& info) { return info.param == EngineKind::Sqlite ? "SQLite" : "PostgreSQL"; });

// ---- engine-specific behaviour ------------------------------------------

TEST(LocalSqlOpen, MissingFileIsNotCreated)
{
    const std::string dir = TempDir("missing");
    CSQLDB db;
    const std::string options = "ODBC_PATH=" + dir + ";ODBC_EXT=.db";
    EXPECT_EQ(LSQL_E_OPEN, db.Open("absent", "", "", options.c_str()));
    EXPECT_EQ(LSQL_E_OPEN, db.GetErrorCode());
    EXPECT_FALSE(std::filesystem::exists(dir + "/absent.db"));
    // Also catches a file created under another name, which the check for absent.db would miss.
    EXPECT_TRUE(std::filesystem::is_empty(dir));

    // Options are matched without case and a backslash path is accepted.
    const std::string created = "odbc_path=" + dir + "\\sub;Odbc_Ext=.db;ODBC_CREATE=TRUE";
    // The folder is made first, so that Open has to create just the database file inside it.
    std::filesystem::create_directories(dir + "/sub");
    ASSERT_EQ(0, db.Open("made", "", "", created.c_str())) << db.GetErrorInfo();
    EXPECT_TRUE(std::filesystem::exists(dir + "/sub/made.db"));
    db.Close();
    // Opens without ODBC_CREATE, which works now that the file exists: the option is needed for
    // creating, not for opening.
    ASSERT_EQ(0, db.Open("made", "", "", ("ODBC_PATH=" + dir + "/sub;ODBC_EXT=.db").c_str()));

    // Without an extension, a path that is not a folder is the file itself.
    ASSERT_EQ(0, db.Open("ignored", "", "", ("ODBC_PATH=" + dir + "/sub/made.db;ODBC_OPTION0=DBN=x").c_str()))
        << db.GetErrorInfo();
    // ODBC_PATH names the file itself here, so the file is whole.db because of the path and not
    // because of the first argument. The object still holds the connection from the call above;
    // Open takes over without a Close.
    ASSERT_EQ(0, db.Open("whole", "", "", ("ODBC_PATH=" + dir + "/whole.db;ODBC_CREATE=1").c_str()));
    EXPECT_TRUE(std::filesystem::exists(dir + "/whole.db"));

    // A file that is not a database does not open.
    {
        FILE* f = std::fopen((dir + "/junk.db").c_str(), "w");
        std::fputs("not a database, just text that is long enough to look like a header", f);
        std::fclose(f);
    }
    // SQLite does not read a file's header until its first real access, so opening the handle
    // alone would succeed on this file. Open has to touch the content to find the error.
    EXPECT_EQ(LSQL_E_OPEN, db.Open("junk", "", "", options.c_str()));
}

TEST(LocalSqlOpen, SqliteStoresUtf8AndDateTexts)
{
    CSQLDB db;
    ASSERT_EQ(0, db.Open("u", "", "", ("ODBC_PATH=" + TempDir("utf") + ";ODBC_EXT=.db;ODBC_CREATE=1").c_str()));
    // SQLite derives a column's affinity from its type name. The word TEXT gives text affinity,
    // while TIMESTAMP alone would give numeric affinity.
    ASSERT_EQ(0, db.ExecuteSQL("CREATE TABLE T (s VARCHAR(10) COLLATE NOCASE, d TIMESTAMP TEXT)"));
    ASSERT_EQ(0, db.ExecuteSQL(("INSERT INTO T VALUES ('中', " + SqlDate(COleDateTime(2003, 1, 5, 0, 0, 0)) + ")").c_str()));
    char** cells = nullptr;
    int cols = 0, rows = 0;
    // hex() and typeof() run inside SQLite, so they show what is really stored, before the
    // connection converts anything for the caller.
    ASSERT_EQ(0, db.GetData("SELECT hex(s), typeof(d), d FROM T", cells, cols, rows));
    EXPECT_STREQ("E4B8AD", cells[0]) << "the file holds UTF-8";
    EXPECT_STREQ("text", cells[1]);
    EXPECT_STREQ("2003-01-05 00:00:00", cells[2]);
    db.ReleaseBuffer(cells, cols, rows);

    // 31 days after 5 January is 5 February. The result keeps the full form with its time part, so
    // it still compares correctly with stored dates as text.
    ASSERT_EQ(0, db.GetData(("SELECT " + SqlAddDays(EngineKind::Sqlite, "d", 31) + " FROM T").c_str(), cells, cols, rows));
    EXPECT_STREQ("2003-02-05 00:00:00", cells[0]);
    db.ReleaseBuffer(cells, cols, rows);
}

TEST(LocalSqlOpen, PostgresMissingDatabaseIsNotCreated)
{
    DBTEST_NEED_POSTGRES();
    const std::string name = UniqueDbName();
    const std::string server = PgServerOption();
    CSQLDB db;
    EXPECT_EQ(LSQL_E_OPEN, db.Open(name.c_str(), "", "", server.c_str()));
    CSQLDB admin;
    // A second connection, to the server's postgres database, looks in the catalog whether the
    // failed Open left a database behind.
    ASSERT_EQ(0, admin.Open("postgres", "", "", server.c_str())) << admin.GetErrorInfo();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, admin.GetData(("SELECT datname FROM pg_database WHERE datname = " + QuoteText(name)).c_str(), cells,
                               cols, rows));
    EXPECT_EQ(0, rows);
    // A name with a double quote is refused even when creation is asked for.
    EXPECT_EQ(LSQL_E_OPEN, db.Open("bad\"name", "", "", (server + ";ODBC_CREATE=1").c_str()));

    // The same name opens once ODBC_CREATE is set, so the first failure came from the missing
    // database and not from the server or the login.
    ASSERT_EQ(0, db.Open(name.c_str(), "", "", (server + ";ODBC_CREATE=1").c_str())) << db.GetErrorInfo();
    // Five days before 5 January 2003 is 31 December 2002, which crosses both a month and a year.
    // The cast makes the server itself produce the text.
    const std::string sql = "SELECT CAST(" + SqlAddDays(EngineKind::Postgres, "'2003-01-05 00:00:00'", -5) + " AS TEXT)";
    ASSERT_EQ(0, db.GetData(sql.c_str(), cells, cols, rows)) << db.GetErrorInfo();
    EXPECT_STREQ("2002-12-31 00:00:00", cells[0]);
    db.ReleaseBuffer(cells, cols, rows);
    // Closed before the drop, which has to come from another connection: PostgreSQL cannot drop
    // the database a session is connected to.
    db.Close();
    admin.ExecuteSQL(("DROP DATABASE IF EXISTS \"" + name + "\"").c_str());
}

TEST(LocalSqlOpen, PostgresConnectionLostIsOpenedAgain)
{
    DBTEST_NEED_POSTGRES();
    const Target t = MakeTarget(EngineKind::Postgres);
    CSQLDB db, admin;
    ASSERT_EQ(0, db.Open(t.db.c_str(), "", "", t.options.c_str())) << db.GetErrorInfo();
    ASSERT_EQ(0, admin.Open("postgres", "", "", (PgServerOption()).c_str()));
    ASSERT_EQ(0, db.ExecuteSQL("CREATE TABLE T (n INTEGER)"));
    // Asks db for the process id of its own server session and has admin end that session. The
    // second argument makes the server wait up to 10000 milliseconds for it to be gone, so the
    // next call on db meets a dead connection and not one still closing.
    auto cutConnection = [&] {
        char** pid = nullptr;
        int c = 0, r = 0;
        ASSERT_EQ(0, db.GetData("SELECT pg_backend_pid()", pid, c, r));
        ASSERT_EQ(0, admin.ExecuteSQL((std::string("SELECT pg_terminate_backend(") + pid[0] + ", 10000)").c_str()));
        db.ReleaseBuffer(pid, c, r);
    };
    char** cells = nullptr;
    int cols = 0, rows = 0;

    // A connection the server ended while it was idle (as at its restart)
    // is opened again before the next call: the call runs, a read is no
    // empty result.
    cutConnection();
    // The table is empty but COUNT(*) still gives one row, so a lost connection cannot be confused
    // with a result of no rows.
    ASSERT_EQ(0, db.GetData("SELECT COUNT(*) FROM T", cells, cols, rows)) << db.GetErrorInfo();
    ASSERT_EQ(1, rows);
    EXPECT_STREQ("0", cells[0]);
    db.ReleaseBuffer(cells, cols, rows);
    cutConnection();
    EXPECT_EQ(0, db.ExecuteSQL("INSERT INTO T VALUES (2)")) << db.GetErrorInfo();

    // Work of a transaction cut off is lost, and its commit says so.
    db.BeginTrans("t");
    ASSERT_EQ(0, db.ExecuteSQL("INSERT INTO T VALUES (3)"));
    cutConnection();
    // Inside a transaction the connection must not be reopened quietly: row 4 would then be stored
    // without row 3, which was lost with the old session.
    EXPECT_GT(0, db.ExecuteSQL("INSERT INTO T VALUES (4)"));
    EXPECT_GT(0, db.CommitTrans("t"));
    EXPECT_EQ(0, db.GetUseTransact());
    // With the broken transaction ended, the next call works again. The single row 2 shows that
    // the earlier insert ran exactly once and that neither 3 nor 4 was stored.
    ASSERT_EQ(0, db.GetData("SELECT n FROM T ORDER BY n", cells, cols, rows)) << db.GetErrorInfo();
    ASSERT_EQ(1, rows);
    EXPECT_STREQ("2", cells[0]);
    db.ReleaseBuffer(cells, cols, rows);
    db.Close();
    DropTarget(t);
}

// ---- helpers without a database -----------------------------------------

TEST(LocalSqlDialect, QuoteTextDoublesQuotesAndStopsAtNul)
{
    // The length 6 in the fifth case is needed because a std::string built from the bare literal
    // would end at the zero byte. The quote behind that byte must not reach the result, so the
    // text closes right after ab.
    struct
    {
        std::string in;
        const char* out;
    } cases[] = {
        {"abc", "'abc'"},
        {"'; DROP TABLE x; --", "'''; DROP TABLE x; --'"},
        {"it's", "'it''s'"},
        {"", "''"},
        {std::string("ab\0'cd", 6), "'ab'"},
        {"表'格", "'表''格'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, QuoteText(c.in)) << c.in;
}

TEST(LocalSqlDialect, DatesAndColumnTypes)
{
    EXPECT_EQ("'2003-01-05 10:20:30'", SqlDate(COleDateTime(2003, 1, 5, 10, 20, 30)));
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    // An invalid date becomes the bare word NULL without quotes, so it can be put into a statement
    // like any other value.
    EXPECT_EQ("NULL", SqlDate(bad));

    // citext has no length of its own, so PostgreSQL gets a CHECK for the 20 characters. SQLite
    // gets VARCHAR(20), a length it does not enforce. The size is 0 for the kinds that do not use
    // it.
    struct
    {
        ColumnDesc col;
        const char* sqlite;
        const char* pg;
    } cases[] = {
        {{"sCode", ColKind::Text, 20}, "sCode VARCHAR(20) COLLATE NOCASE", "sCode citext CHECK (char_length(sCode) <= 20)"},
        {{"mJe", ColKind::Money, 0}, "mJe NUMERIC(19,4)", "mJe NUMERIC(19,4)"},
        {{"dtDate", ColKind::Date, 0}, "dtDate TIMESTAMP TEXT", "dtDate TIMESTAMP"},
        {{"byPic", ColKind::Binary, 0}, "byPic BLOB", "byPic BYTEA"},
        {{"bFlag", ColKind::Flag, 0}, "bFlag SMALLINT", "bFlag SMALLINT"},
        {{"lId", ColKind::Identity, 0}, "lId INTEGER PRIMARY KEY", "lId INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.sqlite, ColumnDDL(EngineKind::Sqlite, c.col));
        EXPECT_EQ(c.pg, ColumnDDL(EngineKind::Postgres, c.col));
    }
}

TEST(LocalSqlLocks, AllOrNothingSharedAndExclusive)
{
    CSQLDB a, b;
    // Names are separated by spaces and the result is the number of locks taken. In the second
    // argument, 0 asks for exclusive locks and 1 for shared ones. The objects are not connected to
    // any database, so locking works without one.
    EXPECT_EQ(2, a.Lock("db_X$@ db_Y$@", 0, 0));
    EXPECT_EQ(0, b.Lock("db_Y$@ db_Z$@", 1, 0)) << "Y is held exclusively";
    EXPECT_EQ(1, b.Lock("db_Z$@", 0, 0)) << "Z was not taken by the refused call";
    // This second lock on X is counted, so it takes two releases before another object can have X.
    EXPECT_EQ(1, a.Lock("db_X$@", 0, 0)) << "the holder takes it again";
    EXPECT_EQ(1, a.UnLock("db_X$@", 0));
    EXPECT_EQ(0, b.Lock("db_X$@", 0, 0)) << "still held once";
    // An empty name text returns -1 and gives up what a still holds: X was refused to b one line
    // earlier and is granted one line later.
    EXPECT_EQ(-1, a.UnLock("", 0));
    EXPECT_EQ(1, b.Lock("db_X$@", 1, 0));
    CSQLDB c;
    EXPECT_EQ(1, c.Lock("db_X$@", 1, 0)) << "shared with shared";
    // An exclusive lock is refused while b and c share X, and the empty list below takes nothing
    // and returns 0.
    EXPECT_EQ(0, a.Lock("db_X$@", 0, 0));
    EXPECT_EQ(0, a.Lock("", 0, 0));
    // Releasing a name that the object does not hold returns 0 and is no error.
    EXPECT_EQ(0, c.UnLock("db_Q$@", 1));
}

TEST(LocalSqlLocks, EndOfObjectReleasesItsLocks)
{
    CSQLDB b;
    {
        CSQLDB a;
        // The inner block ends a's life without an UnLock, so the lock can be freed by the
        // destructor alone.
        ASSERT_EQ(1, a.Lock("gone$@", 0, 0));
        EXPECT_EQ(0, b.Lock("gone$@", 0, 0));
    }
    EXPECT_EQ(1, b.Lock("gone$@", 0, 0));
}

// In-process locks follow the one lock-name rule: "Code" held exclusively
// refuses "CODE" to another object, as the gateway's shared table does.
TEST(LocalSqlLocks, NamesFollowTheOneLockNameRule)
{
    for (const locktest::LockNameCase& c : locktest::LockNameCases()) {
        SCOPED_TRACE(c.what);
        CSQLDB a, b;  // their locks end with them
        ASSERT_EQ(1, a.Lock(c.first.c_str(), 0, 0));
        // When both spellings mean one lock, b is refused and a can release it under the second
        // spelling. Otherwise b gets its own lock, and a's release finds nothing under that name.
        EXPECT_EQ(c.sameLock ? 0 : 1, b.Lock(c.second.c_str(), 0, 0));
        EXPECT_EQ(c.sameLock ? 1 : 0, a.UnLock(c.second.c_str(), 0)) << "unlocked under the other spelling";
    }
}

// The texts of an open are read by the one option reader: spaces around
// keys and values, any letter case of a key and empty items all still
// create the database they ask for.
TEST(LocalSqlOpen, LenientOptionTextsCreateTheDatabase)
{
    const std::string dir = TempDir("lenient");
    const char* texts[] = {"ODBC_CREATE =1", " odbc_create = YES ;", ";;ODBC_CREATE=y;;"};
    int n = 0;
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        // A new name for each text, so the file found at the end was created by this Open and not
        // by the one before.
        const std::string name = "len" + std::to_string(n++);
        // The path has a space on both sides. If it were not trimmed, the database would be sought
        // in a folder whose name begins or ends with a space.
        const std::string options = "ODBC_PATH = " + dir + " ;ODBC_EXT=.db;" + t;
        CSQLDB db;
        EXPECT_EQ(0, db.Open(name.c_str(), "", "", options.c_str())) << db.GetErrorInfo();
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + name + ".db"));
    }
}

}  // namespace
