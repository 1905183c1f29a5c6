// Rounding and amount texts. The three formatters share one grouping step, so
// a sign, a zero and the separators come out the same in every form.
#include "NumberFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// printf of a finite value in the C locale with n decimals.
std::string FixedText(double value, int nDecimals)
{
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", nDecimals, value);
    if (n >= 0 && static_cast<size_t>(n) < sizeof buf)
        return std::string(buf, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), "%.*f", nDecimals, value);
    big.resize(static_cast<size_t>(n));
    return big;
}

// Groups the integer digits of a printf text by three with ","; drops the
// sign of a text that shows only zeros ("-0.00" is "0.00"); with
// bTrimZeros, removes trailing zeros of the decimals and a bare ".".
std::string Grouped(const std::string& fixed, bool bTrimZeros)
{
    if (fixed.empty() || (fixed.find_first_of("0123456789") == std::string::npos))
        return fixed;  // inf, nan
    bool bNegative = fixed[0] == '-';
    const std::string body = bNegative ? fixed.substr(1) : fixed;
    const size_t dot = body.find('.');
    const std::string whole = body.substr(0, dot);
    std::string frac = dot == std::string::npos ? std::string() : body.substr(dot + 1);
    if (bTrimZeros)
        while (!frac.empty() && frac.back() == '0')
            frac.pop_back();
    if (bNegative && whole.find_first_not_of('0') == std::string::npos &&
        frac.find_first_not_of('0') == std::string::npos)
        bNegative = false;
    std::string out = bNegative ? "-" : "";
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    if (!frac.empty() || (!bTrimZeros && dot != std::string::npos))
        out += '.' + frac;
    return out;
}

}  // namespace

void Round(double& value, int nDecimals)
{
    if (nDecimals > 18)
        return;
    std::int64_t scale = 1;
    for (int i = 0; i < nDecimals; ++i)
        scale *= 10;
    double y = value * static_cast<double>(scale);
    y += value >= 0 ? 0.50001 : -0.50001;
    if (!(std::fabs(y) < 9.2e18))
        return;
    value = static_cast<double>(static_cast<std::int64_t>(y)) / static_cast<double>(scale);
}

void ftoa(double value, CString& text) { text = Grouped(FixedText(value, 7), true); }

void ftoaWithSap(double value, int nDecimals, CString& text)
{
    if (nDecimals < 0)
        nDecimals = 0;
    Round(value, nDecimals);
    text = Grouped(FixedText(value, nDecimals), false);
}

void ftoa(double value, CString& text, int nDecimals)
{
    if (nDecimals < 0)
        nDecimals = 0;
    text = Grouped(FixedText(value, nDecimals), false);
}
