// Currency values and money rounding. Rounding reads a double as its decimal
// text (15 significant digits), so amounts like 1.23455, whose binary value
// is a hair below the half, still round the way the user wrote them.
#include "OleCurrency.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "MxMoney.h"

namespace mx {

bool MoneyToScaled(double v, std::int64_t* pScaled)
{
    *pScaled = 0;
    if (!std::isfinite(v))
        return false;
    const double a = std::fabs(v);
    // The count of 1/10000 units must fit 63 bits.
    if (static_cast<long double>(a) * 10000.0L >= 9223372036854775807.0L)
        return false;
    if (a == 0)
        return true;
    // d.dddddddddddddde±XX: 15 significant digits, exactly as printf's
    // "%.14e" rounds them, without the locale and formatting machinery (it
    // was a good part of a wage calculation's time).
    char buf[40];
    const std::to_chars_result made = std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific, 14);
    *made.ptr = '\0';
    char digits[16];
    int nd = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && nd < 15)
            digits[nd++] = *p;
    const int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
    // Digits that lie at or above the 4th decimal place.
    const int keep = exp10 + 5;
    std::int64_t n = 0;
    if (keep > 15) {
        // 1e11 and above: the double carries fewer than 4 decimals anyway.
        n = static_cast<std::int64_t>(std::llroundl(static_cast<long double>(a) * 10000.0L));
    } else if (keep >= 0) {
        for (int i = 0; i < keep; ++i)
            n = n * 10 + (digits[i] - '0');
        if (keep < 15 && digits[keep] >= '5')
            ++n;
    }
    *pScaled = v < 0 ? -n : n;
    return true;
}

double RoundMoney(double v)
{
    std::int64_t n = 0;
    if (!MoneyToScaled(v, &n))
        return std::isfinite(v) ? static_cast<double>(std::roundl(static_cast<long double>(v) * 10000.0L) / 10000.0L) : v;
    // n is exact below 2^53, and one correctly rounded division gives the
    // double nearest to n/10000.
    if (n == 0)
        return 0.0;
    if (std::llabs(n) < (std::int64_t(1) << 53))
        return static_cast<double>(n) / 10000.0;
    return static_cast<double>(static_cast<long double>(n) / 10000.0L);
}

bool MoneyEqual(double a, double b) { return RoundMoney(a) == RoundMoney(b); }

bool MoneyIsZero(double v) { return RoundMoney(v) == 0.0; }

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool MoneyFromText(const char* text, CY& cy)
{
    cy.int64 = 0;
    if (!text || !*text)
        return true;
    // The shape first: [sign] digits [. digits] [e [sign] digits], at least
    // one digit before the exponent; nothing else (no blanks, hex, inf, nan).
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    const char* whole = p;
    while (Digit(*p))
        ++p;
    const char* wholeEnd = p;
    const char* frac = p;
    if (*p == '.')
        for (frac = ++p; Digit(*p);)
            ++p;
    const char* fracEnd = p;
    if (wholeEnd == whole && fracEnd == frac)
        return false;
    bool exponent = false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '-' || *p == '+')
            ++p;
        if (!Digit(*p))
            return false;
        while (Digit(*p))
            ++p;
        exponent = true;
    }
    if (*p)
        return false;
    // An exponent goes through the rounding of a double, exact for any
    // amount a book holds; a plain decimal is read digit by digit.
    if (exponent) {
        std::int64_t scaled = 0;
        if (!MoneyToScaled(std::strtod(text, nullptr), &scaled))
            return false;
        cy.int64 = scaled;
        return true;
    }
    constexpr std::uint64_t kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t units = 0;
    for (const char* d = whole; d < wholeEnd; ++d) {
        const unsigned v = static_cast<unsigned>(*d - '0');
        if (units > (kMax / 10000 - v) / 10)
            return false;
        units = units * 10 + v;
    }
    std::uint64_t scaled = units * 10000;
    // Four places exactly, the fifth rounds half away from zero.
    std::uint64_t step = 1000;
    const char* d = frac;
    for (; d < fracEnd && step > 0; ++d, step /= 10)
        scaled += static_cast<std::uint64_t>(*d - '0') * step;
    if (d < fracEnd && *d >= '5')
        ++scaled;
    if (scaled > kMax)
        return false;
    cy.int64 = negative ? -static_cast<std::int64_t>(scaled) : static_cast<std::int64_t>(scaled);
    return true;
}

}  // namespace mx

namespace {

using I64 = std::int64_t;

COleCurrency Invalid()
{
    COleCurrency c;
    c.SetStatus(COleCurrency::invalid);
    return c;
}

// The status a binary operation takes from its operands: null wins over
// invalid, as the framework's currency class has it.
bool Propagate(const COleCurrency& a, const COleCurrency& b, COleCurrency* pResult)
{
    if (a.GetStatus() == COleCurrency::null || b.GetStatus() == COleCurrency::null) {
        pResult->SetStatus(COleCurrency::null);
        return true;
    }
    if (a.GetStatus() == COleCurrency::invalid || b.GetStatus() == COleCurrency::invalid) {
        pResult->SetStatus(COleCurrency::invalid);
        return true;
    }
    return false;
}

COleCurrency FromScaled(I64 n)
{
    CY cy;
    cy.int64 = n;
    return COleCurrency(cy);
}

}  // namespace

