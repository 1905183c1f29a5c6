// Guards against a template reader that cuts rows inside a Chinese
// character, splices names into statements unquoted, accepts rows that do
// not fit their table, or gives every template item the same display
// order; and against the shipped Template.ini failing on a real year
// database.
#include <fstream>

#include "GzTemplates.h"
#include "MqCwTrans.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

std::string WriteIni(const std::string& name, const std::string& body)
{
    const std::string path = TmpPath(name);
    std::ofstream(path, std::ios::binary) << body;
    return path;
}

std::vector<std::string> Texts(const std::vector<CString>& v)
{
    std::vector<std::string> out;
    for (const CString& s : v)
        out.push_back(s.GetString());
    return out;
}

TEST(GzTemplates, ListParametersAndRows)
{
    const std::string ini = WriteIni("templates-list.ini", "[TEMPLATE]\nTEMPLATETOTAL=甲,乙,\n[甲]\nIS_KL=1\nKL_VAL=2\n"
                                                           "YHZH_LEN=\n[乙]\n");
    std::vector<CString> names;
    ASSERT_TRUE(ReadTemplateList(ini.c_str(), names));
    EXPECT_EQ(Texts(names), (std::vector<std::string>{"甲", "乙", ""}));
    const GzTemplateParams a = ReadTemplateParams(ini.c_str(), "甲");
    EXPECT_TRUE(a.bKoul);
    EXPECT_EQ(a.lKouVal, 2);
    EXPECT_TRUE(a.bKous);
    EXPECT_EQ(a.lAccountLen, 12);  // empty: the default
    EXPECT_EQ(a.lPersonLen, 10);
    const std::string none = WriteIni("templates-none.ini", "[TEMPLATE]\nTEMPLATETOTAL=\n");
    std::vector<CString> empty;
    EXPECT_FALSE(ReadTemplateList(none.c_str(), empty));

    // Rows at ';' and '\', mixed and doubled; the trail byte 0x5C of 0x815C
    // is no separator; commas inside quotes are no value separators.
    const char tricky[] = "a'\x81\\'b";
    struct Split
    {
        std::string value;
        std::vector<std::string> rows;
    };
    const Split splits[] = {
        {"r1;;r2\\\\r3;\\", {"r1", "r2", "r3"}},
        {std::string("x,") + tricky + ";y", {std::string("x,") + tricky, "y"}},
        {"", {}},
    };
    for (const Split& s : splits)
        EXPECT_EQ(Texts(SplitTemplateRows(s.value.c_str())), s.rows) << s.value;
    EXPECT_EQ(Texts(SplitTemplateValues("Account_Id, 1 ,'a,b','O''K'")),
              (std::vector<std::string>{"Account_Id", "1", "'a,b'", "'O''K'"}));
}

