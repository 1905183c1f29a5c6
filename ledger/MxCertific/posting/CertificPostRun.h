// The posting run: moves the selected vouchers of period K from the unposted
// to the posted tables and brings Postcond, AssAcc, AccSum, RecpEnter and the
// counters up to date, all in one transaction on the account-set database,
// under exclusive locks on "UnregMain UnregSub AccSum RegMain RegSub". Any
// failure rolls everything back: nothing moves and no balance changes.
#pragma once

#include <utility>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwDB;
class CCertificTrans;

class MX_API CCertificPostRun
{
public:
    enum Result {
        PostDone,
        PostOpeningUnbalanced,  // the first posting's opening check failed; nothing written
        PostSelectionChanged,   // "凭证已被修改,请重新选择记帐范围!"
        PostUnbalancedVoucher,  // a non-voided voucher whose debits and credits differ
        PostFailed,             // "记帐失败,所选凭证均未记帐!" with the layer's error
    };

    // byPeriod is K, the first open period; lUserId the posting operator,
    // written into RegMain.lUBook. The caller has selected the year database
    // and holds the wizard's shared lock, which the run trades for its
    // exclusive locks and takes back before it returns.
    // bSharedLock FALSE: the caller holds no shared lock (a program that
    // posts without the wizard); nothing is taken back then.
    Result Run(CMqCwDB* pDB, const std::vector<DWORD>& tieIds, BYTE byPeriod, LONG lUserId,
               BOOL bSharedLock = TRUE);

    // Leaves out the opening-balance check of the year's first posting, for
    // account sets whose openings are out of balance on purpose (the test
    // sets of the trial balance); the wizard always checks.
    void SkipOpeningCheck(bool bSkip) { m_bSkipOpeningCheck = bSkip; }

    // The steps of the last run ("check", "report", "headers", "lines",
    // "AssAcc", "AccSum", "RecpEnter", "counters", "commit") with the number of the
    // transaction's statement each began at, for fault tests.
    const std::vector<std::pair<CString, int>>& Steps() const { return m_steps; }
    // The time each of those steps took in the last run, in ms (the last
    // one up to the end of the run), for benchmarks.
    const std::vector<double>& StepMs() const { return m_stepMs; }

    // The operator's message for the last result (empty for PostDone).
    const CString& Message() const { return m_sMessage; }
    // How many vouchers the last completed run moved.
    int Posted() const { return m_nPosted; }

private:
    Result Post(CMqCwDB* pDB, CCertificTrans& t, const std::vector<DWORD>& ids, int K, LONG lUserId);
    Result Fail(CMqCwDB* pDB, const CString& sError);
    void Step(const char* lpszName);

    CString m_sMessage;
    int m_nPosted = 0;
    bool m_bSkipOpeningCheck = false;
    std::vector<std::pair<CString, int>> m_steps;
    std::vector<double> m_stepMs;
    double m_dStepStart = 0;
};

// The run by name, for programs that post without linking the module (they
// open "MxCertific.dll"): the result as CCertificPostRun::Result, the message
// cut between characters to nSize - 1 bytes. No shared lock is involved.
extern "C" MX_API int MxCertificPostRun(CMqCwDB* pDB, const DWORD* pTieIds, int nCount, BYTE byPeriod, LONG lUserId,
                                        BOOL bOpeningCheck, char* lpszMessage, int nSize);
