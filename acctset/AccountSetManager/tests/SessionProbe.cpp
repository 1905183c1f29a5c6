// A module session of another process, for the system state view's tests:
// it opens the settings database through the product's gateway settings,
// takes over the login token its starter handed it ("MXLOGINTICKET"), as a
// module started by the launcher does, registers a module session with MxRegisterModule as a module does at its
// start (account set, operator, module, right and machine tag from its
// arguments), keeps it while its standard input stays open and unregisters
// it when the input ends, as a module does at its exit.
// Exit status: 0 registered and unregistered, 2 wrong arguments, 3 no
// settings database, 4 registration refused, 5 unregistration failed, 6 no
// token or one the gateway did not take.
#include <cstdio>
#include <cstdlib>

#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "OleDateTime.h"

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fputs("usage: AsmSessionProbe <account set> <operator> <module> <right> <machine>\n", stderr);
        return 2;
    }
    CMqCwDB fin;
    MqCwDBInfo* info = nullptr;
    if (!fin.DBNetOpen(info, GetMqzwSetName(), GetProductKey()) || !info)
        return 3;
    char* name = info->szName;
    CSQLDB* db = fin.GetSpecSQLDB(name);
    const char* token = std::getenv(MX_LOGIN_TOKEN_VARIABLE);
    LONG tokenUser = 0;
    if (!db || !token || MxLoginTakeOver(db, token, tokenUser) != LOGIN_OK) {
        fin.DBClose(info);
        return 6;
    }
    // Heard by the gateway twice a second, so that its end is seen soon.
    db->SetLockKeepAlive(500);
    CRegisteInfo reg;
    reg.lAccountId = static_cast<LONG>(std::atol(argv[1]));
    reg.lUserId = static_cast<LONG>(std::atol(argv[2]));
    reg.lModulId = static_cast<LONG>(std::atol(argv[3]));
    reg.lInAuthId = static_cast<LONG>(std::atol(argv[4]));
    reg.sMachine = argv[5];
    reg.dtRegTime = COleDateTime::GetCurrentTime().m_dt;
    reg.dtLoginTime = reg.dtRegTime;
    if (!db || MxRegisterModule(db, reg) != MXREG_OK) {
        fin.DBClose(info);
        return 4;
    }
    // The session lives until the starter closes our input (or ends).
    char buf[256];
    while (std::fread(buf, 1, sizeof buf, stdin) > 0) {
    }
    const LONG rc = UnMxRegisterModule(db, reg);
    fin.DBClose(info);
    return rc == MXREG_OK ? 0 : 5;
}
