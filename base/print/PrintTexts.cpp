// The session texts of a printed foot, read from the base module's globals
// and the cached account-set row.
#include <cstring>

#include "GetData.h"
#include "MxbaseGlobals.h"
#include "PrintTextsInt.h"
#include "WinApp.h"

namespace {

// A fixed record field up to its terminator, never past the field.
template <std::size_t N>
std::string Field(const char (&s)[N])
{
    const void* end = std::memchr(s, 0, N);
    return std::string(s, end ? static_cast<std::size_t>(static_cast<const char*>(end) - s) : N);
}

}  // namespace

PrintFootTexts GetPrintFootTexts()
{
    PrintFootTexts t;
    if (const _zAccountMInfo* a = CGetData::m_pzAccountMInfo)
        t.strUnit = Field(a->sUnitName);
    if (g_lpLogonUserInfo && g_lpLogonUserInfo->lpszUserName)
        t.strOperator = g_lpLogonUserInfo->lpszUserName;
    t.nYear = g_tmLogonTime.wYear, t.nMonth = g_tmLogonTime.wMonth, t.nDay = g_tmLogonTime.wDay;
    if (const CWinApp* app = AfxGetApp(); app && app->m_pszAppName)
        t.strApp = app->m_pszAppName;
    return t;
}
