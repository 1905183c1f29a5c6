// The wage formula language and its evaluator. A formula is arithmetic over
// numbers and names ("+", "-", "*", "/", brackets) with IF(condition, then,
// else) calls whose conditions compare numbers or bracketed texts joined by
// " 且 "/" AND " and " 或 "/" OR ". The engine knows nothing of persons or
// items: every name goes to the caller's resolver. It works on text: each
// computed sub-result is written back with six decimals and read again, so
// intermediates are rounded to six decimals (1/3*3 gives 0.999999) and a
// bracket's value joins the text before it (2(3+4) gives 27). Stored
// formulas rely on both. Errors are thrown as the address of the one
// CFormulaException, which lists the offending texts innermost first.
#pragma once

#include <utility>
#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

// Answers a name's value: 0 a number text, 1 a text value ("[a]" or
// "[a],[b]"), any other answer the name is unknown or has no value.
using FormulaResolver = int (*)(const char* name, CString& value);

class CFormulaException
{
public:
    std::vector<CString> texts;  // the offending texts, innermost first
    int code = -1;               // level of the last entry: 0 expression, 2 comparison,
                                 // 3 operand of a connector, 4 condition; -1 none
    // The innermost offending text ("" when none is recorded).
    CString First() const { return texts.empty() ? CString() : texts.front(); }
};

// The error object of the process.
extern CFormulaException g_FormulaError;

// A guard around every call into the engine: when the outermost one ends
// the error object is emptied (code -1), so handlers read it inside theirs.
class CGzFormulaScope
{
public:
    CGzFormulaScope();
    ~CGzFormulaScope();
    CGzFormulaScope(const CGzFormulaScope&) = delete;
    CGzFormulaScope& operator=(const CGzFormulaScope&) = delete;
};

// The base of windows that edit formulas; it adds no behaviour.
class CGzFormulaBase
{
public:
    virtual ~CGzFormulaBase() = default;
};

// A whole formula, IF calls included: TRUE with the result, or throws.
BOOL EvaluateFormula(const char* formula, double* result, FormulaResolver resolver);
// Arithmetic with brackets, without IF calls: TRUE with the result, or throws.
BOOL EvalExpression(const char* text, double* result, FormulaResolver resolver);
// TRUE when the formula is exactly one IF call without a nested one; parts
// receives its condition, then-part and else-part as written.
BOOL SplitSingleIf(const char* formula, CString parts[3]);

// The parts of the engine, for its tests.
using FormulaIfTable = std::vector<std::pair<CString, CString>>;  // placeholder, argument text
// The formula with each IF call replaced by "WGZ_IF<nn>", inner calls first.
CString ExtractIfCalls(const char* formula, FormulaIfTable& table);
int EvalCondition(const char* text, int* result, FormulaResolver resolver);

// The formula with every operand that is exactly oldName (blanks around it
// aside) written as newName; operands are cut where the engine cuts them
// (operators, brackets, commas, comparisons, connectors) and bracketed
// literals are left as they are. count, when given, receives how many
// operands were replaced.
CString ReplaceFormulaName(const char* formula, const char* oldName, const char* newName, int* count = nullptr);
// TRUE when an operand of the formula is exactly the name.
BOOL FormulaUsesName(const char* formula, const char* name);
