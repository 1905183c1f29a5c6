// Operators and conversions of CScriptValue: every decision is taken on the
// pair of operand types, results widen instead of overflowing, and failures
// come back as Error values.
#include "ScriptValue.h"

#include <cmath>
#include <cstring>

#include "MxFormat.h"
#include "ScriptInt.h"

namespace {

bool IsWhole(SHORT t) { return t == svtBoolean || t == svtByte || t == svtInteger || t == svtLong; }
bool IsSmall(SHORT t) { return t == svtBoolean || t == svtByte || t == svtInteger; }
bool IsFloat(SHORT t) { return t == svtSingle || t == svtDouble; }
bool IsNumber(SHORT t) { return IsWhole(t) || IsFloat(t); }

// A Boolean is read as a signed byte, so the stored 255 counts as -1, while a Byte 255 stays 255.
// Types that are not whole give 0, which callers must either want or replace, as DivideWhole does
// for floats.
int64_t WholeOf(const CScriptValue& v)
{
    switch (v.m_nType) {
    case svtBoolean: return static_cast<int8_t>(v.m_bVal);
    case svtByte: return v.m_byVal;
    case svtInteger: return v.m_iVal;
    case svtLong: return v.m_lVal;
    default: return 0;
    }
}

// Widens any number to double. Other types fall through to WholeOf and count as 0, which is how
// Empty becomes 0.0 in Power.
double NumberOf(const CScriptValue& v)
{
    switch (v.m_nType) {
    case svtSingle: return v.m_fltVal;
    case svtDouble: return v.m_dblVal;
    default: return static_cast<double>(WholeOf(v));
    }
}

// Narrows to Integer when the value fits: 32767 stays Integer, 32768 becomes Long. The cast to
// Long is not range-checked, so x must fit in 32 bits. The largest product of two small operands,
// -32768 * -32768 = 1073741824, does.
CScriptValue IntegerOrLong(int64_t x)
{
    if (x >= -32768 && x <= 32767)
        return CScriptValue::MakeInteger(static_cast<SHORT>(x));
    return CScriptValue::MakeLong(static_cast<LONG>(x));
}

// Used where a Long takes part. 2147483647 + 1 is computed in 64 bits and comes back as the Double
// 2147483648 instead of wrapping.
CScriptValue LongOrDouble(int64_t x)
{
    if (x >= INT32_MIN && x <= INT32_MAX)
        return CScriptValue::MakeLong(static_cast<LONG>(x));
    return CScriptValue::MakeDouble(static_cast<double>(x));
}

// Long op Double in + and -: the exact sum truncated to a Long when it fits.
CScriptValue LongTruncated(double x)
{
    // A not-a-number fails both comparisons and stays a Double, so the cast sees only values that
    // a Long can hold.
    if (x >= -2147483648.0 && x <= 2147483647.0)
        return CScriptValue::MakeLong(static_cast<LONG>(x));
    return CScriptValue::MakeDouble(x);
}

enum ArithOp { opAdd,
               opSub,
               opMul };

// Numeric pairs of +, - and *, after the Null, String, Date and Empty rules.
CScriptValue ArithPair(const CScriptValue& l, const CScriptValue& r, ArithOp op)
{
    // Two 32-bit operands cannot overflow int64_t, even when multiplied, so the exact result is
    // known before its type is chosen.
    if (IsWhole(l.m_nType) && IsWhole(r.m_nType)) {
        const int64_t a = WholeOf(l), b = WholeOf(r);
        const int64_t x = op == opAdd ? a + b : op == opSub ? a - b
                                                            : a * b;
        if (l.m_nType == svtLong || r.m_nType == svtLong)
            return LongOrDouble(x);
        return IntegerOrLong(x);
    }
    const double a = NumberOf(l), b = NumberOf(r);
    const double x = op == opAdd ? a + b : op == opSub ? a - b
                                                       : a * b;
    // The rule depends on the operand order: Long 5 + Double 2.7 gives Long 7, but Double 2.7 +
    // Long 5 gives Double 7.7. Multiplication and Single operands do not take this path.
    if (op != opMul && l.m_nType == svtLong && r.m_nType == svtDouble)
        return LongTruncated(x);
    return CScriptValue::MakeDouble(x);
}

// The first rules of *, /, mod, \ and ^: Null gives Null, a Date or String
// operand error 2, a zero divisor error 1. True when result is set.
bool RefuseOperands(const CScriptValue& l, const CScriptValue& r, bool divisor, CScriptValue& result)
{
    // Null is tested first, so Null divided by zero is Null and not an error.
    if (l.m_nType == svtNull || r.m_nType == svtNull) {
        result = CScriptValue();
        return true;
    }
    if (l.m_nType == svtDate || l.m_nType == svtString || r.m_nType == svtDate || r.m_nType == svtString) {
        result = CScriptValue::MakeError(seTypeMismatch);
        return true;
    }
    // IsZeroForDivision also accepts any divisor that is not a number, so an Empty divisor ends
    // here as a division by zero.
    if (divisor && r.IsZeroForDivision()) {
        result = CScriptValue::MakeError(seDivisionByZero);
        return true;
    }
    return false;
}

CScriptValue MoveDate(const COleDateTime& dt, double days, bool forward)
{
    const COleDateTimeSpan span(days);
    return CScriptValue::MakeDate(forward ? dt + span : dt - span);
}

}  // namespace

