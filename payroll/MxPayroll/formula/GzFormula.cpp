// The wage formula engine. Every level works on the text: a bracket or IF
// call that has been computed is replaced by its value with six decimals.
// An error is recorded (code and text appended to the one error object) and
// thrown; each level it passes records its own entry and throws again.
#include "GzFormula.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "GzFormulaText.h"
#include "MqGzDB.h"
#include "MxCodePage.h"

// Turns a wage formula into a number. EvaluateFormula first cuts the IF calls out of the text,
// leaving placeholder names, then computes each call and last the remaining text, where the
// placeholders are ordinary operands. Conditions go down from Condition through EvalLogic and
// EvalComparison to Expression, which hands text without nested calculations to EvalArithmetic.
// The IF table, the resolver and the error object are globals shared by all levels, so only one
// evaluation can run at a time. The last functions only take a formula apart or rename operands in
// it.
CFormulaException g_FormulaError;

namespace {

int g_nFormulaScope = 0;
FormulaIfTable g_IfValues;
FormulaResolver g_FormulaResolver = nullptr;

// Texts add up from the innermost level outwards, while code keeps only the number of the level
// that raised last. The thrown pointer leads to a global object, so a handler must not delete it.
[[noreturn]] void Raise(int code, std::string_view text)
{
    g_FormulaError.code = code;
    g_FormulaError.texts.emplace_back(std::string(text).c_str());
    throw &g_FormulaError;
}

std::string Strip(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

// The partner of the bracket at pos: true with pos on it and the text in
// between; a backward search that fails leaves pos 0 and the text before.
bool Partner(const std::string& s, int& pos, std::string& inner)
{
    CString text;
    const bool found = MatchBracket(s.c_str(), pos, text) != 0;
    inner = text.GetString();
    return found;
}

// A value used again is written with six decimals and read back.
struct Value
{
    double v = 0;
    bool computed = false;
};
// Rounding happens between steps, not at the end: 10/3*3 computes 3.333333... first, reads it back
// as 3.333333 and gives 9.999999. Operands straight from the text are used unrounded.
double Use(const Value& x) { return x.computed ? ReadNumberText(SixDecimals(x.v)) : x.v; }

double OperandValue(std::string_view operand, FormulaResolver resolver)
{
    const std::string op = Strip(operand);
    if (IsNumberText(op.c_str()))
        return ReadNumberText(op.c_str());
    CString value;
    // A resolver answers 0 when it has a number for the name; any other answer, or no resolver,
    // makes the name an error.
    if (!resolver || resolver(op.c_str(), value) != 0)
        Raise(0, op);
    return ReadNumberText(value.GetString());
}

// Operands joined by + - * / on one level: "-" inside a bracket belongs to
// the operand; brackets only mark where "-" is a sign.
double EvalArithmetic(const std::string& text, FormulaResolver resolver)
{
    // sum holds the finished terms and product the term being built, which gives * and / their
    // precedence. In 1+2*3-4 the 2 moves 1 into sum, the 3 makes product 6, the 4 folds 1+6 into 7
    // with sign "-", and the end returns 7-4 = 3.
    Value sum, product;
    bool haveSum = false, haveProduct = false;
    char sumSign = '+', pending = 0;
    std::string operand;
    auto checked = [&text](double v) {
        // Division by zero is caught here, as it gives an infinity or a NaN.
        if (!std::isfinite(v))
            Raise(0, text);
        return Value{v, true};
    };
    auto fold = [&] {
        if (!haveSum) {
            sum = product;
            haveSum = true;
        } else
            sum = checked(sumSign == '+' ? Use(sum) + Use(product) : Use(sum) - Use(product));
    };
    auto take = [&] {
        const double x = OperandValue(operand, resolver);
        operand.clear();
        if (!haveProduct) {
            product = {x, false};
            haveProduct = true;
        } else if (pending == '*')
            product = checked(Use(product) * x);
        else if (pending == '/')
            product = checked(Use(product) / x);
        else {
            fold();
            sumSign = pending;
            product = {x, false};
        }
    };
    // Lets "(-5.000000)" through as one negative operand; outside brackets "-" always separates
    // two operands.
    bool inBracket = false;
    for (const char c : text) {
        if (c == '+' || c == '*' || c == '/' || (c == '-' && !inBracket)) {
            take();
            pending = c;
        } else if (c == '(')
            inBracket = true;
        else if (c == ')')
            inBracket = false;
        else
            operand += c;
    }
    take();
    if (!haveSum)
        return product.v;
    const double result = sumSign == '+' ? Use(sum) + Use(product) : Use(sum) - Use(product);
    if (!std::isfinite(result))
        Raise(0, text);
    return result;
}

double Expression(const char* text, FormulaResolver resolver)
{
    CGzFormulaScope scope;
    std::string s;
    for (const char* p = text ? text : ""; *p; ++p) {
        s += *p;
        if (*p != ')')
            continue;
        // s ends at the bracket just read, so inner brackets are dealt with before the ones around
        // them and each replacement reaches to the end of s.
        int pos = static_cast<int>(s.size()) - 1;
        std::string inner;
        if (!Partner(s, pos, inner))
            pos = 0;
        const std::string content = Strip(inner);
        std::string_view rest(content);
        if (!rest.empty() && rest.front() == '-')
            rest.remove_prefix(1);
        // A bracket around a single operand, with or without a leading sign, is left for
        // EvalArithmetic; the sign alone is no calculation.
        if (rest.find_first_of("+-*/") == std::string_view::npos)
            continue;
        double v = 0;
        try {
            v = EvalArithmetic(content, resolver);
        } catch (CFormulaException*) {
            Raise(0, inner);
        }
        const CString six = SixDecimals(v);
        // Negative values keep their bracket so that the sign is not read as an operator: (2-7)*3
        // becomes (-5.000000)*3 and then -15.
        s.replace(static_cast<std::size_t>(pos), std::string::npos,
                  v >= 0 ? std::string(six.GetString()) : "(" + std::string(six.GetString()) + ")");
    }
    try {
        return EvalArithmetic(s, resolver);
    } catch (CFormulaException*) {
        Raise(0, s);
    }
}

// An outer bracket pair around the whole text: true with the text inside.
// An unmatched leading "(" is an error of the given code.
bool OuterBracket(const std::string& t, std::string& inner, int code)
{
    if (t.empty() || t.front() != '(')
        return false;
    int pos = 0;
    if (!Partner(t, pos, inner))
        Raise(code, t);
    // The partner must be the last character: in "(1)=(2)" it is at 2 of 7, so the brackets belong
    // to the two sides and stay. inner counts only when the result is true.
    return static_cast<std::size_t>(pos) == t.size() - 1;
}

bool StartsLiteral(std::string_view s) { return !s.empty() && s.front() == '['; }
bool EndsLiteral(std::string_view s)
{
    // In a double-byte code page such as GBK the second byte of a character can equal "]", so the
    // position must be the start of a character. Brackets, commas and arithmetic signs lie below
    // such bytes, which is why other loops can go byte by byte.
    return !s.empty() && s.back() == ']' && mx::IsCharBoundary(s, s.size() - 1);
}

// The comparison operators in the order they are looked for.
constexpr const char* kOperators[] = {"<=", ">=", "<>", "=", ">", "<"};

// Whether operator op holds for the order of its two sides (<0, 0, >0).
bool Holds(int op, int order)
{
    switch (op) {
    case 0:
        return order <= 0;
    case 1:
        return order >= 0;
    case 2:
        return order != 0;
    case 3:
        return order == 0;
    case 4:
        return order > 0;
    default:
        return order < 0;
    }
}

int TextComparison(const std::string& left, const std::string& right, int op, FormulaResolver resolver)
{
    // The failures so far only showed that the sides are no numbers.
    g_FormulaError.texts.clear();
    auto side = [resolver](const std::string& raw) {
        const std::string s = Strip(raw);
        if (StartsLiteral(s) || EndsLiteral(s))
            return s;
        CString value;
        // Here the resolver must answer 1, for a text, where OperandValue wants 0, for a number.
        if (!resolver || resolver(s.c_str(), value) != 1)
            Raise(2, s);
        return std::string(value.GetString());
    };
    const std::string l = side(left), r = side(right);
    // Only the piece before the first comma is compared, so "[A],[B]" counts as "[A]". It needs
    // both of its brackets, also when it came from the resolver.
    auto first = [](const std::string& s) {
        std::vector<int> positions;
        std::vector<CString> pieces;
        SplitByText(s.c_str(), ",", positions, pieces);
        const std::string piece = pieces.front().GetString();
        if (!StartsLiteral(piece) || !EndsLiteral(piece))
            Raise(2, piece);
        return piece;
    };
    const std::string lp = first(l), rp = first(r);
    return Holds(op, mx::CompareNoCase(lp, rp));
}

int EvalComparison(const std::string& text, FormulaResolver resolver)
{
    const std::string t = Strip(text);
    std::string inner;
    if (OuterBracket(t, inner, 2))
        return EvalComparison(inner, resolver);
    std::size_t at = std::string::npos;
    int op = -1;
    // The two-character operators come first; otherwise "a<=b" would be split at "=" and leave
    // "a<" as its left side.
    for (int k = 0; k < 6 && op < 0; ++k)
        if ((at = t.find(kOperators[k])) != std::string::npos)
            op = k;
    if (op < 0) {
        try {
            // With no operator the text is a number, true unless zero. The 0 or 1 that Condition
            // puts in place of a bracket is read this way.
            return Expression(t.c_str(), resolver) != 0;
        } catch (CFormulaException*) {
            Raise(2, t);
        }
    }
    const std::string left = t.substr(0, at), right = t.substr(at + std::strlen(kOperators[op]));
    double l = 0, r = 0;
    bool leftOk = true, rightOk = true;
    try {
        l = Expression(left.c_str(), resolver);
    } catch (CFormulaException*) {
        leftOk = false;
    }
    try {
        r = Expression(right.c_str(), resolver);
    } catch (CFormulaException*) {
        rightOk = false;
    }
    // One side that fails next to a numeric one is an error in that side. Only when both fail can
    // they be texts.
    if (!leftOk && rightOk)
        Raise(2, left);
    if (leftOk && !rightOk)
        Raise(2, right);
    if (!leftOk)
        return TextComparison(left, right, op, resolver);
    return Holds(op, l < r ? -1 : (l > r ? 1 : 0));
}

// The connectors in the order they are tried, and whether each is "and".
struct Connector
{
    std::string_view text;
    bool isAnd;
};
constexpr Connector kConnectors[] = {{" 且 ", true}, {" AND ", true}, {" 或 ", false}, {" OR ", false}};

const Connector* ConnectorAt(std::string_view s, std::size_t i)
{
    for (const Connector& c : kConnectors)
        if (s.substr(i, c.text.size()) == c.text)
            return &c;
    return nullptr;
}

bool HasConnector(std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); i = mx::NextChar(s, i))
        if (ConnectorAt(s, i))
            return true;
    return false;
}

