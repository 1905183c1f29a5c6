// Guards against wrong VARIANT coercions: lost digits, wrong rounding,
// overflow or mismatch reported as success, and a failed change that
// damages its destination.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ComTestUtil.h"

using namespace comtest;

namespace {

// One row of a conversion table. Rows that expect a failure leave want empty, since it is then
// never compared.
struct Case
{
    const char* name;
    COleVariant src;
    VARTYPE vt;
    HRESULT hr;
    COleVariant want;
    // Last and defaulted, so that only the rows that need a flag have to spell one out.
    USHORT flags = 0;
};

// Checks use EXPECT, so one bad row does not hide the rows after it, and the trace names the row
// that failed.
void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh destination for each row: after a failure VT_EMPTY shows that nothing was
        // stored, and no value carries over from the row before.
        COleVariant out;
        HRESULT hr = VariantChangeType(&out, &c.src, c.flags, c.vt);
        EXPECT_EQ(hr, c.hr) << Show(c.src);
        // The expected code picks the branch, not the returned one, so a call that wrongly fails
        // is also reported with the value it should have given.
        if (SUCCEEDED(c.hr)) {
            EXPECT_TRUE(out == c.want) << "got " << Show(out) << " want " << Show(c.want);
        } else {
            EXPECT_EQ(out.vt, VT_EMPTY);
        }
    }
}

}  // namespace

TEST(VariantChangeType, NumbersToText)
{
    // 123456789012345 has 15 digits and stays plain, while 1E+15 would need 16 and switches to an
    // exponent, written with a sign and at least two digits. Negative zero loses its sign.
    // Currency counts ten-thousandths, so 15000 reads "1.5" and -1 reads "-0.0001". The DECIMAL
    // row has 23 digits, which a detour through double would cut.
    RunCases({
        {"R8 1.5", COleVariant(1.5), VT_BSTR, S_OK, COleVariant("1.5")},
        {"R8 100", COleVariant(100.0), VT_BSTR, S_OK, COleVariant("100")},
        {"R8 1E+20", COleVariant(1e20), VT_BSTR, S_OK, COleVariant("1E+20")},
        {"R8 15 digits", COleVariant(123456789012345.0), VT_BSTR, S_OK, COleVariant("123456789012345")},
        {"R8 1E+15", COleVariant(1e15), VT_BSTR, S_OK, COleVariant("1E+15")},
        {"R8 rounds to 15 digits", COleVariant(0.1 + 0.2), VT_BSTR, S_OK, COleVariant("0.3")},
        {"R8 long", COleVariant(123456789012345678.0), VT_BSTR, S_OK, COleVariant("1.23456789012346E+17")},
        {"R8 small negative", COleVariant(-2.5e-7), VT_BSTR, S_OK, COleVariant("-2.5E-07")},
        {"R8 0.001", COleVariant(0.001), VT_BSTR, S_OK, COleVariant("0.001")},
        {"R8 -0", COleVariant(-0.0), VT_BSTR, S_OK, COleVariant("0")},
        {"R4 7 digits", COleVariant(0.1f), VT_BSTR, S_OK, COleVariant("0.1")},
        {"I2", COleVariant(static_cast<short>(-32768)), VT_BSTR, S_OK, COleVariant("-32768")},
        {"I4", COleVariant(LONG(2147483647)), VT_BSTR, S_OK, COleVariant("2147483647")},
        {"I1", I1(-5), VT_BSTR, S_OK, COleVariant("-5")},
        {"UI1", COleVariant(BYTE(200)), VT_BSTR, S_OK, COleVariant("200")},
        {"UI4", UI4(4000000000u), VT_BSTR, S_OK, COleVariant("4000000000")},
        {"CY fraction", Cy(15000), VT_BSTR, S_OK, COleVariant("1.5")},
        {"CY tiny negative", Cy(-1), VT_BSTR, S_OK, COleVariant("-0.0001")},
        {"CY whole", Cy(1000000), VT_BSTR, S_OK, COleVariant("100")},
        {"DECIMAL", Dec("12345678901234567890.125"), VT_BSTR, S_OK, COleVariant("12345678901234567890.125")},
    });
}

