// Guards the project classes against codes that reach table names unchecked,
// item tables whose columns drift from their definitions, writes that leave
// half a class behind on failure, and archive writes that lose or misplace
// values, on SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "BaseDbTest.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"
#include "ProjectTables.h"
#include "SQLDB.h"
#include "SqlTestSupport.h"

using namespace project;

namespace {

// Needs no database: the builders only return text, and a class code they refuse shows up as an
// empty string.
TEST(ProjectStatements, ClassCodesAndStatementsFromDefinitions)
{
    // A table name cannot be bound as a query parameter, so the code has to be exactly two plain
    // digits before it is joined to the name. The last entry is two full-width digits, which look
    // like 12 but are multi-byte characters.
    for (const char* bad : {"", "1", "001", "0a", "01;", "'1", "１２"})
        EXPECT_TRUE(ItemTable(bad).IsEmpty()) << bad;
    EXPECT_STREQ("ProjItems07", ItemTable("07"));

    // One definition for each type. The position decides the column name, so index 0 becomes
    // Field0 and index 6 Field6; the title never reaches the SQL, and the length shows only on the
    // text type.
    const std::vector<CColumnDef> defs = {
        {"编码", "字符", 10, 0},
        {"核算名称", "字符", 20, 0},
        {"是否结算", "逻辑", 0, 0},
        {"数量", "整数", 0, 0},
        {"单价", "实数", 0, 0},
        {"开工", "日期", 0, 0},
        {"预算", "货币", 0, 0},
    };
    EXPECT_STREQ("CREATE TABLE ProjItems03 (lId INTEGER NOT NULL PRIMARY KEY, Field0 VARCHAR(10), Field1 "
                 "VARCHAR(20), Field2 BIT, Field3 INTEGER, Field4 DOUBLE, Field5 DATE, Field6 MONEY)",
                 CreateItemTableSql("03", defs));
    // The last argument is the index of the first definition to add: 5 out of seven definitions
    // gives Field5 and Field6.
    EXPECT_STREQ("ALTER TABLE ProjItems03 ADD Field5 DATE;\r\nALTER TABLE ProjItems03 ADD Field6 MONEY;\r\n",
                 AddColumnsSql("03", defs, 5));
    EXPECT_STREQ("ALTER TABLE ProjItems03 DROP COLUMN Field4", DropColumnSql("03", 4));
    // The 4 is the number left free by the drop, and the listed columns move down into it in
    // ascending order. Renaming Field6 first would collide with the Field5 still in place.
    EXPECT_STREQ("ALTER TABLE ProjItems03 RENAME COLUMN Field5 TO Field4;\r\nALTER TABLE ProjItems03 RENAME "
                 "COLUMN Field6 TO Field5;\r\n",
                 RenameColumnsSql("03", {"Field5", "Field6"}, 4));
    EXPECT_TRUE(CreateItemTableSql("3", defs).IsEmpty());
    // One unknown type voids the whole statement, so no table is created with a column missing.
    EXPECT_TRUE(CreateItemTableSql("03", {{"x", "未知", 0, 0}}).IsEmpty());
}

TEST(ProjectStatements, RowChecksAndCellValues)
{
    // The limits are tested from both sides: length 255 passes and 256 is refused. The
    // sixteen-character title makes 32 bytes at two bytes a character, just over the 30 allowed.
    // An empty refusal means the definition is accepted.
    const struct
    {
        CColumnDef def;
        const char* refusal;
    } rows[] = {
        {{"", "整数", 0, 0}, "标题栏不能为空，请重新填入。"},
        {{"标题", "", 0, 0}, "类型栏不能为空，请重新填入。"},
        {{"标题", "字符", 0, 0}, "字符类型长度不能为空，请重新输入。"},
        {{"标题", "字符", 256, 0}, "字符类型长度不能超过255，请重新输入。"},
        {{"一二三四五六七八九十一二三四五六", "整数", 0, 0}, "标题栏不能超过30个字节，请重新填入。"},
        {{"标题", "字符", 255, 0}, ""},
        {{"标题", "日期", 0, 0}, ""},
    };
    for (const auto& r : rows)
        EXPECT_STREQ(r.refusal, CheckColumn(r.def)) << r.def.sTitle.GetString();

    // The type is the digit kept in ProjItems.sFieldType, for instance 3 for text and 6 for money.
    // Text that is no date does not fail but becomes 1889-01-01, a quote is doubled, and a logical
    // cell is 1 for the tick and 0 when empty.
    const struct
    {
        const char *type, *text, *sql;
    } cells[] = {
        {"1", "42", "42"},
        {"2", "1.5", "1.500000"},
        {"3", "O'Neil", "'O''Neil'"},
        {"4", "2080-6-5", "'2080-06-05'"},
        {"4", "不是日期", "'1889-01-01'"},
        {"5", "√", "1"},
        {"5", "", "0"},
        {"6", "-2.25", "-2.250000"},
    };
    for (const auto& c : cells)
        EXPECT_STREQ(c.sql, SqlValue(c.type, c.text)) << c.type << " " << c.text;
}

class ProjectClassTest : public basedbtest::CLoggedInTest
{
protected:
    // The failure setting belongs to the class CMqCwTrans and not to one transaction, so without
    // this reset a test that stops early would pass it on to the next one.
    void TearDownSet() override { CMqCwTrans::FailStatement(0); }