// ---- construction -------------------------------------------------------

CScriptValue CScriptValue::MakeBoolean(BYTE b)
{
    CScriptValue v;
    v.m_nType = svtBoolean;
    // The byte is stored as given. Relate passes 255 for true and 0 for false, and ToString has a
    // text for only these two.
    v.m_bVal = b;
    return v;
}
CScriptValue CScriptValue::MakeByte(BYTE b)
{
    CScriptValue v;
    v.m_nType = svtByte;
    v.m_byVal = b;
    return v;
}
CScriptValue CScriptValue::MakeDate(const COleDateTime& dt)
{
    CScriptValue v;
    v.m_nType = svtDate;
    v.m_dtVal = dt;
    return v;
}
CScriptValue CScriptValue::MakeDouble(double d)
{
    CScriptValue v;
    v.m_nType = svtDouble;
    v.m_dblVal = d;
    return v;
}
CScriptValue CScriptValue::MakeInteger(SHORT i)
{
    CScriptValue v;
    v.m_nType = svtInteger;
    v.m_iVal = i;
    return v;
}
CScriptValue CScriptValue::MakeLong(LONG l)
{
    CScriptValue v;
    v.m_nType = svtLong;
    v.m_lVal = l;
    return v;
}
CScriptValue CScriptValue::MakeSingle(float f)
{
    CScriptValue v;
    v.m_nType = svtSingle;
    v.m_fltVal = f;
    return v;
}
CScriptValue CScriptValue::MakeString(const CString& s)
{
    CScriptValue v;
    v.m_nType = svtString;
    v.m_strVal = s;
    return v;
}
CScriptValue CScriptValue::MakeError(LONG code)
{
    CScriptValue v;
    v.m_nType = svtError;
    v.m_nError = code;
    return v;
}
// Empty is not the default state: a default-constructed value is the Null that the operators
// return.
CScriptValue CScriptValue::MakeEmpty()
{
    CScriptValue v;
    v.m_nType = svtEmpty;
    return v;
}

// ---- arithmetic ---------------------------------------------------------

namespace {

// The String of l's text followed by r's, built in place: the texts of two
// Strings are read where they are, not copied first.
CScriptValue JoinTexts(const CScriptValue& l, const CScriptValue& r)
{
    // These hold the converted texts of operands that are not Strings. They are declared outside
    // the expressions so that the references a and b stay valid until the append.
    CString lt, rt;
    const std::string& a = l.m_nType == svtString ? l.m_strVal.str() : (lt = l.ToString()).str();
    const std::string& b = r.m_nType == svtString ? r.m_strVal.str() : (rt = r.ToString()).str();
    CScriptValue v;
    v.m_nType = svtString;
    std::string& out = v.m_strVal.str();
    // Reserving the full length first means that the two appends need at most one allocation.
    out.reserve(a.size() + b.size());
    out.append(a).append(b);
    return v;
}

}  // namespace