// The two failures mean different things. Text that is not entirely a number, apart from blanks
// around it, is a type mismatch; a proper number that the target cannot hold is an overflow. So
// "12abc" mismatches while "256" overflows a UI1.
TEST(VariantChangeType, TextToNumbers)
{
    // Rounding depends on the target. Integers send halves to the even neighbour, 2.5 to 2 and
    // -3.5 to -4; currency sends them away from zero, 1.23455 * 10000 = 12345.5 to 12346. The
    // largest I8 must be parsed as an integer, because a double cannot hold 9223372036854775807
    // exactly. A text too small for a double succeeds as 0, but one too large fails.
    RunCases({
        {"blanks around", COleVariant(" 12 "), VT_I4, S_OK, COleVariant(LONG(12))},
        {"plus sign", COleVariant("+7"), VT_I2, S_OK, COleVariant(short(7))},
        {"half to even down", COleVariant("2.5"), VT_I4, S_OK, COleVariant(LONG(2))},
        {"half to even up", COleVariant("-3.5"), VT_I4, S_OK, COleVariant(LONG(-4))},
        {"exponent", COleVariant("1e3"), VT_I4, S_OK, COleVariant(LONG(1000))},
        {"R8 with exponent", COleVariant("-1.25E-2"), VT_R8, S_OK, COleVariant(-0.0125)},
        {"R8 point only fraction", COleVariant(".5"), VT_R8, S_OK, COleVariant(0.5)},
        {"I8 exact max", COleVariant("9223372036854775807"), VT_I8, S_OK, COleVariant(LONGLONG(9223372036854775807LL))},
        {"UI1 max", COleVariant("255"), VT_UI1, S_OK, COleVariant(BYTE(255))},
        {"R4", COleVariant("0.5"), VT_R4, S_OK, COleVariant(0.5f)},
        {"CY rounds half away", COleVariant("1.23455"), VT_CY, S_OK, Cy(12346)},
        {"CY negative rounds half away", COleVariant("-1.23455"), VT_CY, S_OK, Cy(-12346)},
        {"DECIMAL exact", COleVariant("0.1"), VT_DECIMAL, S_OK, Dec("0.1")},
        {"letters", COleVariant("abc"), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"trailing letters", COleVariant("12abc"), VT_R8, DISP_E_TYPEMISMATCH, {}},
        {"empty", COleVariant(""), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"blanks only", COleVariant("  "), VT_R8, DISP_E_TYPEMISMATCH, {}},
        {"two points", COleVariant("1.2.3"), VT_R8, DISP_E_TYPEMISMATCH, {}},
        {"bare exponent", COleVariant("1e"), VT_R8, DISP_E_TYPEMISMATCH, {}},
        {"Chinese digits", COleVariant("一二"), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"I4 overflow", COleVariant("3000000000"), VT_I4, DISP_E_OVERFLOW, {}},
        {"I2 overflow", COleVariant("40000"), VT_I2, DISP_E_OVERFLOW, {}},
        {"UI1 overflow", COleVariant("256"), VT_UI1, DISP_E_OVERFLOW, {}},
        {"UI1 negative", COleVariant("-1"), VT_UI1, DISP_E_OVERFLOW, {}},
        {"I8 overflow", COleVariant("9223372036854775808"), VT_I8, DISP_E_OVERFLOW, {}},
        {"R8 overflow", COleVariant("1e400"), VT_R8, DISP_E_OVERFLOW, {}},
        {"R8 underflow is zero", COleVariant("1e-400"), VT_R8, S_OK, COleVariant(0.0)},
        {"R4 overflow", COleVariant("1e39"), VT_R4, DISP_E_OVERFLOW, {}},
        {"CY overflow", COleVariant("1e15"), VT_CY, DISP_E_OVERFLOW, {}},
    });
}

