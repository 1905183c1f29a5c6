// The personal income tax's reads and writes, apart from its windows: the
// two layouts of the tax return (local and foreign currency) as tables of
// columns, the month's tax rows of the persons whose wages are not stopped
// with the total row, the operator's three columns (certificate number,
// tax date, remark), the filter condition, the column choice's opening
// steps, and the rate table: the tax settings and the brackets, saved in
// one transaction.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "GzStaffOps.h"
#include "MxWinTypes.h"

// What a column of the tax return shows.
enum class EGzTaxCell { Text,
                        Amount,
                        Rate,  // a rate: two decimals, no money
                        Date };

struct GzTaxColumn
{
    const char* lpszCaption;
    const char* lpszColumn;  // the query column
    EGzTaxCell cell;
    bool bSummed;  // in the total row
};

// The standard columns of a layout, then the three optional ones.
const std::vector<GzTaxColumn>& GzTaxColumns(bool bForeign);
inline constexpr int kGzTaxOptional = 3;  // certificate number, tax date, remark
int GzTaxStandardCount(bool bForeign);

// The columns shown: the standard ones and the optional ones asked for.
std::vector<GzTaxColumn> GzShownTaxColumns(bool bForeign, const bool optional[kGzTaxOptional]);

struct GzTaxRow
{
    LONG lPersonId = -1;  // -1: the total row
    std::vector<CString> cells;
};
// The month's tax rows of persons whose wages are not stopped, by person,
// and the total row ("合计"; the month, heading and currency of the rows,
// the sums of the summed columns). condition: a fragment after the month
// ("AND ..."), "" for none. FALSE when the read fails.
BOOL GzReadTaxRows(const std::vector<GzTaxColumn>& columns, const char* lpszCondition, std::vector<GzTaxRow>& rows);

// The filter condition: the persons' departments of the month in the
// department and below as one IN list (no person: "AND 1=0"), and the
// stored rate equal to the chosen one at two decimals; lDeptId -1 and a
// negative rate leave their part out.
CString GzTaxFilterCondition(LONG lDeptId, double dRate);

// One of the operator's columns (0 certificate number, 1 tax date, 2
// remark) of the person's tax row of the month, under the lock of GzSds:
// "" when stored, else the refusal (kGzTablesBusy for the lock).
inline constexpr int kGzTaxNumberBytes = 20, kGzTaxRemarkBytes = 100;
CString GzStoreTaxCell(LONG lPersonId, int nOptional, const CString& text);

// The column choice's opening in an open month: a wage set that withholds
// no tax loses the month's tax rows (one transaction; FALSE when that
// failed); one that does records the login operator in lUserNum of its
// first GzSdsItem row. bWithholds tells which.
BOOL GzPrepareTaxMonth(LONG lOperatorId, BOOL& bWithholds);

// The rate table.
struct GzTaxSettings
{
    LONG lItemId = 0;
    CString sArticle, sOutlay, sOutPluslay;  // amounts as typed
};
struct GzTaxBracket
{
    CString sMin, sMax, sRate, sQuick;  // texts of the grid; sMax empty for the highest
};
// The first GzSdsItem row and the brackets by lClass; FALSE when unread.
BOOL GzReadTaxTable(GzTaxSettings& settings, std::vector<GzTaxBracket>& brackets);
// Checks every bracket in order: "" or the message with the row and column
// of the cell at fault.
CString GzCheckTaxBrackets(const std::vector<GzTaxBracket>& brackets, int& nRow, int& nCol);
// The settings and the brackets (numbered 1 .. n, the rate as a decimal,
// the highest without upper limit) in one transaction under the locks of
// GzSdsItem and GzSdsSlb; "" or the refusal.
CString GzSaveTaxTable(const GzTaxSettings& settings, const std::vector<GzTaxBracket>& brackets);
