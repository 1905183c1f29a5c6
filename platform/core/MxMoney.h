// Money held as double: every stored amount is rounded half away from zero to
// 4 places, and amounts are compared only through that rounding, so binary
// representation never decides whether debits equal credits. Amount texts
// read back from the engines become exact currency through one reader.
#pragma once

#include <cstdint>

#include "MxExport.h"

struct CY;  // the automation currency of OleCurrency.h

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

}  // namespace mx
