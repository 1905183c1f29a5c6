// Guards the wage-set scoping against statements that come out changed
// where they must not (another wage set's rows seen or changed), keywords
// found inside quoted literals or inside a multi-byte character, and nested
// selects that would be scoped into invalid statements.
#include <gtest/gtest.h>

#include <string>

#include "MqGzDB.h"

namespace {

struct Case
{
    const char* in;
    LONG id;
    const char* out;
};

// The examples of the scoping as the payroll sends them, byte for byte.
const Case kExamples[] = {
    {"UPDATE GzSetItem SET lLength=8 WHERE lItemId=20", 5,
     "UPDATE GzSetItem SET lLength=8 WHERE (lItemId=20) AND GzSetItem.lAccountId=5"},
    {"DELETE FROM GzFtKm", 5, "DELETE FROM GzFtKm WHERE GzFtKm.lAccountId=5"},
    {"INSERT INTO GzFtDept(lId, lDeptId) VALUES(7, 3)", 5, "INSERT INTO GzFtDept(lAccountId,lId, lDeptId) VALUES(5,7, 3)"},
    {"INSERT INTO GzItemOrder VALUES(1,20,3)", 5, "INSERT INTO GzItemOrder VALUES(5,1,20,3)"},
    {"INSERT INTO GzItemOrder SELECT * FROM GzItemOrder", 5, ""},
    {"SELECT * FROM GzPerson WHERE lDeptId=3", 5, "SELECT * FROM GzPerson WHERE (lDeptId=3) AND GzPerson.lAccountId=5 "},
    {"SELECT * FROM GzPerson ORDER BY lPersonId", 5,
     "SELECT * FROM GzPerson  WHERE GzPerson.lAccountId=5 ORDER BY lPersonId"},
    {"SELECT sName FROM GzDept,GzPerson WHERE GzDept.lDeptId=GzPerson.lDeptId ORDER BY sName", 5,
     "SELECT sName FROM GzDept,GzPerson WHERE (GzDept.lDeptId=GzPerson.lDeptId ) AND GzDept.lAccountId=5 AND "
     "GzPerson.lAccountId=5 ORDER BY sName"},
    {"SELECT lDeptId FROM GzDept WHERE lDeptId IN(SELECT lDeptId FROM GzData5 WHERE iMonth=3)", 5,
     "SELECT lDeptId FROM GzDept WHERE (lDeptId IN(SELECT lDeptId FROM GzData5 WHERE (iMonth=3) AND "
     "GzData5.lAccountId=5 )) AND GzDept.lAccountId=5 "},
    {"SELECT * FROM GzzAuth WHERE byAuthId>0 ORDER BY byAuthId", 5,
     "SELECT * FROM GzzAuth WHERE byAuthId>0 ORDER BY byAuthId"},
    // Any letter case; the rewritten keywords in capitals.
    {"select * from GzFq where iMoney>1", 7, "select * FROM GzFq WHERE (iMoney>1) AND GzFq.lAccountId=7 "},
    {"Select * From GzFq", 7, "Select * FROM GzFq WHERE GzFq.lAccountId=7 "},
    {"UPDATE GzSetItem SET sName='a'", 7, "UPDATE GzSetItem SET sName='a' WHERE GzSetItem.lAccountId=7"},
    {"CREATE TABLE GzData7 (lId INTEGER)", 7, ""},
    {"DROP TABLE GzData7", 7, ""},
    {"EXEC sp_who", 7, ""},
    {"ALTER TABLE GzData7 ADD F_20 MONEY NULL", 7, "ALTER TABLE GzData7 ADD F_20 MONEY NULL"},
    {"SELECT * FROM GzData , GzDept WHERE a=1", 5, "SELECT * FROM GzData , GzDept WHERE (a=1) AND GzData.lAccountId=5 "},
    {"SELECT * FROM GzData, GzDept", 5, "SELECT * FROM GzData,GzDept WHERE GzData.lAccountId=5 AND GzDept.lAccountId=5 "},
    {"SELECT lDeptId, SUM(F_10) FROM GzData5 WHERE a=1 GROUP BY lDeptId", 5,
     "SELECT lDeptId, SUM(F_10) FROM GzData5 WHERE (a=1 ) AND GzData5.lAccountId=5 GROUP BY lDeptId"},
    {"SELECT * FROM GzUsaulItem", 5, "SELECT * FROM GzUsaulItem"},
    {"SELECT * FROM GzSetItem,GzzAuth WHERE a=1 ORDER BY b", 5, "SELECT * FROM GzSetItem,GzzAuth WHERE a=1 ORDER BY b"},
    // No wage set: every statement unchanged.
    {"DROP TABLE GzData7", -2, "DROP TABLE GzData7"},
    {"SELECT * FROM GzPerson", -3, "SELECT * FROM GzPerson"},
    // Wage set -1 holds the model rows and is scoped like any other.
    {"DELETE FROM GzFq", -1, "DELETE FROM GzFq WHERE GzFq.lAccountId=-1"},
};

TEST(Scope, TheExamplesComeOutByteForByte)
{
    for (const Case& c : kExamples)
        EXPECT_STREQ(c.out, AddAccountToSQL(c.in, c.id).GetString()) << c.in << " / " << c.id;
}

// Keywords inside quoted literals or inside a character move nothing; the
// literal reaches the statement as it was.
const Case kSafe[] = {
    {"SELECT * FROM GzPerson WHERE sPersonName=' FROM GzzAuth '", 5,
     "SELECT * FROM GzPerson WHERE (sPersonName=' FROM GzzAuth ') AND GzPerson.lAccountId=5 "},
    {"SELECT * FROM GzPerson WHERE sPersonName=' ORDER BY x' ORDER BY sPersonId", 5,
     "SELECT * FROM GzPerson WHERE (sPersonName=' ORDER BY x' ) AND GzPerson.lAccountId=5 ORDER BY sPersonId"},
    {"SELECT * FROM GzPerson WHERE sPersonName='it''s WHERE  x'", 5,
     "SELECT * FROM GzPerson WHERE (sPersonName='it''s WHERE  x') AND GzPerson.lAccountId=5 "},
    {"UPDATE GzPerson SET sPersonName=' WHERE 1=1' WHERE lId=3", 5,
     "UPDATE GzPerson SET sPersonName=' WHERE 1=1' WHERE (lId=3) AND GzPerson.lAccountId=5"},
    {"INSERT INTO GzDept(lId, sDeptName) VALUES(1, ' VALUES(9')", 5,
     "INSERT INTO GzDept(lAccountId,lId, sDeptName) VALUES(5,1, ' VALUES(9')"},
    {"INSERT INTO GzDept VALUES(1, ' VALUES(9')", 5, "INSERT INTO GzDept VALUES(5,1, ' VALUES(9')"},
    {"SELECT * FROM GzPerson WHERE lId IN(SELECT lId FROM GzData5 WHERE s=')')", 5,
     "SELECT * FROM GzPerson WHERE (lId IN(SELECT lId FROM GzData5 WHERE (s=')') AND GzData5.lAccountId=5 )) AND "
     "GzPerson.lAccountId=5 "},
    // 0x81 0x4F and 0x81 0x48 are characters whose second byte is 'O' and
    // 'H': "ORDER BY" and "HAVING" inside them are no keywords.
    {"SELECT \x81ORDER BY FROM GzPerson", 5, "SELECT \x81ORDER BY FROM GzPerson WHERE GzPerson.lAccountId=5 "},
    {"SELECT \x81HAVING FROM GzPerson", 5, "SELECT \x81HAVING FROM GzPerson WHERE GzPerson.lAccountId=5 "},
    // A value list stays as it is; a select nested anywhere else is refused.
    {"SELECT * FROM GzSetItem WHERE lItemId IN(1,2)", 5,
     "SELECT * FROM GzSetItem WHERE (lItemId IN(1,2)) AND GzSetItem.lAccountId=5 "},
    {"SELECT * FROM GzPerson WHERE EXISTS (SELECT lId FROM GzDept)", 5, ""},
    {"SELECT * FROM GzPerson WHERE lId=(SELECT MAX(lId) FROM GzDept)", 5, ""},
    {"SELECT * FROM (SELECT lId FROM GzDept) t", 5, ""},
    // A batch statement by statement: no statement of it runs unscoped.
    {"DELETE FROM GzFq; DELETE FROM GzSds WHERE iMonth=3;", 5,
     "DELETE FROM GzFq WHERE GzFq.lAccountId=5;DELETE FROM GzSds WHERE (iMonth=3) AND GzSds.lAccountId=5;"},
    {"UPDATE GzFq SET iMoney=1 WHERE lId=2;", 5, "UPDATE GzFq SET iMoney=1 WHERE (lId=2) AND GzFq.lAccountId=5;"},
    {"UPDATE GzPerson SET sPersonName='a;b' WHERE lId=2", 5,
     "UPDATE GzPerson SET sPersonName='a;b' WHERE (lId=2) AND GzPerson.lAccountId=5"},
    {"DELETE FROM GzFq; DROP TABLE GzSds", 5, ""},
    {"DELETE FROM GzFq; DROP TABLE GzSds", -2, "DELETE FROM GzFq; DROP TABLE GzSds"},
};

TEST(Scope, LiteralsAndCharactersHoldNoKeywords)
{
    for (const Case& c : kSafe)
        EXPECT_STREQ(c.out, AddAccountToSQL(c.in, c.id).GetString()) << c.in;
}

TEST(Scope, TheRewritersRefuseOtherForms)
{
    EXPECT_STREQ("", ScopeSelect("UPDATE GzFq SET a=1", 5).GetString());
    EXPECT_STREQ("", ScopeUpdate("SELECT * FROM GzFq", 5).GetString());
    EXPECT_STREQ("", ScopeDelete("DELETE GzFq", 5).GetString());
    EXPECT_STREQ("", ScopeInsertInto("INSERT INTO GzFq(lId) SELECT 1", 5).GetString());
    EXPECT_STREQ("", ScopeInsert("INSERT INTO GzFq", 5).GetString());
    EXPECT_STREQ("", AddAccountToSQL("SELECT", 5).GetString()) << "a keyword without its blank";
    EXPECT_TRUE(IsExemptTable("GzzAuth"));
    EXPECT_TRUE(IsExemptTable("GzUsaulItem"));
    EXPECT_FALSE(IsExemptTable("gzzauth")) << "exempt names match exactly";
    EXPECT_TRUE(HasExemptTable({"GzPerson", "GzzAuth"}));
    EXPECT_FALSE(HasExemptTable({"GzPerson"}));
}

TEST(Scope, MatchBracketFindsThePartnerBothWays)
{
    struct B
    {
        const char* text;
        int pos;
        int result, at;
        const char* inner;
    } const cases[] = {
        {"(a(b)c)d", 0, 1, 6, "a(b)c"},
        {"(a(b)c)d", 6, 1, 0, "a(b)c"},
        {"(a", 0, 0, 0, "a"},
        {"a)", 1, 0, 1, "a"},
        {")", 0, 0, 0, ""},
        {"abc", 1, 0, 1, ""},
        {"ab", 5, 0, 5, "x"},  // past the text: nothing changes
    };
    for (const B& b : cases) {
        int pos = b.pos;
        CString inner = "x";
        EXPECT_EQ(b.result, MatchBracket(b.text, pos, inner)) << b.text << " at " << b.pos;
        if (b.result) {
            EXPECT_EQ(b.at, pos) << b.text;
        }
        EXPECT_STREQ(b.inner, inner.GetString()) << b.text << " at " << b.pos;
    }
}

}  // namespace
