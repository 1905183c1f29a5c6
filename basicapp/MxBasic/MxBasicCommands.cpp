// The desktop's command table and the windows its rows run: the settings
// module's windows, the base module's directories, the parameter sheet and
// the cash-flow setup of this program.
#include "MxBasicCommands.h"

#include <iterator>

#include "AccountMParamDlg.h"
#include "BranchMDirectoryDlg.h"
#include "BursarDlg.h"
#include "ExchangeDlg.h"
#include "GetData.h"
#include "IoCashSetupDlg.h"
#include "MqCwSetCatalogue.h"
#include "MxBasicDlg.h"
#include "MxBasicResource.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "PersonCDirectoryDlg.h"
#include "ProjectMDirectoryDlg.h"
#include "SettingDlg.h"
#include "SettleMethodDlg.h"
#include "UnitComeDirectoryDlg.h"

namespace {

using mqcw::EBasicRight;

// EBasicRight does not convert to int by itself, and the table keeps rights as plain numbers so
// that 0 can mean no check.
constexpr int R(EBasicRight r) { return static_cast<int>(r); }

// Exchange rates need foreign-currency accounting in the cached header.
bool HasForeignCurrency()
{
    // A header that is not loaded is treated like one without foreign currency: the message
    // appears and the window stays closed.
    if (CGetData::m_pzAccountMInfo && CGetData::m_pzAccountMInfo->bForeign)
        return true;
    AfxMessageBox("该帐套没有设置外币核算,请到“帐套管理”->“帐套参数调整”中设置完后再使用该功能!",
                  MB_OK | MB_ICONINFORMATION);
    return false;
}

// One instance per dialog class gives the table a plain function pointer. The desktop argument is
// unused but needed to fit pfnRun. The call returns only when the window has closed, which keeps
// RunCommand's right check alive that long.
template <class Dlg>
void RunModal(CMxBasicDlg&)
{
    Dlg dlg(nullptr);
    dlg.DoModal();
}

void RunChart(CMxBasicDlg&) { mx::setting::RunChartOfAccounts(); }
void RunCategories(CMxBasicDlg&) { mx::setting::RunVoucherCategories(); }
void RunSettle(CMxBasicDlg&) { mx::setting::RunSettleMethods(); }
void RunAbout(CMxBasicDlg&) { MxErpAbout(); }
// The sent id has no row in the table, so OnMainCommand passes over the command lookup and opens
// the help; sending ID_MXBASIC_HELP here would run this function again.
void RunHelp(CMxBasicDlg& dlg) { dlg.SendMessage(WM_COMMAND, ID_MXBASIC_HELP_CMD, 0); }
// Ends the dialog directly, because the desktop's OnCancel does nothing.
void RunExit(CMxBasicDlg& dlg) { dlg.EndDialog(IDCANCEL); }

// The 140 x 31 images tile a grid without gaps: x steps by 140 from 160 to 580, y by 31 from 350
// to 443. Picture numbers and sizes must agree with the strips registered in MxBasicPictures.cpp.
// A row with right 0 runs at once, and RunCommand then skips pfnAllowed too, so a condition needs
// a non-zero right.
const CBasicCommand kCommands[] = {
    {ID_MXBASIC_PARAM, false, 580, 412, 140, 31, 141, R(EBasicRight::Param), nullptr, &RunModal<CAccountMParamDlg>},
    {ID_MXBASIC_BURSAR, false, 580, 350, 140, 31, 133, R(EBasicRight::Chart), nullptr, &RunChart},
    {ID_MXBASIC_EXCHANGE, false, 300, 412, 140, 31, 134, R(EBasicRight::Exchange), &HasForeignCurrency,
     &RunModal<CExchangeDlg>},
    {ID_MXBASIC_SIGN, false, 440, 381, 140, 31, 135, R(EBasicRight::Sign), nullptr, &RunCategories},
    {ID_MXBASIC_SETTLE, false, 580, 381, 140, 31, 136, R(EBasicRight::Settle), nullptr, &RunSettle},
    {ID_MXBASIC_DEPT, true, 160, 443, 140, 31, 137, R(EBasicRight::Dept), nullptr, &RunModal<CBranchMDirectoryDlg>},
    {ID_MXBASIC_PERSON, true, 300, 443, 140, 31, 138, R(EBasicRight::Person), nullptr, &RunModal<CPersonCDirectoryDlg>},
    {ID_MXBASIC_UNIT, true, 440, 443, 140, 31, 139, R(EBasicRight::Unit), nullptr, &RunModal<CUnitComeDirectoryDlg>},
    {ID_MXBASIC_PROJECT, true, 580, 443, 140, 31, 140, R(EBasicRight::Project), nullptr,
     &RunModal<CProjectMDirectoryDlg>},
    {ID_MXBASIC_IOCASH, true, 440, 412, 140, 31, 13435, 0, nullptr, &RunModal<CIoCashSetupDlg>},
    {ID_MXBASIC_ABOUT, true, 450, 500, 72, 26, 150, 0, nullptr, &RunAbout},
    {ID_MXBASIC_HELP, true, 522, 500, 72, 26, 149, 0, nullptr, &RunHelp},
    {ID_MXBASIC_EXIT, true, 594, 500, 72, 26, 131, 0, nullptr, &RunExit},
};

}  // namespace

const CBasicCommand* MxBasicCommands(int& nCount)
{
    // The count follows the array, so a new row reaches the desktop without a second number to
    // change.
    nCount = static_cast<int>(std::size(kCommands));
    return kCommands;
}

const CBasicCommand* FindMxBasicCommand(UINT nCommand)
{
    // The first match wins, so command ids must stay unique. OnMainCommand relies on null to tell
    // that an id is not a desktop command.
    for (const CBasicCommand& c : kCommands)
        if (c.nCommand == nCommand)
            return &c;
    return nullptr;
}
