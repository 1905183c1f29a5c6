// The wage calculation of a month: every person's item formulas in their
// order, the rounding of net pay to the wage set's unit with the remainder
// carried, and the personal income tax by the brackets. A month run reads
// its formulas, tax item, brackets, rate, departments, person types,
// information fields and the month's rows once; each name of a formula is
// answered from that copy, which takes each computed value before the next
// formula. A person's writes go as one transaction: a failure leaves the
// person as before and stops a month run with its flags unset. Money is the
// money type, each computed value rounded once to the cent; rates keep their
// precision until that rounding.
#pragma once

#include <memory>

#include "CString.h"
#include "GzRoundUnits.h"
#include "MqGzSchema.h"
#include "MxMoney.h"
#include "MqGzRecords.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"
#include "OleDateTime.h"

class CProgressCtrl;

// Called with each value the calculation writes (item n, kGzItemRemainder
// for the remainder, kGzItemTax for the tax), before it is rounded to the cent.
using WageValueNotify = int (*)(LONG personId, int itemId, double value);

// What a month run hands to each person: the bar of its progress window
// and the number of persons.
struct CalcProgress
{
    CProgressCtrl* pBar = nullptr;
    int nPersons = 0;
};

// The person whose formulas are being evaluated.
extern LONG g_lCalcPersonId;

// The resolver of wage formulas for person g_lCalcPersonId in g_nMonth:
// "部门" (the department and those above it, bracketed), "人员类别", the
// additional information fields, the wage items. 0 a number, 1 a text
// value, -1 unknown or without a row.
int ResolveFormulaName(const char* name, CString& value);

// Drops the copy the resolver keeps of a person outside a calculation, so
// that the next name is read from the tables again (a caller that wrote the
// month's rows itself calls it before evaluating).
void ForgetResolverCopy();

// While it lives, the resolver answers every person of the business month
// from one copy of the month, read when it begins, as a month run does (an
// expression evaluated for each of thousands of persons). When that read
// fails, each person is read on his own, as without it.
class CResolverMonth
{
public:
    CResolverMonth();
    ~CResolverMonth();
    CResolverMonth(const CResolverMonth&) = delete;
    CResolverMonth& operator=(const CResolverMonth&) = delete;

private:
    struct CImpl;
    std::unique_ptr<CImpl> m_pImpl;
};

// One person of the business month. formulas: two cells per row (lItemId,
// sFormula) in lOrder, or NULL to read them; taxItems NULL to read them;
// rate -1.0 to read the month's. TRUE when every formula ran and the
// person's values are stored.
BOOL CalcPersonWage(LONG personId, _GzAccountInfo* wageSet, WageValueNotify notify, char** formulas,
                    int formulaCount, _GzSdsItemInfo** taxItems, double rate, CalcProgress* progress);

// Every person of the business month with a progress window ("正在计算..."),
// then the month's bCalBz and bSumBz. TRUE when all of it is stored.
BOOL RecalculateMonth(WageValueNotify notify);

// A formula's value as money: the one rounding to the cent, half away from
// zero, on the value's six-decimal form (so that 0.125 is 0.13 and
// 1024.08 + 0.12 is 1024.20).
mx::CMoney GzMoney(double value);
// The same in whole cents, for the edge that reads and writes cents.
long long MoneyCents(double value);
// Cents as a plain decimal text with two decimals ("-12.34").
CString CentsText(long long cents);
// Net pay cut toward zero to a multiple of the unit of its row.
mx::CMoney CutToUnit(mx::CMoney pay, const GzRoundUnit& unit);
// Net pay X (cents) cut to the unit of a stored code; a code no row has
// leaves X.
long long CutToUnit(long long cents, LONG unitCode);

// The text services of amounts and dates (the platform's forms: plain
// decimal amounts, ISO dates). A failed parse leaves the output as it was;
// an empty text is no amount.
CString FormatCurrencyText(CURRENCY value);
BOOL ParseCurrencyText(const char* text, CURRENCY* out);
BOOL ParseDateText(const char* text, DATE* out);

// The progress window's template and controls.
enum : UINT {
    IDD_GZ_CALC_PROGRESS = 421,
    IDC_GZ_CALC_BAR = 1332,
    IDC_GZ_CALC_TEXT = 1333,
};