    // The catalogue without classes and its counter at 0.
    void Empty()
    {
        // The DROP must succeed too, so this can run only while ProjItems01 exists. A failing
        // ASSERT leaves just this method, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        for (const char* sql : {"DROP TABLE ProjItems01", "DELETE FROM ProjClass", "DELETE FROM ProjCodes",
                                "DELETE FROM ProjItems", "UPDATE ABIdTable SET lLastId = 0 WHERE sTable = 'ProjClass'"})
            ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql)) << sql << m_set.Year().GetErrorInfo();
    }
    // Cell gives "?" when no row matches, and stoi throws on that, so a code missing from the
    // chart ends the test instead of linking a wrong id.
    LONG Account(const char* code) { return std::stoi(m_set.Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'")); }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }

    // Name and ODBC type of every column of the class's table.
    std::vector<std::pair<std::string, int>> Columns(const char* code)
    {
        std::vector<std::pair<std::string, int>> out;
        tag_DB_FIELD_INFO* f = nullptr;
        int n = 0;
        // A missing table makes the query fail. The empty list returned then is what tests use as
        // proof that the table does not exist.
        if (g_pDB->QRYGetFieldInfo("SELECT * FROM " + ItemTable(code), f, n) != 0)
            return out;
        for (int i = 0; i < n; ++i)
            out.emplace_back(f[i].lpszName, f[i].nType);
        // The names have been copied into strings by now, so the array can be released; the
        // release needs the same count the query gave.
        g_pDB->QRYReleaseFieldInfo(f, n);
        return out;
    }

    // Builds a creation, since lClassId is left unset. Every class made here links 6001, so a
    // second one is accepted only once the first has given that account up. The extra columns
    // follow the three fixed ones and therefore start at Field3.
    CClassWrite NewClass(const char* name, std::vector<CColumnDef> extra = {})
    {
        CClassWrite w;
        w.sName = name;
        w.accounts = {Account("6001")};
        w.columns = FixedColumns();
        for (auto& c : extra)
            w.columns.push_back(c);
        return w;
    }
};

// With the counter at 0 the first class gets code 00 and lId 1, the next 01 and lId 2: the code is
// the counter before it is raised, the lId the counter after.
TEST_P(ProjectClassTest, ClassesZeroThenOneWithTheirTablesAndKinds)
{
    ASSERT_NO_FATAL_FAILURE(Empty());
    CString code, error;
    ASSERT_EQ(0, WriteClass(NewClass("甲类", {{"数量", "整数", 0, 0}, {"单价", "实数", 0, 0}, {"开工", "日期", 0, 0}, {"预算", "货币", 0, 0}}), code, error))
        << error.GetString();
    EXPECT_STREQ("00", code);
    // lId comes first, so FieldN stands at index N + 1. The same kinds are expected from both
    // engines.
    const std::vector<std::pair<std::string, int>> kinds = {{"lId", 4}, {"Field0", 12}, {"Field1", 12}, {"Field2", 5}, {"Field3", 4}, {"Field4", 8}, {"Field5", 93}, {"Field6", 2}};
    auto cols = Columns("00");
    ASSERT_EQ(kinds.size(), cols.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // PostgreSQL folds unquoted names to lower case, so the names are compared without regard
        // to case.
        EXPECT_EQ(0, mx::CompareNoCase(kinds[i].first, cols[i].first)) << i;
        EXPECT_EQ(kinds[i].second, cols[i].second) << cols[i].first;
    }
    EXPECT_EQ("1", Cell("SELECT lId FROM ProjClass WHERE sItemId = '00'"));
    EXPECT_EQ("核算名称", Cell("SELECT sFirstTitle FROM ProjClass WHERE sItemId = '00'"));
    EXPECT_EQ("3", Cell("SELECT sFieldType FROM ProjItems WHERE sItemId = '00' AND sTitle = '编码'"));
    EXPECT_EQ("6", Cell("SELECT sFieldType FROM ProjItems WHERE sItemId = '00' AND sTitle = '预算'"));
    // The definition said length 0, yet 1 is stored: for an integer byLength is not a copy of
    // nLength.
    EXPECT_EQ("1", Cell("SELECT byLength FROM ProjItems WHERE sItemId = '00' AND sTitle = '数量'"));

    // The linked account is no candidate any more; a name may not repeat its length limit.
    for (const auto& a : CandidateAccounts())
        EXPECT_NE(Account("6001"), a.lId);
    // The class has no items, so it may go. This also frees 6001, which the next class links.
    ASSERT_EQ(0, DeleteClass("00", error)) << error.GetString();
    EXPECT_EQ("?", Cell("SELECT lId FROM ProjClass"));

    // The next class gets 01 although 00 is gone: codes are never reused.
    ASSERT_EQ(0, WriteClass(NewClass("乙类"), code, error)) << error.GetString();
    EXPECT_STREQ("01", code);
    EXPECT_EQ(4u, Columns("01").size());
    EXPECT_EQ("2", Cell("SELECT lId FROM ProjClass WHERE sItemId = '01'"));

    // Refusals: an account linked to another class, a long name, a full counter.
    EXPECT_NE(0, WriteClass(NewClass("丙类"), code, error));
    EXPECT_STREQ("科目或科目核算方式已经被修改或删除!", error);
    CClassWrite w = NewClass("一二三四五六七八九十一");
    // 5001 is free, so the name is the only thing left to refuse: eleven characters make 22 bytes,
    // over the limit of 20.
    w.accounts = {Account("5001")};
    EXPECT_NE(0, WriteClass(w, code, error));
    EXPECT_STREQ("项目大类名称不能超过20个字节!", error);
    // Two digits end at 99, so a counter of 100 leaves no code to give. The name is made valid
    // again below so that only the counter can cause the refusal.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE ABIdTable SET lLastId = 100 WHERE sTable = 'ProjClass'"));
    w.sName = "丁类";
    EXPECT_NE(0, WriteClass(w, code, error));
    EXPECT_STREQ("项目大类已满，不能再增加！", error);
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM ProjClass"));
}

TEST_P(ProjectClassTest, ColumnsAddedAtFinishAndDroppedAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Empty());
    CString code, error;
    CClassWrite w = NewClass("甲类", {{"数量", "整数", 0, 0}, {"备注", "字符", 8, 0}});
    ASSERT_EQ(0, WriteClass(w, code, error)) << error.GetString();
    // InsertItem returns the new item's id and 0 on failure, the reverse of WriteClass and
    // DeleteClass, where 0 is success. Types and values run in column order, so 备忘 lands in
    // Field4.
    ASSERT_NE(0, InsertItem(code, {"3", "3", "5", "1", "3"}, {"001", "一号", "√", "7", "备忘"}, error))
        << error.GetString();

    // Finish of the sheet: the stored rows come back with their ids, two new ones at the end.
    CClassWrite m;
    // A set lClassId makes WriteClass modify that class instead of creating one.
    m.lClassId = std::stoi(Cell("SELECT lId FROM ProjClass WHERE sItemId = '00'"));
    m.sName = "甲类改";
    // 6001 is linked already, but to this same class, so it may stay; only a link to another class
    // is refused.
    m.accounts = {Account("6001"), Account("5001")};
    m.columns = ClassColumns(code);
    ASSERT_EQ(5u, m.columns.size());
    m.columns.push_back({"开工", "日期", 0, 0});
    m.columns.push_back({"预算", "货币", 0, 0});
    ASSERT_EQ(0, WriteClass(m, code, error)) << error.GetString();
    EXPECT_STREQ("00", code);
    // lId, the five columns from the creation and the two added ones.
    EXPECT_EQ(8u, Columns("00").size());
    EXPECT_EQ("甲类改", Cell("SELECT sItemName FROM ProjClass WHERE sItemId = '00'"));
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM ProjCodes WHERE sItemId = '00'"));
    EXPECT_EQ("7", Cell("SELECT COUNT(*) FROM ProjItems WHERE sItemId = '00'"));

    // Row 3 (数量) goes at once: Field3 dropped, Field4..6 become Field3..5,
    // the values move with their columns.
    const auto defs = ClassColumns(code);
    ASSERT_EQ(0, DeleteColumn(code, 3, defs[3].lId, error)) << error.GetString();
    const auto cols = Columns("00");
    ASSERT_EQ(7u, cols.size());
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(0, mx::CompareNoCase("Field" + std::to_string(k), cols[k + 1].first)) << k;
    // This value was entered into Field4. Finding it in Field3 shows that the column was renamed
    // with its data and not created anew.
    EXPECT_EQ("备忘", Cell("SELECT Field3 FROM ProjItems00"));
    // Index 5 is Field4 because lId takes index 0; it held the date 开工 as Field5 before the
    // delete.
    EXPECT_EQ(93, cols[5].second) << "the former Field5 keeps its kind";
    const auto after = ClassColumns(code);
    ASSERT_EQ(6u, after.size());
    EXPECT_STREQ("备注", after[3].sTitle);
    EXPECT_STREQ("预算", after[5].sTitle);
}

