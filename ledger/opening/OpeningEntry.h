// The settings navigator's opening-balance command (298): the entry window
// run modally with no parent. The runner installs itself into the navigator
// when the library loads.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx::opening {

MX_API INT_PTR RunOpeningBalanceEntry();

}  // namespace mx::opening
