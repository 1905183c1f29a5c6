// The rights check: in the launcher start modes through MxRegisterModule on
// the settings database (right test and usage log in one batch), otherwise
// through the operator's rights string.
#include "CheckAuth.h"

#include <cstring>

#include "CoreInt.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"

namespace {

constexpr int kRights = 256;

// The connection's refusal of the last right lookup on this thread, when the
// rights could not be read at all (empty when they were read).
thread_local CString t_lookupRefusal;
// The gateway's refusal of a call whose login it no longer knows.
constexpr const char* kNotLoggedIn = "操作员尚未登录";

CSQLDB* SettingsConnection()
{
    char* name = g_lpszMqZwSetName;
    return g_pDB && name ? g_pDB->GetSpecSQLDB(name) : nullptr;
}

}  // namespace

CCheckAuth::CCheckAuth(int functionNumber, int showMessage, const char* displayName)
    : m_nFunction(functionNumber), m_nShowMessage(showMessage), m_strName(displayName ? displayName : "")
{
}

CCheckAuth::CCheckAuth(const CCheckAuth& other)
    : m_nFunction(other.m_nFunction), m_nShowMessage(other.m_nShowMessage), m_strName(other.m_strName)
{
}

CCheckAuth& CCheckAuth::operator=(const CCheckAuth& other)
{
    m_nFunction = other.m_nFunction;
    m_nShowMessage = other.m_nShowMessage;
    m_strName = other.m_strName;
    return *this;
}

// Only a test that opened a log row closes one: an object that was never
// tested, or refused, would otherwise close an earlier command's row.
CCheckAuth::~CCheckAuth()
{
    if (!m_bLogOpened)
        return;
    const LONG previous = g_pRegisteInfo.lInAuthId;
    g_pRegisteInfo.lInAuthId = m_nFunction;
    g_pRegisteInfo.nLogMode = 1;
    MxRegisterModule(SettingsConnection(), g_pRegisteInfo);
    g_pRegisteInfo.nLogMode = 0;
    g_pRegisteInfo.lInAuthId = previous;
}

CCheckAuth::operator int()
{
    const int granted = mxbase::LauncherMode() ? CheckInLauncher() : CheckRightsString();
    if (!granted && m_nShowMessage)
        SayRefused();
    return granted;
}

// -3 (right not held), -4 (no settings connection) and -5 (the rights could
// not be read) refuse; any other result comes only after the right was
// confirmed and grants.
int CCheckAuth::CheckInLauncher()
{
    g_pRegisteInfo.lInAuthId = m_nFunction;
    g_pRegisteInfo.nLogMode = 0;
    t_lookupRefusal.Empty();
    CSQLDB* settings = SettingsConnection();
    const LONG rc = MxRegisterModule(settings, g_pRegisteInfo);
    if (rc == MXREG_E_LOOKUP) {
        t_lookupRefusal = settings && settings->GetErrorInfo() ? settings->GetErrorInfo() : "";
        if (t_lookupRefusal.IsEmpty())
            t_lookupRefusal = "?";
        return 0;
    }
    if (rc == MXREG_E_NORIGHT || rc == MXREG_E_NODB)
        return 0;
    if (rc == MXREG_OK)
        m_bLogOpened = true;
    return 1;
}

int CCheckAuth::CheckRightsString() const
{
    if (m_nFunction < 1 || m_nFunction > kRights || !g_lpLogonUserInfo || !g_lpLogonUserInfo->lpszAuth)
        return 0;
    const char* rights = g_lpLogonUserInfo->lpszAuth;
    const std::size_t held = strnlen(rights, kRights);
    return static_cast<std::size_t>(m_nFunction) <= held && rights[m_nFunction - 1] == 'Y' ? 1 : 0;
}

void CCheckAuth::SayRefused() const
{
    CString text;
    // Rights that could not be read are not rights refused: the clerk is
    // told why (after a restart of the gateway, his session is gone).
    if (!t_lookupRefusal.IsEmpty()) {
        if (t_lookupRefusal.Find(kNotLoggedIn) >= 0)
            text = "与数据服务器的会话已丢失（网络服务可能已重新启动），请退出后重新登录。";
        else
            text.Format("不能读取操作员的权限：%s", t_lookupRefusal.GetString());
        t_lookupRefusal.Empty();
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        return;
    }
    if (m_strName.IsEmpty())
        text = "你没有此项操作的权限.\n   请与财务主管联系.";
    else
        text.Format("你没有[%s]的权限.\n   请与财务主管联系.", m_strName.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
