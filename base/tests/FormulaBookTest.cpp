// Guards the formula values against reading the wrong balance: the wrong
// period, side, family, department or table, a year's opening from another
// period, an unposted voucher counted; and the check of a whole formula
// against passing an unknown account or department. Runs on both engines.
#include <gtest/gtest.h>

#include <vector>

#include "Formula.h"
#include "FormulaTestBook.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

using formulatest::CTestBook;
using localsql::EngineKind;

namespace {

// The calling order of the period-end module: split, parse each operand
// into a clear term, evaluate it, combine.
double Evaluate(const char* formula, int family, const char* defaultCode)
{
    CStringArray operands;
    CString operators;
    if (!SplitStringToArray(formula, operands, operators))
        return -99999;
    std::vector<double> values;
    for (INT_PTR i = 0; i < operands.GetSize(); ++i) {
        _GLOBALSTRUCT term;
        if (!ConvertSingleStrToGlobalStruct(operands[i], term, family))
            return -99999;
        values.push_back(CalculateFormula(defaultCode, term, family));
    }
    return CalculateSum(operators, values.data());
}

struct ValueCase
{
    const char* formula;
    int family;
    double value;
};

// Business month 3; default account 1001.
const ValueCase kValues[] = {
    // Closing balances: 年 is period 12, on a debit and on credit accounts.
    {"QM(\"1001\",\"年\")", 0, 500.00},
    {"QM(\"2202\",\"年\")", 0, 4500.00},
    {"QM(\"22210101\",\"年\")", 0, -300.00},  // credit account with a debit opening
    {"QM(\"1001\",\"2\")", 0, 1000.00},
    {"QM()", 0, 500.00},  // the default account in the business month
    {"QM(\"\",\"月\")", 0, 500.00},
    {"QM(\"1001\",\"3x\")", 0, 500.00},
    {"QM(\"1002\",\"年\")", 0, 56580.00},  // a parent sums its sub-accounts
    // Openings of the year and of a month.
    {"QC(\"1001\",\"年\")", 0, 1000.00},
    {"QC(\"1001\",\"4\")", 0, 500.00},
    {"QC(\"1001\")", 0, 1000.00},
    {"QC(\"2202\",\"年\")", 0, 4000.00},
    // Net movements, in the account's direction.
    {"JE(\"1001\",\"年\")", 0, -500.00},
    {"JE(\"1001\")", 0, -500.00},
    {"JE(\"1001\",\"4\")", 0, 0.00},
    {"JE(\"2202\",\"年\")", 0, 500.00},
    // Movements by direction: 借, 贷, J, D, in either letter case.
    {"FS(\"1001\",\"3\",\"贷\")", 0, 500.00},
    {"FS(\"1001\",\"3\",\"d\")", 0, 500.00},
    {"FS(\"1001\",\"3\",\"借\")", 0, 0.00},
    {"FS(\"1001\",\"年\",\"D\")", 0, 500.00},
    {"FS(\"100201\",\"4\",\"贷\")", 0, 900.00},
    {"FS(\"6602\",\"年\",\"j\")", 0, 500.00},
    // Departments: on an account kept by department (C), and ignored on one
    // that is not.
    {"QM(\"6602\",\"3\",\"行政部\")", 0, 300.00},
    {"QM(\"6602\",\"3\")", 0, 500.00},
    {"FS(\"6602\",\"3\",\"J\",\"销售部\")", 0, 200.00},
    {"JE(\"6602\",\"年\",\"行政部\")", 0, 300.00},
    {"QC(\"6602\",\"4\",\"行政部\")", 0, 300.00},
    {"QC(\"6602\",\"年\",\"行政部\")", 0, 0.00},
    {"QM(\"6602\",\"3\",\"华东组\")", 0, 0.00},
    {"QM(\"6602\",\"3\",\"无此部门\")", 0, 0.00},
    {"QM(\"1001\",\"3\",\"行政部\")", 0, 500.00},
    {"FS(\"5001\",\"4\",\"借\",\"行政部\")", 0, 900.00},  // both projects of the department
    {"QM(\"5001\",\"年\",\"行政部\")", 0, 900.00},
    // Foreign amounts and quantities.
    {"QM(\"100202\",\"年\")", 0, 7480.00},
    {"WQM(\"100202\",\"年\")", 1, 100.00},
    {"WFS(\"100202\",\"年\",\"借\")", 1, 100.00},
    {"WFS(\"100202\",\"3\",\"J\")", 1, 100.00},
    {"WQC(\"100202\",\"年\")", 1, 0.00},
    {"WJE(\"100202\")", 1, 100.00},
    {"QM(\"140501\",\"年\")", 0, 1700.00},
    {"SQM(\"140501\",\"年\")", 2, 10.00},
    {"SFS(\"140501\",\"3\",\"借\")", 2, 10.00},
    {"SJE(\"140501\",\"2\")", 2, 0.00},
    // Terms the caller resolves, constants and precedence.
    {"JG()", 0, 1.00},
    {"CE()", 2, 0.10},
    {"JG()*CE()", 0, 0.10},
    {"12.345678", 0, 12.345678},
    {"2+3*4", 0, 14.00},
    {"10-4-3", 0, 3.00},
    {"QM(\"1001\",\"年\")*2+100", 0, 1100.00},
    {"QM(\"2202\",\"年\")-QM(\"1001\",\"年\")/2", 0, 4250.00},
    {"FS(\"1001\",\"3\",\"贷\")/3", 0, 166.67},
    {"100/JE(\"4001\",\"年\")+5", 0, 5.00},  // dividing by a zero balance
};

class FormulaBookTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres) {
            DBTEST_NEED_POSTGRES();
        }
        m_book.Open(GetParam());
    }

    CTestBook m_book;
};

