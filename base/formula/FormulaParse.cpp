// Splitting a formula into operands and operators, parsing one operand into
// a term, and combining the terms' values. Every fault is told in a message
// box; the functions then return 0.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Formula.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "NumberFormat.h"
#include "MxMoney.h"

namespace {

int Fail(const char* text)
{
    AfxMessageBox(text, MB_OK);
    return 0;
}

// "%s" of a message filled with the function name.
int FailNamed(const char* format, const CString& name)
{
    CString text;
    text.Format(format, name.GetString());
    return Fail(text);
}

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

const char* const* FunctionNames(int nFamily)
{
    switch (nFamily) {
    case FORMULA_FOREIGN:
        return g_lpForeignFunctionName;
    case FORMULA_NUMBER:
        return g_lpNumberFunctionName;
    default:
        return g_lpFunctionName;
    }
}

// The first kind whose function is name + "()", or -1.
int LookUpFunction(const CString& name, int nFamily)
{
    const CString call = name + "()";
    const char* const* names = FunctionNames(nFamily);
    for (int k = 0; k < FORMULA_CONST; ++k)
        if (call == names[k])
            return k;
    return -1;
}

// What a function's arguments mean: QM, QC and JE take account, period and
// department; FS takes account, period, direction and department; JG and CE
// the same as FS, without a count check.
enum class Args { Balance,
                  Movement,
                  Caller };

Args ArgsOf(int kind)
{
    if (kind <= FORMULA_JE)
        return Args::Balance;
    return kind <= FORMULA_FS_YEAR_CREDIT ? Args::Movement : Args::Caller;
}

bool IsPeriod(const CString& p)
{
    if (p.IsEmpty() || p == "月" || p == "年")
        return true;
    const int n = std::atoi(p);
    return n >= 1 && n <= 12;
}

bool IsDirection(const CString& d) { return d == "借" || d == "贷" || d == "J" || d == "D"; }

// The kind of a parsed term from the kind its name was found under.
LONG Refine(int kind, const _GLOBALSTRUCT& term)
{
    const bool year = term.strPeriod == "年";
    switch (kind) {
    case FORMULA_QC_YEAR:
        return year ? FORMULA_QC_YEAR : FORMULA_QC;
    case FORMULA_JE_YEAR:
        return year ? FORMULA_JE_YEAR : FORMULA_JE;
    case FORMULA_FS_DEBIT: {
        const bool debit = term.strDirect == "借" || term.strDirect == "J";
        if (year)
            return debit ? FORMULA_FS_YEAR_DEBIT : FORMULA_FS_YEAR_CREDIT;
        return debit ? FORMULA_FS_DEBIT : FORMULA_FS_CREDIT;
    }
    default:
        return kind;
    }
}

// The texts between the commas of an argument list.
std::vector<CString> SplitArguments(const CString& inner)
{
    std::vector<CString> out;
    int start = 0;
    for (int comma = inner.Find(','); comma >= 0; comma = inner.Find(',', start)) {
        out.push_back(inner.Mid(start, comma - start));
        start = comma + 1;
    }
    out.push_back(inner.Mid(start));
    return out;
}

// Parses the arguments of a function found under kind into term.
int ParseArguments(const CString& inner, int kind, _GLOBALSTRUCT& term)
{
    const Args args = ArgsOf(kind);
    const CString& name = term.strFunction;
    const std::vector<CString> list = SplitArguments(inner);
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= 3 && args == Args::Balance)
            return FailNamed("函数%s()的参数错误", name);
        if (i >= 4 && args == Args::Movement)
            return FailNamed("函数%s()的参数个数错误", name);
        if (i >= 4)
            break;  // JG and CE ignore what follows the fourth
        CString a = list[i];
        a.Trim();
        if (!a.IsEmpty()) {
            const int len = a.GetLength();
            if (len < 2 || a[0] != '"' || a[len - 1] != '"')
                return Fail("格式错误--没有引号或引号不匹配");
            a = a.Mid(1, len - 2);
            a.Trim();
        }
        switch (i) {
        case 0:
            term.strCode = a;
            break;
        case 1:
            if (!IsPeriod(a))
                return Fail("期间错误，请修改");
            term.strPeriod = a;
            break;
        case 2:
            if (args == Args::Balance) {
                term.strDept = a;
                break;
            }
            a.MakeUpper();
            if (a.IsEmpty())
                return i + 1 < n ? Fail("FS()函数中借贷方向不能为空") : FailNamed("%s()函数中借贷方向不能为空", name);
            if (!IsDirection(a))
                return i + 1 < n ? Fail("FS()函数中借贷方向错误--非借即贷")
                                 : FailNamed("%s()函数中借贷方向错误--非借即贷", name);
            term.strDirect = a;
            break;
        default:
            if (i + 1 == n)
                term.strDept = a;
            break;
        }
    }
    if (args == Args::Movement && n < 3)
        return FailNamed("函数%s()的参数个数错误", name);
    return 1;
}

}  // namespace

