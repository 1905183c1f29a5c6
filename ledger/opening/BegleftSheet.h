// The entry window's row model on its sheet: loading the chart and the
// period-1 balances into the rows of a layout (with fills and formats), the
// parent roll-up, and the sheet side of a direction change. Every reader of
// the sheet (store, trial balance, print) reads the cells these write.
#pragma once

#include "BegleftLayout.h"
#include "CString.h"
#include "MxExport.h"

class CVCF1;

namespace mx::opening {

// Clears the sheet and loads every account of the current account-set
// database into the layout's rows, then the period-1 AccSum figures, fills
// and formats. false when the database cannot be selected or read (the
// rows read so far stay).
MX_API bool LoadBegleftSheet(CVCF1& sheet, const CBegleftLayout& layout);

// Sums the leaf rows into their parents on the sheet by the code scheme
// (sGrade digits: each level's code length).
MX_API void RollUpParents(CVCF1& sheet, const CBegleftLayout& layout, const char* sGrade);

}  // namespace mx::opening
