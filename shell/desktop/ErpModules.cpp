// The table of module commands and the two ways a module runs: a library's
// navigator entry, or the report program through the desktop's report
// command.
#include "ErpModules.h"

#include "CString.h"
#include "ErpMainDlg.h"
#include "ErpResource.h"
#include "MxLibrary.h"
#include "MxProcess.h"
#include "MxbaseGlobals.h"

namespace {

// A loaded module stays loaded: its windows and globals outlive the run.
BOOL RunNavigator(const ErpModuleCommand& row)
{
    HMODULE lib = ::LoadLibrary(row.pszModule);
    if (!lib)
        return FALSE;
    auto entry = reinterpret_cast<ErpNavigatorFn>(::GetProcAddress(lib, row.pszEntry));
    if (!entry)
        return FALSE;
    entry();
    return TRUE;
}

// The report program, when the program folder holds it, through the
// desktop's report command (right, hand-over file, wait).
BOOL RunReport(const ErpModuleCommand&)
{
    if (mx::FindProgram(ErpReportProgram().GetString()).empty())
        return FALSE;
    if (CErpMainDlg* desktop = ErpMainDlg())
        desktop->OnReport();
    return TRUE;
}

const ErpModuleCommand kModules[] = {
    {ID_ERP_CERTIFIC, "MxCertific.dll", "MxRunCertificNavigator", &RunNavigator},
    {ID_ERP_DEBTNOTE, "MxDebtNote.dll", "MxRunDebtNoteNavigator", &RunNavigator},
    {ID_ERP_BANKCASH, "MxBankCash.dll", "MxRunBankCashNavigator", &RunNavigator},
    {ID_ERP_TERMDEAL, "MxTermDeal.dll", "MxRunTermDealNavigator", &RunNavigator},
    {ID_ERP_ASSISTANT, "MxAssistant.dll", "MxRunAssistantNavigator", &RunNavigator},
    {ID_ERP_SELLMANAGE, "MxSellManage.dll", "MxRunSellManageNavigator", &RunNavigator},
    {ID_ERP_ACCOUNTM, "MxAccManage.dll", "MxRunAccManageNavigator", &RunNavigator},
    {ID_ERP_SETTING, "MxSetting.dll", "MxRunSettingNavigator", &RunNavigator},
    {ID_ERP_REPORT, "Report.exe", nullptr, &RunReport},
};

}  // namespace

const ErpModuleCommand* FindErpModuleCommand(UINT nCommand)
{
    for (const ErpModuleCommand& row : kModules)
        if (row.nCommand == nCommand)
            return &row;
    return nullptr;
}

BOOL RunErpModule(const ErpModuleCommand& row) { return row.pfnRun(row); }

CString ErpReportProgram()
{
    CString program;
    program.Format("%s\\%s\\%s", g_lpszAppRootPath ? g_lpszAppRootPath : "", "Bin", "Report.exe");
    return program;
}
