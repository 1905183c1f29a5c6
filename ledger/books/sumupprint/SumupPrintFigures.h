// The figures of the three-column general ledger print: the formats as one
// table (kinds, template, layout, title and alignment hooks), the chosen
// accounts, the period sums read from AccSum in one query, and the report
// cells of one account (an opening row, then a 当前合计 and a 当前累计 row per
// period with movement), sized from what was read.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CReport;

namespace mx::books {

struct CSumupPrintAccount
{
    BOOL bDirect = TRUE;  // debit-direction account
    LONG lId = 0;
    CString strCode, strName;
    CString strUnit;      // 数量金额式, 数量外币式
    CString strExchName;  // 外币金额式, 数量外币式; empty without a currency
};

struct CSumupPrintFormat;

// The four formats by combo index 0..3, the books' format numbers
// (BookKinds.h); null outside.
MX_API const CSumupPrintFormat* SumupPrintFormat(int nIndex);
MX_API const char* SumupPrintFormatName(const CSumupPrintFormat& f);
MX_API int SumupPrintKinds(const CSumupPrintFormat& f);

// What the dialog chose.
struct CSumupPrintChoice
{
    CString strFrom, strTo;  // codes, either may be empty
    int nLevelFrom = 1, nLevelTo = 1;
    int nFormat = 0;
    // 8046: only accounts whose book format in the chart is the chosen one.
    bool bOnlyOfFormat = true;
};

// The accounts of the choice in code order (the chart read once); false
// when the chart cannot be read.
MX_API bool ChooseSumupAccounts(const CSumupPrintChoice& choice, std::vector<CSumupPrintAccount>& accounts);

// One AccSum row of an account's period: its openings and sums of the
// format's kinds in the print's order (quantity, foreign, money).
struct CSumupPeriod
{
    LONG lCodeId = 0;
    int nPeriod = 0;
    double begin[3] = {}, debit[3] = {}, credit[3] = {};
};

// The periods with movement of the format's kinds over the accounts, in
// account id and period order; false when the read fails (no rows is no
// failure).
MX_API bool ReadSumupPeriods(const CSumupPrintFormat& f, const std::vector<CSumupPrintAccount>& accounts,
                             std::vector<CSumupPeriod>& periods);

// The report cells of one account, 4 + 3n per row (date, voucher number,
// summary, n debit, n credit, direction, n balance), from its periods in
// order; an empty text is an empty cell.
MX_API std::vector<std::string> SumupAccountCells(const CSumupPrintFormat& f, const CSumupPrintAccount& account,
                                                  const std::vector<CSumupPeriod>& periods, int nYear);

// The buffers a report reads while it runs.
struct CSumupReportData
{
    std::vector<std::string> cells, titles;
    std::vector<char*> cellPtrs, titlePtrs;
    std::vector<int> widths;
};

// Builds the account's report over its cells: the format's template (and
// for 金额式 the columns of print layout 17), the standard lines, the titles
// and alignments. false when the template cannot be built.
MX_API bool BuildSumupReport(CReport& report, const CSumupPrintFormat& f, const CSumupPrintAccount& account,
                             CSumupReportData& data);

}  // namespace mx::books
