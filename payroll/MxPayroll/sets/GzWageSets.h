// Wage sets: the business period a wage set accepts, the creation of one
// and its deletion. Creating takes the new id as the largest + 1 inside the
// lock of GzAccount, where its row is inserted at once; then the year
// database's statements (the wage data table, the model rows copied typed
// through the descriptions, the template's rows, the departments chosen)
// run as one transaction, and when it fails the GzAccount row is deleted
// again, so that nothing of the id stays. Deleting clears each year
// database of the wage set in its own transaction and deletes the GzAccount
// row last, only when every year succeeded: a failed run can be repeated.
#pragma once

#include "CString.h"
#include "MxWinTypes.h"

class CGzDeptChoice;
class COleDateTime;

// "" when the business period (year, month) lies between the wage set's
// first month and its open month; otherwise the message that says which
// years or months are allowed.
CString GzCheckBusinessPeriod(const COleDateTime& first, const COleDateTime& open, int nYear, int nMonth);

// The denominations the cash breakdown uses for a rounding choice.
LONG GzSelectMoneyOf(BOOL bKoul, LONG lKouVal);

// The year database of a ledger account set (its code sAccId) for a year.
CString GzYearDatabaseName(const char* lpszAccId, int nYear);

struct GzNewWageSet
{
    CString sName;
    CString sMoneyType = "人民币:￥";  // currency name ":" symbol
    BOOL bKoul = TRUE, bKous = TRUE, bBank = TRUE;
    LONG lKouVal = 1, lAccountLen = 19, lPersonLen = 10;
    CString sTemplate;     // "" or "无": none
    CString sTemplateIni;  // the file of the templates
    int nYear = 0, nMonth = 0;
    const CGzDeptChoice* pDepts = nullptr;  // the wizard's department choice
    bool bIncludeSub = false;
};

// Creates the wage set in the settings database (g_lpszSetDBId) and the
// year database (g_lpszDataDBId); newId receives its id. FALSE with the
// message in error ("" for a refused lock).
BOOL GzCreateWageSet(const GzNewWageSet& spec, LONG& newId, CString& error);
// Deletes the wage set from every year database of its years and then its
// GzAccount row. The open wage set must have been closed by the caller.
BOOL GzDeleteWageSet(LONG lWageSet, CString& error);