TEST_P(ProjectClassTest, AFailingFinishLeavesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Empty());
    // The item table already exists: its creation fails inside the write.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("CREATE TABLE ProjItems00 (lId INTEGER)"));
    CString code, error;
    EXPECT_NE(0, WriteClass(NewClass("甲类"), code, error));
    EXPECT_FALSE(error.IsEmpty());
    for (const char* t : {"ProjClass", "ProjCodes", "ProjItems"})
        EXPECT_EQ("0", Cell(std::string("SELECT COUNT(*) FROM ") + t)) << t;
    // The counter is rolled back with the rows, so the next attempt gets code 00 again.
    EXPECT_EQ("0", Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'ProjClass'"));
    // The class written next takes 00 as well and would run into this table.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("DROP TABLE ProjItems00"));

    // A modification whose added column exists already keeps the old class.
    ASSERT_EQ(0, WriteClass(NewClass("甲类"), code, error)) << error.GetString();
    // The class has Field0 to Field2, so Field3 is the name the modification below will try to
    // add.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE ProjItems00 ADD Field3 INTEGER"));
    CClassWrite m;
    m.lClassId = 1;
    m.sName = "改名";
    m.accounts = {Account("5001")};
    m.columns = ClassColumns(code);
    m.columns.push_back({"数量", "整数", 0, 0});
    EXPECT_NE(0, WriteClass(m, code, error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ("甲类", Cell("SELECT sItemName FROM ProjClass"));
    // The modification named 5001 instead; the old link shows that its change of accounts was
    // undone as well.
    EXPECT_EQ(std::to_string(Account("6001")), Cell("SELECT lCodeId FROM ProjCodes"));
    EXPECT_EQ("3", Cell("SELECT COUNT(*) FROM ProjItems"));
}

// Each statement of a new class failing in turn (the class row, its account
// link, its three column definitions, its item table, the commit): nothing
// of the class stays, the failing step is named, and past the last
// statement the class is stored.
TEST_P(ProjectClassTest, ANewClassFailingAtAnyStatementLeavesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Empty());
    // ABIdTable is compared too, so a number used up by a failed write would be noticed.
    const std::vector<const char*> tables = {"ProjClass", "ProjCodes", "ProjItems", "ABIdTable"};
    const std::string before = basetest::TableRows(m_set, tables);
    // In the order WriteClass runs its statements, with one entry for each. A statement added,
    // removed or moved there has to be followed here.
    const char* const told[] = {"项目大类写入失败", "核算科目写入失败", "栏目定义写入失败", "栏目定义写入失败",
                                "栏目定义写入失败", "执行失败", "提交失败"};
    const int n = static_cast<int>(std::size(told));
    CString code, error;
    for (int k = 1; k <= n; ++k) {
        SCOPED_TRACE(k);
        CMqCwTrans::FailStatement(k);
        EXPECT_NE(0, WriteClass(NewClass("甲类"), code, error));
        EXPECT_STREQ(told[k - 1], error);
        // The count stops at the failing statement, so nothing further was run after it.
        EXPECT_EQ(k, CMqCwTrans::Statements());
        ASSERT_EQ(before, basetest::TableRows(m_set, tables));
        EXPECT_TRUE(Columns("00").empty()) << "the item table stayed";
    }
    // Failing at the eighth statement never happens, which proves that the seven messages cover
    // the whole write.
    CMqCwTrans::FailStatement(n + 1);
    ASSERT_EQ(0, WriteClass(NewClass("甲类"), code, error)) << error.GetString();
    EXPECT_EQ(n, CMqCwTrans::Statements());
    EXPECT_STREQ("00", code);
    EXPECT_EQ(4u, Columns("00").size());
}

TEST_P(ProjectClassTest, ArchiveWritesAndTheClassWithItemsKept)
{
    // The set's class 01 has items: it is not deleted.
    CString error;
    EXPECT_NE(0, DeleteClass("01", error));
    EXPECT_STREQ("该项目大类已经有项目,不能删除!", error);
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM ProjItems01"));
    EXPECT_NE(0, DeleteClass("1;DROP TABLE Code", error));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM ProjClass"));

    // New ids continue from the greatest one.
    EXPECT_EQ(3, InsertItem("01", {"3", "3"}, {"003", "三号'工程"}, error)) << error.GetString();
    EXPECT_EQ("三号'工程", Cell("SELECT Field1 FROM ProjItems01 WHERE lId = 3"));
    // The last argument is the item to leave out of the search. Item 3 holds 003 itself, so the
    // code counts as used for item 1 but not for item 3; 0 leaves out no item.
    EXPECT_TRUE(ItemCodeUsed("01", "003", 1));
    EXPECT_FALSE(ItemCodeUsed("01", "003", 3)) << "its own code";
    ASSERT_EQ(0, UpdateItemCell("01", 3, 0, "3", "004", error)) << error.GetString();
    EXPECT_FALSE(ItemCodeUsed("01", "003", 0));

    // An item used only in posted lines stays; an unused one goes.
    std::string error_text;
    // AddVoucher returns 0 on failure. Project 01:002 is the item with lId 2, which makes that
    // item undeletable below.
    ASSERT_NE(0, m_set.AddVoucher("2003-01-05 记 1001 借 100 / 6001 贷 100 项目=01:002 posted", error_text)) << error_text;
    EXPECT_TRUE(ItemInUse("01", 2));
    EXPECT_NE(0, DeleteItem("01", 2, error));
    EXPECT_STREQ("该项目已经被使用,不能删除!", error);
    EXPECT_EQ(0, DeleteItem("01", 1, error)) << error.GetString();
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM ProjItems01"));
}

using basedbtest::GiveUpLock;

// The class and archive writes wait for the tables another workstation
// holds: a lock the operator gives up on refuses the write with the lock's
// message and leaves everything as it was; once free, the write goes on.
TEST_P(ProjectClassTest, WritesRefusedWhileAnotherWorkstationHoldsTheirTables)
{
    Empty();
    CSQLDB other;
    ASSERT_EQ(0, other.Open(m_set.YearName().c_str(), "", "", "")) << other.GetErrorInfo();
    ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
    // Answers for the operator when a lock is not granted; the writes below then give up and
    // return the lock message.
    CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&GiveUpLock));
    CString code, error;
    const std::string before = basetest::TableRows(m_set, {"ProjClass", "ProjCodes", "ProjItems", "ABIdTable"});
    // The accounts are checked under a shared lock on the chart.
    const CString chart = CMqCwDB::SQLLockNames("Code");
    // Lock returns nonzero when granted. The name goes through SQLLockNames so that it meets the
    // lock WriteClass asks for on the other connection.
    ASSERT_NE(0, other.Lock(chart.GetString(), 2, 0));
    EXPECT_NE(0, WriteClass(NewClass("工程"), code, error));
    EXPECT_STREQ("数据表正在锁定,请稍后重试!", error);
    other.UnLock(chart.GetString(), 2);
    EXPECT_EQ(before, basetest::TableRows(m_set, {"ProjClass", "ProjCodes", "ProjItems", "ABIdTable"}));
    ASSERT_EQ(0, WriteClass(NewClass("工程"), code, error)) << error.GetString();
    ASSERT_STREQ("00", code);

    const CString items = CMqCwDB::SQLLockNames(ItemTable("00"));
    ASSERT_NE(0, other.Lock(items.GetString(), 2, 0));
    EXPECT_EQ(0, InsertItem("00", {"3", "3"}, {"001", "一号"}, error));
    EXPECT_STREQ("数据表正在锁定,请稍后重试!", error);
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM ProjItems00"));
    other.UnLock(items.GetString(), 2);
    EXPECT_EQ(1, InsertItem("00", {"3", "3"}, {"001", "一号"}, error)) << error.GetString();

    // With the item gone, only the lock can make DeleteClass refuse, and the same call succeeds
    // once the lock is released.
    ASSERT_EQ(0, DeleteItem("00", 1, error)) << error.GetString();
    const CString sheet = CMqCwDB::SQLLockNames("ProjItems");
    ASSERT_NE(0, other.Lock(sheet.GetString(), 2, 0));
    EXPECT_NE(0, DeleteClass("00", error));
    EXPECT_STREQ("数据表正在锁定,请稍后重试!", error);
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM ProjClass"));
    other.UnLock(sheet.GetString(), 2);
    EXPECT_EQ(0, DeleteClass("00", error)) << error.GetString();
}