// Range is judged after rounding: 2147483647.5 goes to the even 2147483648, which no longer fits
// an I4. NaN has no integer value and is reported as an overflow too.
TEST(VariantChangeType, BetweenNumbers)
{
    // Currency rows are easier to read divided by 10000: 25000 is 2.5 and becomes 2, 35000 is 3.5
    // and becomes 4, and 400000000 is 40000, beyond the I2 limit of 32767. A double 0.1 must
    // become exactly 0.1 as DECIMAL, without the tail of its binary form.
    RunCases({
        {"R8 to I4 half even", COleVariant(2.5), VT_I4, S_OK, COleVariant(LONG(2))},
        {"R8 to I4 3.5", COleVariant(3.5), VT_I4, S_OK, COleVariant(LONG(4))},
        {"R8 to I4 overflow", COleVariant(2147483647.5), VT_I4, DISP_E_OVERFLOW, {}},
        {"R8 NaN to I4", COleVariant(std::nan("")), VT_I4, DISP_E_OVERFLOW, {}},
        {"I4 to I2 overflow", COleVariant(LONG(70000)), VT_I2, DISP_E_OVERFLOW, {}},
        {"I4 to UI2 negative", COleVariant(LONG(-5)), VT_UI2, DISP_E_OVERFLOW, {}},
        {"I4 to UI1", COleVariant(LONG(200)), VT_UI1, S_OK, COleVariant(BYTE(200))},
        {"UI1 to I1 overflow", COleVariant(BYTE(200)), VT_I1, DISP_E_OVERFLOW, {}},
        {"UI1 to I2", COleVariant(BYTE(200)), VT_I2, S_OK, COleVariant(short(200))},
        {"I2 to R4", COleVariant(short(-3)), VT_R4, S_OK, COleVariant(-3.0f)},
        {"R8 to R4 overflow", COleVariant(1e300), VT_R4, DISP_E_OVERFLOW, {}},
        {"R4 to R8", COleVariant(0.5f), VT_R8, S_OK, COleVariant(0.5)},
        {"R8 to CY rounds half away", COleVariant(1.23455), VT_CY, S_OK, Cy(12346)},
        {"R8 to CY overflow", COleVariant(1e15), VT_CY, DISP_E_OVERFLOW, {}},
        {"I4 to CY", COleVariant(LONG(-7)), VT_CY, S_OK, Cy(-70000)},
        {"CY to I4 half even", Cy(25000), VT_I4, S_OK, COleVariant(LONG(2))},
        {"CY to I4 half even up", Cy(35000), VT_I4, S_OK, COleVariant(LONG(4))},
        {"CY to I2 overflow", Cy(400000000), VT_I2, DISP_E_OVERFLOW, {}},
        {"CY to R8", Cy(15000), VT_R8, S_OK, COleVariant(1.5)},
        {"DECIMAL to R8", Dec("-0.125"), VT_R8, S_OK, COleVariant(-0.125)},
        {"DECIMAL to CY", Dec("1.00005"), VT_CY, S_OK, Cy(10001)},
        {"DECIMAL to I4", Dec("2.5"), VT_I4, S_OK, COleVariant(LONG(2))},
        {"R8 to DECIMAL", COleVariant(0.1), VT_DECIMAL, S_OK, Dec("0.1")},
        {"CY to DECIMAL", Cy(12345), VT_DECIMAL, S_OK, Dec("1.2345")},
    });
}

// VARIANT_TRUE is -1, so signed and real targets receive -1. UI1 is a special case: it takes the
// low byte, 255, where the text "-1" in the table above overflows.
TEST(VariantChangeType, Booleans)
{
    // Towards BOOL, anything but zero is TRUE. Cy(1) is 0.0001, so the zero test must come before
    // any rounding to a whole number. Text may be a number or one of the two words, with blanks
    // around it and in differing case; other words mismatch. VARIANT_ALPHABOOL changes only how a
    // BOOL is written as text.
    RunCases({
        {"TRUE to I4", Bool(true), VT_I4, S_OK, COleVariant(LONG(-1))},
        {"TRUE to I2", Bool(true), VT_I2, S_OK, COleVariant(short(-1))},
        {"TRUE to R8", Bool(true), VT_R8, S_OK, COleVariant(-1.0)},
        {"TRUE to UI1 keeps its bits", Bool(true), VT_UI1, S_OK, COleVariant(BYTE(255))},
        {"FALSE to CY", Bool(false), VT_CY, S_OK, Cy(0)},
        {"TRUE to text", Bool(true), VT_BSTR, S_OK, COleVariant("-1")},
        {"FALSE to text", Bool(false), VT_BSTR, S_OK, COleVariant("0")},
        {"TRUE alpha", Bool(true), VT_BSTR, S_OK, COleVariant("True"), VARIANT_ALPHABOOL},
        {"FALSE alpha", Bool(false), VT_BSTR, S_OK, COleVariant("False"), VARIANT_ALPHABOOL},
        {"I4 5", COleVariant(LONG(5)), VT_BOOL, S_OK, Bool(true)},
        {"R8 0", COleVariant(0.0), VT_BOOL, S_OK, Bool(false)},
        {"CY tiny", Cy(1), VT_BOOL, S_OK, Bool(true)},
        {"text True", COleVariant("True"), VT_BOOL, S_OK, Bool(true)},
        {"text false", COleVariant(" false "), VT_BOOL, S_OK, Bool(false)},
        {"text number", COleVariant("-1"), VT_BOOL, S_OK, Bool(true)},
        {"text zero", COleVariant("0"), VT_BOOL, S_OK, Bool(false)},
        {"text other", COleVariant("yes"), VT_BOOL, DISP_E_TYPEMISMATCH, {}},
    });
}