// Comparisons joined by connectors: AND binds before OR; every operand is
// evaluated.
int EvalLogic(const std::string& text, FormulaResolver resolver)
{
    // group is the running AND and result the OR of the finished groups. In "1 OR 0 AND 0" the OR
    // moves 1 into result, the group after it becomes 0, and the answer is 1.
    bool result = false, group = true;
    std::string operand;
    auto take = [&] {
        if (operand.empty())
            Raise(3, "");
        const std::string op = Strip(operand);
        operand.clear();
        int v = 0;
        try {
            // Evaluated even when the group is already false, so an error in a later operand is
            // still reported.
            v = EvalComparison(op, resolver);
        } catch (CFormulaException*) {
            Raise(3, op);
        }
        group = group && v != 0;
    };
    const std::string_view s(text);
    for (std::size_t i = 0; i < s.size();) {
        if (const Connector* c = ConnectorAt(s, i)) {
            take();
            if (!c->isAnd) {
                result = result || group;
                group = true;
            }
            i += c->text.size();
            continue;
        }
        const std::size_t next = mx::NextChar(s, i);
        operand.append(s.substr(i, next - i));
        i = next;
    }
    take();
    return (result || group) ? 1 : 0;
}

int Condition(const std::string& text, FormulaResolver resolver)
{
    const std::string t = Strip(text);
    std::string inner;
    if (OuterBracket(t, inner, 2))
        return Condition(inner, resolver);
    std::string s;
    for (const char c : t) {
        s += c;
        if (c != ')')
            continue;
        int pos = static_cast<int>(s.size()) - 1;
        if (!Partner(s, pos, inner))
            Raise(4, s);
        // Brackets without a connector are arithmetic or a single comparison and stay for the
        // levels below. "(1>2 OR 3>2) AND 4=4" becomes "1 AND 4=4", which gives 1.
        if (!HasConnector(inner))
            continue;
        int v = 0;
        try {
            v = EvalLogic(inner, resolver);
        } catch (CFormulaException*) {
            Raise(4, inner);
        }
        s.replace(static_cast<std::size_t>(pos), std::string::npos, std::to_string(v));
    }
    try {
        return EvalLogic(s, resolver);
    } catch (CFormulaException*) {
        Raise(4, s);
    }
}