// One pass over the characters; an operator inside parentheses is an
// ordinary character, and a multi-byte character is never an operator.
int SplitStringToArray(CString strFormula, CStringArray& operands, CString& operators)
{
    const std::string& s = strFormula.str();
    bool open = false;
    size_t start = 0;
    for (size_t i = 0, next = 0; i < s.size(); i = next) {
        next = mx::NextChar(s, i);
        if (next - i != 1)
            continue;
        const char c = s[i];
        if (c == '(') {
            if (open)
                return Fail("格式错误--括号不匹配");
            open = true;
        } else if (c == ')') {
            if (!open)
                return Fail("格式错误--括号不匹配");
            if (next < s.size() && !IsOperator(s[next]))
                return Fail("格式错误");
            open = false;
        } else if (IsOperator(c) && !open) {
            if (i == start)
                return Fail("格式错误--运算符缺少操作数");
            operators += c;
            operands.Add(CString(s.substr(start, i - start)));
            start = next;
        }
    }
    if (start >= s.size())
        return Fail("格式错误--运算符缺少操作数");
    if (open)
        return Fail("格式错误--缺少')'");
    operands.Add(CString(s.substr(start)));
    return 1;
}

int ConvertSingleStrToGlobalStruct(CString strOperand, _GLOBALSTRUCT& term, int nFamily)
{
    strOperand.Trim();
    if (strOperand.IsEmpty())
        return 0;
    const int open = strOperand.Find('(');
    if (open < 0 && strOperand.Find(')') < 0) {
        // A constant: a number read whole, finite and not zero.
        const char* p = strOperand;
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p || *end || v == 0 || !std::isfinite(v))
            return Fail("语法错误");
        term.lKind = FORMULA_CONST;
        term.strCode = strOperand;
        return 1;
    }
    const CString name = open < 0 ? strOperand : strOperand.Left(open);
    if (name.IsEmpty())
        return Fail("格式错误--缺少函数名");
    const int kind = LookUpFunction(name, nFamily);
    if (kind < 0)
        return FailNamed("函数名%s()错误", name);
    term.strFunction = name;
    const int close = strOperand.Find(')', open + 1);
    if (close < 0)
        return Fail("格式错误--缺少')'");
    if (close == open + 1) {
        if (ArgsOf(kind) == Args::Movement)
            return Fail("语法错!");
    } else {
        term.strTail = strOperand.Mid(close + 1);
        CString inner = strOperand.Mid(open + 1, close - open - 1);
        inner.Trim();
        if (!inner.IsEmpty() && !ParseArguments(inner, kind, term))
            return 0;
        if (inner.IsEmpty() && ArgsOf(kind) == Args::Movement)
            return FailNamed("函数%s()的参数个数错误", name);
    }
    term.lKind = Refine(kind, term);
    return 1;
}

// Multiplication and division first, left to right, each replacing its two
// values by the result; then addition and subtraction left to right.
double CalculateSum(CString strOperators, double* values)
{
    std::string ops = strOperators.str();
    if (ops.empty())
        return values[0];
    size_t count = ops.size() + 1;
    for (size_t i = 0; i < ops.size();) {
        if (ops[i] != '*' && ops[i] != '/') {
            ++i;
            continue;
        }
        const double right = values[i + 1];
        values[i] = ops[i] == '*' ? values[i] * right : (right == 0 ? 0 : values[i] / right);
        for (size_t j = i + 1; j + 1 < count; ++j)
            values[j] = values[j + 1];
        --count;
        ops.erase(i, 1);
    }
    double sum = values[0];
    for (size_t i = 0; i < ops.size(); ++i)
        sum = ops[i] == '-' ? sum - values[i + 1] : sum + values[i + 1];
    return mx::RoundCents(sum);
}