COleCurrency& COleCurrency::operator=(CURRENCY cySrc)
{
    m_cur = cySrc;
    m_status = valid;
    return *this;
}

COleCurrency& COleCurrency::operator=(double dSrc)
{
    std::int64_t n = 0;
    m_status = mx::MoneyToScaled(dSrc, &n) ? valid : invalid;
    m_cur.int64 = n;
    return *this;
}

void COleCurrency::SetCurrency(LONG nUnits, LONG nFractionalUnits)
{
    if (nFractionalUnits < -9999 || nFractionalUnits > 9999) {
        m_cur.int64 = 0;
        m_status = invalid;
        return;
    }
    m_cur.int64 = static_cast<I64>(nUnits) * 10000 + nFractionalUnits;
    m_status = valid;
}

namespace {

// a op b with status propagation; op returns true on overflow, as the
// compiler's checked-arithmetic built-ins do.
template <class Op>
COleCurrency Checked(const COleCurrency& a, const COleCurrency& b, I64 y, Op op)
{
    COleCurrency r;
    if (Propagate(a, b, &r))
        return r;
    I64 n = 0;
    if (op(static_cast<CURRENCY>(a).int64, y, &n))
        return Invalid();
    return FromScaled(n);
}

}  // namespace

COleCurrency COleCurrency::operator+(const COleCurrency& cur) const
{
    return Checked(*this, cur, cur.m_cur.int64, [](I64 x, I64 y, I64* n) { return __builtin_add_overflow(x, y, n); });
}

COleCurrency COleCurrency::operator-(const COleCurrency& cur) const
{
    return Checked(*this, cur, cur.m_cur.int64, [](I64 x, I64 y, I64* n) { return __builtin_sub_overflow(x, y, n); });
}

COleCurrency COleCurrency::operator-() const
{
    return Checked(COleCurrency(), *this, m_cur.int64, [](I64 x, I64 y, I64* n) { return __builtin_sub_overflow(x, y, n); });
}

COleCurrency COleCurrency::operator*(LONG nOperand) const
{
    return Checked(*this, *this, nOperand, [](I64 x, I64 y, I64* n) { return __builtin_mul_overflow(x, y, n); });
}

COleCurrency COleCurrency::operator/(LONG nOperand) const
{
    COleCurrency r;
    if (Propagate(*this, *this, &r))
        return r;
    if (nOperand == 0)
        return Invalid();
    // Half away from zero in the last place, as every money rounding here.
    const I64 q = m_cur.int64 / nOperand;
    const I64 rem = m_cur.int64 % nOperand;
    const bool negative = (m_cur.int64 < 0) != (nOperand < 0);
    const I64 twice = rem < 0 ? -rem * 2 : rem * 2;
    const I64 div = nOperand < 0 ? -static_cast<I64>(nOperand) : nOperand;
    return FromScaled(twice >= div ? q + (negative ? -1 : 1) : q);
}

CString COleCurrency::Format(DWORD, DWORD) const
{
    if (m_status == null)
        return CString();
    if (m_status == invalid)
        return CString("Invalid Currency");
    const I64 n = m_cur.int64;
    // Magnitude as unsigned so that the smallest value has one too.
    const unsigned long long a = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    char buf[40];
    int len = std::snprintf(buf, sizeof buf, "%s%llu", n < 0 ? "-" : "", a / 10000);
    unsigned frac = static_cast<unsigned>(a % 10000);
    if (frac) {
        char f[8];
        std::snprintf(f, sizeof f, ".%04u", frac);
        int fl = 5;
        while (f[fl - 1] == '0')
            --fl;
        f[fl] = '\0';
        std::snprintf(buf + len, sizeof buf - static_cast<size_t>(len), "%s", f);
    }
    return CString(buf);
}

BOOL COleCurrency::ParseCurrency(const char* pszCurrency, DWORD, DWORD)
{
    m_cur.int64 = 0;
    m_status = invalid;
    const char* p = pszCurrency ? pszCurrency : "";
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (isSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    unsigned long long units = 0;
    int intDigits = 0;
    bool lastWasDigit = false;
    for (; (*p >= '0' && *p <= '9') || (*p == ',' && lastWasDigit && p[1] >= '0' && p[1] <= '9'); ++p) {
        lastWasDigit = *p != ',';
        if (*p == ',')
            continue;
        units = units * 10 + static_cast<unsigned>(*p - '0');
        if (units > 922337203685477ull)
            return FALSE;
        ++intDigits;
    }
    unsigned frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (*p == '.') {
        for (++p; *p >= '0' && *p <= '9'; ++p, ++fracDigits) {
            if (fracDigits < 4)
                frac = frac * 10 + static_cast<unsigned>(*p - '0');
            else if (fracDigits == 4)
                roundUp = *p >= '5';
        }
    }
    if (intDigits + fracDigits == 0)
        return FALSE;
    while (isSpace(*p))
        ++p;
    if (*p)
        return FALSE;
    for (int i = fracDigits; i < 4; ++i)
        frac *= 10;
    unsigned long long a = units * 10000 + frac + (roundUp ? 1 : 0);
    if (a > static_cast<unsigned long long>(std::numeric_limits<I64>::max()))
        return FALSE;
    m_cur.int64 = negative ? -static_cast<I64>(a) : static_cast<I64>(a);
    m_status = valid;
    return TRUE;
}
