// DECIMAL values (96-bit mantissa, power-of-ten scale, sign) and the reader
// and writer of numeric text that every coercion shares.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "DecimalInt.h"

namespace mx::dec {

namespace {

// Converts between DECIMAL, numeric text, double, 64-bit integers and currency. Text is first
// parsed into a NumberText (sign, significant digits, power of ten), which DecimalFromText or
// DoubleFromText then rounds into the result; conversions between double and DECIMAL pass through
// the same form. Every DECIMAL produced here is built by Make, which enforces the mantissa and
// scale limits. The Var functions that read a DECIMAL test it with IsValid first, because the
// power-of-ten arithmetic relies on a scale of at most 28.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

U128 Pow10(int n)
{
    U128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Digits come out lowest first and are reversed at the end; 48 characters are enough for the 39
// digits a 128-bit value can have.
std::string MantissaText(U128 m)
{
    if (m == 0)
        return "0";
    char buf[48];
    int n = 0;
    while (m) {
        buf[n++] = static_cast<char>('0' + static_cast<int>(m % 10));
        m /= 10;
    }
    return std::string(std::string_view(buf, n).rbegin(), std::string_view(buf, n).rend());
}

}  // namespace

// Leaves *out untouched on failure.
bool Make(U128 mantissa, int scale, bool negative, DECIMAL* out)
{
    if (mantissa > kMaxMantissa || scale < 0 || scale > DECIMAL_MAX_SCALE)
        return false;
    DECIMAL d;
    std::memset(&d, 0, sizeof d);
    d.scale = static_cast<BYTE>(scale);
    // Zero never gets a sign, so a result rounded to nothing does not become a negative zero.
    d.sign = (negative && mantissa != 0) ? DECIMAL_NEG : 0;
    d.Hi32 = static_cast<ULONG>(mantissa >> 64);
    d.Lo64 = static_cast<ULONGLONG>(mantissa);
    *out = d;
    return true;
}

// Any bit pattern of the mantissa fields is a legal 96-bit number, so only the scale and the sign
// byte can be wrong.
bool IsValid(const DECIMAL& d) { return d.scale <= DECIMAL_MAX_SCALE && (d.sign & ~DECIMAL_NEG) == 0; }

// Rounds the magnitude and puts the sign back afterwards, so ties without halfEven go away from
// zero: 2.5 gives 3 and -2.5 gives -3, while halfEven gives 2 and -2. The caller must pass a valid
// DECIMAL.
I128 RoundToInteger(const DECIMAL& d, bool halfEven)
{
    U128 div = Pow10(d.scale);
    U128 m = Mantissa(d);
    U128 q = m / div, r = m % div;
    U128 twice = r * 2;  // r < 10^28, no overflow
    if (twice > div || (twice == div && (!halfEven || (q & 1))))
        ++q;
    I128 v = static_cast<I128>(q);
    return IsNegative(d) ? -v : v;
}

// Accepts blanks, a sign, digits with at most one point, an exponent and blanks again; anything
// left over rejects the whole text, and *out is then unchanged. "2.50" ends as digits "25" with
// exponent -1, "1200" as "12" with exponent 2.
bool ParseNumberText(std::string_view s, NumberText* out)
{
    std::size_t i = 0, n = s.size();
    while (i < n && IsBlank(s[i]))
        ++i;
    NumberText r;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        r.negative = s[i++] == '-';
    bool anyDigit = false;
    LONGLONG fractionDigits = 0;
    for (bool afterPoint = false; i < n; ++i) {
        char c = s[i];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            anyDigit = true;
            // Leading zeros are not stored, but those after the point still count as fraction
            // digits: "0.05" gives digits "5" and exponent -2.
            if (!(r.digits.empty() && c == '0'))
                r.digits += c;
            if (afterPoint)
                ++fractionDigits;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return false;
    LONGLONG exp = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            negExp = s[i++] == '-';
        // An e without digits after it, as in "1e", makes the text invalid rather than ending the
        // number before it.
        if (i >= n || s[i] < '0' || s[i] > '9')
            return false;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i)
            if (exp < 1000000)  // far past any representable value; keeps the sum bounded
                exp = exp * 10 + (s[i] - '0');
        if (negExp)
            exp = -exp;
    }
    while (i < n && IsBlank(s[i]))
        ++i;
    if (i != n)
        return false;
    // Trailing zeros of the digits move into the exponent.
    r.exponent = exp - fractionDigits;
    while (!r.digits.empty() && r.digits.back() == '0') {
        r.digits.pop_back();
        ++r.exponent;
    }
    // Zero is recognised by empty digits. Its sign may still be set here, and both converters
    // ignore it.
    if (r.digits.empty())
        r.exponent = 0;
    *out = r;
    return true;
}

HRESULT DecimalFromText(const NumberText& n, DECIMAL* out)
{
    LONGLONG count = LONGLONG(n.digits.size());
    if (count == 0)
        return Make(0, 0, false, out) ? S_OK : E_UNEXPECTED;
    // count + exponent is the number of digits before the point; the largest DECIMAL has 29.
    if (count + n.exponent > 29)
        return DISP_E_OVERFLOW;
    // Keep the leading digits down to 10^-28 (and at most 29 of them), round
    // once on the first digit dropped; fewer digits while the mantissa
    // needs more than 96 bits.
    LONGLONG keep = std::min<LONGLONG>(count, std::min<LONGLONG>(29, count + n.exponent + DECIMAL_MAX_SCALE));
    if (keep < 0)
        return Make(0, 0, false, out) ? S_OK : E_UNEXPECTED;  // below 10^-28 and not rounding up
    // Each pass rebuilds the mantissa from the original digits, so a value is never rounded twice.
    // 7.9228162514264337593543950336 is just too large with 29 digits; the next pass keeps 28,
    // rounds on the 6 and stores 7.922816251426433759354395034.
    for (; keep >= 0; --keep) {
        U128 m = 0;
        for (LONGLONG k = 0; k < keep; ++k)
            m = m * 10 + U128(n.digits[k] - '0');
        // Looks only at the first dropped digit, so ties round away from zero. With keep at 0 this
        // can still give 1 at scale 28: 5E-29 becomes 1E-28.
        if (keep < count && n.digits[keep] >= '5')
            ++m;
        LONGLONG exp = n.exponent + (count - keep);
        for (; exp > 0; --exp)
            m *= 10;  // whole part of at most 29 digits: fits 128 bits
        if (m <= kMaxMantissa)
            return Make(m, static_cast<int>(-exp), n.negative, out) ? S_OK : E_UNEXPECTED;
        // No fraction digits are left to give up, so the whole part itself is too large.
        if (exp == 0)
            return DISP_E_OVERFLOW;
    }
    return DISP_E_OVERFLOW;
}

HRESULT DoubleFromText(const NumberText& n, double* out)
{
    if (n.digits.empty()) {
        *out = 0.0;
        return S_OK;
    }
    LONGLONG magnitude = LONGLONG(n.digits.size()) + n.exponent;  // decimal exponent of the leading digit + 1
    // These two limits lie outside the range of a double, whose leading digit gives a magnitude
    // from about -323 to 309; nearer cases are left to from_chars.
    if (magnitude > 310)
        return DISP_E_OVERFLOW;
    if (magnitude < -330) {
        *out = 0.0;
        return S_OK;
    }
    std::string text = n.digits + "e" + std::to_string(n.exponent);
    double v = 0.0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars reports the same error for too large and too small, so the magnitude tells
        // them apart: too small becomes 0.
        if (magnitude > 0)
            return DISP_E_OVERFLOW;
        v = 0.0;
    } else if (res.ec != std::errc()) {
        return DISP_E_TYPEMISMATCH;
    }
    *out = n.negative ? -v : v;
    return S_OK;
}