TEST(GzTemplates, StatementsOfARowTable)
{
    const std::string ini = WriteIni(
        "templates-rows.ini",
        std::string("[T]\n"
                    "GZ_ITEM=Account_Id,16,16,'奖金',8,10,0;Account_Id,17,17,'O''Brien',0,12,2\n"
                    "DEPT=Account_Id,1,1,'01','\x81\\部',' ',0\n"
                    "PERSON_TYPE=Account_Id,2,2,'临时';Account_Id,3,'x','工人'\n"
                    "BANK_NAME=Account_Id,1,1,'银行'\n"
                    "GZ_FORMULA=Account_Id,1,10,'a'b',1,''\n"
                    "BANK_SET=Account_Id,1,1,'x',2,10,0\n"));
    GzTemplateTarget target;
    target.lWageSet = 7;
    target.nYear = 2003;
    target.nMonth = 4;
    target.sDataTable = "GzData7";
    target.lFirstOrder = 6;
    std::vector<CString> items;
    CString error;
    ASSERT_TRUE(BuildTemplateInserts(ini.c_str(), "T", "GZ_ITEM", "GzSetItem", target, items, error)) << error.GetString();
    EXPECT_EQ(Texts(items),
              (std::vector<std::string>{
                  "INSERT INTO GzSetItem (lAccountId, lId, lItemId, sName, iStyle, lLength, iProp) VALUES (7, 16, 16, "
                  "'奖金', 8, 10, 0)",
                  "ALTER TABLE GzData7 ADD F_16 MONEY NULL",
                  "INSERT INTO GzItemOrder (lAccountId, lId, lItemId, lOrder) VALUES (7, 6, 16, 6)",
                  "INSERT INTO GzSetItem (lAccountId, lId, lItemId, sName, iStyle, lLength, iProp) VALUES (7, 17, 17, "
                  "'O''Brien', 0, 12, 2)",
                  "ALTER TABLE GzData7 ADD F_17 VARCHAR(12) NULL",
                  "INSERT INTO GzItemOrder (lAccountId, lId, lItemId, lOrder) VALUES (7, 7, 17, 7)",
              }));
    std::vector<CString> depts;
    ASSERT_TRUE(BuildTemplateInserts(ini.c_str(), "T", "DEPT", "GzDept", target, depts, error)) << error.GetString();
    ASSERT_EQ(depts.size(), 1u);
    EXPECT_NE(std::string(depts[0].GetString()).find("'\x81\\部'"), std::string::npos) << depts[0].GetString();

    // Rows that do not fit refuse the template, naming the key and the row.
    struct Refusal
    {
        const char* key;
        const char* table;
        const char* row;
    };
    const Refusal refused[] = {
        {"PERSON_TYPE", "GzPersonType", "Account_Id,3,'x','工人'"},  // a number that is none
        {"BANK_NAME", "GzBankName", "Account_Id,1,1,'银行'"},        // a field missing
        {"GZ_FORMULA", "GzFormula", "Account_Id,1,10,'a'b',1,''"},   // a quote not doubled
        {"BANK_SET", "GzBankSet", "Account_Id,1,1,'x',2,10,0"},      // a field missing
    };
    for (const Refusal& r : refused) {
        std::vector<CString> out;
        EXPECT_FALSE(BuildTemplateInserts(ini.c_str(), "T", r.key, r.table, target, out, error)) << r.key;
        EXPECT_NE(std::string(error.GetString()).find(r.key), std::string::npos) << error.GetString();
        EXPECT_NE(std::string(error.GetString()).find(r.row), std::string::npos) << error.GetString();
    }
    // A kind other than 0, 1 and 8 is refused.
    const std::string kind = WriteIni("templates-kind.ini", "[T]\nGZ_ITEM=Account_Id,16,16,'x',2,10,0\n");
    std::vector<CString> out;
    EXPECT_FALSE(BuildTemplateInserts(kind.c_str(), "T", "GZ_ITEM", "GzSetItem", target, out, error));
}

class PayrollTemplates : public PayrollBoundTest
{
};

// The shipped templates run on the engine: every statement of each of them
// in one transaction, rolled back.
TEST_P(PayrollTemplates, ShippedTemplatesRunOnTheYearDatabase)
{
    const std::string ini = std::string(std::getenv("MX_BIN_DIR")) + "/../Template.ini";
    std::vector<CString> names;
    ASSERT_TRUE(ReadTemplateList(ini.c_str(), names));
    ASSERT_EQ(names.size(), 2u);
    for (const CString& name : names) {
        SCOPED_TRACE(name.GetString());
        GzTemplateTarget target;
        target.lWageSet = 9;
        target.nYear = 2003;
        target.nMonth = 4;
        target.sDataTable = set.DataTable().c_str();
        target.lFirstOrder = 6;
        std::vector<CString> statements;
        CString error;
        ASSERT_TRUE(BuildTemplateStatements(ini.c_str(), name, target, statements, error)) << error.GetString();
        CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "TemplateCheck");
        for (const CString& s : statements)
            EXPECT_TRUE(trans.Exec(s)) << s.GetString() << ": " << trans.Error().GetString();
        EXPECT_TRUE(trans.Ok());
        trans.Rollback();
    }
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzSetItem WHERE lAccountId = 9"), "0");
}

DBTEST_ENGINES(PayrollTemplates);

}  // namespace
