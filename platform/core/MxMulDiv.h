// MulDiv: a times b over c through a 64-bit product, the quotient rounded
// half away from zero, as the system scales lengths between devices.
#pragma once

#include "MxExport.h"

// -1 when c is 0 or the result does not fit 32 bits.
MX_API int MulDiv(int nNumber, int nNumerator, int nDenominator);
