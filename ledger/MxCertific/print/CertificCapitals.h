// Amounts of money in Chinese capitals, as a voucher's printed total shows
// them ("壹仟零壹元整"), from the exact money type: every amount the type
// holds, up to the 仟万亿 position, rounded half away from zero to the fen.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "OleCurrency.h"

namespace mx::certific {

// The capitals of a non-negative amount; a negative one is converted as its
// absolute value (the caller writes the sign).
MX_API CString MoneyToCapitals(const CURRENCY& cy);
// The text of a printed total: "负" before the capitals of a negative amount.
MX_API CString SignedMoneyToCapitals(const CURRENCY& cy);

}  // namespace mx::certific
