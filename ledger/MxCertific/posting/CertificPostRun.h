// The posting run: moves the selected vouchers of period K from the unposted
// to the posted tables and brings Postcond, AssAcc, AccSum, RecpEnter and the
// counters up to date, all in one transaction on the account-set database,
// under exclusive locks on "UnregMain UnregSub AccSum RegMain RegSub". Any
// failure rolls everything back: nothing moves and no balance changes.
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwDB;

class MX_API CCertificPostRun
{
public:
    enum Result
    {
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
    Result Run(CMqCwDB* pDB, const std::vector<DWORD>& tieIds, BYTE byPeriod, LONG lUserId);

    // The operator's message for the last result (empty for PostDone).
    const CString& Message() const { return m_sMessage; }
    // How many vouchers the last completed run moved.
    int Posted() const { return m_nPosted; }

private:
    CString m_sMessage;
    int m_nPosted = 0;
};
