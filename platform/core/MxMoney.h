// Money held as double: every stored amount is rounded half away from zero to
// 4 places, and amounts are compared only through that rounding, so binary
// representation never decides whether debits equal credits.
#pragma once

#include <cstdint>

#include "MxExport.h"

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

}  // namespace mx