// The order of the tests sets the precedence: Null beats String, so Null + "a" is Null, and String
// beats Empty, Date and the numbers, so "a" + 1 is the text "a1".
CScriptValue CScriptValue::Add(const CScriptValue& r) const
{
    if (m_nType == svtNull || r.m_nType == svtNull)
        return CScriptValue();
    if (m_nType == svtString || r.m_nType == svtString)
        return JoinTexts(*this, r);
    // The other operand comes back with its type unchanged, and Empty + Empty stays Empty.
    if (m_nType == svtEmpty)
        return r;
    if (r.m_nType == svtEmpty)
        return *this;
    if (m_nType == svtObject || r.m_nType == svtObject)
        return CScriptValue();
    // Adds the raw date numbers and gives a Double, not a Date. Subtract, in contrast, converts
    // both dates with DateToLinear first.
    if (m_nType == svtDate && r.m_nType == svtDate)
        return MakeDouble(m_dtVal.m_dt + r.m_dtVal.m_dt);
    if (m_nType == svtDate)
        return MoveDate(m_dtVal, NumberOf(r), true);
    if (r.m_nType == svtDate)
        return MoveDate(r.m_dtVal, NumberOf(*this), true);
    return ArithPair(*this, r, opAdd);
}

CScriptValue CScriptValue::Subtract(const CScriptValue& r) const
{
    if (m_nType == svtNull || r.m_nType == svtNull)
        return CScriptValue();
    if (m_nType == svtString || r.m_nType == svtString)
        return MakeError(seTypeMismatch);
    // Only a Date can have a Date taken from it. The test stands before the Empty rules, so Empty
    // minus a Date is also a type mismatch.
    if (r.m_nType == svtDate && m_nType != svtDate)
        return MakeError(seTypeMismatch);
    if (r.m_nType == svtEmpty)
        return *this;
    if (m_nType == svtObject || r.m_nType == svtObject)
        return CScriptValue();
    if (m_nType == svtDate && r.m_nType == svtDate) {
        // A date without valid status has no usable distance, so the difference is reported as 0.0
        // and not as an error.
        if (m_dtVal.GetStatus() != COleDateTime::valid || r.m_dtVal.GetStatus() != COleDateTime::valid)
            return MakeDouble(0.0);
        return MakeDouble(mx::DateToLinear(m_dtVal.m_dt) - mx::DateToLinear(r.m_dtVal.m_dt));
    }
    if (m_nType == svtDate)
        return MoveDate(m_dtVal, NumberOf(r), false);
    // Treating Empty as Integer 0 lets the other operand decide the result type: Empty - Long 5
    // gives Long -5.
    if (m_nType == svtEmpty)
        return ArithPair(MakeInteger(0), r, opSub);
    return ArithPair(*this, r, opSub);
}

// Widens where the negated value may not fit: Integer -32768 becomes Long 32768, and Long
// -2147483648 becomes a Double. A Boolean 255 reads as -1, so its negation is Integer 1. Empty,
// Null and Error pass through unchanged.
CScriptValue CScriptValue::Negate() const
{
    switch (m_nType) {
    case svtBoolean: return MakeInteger(static_cast<SHORT>(-static_cast<int8_t>(m_bVal)));
    case svtByte: return MakeInteger(static_cast<SHORT>(-static_cast<int>(m_byVal)));
    case svtInteger: return IntegerOrLong(-static_cast<int64_t>(m_iVal));
    case svtLong: return LongOrDouble(-static_cast<int64_t>(m_lVal));
    case svtSingle: return MakeDouble(-static_cast<double>(m_fltVal));
    case svtDouble: return MakeDouble(-m_dblVal);
    case svtEmpty:
    case svtNull:
    case svtError: return *this;
    case svtDate:
    case svtString: return MakeError(seTypeMismatch);
    default: return CScriptValue();
    }
}

