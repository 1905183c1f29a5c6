// Guards the account rules against codes outside the scheme, sub-accounts
// under used accounts, letters held twice or lost, and chart writes that
// leave a parent's leaf flag out of step with its sub-accounts.
#include <gtest/gtest.h>

#include <string>

#include "AccountRules.h"
#include "ChartTestSupport.h"
#include "MxMessageBox.h"
#include "SqlTestSupport.h"

namespace {

using namespace mx::setting;
using charttest::CChartDbTest;

// Checks the account rules in two parts: code schemes, auxiliary letters and page formats as plain
// functions without a database, then checking, adding, deleting, changing and marking accounts on
// the fixture set with each engine. CheckAccount and DeleteAccount answer with a message, empty
// when nothing stands against the request, while the other writing calls return 0 on success.
// Results are read back from the Code table, where the flag bEnd of a parent must always agree
// with whether it has sub-accounts.
TEST(CodeRuleScheme, LevelsParentsAndFirstLevels)
{
    struct Case
    {
        const char* scheme;
        const char* code;
        int level;
        const char* parent;
        const char* first;
    };
    // Each digit of a scheme is the length of one level, so "4222" allows codes of 4, 6, 8 and 10
    // digits. "10010101" has 8, which is level 3 with the parent "100101"; 5 or 12 digits fit no
    // level and give 0 and empty texts. A bad scheme is void as a whole: "1" would fit the first
    // level of "1234567" and "1001" that of "4a22", yet both give 0.
    const Case cases[] = {
        {"4222", "1001", 1, "", "1001"},
        {"4222", "100101", 2, "1001", "1001"},
        {"4222", "10010", 0, "", ""},
        {"4222", "10010101", 3, "100101", "1001"},
        {"4222", "1001010101", 4, "10010101", "1001"},
        {"4222", "100101010101", 0, "", ""},
        {"4222", "", 0, "", ""},
        {"", "1001", 0, "", ""},
        {"1234567", "1", 0, "", ""},
        {"4a22", "1001", 0, "", ""},
    };
    for (const Case& c : cases) {
        const CCodeScheme s(c.scheme);
        EXPECT_EQ(c.level, s.LevelOf(c.code)) << c.scheme << " " << c.code;
        EXPECT_STREQ(c.parent, s.Parent(c.code).GetString()) << c.code;
        EXPECT_STREQ(c.first, s.FirstLevel(c.code).GetString()) << c.code;
    }
    EXPECT_STREQ("4-2-2-2", CCodeScheme("4222").Dashed().GetString());
    // No scheme is passed in: the characters alone decide, and a letter or a blank anywhere is
    // enough to refuse the text.
    EXPECT_TRUE(IsCodeText("100101"));
    EXPECT_FALSE(IsCodeText("10a1"));
    EXPECT_FALSE(IsCodeText("10 1"));
}

TEST(CodeRuleScheme, LettersKindsAndPageFormats)
{
    // Merged letters: each once, in the order A B C D R E.
    const char* merges[][3] = {
        {"RE", "RE", "RE"},
        {"ERBA", "", "ABRE"},
        {"B", "R", "BR"},
        {"CD", "RE", "CDRE"},
        {"AXR", "E", "ARE"},
    };
    // Merging also sorts and filters: "ERBA" with nothing added becomes "ABRE", and the X in "AXR"
    // is dropped because it is not a known letter.
    for (const auto& m : merges)
        EXPECT_STREQ(m[2], MergeAssBook(m[0], m[1]).GetString()) << m[0] << "+" << m[1];

    const char* labels[][2] = {{"A", "个人往来"}, {"BC", "部门往来"}, {"BD", "项目往来"}, {"CD", "部门项目"}, {"B", "单位往来"}, {"C", "部门核算"}, {"D", "项目核算"}, {"RE", ""}};
    // A pair of kinds has a label of its own instead of two joined ones. R and E are journal
    // letters and no auxiliary kind, so they give an empty label.
    for (const auto& l : labels)
        EXPECT_STREQ(l[1], AuxKindLabel(l[0])) << l[0];

    struct Aux
    {
        CAuxBoxes set, enabled;
    };
    // The first box excludes the other three. Of those three at most two go together: with one set
    // all three stay enabled, with two set the third is disabled. A set box is itself always
    // enabled, so it can be cleared again.
    const Aux aux[] = {
        {{}, {true, true, true, true}},
        {{true, false, false, false}, {true, false, false, false}},
        {{false, true, false, false}, {false, true, true, true}},
        {{false, true, true, false}, {false, true, true, false}},
        {{false, false, true, true}, {false, false, true, true}},
        {{false, true, false, true}, {false, true, false, true}},
    };
    for (const Aux& a : aux)
        EXPECT_TRUE(a.enabled == AuxEnabled(a.set));

    // The first argument stands for foreign currency, the second for quantity; each of the four
    // combinations has its own text.
    EXPECT_STREQ("金额式", PageFormatText(PageFormatIndex(false, false)));
    EXPECT_STREQ("数量金额式", PageFormatText(PageFormatIndex(false, true)));
    EXPECT_STREQ("外币金额式", PageFormatText(PageFormatIndex(true, false)));
    EXPECT_STREQ("数量外币式", PageFormatText(PageFormatIndex(true, true)));
}

// Adds to the shared database fixture what the rule tests need: accounts ready to write and
// vouchers that make accounts used.
class CodeRuleTest : public CChartDbTest
{
protected:
    // Fills just the code, the name and the class 资产; a test sets the marks it is about, so that
    // nothing else can cause a message.
    static CNewAccount Account(const char* code, const char* name = "新科目")
    {
        CNewAccount a;
        a.sCode = code;
        a.sName = name;
        a.sType = "资产";
        return a;
    }
    void Voucher(const std::string& text)
    {
        std::string error;
        // AddVoucher reports failure with 0, the opposite of the account calls, which return 0 on
        // success.
        ASSERT_NE(0, m_set.AddVoucher(text, error)) << error;
    }
    std::string IdOf(const char* code) { return Field("lId", code); }
};

// The add dialog's checks in their order, each on a fixture that shows it.
TEST_P(CodeRuleTest, AddChecksInOrder)
{
    const CCodeScheme scheme("4222");
    // Gives 1002 a mnemonic, so that the case repeating it under another code meets a conflict.
    Exec("UPDATE Code SET sHelp = 'yhck' WHERE sCode = '1002'");
    // Fresh leaves, each used in one table only.
    for (int i = 1; i <= 5; ++i)
        Exec("INSERT INTO Code (lId, sCode, sCodeName, sType, byGrade, bEnd) VALUES (90" + std::to_string(i) +
             ", '190" + std::to_string(i) + "', 'x', '资产', 1, 1)");
    // The leaves 1901 to 1905 have the ids 901 to 905, and the rows from here on tie each of them
    // to one table. The message for a sub-account can then name just that table.
    Exec("INSERT INTO FreqSub (lId, sId, lCodeId, mDebt, mCredit, sDigest) VALUES (900, '01', 901, 0, 0, '')");
    Exec("INSERT INTO _Digest (lId, sDigest, sText, lCodeId) VALUES (900, '01', '报销', 902)");
    Exec("INSERT INTO AutoSub (lId, lAutoId, lCodeId) VALUES (900, 1, 903)");
    Exec("INSERT INTO AccSum (lId, lCodeId, byPeroid, mBegin, mDebet, mCredit) VALUES (900, 904, 1, 5, 0, 0)");
    // Account 1905 has a movement of 10 but an opening of 0, unlike 1904 with its opening of 5.
    // Only the opening blocks a sub-account here, so 190501 passes and 190401 does not.
    Exec("INSERT INTO AccSum (lId, lCodeId, byPeroid, mBegin, mDebet, mCredit) VALUES (901, 905, 1, 0, 10, 0)");
    // Left unposted, while the next voucher is posted: 6602 and 6001 thus lead to the two
    // different voucher messages.
    Voucher("2003-01-10 记 6602 借 100 / 1001 贷 100");
    Voucher("2003-01-11 记 1122 借 100 / 6001 贷 100 posted");
    struct Case
    {
        const char* code;
        const char* name;
        const char* help;
        // Counts from 0, and the code's first digit should be one higher: position 5 goes with
        // codes beginning with 6.
        int classPos;
        const char* message;
        // True when the text asks the user to accept the code and does not refuse it.
        bool question;
    };
    // When several checks fail, the earlier one speaks. 300101 and 660201 do not match class
    // position 0 either, but the missing parent and the used parent are reported first; the
    // question about the class is left for a code with no other fault, as 7001 shows.
    const Case cases[] = {
        {"", "甲", "", 0, "必须输入科目编码", false},
        {"10 1", "甲", "", 0, "科目编码不能包含空格!", false},
        {"1001", "甲", "", 0, "科目编码不唯一", false},
        {"10010", "甲", "", 0, "不符合科目编码规则", false},
        {"300101", "甲", "", 0, "必须先定义上级科目编码", false},
        {"1009", "", "", 0, "必须输入科目名称", false},
        {"1009", "甲", "yhck", 0, "助记码必须唯一", false},
        {"190401", "甲", "", 0, "科目 1904 在[总帐]中已使用,不能增加下级科目!", false},  // an opening
        {"660201", "甲", "", 0, "科目 6602 在[未记帐凭证]中已使用,不能增加下级科目!", false},
        {"600101", "甲", "", 0, "科目 6001 在[已记帐凭证]中已使用,不能增加下级科目!", false},
        {"190501", "甲", "", 0, "", false},  // AccSum rows without an opening
        {"190101", "甲", "", 0, "科目 1901 在[常用凭证]中已使用,不能增加下级科目!", false},
        {"190201", "甲", "", 0, "科目 1902 在[常用摘要]中已使用,不能增加下级科目!", false},
        {"190301", "甲", "", 0, "科目 1903 在[转帐定义]中已使用,不能增加下级科目!", false},
        {"100203", "甲", "", 0, "", false},  // a parent with sub-accounts is not tested
        {"7001", "甲", "", 0, "科目编码首位和分类编号不符,接受此编码吗?", true},
        {"6009", "甲", "", 5, "", false},  // the sixth class position
        {"1009", "甲", "", 0, "", false},
    };
    for (const Case& c : cases) {
        CNewAccount a = Account(c.code, c.name);
        a.sHelp = c.help;
        const CAccountCheck r = CheckAccount(AccountForm::Add, scheme, a, c.classPos);
        EXPECT_STREQ(c.message, r.sText.GetString()) << c.code;
        EXPECT_EQ(c.question, r.bQuestion) << c.code;
    }
    // 1009 passed as the last case above, so the message can come only from the mark set here
    // without a currency, and below from a quantity without a unit.
    CNewAccount foreign = Account("1009");
    foreign.bForeign = true;
    EXPECT_STREQ("请选择币种.", CheckAccount(AccountForm::Add, scheme, foreign, 0).sText.GetString());
    CNewAccount quantity = Account("1009");
    quantity.bQuantity = true;
    EXPECT_STREQ("请输入计量单位.", CheckAccount(AccountForm::Add, scheme, quantity, 0).sText.GetString());
}

// A sub-account of the bank account: marks and letters taken over once,
// the parent a non-leaf, both in one write.
TEST_P(CodeRuleTest, AddUnderBankParentMergesLetters)
{
    const CCodeScheme scheme("4222");
    CNewAccount a = Account("100203", "建设银行");
    a.sAssBook = AssBookLetters(ParseAssBook("RE"));  // boxes taken over from the parent
    CString error;
    ASSERT_EQ(0, AddAccount(scheme, a, error)) << error.GetString();
    EXPECT_EQ("RE", Field("sAssBook", "100203"));
    // The new account was given no bank mark; it has to come from its parent 1002. The letters are
    // merged the same way, RE with RE staying RE.
    EXPECT_EQ("1", Field("bBank", "100203"));
    EXPECT_EQ("0", Field("bCash", "100203"));
    EXPECT_EQ("1", Field("bEnd", "100203"));
    // Six digits are the second level of the scheme 4222.
    EXPECT_EQ("2", Field("byGrade", "100203"));
    EXPECT_EQ("金额式", Field("sBookType", "100203"));

    CNewAccount b = Account("660201", "差旅费");
    b.sAssBook = "C";
    ASSERT_EQ(0, AddAccount(scheme, b, error)) << error.GetString();
    // 6602 was a leaf until now; the same write that adds its first sub-account must clear the
    // flag.
    EXPECT_EQ("0", Field("bEnd", "6602"));
    EXPECT_EQ("C", Field("sAssBook", "660201"));

    // A failed insert leaves the parent a leaf: the write is one transaction.
    CNewAccount dup = Account("122101", "甲");
    Exec("INSERT INTO Code (lId, sCode, sCodeName, bEnd) VALUES (9000, 'x', 'x', 1)");
    Exec("DELETE FROM ABIdTable WHERE sTable = 'Code'");
    // With the last id at 8999 the next account gets 9000, which the row 'x' already holds. The
    // insert fails on the duplicate, and the parent 1221 must keep its leaf flag.
    Exec("INSERT INTO ABIdTable (lId, sTable, lLastId) VALUES (990, 'Code', 8999)");
    EXPECT_NE(0, AddAccount(scheme, dup, error));
    EXPECT_EQ("1", Field("bEnd", "1221"));
    EXPECT_EQ("?", Field("lId", "122101"));
}

TEST_P(CodeRuleTest, DeleteRefusalsAndLeafFlag)
{
    const CCodeScheme scheme("4222");
    CString error;
    ASSERT_EQ(0, AddAccount(scheme, Account("660201", "差旅费"), error)) << error.GetString();
    ASSERT_EQ(0, AddAccount(scheme, Account("5009"), error)) << error.GetString();
    ASSERT_EQ(0, AddAccount(scheme, Account("500901"), error)) << error.GetString();
    ASSERT_EQ(0, AddAccount(scheme, Account("500902"), error)) << error.GetString();
    // Makes 6001 used by an unposted voucher; 1122 is already used by a posted one in the fixture.
    Voucher("2003-01-10 记 6001 借 100 / 2202 贷 100");
    Exec("INSERT INTO Code (lId, sCode, sCodeName, sType, byGrade, bEnd) VALUES (909, '1909', 'x', '资产', 1, 1)");
    // All amounts are zero, and the row still blocks deletion. This is stricter than adding a
    // sub-account, where a row without an opening is let through.
    Exec("INSERT INTO AccSum (lId, lCodeId, byPeroid, mBegin, mDebet, mCredit) VALUES (909, 909, 1, 0, 0, 0)");
    struct Case
    {
        const char* code;
        const char* message;
        const char* parent;  // its bEnd afterwards ("" none)
        const char* parentEnd;
    };
    // The order matters, since deletions add up. After 500901 the parent 5009 still has a child
    // and stays a non-leaf; after 500902 it becomes a leaf, and only then can the last case delete
    // 5009 itself.
    const Case cases[] = {
        {"1002", "不能删除非末级科目!", "", ""},
        {"100201", "该科目已指定为银行科目,不能删除", "1002", "0"},
        {"1001", "该科目已指定为现金科目,不能删除", "", ""},
        {"1122", "在[已记帐凭证]中已使用本科目或其下级科目", "", ""},
        {"6001", "在[未记帐凭证]中已使用本科目或其下级科目", "", ""},
        {"1909", "在[总帐]中已使用本科目或其下级科目", "", ""},  // whatever the amounts
        {"500901", "", "5009", "0"},                             // one of two children
        {"500902", "", "5009", "1"},                             // the only child left
        {"660201", "", "6602", "1"},
        {"5009", "", "", ""},  // first level: no parent
    };
    for (const Case& c : cases) {
        UINT icon = 0;
        // Returns the reason for a refusal, or an empty text once the account is deleted.
        const CString said = DeleteAccount(scheme, c.code, icon, error);
        EXPECT_STREQ(c.message, said.GetString()) << c.code;
        // A refused account must still have its row, a deleted one must have none, so the text
        // alone does not pass a case.
        EXPECT_EQ(*c.message ? "1" : "0", Cell(std::string("SELECT COUNT(*) FROM Code WHERE sCode = '") + c.code + "'"))
            << c.code;
        if (*c.parent) {
            EXPECT_EQ(c.parentEnd, Field("bEnd", c.parent)) << c.code;
        }
    }
}

TEST_P(CodeRuleTest, ModifyMovesBetweenParents)
{
    const CCodeScheme scheme("4222");
    CString error;
    // 1301 comes before 130101, because a sub-account needs its parent to exist.
    for (const char* code : {"1301", "1302", "130101"})
        ASSERT_EQ(0, AddAccount(scheme, Account(code), error)) << error.GetString();
    // Below itself: the new parent is the account's own code.
    CNewAccount self = Account("13010101");
    // The code 13010101 would have 130101 as parent, which exists now but disappears with this
    // very change, so it counts as not defined.
    const CAccountCheck r = CheckAccount(AccountForm::Modify, scheme, self, 0, "130101", "", "130101");
    EXPECT_STREQ("必须先定义上级科目编码", r.sText.GetString());
    // A non-leaf and a used account are refused before anything else.
    EXPECT_STREQ("科目 1002 不是末级科目!",
                 CheckAccount(AccountForm::Modify, scheme, Account("1002"), 0, "1002", "", "1002").sText.GetString());
    EXPECT_STREQ("科目 1122 在[已记帐凭证]中已使用!",
                 CheckAccount(AccountForm::Modify, scheme, Account("1122"), 0, "1122", "", "1122").sText.GetString());
    // Keeping its own code and mnemonic is no conflict.
    EXPECT_STREQ("",
                 CheckAccount(AccountForm::Modify, scheme, Account("130101"), 0, "130101", "", "130101").sText.GetString());

    CNewAccount moved = Account("130201", "移动");
    ASSERT_STREQ("", CheckAccount(AccountForm::Modify, scheme, moved, 0, "130101", "", "130101").sText.GetString());
    ASSERT_EQ(0, ModifyAccount(scheme, "130101", moved, error)) << error.GetString();
    // The move touches two parents: 1301 lost its only sub-account and is a leaf again, 1302
    // gained its first and is one no longer.
    EXPECT_EQ("1", Field("bEnd", "1301"));
    EXPECT_EQ("0", Field("bEnd", "1302"));
    EXPECT_EQ("移动", Field("sCodeName", "130201"));
    // The account was moved and not copied, so its old code must be gone.
    EXPECT_EQ("?", Field("lId", "130101"));
}

// Marking keeps the accounts' auxiliary kinds and adds the journal letters
// once; former marks go, their letters stay.
TEST_P(CodeRuleTest, CashAndBankMarks)
{
    CString error;
    ASSERT_EQ(0, MarkCashBank("1221", "1122", error)) << error.GetString();
    // Traced for the new marks: cash adds R to the A of 1221, giving AR, and bank adds RE to the B
    // of 1122, giving BRE. The former accounts 1001 and 1002 lose their marks, and so does 100201
    // below 1002.
    const char* expect[][4] = {
        // code, bCash, bBank, sAssBook
        {"1221", "1", "0", "AR"},
        {"1122", "0", "1", "BRE"},
        {"1001", "0", "0", "R"},
        {"1002", "0", "0", "RE"},
        {"100201", "0", "0", "RE"},
    };
    for (const auto& e : expect) {
        EXPECT_EQ(e[1], Field("bCash", e[0])) << e[0];
        EXPECT_EQ(e[2], Field("bBank", e[0])) << e[0];
        EXPECT_EQ(e[3], Field("sAssBook", e[0])) << e[0];
    }
    ASSERT_EQ(0, MarkCashBank("1001", "1002", error)) << error.GetString();
    // Marking 1002 reaches its sub-account 100202 as well, and the letters it had kept are not
    // added a second time.
    EXPECT_EQ("RE", Field("sAssBook", "100202"));
    EXPECT_EQ("1", Field("bBank", "100202"));
}

// Supplies the engines for the TEST_P cases; the two CodeRuleScheme tests need no database and run
// once.
DBTEST_ENGINES(CodeRuleTest);

}  // namespace
