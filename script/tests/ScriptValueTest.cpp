// Guards the operator and conversion rules of script values: result types by
// operand pair, widening instead of overflow, and the text forms of values.
#include <gtest/gtest.h>

#include <cmath>

#include "ScriptTestSupport.h"

namespace {

// Short makers for the tables below. They fix the exact type of an operand, which matters because
// the result type depends on it: 7 mod 2 is Long for two Integers but Integer for two Bytes.
CScriptValue I(SHORT x) { return CScriptValue::MakeInteger(x); }
CScriptValue L(LONG x) { return CScriptValue::MakeLong(x); }
CScriptValue D(double x) { return CScriptValue::MakeDouble(x); }
CScriptValue F(float x) { return CScriptValue::MakeSingle(x); }
CScriptValue B(BYTE x) { return CScriptValue::MakeByte(x); }
CScriptValue S(const char* s) { return CScriptValue::MakeString(CString(s)); }
CScriptValue T() { return CScriptValue::MakeTrue(); }
CScriptValue Fa() { return CScriptValue::MakeFalse(); }
CScriptValue E() { return CScriptValue::MakeEmpty(); }
// Relies on a default-constructed value being Null, which ConstructionAndCopies checks.
CScriptValue N() { return CScriptValue(); }
// Without time parts the value is midnight, a whole number of days.
CScriptValue Dt(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return CScriptValue::MakeDate(COleDateTime(y, m, d, h, mi, s));
}

// One operator call and its expected outcome. The result is computed while the table is being
// built, so all operators of a table have run before the first row is compared.
struct OpCase
{
    const char* name;
    CScriptValue result;
    const char* expected;
};

// Integer and Long results widen when they do not fit: 32767 + 1 becomes Long, Long max + 1
// becomes Double. For + and - a Long on the left keeps the result Long even against a Double, so 5
// + 0.5 gives 5, while 0.5 + 5 gives 5.5. True counts as -1, so Byte 255 + True is 254.
TEST(ScriptValueTest, ArithmeticResultTypes)
{
    const OpCase cases[] = {
        {"Integer 32767 + 1", I(32767).Add(I(1)), "Long 32768"},
        {"Integer -32768 - 1", I(-32768).Subtract(I(1)), "Long -32769"},
        {"Long max + Integer 1", L(2147483647).Add(I(1)), "Double 2147483648"},
        {"True + True", T().Add(T()), "Integer -2"},
        {"True * True", T().Multiply(T()), "Integer 1"},
        {"-True", T().Negate(), "Integer 1"},
        {"Byte 255 + True", B(255).Add(T()), "Integer 254"},
        {"Byte 200 * Byte 200", B(200).Multiply(B(200)), "Long 40000"},
        {"Byte 200 + Long 1000", B(200).Add(L(1000)), "Long 1200"},
        {"Long 5 + Double 0.5", L(5).Add(D(0.5)), "Long 5"},
        {"Long 5 - Double 0.5", L(5).Subtract(D(0.5)), "Long 4"},
        {"Double 0.5 + Long 5", D(0.5).Add(L(5)), "Double 5.5"},
        {"Long 5 * Double 0.5", L(5).Multiply(D(0.5)), "Double 2.5"},
        {"Single + Single", F(1.5f).Add(F(1.5f)), "Double 3"},
        {"String 1 + 2", S("1").Add(I(2)), "String 12"},
        {"Null + a", N().Add(S("a")), "Null"},
        {"Null & a", N().Concat(S("a")), "String a"},
        {"Empty + a", E().Add(S("a")), "String a"},
        {"1 & 2", L(1).Concat(L(2)), "String 12"},
        {"True & False", T().Concat(Fa()), "String TRUEFALSE"},
        {"Empty + Integer 5", E().Add(I(5)), "Integer 5"},
        {"Empty - Integer 5", E().Subtract(I(5)), "Integer -5"},
        {"Empty - Empty", E().Subtract(E()), "Empty"},
        {"Empty * Integer 5", E().Multiply(I(5)), "Integer 0"},
        {"Empty / Integer 5", E().Divide(I(5)), "Null"},
        {"Integer 5 / Empty", I(5).Divide(E()), "Error 1"},
        {"Empty mod 5", E().Modulo(I(5)), "Integer 0"},
        {"7 / 2", I(7).Divide(I(2)), "Double 3.5"},
        {"7 \\ 2", I(7).IntDivide(I(2)), "Integer 3"},
        {"7 mod 2", I(7).Modulo(I(2)), "Long 1"},
        {"Byte 7 mod Byte 2", B(7).Modulo(B(2)), "Integer 1"},
        {"-7 mod 3", I(-7).Modulo(I(3)), "Long -1"},
        {"-7 \\ 2", I(-7).IntDivide(I(2)), "Integer -3"},
        {"7 mod 2.5", I(7).Modulo(D(2.5)), "Long 1"},
        {"7 \\ 0.4", I(7).IntDivide(D(0.4)), "Error 1"},
        {"2147483648 mod 2", D(2147483648.0).Modulo(I(2)), "Error 3"},
        {"Integer -32768 \\ -1", I(-32768).IntDivide(I(-1)), "Long 32768"},
        {"Long min \\ -1", L(INT32_MIN).IntDivide(L(-1)), "Double 2147483648"},
        {"Long min mod -1", L(INT32_MIN).Modulo(L(-1)), "Long 0"},
        {"2 ^ 10", I(2).Power(I(10)), "Double 1024"},
        {"Empty ^ 0", E().Power(I(0)), "Double 1"},
        {"-Integer -32768", I(-32768).Negate(), "Long 32768"},
        {"-Long min", L(INT32_MIN).Negate(), "Double 2147483648"},
        {"-String", S("x").Negate(), "Error 2"},
        {"-Empty", E().Negate(), "Empty"},
        {"-Null", N().Negate(), "Null"},
        {"String - 1", S("5").Subtract(I(1)), "Error 2"},
        {"Integer 1 - Date", I(1).Subtract(Dt(2003, 1, 5)), "Error 2"},
        {"Date * 2", Dt(2003, 1, 5).Multiply(I(2)), "Error 2"},
        {"Date + 1", Dt(2003, 1, 31, 10, 0, 0).Add(I(1)), "Date 2003-2-1  10:0:0"},
        {"Date + 0.5", Dt(2003, 1, 5).Add(D(0.5)), "Date 2003-1-5  12:0:0"},
        {"Date - Date", Dt(2003, 1, 5).Subtract(Dt(2003, 1, 1)), "Double 4"},
        {"Date + Date", Dt(1900, 1, 1).Add(Dt(1900, 1, 1)), "Double 4"},
    };
    // Comparing the described text checks type and value together, so a right number of the wrong
    // type fails.
    for (const OpCase& c : cases)
        EXPECT_EQ(Describe(c.result), c.expected) << c.name;
}

// Values of kinds that do not compare, such as text with a number or a date with a number, give
// False for = and for <> alike, so one is not the negation of the other. Empty equals both 0 and
// empty text. A Null operand makes the comparison Null. Text is compared by character code, so "B"
// sorts before "a".
TEST(ScriptValueTest, ComparisonsAndLogic)
{
    // The bit operators round fractions first, with exact halves going toward zero: 3.5 or 0 is 3,
    // and so is 2.6 or 0. Operand order can matter: Byte 200 and True is 200, but with True on the
    // left the byte is taken as signed, 200 - 256 = -56. Empty and 3e9 is 0 without a range error,
    // whereas Empty or 3e9 reports 3.
    const OpCase cases[] = {
        {"True < False", T().Less(Fa()), "Boolean 255"},
        {"True = -1", T().Equal(L(-1)), "Boolean 255"},
        {"abc < abd", S("abc").Less(S("abd")), "Boolean 255"},
        {"B < a", S("B").Less(S("a")), "Boolean 255"},
        {"empty text < a", S("").Less(S("a")), "Boolean 255"},
        {"abc = ABC", S("abc").Equal(S("ABC")), "Boolean 0"},
        {"String 10 = 10", S("10").Equal(L(10)), "Boolean 0"},
        {"String 10 <> 10", S("10").NotEqual(L(10)), "Boolean 0"},
        {"Date = 5", Dt(2003, 1, 5).Equal(L(5)), "Boolean 0"},
        {"Date <> 5", Dt(2003, 1, 5).NotEqual(L(5)), "Boolean 0"},
        {"Date > Empty", Dt(2003, 1, 5).Greater(E()), "Boolean 0"},
        {"Empty = 0", E().Equal(L(0)), "Boolean 255"},
        {"Empty <= empty text", E().LessOrEqual(S("")), "Boolean 255"},
        {"Empty <> empty text", E().NotEqual(S("")), "Boolean 0"},
        {"Empty < a", E().Less(S("a")), "Boolean 255"},
        {"a > Empty", S("a").Greater(E()), "Boolean 255"},
        {"Empty >= Empty", E().GreaterOrEqual(E()), "Boolean 255"},
        {"Null = Null", N().Equal(N()), "Null"},
        {"1 < Null", L(1).Less(N()), "Null"},
        {"1.5 > 1", D(1.5).Greater(L(1)), "Boolean 255"},
        {"dates in order", Dt(1899, 12, 29, 6).Less(Dt(1899, 12, 30)), "Boolean 255"},
        {"5 and 3", L(5).And(L(3)), "Long 1"},
        {"True and False", T().And(Fa()), "Boolean 0"},
        {"not 0", L(0).Not(), "Long -1"},
        {"not True", T().Not(), "Boolean 0"},
        {"not Byte 5", B(5).Not(), "Integer -6"},
        {"not Empty", E().Not(), "Integer -1"},
        {"2.5 and 7", D(2.5).And(L(7)), "Long 2"},
        {"3.5 or 0", D(3.5).Or(L(0)), "Long 3"},
        {"2.6 or 0", D(2.6).Or(L(0)), "Long 3"},
        {"-2.5 or 0", D(-2.5).Or(L(0)), "Long -2"},
        {"3e9 and 1", D(3e9).And(L(1)), "Error 3"},
        {"a or True", S("a").Or(T()), "Error 2"},
        {"Empty and 3e9", E().And(D(3e9)), "Integer 0"},
        {"Empty or 3e9", E().Or(D(3e9)), "Error 3"},
        {"Byte 200 and True", B(200).And(T()), "Integer 200"},
        {"True and Byte 200", T().And(B(200)), "Integer -56"},
        {"Empty or Integer 3", E().Or(I(3)), "Integer 3"},
        {"Integer or Long", I(1).Or(L(2)), "Long 3"},
    };
    for (const OpCase& c : cases)
        EXPECT_EQ(Describe(c.result), c.expected) << c.name;
}

// Doubles are written with up to ten decimals and no trailing zeros, so 1e-11 becomes "0". Much
// smaller or larger numbers switch to an exponent of three digits, as 1E-016 and 2E+015 show. Date
// parts have no leading zeros.
TEST(ScriptValueTest, TextForms)
{
    // A Boolean holding 1 has no text, as it is not the stored true value 255. The date made from
    // 3e7 days lies beyond the range of COleDateTime, and each of its parts then reads as -1.
    const struct
    {
        CScriptValue v;
        const char* text;
    } cases[] = {
        {T(), "TRUE"},
        {CScriptValue::MakeBoolean(1), ""},
        {D(0), "0"},
        {D(1.5), "1.5"},
        {D(100), "100"},
        {D(-0.25), "-0.25"},
        {D(1e15), "1000000000000000"},
        {D(2e15), "2E+015"},
        {D(1e-11), "0"},
        {D(1e-16), "1E-016"},
        {D(2.0 / 3.0), "0.6666666667"},
        {F(0.1f), "0.1000000015"},
        {I(-5), "-5"},
        {Dt(2003, 1, 5, 14, 3, 0), "2003-1-5  14:3:0"},
        {CScriptValue::MakeDate(COleDateTime(3e7)), "-1--1--1  -1:-1:-1"},
        {E(), ""},
        {N(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.v.ToString().str(), c.text) << Describe(c.v);
}

TEST(ScriptValueTest, RoundingRangeAndZeroTests)
{
    // Exact halves go toward zero, 1.5 to 1 and -2.5 to -2, unlike both the usual rounding up and
    // rounding to even. Anything past the half goes to the nearest number, so 2.51 gives 3.
    const struct
    {
        double x;
        LONG rounded;
    } rounds[] = {
        {0.4999, 0}, {0.5, 0}, {1.5, 1}, {2.5, 2}, {-1.5, -1}, {-2.5, -2}, {-1.51, -2}, {2.51, 3}, {2.6, 3}};
    for (const auto& r : rounds)
        EXPECT_EQ(D(r.x).RoundToLong(), r.rounded) << r.x;

    // Both limits themselves are in range. The test looks at the unrounded value: 2147483647.3 is
    // out although it would round to the largest Long.
    EXPECT_FALSE(D(2147483647.0).IsOutOfLongRange());
    EXPECT_TRUE(D(2147483647.3).IsOutOfLongRange());
    EXPECT_FALSE(D(-2147483648.0).IsOutOfLongRange());
    EXPECT_TRUE(D(-2147483648.5).IsOutOfLongRange());
    // NaN needs its own row because it compares false with both limits, so a plain less-or-greater
    // test would let it through to the conversion.
    EXPECT_TRUE(D(std::nan("")).IsOutOfLongRange());

    // Text counts as zero whatever it contains, even "5", and so does Null.
    for (const CScriptValue& zero : {L(0), D(0), Fa(), E(), S("5"), N()})
        EXPECT_TRUE(zero.IsZeroForDivision()) << Describe(zero);
    for (const CScriptValue& nonzero : {T(), B(1), D(1e-300)})
        EXPECT_FALSE(nonzero.IsZeroForDivision()) << Describe(nonzero);
}

TEST(ScriptValueTest, ConstructionAndCopies)
{
    const CScriptValue fresh;
    EXPECT_EQ(fresh.m_nType, svtNull);
    EXPECT_EQ(fresh.ToString().str(), "");
    // The byte is stored as given, so the cast -1 arrives as 255, the value the other tables
    // expect for true.
    EXPECT_EQ(CScriptValue::MakeBoolean(static_cast<BYTE>(-1)).m_bVal, 255);
    EXPECT_EQ(Describe(B(200)), "Byte 200");

    // Changing a copy must leave its source alone, or assigning one script variable to another
    // would tie the two together.
    const CScriptValue original = S("abc");
    CScriptValue copy = original;
    copy.m_strVal += "d";
    EXPECT_EQ(original.m_strVal.str(), "abc");
    // The error code has to survive copying, since values are passed on and returned by value.
    const CScriptValue err = CScriptValue::MakeError(62);
    const CScriptValue errCopy = err;
    EXPECT_EQ(errCopy.GetError(), 62);
}

}  // namespace