CScriptValue CScriptValue::Multiply(const CScriptValue& r) const
{
    CScriptValue early;
    if (RefuseOperands(*this, r, false, early))
        return early;
    // Tested before Object, so Empty times an Object is Integer 0 and not Null.
    if (m_nType == svtEmpty || r.m_nType == svtEmpty)
        return MakeInteger(0);
    if (m_nType == svtObject || r.m_nType == svtObject)
        return CScriptValue();
    return ArithPair(*this, r, opMul);
}

CScriptValue CScriptValue::Divide(const CScriptValue& r) const
{
    CScriptValue early;
    if (RefuseOperands(*this, r, true, early))
        return early;
    // RefuseOperands has already ensured that the divisor is a nonzero number, so only the left
    // operand needs this test. An Empty dividend gives Null here, while DivideWhole gives 0 for
    // it.
    if (!IsNumber(m_nType))
        return CScriptValue();
    return MakeDouble(NumberOf(*this) / NumberOf(r));
}

// mod and \ on whole numbers; floating operands are rounded first.
CScriptValue CScriptValue::DivideWhole(const CScriptValue& r, bool modulo) const
{
    CScriptValue early;
    if (RefuseOperands(*this, r, true, early))
        return early;
    // Comes after the divisor test, so Empty mod 0 is still a division by zero.
    if (m_nType == svtEmpty)
        return MakeInteger(0);
    int64_t b = WholeOf(r);
    if (IsFloat(r.m_nType)) {
        if (r.IsOutOfLongRange())
            return MakeError(seOverflow);
        b = r.RoundToLong();
        // A divisor such as 0.4 passes the earlier zero test but rounds to 0, and an integer
        // division by it would be undefined.
        if (b == 0)
            return MakeError(seDivisionByZero);
    }
    int64_t a = WholeOf(*this);
    if (IsFloat(m_nType)) {
        if (IsOutOfLongRange())
            return MakeError(seOverflow);
        a = RoundToLong();
    } else if (!IsWhole(m_nType)) {
        return CScriptValue();
    }
    const int64_t x = modulo ? a % b : a / b;
    const bool leftByteLike = m_nType == svtBoolean || m_nType == svtByte;
    // The magnitude of the left operand is at most 255 here, so neither quotient nor remainder can
    // leave the Integer range.
    if (IsSmall(r.m_nType) && leftByteLike)
        return MakeInteger(static_cast<SHORT>(x));
    if (IsSmall(r.m_nType) && m_nType == svtInteger && !modulo)
        return IntegerOrLong(x);
    return LongOrDouble(x);
}

CScriptValue CScriptValue::Modulo(const CScriptValue& r) const { return DivideWhole(r, true); }
CScriptValue CScriptValue::IntDivide(const CScriptValue& r) const { return DivideWhole(r, false); }

CScriptValue CScriptValue::Power(const CScriptValue& r) const
{
    CScriptValue early;
    if (RefuseOperands(*this, r, false, early))
        return early;
    // The result is a Double even for whole operands, and Empty counts as 0.0 on either side.
    return MakeDouble(std::pow(NumberOf(*this), NumberOf(r)));
}

// Errors are handed on first, the left one winning, because ToString would turn them into an empty
// text. Null is not special here: Null joined with "a" is "a", whereas Add gives Null.
CScriptValue CScriptValue::Concat(const CScriptValue& r) const
{
    if (m_nType == svtError)
        return *this;
    if (r.m_nType == svtError)
        return r;
    return JoinTexts(*this, r);
}

// ---- comparisons --------------------------------------------------------

namespace {

enum RelOp { relEq,
             relNe,
             relLt,
             relGt,
             relLe,
             relGe };

// Takes a three-way result (negative, zero or positive), such as that of Sign or strcmp. An op not
// listed is treated as relGe.
bool Decide(int cmp, int op)
{
    switch (op) {
    case relEq: return cmp == 0;
    case relNe: return cmp != 0;
    case relLt: return cmp < 0;
    case relGt: return cmp > 0;
    case relLe: return cmp <= 0;
    default: return cmp >= 0;
    }
}

// Real numbers keep the IEEE meaning of a not-a-number: only <> holds.
bool DecideReal(double a, double b, int op)
{
    switch (op) {
    case relEq: return a == b;
    case relNe: return a != b;
    case relLt: return a < b;
    case relGt: return a > b;
    case relLe: return a <= b;
    default: return a >= b;
    }
}

// Compares instead of subtracting, so the result always fits the int that Decide expects.
int Sign(int64_t a, int64_t b) { return a < b ? -1 : a > b ? 1
                                                           : 0; }

}  // namespace

