// Fills the shell's hook table with the account-set windows: the system
// login dialog of the re-login, the new-account-set action of the first
// start and the server's making of a missing settings database.
#include <cstdlib>
#include <string>

#include "AccountSetCreate.h"
#include "ErpShellHooks.h"
#include "MqCwDB.h"
#include "MqCwRetry.h"
#include "MxERPLogin.h"
#include "PropertySheet.h"
#include "ShellSetPlace.h"
#include "SystemLoginDlg.h"

namespace {

// At the first start another workstation may be making the settings database
// or its first set: its locks are waited out for a minute without a question,
// and a user who then stops waiting is told that the program ends.
constexpr DWORD kFirstStartQuietMs = 60000;
constexpr char kFirstStartEnd[] = "其他工作站正在建立系统设置库或帐套,程序将退出,请稍后重新启动。";
struct CFirstStartWait
{
    CFirstStartWait() { mqcw::SetQuietLockWait(kFirstStartQuietMs, kFirstStartEnd); }
    ~CFirstStartWait() { mqcw::SetQuietLockWait(0, nullptr); }
    CFirstStartWait(const CFirstStartWait&) = delete;
    CFirstStartWait& operator=(const CFirstStartWait&) = delete;
};

int SystemLogin(LONG& lAccountId)
{
    CSystemLoginDlg dlg;
    const int rc = static_cast<int>(dlg.DoModal());
    if (rc == IDOK)
        lAccountId = dlg.m_lAccountId;
    return rc;
}

// At the first start the login that follows opens the new year itself.
BOOL NewAccountSet()
{
    const CFirstStartWait wait;
    LONG id = 0;
    const bool made = RunNewAccountSetWizard(id) == ID_WIZFINISH;
    CloseYearDatabase();
    return made;
}

BOOL MakeSettings(const char* lpszName)
{
    const CFirstStartWait wait;
    const std::string name = lpszName ? lpszName : "";
    const CString product = GetProductKey();
    const std::string found = CMqCwDB::NetCallDllFunc(product, "MxOperate", "MxDataFind", ("0;" + name).c_str());
    if (!found.empty())
        return TRUE;
    const std::string made = CMqCwDB::NetCallDllFunc(product, "MxOperate", "MxDataOperate", ("5;" + name).c_str());
    if (!made.empty() && std::atol(made.c_str()) == 0)
        return TRUE;
    // Another first start made it meanwhile: this one goes on with it.
    const char* again = CMqCwDB::NetCallDllFunc(product, "MxOperate", "MxDataFind", ("0;" + name).c_str());
    return again && *again ? TRUE : FALSE;
}

struct CFill
{
    CFill()
    {
        CErpShellHooks& h = ErpShellHooks();
        h.pfnSystemLogin = &SystemLogin;
        h.pfnNewAccountSet = &NewAccountSet;
        h.pfnMakeSettings = &MakeSettings;
    }
};
const CFill g_fill;

}  // namespace