// A DATE is a double that counts days from 1899-12-30, with the time of day as the fraction.
// 1900-01-01 is therefore 2.0 and noon on that day 2.5; 18:00 is 2.75, which rounds to 3 as an I4.
TEST(VariantChangeType, Dates)
{
    // A midnight value prints without a time. Days are checked against the calendar, so 30
    // February is refused and does not roll over into March. The valid years are 100 to 9999:
    // 3000000 days lead past the year 10000, and -700000 days go back more than 1900 years.
    RunCases({
        {"date only", Date(2003, 1, 5), VT_BSTR, S_OK, COleVariant("2003-01-05")},
        {"date and time", Date(2003, 1, 5, 10, 20, 30), VT_BSTR, S_OK, COleVariant("2003-01-05 10:20:30")},
        {"dash text", COleVariant("2003-1-5"), VT_DATE, S_OK, Date(2003, 1, 5)},
        {"slash text with time", COleVariant("2003/01/05 10:20:30"), VT_DATE, S_OK, Date(2003, 1, 5, 10, 20, 30)},
        {"Chinese text", COleVariant("2003年1月5日"), VT_DATE, S_OK, Date(2003, 1, 5)},
        {"bad day", COleVariant("2003-02-30"), VT_DATE, DISP_E_TYPEMISMATCH, {}},
        {"not a date", COleVariant("abc"), VT_DATE, DISP_E_TYPEMISMATCH, {}},
        {"to R8", Date(1900, 1, 1), VT_R8, S_OK, COleVariant(2.0)},
        {"from R8", COleVariant(2.5), VT_DATE, S_OK, Date(1900, 1, 1, 12, 0, 0)},
        {"from I4", COleVariant(LONG(2)), VT_DATE, S_OK, Date(1900, 1, 1)},
        {"to I4 rounds", Date(1900, 1, 1, 18, 0, 0), VT_I4, S_OK, COleVariant(LONG(3))},
        {"R8 past year 9999", COleVariant(3e6), VT_DATE, DISP_E_OVERFLOW, {}},
        {"R8 before year 100", COleVariant(-700000.0), VT_DATE, DISP_E_OVERFLOW, {}},
    });
}

