// The month-end panel and the guarded start of the depreciation run.
#include "AssetsMonthEndPanel.h"

#include <cstdlib>
#include <iterator>

#include "AssetsApp.h"
#include "AssetsBook.h"
#include "AssetsDeprListDlg.h"
#include "AssetsGuards.h"
#include "AssetsMakeVoucherDlg.h"
#include "AssetsMonthCloseDlg.h"
#include "AssetsPanelCommands.h"
#include "AssetsPanels.h"
#include "AssetsVoucherQueryDlg.h"
#include "GeneralDialog.h"
#include "MqCwSetCatalogue.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"

using namespace assets;
using Cmd = CNavigatorCommand;
using R = mqcw::EAssetsRight;

namespace {

using panel::Close;
using panel::Command;
using panel::Open;
using panel::Right;

// Turns the run's yes or no into the dialog result a command row returns, with the panel as owner
// of the questions and the progress window.
int Depreciate(CNavigatorDlg& dlg, const Cmd&) { return CAssetsMonthEndPanel::OnDepreciate(&dlg) ? IDOK : IDCANCEL; }

// Inside this unnamed namespace the name hides assets::CloseMonth, so the table below picks up
// this function. It opens the window, and the writing is left to that window's OnOK.
int CloseMonth(CNavigatorDlg&, const Cmd&)
{
    CAssetsCloseDlg dlg(nullptr);
    dlg.m_nDeprPeriod = CAssetsMonthEndPanel::LoginMonth().Period();
    return static_cast<int>(dlg.DoModal());
}

// The second guard runs only when the first passes, so the operator sees one refusal at most.
bool MakeVouchersAllowed(CNavigatorDlg&)
{
    return Passes(GuardInitialised()) && Passes(GuardMonthOpen("已经结账，不能制单！"));
}

// Within a column each picture begins where the one above ends: 94 + 36 = 130, then 130 + 31 =
// 161. Changing a height means moving the rows below it. Depreciation and the close have no check
// here because OnDepreciate and the close window do their own.
constexpr Cmd kMonthEnd[] = {
    Command(ID_ASSETS_DEPRECIATE, Right(R::Depreciation), 74, 94, 151, 36, 2240, Depreciate),
    Command(ID_ASSETS_MAKE_VOUCHERS, Right(R::BatchVouchers), 74, 130, 151, 31, 2241, Open<CAssetsMakeVoucherDlg>, MakeVouchersAllowed),
    Command(ID_ASSETS_VOUCHER_QUERY, 0, 74, 161, 151, 30, 2242, Open<CAssetsVoucherQueryDlg>),
    Command(ID_ASSETS_RECONCILE, 0, 262, 221, 139, 30, 2239, Open<CAssetsReconcileDlg>),
    Command(ID_ASSETS_CLOSE_MONTH, Right(R::MonthClose), 262, 251, 139, 32, 2243, CloseMonth),
    Command(ID_ASSETS_MONTHEND_CLOSE, 0, 482, 288, 86, 42, 2217, Close),
};

CNavigatorRow MonthEndRow()
{
    CNavigatorRow r;
    r.nTemplate = IDD_ASSETS_PANEL_MONTHEND;
    r.cx = 400, r.cy = 250;
    r.pszCaption = "月末处理";
    r.nBackground = 2238;
    r.background = ENavigatorBackground::Stretched;
    r.bOwnPictures = true;
    r.bCentred = false;
    // Only the pointer is stored; the table has static storage, so it outlives every panel. The
    // count beside it follows the table when a row is added.
    r.pCommands = kMonthEnd;
    r.nCommands = static_cast<int>(std::size(kMonthEnd));
    r.pfnPrepare = RegisterAssetsPanelPictures;
    return r;
}

// Filled during static initialisation, so no panel should be constructed from another file's
// static initialiser.
const CNavigatorRow kMonthEndRow = MonthEndRow();

}  // namespace

CAssetsMonthEndPanel::CAssetsMonthEndPanel(CWnd* pParent) : CNavigatorDlg(kMonthEndRow, MX_THIS_MODULE(), pParent)
{
    m_hStripModule = MX_THIS_MODULE();
}

CDeprMonth CAssetsMonthEndPanel::LoginMonth()
{
    CDeprMonth w;
    w.y = g_tmLogonTime.wYear;
    w.m = g_tmLogonTime.wMonth;
    w.d = g_tmLogonTime.wDay;
    bool ok = false, found = false;
    const std::string p = ReadCell("SELECT iDeprSendPeriod FROM AS_AccInfo", ok, found);
    // A failed read, a missing row and an empty cell all give period 1; otherwise the text is
    // converted, "3" giving 3.
    w.period = ok && found && !p.empty() ? std::atoi(p.c_str()) : 1;
    return w;
}

// The checks come before the question, so the operator is not asked to confirm a run that would be
// refused. Declining returns false without a message.
bool CAssetsMonthEndPanel::OnDepreciate(CWnd* pOwner)
{
    const HWND hOwner = pOwner ? pOwner->m_hWnd : nullptr;
    if (!Passes(GuardInitialised()))
        return false;
    // The same month value serves the check, the run and the result window.
    const CDeprMonth w = LoginMonth();
    if (!Passes(DeprRunRefusal(w)))
        return false;
    if (::MessageBox(hOwner, "折旧计提将花费一定的时间，是否继续？", "确认", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CGeneralDialog progress(pOwner);
    progress.Begin(pOwner, 1);
    progress.SetTextGeneral("正在计提折旧...", 0);
    progress.SetRange(0, 100);
    CDeprRunResult result;
    CString error;
    const bool ok = RunDepreciation(w, result, error, [&progress](int i, int n) {
        // The product is formed in 64 bits so that a large i cannot overflow. Card 3 of 8 gives
        // 300 / 8 = 37, and with no cards the bar goes straight to 100.
        progress.SetPos(n > 0 ? static_cast<int>(static_cast<long long>(i) * 100 / n) : 100);
    });
    if (!ok) {
        // Ended before the error box, so the progress window does not stand beside the failure;
        // the success path ends it after the result window.
        progress.End();
        ::MessageBox(hOwner, error, kAssetsCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    // Asked while the progress still shows; Yes opens the month's result.
    if (::MessageBox(hOwner, "折旧计提结束，是否查看折旧清单？", "确认", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        CAssetsDeprResultDlg list(w.m, pOwner);
        list.DoModal();
    }
    progress.End();
    return true;
}

// The pictures are registered before the panel object exists; the row names the same function as
// its prepare step.
int RunAssetsMonthEndPanel(CWnd* pParent)
{
    RegisterAssetsPanelPictures();
    CAssetsMonthEndPanel dlg(pParent);
    return static_cast<int>(dlg.DoModal());
}
