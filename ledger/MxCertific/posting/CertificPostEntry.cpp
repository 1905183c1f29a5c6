// The posting run by name, for programs that post without the wizard and do
// not link the voucher module (they open "MxCertific.dll" and look the entry
// up): the vouchers tieIds of period byPeriod posted as operator lUserId.
#include <cstring>
#include <string>
#include <vector>

#include "CertificPostRun.h"
#include "MxCodePage.h"
#include "MxExport.h"

// bOpeningCheck FALSE leaves the first posting's opening check out.
extern "C" MX_API int MxCertificPostRun(CMqCwDB* pDB, const DWORD* pTieIds, int nCount, BYTE byPeriod, LONG lUserId,
                                        BOOL bOpeningCheck, char* lpszMessage, int nSize)
{
    std::vector<DWORD> ids;
    if (pTieIds && nCount > 0)
        ids.assign(pTieIds, pTieIds + nCount);
    CCertificPostRun run;
    run.SkipOpeningCheck(!bOpeningCheck);
    const int result = run.Run(pDB, ids, byPeriod, lUserId, FALSE);
    if (lpszMessage && nSize > 0) {
        const std::string text = mx::CutBytes(run.Message().GetString(), static_cast<size_t>(nSize - 1));
        std::memcpy(lpszMessage, text.c_str(), text.size() + 1);
    }
    return result;
}
