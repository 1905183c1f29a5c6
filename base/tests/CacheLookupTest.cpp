// Guards the base-data lookups against rows found by the wrong column, texts
// that change the SQL they are quoted into, results reported for a database
// that could not be made current, operator reads that leave the settings
// database current, and id lists that drop or add accounts.
#include <functional>

#include "BaseDbTest.h"
#include "DirectoryRows.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

using basedbtest::CLoggedInTest;
using basedbtest::Fail;

namespace {

// The text a lookup found, or "-" for nothing.
template <class Rec>
std::string Found(const Rec* r, const char* (*field)(const Rec*))
{
    return r ? field(r) : "-";
}

const char* CodeName(const _CodeInfo* r) { return r->sCodeName; }
const char* Code(const _CodeInfo* r) { return r->sCode; }
const char* EnterName(const _EnterInfo* r) { return r->sEnterName; }
const char* DeptName(const _DeptInfo* r) { return r->sDeptName; }
const char* PersonName(const _PersonInfo* r) { return r->sName; }
const char* SettleName(const _SettleInfo* r) { return r->sSettle; }
const char* ExchName(const _CyrencyInfo* r) { return r->sExchName; }
const char* Title(const _ProjItemsInfo* r) { return r->sTitle; }
const char* UserName(const _UsersInfo* r) { return r->sUserName; }

const char* CurrentName()
{
    const MqCwDBInfo* cur = CMqCwDB::DBCurrDB();
    return cur ? cur->szName : "";
}

class CacheLookupTest : public CLoggedInTest
{
};

TEST_P(CacheLookupTest, RecordsByIdCodeAndName)
{
    struct Case
    {
        const char* what;
        std::function<std::string()> found;
        const char* want;
    };
    const Case cases[] = {
        {"code", [] { return Found(CGetData::GetCODEINFOByCode("1001"), CodeName); }, "库存现金"},
        {"quoted code", [] { return Found(CGetData::GetCODEINFOByCode("1001' OR '1' = '1"), CodeName); }, "-"},
        {"name", [] { return Found(CGetData::GetCODEINFOByName("银行存款"), Code); }, "1002"},
        {"id", [] { return Found(CGetData::GetCODEINFOByID(5), Code); }, "1122"},
        {"no id", [] { return Found(CGetData::GetCODEINFOByID(999), Code); }, "-"},
        {"currency number", [] { return Found(CGetData::GetCYRENCYINFOByExchId(1), ExchName); }, "美元"},
        {"currency name", [] { return Found(CGetData::GetCYRENCYINFOByName("美元"), ExchName); }, "美元"},
        {"currency id", [] { return Found(CGetData::GetCYRENCYINFOByID(1), ExchName); }, "美元"},
        {"unit by number", [] { return Found(CGetData::GetENTERINFOByEntrtIdORName("3"), EnterName); }, "北方工厂"},
        {"unit by code", [] { return Found(CGetData::GetENTERINFOByEntrtIdORName("002"), EnterName); }, "南方公司"},
        {"unit by name", [] { return Found(CGetData::GetENTERINFOByEntrtIdORName("东方公司"), EnterName); }, "东方公司"},
        {"unit id", [] { return Found(CGetData::GetENTERINFOByEntrtId(2), EnterName); }, "南方公司"},
        {"dept by code", [] { return Found(CGetData::GetDEPTINFOByDeptNameORId("0201"), DeptName); }, "华东组"},
        {"dept id", [] { return Found(CGetData::GetDEPTINFOByDeptId(2), DeptName); }, "销售部"},
        {"dept name", [] { return Found(CGetData::GetDEPTINFOByDeptName("行政部' --"), DeptName); }, "-"},
        {"person", [] { return Found(CGetData::GetPERSONINFOByPersonNameORId("李四"), PersonName); }, "李四"},
        {"person id", [] { return Found(CGetData::GetPERSONINFOByPersonId(1), PersonName); }, "张三"},
        {"settle code", [] { return Found(CGetData::GetSETTLEINFOBySettleId("2"), SettleName); }, "支票"},
        {"settle either", [] { return Found(CGetData::GetSETTLEINFOBySettleIdORName("现金"), SettleName); }, "现金"},
        {"settle none", [] { return Found(CGetData::GetSETTLEINFOBySettleIdORName("3"), SettleName); }, "-"},
        {"column title", [] { return Found(CGetData::GetPROJITEMSINFOByItemNameORId("核算名称"), Title); }, "核算名称"},
        {"class code", [] { return Found(CGetData::GetPROJITEMSINFOByItemId("01"), Title); }, "编码"},
        {"operator", [] { return Found(CGetData::GetUSERSINFOByName("张三"), UserName); }, "张三"},
        {"operator id", [] { return Found(CGetData::GetUSERSINFOByUserId(1), UserName); }, "主管"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, c.found()) << c.what;

    CPtrArray out;
    EXPECT_EQ(1, CGetData::GetCODEINFOByCode_OR_Help_OR_Name("银行存款(1002)", out));
    EXPECT_STREQ("1002", static_cast<const _CodeInfo*>(out[0])->sCode);
    EXPECT_EQ(2, CGetData::GetCODEINFOByCode_OR_Help_OR_Name("库存现金", out));  // appended
    EXPECT_EQ(0, CGetData::GetCODEINFOByCode_OR_Help_OR_Name("", out));
}

// In the launcher modes the operators come from the settings database and
// the year is current again afterwards, even when that read failed; in any
// other mode the current database is read.
TEST_P(CacheLookupTest, OperatorLookupsFollowTheStartMode)
{
    const std::string year = CurrentName();
    EXPECT_NE(nullptr, CGetData::GetUSERSINFOByName("主管"));
    EXPECT_EQ(year, CurrentName());
    char* settings = g_lpszMqZwSetName;
    char missing[] = "NoSuchSettings";
    g_lpszMqZwSetName = missing;
    EXPECT_EQ(nullptr, CGetData::GetUSERSINFOByName("主管"));
    EXPECT_EQ(year, CurrentName());
    g_lpszMqZwSetName = settings;

    // The year's own Users row of 张三 has lId 2 and the flag column.
    g_lpArgument = nullptr;
    const _UsersInfo* u = CGetData::GetUSERSINFOByID(2);
    ASSERT_NE(nullptr, u);
    EXPECT_STREQ("张三", u->sUserName);
    EXPECT_EQ(year, CurrentName());
}

TEST_P(CacheLookupTest, ValuesOutOfANamedDatabase)
{
    const char* db = g_lpszMqZwDBName;
    LONG id = -7;
    CString code, name;
    EXPECT_EQ(1, CGetData::GetCodeId(db, "sCode = '1221'", id));
    EXPECT_EQ(6, id);
    EXPECT_EQ(1, CGetData::GetCodeId_new(db, "6602", id));
    EXPECT_EQ(18, id);
    EXPECT_EQ(1, CGetData::GetCodeName(db, 8, code, name));
    EXPECT_STREQ("140501", code);
    EXPECT_STREQ("甲商品", name);
    EXPECT_EQ(1, CGetData::GetCodeCode(db, 15, code));
    EXPECT_STREQ("4001", code);
    EXPECT_EQ(1, CGetData::GetUnitCodeName(db, 3, code, name));
    EXPECT_STREQ("003", code);
    EXPECT_STREQ("北方工厂", name);
    EXPECT_EQ(1, CGetData::GetEnterClassId(db, "供应商", id));
    EXPECT_EQ(2, id);
    EXPECT_EQ(1, CGetData::GetEnterClassName(db, 1, name));
    EXPECT_STREQ("客户", name);
    EXPECT_EQ(1, CGetData::GetEnterClassIdByEnterId(db, 3, id));
    EXPECT_EQ(2, id);
    EXPECT_EQ(1, CGetData::GetDeptID(db, "销售部(02)", id));
    EXPECT_EQ(2, id);
    EXPECT_EQ(1, CGetData::GetPersonId(db, "李四(002)", id));
    EXPECT_EQ(2, id);
    EXPECT_EQ(1, CGetData::GetExchName(db, 1, name));
    EXPECT_STREQ("美元", name);
    COleDateTime start;
    EXPECT_EQ(1, CGetData::GetStartDate(db, start));
    EXPECT_STREQ("2003-01-01", start.Format("%Y-%m-%d"));

    // Project items by the class's own table; a class code that is not
    // letters and digits names no table.
    name = "unchanged";
    EXPECT_EQ(1, CGetData::GetItemName(db, "01", 2, name));
    EXPECT_STREQ("二号工程", name);
    EXPECT_EQ(0, CGetData::GetItemName(db, "01", 9, name));
    EXPECT_STREQ("二号工程", name);
    EXPECT_EQ(0, CGetData::GetItemName(db, "01 WHERE 1=1", 1, name));
    EXPECT_EQ(1, CGetData::GetItemId(db, "01", "一号工程", id));
    EXPECT_EQ(1, id);
    EXPECT_EQ(1, CGetData::GetItemIdByCode(db, "6001 主营业务收入", code));
    EXPECT_STREQ("01", code);
    EXPECT_EQ(0, CGetData::GetItemIdByCode(db, "1001 库存现金", code));

    int q = 0, p = 0;
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE zAccountM SET byAmtDec = 2, byPriceDec = 3"));
    CGetData::GetScalAndPrice(q, p);
    EXPECT_EQ(2, q);
    EXPECT_EQ(3, p);
    g_lAccountId = 77;
    CGetData::GetScalAndPrice(q, p);
    EXPECT_EQ(5, q);
    EXPECT_EQ(5, p);
    EXPECT_EQ(0, CGetData::GetStartDate(db, start));
    g_lAccountId = 1;
    int dec = -1;
    CGetData::GetCurrencybyDec(dec, 1);
    EXPECT_EQ(4, dec);
    CGetData::GetCurrencybyDec(dec, 0);
    EXPECT_EQ(0, dec);
}

// While a fill keeps the directories' rows, a unit, department, person or
// currency is read once by its id and a class's project items once (what changes since
// stays unseen), past the first few ids of a directory the whole directory
// comes at once (a unit not asked for before shows its name as it stood
// then), an inner scope shares the outer's rows, and once the outermost ends
// every lookup reads the database again.
TEST_P(CacheLookupTest, AFillReadsEachDirectoryOnce)
{
    const char* db = g_lpszMqZwDBName;
    const auto unit = [db](LONG id) {
        CString code, name;
        return CGetData::GetUnitCodeName(db, id, code, name) ? std::string(name.GetString()) : std::string("-");
    };
    const auto dept = [db](LONG id) {
        CString name;
        return CGetData::GetDeptName(db, id, name) ? std::string(name.GetString()) : std::string("-");
    };
    const auto person = [db](LONG id) {
        CString name;
        return CGetData::GetPersonName(db, id, name) ? std::string(name.GetString()) : std::string("-");
    };
    const auto item = [db](LONG id) {
        CString name;
        return CGetData::GetItemName(db, "01", id, name) ? std::string(name.GetString()) : std::string("-");
    };
    const auto currency = [](BYTE n) {
        const _CyrencyInfo* c = CGetData::GetCYRENCYINFOByExchId(n);
        return c ? std::string(c->sExchName) : std::string("-");
    };
    const auto exec = [this](const char* sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql)) << sql; };
    // Unit 2, department 2, person 1, item 2 and currency 1 as a lookup finds them.
    const auto names = [&] {
        return unit(2) + "|" + dept(2) + "|" + person(1) + "|" + item(2) + "|" + currency(1);
    };
    {
        const CDirectoryRows fill;
        EXPECT_EQ("南方公司|销售部|张三|二号工程|美元", names());
        EXPECT_EQ("-", unit(99));
        EXPECT_EQ("-", currency(99));
        exec("UPDATE Enter SET sEnterName = '西方公司' WHERE lEnterId = 2");
        exec("UPDATE Dept SET sDeptName = '后勤部' WHERE lDeptId = 2");
        exec("UPDATE Person SET sName = '王五' WHERE lPersonId = 1");
        exec("UPDATE ProjItems01 SET Field1 = '三号工程' WHERE lId = 2");
        exec("UPDATE Cyrency SET sExchName = '港币' WHERE byExchId = 1");
        {
            const CDirectoryRows inner;
            EXPECT_EQ("南方公司|销售部|张三|二号工程|美元", names());
        }
        EXPECT_EQ("南方公司", unit(2));
        for (LONG id = 10; id < 20; ++id)
            EXPECT_EQ("-", unit(id)) << id;
        exec("UPDATE Enter SET sEnterName = '中方公司' WHERE lEnterId = 3");
        EXPECT_EQ("北方工厂", unit(3));
        EXPECT_EQ("南方公司", unit(2));
        EXPECT_EQ("-", item(9));
    }
    EXPECT_EQ("西方公司|后勤部|王五|三号工程|港币", names());
    EXPECT_EQ("中方公司", unit(3));
}

