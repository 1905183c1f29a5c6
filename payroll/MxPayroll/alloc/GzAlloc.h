// The wage allocation without its windows: the four sheets as rows of one
// table, their figures in integer cents (bases the exact sums of the
// month's items, fees rounded half away from zero to the cent), the
// scratch rows of GzFTTemp kept with their month, the settings of GzFtKm
// (category and ratios, changed in place), the wage total composition of
// GzFtSum, the chosen departments of GzFtDept, and the four allocation
// vouchers, written as the voucher module writes its own: ids from the
// paired counters, numbers per category and period, all four in one
// transaction under the voucher tables' lock.
#pragma once

#include <vector>

#include "CString.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"

// One sheet: what its page shows and what its voucher carries.
struct GzAllocSheet
{
    int nSheet;                   // lSheet, the tab's position
    const char* lpszCaption;      // tab caption
    int nGroup;                   // iGZSumGrd of its base
    const char* lpszRatioColumn;  // column of GzFtKm; nullptr: the wage sheet
    double dDefaultRatio;         // shown when no settings row can be read
    const char* lpszBase;         // caption of the base column
    const char* lpszAmount;       // caption of the accrued amount (fee sheets)
    const char* lpszDebit;
    const char* lpszCredit;
    const char* lpszPrompt;   // the ratio prompt (fee sheets)
    const char* lpszFeeName;  // the fee's name in the prompt
    const char* lpszSummary;  // the summary of its voucher's lines
};

inline constexpr int kGzAllocSheets = 4;
const GzAllocSheet& GzAllocSheetOf(int nSheet);

// The fee of a base at a ratio in percent (four decimals of it count):
// base x ratio / 100, half away from zero to the cent.
long long GzFeeCents(long long baseCents, double ratio);
// Cents times a rate, half away from zero to the cent.
long long GzRateCents(long long cents, double rate);

// One row of a sheet: department ("全体部门" or a name), person type, base
// and amount in cents (the amount is the base on the wage sheet), the
// accounts as the picker gives them ("name(code)").
struct GzAllocRow
{
    CString sDept, sType;
    long long base = 0, amount = 0;
    CString sDebit, sCredit;
};

// The code of an account text: between the first "(" and the first ")".
CString GzAccountCode(const char* lpszText);

// ---- settings (GzFtKm) ----

// The ratios by sheet (index 0 unused): the wage set's row, else the new
// sets' model row, else the table's defaults; found tells whether the
// wage set's row was read.
void GzReadAllocRatios(double ratios[kGzAllocSheets], bool& found);
// Writes the wage set's settings row from the model row (the table's
// defaults without one) when it has none; FALSE when that fails.
BOOL GzEnsureAllocSettings();
// The refusal of a new ratio for a fee sheet against the stored ones of the
// other two ("" when it may be stored): below 0, or the three 100 or more.
CString GzCheckAllocRatio(int nSheet, double ratio, const double stored[kGzAllocSheets], bool bSumOnly = false);
// The ratio into its column of the wage set's row, in place.
BOOL GzStoreAllocRatio(int nSheet, double ratio);
// The voucher category's name (Sign.sSignName) of the settings row.
BOOL GzReadAllocCategory(CString& name);
BOOL GzStoreAllocCategory(const char* lpszName);
// The category's code (Sign.sSign) of the stored name; "" when none.
CString GzAllocCategoryCode();
// The ledger's voucher category names, in code order.
BOOL GzReadCategoryNames(std::vector<CString>& names);

// ---- wage total composition (GzFtSum) ----

// The items of one group in one month, in the order of their ids, added
// (iPlusMinus 1) and subtracted apart.
struct GzWageTotalItems
{
    std::vector<LONG> added, subtracted;
};
BOOL GzReadWageTotal(int nGroup, int nMonth, GzWageTotalItems& items);
// Replaces the group's rows of the month (ids group x 100 + i, and group x
// 100 + 50 + i subtracted) in one transaction under the table's lock;
// FALSE with the reason in error (more than 49 items of a list refused).
BOOL GzSaveWageTotal(int nGroup, int nMonth, const GzWageTotalItems& items, CString& error);
// Every group 1 to 4 of the month has an added item.
BOOL GzIsBaseDefined(int nMonth);

// ---- months and departments ----

// The month has no wage data: outside the wage set's months of the
// business year.
BOOL GzAllocMonthWithoutData(int nMonth);
// The composition of the month may not change: the ledger's year closed,
// another year than the wage set's, or a month before its current one.
BOOL GzAllocMonthLocked(int nMonth);
// The stored department choice (ids in order; 65535 全体部门).
BOOL GzReadAllocDepts(std::vector<LONG>& ids);
// Stores the choice when it differs from the stored one, in one
// transaction under the table's lock; changed tells whether it did.
BOOL GzSaveAllocDepts(const std::vector<LONG>& ids, bool& changed);
inline constexpr LONG kGzAllDeptsId = 65535;

// ---- sheets (GzFTTemp) ----

// The rows of a sheet for the month and departments: built again from the
// month's wage data when asked, when the table is new or when its rows
// were built for another month, else read as stored; the base times the
// month's rate in a foreign set, the fee at the stored ratio. FALSE with
// the reason in error.
BOOL GzLoadAllocSheet(int nSheet, int nMonth, const std::vector<CString>& depts, bool bRebuild,
                      std::vector<GzAllocRow>& rows, CString& error);
// The rows built from the wage data, not stored (for the sheets and their
// checks).
BOOL GzComputeAllocRows(int nSheet, int nMonth, const std::vector<CString>& depts, std::vector<GzAllocRow>& rows,
                        CString& error);
// A picked account: the debit for the one row of the department and type
// (expenses go by department), the credit for all of the sheet's rows.
BOOL GzStoreAllocAccount(int nSheet, const char* lpszDept, const char* lpszType, bool bDebit, const char* lpszText);

// ---- vouchers ----

enum class EGzVoucherResult {
    Stored,
    NoRows,          // a sheet without rows: "没有可生成凭证的分摊数据！"
    NoCategory,      // no category set
    Incomplete,      // an account missing
    NotPositive,     // an amount of 0 or less (message names the sheet)
    UnknownAccount,  // an account code without its Code row
    LockRefused,
    Failed,
};
struct GzVoucherRun
{
    EGzVoucherResult result = EGzVoucherResult::Failed;
    CString sMessage;          // the message to show ("" none)
    std::vector<LONG> tieIds;  // the vouchers written
    std::vector<int> sheets;   // their sheets, in the same order
};
// The message of vouchers made for the sheets: the names of those made.
CString GzAllocVouchersMessage(const std::vector<int>& sheets);
// The vouchers from the sheets' rows (wage, welfare, union, education),
// dated date (its month the period), by the operator, under the category
// code. The wage sheet's is always made; a fee sheet without any account
// on its rows is left out (wages may be allocated alone), one with
// accounts must have them all.
GzVoucherRun GzMakeAllocVouchers(const std::vector<GzAllocRow> (&sheets)[kGzAllocSheets], const char* lpszSign,
                                 DATE date, LONG lUserId);
// Allocation vouchers (lines with the sheets' summaries) exist in the
// period, posted or not.
BOOL GzAllocVouchersMade(int nPeriod, bool& made);
