// The cashier navigator: its row for CNavigatorDlg (template 1170 of this
// module, the command table: command, right and its display name, the
// reconciliation opening's check, what opens and how); the windows are found
// through the cashier window registry, so one not built yet opens nothing.
#include "MqCwBankCashDlg.h"

#include <iterator>

#include "CashierWindows.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"

namespace {

using Dlg = CMqCwBankCashDlg;
using Cmd = CNavigatorCommand;

const char kNoSettle[] = "请先进行结算方式设置，点击“基础设置”->“结算方式”";
const char kNoSign[] = "请先进行凭证类别设置，点击“基础设置”->“凭证类别”";

int RunWindow(CNavigatorDlg&, const Cmd& c)
{
    CCashierWindowCall call;
    call.pParent = c.bModeless ? g_pDlgWnd : nullptr;
    return RunCashierWindow(static_cast<CashierWindow>(c.nWindow), call);
}

int ShowSubImages(CNavigatorDlg& dlg, const Cmd&)
{
    dlg.InitSubImages();
    return IDOK;
}

// The reconciliation opening needs settlement methods and voucher
// categories; with no account-set database both checks are skipped.
// What a read that gave no rows says: the table's own message, or, when the
// read failed, that it failed (no proof that the set has none).
CString EmptyOrFailed(int rc, const char* none, const char* what)
{
    if (rc == 0 || rc == mqcw::MQCW_E_NO_RECORD || rc == mqcw::MQCW_E_NO_STRINGS)
        return none;
    return CString("不能读取") + what + "：" + g_pDB->QRYGetErrorInfo();
}

bool HasSettleAndSign(CNavigatorDlg&)
{
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return true;
    _SettleInfo** settles = nullptr;
    LONG n = 0;
    int rc = g_pDB->Settle_GetInfo(settles, n, "");
    const bool settle = rc == 0 && settles && n > 0;
    CString said = settle ? CString() : EmptyOrFailed(rc, kNoSettle, "结算方式");
    g_pDB->Settle_ReleaseAllBuffer();
    if (!settle) {
        AfxMessageBox(said, MB_OK);
        return false;
    }
    _SignInfo** signs = nullptr;
    n = 0;
    rc = g_pDB->Sign_GetInfo(signs, n, "");
    const bool sign = rc == 0 && signs && n > 0;
    said = sign ? CString() : EmptyOrFailed(rc, kNoSign, "凭证类别");
    g_pDB->Sign_ReleaseAllBuffer();
    if (!sign) {
        AfxMessageBox(said, MB_OK);
        return false;
    }
    return true;
}

constexpr Cmd Window(UINT nCommand, ERight nRight, CashierWindow window, bool bModeless, int x, int y, int cx, int cy,
                     UINT nBitmap)
{
    Cmd c;
    c.nCommand = nCommand;
    c.nRight = nRight;
    c.pfnRun = &RunWindow;
    c.nWindow = static_cast<int>(window);
    c.bModeless = bModeless;
    c.x = x, c.y = y, c.cx = cx, c.cy = cy;
    c.nBitmap = nBitmap;
    return c;
}

// A reconciliation sub-image: right 63 under its display name, at x 281,
// width 112.
constexpr Cmd Reconciliation(UINT nCommand, const char* pszName, CashierWindow window, bool bModeless, int y, int cy,
                             UINT nBitmap)
{
    Cmd c = Window(nCommand, ERight::BankReconciliation, window, bModeless, 281, y, 112, cy, nBitmap);
    c.pszRightName = pszName;
    c.pszName = pszName;
    c.bSubImage = true;
    c.nImageValue = Dlg::SubImageValue(nCommand);
    return c;
}

constexpr Cmd Opening()
{
    Cmd c = Reconciliation(Dlg::ID_CHECKBEGIN, "银行对帐期初", CashierWindow::ReconOpening, true, 125, 23, 1323);
    c.pfnAllowed = &HasSettleAndSign;
    return c;
}

constexpr Cmd Plain(UINT nCommand, int (*run)(CNavigatorDlg&, const Cmd&), int x, int y, int cx, int cy, UINT nBitmap)
{
    Cmd c;
    c.nCommand = nCommand;
    c.pfnRun = run;
    c.x = x, c.y = y, c.cx = cx, c.cy = cy;
    c.nBitmap = nBitmap;
    return c;
}

// The commands: the images in table order, then the reconciliation column.
constexpr Cmd kCommands[] = {
    Window(Dlg::ID_BANKJOURNAL, ERight::BankJournal, CashierWindow::BankJournal, true, 85, 82, 142, 30, 1318),
    Window(Dlg::ID_CASHJOURNAL, ERight::CashJournal, CashierWindow::CashJournal, true, 85, 112, 142, 30, 1319),
    Window(Dlg::ID_BANKROLL, ERight::DailyFunds, CashierWindow::DailyReport, true, 85, 142, 142, 31, 1320),
    Window(Dlg::ID_CHECKBOOK, ERight::ChequeRegister, CashierWindow::ChequeRegister, true, 85, 173, 142, 30, 1321),
    Window(Dlg::ID_NOTEXPRESS, ERight::LongOutstandingAudit, CashierWindow::LongOutstanding, true, 85, 203, 142, 31,
           1322),
    Plain(Dlg::ID_EXIT, &CNavigatorDlg::Exit, 482, 288, 80, 36, 1308),
    // 20005 has a handler but no image.
    Plain(Dlg::ID_BANKCHECK, &ShowSubImages, 0, 0, 0, 0, 0),
    Opening(),
    Reconciliation(Dlg::ID_CHECKBILL, "银行对帐单", CashierWindow::Statement, true, 150, 25, 1324),
    Reconciliation(Dlg::ID_CHECKBANK, "银行对帐", CashierWindow::Reconcile, true, 175, 25, 1325),
    Reconciliation(Dlg::ID_CHECKREMAIN, "余额调节表", CashierWindow::Adjustment, false, 200, 25, 1326),
    Reconciliation(Dlg::ID_CHECKCLEAR, "查询对帐勾对情况", CashierWindow::ReconStatus, true, 225, 25, 1327),
    Reconciliation(Dlg::ID_CHECKCHECK, "核销银行帐", CashierWindow::WriteOff, false, 250, 25, 1328),
};

// The image-less 20005 stays out of the picture.
void DropImageless(CNavigatorDlg&, std::vector<_RCII>& images)
{
    std::erase_if(images, [](const _RCII& r) { return r.cx == 0 || r.cy == 0; });
}

// Template 1170 of this module: other modules have a navigator on 1170 too,
// so the dialog is built on this one directly, not looked up by id.
constexpr CNavigatorRow kRow{.nTemplate = Dlg::IDD,
                             .cx = 400,
                             .cy = 230,
                             .pszCaption = "出纳管理",
                             .nBackground = Dlg::kBackground,
                             .nHelpContext = Dlg::kHelpContext,
                             .pCommands = kCommands,
                             .nCommands = static_cast<int>(std::size(kCommands)),
                             .pfnLayout = &DropImageless};

}  // namespace