// Computed IF calls first, then the caller's resolver.
int ResolvePlaceholder(const char* name, CString& value)
{
    for (const auto& [key, text] : g_IfValues)
        if (key == name) {
            value = text;
            return 0;
        }
    return g_FormulaResolver ? g_FormulaResolver(name, value) : -1;
}

// Cuts an IF call's argument text at its first two commas.
void SplitIfArgs(const std::string& args, std::string parts[3])
{
    const std::size_t a = args.find(','), b = a == std::string::npos ? a : args.find(',', a + 1);
    parts[0] = args.substr(0, a);
    parts[1] = a == std::string::npos ? "" : args.substr(a + 1, b == std::string::npos ? b : b - a - 1);
    parts[2] = b == std::string::npos ? "" : args.substr(b + 1);
}

}  // namespace

CGzFormulaScope::CGzFormulaScope() { ++g_nFormulaScope; }

CGzFormulaScope::~CGzFormulaScope()
{
    // Only the outermost scope clears the record, and it does so during unwinding too. A caller
    // that wants to read the texts of an error must therefore hold a scope of its own around the
    // call.
    if (--g_nFormulaScope == 0) {
        g_FormulaError.texts.clear();
        g_FormulaError.code = -1;
    }
}

CString ExtractIfCalls(const char* formula, FormulaIfTable& table)
{
    std::string s;
    int counter = 0;
    for (const char* p = formula ? formula : ""; *p; ++p) {
        s += *p;
        if (*p != ')')
            continue;
        int pos = static_cast<int>(s.size()) - 1;
        std::string inner;
        if (!Partner(s, pos, inner))
            continue;
        std::vector<int> commas;
        FindAllText(inner.c_str(), ",", commas);
        // Two commas make the three arguments. Inner IF calls are placeholders by now and add
        // none.
        if (commas.size() != 2)
            continue;
        const std::string_view before(s.data(), static_cast<std::size_t>(pos));
        std::size_t end = before.size();
        while (end > 0 && before[end - 1] == ' ')
            --end;
        if (end < 2)
            continue;
        const std::size_t keyword = end - 2;
        const char i = before[keyword], f = before[keyword + 1];
        // IF may be in either case and have spaces before its bracket. The boundary test keeps the
        // second byte of a character from passing for the "I".
        if (!((i == 'I' || i == 'i') && (f == 'F' || f == 'f')) || !mx::IsCharBoundary(before, keyword))
            continue;
        // A longer name that merely ends in "if" is not the keyword.
        if (keyword > 0 && std::string_view(" ,+-*/").find(before[keyword - 1]) == std::string_view::npos)
            continue;
        CString name;
        name.Format("%s%02d", "WGZ_IF", ++counter);
        // before looks into s and is no longer valid after this; keyword is an index and stays
        // usable until the cut.
        s.replace(keyword, std::string::npos, name.GetString());
        table.emplace_back(name, CString(inner.c_str()));
    }
    return CString(s.c_str());
}

