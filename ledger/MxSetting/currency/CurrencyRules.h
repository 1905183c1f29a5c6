// The currencies of the open account set and their rates: the checks of a
// currency's settings, the calendar of the working year, and the writes of
// Cyrency, ExchgFix and ExchgFlt, each in one transaction under the
// currency locks ("Code" shared, then "Cyrency ExchgFix ExchgFlt"
// exclusive).
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx::setting {

// The currency settings as the window reads them.
struct CCurrencyForm
{
    CString sCode, sName;
    CString sDec;          // rate decimals, as typed
    CString sError;        // largest error, as typed
    BOOL bDivide = FALSE;  // 原币 / 汇率 = 本位币
};

// A refusal of the settings: the message and the control to focus; empty
// when the settings are acceptable.
struct CCurrencyCheck
{
    CString sText;
    UINT nFocus = 0;
};

enum : UINT { kCurrencyCodeId = 2106,
              kCurrencyNameId = 2111,
              kCurrencyDecId = 2107,
              kCurrencyErrorId = 2108 };

// Upper-cases symbol and name (ASCII letters only) and checks the form in
// the window's order: symbol, name, decimals, largest error.
MX_API CCurrencyCheck CheckCurrency(CCurrencyForm& form);

// A new currency with its twelve fixed and one floating row per day of the
// year, and the counters, in one transaction. 0 and the new lId, else a
// message in error (the duplicate messages with their focus in check).
MX_API int AddCurrency(const CCurrencyForm& form, int year, LONG& lId, CCurrencyCheck& check);
// Rewrites the currency's settings (lId); duplicates refused as on add.
MX_API int ModifyCurrency(LONG lId, const CCurrencyForm& form, CCurrencyCheck& check);
// Whether an account uses the currency number.
MX_API bool CurrencyUsed(LONG byExchId);
// Deletes the currency and its rates in one transaction; "该外币已经使用,不能
// 删除!" when an account uses it.
MX_API int DeleteCurrency(LONG lId, CString& error);
// Writes one rate (column 2 booking, 3 adjustment) of the fixed or
// floating row, rounded to the currency's decimals.
MX_API int StoreRate(bool bFloating, LONG lRowId, int nCol, double dValue, int nDec);

// Rounds half away from zero to dec places.
MX_API double RoundRate(double v, int dec);
// The sheet's number format for the decimals: "#,##0." and dec zeros.
MX_API CString RateFormat(int dec);
// The largest error as the window shows it (trailing zeros cut).
MX_API CString ErrorText(double v);

}  // namespace mx::setting