// EMPTY turns into the zero value of the target: 0, empty text or FALSE. NULL stands for no known
// value, so it converts to nothing but NULL or EMPTY.
TEST(VariantChangeType, EmptyNullAndBadTypes)
{
    // Changing to EMPTY succeeds and simply drops the value. A target code that is no usable type,
    // such as VT_VARIANT without VT_BYREF, gives DISP_E_BADVARTYPE, which sets it apart from a
    // valid pair of types that cannot be converted.
    RunCases({
        {"EMPTY to I4", COleVariant(), VT_I4, S_OK, COleVariant(LONG(0))},
        {"EMPTY to text", COleVariant(), VT_BSTR, S_OK, COleVariant("")},
        {"EMPTY to BOOL", COleVariant(), VT_BOOL, S_OK, Bool(false)},
        {"EMPTY to NULL", COleVariant(), VT_NULL, S_OK, Null()},
        {"NULL to EMPTY", Null(), VT_EMPTY, S_OK, COleVariant()},
        {"NULL to NULL", Null(), VT_NULL, S_OK, Null()},
        {"NULL to I4", Null(), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"NULL to text", Null(), VT_BSTR, DISP_E_TYPEMISMATCH, {}},
        {"I4 to NULL", COleVariant(LONG(1)), VT_NULL, DISP_E_TYPEMISMATCH, {}},
        {"I4 to EMPTY", COleVariant(LONG(1)), VT_EMPTY, S_OK, COleVariant()},
        {"array to I4", COleVariant(reinterpret_cast<const BYTE*>("ab"), 2), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"to VARIANT", COleVariant(LONG(1)), VT_VARIANT, DISP_E_BADVARTYPE, {}},
        {"to unknown code", COleVariant(LONG(1)), 0x7F, DISP_E_BADVARTYPE, {}},
    });
    // A plain VARIANT, so that no destructor runs on the unknown type code. The source type has to
    // be checked as well as the target.
    VARIANT bad;
    VariantInit(&bad);
    bad.vt = 0x7F;
    COleVariant out;
    EXPECT_EQ(VariantChangeType(&out, &bad, 0, VT_I4), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
}

TEST(VariantChangeType, TextKeepsItsBytes)
{
    // sizeof counts the closing NUL of the literal, hence the - 1 wherever the length is used.
    const char chinese[] = "科目\0名称";  // embedded NUL and GB18030 text
    COleVariant src;
    src.vt = VT_BSTR;
    // The length is passed explicitly because a search for the end would stop at the embedded NUL.
    src.bstrVal = SysAllocStringLen(chinese, sizeof chinese - 1);
    COleVariant out;
    ASSERT_EQ(VariantChangeType(&out, &src, 0, VT_BSTR), S_OK);
    // ASSERT on the length first, so that memcmp never reads past a shorter result.
    ASSERT_EQ(SysStringByteLen(out.bstrVal), sizeof chinese - 1);
    EXPECT_EQ(0, memcmp(out.bstrVal, chinese, sizeof chinese - 1));
    // Both variants free their string, so text to text must allocate a copy even though nothing is
    // converted.
    EXPECT_NE(out.bstrVal, src.bstrVal);
    // An embedded NUL makes a text no number and no date.
    EXPECT_EQ(VariantChangeType(&out, &src, 0, VT_I4), DISP_E_TYPEMISMATCH);
    COleVariant date;
    date.vt = VT_BSTR;
    // 12 is ten date characters, the NUL and the "x". A parser that stopped at the NUL would see a
    // valid date and accept it.
    date.bstrVal = SysAllocStringLen("2003-01-05\0x", 12);
    EXPECT_EQ(VariantChangeType(&out, &date, 0, VT_DATE), DISP_E_TYPEMISMATCH);
}

TEST(VariantChangeType, ByReferenceSourceAndInPlace)
{
    LONG value = 42;
    VARIANT ref;
    VariantInit(&ref);
    // The variant only points at value, so the conversion has to follow plVal; there is nothing in
    // ref to free.
    ref.vt = VT_BYREF | VT_I4;
    ref.plVal = &value;
    COleVariant out;
    ASSERT_EQ(VariantChangeType(&out, &ref, 0, VT_BSTR), S_OK);
    EXPECT_TRUE(out == COleVariant("42"));

    // Text to number in place frees the text; a failure leaves it alone.
    COleVariant v("  -17 ");
    // Source and destination are the same variant, so the text must be fully read before it is
    // released.
    EXPECT_EQ(VariantChangeType(&v, &v, 0, VT_I2), S_OK);
    EXPECT_TRUE(v == COleVariant(short(-17)));
    COleVariant bad("x");
    // The same order matters on failure: the old text may be released only once the new value is
    // known to be good.
    EXPECT_EQ(VariantChangeType(&bad, &bad, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_TRUE(bad == COleVariant("x"));
    // The member form converts the object itself and must keep the same promise.
    EXPECT_EQ(bad.ChangeType(VT_R8), DISP_E_TYPEMISMATCH);
    EXPECT_TRUE(bad == COleVariant("x"));
}

// A real-number change that fails (a double beyond the float range, a text
// beyond the double range, a number beyond the dates) answers the error and
// keeps a filled destination as it was, without storing a half-made value.
TEST(VariantChangeType, FailedRealChangeKeepsTheDestination)
{
    // All rows expect the same error and the same surviving value, so a row holds only the source
    // and the target type.
    struct RealCase
    {
        const char* name;
        COleVariant src;
        VARTYPE vt;
    };
    // The float limit is about 3.4e38 and the double limit about 1.8e308, so 1e39 and 1e400 each
    // lie just outside or beyond their target.
    const RealCase cases[] = {
        {"R8 to R4", COleVariant(1e300), VT_R4},
        {"negative R8 to R4", COleVariant(-1e300), VT_R4},
        {"text to R4", COleVariant("1e39"), VT_R4},
        {"text to R8", COleVariant("1e400"), VT_R8},
        {"R8 to DATE", COleVariant(1e300), VT_DATE},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.name);
        // RunCases starts from an empty destination and cannot show that an existing value
        // survives. I4 is the target of no row here, so a partial write shows up in the type or in
        // the value.
        COleVariant out(LONG(77));
        EXPECT_EQ(VariantChangeType(&out, &c.src, 0, c.vt), DISP_E_OVERFLOW);
        EXPECT_EQ(out.vt, VT_I4);
        EXPECT_EQ(out.lVal, 77);
    }
}
