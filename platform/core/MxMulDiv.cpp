// The 64-bit product and the rounded quotient of MulDiv.
#include "MxMulDiv.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

// Multiplies in 64 bits, works on the magnitudes and adds half the divisor before dividing, so 5 *
// 1 / 2 gives (5 + 1) / 2 = 3 and -5 gives -3; a negative result may reach one further, to
// -2147483648.
int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(nNumber) * nNumerator;
    const bool negative = (product < 0) != (nDenominator < 0);
    const uint64_t p = product < 0 ? uint64_t(0) - uint64_t(product) : uint64_t(product);
    const uint64_t d = nDenominator < 0 ? uint64_t(0) - uint64_t(int64_t(nDenominator)) : uint64_t(nDenominator);
    const uint64_t q = (p + d / 2) / d;
    if (q > uint64_t(std::numeric_limits<int>::max()) + (negative ? 1 : 0))
        return -1;
    return negative ? static_cast<int>(-static_cast<int64_t>(q)) : static_cast<int>(q);
}