// A database that cannot be made current: the marked lookups say so, every
// lookup reports 0 and leaves its outputs alone.
TEST_P(CacheLookupTest, AnUnopenedDatabaseFindsNothing)
{
    const char* none = "NoSuchBook";
    mx::CMessageBoxResponder responder(Fail());
    for (int i = 0; i < 3; ++i)
        responder.Push(IDOK);
    LONG id = -7;
    CString text = "kept", text2 = "kept";
    COleDateTime date;
    EXPECT_EQ(0, CGetData::GetCodeId_new(none, "1001", id));
    EXPECT_EQ(0, CGetData::GetCodeName(none, 1, text));
    EXPECT_EQ(0, CGetData::GetCodeSubString(none, "1001", text, 1));
    EXPECT_EQ(0, CGetData::GetCodeId(none, "lId = 1", id));
    EXPECT_EQ(0, CGetData::GetDeptID(none, "行政部", id));
    EXPECT_EQ(0, CGetData::GetPersonId(none, "张三", id));
    EXPECT_EQ(0, CGetData::GetItemName(none, "01", 1, text));
    EXPECT_EQ(0, CGetData::GetItemId(none, "01", "一号工程", id));
    EXPECT_EQ(0, CGetData::GetItemIdByCode(none, "6001", text2));
    EXPECT_EQ(0, CGetData::GetUnitName(none, 1, text));
    EXPECT_EQ(0, CGetData::GetStartDate(none, date));
    EXPECT_EQ(0, CGetData::IsAuth(none, "凭证录入"));
    EXPECT_EQ(-7, id);
    EXPECT_STREQ("kept", text);
    EXPECT_STREQ("kept", text2);
    ASSERT_EQ(3u, responder.Boxes().size());
    for (const auto& box : responder.Boxes())
        EXPECT_STREQ("The database is not opened!", box.text);
}