CMqCwBankCashDlg::CMqCwBankCashDlg(CWnd* pParent) : CNavigatorDlg(kRow, MX_THIS_MODULE(), pParent) {}
CMqCwBankCashDlg::~CMqCwBankCashDlg() = default;

void CMqCwBankCashDlg::InitBankCashWnd() { InitImages(); }
void CMqCwBankCashDlg::InitBankCheck() { InitSubImages(); }
void CMqCwBankCashDlg::ClearBankCheck() { ClearSubImages(); }

void CMqCwBankCashDlg::OnMxBankCashBankJournal() { RunCommand(ID_BANKJOURNAL); }
void CMqCwBankCashDlg::OnMxBankCashCashJournal() { RunCommand(ID_CASHJOURNAL); }
void CMqCwBankCashDlg::OnMxBankCashBankRoll() { RunCommand(ID_BANKROLL); }
void CMqCwBankCashDlg::OnMxBankCashCheckBook() { RunCommand(ID_CHECKBOOK); }
void CMqCwBankCashDlg::OnMxBankCashNotExpress() { RunCommand(ID_NOTEXPRESS); }
void CMqCwBankCashDlg::OnMxBankCashBankCheck() { RunCommand(ID_BANKCHECK); }
void CMqCwBankCashDlg::OnMxBankCashBankCheckBegin() { RunCommand(ID_CHECKBEGIN); }
void CMqCwBankCashDlg::OnMxBankCashBankCheckBill() { RunCommand(ID_CHECKBILL); }
void CMqCwBankCashDlg::OnMxBankCashBankCheckBank() { RunCommand(ID_CHECKBANK); }
void CMqCwBankCashDlg::OnMxBankCashBankCheckRemain() { RunCommand(ID_CHECKREMAIN); }
void CMqCwBankCashDlg::OnMxBankCashBankCheckClear() { RunCommand(ID_CHECKCLEAR); }
void CMqCwBankCashDlg::OnMxBankCashBankCheckCheck() { RunCommand(ID_CHECKCHECK); }
void CMqCwBankCashDlg::OnMxBankCashExit() { RunCommand(ID_EXIT); }

MX_EXTERN_C INT_PTR MxRunBankCashNavigator()
{
    CMqCwBankCashDlg dlg(nullptr);
    return dlg.DoModal();
}
