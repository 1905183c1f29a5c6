// The value and word lists of multi-column ledger columns.
#include "MultiColTexts.h"

#include <cstring>

#include "BookKinds.h"

namespace {
using mx::books::BookFormat;
using mx::books::EBookFormat;
// The order of each list is the stored coding, so moving a word changes the meaning of existing
// rows.
const char* const kDirect[] = {"贷", "借"};
const char* const kMethod[] = {"金额", "余额"};
// The wizard's words are the books' format names, output content 0 to 3.
const char* const kOutWizard[] = {BookFormat(EBookFormat::Money).pszName, BookFormat(EBookFormat::QuantityMoney).pszName,
                                  BookFormat(EBookFormat::ForeignMoney).pszName,
                                  BookFormat(EBookFormat::QuantityForeign).pszName};
// The position is a sum of 1 for quantity and 2 for foreign currency, so both together give 3,
// "数量外币".
const char* const kOutShort[] = {"金额", "数量", "外币", "数量外币"};
}  // namespace

// The counts are written by hand and bound both lookups, so they must change together with the
// lists.
const CMultiColTextTable g_tblMultiDirect = {kDirect, 2};
const CMultiColTextTable g_tblMultiMethod = {kMethod, 2};
const CMultiColTextTable g_tblMultiOutWizard = {kOutWizard, 4};
const CMultiColTextTable g_tblMultiOutShort = {kOutShort, 4};

const char* CMultiColTextTable::TextOf(int nValue) const
{
    return nValue >= 0 && nValue < nCount ? lpszTexts[nValue] : "";
}

int CMultiColTextTable::ValueOf(const char* lpszText) const
{
    if (!lpszText)
        return -1;
    for (int i = 0; i < nCount; ++i)
        if (std::strcmp(lpszTexts[i], lpszText) == 0)
            return i;
    return -1;
}

SHORT MultiDirectFromText(const char* lpszText) { return g_tblMultiDirect.ValueOf(lpszText) == 1 ? 1 : 0; }

BOOL MultiByAmountFromText(const char* lpszText) { return g_tblMultiMethod.ValueOf(lpszText) == 0; }

BYTE MultiOutTypeFromText(const char* lpszText)
{
    // The wizard's spelling is tried first, then the short one; "外币" gives 2 from the short list.
    // A miss is -1, which would become 255 as a BYTE, so it is turned into 0.
    int n = g_tblMultiOutWizard.ValueOf(lpszText);
    if (n < 0)
        n = g_tblMultiOutShort.ValueOf(lpszText);
    return static_cast<BYTE>(n < 0 ? 0 : n);
}