TEST_P(FormulaBookTest, ValueTable)
{
    mx::CMessageBoxResponder r([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    for (const ValueCase& c : kValues) {
        SCOPED_TRACE(c.formula);
        EXPECT_DOUBLE_EQ(Evaluate(c.formula, c.family, "1001"), c.value);
    }
    EXPECT_TRUE(r.Boxes().empty());
}

struct CheckCase
{
    const char* formula;
    int family;
    BOOL ok;
    const char* message;
};

const CheckCase kChecks[] = {
    {"QM(\"1001\",\"年\")*2+CE()", 0, TRUE, ""},
    {"FS(\"6602\",\"3\",\"j\",\"行政部\")-JG(\"\",\"年\")", 0, TRUE, ""},
    {"SQM(\"140501\")+1", 2, TRUE, ""},
    {"QM(\"9999\")", 0, FALSE, "非法的科目"},
    {"QM(\"1001\")+QM(\"1001' OR '1'='1\")", 0, FALSE, "非法的科目"},
    {"100+QM(\"9999\")", 0, FALSE, "非法的科目"},  // operands after a constant are checked too
    {"QM(\"6602\",\"3\",\"无此部门\")", 0, FALSE, "非法的部门"},
    {"FS(\"\",\"3\",\"借\",\"财务部\")", 0, FALSE, "非法的部门"},
    {"CE(\"1001\")", 0, FALSE, "语法错"},
    {"CE(\"\",\"\",\"借\")", 0, FALSE, "语法错"},
    {"QM()+ +1", 0, FALSE, ""},  // a blank operand fails without a message
    {"QM(\"1001\")*", 0, FALSE, "格式错误--运算符缺少操作数"},
    {"0+QM()", 0, FALSE, "语法错误"},
    {"qm()", 0, FALSE, "函数名qm()错误"},
    {"FS(\"1001\",\"3\")", 0, FALSE, "函数FS()的参数个数错误"},
};

TEST_P(FormulaBookTest, CheckTable)
{
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(c.formula);
        mx::CMessageBoxResponder r([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        if (*c.message)
            r.Push(IDOK);
        EXPECT_EQ(IsFormulaValidate(c.formula, c.family), c.ok);
        ASSERT_EQ(r.Boxes().size(), *c.message ? 1u : 0u);
        EXPECT_EQ(r.Boxes().empty() ? std::string() : r.Boxes()[0].text.str(), c.message);
    }
}

TEST_P(FormulaBookTest, AnUnknownAccountOrNoDatabaseIsToldAndGivesZero)
{
    mx::CMessageBoxResponder r([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    r.Push(IDOK);
    r.Push(IDOK);
    _GLOBALSTRUCT term;
    ASSERT_EQ(ConvertSingleStrToGlobalStruct("QM()", term, 0), 1);
    EXPECT_EQ(CalculateFormula("9999", term, 0), 0);
    char* year = g_lpszMqZwDBName;
    char other[] = "NoSuchBook";
    g_lpszMqZwDBName = other;
    EXPECT_EQ(CalculateFormula("1001", term, 0), 0);
    EXPECT_FALSE(IsFormulaValidate("QM()", 0));  // no message of its own
    g_lpszMqZwDBName = year;
    ASSERT_EQ(r.Boxes().size(), 2u);
    EXPECT_EQ(r.Boxes()[0].text.str(), "科目错误");
    EXPECT_EQ(r.Boxes()[1].text.str(), "Cann't select database!");
}

DBTEST_ENGINES(FormulaBookTest);

}  // namespace