// The pair of types picks the comparison. Whole numbers are compared exactly as 64-bit integers,
// pairs with a float as doubles, and Empty acts as 0 beside a number and as "" beside a String.
CScriptValue CScriptValue::Relate(const CScriptValue& r, int op) const
{
    const SHORT lt = m_nType, rt = r.m_nType;
    // The result is Null and not a Boolean, so a caller cannot assume that a comparison always
    // yields TRUE or FALSE.
    if (lt == svtNull || rt == svtNull || lt == svtObject || rt == svtObject || lt == svtError || rt == svtError)
        return CScriptValue();
    bool result = false;
    if (IsWhole(lt) && IsWhole(rt)) {
        // Signs follow WholeOf, so TRUE equals Integer -1 but not Byte 255.
        result = Decide(Sign(WholeOf(*this), WholeOf(r)), op);
    } else if (IsNumber(lt) && IsNumber(rt)) {
        result = DecideReal(NumberOf(*this), NumberOf(r), op);
    } else if (IsNumber(lt) && rt == svtEmpty) {
        result = DecideReal(NumberOf(*this), 0.0, op);
    } else if (lt == svtEmpty && IsNumber(rt)) {
        result = DecideReal(0.0, NumberOf(r), op);
    } else if (lt == svtEmpty && rt == svtEmpty) {
        // Two Empties are equal, so =, <= and >= hold and the other three do not.
        result = Decide(0, op);
    } else if ((lt == svtString || lt == svtEmpty) && (rt == svtString || rt == svtEmpty)) {
        const char* a = lt == svtString ? m_strVal.GetString() : "";
        const char* b = rt == svtString ? r.m_strVal.GetString() : "";
        // The order is by bytes, so case matters, and the comparison ends at the first zero
        // character in either text.
        result = Decide(std::strcmp(a, b), op);
    } else if (lt == svtDate && rt == svtDate) {
        // Equality needs the same status and the same raw number. Ordering goes through
        // DateToLinear because an OLE date before 30 December 1899 is a negative day with the time
        // still counted upward: -1.25 is 06:00 and -1.75 is 18:00 of the same day, so raw numbers
        // would sort them backwards.
        if (op == relEq)
            result = m_dtVal.GetStatus() == r.m_dtVal.GetStatus() && m_dtVal.m_dt == r.m_dtVal.m_dt;
        else if (op == relNe)
            result = m_dtVal.GetStatus() != r.m_dtVal.GetStatus() || m_dtVal.m_dt != r.m_dtVal.m_dt;
        else
            result = DecideReal(mx::DateToLinear(m_dtVal.m_dt), mx::DateToLinear(r.m_dtVal.m_dt), op);
    }
    // Dates against other types, and texts against numbers, are false.
    return MakeBoolean(result ? 255 : 0);
}

CScriptValue CScriptValue::Equal(const CScriptValue& r) const { return Relate(r, relEq); }
CScriptValue CScriptValue::NotEqual(const CScriptValue& r) const { return Relate(r, relNe); }
CScriptValue CScriptValue::Less(const CScriptValue& r) const { return Relate(r, relLt); }
CScriptValue CScriptValue::Greater(const CScriptValue& r) const { return Relate(r, relGt); }
CScriptValue CScriptValue::LessOrEqual(const CScriptValue& r) const { return Relate(r, relLe); }
CScriptValue CScriptValue::GreaterOrEqual(const CScriptValue& r) const { return Relate(r, relGe); }

// ---- bitwise operators --------------------------------------------------

namespace {

enum BitOpCode { bitAnd,
                 bitOr,
                 bitXor };

int64_t ApplyBits(int64_t a, int64_t b, int op)
{
    return op == bitAnd ? (a & b) : op == bitOr ? (a | b)
                                                : (a ^ b);
}

}  // namespace

