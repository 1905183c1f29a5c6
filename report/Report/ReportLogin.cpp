// The login take-over: the shell hands a one-time token of its login to the
// program it starts ("MXLOGINTICKET"); taken over at the gateway of the
// product's settings database, it gives this process a ticket of its own for
// the same operator. A missing, spent or expired token hands nothing over.
#include "ReportLogin.h"

#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxProcess.h"
#include "MxWinTypes.h"

bool ReportTakeOverLogin()
{
    char token[128] = {};
    const DWORD n = ::GetEnvironmentVariable(REPORT_HANDOVER_VARIABLE, token, sizeof token);
    if (n == 0 || n >= sizeof token)
        return false;
    CMqCwDB db;
    MqCwDBInfo* info = nullptr;
    if (!db.DBNetOpen(info, GetMqzwSetName(), GetProductKey()))
        return false;
    LONG user = 0;
    const bool taken = MxLoginTakeOver(info->lpDB, token, user) == LOGIN_OK;
    db.DBClose(info);
    return taken;
}
