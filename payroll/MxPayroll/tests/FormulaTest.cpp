// Guards against a formula engine that changes what stored formulas compute:
// precedence and left-to-right order, six-decimal intermediates, brackets
// joining the text before them, IF calls inner first, connectors only in
// upper case with their blanks, bracketed texts compared without letter
// case, errors with their innermost text first, and a division by zero that
// would put infinity into a statement. Also the text utilities, whose scans
// must not take a trail byte of a Chinese character for "[", "]" or "\".
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "GzFormula.h"
#include "GzFormulaText.h"

namespace {

// Names of the cases: A 2, B 0, D 2, Z 0, 部门 a text value with the
// department above, 基本工资 1000.5; anything else is unknown.
int CaseResolver(const char* name, CString& value)
{
    static const std::map<std::string, std::pair<int, std::string>> names = {
        {"A", {0, "2"}},
        {"B", {0, "0"}},
        {"D", {0, "2"}},
        {"Z", {0, " 0.0abc"}},
        {"部门", {1, "[财务部],[总公司]"}},
        {"基本工资", {0, "1000.5"}},
        {"a b", {0, "7"}},
    };
    const auto it = names.find(name);
    if (it == names.end())
        return -1;
    value = it->second.second.c_str();
    return it->second.first;
}

struct Case
{
    const char* formula;
    bool ok;
    double value;       // when ok
    const char* first;  // the innermost error text otherwise
};

// Each case is evaluated as a wage formula in its own scope.
const Case kCases[] = {
    // precedence and order
    {"8 / 4 / 2", true, 1, ""},
    {"8 / 4 * 2", true, 4, ""},
    {"2+3 * 4", true, 14, ""},
    {"2 * 3-4 * 5", true, -14, ""},
    {"1 / 3 * 3", true, 0.999999, ""},
    {"10-(2-5)", true, 13, ""},
    {"2 * (3+(4-1))", true, 12, ""},
    {"((5))", true, 5, ""},
    {"2(3+4)", true, 27, ""},
    {"(-5)+3", true, -2, ""},
    {"(0-3+1)", true, -2, ""},
    {"1+5-3) * 2", true, 6, ""},
    {"(1+2", true, 3, ""},
    {"基本工资 * 2 + A", true, 2003, ""},
    {" a b + 1", true, 8, ""},
    {"Z+1", true, 1, ""},
    {"(-.5)+.", true, -0.5, ""},
    // errors of arithmetic
    {"-5+3", false, 0, ""},
    {"(-3+1)", false, 0, ""},
    {"1e5", false, 0, "1e5"},
    {"+5", false, 0, ""},
    {"", false, 0, ""},
    {"A+未知", false, 0, "未知"},
    {"部门+1", false, 0, "部门"},
    {"1/0", false, 0, "1/0"},
    {"0/0", false, 0, "0/0"},
    {"A/(B*3)", false, 0, "A/0.000000"},
    // IF calls
    {"IF(A>1,10,20)", true, 10, ""},
    {"if (A>1,10,20)", true, 10, ""},
    {"IF(A<1,10,20)", true, 20, ""},
    {"(IF(A>1,10,20))", false, 0, "IFA>1,10,20"},
    {"IF(A>1,10,20,30)", false, 0, "IFA>1,10,20,30"},
    {"IF(A>1,IF(B>1,1,2),3)", true, 2, ""},
    {"IF(A>1,IF(B>1,1,2),3)+IF(A=2,0.5,0)", true, 2.5, ""},
    {"IF(IF(A>1,1,0)=1,5,6)", false, 0, "IFIFA>1,1,0=1,5,6"},
    {"IF( IF(A>1,1,0)=1,5,6)", true, 5, ""},
    {"IF(A>1,10,未知)", false, 0, "未知"},
    {"1+IF(A>1,A*1.5,0)", true, 4, ""},
    // conditions
    {"IF(A>1 AND B>1 OR D>1,1,0)", true, 1, ""},
    {"IF(A>1 AND B>1 OR D>5,1,0)", true, 0, ""},
    {"IF(A>1 且 D>1,1,0)", true, 1, ""},
    {"IF(B>1 或 D>1,1,0)", true, 1, ""},
    {"IF(A>1 and B>1,1,0)", false, 0, "1 and B>1"},
    {"IF((A>1 AND B=0) OR B>1,1,0)", true, 1, ""},
    {"IF(A,1,0)", true, 1, ""},
    {"IF(B,1,0)", true, 0, ""},
    {"IF(A>=2,1,0)", true, 1, ""},
    {"IF(A<>2,1,0)", true, 0, ""},
    {"IF(A>1 AND  AND B>1,1,0)", false, 0, ""},
    {"IF(部门=[财务部],1,0)", true, 1, ""},
    {"IF([财务部]=部门,1,0)", true, 1, ""},
    {"IF((部门=[财务部]),1,0)", true, 1, ""},
    {"IF(部门=[总公司],1,0)", true, 0, ""},
    {"IF(部门<>[总公司],1,0)", true, 1, ""},
    {"IF([abc]=[ABC],1,0)", true, 1, ""},
    {"IF(部门=5,1,0)", false, 0, "部门"},
    {"IF(部门=财务部,1,0)", false, 0, "财务部"},
    {"IF(5=部门,1,0)", false, 0, "部门"},
};

TEST(GzFormulaEngine, CaseTable)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.formula);
        CGzFormulaScope scope;
        double value = -12345;
        try {
            ASSERT_TRUE(EvaluateFormula(c.formula, &value, CaseResolver));
            EXPECT_TRUE(c.ok) << "gave " << value;
            EXPECT_NEAR(value, c.value, 1e-9);
        } catch (CFormulaException* e) {
            EXPECT_FALSE(c.ok) << "failed on " << e->First().GetString();
            ASSERT_EQ(e, &g_FormulaError);
            EXPECT_FALSE(e->texts.empty());
            EXPECT_STREQ(e->First().GetString(), c.first);
            EXPECT_NE(e->code, -1);
        }
    }
    // The outermost scope has closed: the error object is empty again.
    EXPECT_TRUE(g_FormulaError.texts.empty());
    EXPECT_EQ(g_FormulaError.code, -1);
}