// Writes up to the given number of significant digits, with an upper-case E for any exponent. The
// early return also turns negative zero into "0".
std::string FormatReal(double v, int digits)
{
    if (v == 0.0)
        return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e')
            c = 'E';
    return s;
}

}  // namespace mx::dec

using namespace mx::dec;

HRESULT VarDecFromStr(LPCOLESTR strIn, LCID, ULONG, DECIMAL* pdecOut)
{
    if (!strIn || !pdecOut)
        return E_INVALIDARG;
    NumberText n;
    if (!ParseNumberText(strIn, &n))
        return DISP_E_TYPEMISMATCH;
    return DecimalFromText(n, pdecOut);
}

HRESULT VarBstrFromDec(const DECIMAL* pdecIn, LCID, ULONG, BSTR* pbstrOut)
{
    if (!pdecIn || !pbstrOut || !IsValid(*pdecIn))
        return E_INVALIDARG;
    std::string digits = MantissaText(Mantissa(*pdecIn));
    std::size_t scale = pdecIn->scale;
    // Pads so that at least one digit stands before the point: mantissa 5 at scale 2 becomes
    // "005", which splits into "0" and "05" and yields "0.05".
    if (digits.size() <= scale)
        digits.insert(0, scale - digits.size() + 1, '0');
    std::string text = digits.substr(0, digits.size() - scale);
    std::string frac = digits.substr(digits.size() - scale);
    while (!frac.empty() && frac.back() == '0')
        frac.pop_back();
    if (!frac.empty())
        text += "." + frac;
    // A DECIMAL from elsewhere may carry a sign on a zero mantissa; it is written without the
    // minus.
    if (IsNegative(*pdecIn) && text != "0")
        text.insert(0, 1, '-');
    BSTR b = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!b)
        return E_OUTOFMEMORY;
    *pbstrOut = b;
    return S_OK;
}

