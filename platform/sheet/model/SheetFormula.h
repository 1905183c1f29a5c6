// Cell formulas: parsing of A1 references, ranges, numbers, texts, the
// operators + - * / ^ & and comparisons, and function calls; evaluation in
// postfix order against a context that supplies cell values and functions;
// and the reference rewriting that insert, delete and copy need.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SheetValue.h"

// One argument of a function: a single value, or a range of cells that the
// function reads through the context.
struct CSheetArg
{
    bool bRange = false;
    CSheetRange range;
    CSheetValue value;
};

// What the evaluator needs from the workbook.
class MX_API ISheetEvalContext
{
public:
    virtual ~ISheetEvalContext() = default;
    virtual CSheetValue CellValue(int row, int col) = 0;
    // Calls a function that is not built in (an added function). Returns
    // false when no enabled function of that name exists.
    virtual bool CallAddIn(const std::string& name, const std::vector<CSheetArg>& args, CSheetValue& result) = 0;
};

class MX_API CSheetFormula
{
public:
    struct Token
    {
        enum Kind : std::uint8_t { Number,
                                   String,
                                   Bool,
                                   Error,
                                   Ref,
                                   Func,
                                   Op,
                                   Unary,
                                   Percent,
                                   LParen,
                                   RParen,
                                   Comma };
        Kind kind = Number;
        std::string text;  // spelling of numbers, operators and function names; string contents
        double num = 0;
        CSheetRange ref;        // Ref: the cell or range
        bool bRange = false;    // Ref written as a range
        bool abs[4] = {};       // $ before col1, row1, col2, row2
        bool bDeleted = false;  // Ref whose cells were deleted: evaluates to #REF!
    };

    // Parses a formula text (a leading "=" is allowed). On failure returns
    // false and leaves the object empty.
    bool Parse(std::string_view text);
    // The formula text without "=", as the references now stand.
    std::string Text() const;
    CSheetValue Evaluate(ISheetEvalContext& ctx) const;

    // Cells and ranges this formula reads (deleted references left out).
    void References(std::vector<CSheetRange>& out) const;

    // Rows (or columns) from `at` on moved by `count` (negative: deleted
    // count rows starting at `at`); references inside a deleted band become
    // #REF!, ranges that span it shrink. Only the band [lo, hi] of the other
    // axis is affected (whole rows/columns: 1..max).
    void ShiftRows(int at, int count, int colLo = 1, int colHi = kSheetMaxCol);
    void ShiftCols(int at, int count, int rowLo = 1, int rowHi = kSheetMaxRow);
    // Relative references moved by (dr, dc), as copying a formula does;
    // references pushed off the sheet become #REF!.
    void Offset(int dr, int dc);

    bool Empty() const { return m_tokens.empty(); }

private:
    CSheetValue EvaluateSteps(ISheetEvalContext& ctx) const;

    struct Step
    {
        enum Kind : std::uint8_t { Push,
                                   Binary,
                                   Unary,
                                   Percent,
                                   Call } kind;
        int token;
        int argc;
    };
    std::vector<Token> m_tokens;
    std::vector<Step> m_rpn;

    friend struct CSheetFormulaParser;
};

// New bounds of the line span [lo, hi] after `count` lines at `at` were
// inserted (count > 0) or deleted (count < 0): spans move or grow, spans
// cut by a deletion shrink; false when nothing of the span is left.
bool SheetShiftSpan(int& lo, int& hi, int at, int count, int maxLine);

// Built-in function names (upper case); true when `name` is one of them.
MX_API bool SheetIsBuiltinFunction(std::string_view name);
