// The entry window's row model on its sheet: loading the chart and the
// period-1 balances into the rows of a layout (with fills and formats), the
// parent roll-up, and the sheet side of a direction change. Every reader of
// the sheet (store, trial balance, print) reads the cells these write.
#pragma once

#include "BegleftLayout.h"
#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

#include <vector>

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

// One sheet row as the row model holds it. Sub-rows (the foreign-currency
// and quantity rows) have an empty code.
struct CBegleftRow
{
    CString strCode;
    CString strName;
    CString strDirect;  // "借" or "贷"
    LONG lId = 0;
    int nKind = 0;
    bool bLeaf = false;
    int nLevel = 0;
    CString strAuxName;
    double amounts[4] = {};  // columns nFirstAmount..nLastAmount
    double dFgnTotal = 0, dQtyTotal = 0;
    bool IsSubRow() const { return strCode.IsEmpty(); }
};

MX_API CBegleftRow ReadBegleftRow(CVCF1& sheet, const CBegleftLayout& layout, LONG nRow);
// The account row a row belongs to: the row itself, or the nearest row above
// that has a code; 0 when there is none.
MX_API LONG BegleftAccountRow(CVCF1& sheet, LONG nRow);

// The sheet side of a direction change: every row whose code begins with
// strCode, with its sub-rows, gets the direction text. The ids of the
// accounts changed.
MX_API std::vector<LONG> SetSubtreeDirection(CVCF1& sheet, const CBegleftLayout& layout, const CString& strCode,
                                             const char* szDirect);

}  // namespace mx::opening
