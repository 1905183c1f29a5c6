// The detail-ledger engine of the auxiliary ledgers: one row model (opening
// rows, voucher lines with their running balance, 本月合计 and 本年累计
// after each month with lines, subtotals of each group level, a grand total)
// built from three reads: the openings from AssAcc at the start month (and
// the movements before it, for the year to date), the unposted lines of the
// months before when asked, and the posted and unposted lines of the range
// with their headers in period, date, category, number and line order.
// Of a query naming one person, a set of units, one project item or one
// department, each read takes only that object's rows.
// Lines are placed in months by their voucher's period; every line is taken
// once. A ledger is a row of CAuxDetailKind: its group levels (outermost
// first; the innermost carries the opening and the running balance), its
// month rows and totals. Nothing here knows which window reads it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "AuxKinds.h"
#include "BookBalance.h"
#include "BookData.h"
#include "CString.h"
#include "MxExport.h"

namespace mx::assistant {

using mx::books::CBookAmounts;

// What a group level is keyed by: the line's department, person, account,
// unit (lEnterId) or project item (lItemId).
enum class EAuxGroupKey { Dept,
                          Person,
                          Account,
                          Unit,
                          Project };

struct CAuxGroupLevel
{
    EAuxGroupKey key;
    const char* pszOpening;   // the digest of its opening row (innermost level)
    const char* pszSubtotal;  // the digest of its subtotal row; null: none
};

struct CAuxDetailKind
{
    const CAuxGroupLevel* pLevels;
    int nLevels;                  // 0: one group over everything
    bool bMonthRows;              // 本月合计 and 本年累计 after each month
    bool bAlwaysOpening;          // the opening row even when it is zero
    const char* pszTotal;         // the grand total's digest; null: none
    bool bTotalYearToDate;        // the total sums the year to date, else the range
    const char* pszOpening = "";  // the opening row's digest without levels
    bool bDescending = false;     // groups in descending key order
    // A group shown by its opening alone closes with its subtotals too.
    bool bSubtotalOpenings = false;
    // The total shows money only (quantities of different units and
    // amounts of different currencies do not add).
    bool bTotalMoneyOnly = false;
};

enum class EAuxDetailRow { Opening,
                           Line,
                           MonthTotal,
                           YearToDate,
                           Subtotal,
                           Total };

struct CAuxDetailRow
{
    EAuxDetailRow kind = EAuxDetailRow::Line;
    int nLevel = 0;        // the group level of an opening or subtotal row
    LONG keys[3] = {};     // the group's key ids by level (dept, person, account, unit or item id)
    CString strItemClass;  // the project class of a group keyed by project
    LONG lCodeId = 0;      // a line's account
    CString strDate;       // "%Y.%m.%d" of a line's voucher
    CString strVoucher;    // "%s-%04d"
    CString strDigest;     // the line's summary, or the row's fixed text
    int nPeriod = 0;       // the voucher header's period; of a month row its month
    bool bUnposted = false;
    double dRate = 0;  // a line's exchange rate
    // With analysis columns: the money of each column on the subject's
    // side (see CAuxDetailQuery::analysis).
    std::vector<CURRENCY> columns;
    CBookAmounts debit, credit;
    CBookAmounts balance;  // debit-positive, after the row
};

struct CAuxDetailQuery
{
    // The accounts, in the order their groups are shown (code order), the
    // subject's side and each account's own where it differs.
    std::vector<LONG> accounts;
    bool bDebitSubject = true;
    std::map<LONG, bool> accountDebit;
    // The lines and AssAcc rows counted: those whose key of this kind is set;
    // of one department and/or one person when given (0: any).
    EAuxKind kind = EAuxKind::Dept;
    LONG lDept = 0, lPerson = 0;
    // Further kinds whose objects the lines and rows must name as well.
    CAuxKindSet alsoKinds;
    // Of one project class (sItemId) and, when lItem is set, of that item
    // of it only.
    std::optional<CString> itemClass;
    LONG lItem = 0;
    // Of these units only (lEnterId), when given.
    std::optional<std::set<LONG>> units;
    // The lines of one handler (sName; "" those naming none). AssAcc keeps
    // no handler: the openings then come from the lines before the range,
    // the opening voucher's included.
    std::optional<CString> salesman;
    int nFirst = 1, nLast = 1;
    bool bUnposted = false;
    // Analysis columns (the multi-column ledgers): a line belongs to the
    // first column whose code begins its account's code (accountCodes), in
    // one in-memory pass. Balance analysis: a line's net movement, a month's
    // net, the year's balance so far (opening included), the opening; amount
    // analysis: the amount on the subject's side, signed, its month and year
    // sums from period 1.
    struct CAnalysis
    {
        std::vector<CString> codes;  // the columns' codes, in code order
        std::map<LONG, CString> accountCodes;
        bool bAmounts = false;
    };
    std::optional<CAnalysis> analysis;
};

// Builds the rows; false when a read fails (rows then empty).
MX_API bool BuildAuxDetail(const mx::books::CBookData& data, const CAuxDetailKind& kind, const CAuxDetailQuery& q,
                           std::vector<CAuxDetailRow>& rows);

}  // namespace mx::assistant
