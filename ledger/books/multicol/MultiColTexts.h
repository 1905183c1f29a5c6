// The coded values of a multi-column ledger and the words the dialogs show
// for them: side, analysis method and the two spellings of the output
// content. A value is its word's position in the list.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

struct MX_API CMultiColTextTable
{
    const char* const* lpszTexts;
    int nCount;

    // The word of a value; "" for a value outside the list.
    const char* TextOf(int nValue) const;
    // The position of a word; -1 for a word not in the list.
    int ValueOf(const char* lpszText) const;
};

// Side of a column (MultiSub.bDirect): 0 "贷", 1 "借".
MX_API extern const CMultiColTextTable g_tblMultiDirect;
// Analysis method: 0 "金额" (by amount), 1 "余额" (by balance).
MX_API extern const CMultiColTextTable g_tblMultiMethod;
// Output content (MultiSub.byStyle) as the wizard writes it: the books'
// format names (BookKinds.h), "金额式" …
MX_API extern const CMultiColTextTable g_tblMultiOutWizard;
// Output content as the modify dialog and the structure display write it: "金额" …
MX_API extern const CMultiColTextTable g_tblMultiOutShort;

// A column's flags from the cell words: only "借" is debit, only "金额" is
// by amount (an empty or other word gives credit and by balance).
MX_API SHORT MultiDirectFromText(const char* lpszText);
MX_API BOOL MultiByAmountFromText(const char* lpszText);
// The output content of a word in either spelling; 0 when neither knows it.
MX_API BYTE MultiOutTypeFromText(const char* lpszText);
