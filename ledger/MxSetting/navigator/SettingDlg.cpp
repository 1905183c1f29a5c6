// The settings navigator: its row for CNavigatorDlg (template 1170, the
// command table: command, right, the condition checked after the right, the
// window run) and the picture desktop that shows one image per command in
// every start mode.
#include "SettingDlg.h"

#include <iterator>
#include <map>

#include "BursarDlg.h"
#include "CertificSortDlg.h"
#include "CertificSortSheet.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SettingPicturesInt.h"
#include "SettingWindows.h"
#include "SettleMethodDlg.h"

namespace mx::setting {

namespace {

std::map<UINT, SettingWindowFn>& Installed()
{
    static std::map<UINT, SettingWindowFn> table;
    return table;
}

// The supervisor's division of labour: the logged-on operator's flag.
bool IsSupervisor(CNavigatorDlg& dlg)
{
    if (g_lpLogonUserInfo && g_lpLogonUserInfo->nMaster == 1)
        return true;
    dlg.MessageBox("你没有[主管]权限!", nullptr, MB_OK | MB_ICONERROR);
    return false;
}

bool HasForeignCurrency(CNavigatorDlg& dlg)
{
    if (CGetData::m_pzAccountMInfo && CGetData::m_pzAccountMInfo->bForeign)
        return true;
    dlg.MessageBox("该帐套没有设置外币核算,请到“帐套管理”->“帐套参数调整”中设置完后再使用该功能!", nullptr,
                   MB_OK | MB_ICONINFORMATION);
    return false;
}

INT_PTR RunCategories()
{
    RunVoucherCategories();
    return IDOK;
}

// A window of this library, noted as the command's last run.
template <SettingWindowFn Run>
int RunWindow(CNavigatorDlg& dlg, const CNavigatorCommand& c)
{
    static_cast<CMqCwSettingDlg&>(dlg).m_nLastRun = c.nCommand;
    return static_cast<int>(Run());
}

// A window installed from outside (SetSettingWindow); nothing without one.
int RunInstalled(CNavigatorDlg& dlg, const CNavigatorCommand& c)
{
    SettingWindowFn fn = SettingWindow(c.nCommand);
    if (!fn)
        return 0;
    static_cast<CMqCwSettingDlg&>(dlg).m_nLastRun = c.nCommand;
    return static_cast<int>(fn());
}

constexpr UINT kCmdBursar = 32775, kCmdSpecies = 32777, kCmdMethod = 32778, kCmdExit = 32774;

// One command: right (None: none), the check after it, what runs, picture
// and text; the places come from LayOut.
CNavigatorCommand Command(UINT nCommand, ERight nRight, bool (*allowed)(CNavigatorDlg&),
                          int (*run)(CNavigatorDlg&, const CNavigatorCommand&), NavPicture picture, const char* text)
{
    CNavigatorCommand c;
    c.nCommand = nCommand;
    c.nRight = nRight;
    c.pfnAllowed = allowed;
    c.pfnRun = run;
    c.cx = c.cy = kNavImageSize;
    c.nBitmap = NavPictureId(picture);
    c.pszText = text;
    return c;
}

const CNavigatorCommand kCommands[] = {
    Command(kCmdBursar, ERight::ChartOfAccountsSetup, nullptr, &RunWindow<&RunChartOfAccounts>, NavPicture::Chart,
            "会计科目"),
    Command(kCmdSpecies, ERight::VoucherCategories, nullptr, &RunWindow<&RunCategories>, NavPicture::Categories,
            "凭证类别"),
    Command(kCmdMethod, ERight::SettleMethods, nullptr, &RunWindow<&RunSettleMethods>, NavPicture::Settle, "结算方式"),
    Command(kCmdExchange, ERight::CurrencySetup, &HasForeignCurrency, &RunInstalled, NavPicture::Exchange,
            "外币及汇率"),
    Command(kCmdDivide, ERight::None, &IsSupervisor, &RunInstalled, NavPicture::Divide, "财务分工"),
    Command(kCmdBegleft, ERight::OpeningBalanceEntry, nullptr, &RunInstalled, NavPicture::Opening, "期初余额"),
    Command(kCmdExit, ERight::None, nullptr, &CNavigatorDlg::Exit, NavPicture::Exit, "退出"),
};

// Two rows of four places below the title band, the exit image in the last
// place; client coordinates, never scaled.
void LayOut(CNavigatorDlg& dlg, std::vector<_RCII>& images)
{
    CRect rc;
    dlg.GetClientRect(&rc);
    const int s = kNavImageSize, columns = 4;
    const int gapX = (rc.Width() - columns * s) / (columns + 1);
    const int top = 96, rowStep = s + (rc.Height() - top - 2 * s) / 2;
    int place = 0;
    for (_RCII& r : images) {
        const int at = r.nCommand == kCmdExit ? 2 * columns - 1 : place++;
        r.x = gapX + (at % columns) * (s + gapX);
        r.y = top + (at / columns) * rowStep;
    }
}

// Template 1170 of this library, looked up by id; the desktop picture
// stretched, swallowed clicks, no help.
const CNavigatorRow kRow{.nTemplate = CMqCwSettingDlg::IDD,
                         .cx = 320,
                         .cy = 210,
                         .pszCaption = "基础设置",
                         .bTemplateById = true,
                         .nBackground = kNavBackground,
                         .background = ENavigatorBackground::Stretched,
                         .bOwnPictures = true,
                         .crNoBackground = RGB(46, 128, 112),
                         .bFitToBackground = false,
                         .bWindowBehaviour = false,
                         .bSwallowClicks = true,
                         .pCommands = kCommands,
                         .nCommands = static_cast<int>(std::size(kCommands)),
                         .pfnPrepare = &RegisterNavigatorPictures,
                         .pfnLayout = &LayOut};

}  // namespace

SettingWindowFn SetSettingWindow(UINT nCommand, SettingWindowFn fn)
{
    SettingWindowFn old = SettingWindow(nCommand);
    if (fn)
        Installed()[nCommand] = fn;
    else
        Installed().erase(nCommand);
    return old;
}

SettingWindowFn SettingWindow(UINT nCommand)
{
    auto it = Installed().find(nCommand);
    return it == Installed().end() ? nullptr : it->second;
}

void RunVoucherCategories()
{
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return;
    _SignInfo** rows = nullptr;
    LONG n = 0;
    const bool any = g_pDB->Sign_GetInfo(rows, n, "") == 0 && n > 0;
    if (n > 0)
        g_pDB->Sign_ReleaseAllBuffer();
    if (!any) {
        CCertificSortSheet sheet("Wizard", nullptr, 0);
        if (sheet.DoModal() != ID_WIZFINISH)
            return;
    }
    CCertificSortDlg dlg(nullptr);
    dlg.DoModal();
}

}  // namespace mx::setting

