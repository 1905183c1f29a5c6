// The money type's roundings, reading and text. Every rounding to the cent of
// the system goes through ToCent, so a figure rounds the same in every module.
#include "MxMoney.h"

#include <cmath>

#include "OleCurrency.h"

namespace mx {

CMoney CMoney::FromDouble(double v)
{
    std::int64_t n = 0;
    return MoneyToScaled(v, &n) ? CMoney(n) : CMoney();
}

CMoney CMoney::ToCent(double v)
{
    // The scaled value moves 0.50001 away from zero and is truncated: a hair
    // below the half, left by binary arithmetic, still rounds up.
    double y = v * 100.0;
    y += v >= 0 ? 0.50001 : -0.50001;
    if (!(std::fabs(y) < 9.2e16))
        return CMoney();
    return FromCents(static_cast<std::int64_t>(y));
}

CMoney CMoney::ToCent(std::int64_t v, std::int64_t unit) { return ToCent(static_cast<__int128>(v), static_cast<__int128>(unit)); }

CMoney CMoney::ToCent(__int128 v, __int128 unit)
{
    // v in 1/unit of money gives v * 10000 / unit units; whole cents of those,
    // half away from zero, in integers.
    const __int128 num = v * 100;
    const __int128 r = num >= 0 ? (num + unit / 2) / unit : -((-num + unit / 2) / unit);
    return FromCents(static_cast<std::int64_t>(r));
}

double CMoney::ToDouble() const { return static_cast<double>(m_units) / 10000.0; }

bool CMoney::Parse(const char* text, CMoney& m)
{
    CY cy{};
    const bool ok = MoneyFromText(text, cy);
    m = CMoney(ok ? cy.int64 : 0);
    return ok;
}

CMoney CMoney::Of(const char* text)
{
    CMoney m;
    Parse(text, m);
    return m;
}

std::uint64_t CMoney::AbsCents() const
{
    const std::uint64_t a = m_units < 0 ? 0 - static_cast<std::uint64_t>(m_units) : static_cast<std::uint64_t>(m_units);
    return (a + 50) / 100;
}

std::string CMoney::Text(bool bGrouped) const
{
    const std::uint64_t cents = AbsCents();
    const std::string digits = std::to_string(cents / 100);
    std::string s = m_units < 0 && cents ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (bGrouped && i > 0 && (digits.size() - i) % 3 == 0)
            s.push_back(',');
        s.push_back(digits[i]);
    }
    const unsigned frac = static_cast<unsigned>(cents % 100);
    s.push_back('.');
    s.push_back(static_cast<char>('0' + frac / 10));
    s.push_back(static_cast<char>('0' + frac % 10));
    return s;
}

std::string CMoney::Literal() const
{
    const std::uint64_t a = m_units < 0 ? 0 - static_cast<std::uint64_t>(m_units) : static_cast<std::uint64_t>(m_units);
    std::string frac = std::to_string(a % 10000);
    frac.insert(0, 4 - frac.size(), '0');
    return (m_units < 0 ? "-" : "") + std::to_string(a / 10000) + "." + frac;
}

double RoundCents(double v)
{
    double y = v * 100.0;
    y += v >= 0 ? 0.50001 : -0.50001;
    if (!(std::fabs(y) < 9.2e18))
        return v;
    return static_cast<double>(static_cast<std::int64_t>(y)) / 100.0;
}

std::int64_t RoundToWhole(double v) { return static_cast<std::int64_t>(v >= 0 ? v + 0.5 : v - 0.5); }

}  // namespace mx