// The id list of an account and those of its sub-accounts with the kind's
// letter, as one IN list; the first account always stands in it.
TEST_P(CacheLookupTest, CodeSubStringListsTheKindsAccounts)
{
    struct Case
    {
        const char* code;
        LONG kind;
        const char* want;  // "" : not found
    } cases[] = {
        {"1 资产", 1, "(lCodeId IN (1, 6))"},  // persons (A): 1221
        {"1", 3, "(lCodeId IN (1, 5))"},       // units (B): 1122
        {"5001 生产成本", 2, "(lCodeId IN (16))"},
        {"6", 2, "(lCodeId IN (17, 18))"},  // departments (C): 6602
        {"6", 9, "(lCodeId IN (17))"},      // projects (D): 6001 is the first anyway
        {"9", 1, ""},
        {"1'", 1, ""},
        {"1%", 1, ""},
    };
    for (const auto& c : cases) {
        CString out = "kept";
        const int rc = CGetData::GetCodeSubString(g_lpszMqZwDBName, c.code, out, c.kind);
        EXPECT_EQ(*c.want ? 1 : 0, rc) << c.code;
        EXPECT_STREQ(*c.want ? c.want : "kept", out) << c.code;
    }
    // The list reads unchanged as a condition on balances.
    CString in;
    ASSERT_EQ(1, CGetData::GetCodeSubString(g_lpszMqZwDBName, "1", in, 1));
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, g_pDB->QRYGetData("SELECT COUNT(*) FROM AccSum WHERE " + in + " AND byPeroid = 1", cells, cols, rows));
    EXPECT_STREQ("2", cells[0]);
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
}