TEST_P(ProjectClassTest, WideClassesDatesAfter2079AndLogicalCells)
{
    ASSERT_NO_FATAL_FAILURE(Empty());
    std::vector<CColumnDef> extra;
    // Twenty-two extra columns run from Field3 to Field24. With the three fixed ones and lId that
    // makes 26.
    for (int k = 0; k < 22; ++k)
        extra.push_back({CString("栏目") + std::to_string(k).c_str(), k == 0 ? "日期" : "整数", 0, 0});
    CString code, error;
    ASSERT_EQ(0, WriteClass(NewClass("宽类", extra), code, error)) << error.GetString();
    ASSERT_EQ(26u, Columns(code).size());
    std::vector<CString> types = {"3", "3", "5", "4"}, values = {"001", "一号", "", "2080-06-05"};
    // Starts at 1 because the date, extra column 0, is already in both lists. Value k goes to
    // Field(3 + k), so 21 is read back from Field24.
    for (int k = 1; k < 22; ++k) {
        types.push_back("1");
        values.push_back(std::to_string(k).c_str());
    }
    ASSERT_EQ(1, InsertItem(code, types, values, error)) << error.GetString();
    EXPECT_EQ("21", Cell("SELECT Field24 FROM ProjItems00"));
    // Only the date part is compared, since an engine may return a time behind it.
    EXPECT_EQ("2080-06-05", Cell("SELECT Field3 FROM ProjItems00").substr(0, 10));
    ASSERT_EQ(0, UpdateItemCell(code, 1, 3, "4", "2099-12-31", error)) << error.GetString();
    EXPECT_EQ("2099-12-31", Cell("SELECT Field3 FROM ProjItems00").substr(0, 10));
    // The insert left the cell at 0, so the sequence covers setting, clearing and setting again.
    for (const char* mark : {"√", "", "√"}) {
        ASSERT_EQ(0, UpdateItemCell(code, 1, 2, "5", mark, error)) << error.GetString();
        EXPECT_EQ(*mark ? "1" : "0", Cell("SELECT Field2 FROM ProjItems00"));
    }
}

DBTEST_ENGINES(ProjectClassTest);

}  // namespace
