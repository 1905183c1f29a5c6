// What the formula files share privately.
#pragma once

namespace mxformula {

// v rounded half away from zero to n decimals, in place.
void RoundTo(double& v, int n);

}  // namespace mxformula
