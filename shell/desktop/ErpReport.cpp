// The report command: the rights check, the hand-over file "Report.ini" in
// the user's own state folder (written by the login library's one writer, which the launcher's 报表 pad
// calls too), the session tag and a login token in the environment and the
// report program, waited for with the desktop hidden.
#include "CheckAuth.h"
#include "ErpMainDlg.h"
#include "ErpModules.h"
#include "MxErpApp.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxPath.h"
#include "MxProcess.h"
#include "MxbaseGlobals.h"
#include "WinApp.h"

void CErpMainDlg::OnReport()
{
    CCheckAuth auth(ERight::ReportCompilation, 1, "编制报表");
    if (!auth)
        return;
    const CString program = ErpReportProgram();
    const CString ini = MxReportIniPath();
    if (!g_pDB || !g_lpszMqZwSetName)
        return;
    char* settings = g_lpszMqZwSetName;
    char* year = g_lpszMqZwDBName;
    if (MxReportHandOver(g_pDB->GetSpecSQLDB(settings), year ? g_pDB->GetSpecSQLDB(year) : nullptr, g_pRegisteInfo, ini) !=
        MXRPT_OK)
        return;

    CWnd* main = AfxGetMainWnd();
    if (main)
        main->ShowWindow(SW_HIDE);
    // The session handed over as the launcher hands its own: the machine tag
    // of the shell's session row and a fresh one-time token of the login.
    ::SetEnvironmentVariable(ERP_MACHINE_VARIABLE, g_pRegisteInfo.sMachine);
    CString token;
    if (char* name = g_lpszMqZwSetName)
        MxLoginHandOver(g_pDB->GetSpecSQLDB(name), token);
    ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, token);
    if (HANDLE h = mx::StartProgram(program.str(), {CString("-Corvenda")})) {
        ::WaitForSingleObject(h, INFINITE);
        ::CloseHandle(h);
    }
    if (main)
        main->ShowWindow(SW_SHOW);
}
