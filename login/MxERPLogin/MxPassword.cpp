// The operator password functions of the login library, forwarding to the
// one hash pair of GatewayLogin.
#include "GatewayLogin.h"
#include "MxERPLogin.h"

CString MxHashPassword(const char* lpszTyped) { return CString(gatewaylogin::HashPassword(lpszTyped).c_str()); }

BOOL MxCheckPassword(const char* lpszStored, const char* lpszTyped)
{
    return gatewaylogin::CheckPassword(lpszStored, lpszTyped) ? TRUE : FALSE;
}

extern "C" {
CString* MxHashPasswordA(const char* lpszTyped, CString* pOut)
{
    if (pOut)
        *pOut = MxHashPassword(lpszTyped);
    return pOut;
}

BOOL MxCheckPasswordA(const char* lpszStored, const char* lpszTyped) { return MxCheckPassword(lpszStored, lpszTyped); }
}
