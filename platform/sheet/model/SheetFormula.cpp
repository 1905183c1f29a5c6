// Formula parsing (tokens, then recursive descent into postfix steps),
// evaluation over a stack, the built-in functions and reference rewriting.
#include "SheetFormula.h"

#include <cmath>
#include <functional>
#include <map>

#include "MxCodePage.h"
#include "SheetNumberFormat.h"

using Token = CSheetFormula::Token;

namespace {

// Covers names and references in one go, which is why '$' and '.' belong to it. Whether the run is
// a function, a logical or a cell is decided by Tokenize afterwards.
bool IsIdentChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '$';
}

// Parses "A1" / "$A$1" into row, col and the two $ flags.
bool ParseOneRef(std::string_view s, int& row, int& col, bool& absCol, bool& absRow)
{
    absCol = !s.empty() && s[0] == '$';
    // The search skips a leading '$', so it finds only the one before the row: "$A1" gives a fixed
    // column alone, "A$1" a fixed row alone, and "$A$1" both.
    const std::size_t dollar2 = s.find('$', absCol ? 1 : 0);
    absRow = dollar2 != std::string_view::npos;
    CSheetRange r;
    // SheetParseRange does the real syntax check. Text that it reads as more than one cell is
    // refused, since Tokenize joins the two ends of a range itself.
    if (!SheetParseRange(s, r) || r.row1 != r.row2 || r.col1 != r.col2)
        return false;
    row = r.row1;
    col = r.col1;
    return true;
}