int EvalCondition(const char* text, int* result, FormulaResolver resolver)
{
    // Without this scope each Expression below would be the outermost one and clear the entries
    // recorded so far.
    CGzFormulaScope scope;
    *result = Condition(text ? text : "", resolver);
    return TRUE;
}

// TRUE is the only answer; a failure leaves by the thrown error, with *result untouched.
BOOL EvalExpression(const char* text, double* result, FormulaResolver resolver)
{
    *result = Expression(text, resolver);
    return TRUE;
}

BOOL EvaluateFormula(const char* formula, double* result, FormulaResolver resolver)
{
    // ResolvePlaceholder receives only a name, so it finds the table and the resolver in globals.
    // A resolver that called EvaluateFormula itself would overwrite both in mid-evaluation.
    g_FormulaResolver = resolver;
    g_IfValues.clear();
    CGzFormulaScope scope;
    const CString main = ExtractIfCalls(formula, g_IfValues);
    // Calls are stored in the order of their closing brackets, so an inner call precedes the one
    // that uses it. IF(1>0,IF(2>3,1,2),5) stores the inner call as WGZ_IF01, which becomes
    // 2.000000 before WGZ_IF02 asks for it.
    for (std::size_t k = 0; k < g_IfValues.size(); ++k) {
        std::string parts[3];
        SplitIfArgs(g_IfValues[k].second.GetString(), parts);
        // Both branches are computed before the condition, so an error in the branch not taken
        // still fails the formula.
        const double then = Expression(parts[1].c_str(), ResolvePlaceholder);
        const double otherwise = Expression(parts[2].c_str(), ResolvePlaceholder);
        const int holds = Condition(parts[0], ResolvePlaceholder);
        // The value takes the place of the argument text. It is read as a whole operand and not
        // put into the formula, so a negative one needs no brackets.
        g_IfValues[k].second = SixDecimals(holds ? then : otherwise);
    }
    *result = Expression(main.GetString(), ResolvePlaceholder);
    return TRUE;
}