TEST_P(CacheLookupTest, VoucherHeadersAndRightsByName)
{
    std::string error;
    const LONG unposted = m_set.AddVoucher("2003-03-05 收 1001 借 500.00 / 6001 贷 500.00 项目=01:001", error);
    ASSERT_NE(0, unposted) << error;
    const LONG posted = m_set.AddVoucher("2003-04-06 记 6602 借 20.00 部门=01 / 1001 贷 20.00 posted", error);
    ASSERT_NE(0, posted) << error;
    const char* db = g_lpszMqZwDBName;
    LONG number = 0, period = 0;
    CString sign, date;
    COleDateTime when;
    ASSERT_EQ(1, CGetData::GetUnRegBillDate(db, unposted, number, sign, date, period));
    EXPECT_STREQ("收", sign);
    EXPECT_STREQ("2003-03-05", date);
    EXPECT_EQ(3, period);
    EXPECT_EQ(0, CGetData::GetUnRegBillDate(db, posted + 100, number, sign, when));
    ASSERT_EQ(1, CGetData::GetBillDate(db, posted, number, sign, date));
    EXPECT_STREQ("记", sign);
    EXPECT_STREQ("2003-04-06", date);

    // The set's rights catalogue holds rights 1 to 82; two of them get names.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE zAuth SET sAuthName = '凭证录入' WHERE byAuthId = 5"));
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE zAuth SET sAuthName = '凭证审核' WHERE byAuthId = 2"));
    EXPECT_EQ(1, CGetData::IsAuth(db, "凭证录入"));
    EXPECT_EQ(1, CGetData::IsAuth(db, "凭证审核"));  // the supervisor's string holds every right
    basetest::CLogIn clerk;
    clerk.userId = logintest::kClerk;
    ASSERT_NO_FATAL_FAILURE(LogIn(clerk));
    EXPECT_EQ(1, CGetData::IsAuth(g_lpszMqZwDBName, "凭证录入"));
    EXPECT_EQ(0, CGetData::IsAuth(g_lpszMqZwDBName, "凭证审核"));
    EXPECT_EQ(0, CGetData::IsAuth(g_lpszMqZwDBName, "凭证录入' OR '1'='1"));
}

DBTEST_ENGINES(CacheLookupTest);

}  // namespace

// The item table of a class: the code is written into statements as a table
// name, so only ASCII letters and digits make one.
TEST(ItemTableOf, NamesATableOnlyForLettersAndDigits)
{
    const struct
    {
        const char* code;
        const char* table;
    } cases[] = {
        {"01", "ProjItems01"},
        {"aZ9", "ProjItemsaZ9"},
        {"", ""},
        {"01 WHERE 1=1", ""},
        {"01;", ""},
        {"0_1", ""},
        {"工程", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.table, CGetData::ItemTableOf(c.code)) << c.code;
}
