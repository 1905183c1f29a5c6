// Guards the formula language's text side against operands cut in the wrong
// place, terms of the wrong kind or with arguments in the wrong fields, a
// fault passed without its message, and operators applied in the wrong order.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Formula.h"
#include "MxMessageBox.h"

namespace {

// Runs f, answering OK to the one box expected (none for an empty text),
// and returns the text shown; an unexpected box fails the test.
template <class F>
std::string Shown(const char* expected, F f)
{
    mx::CMessageBoxResponder r([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    if (*expected)
        r.Push(IDOK);
    f();
    // When an expected box stays away the result is an empty string, which then differs from the
    // message the caller compares it with.
    return r.Boxes().empty() ? std::string() : r.Boxes().front().text.str();
}

// Flattens the operands so that one string comparison covers their number, order and text: blanks
// and 1 become "  |1". No operand at all and a single empty one both give an empty string.
std::string Joined(const CStringArray& a)
{
    std::string s;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        s += (i ? "|" : "") + a[i].str();
    return s;
}

// The expected outputs hold on failure too, since the splitter leaves what it had stored before
// the fault: "QM()+" still yields the operand QM() and the operator +, while "QM()x" yields
// neither.
struct SplitCase
{
    const char* formula;
    int ok;
    const char* operands;  // joined by "|"
    const char* operators;
    const char* message;
};

const SplitCase kSplits[] = {
    {"QM()", 1, "QM()", "", ""},
    {"QM(\"1001\",\"年\")*2+100", 1, "QM(\"1001\",\"年\")|2|100", "*+", ""},
    {"FS(\"1001\",\"3\",\"借\")-FS(\"1001\",\"3\",\"贷\")/3", 1, "FS(\"1001\",\"3\",\"借\")|FS(\"1001\",\"3\",\"贷\")|3",
     "-/", ""},
    {"QM(\"a+b*c\")", 1, "QM(\"a+b*c\")", "", ""},  // operators inside parentheses are text
    {"  +1", 1, "  |1", "+", ""},                   // blanks are an operand here; the parse refuses it
    {"", 0, "", "", "格式错误--运算符缺少操作数"},
    {"QM()+", 0, "QM()", "+", "格式错误--运算符缺少操作数"},
    {"+QM()", 0, "", "", "格式错误--运算符缺少操作数"},
    {"1++2", 0, "1", "+", "格式错误--运算符缺少操作数"},
    {"QM(\"1001\"", 0, "", "", "格式错误--缺少')'"},
    {"QM((\"1001\"))", 0, "", "", "格式错误--括号不匹配"},
    {"1001)", 0, "", "", "格式错误--括号不匹配"},
    {"QM()x", 0, "", "", "格式错误"},
    {"QM() +1", 0, "", "", "格式错误"},
    // "伽" is 81 2B in the system code page: its trail byte is not a "+".
    {"QM(\"\x81\x2B\")", 1, "QM(\"\x81\x2B\")", "", ""},
};

TEST(FormulaParse, SplitTable)
{
    for (const SplitCase& c : kSplits) {
        SCOPED_TRACE(c.formula);
        CStringArray operands;
        CString operators;
        int ok = -1;
        EXPECT_EQ(Shown(c.message, [&] { ok = SplitStringToArray(c.formula, operands, operators); }), c.message);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(Joined(operands), c.operands);
        EXPECT_EQ(operators.str(), c.operators);
    }
}

// A refused operand has kind 0 and keeps the fields read before the fault: FS("1001","3") lacks
// its direction, yet code 1001 and period 3 remain. QM is kind 0 as well, so ok has to tell the
// two apart.
struct ParseCase
{
    const char* operand;
    int family;
    int ok;
    // For FS the kinds count up from 5, adding 1 for credit and 2 for 年: 贷 with 年 gives 5 + 1 + 2
    // = 8. QC and JE have one kind for the year and the next for a month, while QM stays 0
    // whatever the period.
    LONG kind;
    const char* function;
    const char* code;
    // The text as written, not the month it is read as; a refused period such as 13 leaves it
    // empty.
    const char* period;
    // Comes from the third argument of QM or JE but the fourth of FS, whose third is the
    // direction. JG also takes its direction third, and accepts a fourth argument without storing
    // it.
    const char* dept;
    // Letters are stored in upper case, so d becomes D; 借 and 贷 stay as typed, and a refused X
    // leaves the field empty.
    const char* direct;
    const char* message;
};

const ParseCase kParses[] = {
    // Kinds by function and period, in all three families.
    {"QM()", 0, 1, 0, "QM", "", "", "", "", ""},
    {" QM(\"1001\",\"年\") ", 0, 1, 0, "QM", "1001", "年", "", "", ""},
    {"QC(\"1001\",\"年\")", 0, 1, 1, "QC", "1001", "年", "", "", ""},
    {"QC(\"1001\",\"4\")", 0, 1, 2, "QC", "1001", "4", "", "", ""},
    {"QC( \" 1001 \" , \"月\" )", 0, 1, 2, "QC", "1001", "月", "", "", ""},
    {"JE(\"1001\",\"年\")", 0, 1, 3, "JE", "1001", "年", "", "", ""},
    {"JE(\"6602\",\"3\",\"行政部\")", 0, 1, 4, "JE", "6602", "3", "行政部", "", ""},
    {"FS(\"1001\",\"3\",\"借\")", 0, 1, 5, "FS", "1001", "3", "", "借", ""},
    {"FS(\"1001\",\"\",\"d\")", 0, 1, 6, "FS", "1001", "", "", "D", ""},
    {"FS(\"1001\",\"年\",\"j\",\"销售部\")", 0, 1, 7, "FS", "1001", "年", "销售部", "J", ""},
    {"FS(\"\",\"年\",\"贷\")", 0, 1, 8, "FS", "", "年", "", "贷", ""},
    {"JG()", 0, 1, 9, "JG", "", "", "", "", ""},
    {"CE()", 2, 1, 10, "CE", "", "", "", "", ""},
    {"JG(\"\",\"\",\"借\",\"行政部\",\"多余\",x)", 0, 1, 9, "JG", "", "", "", "借", ""},
    {"WQM(\"100202\",\"年\")", 1, 1, 0, "WQM", "100202", "年", "", "", ""},
    {"WFS(\"100202\",\"年\",\"借\")", 1, 1, 7, "WFS", "100202", "年", "", "借", ""},
    {"SQC(\"140501\",\"年\")", 2, 1, 1, "SQC", "140501", "年", "", "", ""},
    {"SFS(\"140501\",\"3\",\"D\")", 2, 1, 6, "SFS", "140501", "3", "", "D", ""},
    {"QM(\"1001\",\"3x\")", 0, 1, 0, "QM", "1001", "3x", "", "", ""},  // read as month 3
    // Constants.
    {"12.5", 0, 1, 11, "", "12.5", "", "", "", ""},
    {"-3", 0, 1, 11, "", "-3", "", "", "", ""},
    {"0", 0, 0, 0, "", "", "", "", "", "语法错误"},
    {"0.00", 0, 0, 0, "", "", "", "", "", "语法错误"},
    {"12.5a", 0, 0, 0, "", "", "", "", "", "语法错误"},
    {"nan", 0, 0, 0, "", "", "", "", "", "语法错误"},
    {"   ", 0, 0, 0, "", "", "", "", "", ""},  // empty: refused without a message
    // Faults.
    {"(\"1001\")", 0, 0, 0, "", "", "", "", "", "格式错误--缺少函数名"},
    {"qm()", 0, 0, 0, "", "", "", "", "", "函数名qm()错误"},
    {"QM ()", 0, 0, 0, "", "", "", "", "", "函数名QM ()错误"},
    {"WQM()", 0, 0, 0, "", "", "", "", "", "函数名WQM()错误"},
    {"QM()", 1, 0, 0, "", "", "", "", "", "函数名QM()错误"},
    {"FS()", 0, 0, 0, "FS", "", "", "", "", "语法错!"},
    {"SFS()", 2, 0, 0, "SFS", "", "", "", "", "语法错!"},
    {"FS( )", 0, 0, 0, "FS", "", "", "", "", "函数FS()的参数个数错误"},
    {"FS(\"1001\",\"3\")", 0, 0, 0, "FS", "1001", "3", "", "", "函数FS()的参数个数错误"},
    {"FS(\"1001\",\"3\",\"借\",\"行政部\",\"x\")", 0, 0, 0, "FS", "1001", "3", "", "借", "函数FS()的参数个数错误"},
    {"QM(\"1001\",\"3\",\"行政部\",\"x\")", 0, 0, 0, "QM", "1001", "3", "行政部", "", "函数QM()的参数错误"},
    {"QM(1001)", 0, 0, 0, "QM", "", "", "", "", "格式错误--没有引号或引号不匹配"},
    {"QM(\")", 0, 0, 0, "QM", "", "", "", "", "格式错误--没有引号或引号不匹配"},
    {"QM(\"1001\",\"13\")", 0, 0, 0, "QM", "1001", "", "", "", "期间错误，请修改"},
    {"QM(\"1001\",\"0\")", 0, 0, 0, "QM", "1001", "", "", "", "期间错误，请修改"},
    {"WFS(\"100202\",\"3\",\"\")", 1, 0, 0, "WFS", "100202", "3", "", "", "WFS()函数中借贷方向不能为空"},
    {"WFS(\"100202\",\"3\",\"\",\"行政部\")", 1, 0, 0, "WFS", "100202", "3", "", "", "FS()函数中借贷方向不能为空"},
    {"JG(\"\",\"\",\"X\")", 0, 0, 0, "JG", "", "", "", "", "JG()函数中借贷方向错误--非借即贷"},
    {"SFS(\"1\",\"1\",\"X\",\"\")", 2, 0, 0, "SFS", "1", "1", "", "", "FS()函数中借贷方向错误--非借即贷"},
};

TEST(FormulaParse, OperandTable)
{
    for (const ParseCase& c : kParses) {
        // The family belongs in the trace because the same operand can have two outcomes: QM() is
        // accepted in family 0 and refused in family 1.
        SCOPED_TRACE(std::string(c.operand) + " family " + std::to_string(c.family));
        _GLOBALSTRUCT t;
        int ok = -1;
        EXPECT_EQ(Shown(c.message, [&] { ok = ConvertSingleStrToGlobalStruct(c.operand, t, c.family); }), c.message);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(t.lKind, c.kind);
        EXPECT_EQ(t.strFunction.str(), c.function);
        EXPECT_EQ(t.strCode.str(), c.code);
        EXPECT_EQ(t.strPeriod.str(), c.period);
        EXPECT_EQ(t.strDept.str(), c.dept);
        EXPECT_EQ(t.strDirect.str(), c.direct);
        // Blanks around an operand are no tail: the row with a space on both sides of
        // QM("1001","年") must leave this empty too.
        EXPECT_TRUE(t.strTail.IsEmpty());
    }
}

// SplitStringToArray refuses such text, as its row QM()x shows, so this outcome concerns callers
// that pass an operand without splitting first.
TEST(FormulaParse, ATermCalledDirectlyKeepsTheTextAfterItsParenthesis)
{
    _GLOBALSTRUCT t;
    ASSERT_EQ(ConvertSingleStrToGlobalStruct("QM(\"1001\")abc", t, 0), 1);
    EXPECT_EQ(t.strTail.str(), "abc");
}

// values needs one entry more than operators has characters. CalculateSum is given no count, so a
// row with too few values could make it read past the end of the vector.
struct SumCase
{
    const char* operators;
    std::vector<double> values;
    double result;
};

// 1.005 and 2.675 are stored as doubles slightly below their decimal values, so rounding the exact
// binary value would give 1.00 and -2.67 instead of the expected results. A zero divisor voids its
// own step alone: 5 + 100 / 0 is 5 + 0.
const SumCase kSums[] = {
    {"+*", {2, 3, 4}, 14.00},      // multiplication first
    {"--", {10, 4, 3}, 3.00},      // left to right
    {"*+/", {2, 3, 9, 3}, 9.00},   // 6 + 3
    {"/*", {8, 2, 3}, 12.00},      // (8 / 2) * 3, not 8 / 6
    {"-*-", {1, 2, 3, 4}, -9.00},  // 1 - 6 - 4
    {"", {12.34567}, 12.34567},    // one value: as it is
    {"*", {1.005, 1}, 1.01},       // rounded half away from zero
    {"-", {0, 2.675}, -2.68},      // on both sides of zero
    {"/", {100, 0}, 0.00},         // dividing by zero gives 0 for the step
    {"+/", {5, 100, 0}, 5.00},
    {"/+", {7, 0, 3}, 3.00},
};

TEST(FormulaParse, CombiningTable)
{
    for (const SumCase& c : kSums) {
        SCOPED_TRACE(c.operators);
        // A copy keeps the shared table unchanged, whatever CalculateSum does with the array it is
        // handed.
        std::vector<double> v = c.values;
        EXPECT_DOUBLE_EQ(CalculateSum(c.operators, v.data()), c.result);
    }
}

TEST(FormulaParse, NameTablesListEveryKindInTheirFamily)
{
    // Literal names anchor the tables. The loop below mostly compares one table with another and
    // would not notice entries shifted by the same amount in all of them.
    EXPECT_STREQ(g_lpFunctionName[FORMULA_QM], "QM()");
    EXPECT_STREQ(g_lpForeignFunctionName[FORMULA_FS_YEAR_CREDIT], "WFS()");
    EXPECT_STREQ(g_lpNumberFunctionName[FORMULA_QC], "SQC()");
    for (int k = 0; k < FORMULA_KINDS; ++k) {
        SCOPED_TRACE(k);
        const std::string name = g_lpFormulaName[k];
        // Kinds before FORMULA_JG carry a family prefix in their names; from FORMULA_JG on, the
        // three families share the same names.
        if (k < FORMULA_JG) {
            EXPECT_EQ(g_lpForeignFormulaName[k], "外币" + name);
            EXPECT_EQ(g_lpNumberFormulaName[k], "数量" + name);
        } else {
            EXPECT_EQ(g_lpForeignFormulaName[k], name);
            EXPECT_EQ(g_lpNumberFormulaName[k], name);
            EXPECT_STREQ(g_lpForeignFunctionName[k], g_lpFunctionName[k]);
        }
    }
    EXPECT_STREQ(g_lpFormulaName[FORMULA_CONST], "常数");
    EXPECT_STREQ(g_lpFunctionName[FORMULA_CONST], "");
}

}  // namespace
