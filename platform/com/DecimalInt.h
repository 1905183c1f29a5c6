// Private helpers shared by the DECIMAL functions and the VARIANT coercions:
// the 96-bit mantissa as a 128-bit integer and the one reader of numeric
// text.
#pragma once

#include <string>
#include <string_view>

#include "OleAuto.h"

namespace mx::dec {

using U128 = unsigned __int128;
using I128 = __int128;

constexpr U128 kMaxMantissa = (U128(1) << 96) - 1;

inline U128 Mantissa(const DECIMAL& d) { return (U128(d.Hi32) << 64) | d.Lo64; }
inline bool IsNegative(const DECIMAL& d) { return (d.sign & DECIMAL_NEG) != 0; }

// Builds *out; false when the mantissa needs more than 96 bits or the scale
// lies outside 0..28.
bool Make(U128 mantissa, int scale, bool negative, DECIMAL* out);
// A DECIMAL whose scale and sign bytes are well formed.
bool IsValid(const DECIMAL& d);

// The value rounded to a whole number: half to even (the automation rule
// for integer targets) or half away from zero.
I128 RoundToInteger(const DECIMAL& d, bool halfEven);

// Numeric text in the C locale: blanks, optional sign, digits with an
// optional '.', optional exponent, blanks. digits holds the significant
// digits without leading zeros (empty for zero); the value is
// digits * 10^exponent.
struct NumberText
{
    bool negative = false;
    std::string digits;
    LONGLONG exponent = 0;
};
bool ParseNumberText(std::string_view text, NumberText* out);

// Exact DECIMAL of parsed text, fraction digits past 28 places rounded half
// away from zero; DISP_E_OVERFLOW when the whole part needs more than 96 bits.
HRESULT DecimalFromText(const NumberText& n, DECIMAL* out);
// The nearest double; DISP_E_OVERFLOW beyond the double range (values too
// small for a double give 0).
HRESULT DoubleFromText(const NumberText& n, double* out);

// Shortest text of v with at most `digits` significant digits in the form
// automation writes: "1.5", "0.001", "1E+20", "-2.5E-07".
std::string FormatReal(double v, int digits);

}  // namespace mx::dec
