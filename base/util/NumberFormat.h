// The money rounding and the amount texts with thousands separators that
// every accounting module uses for display and print.
#pragma once

#include "CString.h"
#include "MxExport.h"

// Rounds value in place to n decimals (n <= 0: a whole number): the scaled
// value moves 0.50001 away from zero and is truncated, so a binary hair below
// a half still rounds up (2.675 gives 2.68). A value whose scaled form does
// not fit 64 bits, or is not a number, is left as it was.
MX_API void Round(double& value, int nDecimals);

// Up to seven decimals without trailing zeros, integer digits grouped by
// three with ",": 1234.5 gives "1,234.5", 1200 gives "1,200", 0 gives "0".
MX_API void ftoa(double value, CString& text);

// The value rounded by Round to n decimals, grouped, with exactly n decimals
// (none and no "." when n is 0): 1234567.891 with 2 gives "1,234,567.89".
MX_API void ftoaWithSap(double value, int nDecimals, CString& text);

// Formatted by printf with n decimals, then grouped: -123456 with 2 gives
// "-123,456.00".
MX_API void ftoa(double value, CString& text, int nDecimals);