// Splits the text into tokens and drops spaces; a leading '=' is optional. On failure `out` keeps
// the tokens found so far, so Parse hands in a local list.
bool Tokenize(std::string_view f, std::vector<Token>& out)
{
    std::size_t i = 0;
    if (!f.empty() && f[0] == '=')
        ++i;
    while (i < f.size()) {
        const char c = f[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        // String literals are consumed whole further down, so bytes of 0x80 and above are refused
        // only outside quotes.
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
        Token t;
        if ((c >= '0' && c <= '9') || (c == '.' && i + 1 < f.size() && f[i + 1] >= '0' && f[i + 1] <= '9')) {
            std::size_t j = i;
            while (j < f.size() && ((f[j] >= '0' && f[j] <= '9') || f[j] == '.'))
                ++j;
            // The exponent is taken only if a digit follows: "2e5" is one number, while in "2e"
            // the number ends at 2 and the 'e' starts the next token.
            if (j < f.size() && (f[j] == 'e' || f[j] == 'E')) {
                std::size_t k = j + 1;
                if (k < f.size() && (f[k] == '+' || f[k] == '-'))
                    ++k;
                if (k < f.size() && f[k] >= '0' && f[k] <= '9') {
                    while (k < f.size() && f[k] >= '0' && f[k] <= '9')
                        ++k;
                    j = k;
                }
            }
            t.kind = Token::Number;
            // The text is kept beside the value so that Text() gives the number back as it was
            // typed. Something like "1.2.3" is collected as one piece and left to SheetParseNumber
            // to judge.
            t.text = std::string(f.substr(i, j - i));
            if (!SheetParseNumber(t.text, t.num))
                return false;
            out.push_back(std::move(t));
            i = j;
            continue;
        }
        if (c == '"') {
            std::size_t j = i + 1;
            std::string s;
            bool closed = false;
            while (j < f.size()) {
                if (f[j] == '"') {
                    // Two quotes in a row stand for one quote inside the string: "a""b" in the
                    // formula becomes a"b. A single one ends it.
                    if (j + 1 < f.size() && f[j + 1] == '"') {
                        s += '"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                // Copies whole characters of CharLen bytes, so only the first byte of a character
                // is compared with the quote.
                const std::size_t n = mx::CharLen(f.data() + j, f.size() - j);
                s.append(f.substr(j, n));
                j += n;
            }
            if (!closed)
                return false;
            t.kind = Token::String;
            t.text = std::move(s);
            out.push_back(std::move(t));
            i = j;
            continue;
        }
        if (c == '#') {
            static const char* kErr[] = {"#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A", "#NULL!"};
            bool found = false;
            for (const char* e : kErr) {
                // The match is exact and in capitals; a '#' that starts none of these codes makes
                // the formula invalid.
                const std::string_view ev(e);
                if (f.substr(i, ev.size()) == ev) {
                    t.kind = Token::Error;
                    t.text = e;
                    out.push_back(t);
                    i += ev.size();
                    found = true;
                    break;
                }
            }
            if (!found)
                return false;
            continue;
        }
        if (IsIdentChar(c)) {
            std::size_t j = i;
            while (j < f.size() && IsIdentChar(f[j]))
                ++j;
            std::string id(f.substr(i, j - i));
            std::size_t k = j;
            while (k < f.size() && f[k] == ' ')
                ++k;
            // A bracket after the name, with or without spaces, makes it a function. This has to
            // come before the reference test, because a name like LOG10 also has the form of a
            // cell. The bracket itself stays for the next round, so a Func token is directly
            // followed by an LParen, which Primary relies on.
            if (k < f.size() && f[k] == '(' && id.find('$') == std::string::npos) {
                t.kind = Token::Func;
                mx::MakeUpperAscii(id);
                t.text = id;
                out.push_back(std::move(t));
                i = j;
                continue;
            }
            std::string up = id;
            mx::MakeUpperAscii(up);
            // Tested before references, so these two words are logicals unless a bracket follows
            // them. Any case is accepted, and capitals are stored.
            if (up == "TRUE" || up == "FALSE") {
                t.kind = Token::Bool;
                t.num = up == "TRUE" ? 1 : 0;
                t.text = up;
                out.push_back(std::move(t));
                i = j;
                continue;
            }
            t.kind = Token::Ref;
            // The order in `abs` is column then row of the first corner, then column and row of
            // the second. Text() and Offset use the same order.
            if (!ParseOneRef(id, t.ref.row1, t.ref.col1, t.abs[0], t.abs[1]))
                return false;
            // A single cell fills both corners too, so shifting, moving and limit checks treat
            // cells and ranges alike.
            t.ref.row2 = t.ref.row1;
            t.ref.col2 = t.ref.col1;
            t.abs[2] = t.abs[0];
            t.abs[3] = t.abs[1];
            i = j;
            // The colon must follow the first corner directly. In "A1 :B2" the space ends the
            // reference, and the lone ':' then makes the formula invalid.
            if (i < f.size() && f[i] == ':') {
                std::size_t m = i + 1;
                while (m < f.size() && IsIdentChar(f[m]))
                    ++m;
                int r2, c2;
                if (!ParseOneRef(f.substr(i + 1, m - i - 1), r2, c2, t.abs[2], t.abs[3]))
                    return false;
                t.bRange = true;
                t.ref.row2 = r2;
                t.ref.col2 = c2;
                // Puts the corners in order, since the loops over ranges run from row1 to row2 and
                // from col1 to col2: "B3:A1" covers the same cells as "A1:B3".
                if (t.ref.row2 < t.ref.row1)
                    std::swap(t.ref.row1, t.ref.row2);
                if (t.ref.col2 < t.ref.col1)
                    std::swap(t.ref.col1, t.ref.col2);
                i = m;
            }
            out.push_back(std::move(t));
            continue;
        }
        switch (c) {
        case '(':
            t.kind = Token::LParen;
            t.text = "(";
            break;
        case ')':
            t.kind = Token::RParen;
            t.text = ")";
            break;
        case ',':
            t.kind = Token::Comma;
            t.text = ",";
            break;
        case '%':
            t.kind = Token::Percent;
            t.text = "%";
            break;
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
        case '&':
        case '=':
            t.kind = Token::Op;
            t.text = std::string(1, c);
            break;
        case '<':
        case '>':
            t.kind = Token::Op;
            t.text = std::string(1, c);
            // Joins "<=", ">=" and "<>" into one operator, so the parser compares whole texts and
            // does not take "<=" for "<".
            if (i + 1 < f.size() && (f[i + 1] == '=' || (c == '<' && f[i + 1] == '>'))) {
                t.text += f[i + 1];
                ++i;
            }
            break;
        default: return false;
        }
        out.push_back(std::move(t));
        ++i;
    }
    return true;
}

}  // namespace

// Recursive descent over the tokens, writing postfix steps.
struct CSheetFormulaParser
{
    // Not const, because UnaryExpr marks signs in the list. Steps refer to tokens by index, so
    // Parse must keep this list together with the steps.
    std::vector<Token>& toks;
    std::vector<CSheetFormula::Step>& rpn;
    std::size_t pos = 0;
    // Counts open brackets, function arguments and signs together and fails above 200, which
    // bounds the recursion for deeply nested input. It is not lowered on failure, because the
    // parse then ends anyway.
    int depth = 0;

    using Step = CSheetFormula::Step;

    bool AtOp(std::initializer_list<const char*> ops) const
    {
        if (pos >= toks.size() || toks[pos].kind != Token::Op)
            return false;
        for (const char* o : ops)
            if (toks[pos].text == o)
                return true;
        return false;
    }
    // Handles one level of operators: `next` reads the operands with the tighter-binding ones.
    // Each operator is written as soon as its right operand is done, which groups from the left:
    // 8-3-2 becomes 8 3 - 2 - and gives 3.
    bool Binary(bool (CSheetFormulaParser::*next)(), std::initializer_list<const char*> ops)
    {
        if (!(this->*next)())
            return false;
        while (AtOp(ops)) {
            const int op = static_cast<int>(pos++);
            if (!(this->*next)())
                return false;
            rpn.push_back({Step::Binary, op, 2});
        }
        return true;
    }
    // The loosest level and the entry point for a whole expression. Each level below calls the
    // next tighter one, so 1+2*3 becomes 1 2 3 * + and gives 7.
    bool Compare() { return Binary(&CSheetFormulaParser::Concat, {"=", "<>", "<", ">", "<=", ">="}); }
    bool Concat() { return Binary(&CSheetFormulaParser::Additive, {"&"}); }
    bool Additive() { return Binary(&CSheetFormulaParser::Multiplicative, {"+", "-"}); }
    bool Multiplicative() { return Binary(&CSheetFormulaParser::Power, {"*", "/"}); }
    // Signs bind tighter than '^' because the operands come from UnaryExpr: -2^2 is 4. Powers
    // group from the left, so 2^3^2 is 64.
    bool Power() { return Binary(&CSheetFormulaParser::UnaryExpr, {"^"}); }
    bool UnaryExpr()
    {
        if (AtOp({"-", "+"})) {
            // The token leaves the Op kind but keeps its text, by which EvaluateSteps tells '-'
            // from '+'.
            toks[pos].kind = Token::Unary;
            const int op = static_cast<int>(pos++);
            if (++depth > 200 || !UnaryExpr())
                return false;
            --depth;
            rpn.push_back({Step::Unary, op, 1});
            return true;
        }
        if (!Primary())
            return false;
        // Percent signs belong to the operand and can repeat: 50%% gives 0.005. In -5% the percent
        // step is written before the sign.
        while (pos < toks.size() && toks[pos].kind == Token::Percent)
            rpn.push_back({Step::Percent, static_cast<int>(pos++), 1});
        return true;
    }
    bool Primary()
    {
        if (pos >= toks.size())
            return false;
        Token& t = toks[pos];
        switch (t.kind) {
        case Token::Number:
        case Token::String:
        case Token::Bool:
        case Token::Error:
        case Token::Ref:
            // Operands are steps without inputs: at run time each puts one item on the stack.
            rpn.push_back({Step::Push, static_cast<int>(pos++), 0});
            return true;
        case Token::LParen: {
            ++pos;
            // Starts again at the loosest level. The brackets leave no step behind, since the
            // postfix order already holds the grouping.
            if (++depth > 200 || !Compare())
                return false;
            --depth;
            if (pos >= toks.size() || toks[pos].kind != Token::RParen)
                return false;
            ++pos;
            return true;
        }
        case Token::Func: {
            const int fn = static_cast<int>(pos);
            // No check is needed for the bracket, because Tokenize makes a Func token only where
            // one follows.
            pos += 2;  // name and "("
            int argc = 0;
            if (pos < toks.size() && toks[pos].kind == Token::RParen) {
                ++pos;
            } else {
                // Each argument is a full expression. After a comma another must follow, so
                // "SUM(1,)" is refused, while "SUM()" took the branch above with a count of 0.
                for (;;) {
                    if (++depth > 200 || !Compare())
                        return false;
                    --depth;
                    ++argc;
                    if (pos < toks.size() && toks[pos].kind == Token::Comma) {
                        ++pos;
                        continue;
                    }
                    if (pos < toks.size() && toks[pos].kind == Token::RParen) {
                        ++pos;
                        break;
                    }
                    return false;
                }
            }
            // Written after the arguments, whose results then lie on the stack in order; argc
            // tells the evaluation how many to take.
            rpn.push_back({Step::Call, fn, argc});
            return true;
        }
        default: return false;
        }
    }
};

// Old contents go first, so a failed parse leaves an empty formula, for which EvaluateSteps
// returns #VALUE!. The new lists are moved in only when all is well.
bool CSheetFormula::Parse(std::string_view text)
{
    m_tokens.clear();
    m_rpn.clear();
    std::vector<Token> toks;
    if (!Tokenize(text, toks) || toks.empty())
        return false;
    std::vector<Step> rpn;
    CSheetFormulaParser p{toks, rpn};
    // An expression must use up every token: "1 2" parses as 1 with a token left over and is
    // refused.
    if (!p.Compare() || p.pos != toks.size())
        return false;
    m_tokens = std::move(toks);
    m_rpn = std::move(rpn);
    return true;
}

// Rebuilds the formula from its tokens, without the leading '=' and without the spaces. References
// come from their current coordinates, so shifts and moves show up here.
std::string CSheetFormula::Text() const
{
    std::string s;
    for (const Token& t : m_tokens) {
        switch (t.kind) {
        case Token::String:
            s += '"';
            for (std::size_t i = 0; i < t.text.size(); i = mx::NextChar(t.text, i)) {
                const std::size_t n = mx::CharLen(t.text.data() + i, t.text.size() - i);
                // Doubles each quote inside the string, the reverse of what Tokenize does, so that
                // the text can be parsed again.
                if (n == 1 && t.text[i] == '"')
                    s += "\"\"";
                else
                    s.append(t.text, i, n);
            }
            s += '"';
            break;
        case Token::Ref:
            if (t.bDeleted) {
                // Reads back as an error literal, so a deleted reference stays #REF! after the
                // text is parsed again.
                s += "#REF!";
                break;
            }
            s += (t.abs[0] ? "$" : "") + SheetColumnName(t.ref.col1) + (t.abs[1] ? "$" : "") + std::to_string(t.ref.row1);
            if (t.bRange)
                s += ":" + std::string(t.abs[2] ? "$" : "") + SheetColumnName(t.ref.col2) + (t.abs[3] ? "$" : "") +
                     std::to_string(t.ref.row2);
            break;
        default: s += t.text; break;
        }
    }
    return s;
}

// Adds to `out` without clearing it, and a cell named twice appears twice. Deleted references have
// no place on the sheet any more and are left out.
void CSheetFormula::References(std::vector<CSheetRange>& out) const
{
    for (const Token& t : m_tokens)
        if (t.kind == Token::Ref && !t.bDeleted)
            out.push_back(t.ref);
}

// Moves the span lo..hi for `count` lines inserted at `at`, or deleted from `at` on if negative.
// False means that nothing of the span is left, and the caller marks the reference as deleted.
bool SheetShiftSpan(int& lo, int& hi, int at, int count, int maxLine)
{
    if (count > 0) {
        if (lo >= at)
            lo += count;
        // A span that contains the place of insertion grows: 3..5 with 2 lines inserted at 4
        // becomes 3..7. One that starts at or below it moves as a whole.
        if (hi >= at)
            hi += count;
        if (lo > maxLine)
            return false;
        // The part pushed over the edge of the sheet is cut off; only a span pushed out entirely
        // is lost.
        if (hi > maxLine)
            hi = maxLine;
        return true;
    }
    const int n = -count, end = at + n - 1;
    // An end inside the deleted lines moves to their border: the start to `at`, the finish to the
    // line before. Deleting 4 and 5 turns 5..8 into 4..6 and 3..5 into 3..3, while 4..5 gives
    // 4..3, which is empty.
    const int nlo = lo < at ? lo : (lo > end ? lo - n : at);
    const int nhi = hi < at ? hi : (hi > end ? hi - n : at - 1);
    if (nhi < nlo)
        return false;
    lo = nlo;
    hi = nhi;
    return true;
}

// Only references that lie wholly within colLo..colHi follow the shift; one that reaches beyond
// those columns keeps its rows. The postfix steps need no change, as they hold token indexes and
// not coordinates.
void CSheetFormula::ShiftRows(int at, int count, int colLo, int colHi)
{
    for (Token& t : m_tokens) {
        if (t.kind != Token::Ref || t.bDeleted || t.ref.col1 < colLo || t.ref.col2 > colHi)
            continue;
        if (!SheetShiftSpan(t.ref.row1, t.ref.row2, at, count, kSheetMaxRow))
            t.bDeleted = true;
    }
}

// Does for columns what ShiftRows does for rows, with the row band as the limit.
void CSheetFormula::ShiftCols(int at, int count, int rowLo, int rowHi)
{
    for (Token& t : m_tokens) {
        if (t.kind != Token::Ref || t.bDeleted || t.ref.row1 < rowLo || t.ref.row2 > rowHi)
            continue;
        if (!SheetShiftSpan(t.ref.col1, t.ref.col2, at, count, kSheetMaxCol))
            t.bDeleted = true;
    }
}

// Moves the parts without '$' by dr rows and dc columns. With 1 and 1, $A1+B$2 becomes $A2+C$2.
void CSheetFormula::Offset(int dr, int dc)
{
    for (Token& t : m_tokens) {
        if (t.kind != Token::Ref || t.bDeleted)
            continue;
        CSheetRange& r = t.ref;
        if (!t.abs[0])
            r.col1 += dc;
        if (!t.abs[1])
            r.row1 += dr;
        if (!t.abs[2])
            r.col2 += dc;
        if (!t.abs[3])
            r.row2 += dr;
        // A corner off the sheet turns the reference into #REF!. The mark is not taken back by a
        // later move in the other direction, since deleted tokens are skipped at the top.
        if (r.row1 < 1 || r.col1 < 1 || r.row2 > kSheetMaxRow || r.col2 > kSheetMaxCol || r.row2 < 1 || r.col2 < 1)
            t.bDeleted = true;
    }
}

// ---- evaluation ------------------------------------------------------------

namespace {

// A stack entry. A reference stays an unread range until a step needs its value, so that functions
// can see all of its cells; `value` counts only when bRange is false.
struct Item
{
    bool bRange = false;
    CSheetRange range;
    CSheetValue value;
};

// Gives the single value an operator needs. A range of one cell is read through the context, and a
// larger one is #VALUE!, so A1:A3+1 fails while SUM(A1:A3)+1 works.
CSheetValue Deref(const Item& it, ISheetEvalContext& ctx)
{
    if (!it.bRange)
        return it.value;
    if (it.range.row1 == it.range.row2 && it.range.col1 == it.range.col2)
        return ctx.CellValue(it.range.row1, it.range.col1);
    return CSheetValue::MakeError(SheetError::Value);
}

// Number of a value for arithmetic: empty is 0, texts must read as numbers.
bool ToNumber(const CSheetValue& v, double& out, SheetError& err)
{
    switch (v.kind) {
    case CSheetValue::Empty: out = 0; return true;
    case CSheetValue::Number:
    case CSheetValue::Logical: out = v.num; return true;
    case CSheetValue::Text:
        if (SheetParseNumber(v.text, out))
            return true;
        err = SheetError::Value;
        return false;
    // Passes the value's own error on, so that #DIV/0! in a cell is still #DIV/0! in a formula
    // that uses it.
    case CSheetValue::Error: err = v.err; return false;
    }
    return false;
}

std::string ToText(const CSheetValue& v)
{
    switch (v.kind) {
    case CSheetValue::Number: return SheetGeneralNumber(v.num);
    case CSheetValue::Text: return v.text;
    case CSheetValue::Logical: return v.num != 0 ? "TRUE" : "FALSE";
    // An empty value joins as nothing. Errors do not get here from '&', because the Binary step
    // returns them before it joins texts.
    default: return std::string();
    }
}

// Results of arithmetic go through here, so an overflow or an undefined result becomes #NUM!
// instead of an infinity in a cell: EXP(1000) is one such case.
CSheetValue Num(double v)
{
    if (std::isnan(v) || std::isinf(v))
        return CSheetValue::MakeError(SheetError::Num);
    return CSheetValue::MakeNumber(v);
}

// Rounds half away from zero to `digits` places (negative: tens, hundreds),
// on the 15-digit decimal form so that ROUND(1.005, 2) is 1.01.
double RoundHalfAway(double x, int digits)
{
    if (digits > 15 || digits < -15 || x == 0)
        return x;
    // Works on the absolute value and puts the sign back at the end, so both signs round alike.
    // For 2 digits the pattern is "0.00", and the text it gives is read back as the number.
    const std::string s = SheetFormatText(CSheetValue::MakeNumber(std::fabs(x)),
                                          digits >= 0 ? (digits == 0 ? std::string("0") : "0." + std::string(static_cast<std::size_t>(digits), '0'))
                                                      : std::string("0"));
    double v = 0;
    if (digits >= 0) {
        SheetParseNumber(s, v);
    } else {
        // For -2 digits p is 100: 1250 gives 12.5, plus 0.5 and rounded down 13, so 1300; -1250
        // gives -1300.
        const double p = std::pow(10.0, -digits);
        v = std::floor(std::fabs(x) / p + 0.5) * p;
    }
    return x < 0 ? -v : v;
}

using ArgList = std::vector<CSheetArg>;
using Builtin = std::function<CSheetValue(const ArgList&, ISheetEvalContext&)>;

// Walks the numbers of all arguments: cells of ranges give only their
// numbers, direct arguments are converted; the first error stops the walk.
bool EachNumber(const ArgList& args, ISheetEvalContext& ctx, const std::function<void(double)>& fn, SheetError& err)
{
    for (const CSheetArg& a : args) {
        if (a.bRange) {
            for (int r = a.range.row1; r <= a.range.row2; ++r)
                for (int c = a.range.col1; c <= a.range.col2; ++c) {
                    const CSheetValue v = ctx.CellValue(r, c);
                    // Texts, logicals and empty cells in ranges are passed over. A single
                    // reference such as A1 is a range here too, so SUM(TRUE,"3") is 4, while
                    // SUM(A1) of a cell that holds the text 3 is 0.
                    if (v.kind == CSheetValue::Number)
                        fn(v.num);
                    else if (v.kind == CSheetValue::Error) {
                        err = v.err;
                        // `fn` has already seen the numbers before the error, so callers must drop
                        // what they collected when this returns false.
                        return false;
                    }
                }
        } else {
            double d;
            if (!ToNumber(a.value, d, err))
                return false;
            fn(d);
        }
    }
    return true;
}

// For arguments that must be one value. It uses Deref, so a range of several cells becomes #VALUE!
// here as well.
CSheetValue ArgValue(const CSheetArg& a, ISheetEvalContext& ctx)
{
    if (!a.bRange)
        return a.value;
    Item it{true, a.range, {}};
    return Deref(it, ctx);
}

// One-number functions: f(x), with a domain check that yields #NUM!.
Builtin Unary(double (*f)(double), bool (*domain)(double) = nullptr)
{
    // The tests run in this order: wrong number of arguments gives #VALUE!, an error in the
    // argument is passed on, and only then is the domain checked, so `f` gets no number outside
    // it.
    return [f, domain](const ArgList& a, ISheetEvalContext& ctx) {
        if (a.size() != 1)
            return CSheetValue::MakeError(SheetError::Value);
        double x;
        SheetError e = SheetError::Value;
        if (!ToNumber(ArgValue(a[0], ctx), x, e))
            return CSheetValue::MakeError(e);
        if (domain && !domain(x))
            return CSheetValue::MakeError(SheetError::Num);
        return Num(f(x));
    };
}

const std::map<std::string, Builtin, std::less<>>& Builtins()
{
    // Built at the first call and shared from then on. The keys are in capitals because Tokenize
    // stores function names that way, and std::less<> allows a lookup by string_view without
    // making a string.
    static const std::map<std::string, Builtin, std::less<>> m = [] {
        std::map<std::string, Builtin, std::less<>> b;
        b["SUM"] = [](const ArgList& a, ISheetEvalContext& ctx) {
            double s = 0;
            SheetError e = SheetError::Value;
            if (!EachNumber(
                    a, ctx, [&](double d) { s += d; }, e))
                return CSheetValue::MakeError(e);
            return Num(s);
        };
        b["AVERAGE"] = [](const ArgList& a, ISheetEvalContext& ctx) {
            double s = 0;
            int n = 0;
            SheetError e = SheetError::Value;
            if (!EachNumber(
                    a, ctx, [&](double d) { s += d, ++n; }, e))
                return CSheetValue::MakeError(e);
            // Divides by the numbers met, not by the cells: 2, 4 and a text in a range give 3. A
            // range without numbers gives #DIV/0!.
            return n ? Num(s / n) : CSheetValue::MakeError(SheetError::Div0);
        };
        auto minmax = [](bool isMax) {
            return [isMax](const ArgList& a, ISheetEvalContext& ctx) {
                double m = 0;
                bool any = false;
                SheetError e = SheetError::Value;
                if (!EachNumber(
                        a, ctx,
                        [&](double d) {
                            // The first number is taken whatever its size, so the starting 0 does
                            // not win: MAX of -5 and -2 is -2. Without any number the result is 0.
                            if (!any || (isMax ? d > m : d < m))
                                m = d;
                            any = true;
                        },
                        e))
                    return CSheetValue::MakeError(e);
                return Num(m);
            };
        };
        b["MIN"] = minmax(false);
        b["MAX"] = minmax(true);
        b["ROUND"] = [](const ArgList& a, ISheetEvalContext& ctx) {
            if (a.size() != 2)
                return CSheetValue::MakeError(SheetError::Value);
            double x, d;
            SheetError e = SheetError::Value;
            if (!ToNumber(ArgValue(a[0], ctx), x, e) || !ToNumber(ArgValue(a[1], ctx), d, e))
                return CSheetValue::MakeError(e);
            // A fraction in the digit count is cut off, so 1.9 counts as 1 place.
            return Num(RoundHalfAway(x, static_cast<int>(std::trunc(d))));
        };
        // Rounds down and not towards zero: INT(-2.5) is -3.
        b["INT"] = Unary([](double x) { return std::floor(x); });
        b["ABS"] = Unary([](double x) { return std::fabs(x); });
        b["SIN"] = Unary([](double x) { return std::sin(x); });
        b["COS"] = Unary([](double x) { return std::cos(x); });
        b["TAN"] = Unary([](double x) { return std::tan(x); });
        b["SQR"] = Unary([](double x) { return std::sqrt(x); }, [](double x) { return x >= 0; });
        b["SQRT"] = b["SQR"];
        b["LN"] = Unary([](double x) { return std::log(x); }, [](double x) { return x > 0; });
        // This is the base 10 logarithm, the same as LOG10; the natural one is LN.
        b["LOG"] = Unary([](double x) { return std::log10(x); }, [](double x) { return x > 0; });
        b["LOG10"] = b["LOG"];
        b["EXP"] = Unary([](double x) { return std::exp(x); });
        return b;
    }();
    return m;
}

// Returns below, at or above 0. Errors must be handled before the call, as rank() would treat them
// like numbers.
int Cmp(const CSheetValue& a, const CSheetValue& b)
{
    // Order of kinds as spreadsheets compare them: numbers < texts < logicals.
    auto rank = [](const CSheetValue& v) {
        switch (v.kind) {
        case CSheetValue::Text: return 1;
        case CSheetValue::Logical: return 2;
        default: return 0;
        }
    };
    CSheetValue x = a, y = b;
    // An empty side takes the kind of the other, so an empty cell equals "", FALSE and 0 alike. If
    // both are empty, x becomes 0 first and y follows it, which makes them equal.
    if (x.kind == CSheetValue::Empty)
        x = y.kind == CSheetValue::Text ? CSheetValue::MakeText("") : (y.kind == CSheetValue::Logical ? CSheetValue::MakeBool(false) : CSheetValue::MakeNumber(0));
    if (y.kind == CSheetValue::Empty)
        y = x.kind == CSheetValue::Text ? CSheetValue::MakeText("") : (x.kind == CSheetValue::Logical ? CSheetValue::MakeBool(false) : CSheetValue::MakeNumber(0));
    // Different kinds are ordered by kind alone, without converting: 5 < "3" is TRUE because
    // numbers come before texts.
    if (rank(x) != rank(y))
        return rank(x) < rank(y) ? -1 : 1;
    if (x.kind == CSheetValue::Text)
        return mx::CompareNoCase(x.text, y.text);
    return x.num < y.num ? -1 : (x.num > y.num ? 1 : 0);
}

}  // namespace

bool SheetIsBuiltinFunction(std::string_view name)
{
    // IF is not in the table, because EvaluateSteps handles it itself. The name must be in
    // capitals to be found.
    return name == "IF" || Builtins().count(name) > 0;
}

namespace {

// The context of one formula's evaluation: it passes every read on and keeps
// the first answer that stands for the whole cell (CSheetValue::bForCell),
// met in an added function's result or in a cell the formula reads, alone or
// inside a range.
class CForCellWatch : public ISheetEvalContext
{
public:
    // Keeps only a reference, so the inner context has to outlive this object; in Evaluate it
    // does, as both last for the call.
    explicit CForCellWatch(ISheetEvalContext& inner) : m_inner(inner) {}
    CSheetValue CellValue(int row, int col) override
    {
        CSheetValue v = m_inner.CellValue(row, col);
        Note(v);
        return v;
    }
    bool CallAddIn(const std::string& name, const std::vector<CSheetArg>& args, CSheetValue& result) override
    {
        const bool found = m_inner.CallAddIn(name, args, result);
        // `result` is looked at only if the function exists.
        if (found)
            Note(result);
        return found;
    }
    // Points into this object, so the answer must be copied before the object goes, as Evaluate
    // does on return.
    const CSheetValue* Answer() const { return m_bFound ? &m_answer : nullptr; }

private:
    void Note(const CSheetValue& v)
    {
        // The first answer stays, and later ones do not replace it.
        if (v.bForCell && !m_bFound) {
            m_answer = v;
            m_bFound = true;
        }
    }
    ISheetEvalContext& m_inner;
    CSheetValue m_answer;
    bool m_bFound = false;
};

}  // namespace

// A formula that meets an answer standing for the whole cell shows that
// answer, whatever the rest of its expression gives (a sum of two such texts
// would otherwise be #VALUE!).
CSheetValue CSheetFormula::Evaluate(ISheetEvalContext& ctx) const
{
    CForCellWatch watch(ctx);
    // The steps run to the end before the answer is asked for, since any read along the way may be
    // the one that brings it.
    CSheetValue v = EvaluateSteps(watch);
    if (const CSheetValue* answer = watch.Answer())
        return *answer;
    return v;
}

// Runs the postfix steps over a stack. Parse makes sure that every step finds its operands and
// that one item is left at the end, so the steps take from the stack without testing it.
CSheetValue CSheetFormula::EvaluateSteps(ISheetEvalContext& ctx) const
{
    std::vector<Item> st;
    st.reserve(16);
    for (const Step& s : m_rpn) {
        const Token& t = m_tokens[static_cast<std::size_t>(s.token)];
        switch (s.kind) {
        case Step::Push: {
            Item it;
            switch (t.kind) {
            case Token::Number: it.value = CSheetValue::MakeNumber(t.num); break;
            case Token::String: it.value = CSheetValue::MakeText(t.text); break;
            case Token::Bool: it.value = CSheetValue::MakeBool(t.num != 0); break;
            case Token::Error: it.value = CSheetValue::MakeError(SheetErrorFromText(t.text)); break;
            case Token::Ref:
                if (t.bDeleted)
                    it.value = CSheetValue::MakeError(SheetError::Ref);
                else {
                    // Only the range is noted here; the cells are read by the step that uses them.
                    it.bRange = true;
                    it.range = t.ref;
                }
                break;
            default: break;
            }
            st.push_back(std::move(it));
            break;
        }
        case Step::Unary:
        case Step::Percent: {
            // The result replaces the operand in place, so the stack keeps its height.
            const CSheetValue v = Deref(st.back(), ctx);
            double d;
            SheetError e = SheetError::Value;
            Item r;
            if (!ToNumber(v, d, e))
                r.value = CSheetValue::MakeError(e);
            else if (s.kind == Step::Percent)
                r.value = Num(d / 100);
            else
                r.value = Num(t.text == "-" ? -d : d);
            st.back() = std::move(r);
            break;
        }
        case Step::Binary: {
            // The right operand lies on top. Once it is popped, the left one's slot takes the
            // result.
            const CSheetValue b = Deref(st.back(), ctx);
            st.pop_back();
            const CSheetValue a = Deref(st.back(), ctx);
            Item r;
            const std::string& op = t.text;
            // Errors pass through every operator, comparisons included, and the left one wins if
            // both sides have one.
            if (a.kind == CSheetValue::Error)
                r.value = a;
            else if (b.kind == CSheetValue::Error)
                r.value = b;
            else if (op == "&")
                r.value = CSheetValue::MakeText(ToText(a) + ToText(b));
            else if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
                const int c = Cmp(a, b);
                const bool res = op == "=" ? c == 0 : op == "<>" ? c != 0
                                                  : op == "<"    ? c < 0
                                                  : op == ">"    ? c > 0
                                                  : op == "<="   ? c <= 0
                                                                 : c >= 0;
                r.value = CSheetValue::MakeBool(res);
            } else {
                double x, y;
                SheetError e = SheetError::Value;
                if (!ToNumber(a, x, e) || !ToNumber(b, y, e))
                    r.value = CSheetValue::MakeError(e);
                else if (op == "+")
                    r.value = Num(x + y);
                else if (op == "-")
                    r.value = Num(x - y);
                else if (op == "*")
                    r.value = Num(x * y);
                else if (op == "/")
                    r.value = y == 0 ? CSheetValue::MakeError(SheetError::Div0) : Num(x / y);
                else if (op == "^")
                    r.value = (x == 0 && y < 0) ? CSheetValue::MakeError(SheetError::Div0) : Num(std::pow(x, y));
            }
            st.back() = std::move(r);
            break;
        }
        case Step::Call: {
            ArgList args(static_cast<std::size_t>(s.argc));
            // The last argument is on top, so the list is filled from the back to give the
            // functions their arguments in written order.
            for (int k = s.argc - 1; k >= 0; --k) {
                Item& it = st.back();
                CSheetArg& a = args[static_cast<std::size_t>(k)];
                a.bRange = it.bRange;
                a.range = it.range;
                a.value = std::move(it.value);
                st.pop_back();
            }
            Item r;
            if (t.text == "IF") {
                if (args.size() < 2 || args.size() > 3)
                    r.value = CSheetValue::MakeError(SheetError::Value);
                else {
                    const CSheetValue c = ArgValue(args[0], ctx);
                    double d;
                    SheetError e = SheetError::Value;
                    // A text as condition is #VALUE!, even one that reads as a number such as "1".
                    // An empty cell counts as false.
                    if (c.kind == CSheetValue::Text || !ToNumber(c, d, e))
                        r.value = CSheetValue::MakeError(c.kind == CSheetValue::Error ? c.err : SheetError::Value);
                    else if (d != 0)
                        r.value = ArgValue(args[1], ctx);
                    else
                        r.value = args.size() == 3 ? ArgValue(args[2], ctx) : CSheetValue::MakeBool(false);
                }
            } else {
                // An added function of the same name takes precedence only
                // where no built-in exists.
                const auto& bi = Builtins();
                auto it = bi.find(t.text);
                if (it != bi.end())
                    r.value = it->second(args, ctx);
                else if (!ctx.CallAddIn(t.text, args, r.value))
                    r.value = CSheetValue::MakeError(SheetError::Name);
            }
            // An empty result (an added function that gave no value) stays empty.
            st.push_back(std::move(r));
            break;
        }
        }
    }
    // No steps means no formula was parsed, or the last parse failed.
    if (st.empty())
        return CSheetValue::MakeError(SheetError::Value);
    // A formula that only names an empty cell shows 0.
    CSheetValue v = Deref(st.back(), ctx);
    // Applies only to a bare reference such as =A1, because the result of any operator or function
    // is a value and not a range.
    if (v.kind == CSheetValue::Empty && st.back().bRange)
        v = CSheetValue::MakeNumber(0);
    return v;
}
