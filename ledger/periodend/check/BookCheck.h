// The one check of the books against each other (帐帐核对) for a month: each
// lowest-level account's AccSum debit and credit against its posted voucher
// lines, each summary account against its direct sub-accounts, and the
// auxiliary balances (AssAcc) of the chosen kinds against the account's
// balance and against the lines of their object. The month-end closing runs
// it with its tolerance, the ledger checks alone and stopping at the first
// discrepancy; the reconciliation window with its own tolerance, the checks
// the operator chose, listing every discrepancy. Voucher sums come from
// grouped joins (one read per month, whatever the number of lines); a failed
// read gives the month no result, never "agrees".
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "AuxKinds.h"
#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwDB;
namespace mx::books {
struct CBookLineSum;
}

namespace mx::termdeal {

// What a discrepancy compares.
enum class ECheckKind : int {
    SummaryAgainstChildren = 0,  // "总帐--上下级"
    LedgerAgainstDetail = 1,     // "总帐--明细帐"
};
enum class ECheckSide : int {
    Balance = 0,  // "金额余额不平"
    Debit = 1,    // "借方金额不平"
    Credit = 2,   // "贷方金额不平"
};
MX_API const char* CheckKindText(ECheckKind kind);
MX_API const char* CheckSideText(ECheckSide side);

// One discrepancy (_CHECKERROR).
struct CCheckError
{
    ECheckKind nKind = ECheckKind::LedgerAgainstDetail;
    CString strPeriod;  // the month's label
    CString strCode;    // the account's sCode
    CString strItem;    // the auxiliary item: always empty
    double dLedger = 0, dDetail = 0;
    ECheckSide nSide = ECheckSide::Balance;
};

struct MX_API CBookCheckOptions
{
    // A difference is reported when its magnitude exceeds this, in 1/10000
    // units (1: 0.0001).
    LONGLONG nTolerance = 1;
    bool bLedgers = true;  // 总帐与明细帐: vouchers and sub-accounts
    CAuxKindSet aux;       // the auxiliary books compared (person, unit, department, project)
    bool bStopAtFirst = false;
    // An AccSum row of an account the chart lacks is a discrepancy ("科目表内
    // 没有该科目--%d" in Error()); else such a row is passed over.
    bool bChartRequired = false;

    // The month-end closing's check: 0.001, ledgers only, the first
    // discrepancy ends it, the chart required.
    static CBookCheckOptions Closing();
    // The reconciliation's: 0.0001, the chosen checks, every discrepancy.
    static CBookCheckOptions Reconciliation(bool bLedgers, CAuxKindSet aux);
};

enum class EMonthCheck {
    Agrees,   // "平"
    Differs,  // "不平"
    Failed,   // a read failed: no result (Error() says why)
};

class MX_API CBookCheck
{
public:
    // pDB already on the account set's year database.
    explicit CBookCheck(CMqCwDB* pDB) : m_pDB(pDB) {}

    // Checks month nMonth (1-12), appending its discrepancies, each with the
    // label, to errors. pMonthLines, when given, are the month's posted line
    // sums by account and side (further groupings are added up), read by the
    // caller for its own use too; otherwise the check reads them.
    EMonthCheck Month(int nMonth, const CString& strLabel, const CBookCheckOptions& options,
                      std::vector<CCheckError>& errors,
                      const std::vector<mx::books::CBookLineSum>* pMonthLines = nullptr);
    // Reads the posted lines of the months (1-12), consecutive months up to
    // a quarter in one read grouped by period, for the Month calls that
    // follow: a check of several months then reads the lines once, not once
    // a month. false when a read fails (each month then reads its own lines,
    // and fails there as it would).
    bool ReadMonths(const std::vector<int>& months);
    // The failed read's text, or the missing account's message.
    const CString& Error() const { return m_strError; }

private:
    CMqCwDB* m_pDB;
    CString m_strError;
    // ReadMonths' posted money by month, then account: debit, credit.
    std::map<int, std::map<LONG, std::pair<LONGLONG, LONGLONG>>> m_moved;
};

}  // namespace mx::termdeal