HRESULT VarR8FromDec(const DECIMAL* pdecIn, DOUBLE* pdblOut)
{
    if (!pdecIn || !pdblOut || !IsValid(*pdecIn))
        return E_INVALIDARG;
    // Through the digits, so the double is the one nearest the exact value.
    NumberText n;
    n.negative = IsNegative(*pdecIn);
    U128 m = Mantissa(*pdecIn);
    if (m != 0)
        n.digits = MantissaText(m);
    n.exponent = -LONGLONG(pdecIn->scale);
    return DoubleFromText(n, pdblOut);
}

HRESULT VarDecFromR8(DOUBLE dblIn, DECIMAL* pdecOut)
{
    if (!pdecOut)
        return E_INVALIDARG;
    if (!std::isfinite(dblIn))
        return DISP_E_OVERFLOW;
    // As automation does: the double's 15 significant digits.
    NumberText n;
    // 0.1 + 0.2, stored as 0.30000000000000004, therefore becomes exactly 0.3.
    if (!ParseNumberText(FormatReal(dblIn, 15), &n))
        return E_UNEXPECTED;
    return DecimalFromText(n, pdecOut);
}

HRESULT VarDecFromI8(LONGLONG i64In, DECIMAL* pdecOut)
{
    if (!pdecOut)
        return E_INVALIDARG;
    // Widening before the negation lets the smallest 64-bit value, which has no positive
    // counterpart in 64 bits, convert correctly. A magnitude of at most 2^63 always passes Make.
    U128 m = i64In < 0 ? U128(0) - U128(static_cast<I128>(i64In)) : U128(i64In);
    Make(m, 0, i64In < 0, pdecOut);
    return S_OK;
}

HRESULT VarDecFromCy(CY cyIn, DECIMAL* pdecOut)
{
    if (!pdecOut)
        return E_INVALIDARG;
    LONGLONG v = cyIn.int64;
    U128 m = v < 0 ? U128(0) - U128(static_cast<I128>(v)) : U128(v);
    // Currency counts 1/10000 units, so that count is the mantissa as it stands, at scale 4.
    Make(m, 4, v < 0, pdecOut);
    return S_OK;
}

HRESULT VarCyFromDec(const DECIMAL* pdecIn, CY* pcyOut)
{
    if (!pdecIn || !pcyOut || !IsValid(*pdecIn))
        return E_INVALIDARG;
    // Count of 1/10000 units, rounded half away from zero as stored money is.
    U128 m = Mantissa(*pdecIn);
    int scale = pdecIn->scale;
    if (scale <= 4) {
        m *= Pow10(4 - scale);  // < 2^96 * 10^4, fits
    } else {
        U128 div = Pow10(scale - 4);
        U128 q = m / div, r = m % div;
        // 1.23455 has mantissa 123455 at scale 5; dividing by 10 leaves 12345 and remainder 5, so
        // it becomes 12346 units, or 1.2346.
        if (r * 2 >= div)
            ++q;
        m = q;
    }
    bool neg = IsNegative(*pdecIn);
    // The negative side reaches one unit further, as in any 64-bit signed integer.
    U128 limit = neg ? (U128(1) << 63) : (U128(1) << 63) - 1;
    if (m > limit)
        return DISP_E_OVERFLOW;
    I128 v = neg ? -static_cast<I128>(m) : static_cast<I128>(m);
    pcyOut->int64 = static_cast<LONGLONG>(v);
    return S_OK;
}

HRESULT VarDecCmp(const DECIMAL* pdecLeft, const DECIMAL* pdecRight)
{
    if (!pdecLeft || !pdecRight || !IsValid(*pdecLeft) || !IsValid(*pdecRight))
        return E_INVALIDARG;
    U128 a = Mantissa(*pdecLeft), b = Mantissa(*pdecRight);
    // A signed zero counts as not negative, so it equals a plain zero.
    bool na = IsNegative(*pdecLeft) && a != 0, nb = IsNegative(*pdecRight) && b != 0;
    if (na != nb)
        return na ? VARCMP_LT : VARCMP_GT;
    // Bring both to the larger scale; a product past 2^100 is larger than
    // any 96-bit mantissa, so the comparison is decided there.
    int sa = pdecLeft->scale, sb = pdecRight->scale;
    int cmp = 0;
    const U128 big = U128(1) << 100;
    // At most one of the two loops runs. For 1.5 against 1.50, 15 grows to 150 and the mantissas
    // match.
    for (; sa < sb && cmp == 0; ++sa) {
        a *= 10;
        if (a > big)
            cmp = 1;
    }
    for (; sb < sa && cmp == 0; ++sb) {
        b *= 10;
        if (b > big)
            cmp = -1;
    }
    if (cmp == 0)
        cmp = a < b ? -1 : (a > b ? 1 : 0);
    // Magnitudes were compared, and for two negative values the larger magnitude is the smaller
    // number.
    if (na)
        cmp = -cmp;
    return cmp < 0 ? VARCMP_LT : (cmp > 0 ? VARCMP_GT : VARCMP_EQ);
}