BOOL SplitSingleIf(const char* formula, CString parts[3])
{
    FormulaIfTable table;
    const CString main = ExtractIfCalls(formula, table);
    // The call must be the entire formula: "IF(a>1,2,3)+1" leaves "WGZ_IF01+1", and a nested IF
    // leaves WGZ_IF02. parts is untouched on FALSE.
    if (main != "WGZ_IF01" || table.size() != 1)
        return FALSE;
    std::string cut[3];
    SplitIfArgs(table.front().second.GetString(), cut);
    for (int i = 0; i < 3; ++i)
        parts[i] = cut[i].c_str();
    return TRUE;
}

CString ReplaceFormulaName(const char* formula, const char* oldName, const char* newName, int* count)
{
    const std::string_view s(formula ? formula : ""), from(oldName ? oldName : ""), to(newName ? newName : "");
    std::string out;
    int replaced = 0;
    std::size_t start = 0;  // of the operand being gathered
    // Only a whole operand matches, and its outer spaces are kept: A to B in "A + AB*A" gives "B +
    // AB*B" and a count of 2. An empty old name matches nothing.
    auto flush = [&](std::size_t end) {
        const std::string_view operand = s.substr(start, end - start);
        std::size_t b = 0, e = operand.size();
        while (b < e && operand[b] == ' ')
            ++b;
        while (e > b && operand[e - 1] == ' ')
            --e;
        if (!from.empty() && operand.substr(b, e - b) == from) {
            out.append(operand.substr(0, b));
            out.append(to);
            out.append(operand.substr(e));
            ++replaced;
        } else
            out.append(operand);
    };
    for (std::size_t i = 0; i < s.size();) {
        std::size_t width = 0;
        if (const Connector* c = ConnectorAt(s, i))
            width = c->text.size();
        else if (std::string_view("+-*/(),<>=").find(s[i]) != std::string_view::npos)
            width = 1;
        else if (s[i] == '[') {
            // A bracketed literal is no name: copied as it stands.
            std::size_t j = mx::NextChar(s, i);
            // Separators inside the literal are passed over; one that is never closed runs to the
            // end of the text.
            while (j < s.size() && s[j] != ']')
                j = mx::NextChar(s, j);
            j = j < s.size() ? j + 1 : j;
            i = j;
            continue;
        }
        if (width == 0) {
            i = mx::NextChar(s, i);
            continue;
        }
        flush(i);
        out.append(s.substr(i, width));
        i += width;
        start = i;
    }
    // The last operand has no separator after it to flush it.
    flush(s.size());
    if (count)
        *count = replaced;
    return CString(out.c_str());
}

BOOL FormulaUsesName(const char* formula, const char* name)
{
    int count = 0;
    // Replaces the name by itself just for the count, so a use is found by the same rules as a
    // rename.
    ReplaceFormulaName(formula, name, name, &count);
    return count > 0;
}