TEST(GzFormulaEngine, ErrorLevelsAndPlaceholders)
{
    {
        CGzFormulaScope scope;
        double v = 0;
        // The error passes the expression, the comparison, the connector's
        // operand and the condition: the list grows outwards.
        try {
            EvaluateFormula("IF(未知>1 AND A>1,1,0)", &v, CaseResolver);
            FAIL();
        } catch (CFormulaException* e) {
            ASSERT_GE(e->texts.size(), 3u);
            EXPECT_STREQ(e->texts.front().GetString(), "未知");
            EXPECT_EQ(e->code, 4);
            EXPECT_STREQ(e->texts.back().GetString(), "未知>1 AND A>1");
        }
    }
    // Ten and more calls: every inner one is computed before its outer one.
    std::string f = "1";
    for (int i = 0; i < 11; ++i)
        f = "IF(A>1," + f + "+1,0)";
    CGzFormulaScope scope;
    double v = 0;
    ASSERT_TRUE(EvaluateFormula(f.c_str(), &v, CaseResolver));
    EXPECT_DOUBLE_EQ(v, 12);
    FormulaIfTable table;
    EXPECT_STREQ(ExtractIfCalls("IF(A>1,IF(B>1,1,2),3)", table).GetString(), "WGZ_IF02");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_STREQ(table[0].second.GetString(), "B>1,1,2");
    EXPECT_STREQ(table[1].second.GetString(), "A>1,WGZ_IF01,3");
    // A keyword whose "I" is the trail byte of a Chinese character (0x8149)
    // is no keyword.
    table.clear();
    const char trail[] = {'\x81', 'I', 'F', '(', 'A', ',', '1', ',', '2', ')', '\0'};
    EXPECT_STREQ(ExtractIfCalls(trail, table).GetString(), trail);
    EXPECT_TRUE(table.empty());
}

