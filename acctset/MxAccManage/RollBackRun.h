// The roll-back of the open year to the state before posting: moves posted
// vouchers back to the unposted tables and takes their figures out of AccSum
// and AssAcc, all in one transaction on the account-set database under the
// posting run's exclusive locks ("UnregMain UnregSub AccSum RegMain RegSub",
// the reference tables shared first). Any failure rolls everything back:
// nothing moves and no balance changes.
//   mode 0 (LastRun): the vouchers of the last posting run (Postcond);
//   mode 1 (PeriodStart): every posted voucher of the first open period.
// Both undo only vouchers of the first open period K and select them by
// lTieId; voided vouchers move back but count in no balance, as in posting.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwDB;
class CCertificTrans;

// What the dialog offers: read in one read-only transaction.
struct CRollBackSurvey
{
    bool bAccountSet = false;  // the zAccountM row was read
    CString sGrade, sAccId;
    int nPeriod = 0;             // the first open period, 0: none
    bool bPeriodPosted = false;  // a posted voucher of that period exists
    bool bLastRun = false;       // Postcond lists a run
    CString sError;              // a failed read's text
};

class MX_API CRollBackRun
{
public:
    enum Mode { LastRun = 0,
                PeriodStart = 1 };
    enum Result {
        RollBackDone,
        RollBackNothing,  // "无可恢复…" of the mode; nothing written
        RollBackFailed,   // rolled back, Message() with the layer's error
    };

    // The state the dialog starts from, on the current database of pDB.
    static bool Survey(CMqCwDB* pDB, LONG lAccountId, CRollBackSurvey& out);

    // Undoes by mode on the current (selected) year database of pDB, for
    // the account set lAccountId of zAccountM. progress, when given, is
    // told (done, total) while the balances are reversed.
    Result Run(CMqCwDB* pDB, int nMode, LONG lAccountId, const std::function<void(int, int)>& progress = {});

    // The steps of the last run ("select", "headers", "lines", "AssAcc",
    // "AccSum", "RecpEnter", "closing", "commit") with the number of the
    // transaction's statement each began at, for fault tests.
    const std::vector<std::pair<CString, int>>& Steps() const { return m_steps; }
    const CString& Message() const { return m_sMessage; }
    // Vouchers moved back by the last completed run.
    int Undone() const { return m_nUndone; }
    // The first open period the last run worked on.
    int Period() const { return m_nPeriod; }

private:
    Result Undo(CMqCwDB* pDB, CCertificTrans& t, int nMode, LONG lAccountId,
                const std::function<void(int, int)>& progress);
    Result Fail(CMqCwDB* pDB, const CString& sError);
    void Step(const char* lpszName);

    CString m_sMessage;
    int m_nUndone = 0;
    int m_nPeriod = 0;
    std::vector<std::pair<CString, int>> m_steps;
};
