// The report command: the rights check, the hand-over file "\Bin\Report.ini",
// the session tag in the environment and the report program, waited for with
// the desktop hidden.
#include <cstdio>

#include "CheckAuth.h"
#include "ErpMainDlg.h"
#include "ErpModules.h"
#include "MxErpApp.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxHandles.h"
#include "MxPath.h"
#include "MxProcess.h"
#include "ModelDatabase.h"
#include "MxProfile.h"
#include "MxbaseGlobals.h"
#include "WinApp.h"

namespace {

CString Decimal(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// Writes the hand-over file; FALSE when a write of [MxUfo] failed.
BOOL WriteReportIni(const CString& ini)
{
    const _zAccountMInfo* acc = CGetData::m_pzAccountMInfo;
    ::WritePrivateProfileString("Company", "Name", acc ? acc->sUnitName : "", ini);
    // The report's own rule: non-zero for an enterprise, 0 for an institution.
    ::WritePrivateProfileString("Company", "Trade", acc && model::IsInstitutionTrade(acc->byTrade) ? "0" : "1", ini);
    ::WritePrivateProfileString("Date", "Sum", "0", ini);

    // The period row of the business month; a missing one leaves "Record".
    if (g_lpszMqZwDBName)
        g_pDB->DBSelect(g_lpszMqZwDBName);
    _zPeroidInfo* period = nullptr;
    if (g_pDB->zPeroid_GetInfo(period, static_cast<LONG>(g_tmLogonTime.wMonth)) == 0 && period) {
        if (period->bConclude) {
            ::WritePrivateProfileString("Date", "Record", "1", ini);
            if (g_tmLogonTime.wMonth == 12)
                ::WritePrivateProfileString("Date", "Sum", "1", ini);
        } else {
            ::WritePrivateProfileString("Date", "Record", "0", ini);
        }
    }
    g_pDB->zPeroid_ReleaseAllBuffer();

    ::WritePrivateProfileString("Date", "Year", Decimal(g_tmLogonTime.wYear), ini);
    ::WritePrivateProfileString("Date", "Month", Decimal(g_tmLogonTime.wMonth), ini);
    ::WritePrivateProfileString("Date", "Day", Decimal(g_tmLogonTime.wDay), ini);
    ::WritePrivateProfileString("Date", "Embassy", acc ? acc->sEmbassy : "", ini);
    if (!::WritePrivateProfileString("MxUfo", "ZwName", g_lpszMqZwDBName ? g_lpszMqZwDBName : "", ini) ||
        !::WritePrivateProfileString("MxUfo", "OnLine", "1", ini))
        return FALSE;
    return ::WritePrivateProfileString("MxUfo", "OnErp", GetProductKey(), ini);
}

}  // namespace

void CErpMainDlg::OnReport()
{
    CCheckAuth auth(ERight::ReportCompilation, 1, "编制报表");
    if (!auth)
        return;
    const CString program = ErpReportProgram();
    const CString ini = CString(g_lpszAppRootPath ? g_lpszAppRootPath : "") + "\\Bin\\Report.ini";
    if (!WriteReportIni(ini))
        return;

    CWnd* main = AfxGetMainWnd();
    if (main)
        main->ShowWindow(SW_HIDE);
    // The session handed over as the launcher hands its own: the machine tag
    // of the shell's session row.
    ::SetEnvironmentVariable(ERP_MACHINE_VARIABLE, g_pRegisteInfo.sMachine);
    if (HANDLE h = mx::StartProgram(program.str(), {CString("-Corvenda")})) {
        ::WaitForSingleObject(h, INFINITE);
        ::CloseHandle(h);
    }
    if (main)
        main->ShowWindow(SW_SHOW);
}