CMqCwSettingDlg::CMqCwSettingDlg(CWnd* pParent) : CNavigatorDlg(mx::setting::kRow, MX_THIS_MODULE(), pParent) {}
CMqCwSettingDlg::~CMqCwSettingDlg() = default;

void CMqCwSettingDlg::InitSettingWnd() { InitImages(); }

void CMqCwSettingDlg::OnMxSettingDivide() { RunCommand(mx::setting::kCmdDivide); }
void CMqCwSettingDlg::OnMxSettingBursar() { RunCommand(mx::setting::kCmdBursar); }
void CMqCwSettingDlg::OnMxSettingExchange() { RunCommand(mx::setting::kCmdExchange); }
void CMqCwSettingDlg::OnMxSettingBegleft() { RunCommand(mx::setting::kCmdBegleft); }
void CMqCwSettingDlg::OnMxSettingSpecies() { RunCommand(mx::setting::kCmdSpecies); }
void CMqCwSettingDlg::OnMxSettingMethod() { RunCommand(mx::setting::kCmdMethod); }
void CMqCwSettingDlg::OnMxSettingExit() { RunCommand(mx::setting::kCmdExit); }

MX_EXTERN_C INT_PTR MxRunSettingNavigator()
{
    CMqCwSettingDlg dlg(nullptr);
    return dlg.DoModal();
}
