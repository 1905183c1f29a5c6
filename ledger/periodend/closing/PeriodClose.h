// The month-end closing's work apart from its wizard: the account set's
// periods in byPeroid order, the refusals of a month (later or earlier than
// the first open one, unposted vouchers, fixed assets not closed), the
// monthly work report with the books' check, the closing itself and its
// undo. The closing writes only the period's bConclude and the undo only
// that mark and the period's RecpCheck rows, each one checked transaction
// under the exclusive lock of "zPeroid" that re-reads what it decides on.
#pragma once

#include <functional>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwDB;

namespace mx::books {
struct CPeriodTieSpans;
}

namespace mx::termdeal {

struct CPeriod
{
    LONG lId = 0;
    int nYear = 0;
    int nPeriod = 0;  // byPeroid, 1-12
    bool bClosed = false;
    CString strChecked;  // dtCheck "YYYY-MM-DD", "" before the first reconciliation
    bool bAgreed = false;
};

// The messages of the closing and its undo.
MX_API extern const char kLaterMonth[];      // "上个月未结帐, 本月不能结帐! "
MX_API extern const char kEarlierMonth[];    // "本月已结帐, 不用再结帐! "
MX_API extern const char kUnposted[];        // "本月还有未记帐凭证,本月不能结帐!"
MX_API extern const char kAssetsOpen[];      // "%d月份固定资产未结帐，…"
MX_API extern const char kCloseCaption[];    // "结帐信息"
MX_API extern const char kNothingToUndo[];   // "没有可以反结帐的月份!"
MX_API extern const char kUndoLogin[];       // "请用最后结帐月重新登录后再进行反结帐"
MX_API extern const char kUndoStartMonth[];  // "反结帐的月份不能小于启用会计期间!"
MX_API extern const char kUndoPosted[];      // "%d月份的数据没有恢复到记帐前状态,本月不能反结帐!"
MX_API extern const char kUndoDone[];        // "反结帐成功！"
MX_API extern const char kUndoSupervisor[];  // "只要财务主管才能使用该功能!"
// The status texts of the report's five steps, in order.
MX_API extern const char* const kReportSteps[5];

// The report's result marks of the five books.
struct CCheckMarks
{
    bool bLedgers = false;  // 总帐与明细帐 compared and agreed
};

class MX_API CPeriodClose
{
public:
    // pDB already on the account set's year database; sAccId its zAccountM.sAccId.
    CPeriodClose(CMqCwDB* pDB, const CString& sAccId) : m_pDB(pDB), m_strAccId(sAccId) {}

    // The account set's periods in byPeroid order.
    bool ReadPeriods(std::vector<CPeriod>& out);
    // The position (1-12) of the first open period; 13 when all are closed.
    static int FirstOpen(const std::vector<CPeriod>& periods);

    // Why month nChosen cannot be closed while nFirstOpen is the first open
    // one ("" when it can): the order of the months, unposted vouchers, the
    // fixed-asset closing. caption: the message box's caption.
    bool Refusal(int nChosen, int nFirstOpen, CString& message, CString& caption);
    // The fixed-asset closing of the month: "" when closed or when the set
    // keeps no fixed assets (no table, no settings row, a month before the
    // module's start); else the refusal or the failed read's text.
    CString FixedAssetsRefusal(int nMonth);

    // The monthly work report of the month (the lines of page 3) and whether
    // the books passed: the profit-and-loss accounts not carried to zero,
    // the trial balance by class, the books' check, the workload and the
    // transfers not made in the month. False when the check could not run.
    // onStep, when given, gets each step's status text before the step runs.
    bool Report(int nMonth, std::vector<CString>& lines, bool& bPassed, CCheckMarks& marks,
                const std::function<void(const char* lpszStep)>& onStep = {});
    // The first-level profit-and-loss accounts whose balance at the end of
    // month nMonth is not carried to zero, each as "code  name" (the
    // report's first item). False when they could not be read.
    bool UncarriedProfitLoss(int nMonth, std::vector<CString>& accounts);

    enum class EResult {
        Done,
        Refused,  // message() says why: nothing written
        Failed,   // the write failed: nothing written, message() has the reason
    };
    // Closes month nMonth: under the exclusive lock of "zPeroid" (which waits
    // while another wizard holds its shared lock) the period rows and the
    // unposted vouchers are read again; the month must still be the first
    // open one with no unposted voucher.
    EResult Close(int nMonth);
    // Reopens the last closed month: the business month must be it, it must
    // lie after the start month, and the first open month must hold no
    // posting record and no posted voucher.
    EResult Undo(int nBusinessMonth, int nStartMonth);
    // The reconciliation's results (month, agreed) with the date of the run
    // ("YYYY-MM-DD"), in one transaction: dtCheck and bCheck only.
    bool WriteChecks(const std::vector<std::pair<int, bool>>& results, const CString& strDate);
    const CString& Message() const { return m_strMessage; }

private:
    EResult Refuse(const CString& message);
    // The names of the transfer kinds defined but not made in the month
    // (the period's first and last day "YYYY-MM-DD", the month's spans read
    // before); false on a failed read.
    bool TransfersNotMade(int nMonth, const CString& from, const CString& to, std::vector<CString>& out,
                          const mx::books::CPeriodTieSpans* pSpans);
    CMqCwDB* m_pDB;
    CString m_strAccId;
    CString m_strMessage;
};

}  // namespace mx::termdeal
