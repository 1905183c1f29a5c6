// The lines of the balance-table print: one line per account of the code and
// level range with its opening, the chosen months, the year to date and the
// closing on both sides, a subtotal per account type, per-currency lines in
// the foreign layouts and the grand total, built in memory from one read of
// the chart and one of AccSum. The four page layouts are rows of one table.
#pragma once

#include <vector>

#include "BookKinds.h"
#include "CString.h"
#include "MxExport.h"

namespace mx::books {

// One page layout: its book format (combo item and the measures each side
// carries before the amount) and its template.
struct CLeftPrintLayout
{
    EBookFormat eFormat;
    const char* pszTemplate;                            // report template under RpnFl
    const char* pszName = BookFormat(eFormat).pszName;  // item of combo 8157
    bool bQty = BookFormat(eFormat).bQuantity;          // a quantity cell per side
    bool bFgn = BookFormat(eFormat).bForeign;           // a foreign-amount cell per side, and per-currency lines
    int Cells() const { return 1 + (bQty ? 1 : 0) + (bFgn ? 1 : 0); }
    int Columns() const { return 2 + 8 * Cells(); }
};
MX_API const std::vector<CLeftPrintLayout>& LeftPrintLayouts();

struct CLeftPrintQuery
{
    CString strFirstCode, strLastCode;  // effective codes, both set
    int nFirstGrade = 1, nLastGrade = 1;
    int nFirstMonth = 1, nLastMonth = 1;
    int nStartMonth = 1;  // the account set's first month
    int nLayout = 0;      // index into LeftPrintLayouts()
};

enum class ELeftPrint {
    Done,
    NoAccounts,  // nothing in the range: nothing is printed
    ReadFailed,  // a read failed: nothing is printed, the caller says so
};

// Each line has the layout's columns; an empty cell is an empty text. The
// first code of the range goes to pFirstCode when given.
MX_API ELeftPrint BuildLeftPrintLines(const CLeftPrintQuery& q, std::vector<std::vector<CString>>& lines,
                                      CString* pFirstCode = nullptr);

}  // namespace mx::books
