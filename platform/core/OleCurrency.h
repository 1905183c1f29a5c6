// Automation currency: a 64-bit count of 1/10000 units (VT_CY) with the
// status (valid, invalid, null) of the framework's currency class. Overflow
// in arithmetic gives an invalid result, never a wrapped amount.
#pragma once

#include <cstdint>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

// The VT_CY value; same size and byte layout as the automation CY.
struct CY
{
    std::int64_t int64;
};
using CURRENCY = CY;
static_assert(sizeof(CY) == 8, "automation currency is 8 bytes");

class MX_API COleCurrency
{
public:
    enum CurrencyStatus { valid = 0,
                          invalid = 1,
                          null = 2 };

    COleCurrency() { m_cur.int64 = 0; }
    COleCurrency(CURRENCY cySrc) : m_cur(cySrc) {}
    // nUnits whole units plus nFractionalUnits ten-thousandths (same sign
    // rules as SetCurrency).
    COleCurrency(LONG nUnits, LONG nFractionalUnits) { SetCurrency(nUnits, nFractionalUnits); }
    // Rounded half away from zero to 4 places; out of range or not finite
    // gives status invalid.
    explicit COleCurrency(double dSrc) { *this = dSrc; }

    COleCurrency& operator=(CURRENCY cySrc);
    COleCurrency& operator=(double dSrc);

    CurrencyStatus GetStatus() const { return m_status; }
    void SetStatus(CurrencyStatus status) { m_status = status; }

    // Sets nUnits + nFractionalUnits/10000; the fraction must lie in
    // -9999..9999 or the status becomes invalid.
    void SetCurrency(LONG nUnits, LONG nFractionalUnits);
    operator CURRENCY() const { return m_cur; }
    double GetDouble() const { return static_cast<double>(m_cur.int64) / 10000.0; }

    // Arithmetic: a null operand gives null, an invalid one invalid, and a
    // result outside 64 bits (or a division by zero) invalid.
    COleCurrency operator+(const COleCurrency& cur) const;
    COleCurrency operator-(const COleCurrency& cur) const;
    COleCurrency& operator+=(const COleCurrency& cur) { return *this = *this + cur; }
    COleCurrency& operator-=(const COleCurrency& cur) { return *this = *this - cur; }
    COleCurrency operator-() const;
    COleCurrency operator*(LONG nOperand) const;
    COleCurrency operator/(LONG nOperand) const;
    COleCurrency& operator*=(LONG nOperand) { return *this = *this * nOperand; }
    COleCurrency& operator/=(LONG nOperand) { return *this = *this / nOperand; }

    bool operator==(const COleCurrency& cur) const { return m_status == cur.m_status && m_cur.int64 == cur.m_cur.int64; }
    bool operator!=(const COleCurrency& cur) const { return !(*this == cur); }
    bool operator<(const COleCurrency& cur) const { return m_cur.int64 < cur.m_cur.int64; }
    bool operator>(const COleCurrency& cur) const { return m_cur.int64 > cur.m_cur.int64; }
    bool operator<=(const COleCurrency& cur) const { return m_cur.int64 <= cur.m_cur.int64; }
    bool operator>=(const COleCurrency& cur) const { return m_cur.int64 >= cur.m_cur.int64; }

    // Plain decimal text without grouping and without trailing zeros
    // ("1.5", "-0.0001", "100"); "" for null, "Invalid Currency" for invalid.
    CString Format(DWORD dwFlags = 0, DWORD lcid = 0) const;
    // Reads an optional sign, digits with optional ',' grouping and an
    // optional fraction (more than 4 places round half away from zero),
    // with white space around. FALSE and status invalid on anything else.
    BOOL ParseCurrency(const char* pszCurrency, DWORD dwFlags = 0, DWORD lcid = 0);

    CY m_cur;
    CurrencyStatus m_status = valid;
};
