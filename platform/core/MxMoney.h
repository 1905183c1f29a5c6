// The one money model. CMoney is an exact count of 1/10000 units (the
// currency's own scale) and holds the one rounding to the cent, the one
// reading of an amount text and the one plain amount text; records that carry
// money as double round it half away from zero to 4 places, and amounts are
// compared only through that rounding, so binary representation never decides
// whether debits equal credits.
#pragma once

#include <cstdint>
#include <string>

#include "MxExport.h"
#include "OleCurrency.h"

namespace mx {

// v rounded half away from zero to 4 decimal places, as the decimal text of v
// reads (1.23455 gives 1.2346 although its double is a hair below). NaN and
// infinities are returned unchanged; a zero result is +0.
MX_API double RoundMoney(double v);

// v in 1/10000 units, rounded as RoundMoney does; false when v is not finite
// or does not fit a 64-bit count.
MX_API bool MoneyToScaled(double v, std::int64_t* pScaled);

// a and b are the same amount after rounding both to 4 places.
MX_API bool MoneyEqual(double a, double b);
MX_API bool MoneyIsZero(double v);

// An amount as a database or a file gives it back ("12.3", "-0.5000",
// "1.5e+3") as exact money in 1/10000 units, a plain decimal read digit by
// digit and rounded half away from zero at the fifth place; false, with cy
// 0, for text that is no decimal number or does not fit the currency. A
// null or empty text (a NULL cell) is 0.
MX_API bool MoneyFromText(const char* text, CY& cy);

// An exact amount in 1/10000 units. Rates and quantities keep their own
// precision until a result becomes money through ToCent (to the cent) or
// FromDouble (to the unit); sums and differences are exact.
class MX_API CMoney
{
public:
    static constexpr std::int64_t kUnitsPerCent = 100;

    constexpr CMoney() = default;
    static constexpr CMoney FromUnits(std::int64_t units) { return CMoney(units); }
    static constexpr CMoney FromCents(std::int64_t cents) { return CMoney(cents * kUnitsPerCent); }
    // v rounded half away from zero to 4 places as RoundMoney does; 0 for a
    // value that is not finite or does not fit.
    static CMoney FromDouble(double v);

    // The one rounding to the cent of a computed amount: half away from zero,
    // where a binary hair below a half (1e-7 of money or less) still rounds
    // up, so 2.675 gives 2.68 and 1.0049999999999999 gives 1.01. A value
    // beyond 9.2e16 cents is left as it was by RoundCents and is 0 here.
    static CMoney ToCent(double v);
    // v / unit of money (unit > 0: 10000 for the currency's own units, 1e6
    // for micro-units) to the cent, half away from zero, exactly.
    static CMoney ToCent(std::int64_t v, std::int64_t unit);
    static CMoney ToCent(__int128 v, __int128 unit);
    // This amount to the cent, half away from zero.
    CMoney ToCent() const { return ToCent(m_units, std::int64_t(10000)); }

    constexpr std::int64_t Units() const { return m_units; }
    // Whole cents, half away from zero.
    std::int64_t Cents() const { return ToCent().m_units / kUnitsPerCent; }
    // The amount as a double (the nearest one below 2^53 units), as the
    // books compute with it.
    double ToDouble() const;

    // An amount text as MoneyFromText reads it; false, with m 0, for a text
    // that is no amount.
    static bool Parse(const char* text, CMoney& m);
    // The amount a text holds, 0 for a text that is no amount (a NULL cell
    // reads 0): the reading of amounts the engines give back.
    static CMoney Of(const char* text);
    static CMoney Of(const CY& cy) { return FromUnits(cy.int64); }
    CY ToCy() const
    {
        CY c{};
        c.int64 = m_units;
        return c;
    }
    // The amount to the cent as the books write it into cells and files:
    // "1234.50", "-0.50", "0.00" (never "-0.00"); with bGrouped the whole
    // part is grouped by three with "," ("1,234.50").
    std::string Text(bool bGrouped = false) const;
    // The exact amount at its own scale as SQL and stored texts take it:
    // "1234.5000", "-0.5000", "0.0000".
    std::string Literal() const;
    // The whole cents of this amount's size, unsigned, for writers that place
    // the sign themselves.
    std::uint64_t AbsCents() const;

    constexpr bool IsZero() const { return m_units == 0; }
    constexpr CMoney operator-() const { return CMoney(-m_units); }
    constexpr CMoney operator+(CMoney o) const { return CMoney(m_units + o.m_units); }
    constexpr CMoney operator-(CMoney o) const { return CMoney(m_units - o.m_units); }
    CMoney& operator+=(CMoney o)
    {
        m_units += o.m_units;
        return *this;
    }
    CMoney& operator-=(CMoney o)
    {
        m_units -= o.m_units;
        return *this;
    }
    constexpr bool operator==(const CMoney& o) const = default;
    constexpr auto operator<=>(const CMoney& o) const = default;

private:
    constexpr explicit CMoney(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

// v to the cent as CMoney::ToCent rounds it, as a double.
MX_API double RoundCents(double v);

// A count already in whole units of a smaller money unit (cents, say) as a
// double, to the nearest whole count, half away from zero; counts beyond
// 64 bits are undefined.
MX_API std::int64_t RoundToWhole(double v);

}  // namespace mx