TEST(GzFormulaEngine, SplitSingleIf)
{
    CString parts[3] = {"x", "y", "z"};
    ASSERT_TRUE(SplitSingleIf("IF(a,b,c)", parts));
    EXPECT_STREQ(parts[0].GetString(), "a");
    EXPECT_STREQ(parts[1].GetString(), "b");
    EXPECT_STREQ(parts[2].GetString(), "c");
    CString kept[3] = {"x", "y", "z"};
    EXPECT_FALSE(SplitSingleIf(" IF(a,b,c)", kept));
    EXPECT_FALSE(SplitSingleIf("IF(a,IF(b,c,d),e)", kept));
    EXPECT_FALSE(SplitSingleIf("IF(a,b,c)+1", kept));
    EXPECT_STREQ(kept[0].GetString(), "x");
}

TEST(GzFormulaEngine, RenameWholeOperands)
{
    struct Rename
    {
        const char* formula;
        const char* expected;
        int count;
    };
    const Rename cases[] = {
        {"基本+ 基本 *2+基本工资+[基本]", "底薪+ 底薪 *2+基本工资+[基本]", 2},
        {"IF(基本>1 AND 部门=[基本],基本,0)", "IF(底薪>1 AND 部门=[基本],底薪,0)", 2},
        {"IF(A 且 基本<>0,1,0)", "IF(A 且 底薪<>0,1,0)", 1},
        {"基本工资-基本奖", "基本工资-基本奖", 0},
        {"", "", 0},
    };
    for (const Rename& r : cases) {
        SCOPED_TRACE(r.formula);
        int count = -1;
        EXPECT_STREQ(ReplaceFormulaName(r.formula, "基本", "底薪", &count).GetString(), r.expected);
        EXPECT_EQ(count, r.count);
        EXPECT_EQ(FormulaUsesName(r.formula, "基本") != FALSE, r.count > 0);
    }
}

TEST(GzFormulaText, Utilities)
{
    char blanks[] = "   ";
    char* p = blanks;
    TrimSpaces(&p);
    EXPECT_EQ(p, blanks);
    EXPECT_EQ(std::strlen(blanks), 3u);
    char text[] = "  a b ";
    p = text;
    TrimSpaces(&p);
    EXPECT_STREQ(p, "a b");
    EXPECT_EQ(p, text + 2);

    for (const char* n : {"12", "-12", "12.5", ".5", "-.5", "5.", "-", ".", "-."})
        EXPECT_TRUE(IsNumberText(n)) << n;
    for (const char* n : {"", "1-2", "1.2.3", "+5", "1e5", " 5", "5 ", "财务"})
        EXPECT_FALSE(IsNumberText(n)) << n;

    std::vector<int> positions;
    FindAllText("a,b,c", ",", positions);
    EXPECT_EQ(positions, (std::vector<int>{1, 3}));
    FindAllText("aaaa", "aa", positions);
    EXPECT_EQ(positions, (std::vector<int>{1, 3, 0, 2}));
    positions.clear();
    FindAllText("abc", "", positions);
    EXPECT_TRUE(positions.empty());

    struct Split
    {
        const char* text;
        const char* sep;
        std::vector<int> positions;
        std::vector<std::string> pieces;
    };
    // 0x815C and 0x815D are Chinese characters whose trail bytes are "\"
    // and "]": no separator inside them.
    const Split splits[] = {
        {"[财务部],[总公司]", ",", {8}, {"[财务部]", "[总公司]"}},
        {"a,b,", ",", {1, 3}, {"a", "b", ""}},
        {"", ",", {}, {""}},
        {"a,b", "", {}, {"a,b"}},
        {"x\x81\\y\\z", "\\", {4}, {"x\x81\\y", "z"}},
        {"[\x81]]", "]", {3}, {"[\x81]", ""}},
    };
    for (const Split& s : splits) {
        SCOPED_TRACE(s.text);
        std::vector<int> pos;
        std::vector<CString> pieces;
        SplitByText(s.text, s.sep, pos, pieces);
        EXPECT_EQ(pos, s.positions);
        ASSERT_EQ(pieces.size(), s.pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i)
            EXPECT_EQ(pieces[i].GetString(), s.pieces[i]);
    }
    EXPECT_DOUBLE_EQ(ReadNumberText(" \t12.5abc"), 12.5);
    EXPECT_DOUBLE_EQ(ReadNumberText("-"), 0);
    EXPECT_DOUBLE_EQ(ReadNumberText("x"), 0);
    EXPECT_STREQ(SixDecimals(-3).GetString(), "-3.000000");
}

}  // namespace