// Shared body of And, Or and Xor. It settles the special types first, then brings both operands to
// a whole kind. The wider kind decides the result: Long, then Integer, then the byte pairs.
CScriptValue CScriptValue::BitOp(const CScriptValue& r, int op) const
{
    // Or and Xor hand an Error operand on, the left one first. And does not, so an Error there
    // meets the tests below.
    if (op != bitAnd) {
        if (m_nType == svtError)
            return *this;
        if (r.m_nType == svtError)
            return r;
    }
    if (m_nType == svtNull || r.m_nType == svtNull)
        return CScriptValue();
    if (m_nType == svtDate || m_nType == svtString || r.m_nType == svtDate || r.m_nType == svtString)
        return MakeError(seTypeMismatch);
    // And with Empty is 0 whatever the other bits are. For Or and Xor, Empty is turned into
    // Integer 0 further down and the other operand still matters.
    if (op == bitAnd && (m_nType == svtEmpty || r.m_nType == svtEmpty))
        return MakeInteger(0);
    // Each operand becomes (kind, value); a rounded float and a Long are 32-bit.
    SHORT lk = m_nType, rk = r.m_nType;
    // WholeOf gives 0 for floats and Empty; the steps below replace that value and change the kind
    // to match.
    int64_t a = WholeOf(*this), b = WholeOf(r);
    if (IsFloat(rk)) {
        // Must come before RoundToLong, whose cast is only defined for values in the Long range.
        if (r.IsOutOfLongRange())
            return MakeError(seOverflow);
        b = r.RoundToLong();
        rk = svtLong;
    }
    if (IsFloat(lk)) {
        if (IsOutOfLongRange())
            return MakeError(seOverflow);
        a = RoundToLong();
        lk = svtLong;
    }
    if (lk == svtEmpty) {
        lk = svtInteger;
        a = 0;
    }
    if (rk == svtEmpty) {
        rk = svtInteger;
        b = 0;
    }
    // What is left here is a type without a whole value, such as Object, and the result is Null.
    if (!IsWhole(lk) || !IsWhole(rk))
        return CScriptValue();
    if (lk == svtLong || rk == svtLong)
        return MakeLong(static_cast<LONG>(ApplyBits(a, b, op)));
    if (lk == svtInteger || rk == svtInteger)
        return MakeInteger(static_cast<SHORT>(ApplyBits(a, b, op)));
    // Boolean and Byte pairs work on the two stored bytes.
    const BYTE bits = static_cast<BYTE>(ApplyBits(m_bVal, r.m_bVal, op));
    if (lk == svtBoolean && rk == svtBoolean)
        return MakeBoolean(bits);
    // With the Boolean on the left the byte is sign-extended: TRUE Or Byte 200 has the bits 255
    // and gives Integer -1. With the Byte on the left the same bits give Integer 255.
    if (lk == svtBoolean)
        return MakeInteger(static_cast<int8_t>(bits));
    return MakeInteger(bits);
}

CScriptValue CScriptValue::And(const CScriptValue& r) const { return BitOp(r, bitAnd); }
CScriptValue CScriptValue::Or(const CScriptValue& r) const { return BitOp(r, bitOr); }
CScriptValue CScriptValue::Xor(const CScriptValue& r) const { return BitOp(r, bitXor); }

CScriptValue CScriptValue::Not() const
{
    switch (m_nType) {
    case svtNull:
    case svtError: return *this;
    case svtDate:
    case svtString: return MakeError(seTypeMismatch);
    // Flips the stored byte, so 255 and 0 change places and the result is still a Boolean.
    case svtBoolean: return MakeBoolean(static_cast<BYTE>(~m_bVal));
    // The byte is widened before the flip, so the result is negative: Byte 200 gives Integer -201.
    case svtByte: return MakeInteger(static_cast<SHORT>(~static_cast<int>(m_byVal)));
    case svtInteger: return MakeInteger(static_cast<SHORT>(~m_iVal));
    case svtLong: return MakeLong(~m_lVal);
    case svtSingle:
    case svtDouble:
        if (IsOutOfLongRange())
            return MakeError(seOverflow);
        // The value is rounded first, with halves going toward zero: 2.5 becomes 2 and the result
        // is -3.
        return MakeLong(~RoundToLong());
    case svtEmpty: return MakeInteger(-1);
    default: return CScriptValue();
    }
}

