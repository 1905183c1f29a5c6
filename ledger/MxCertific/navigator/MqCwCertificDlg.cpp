// The voucher navigator: its row for CNavigatorDlg (template 1170 of this
// module, the command table: command, right, the category check, the window
// run); the windows themselves are found through the window registry, apart
// from the entry window and the base module's phrases.
#include "MqCwCertificDlg.h"

#include <iterator>

#include "CertificCondenseDlg.h"
#include "CertificMakeoddDlg.h"
#include "CertificWindows.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"

namespace {

using Dlg = CMqCwCertificDlg;
using Cmd = CNavigatorCommand;

const char kNoCategories[] = "请先进行凭证类别设置，点击“基础设置”->“凭证类别”";

// ---- what runs ----

int RunEntry(CNavigatorDlg&, const Cmd&)
{
    CCertificMakeoddDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

int RunCondense(CNavigatorDlg&, const Cmd&)
{
    CCertificCondenseDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

// A registered window; modeless ones belong to the navigator (g_pDlgWnd).
int RunWindow(CNavigatorDlg&, const Cmd& c)
{
    CCertificWindowCall call;
    call.pParent = c.bModeless ? g_pDlgWnd : nullptr;
    return RunCertificWindow(static_cast<CertificWindow>(c.nWindow), call);
}

// The account set must have voucher categories before the window opens;
// their buffer is released after the window.
bool HasCategories(CNavigatorDlg&)
{
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return false;
    _SignInfo** rows = nullptr;
    LONG n = 0;
    const int rc = g_pDB->Sign_GetInfo(rows, n, "");
    if (rc != 0 || n <= 0) {
        // A failed read is no proof that the set has no categories.
        const bool none = rc == 0 || rc == mqcw::MQCW_E_NO_RECORD || rc == mqcw::MQCW_E_NO_STRINGS;
        const CString text = none ? CString(kNoCategories) : CString("不能读取凭证类别：") + g_pDB->QRYGetErrorInfo();
        g_pDB->Sign_ReleaseAllBuffer();
        AfxMessageBox(text, MB_OK);
        return false;
    }
    return true;
}

void ReleaseCategories(CNavigatorDlg&) { g_pDB->Sign_ReleaseAllBuffer(); }

// A command that needs voucher categories: right, window, place, picture.
constexpr Cmd Voucher(UINT nCommand, ERight nRight, int (*run)(CNavigatorDlg&, const Cmd&), CertificWindow window,
                      bool bModeless, int x, int y, int cx, int cy, UINT nBitmap)
{
    Cmd c;
    c.nCommand = nCommand;
    c.nRight = nRight;
    c.pfnAllowed = &HasCategories;
    c.pfnRun = run;
    c.pfnAfter = &ReleaseCategories;
    c.nWindow = static_cast<int>(window);
    c.bModeless = bModeless;
    c.x = x, c.y = y, c.cx = cx, c.cy = cy;
    c.nBitmap = nBitmap;
    return c;
}

constexpr Cmd Plain(UINT nCommand, ERight nRight, int (*run)(CNavigatorDlg&, const Cmd&), int x, int y, int cx, int cy,
                    UINT nBitmap)
{
    Cmd c;
    c.nCommand = nCommand;
    c.nRight = nRight;
    c.pfnRun = run;
    c.x = x, c.y = y, c.cx = cx, c.cy = cy;
    c.nBitmap = nBitmap;
    return c;
}

// The commands in image order.
constexpr Cmd kCommands[] = {
    Voucher(Dlg::ID_MAKEODD, ERight::VoucherEntry, &RunEntry, CertificWindow::Audit, false, 83, 56, 137, 30, 1314),
    Voucher(Dlg::ID_EXAMIN, ERight::VoucherAudit, &RunWindow, CertificWindow::Audit, false, 83, 86, 137, 30, 1315),
    Voucher(Dlg::ID_RECORD, ERight::VoucherPosting, &RunWindow, CertificWindow::Record, false, 83, 116, 137, 31, 1316),
    Voucher(Dlg::ID_GATHER, ERight::VoucherSummary, &RunWindow, CertificWindow::Gather, true, 83, 147, 137, 30, 1338),
    Voucher(Dlg::ID_INQUIRY, ERight::VoucherQuery, &RunWindow, CertificWindow::Inquiry, true, 263, 185, 139, 35, 1339),
    Voucher(Dlg::ID_PRINT, ERight::VoucherPrint, &RunWindow, CertificWindow::Print, false, 263, 220, 139, 29, 1340),
    Voucher(Dlg::ID_CERTIFIC, ERight::FrequentVouchers, &RunWindow, CertificWindow::Frequent, false, 263, 249, 139, 31,
            1341),
    Plain(Dlg::ID_CONDENSE, ERight::FrequentSummaries, &RunCondense, 263, 280, 139, 34, 1342),
    Plain(Dlg::ID_EXIT, ERight::None, &CNavigatorDlg::Exit, 482, 288, 80, 36, 1308),
};

// Template 1170 of this module: other modules have a navigator on 1170 too,
// so the dialog is built on this one directly, not looked up by id.
constexpr CNavigatorRow kRow{.nTemplate = Dlg::IDD,
                             .cx = 400,
                             .cy = 230,
                             .pszCaption = "凭证管理",
                             .nBackground = Dlg::kBackground,
                             .nHelpContext = Dlg::kHelpContext,
                             .pCommands = kCommands,
                             .nCommands = static_cast<int>(std::size(kCommands))};

}  // namespace

CMqCwCertificDlg::CMqCwCertificDlg(CWnd* pParent) : CNavigatorDlg(kRow, MX_THIS_MODULE(), pParent) {}
CMqCwCertificDlg::~CMqCwCertificDlg() = default;

void CMqCwCertificDlg::InitCertificWnd() { InitImages(); }

void CMqCwCertificDlg::OnMxCertificMakeOdd() { RunCommand(ID_MAKEODD); }
void CMqCwCertificDlg::OnMxCertificExamin() { RunCommand(ID_EXAMIN); }
void CMqCwCertificDlg::OnMxCertificInquiry() { RunCommand(ID_INQUIRY); }
void CMqCwCertificDlg::OnMxCertificExit() { RunCommand(ID_EXIT); }
void CMqCwCertificDlg::OnMxCertificRecord() { RunCommand(ID_RECORD); }
void CMqCwCertificDlg::OnMxCertificGather() { RunCommand(ID_GATHER); }
void CMqCwCertificDlg::OnMxCertificPrint() { RunCommand(ID_PRINT); }
void CMqCwCertificDlg::OnMxCertificCertific() { RunCommand(ID_CERTIFIC); }
void CMqCwCertificDlg::OnMxCertificCondense() { RunCommand(ID_CONDENSE); }

MX_EXTERN_C INT_PTR MxRunCertificNavigator()
{
    CMqCwCertificDlg dlg(nullptr);
    return dlg.DoModal();
}
