// The table of module commands and the run of one navigator by name.
#include "ErpModules.h"

#include "ErpResource.h"
#include "MxLibrary.h"

namespace {

const ErpModuleCommand kModules[] = {
    {ID_ERP_CERTIFIC, "MxCertific.dll", "MxRunCertificNavigator"},
    {ID_ERP_DEBTNOTE, "MxDebtNote.dll", "MxRunDebtNoteNavigator"},
    {ID_ERP_BANKCASH, "MxBankCash.dll", "MxRunBankCashNavigator"},
    {ID_ERP_TERMDEAL, "MxTermDeal.dll", "MxRunTermDealNavigator"},
    {ID_ERP_ASSISTANT, "MxAssistant.dll", "MxRunAssistantNavigator"},
    {ID_ERP_ACCOUNTM, "MxAccManage.dll", "MxRunAccManageNavigator"},
    {ID_ERP_SETTING, "MxSetting.dll", "MxRunSettingNavigator"},
};

}  // namespace

const ErpModuleCommand* FindErpModuleCommand(UINT nCommand)
{
    for (const ErpModuleCommand& row : kModules)
        if (row.nCommand == nCommand)
            return &row;
    return nullptr;
}

BOOL RunErpModule(const ErpModuleCommand& row)
{
    // A loaded module stays loaded: its windows and globals outlive the run.
    HMODULE lib = ::LoadLibrary(row.pszLibrary);
    if (!lib)
        return FALSE;
    auto entry = reinterpret_cast<ErpNavigatorFn>(::GetProcAddress(lib, row.pszEntry));
    if (!entry)
        return FALSE;
    entry();
    return TRUE;
}