// ---- conversions --------------------------------------------------------

CString ScriptDateText(const COleDateTime& dt, const char* format)
{
    // The format must take six integers in this order: year, month, day, hour, minute, second.
    return CString(mx::Format(format, dt.GetYear(), dt.GetMonth(), dt.GetDay(), dt.GetHour(), dt.GetMinute(),
                              dt.GetSecond()));
}

CString ScriptNumberText(double x, bool keepOneDecimal)
{
    const double m = std::fabs(x);
    // Very small and very large magnitudes use the general form with 10 significant digits. A
    // not-a-number is named explicitly because it fails both magnitude comparisons.
    if (x != 0.0 && (m < 1e-15 || m > 1e15 || std::isnan(x)))
        return CString(mx::Format("%0.10G", x));
    std::string s = mx::Format("%0.10f", x);
    const std::size_t point = s.find('.');
    if (point == std::string::npos)
        return CString(s);
    std::size_t end = s.size();
    // Trims trailing zeros but never passes the decimal point: "2.5000000000" becomes "2.5".
    while (end > point + 1 && s[end - 1] == '0')
        --end;
    // Only zeros followed the point. 3 becomes "3", or "3.0" with keepOneDecimal, whose extra
    // character is the first of the zeros still in s.
    if (end == point + 1)
        end = keepOneDecimal ? point + 2 : point;
    s.resize(end);
    return CString(s);
}

// Types without a case, among them Null, Empty and Error, give an empty text, so callers that must
// tell them apart have to look at the type first. A Boolean holding a byte other than 0 or 255
// also gives an empty text.
CString CScriptValue::ToString() const
{
    switch (m_nType) {
    case svtBoolean: return m_bVal == 255 ? CString("TRUE") : m_bVal == 0 ? CString("FALSE")
                                                                          : CString();
    case svtByte: return CString(mx::Format("%d", m_byVal));
    case svtInteger: return CString(mx::Format("%d", m_iVal));
    case svtLong: return CString(mx::Format("%d", m_lVal));
    case svtSingle: return ScriptNumberText(m_fltVal, false);
    case svtDouble: return ScriptNumberText(m_dblVal, false);
    case svtDate: return ScriptDateText(m_dtVal, "%d-%d-%d  %d:%d:%d");
    case svtString: return m_strVal;
    default: return CString();
    }
}

// Callers test IsOutOfLongRange first, since casting a double beyond the Long range is undefined.
// A value that is not a float gives 0.
LONG CScriptValue::RoundToLong() const
{
    double v;
    if (m_nType == svtSingle)
        v = m_fltVal;
    else if (m_nType == svtDouble)
        v = m_dblVal;
    else
        return 0;
    double whole;
    // Works on the magnitude and restores the sign at the end, so both signs round alike. An exact
    // half is dropped: 2.5 gives 2, -2.5 gives -2 and 2.51 gives 3.
    const double frac = std::modf(std::fabs(v), &whole);
    if (frac > 0.5)
        whole += 1.0;
    return static_cast<LONG>(v < 0 ? -whole : whole);
}

// Counts a not-a-number as out of range, since it has no Long value. The limits are inclusive, so
// rounding a value that passes cannot carry it past them.
bool CScriptValue::IsOutOfLongRange() const
{
    if (!IsFloat(m_nType))
        return false;
    const double v = NumberOf(*this);
    return std::isnan(v) || v > 2147483647.0 || v < -2147483648.0;
}

// True also for any type that is not a number and for a not-a-number, so a false result guarantees
// a numeric, nonzero divisor. It tests the unrounded value, which is why DivideWhole checks again
// after rounding.
bool CScriptValue::IsZeroForDivision() const
{
    if (!IsNumber(m_nType))
        return true;
    if (IsFloat(m_nType)) {
        const double v = NumberOf(*this);
        return std::isnan(v) || v == 0.0;
    }
    return WholeOf(*this) == 0;
}
