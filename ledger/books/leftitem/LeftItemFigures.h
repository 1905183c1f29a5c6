// The figures of the account summary balance table: the conditions of its
// query, one row per chosen account with its opening, the movement of the
// chosen months and of the year to the last one, and its closing, each on
// the debit and the credit side as quantity, foreign amount and amount; then
// the total row and the two row filters. Computed in memory from one read of
// the chart, one of AccSum and (with unposted vouchers) one of the unposted
// lines joined to their headers, then written to the sheet.
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"

class CVCF1;

namespace mx::books {

// The query's conditions as the balance table's query dialog sets them.
struct CLeftItemQuery
{
    BOOL bAllEnd = FALSE;               // every lowest-level account, whatever the ranges
    CString strType = "全部";           // account type sType, or "全部"
    CString strExchName = "全部";       // currency name, or "全部"
    int nExchId = 0;                    // byExchId of the chosen currency
    CString strFirstCode, strLastCode;  // code range, compared byte by byte
    int nBeginGrade = 1, nEndGrade = 6;
    int nBeginMonth = 1, nEndMonth = 12;
    BOOL bUnReg = FALSE;                 // include unposted vouchers
    BOOL bOnlyLeft = FALSE;              // drop rows without any amount
    CString strBeginMoney, strEndMoney;  // closing-balance bounds as typed
};

// One side of a figure (a group of three sheet columns).
struct CLeftItemFigure
{
    double dQty = 0;
    CURRENCY mFgn{};
    CURRENCY mMoney{};
};

// The figure groups in sheet order: group g fills columns 3 + 3g .. 5 + 3g.
enum ELeftItemGroup {
    kOpenDebit,
    kOpenCredit,
    kPeriodDebit,
    kPeriodCredit,
    kYearDebit,
    kYearCredit,
    kCloseDebit,
    kCloseCredit,
    kLeftItemGroups
};

// Sheet columns of the account's attributes (hidden).
enum : int {
    kLeftItemColExch = 27,
    kLeftItemColMeasure = 28,
    kLeftItemColType = 29,
    kLeftItemColEnd = 30,
    kLeftItemColDirect = 31,
    kLeftItemColGrade = 32,
    kLeftItemCols = 32
};

struct CLeftItemRow
{
    LONG lId = 0;  // 0: the total row
    CString strCode, strName;
    int nExchId = 0;
    CString strMeasure;
    int nType = 5;  // 1 资产, 2 负债, 3 权益, 4 成本, 5 any other
    BOOL bEnd = FALSE, bDirect = FALSE;
    int nGrade = 0;
    CLeftItemFigure g[kLeftItemGroups];
};

enum class ELeftItemLoad {
    Done,        // rows computed (possibly none)
    NoDatabase,  // the account-set database could not be selected
    ReadFailed   // a read failed: no figures
};

// Computes the rows for the query on the database named pszDatabase: the
// accounts by type and code, then the total row (lId 0, code "合计"), with
// the filters applied (which may remove the total row too). On ReadFailed
// rows is empty.
MX_API ELeftItemLoad LoadLeftItemRows(const CLeftItemQuery& query, const char* pszDatabase,
                                      std::vector<CLeftItemRow>& rows);

// Writes rows from sheet row 3 on, every column of the layout (zero figures
// leave their cells empty); the sheet ends at the last row written. The last
// row written (2 without rows).
MX_API LONG WriteLeftItemRows(CVCF1& sheet, const std::vector<CLeftItemRow>& rows);

// The name as the sheet shows it: one leading blank per level below the
// first (levels 2 to 6).
MX_API CString LeftItemIndentedName(const char* pszName, int nGrade);

}  // namespace mx::books
