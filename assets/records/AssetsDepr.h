// The one depreciation derivation of the card windows and the depreciation
// run, the card date texts, and the numbering of cards and change sheets.
#pragma once

#include <string>

#include "CString.h"
#include "MxMoney.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"

class CMqCwTrans;

namespace assets {

// The method without depreciation, as the windows and the run name it.
inline constexpr char kNoDeprMethod[] = "不提折旧";

// The monthly rate as a fraction: (1 - salvage rate) / months of life, to 5
// places (3 as a percentage); 0 without a life. Rounded half away from zero.
double MonthlyRate(LONG lifeMonths, double salvageRate);
// The monthly amount: value x rate, to the cent.
mx::CMoney MonthlyDepr(mx::CMoney value, double rate);
// Months depreciated before the business month for an asset in use since
// start: the whole months after the start month up to the business month,
// never below 0.
LONG MonthsBefore(const COleDateTime& start, int businessYear, int businessMonth);

// The figures a card shows and the run writes: the rate a fraction, the
// amounts exact money to the cent.
struct CDeprFigures
{
    double rate = 0;
    mx::CMoney monthly;  // per month
    mx::CMoney accumulated;
    mx::CMoney net;
};
// For an asset in use since months months of depreciation (the
// accumulated depreciation = months x monthly amount).
CDeprFigures Derive(mx::CMoney value, LONG lifeMonths, double salvageRate, LONG months);

// The rate shown as a percentage with 3 decimals ("1.583"); "0.000" for a
// value of 0.
CString RatePercentText(double rate);

// The one form AS_Cards keeps its dates in: "YYYY/MM/DD 00:00:00".
CString CardDateText(const COleDateTime& d);
CString CardDateText(int y, int m, int d);
// Reads a card date in that form or an older one ("2003-3-15",
// "3/15/2003 00:00:00"), and a date typed into a window in the form the
// windows show or another the platform reads; false when the text is no
// date.
bool ParseCardDate(const CString& text, COleDateTime& out);
// The one form the windows show a date in, the program's own (as the
// ledger shows its vouchers): "2003-05-20". Of a stored or typed text: empty
// when it is no date.
CString ShownDate(const COleDateTime& d);
CString ShownDate(const CString& text);
CString ShownDate(int y, int m, int d);

// The life "%d年%d月" of months, and its months back (0 for another form).
CString LifeText(LONG months);
LONG LifeMonths(const CString& text);

// The next number of a column within the transaction: 1 + the numeric
// maximum of its all-digit values, zero-padded to width (at least the width
// of the maximum); "99999" is followed by "100000".
bool NextNumber(CMqCwTrans& t, const char* table, const char* column, int width, CString& next);

}  // namespace assets
