// The settings navigator: template 1170, the command table (command, right,
// the condition checked after the right, the window run) and the picture
// desktop that shows one image per command in every start mode.
#include "SettingDlg.h"

#include <map>

#include "BursarDlg.h"
#include "CertificSortDlg.h"
#include "CertificSortSheet.h"
#include "CheckAuth.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SettingPicturesInt.h"
#include "SettingWindows.h"
#include "SettleMethodDlg.h"
#include "UiResource.h"

namespace mx::setting {

namespace {

std::map<UINT, SettingWindowFn>& Installed()
{
    static std::map<UINT, SettingWindowFn> table;
    return table;
}

// The supervisor's division of labour: the logged-on operator's flag.
bool IsSupervisor(CWnd* pWnd)
{
    if (g_lpLogonUserInfo && g_lpLogonUserInfo->nMaster == 1)
        return true;
    pWnd->MessageBox("你没有[主管]权限!", nullptr, MB_OK | MB_ICONERROR);
    return false;
}

bool HasForeignCurrency(CWnd* pWnd)
{
    if (CGetData::m_pzAccountMInfo && CGetData::m_pzAccountMInfo->bForeign)
        return true;
    pWnd->MessageBox("该帐套没有设置外币核算,请到“帐套管理”->“帐套参数调整”中设置完后再使用该功能!", nullptr,
                     MB_OK | MB_ICONINFORMATION);
    return false;
}

INT_PTR RunCategories()
{
    RunVoucherCategories();
    return IDOK;
}

INT_PTR RunInstalled(UINT nCommand)
{
    SettingWindowFn fn = SettingWindow(nCommand);
    return fn ? fn() : 0;
}

// One command of the navigator. right 0: no right check. allowed: checked
// after the right (null: always). run: the window's runner; null for the
// windows installed from outside (SetSettingWindow).
struct NavCommand
{
    UINT nCommand;
    int nRight;
    bool (*allowed)(CWnd*);
    SettingWindowFn run;
    NavPicture picture;
    const char* text;
};

constexpr UINT kCmdBursar = 32775, kCmdSpecies = 32777, kCmdMethod = 32778, kCmdExit = 32774;

const NavCommand kCommands[] = {
    {kCmdBursar, 41, nullptr, &RunChartOfAccounts, NavPicture::Chart, "会计科目"},
    {kCmdSpecies, 52, nullptr, &RunCategories, NavPicture::Categories, "凭证类别"},
    {kCmdMethod, 57, nullptr, &RunSettleMethods, NavPicture::Settle, "结算方式"},
    {kCmdExchange, 46, &HasForeignCurrency, nullptr, NavPicture::Exchange, "外币及汇率"},
    {kCmdDivide, 0, &IsSupervisor, nullptr, NavPicture::Divide, "财务分工"},
    {kCmdBegleft, 43, nullptr, nullptr, NavPicture::Opening, "期初余额"},
    {kCmdExit, 0, nullptr, nullptr, NavPicture::Exit, "退出"},
};

const NavCommand* FindCommand(UINT nCommand)
{
    for (const NavCommand& c : kCommands)
        if (c.nCommand == nCommand)
            return &c;
    return nullptr;
}

void RegisterTemplate()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    DLGTEMPLATEDATA d;
    d.nID = CMqCwSettingDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 320;
    d.cy = 210;
    d.lpszCaption = "基础设置";
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    RegisterNavigatorPictures();
}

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

using mx::setting::NavPicture;

BEGIN_MESSAGE_MAP(CMqCwSettingDlg, CImgDlg)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_HELPINFO()
ON_COMMAND(mx::setting::kCmdDivide, OnMxSettingDivide)
ON_COMMAND(mx::setting::kCmdBursar, OnMxSettingBursar)
ON_COMMAND(mx::setting::kCmdExchange, OnMxSettingExchange)
ON_COMMAND(mx::setting::kCmdBegleft, OnMxSettingBegleft)
ON_COMMAND(mx::setting::kCmdSpecies, OnMxSettingSpecies)
ON_COMMAND(mx::setting::kCmdMethod, OnMxSettingMethod)
ON_COMMAND(mx::setting::kCmdExit, OnMxSettingExit)
END_MESSAGE_MAP()

CMqCwSettingDlg::CMqCwSettingDlg(CWnd* pParent) : CImgDlg(IDD, pParent), CProcess(nullptr)
{
    mx::setting::RegisterTemplate();
    g_pDlgWnd = this;
}

CMqCwSettingDlg::~CMqCwSettingDlg()
{
    if (m_hBackground)
        ::DeleteObject(m_hBackground);
    if (g_pDlgWnd == this)
        g_pDlgWnd = nullptr;
}

void CMqCwSettingDlg::DoDataExchange(CDataExchange* pDX) { CImgDlg::DoDataExchange(pDX); }

BOOL CMqCwSettingDlg::OnInitDialog()
{
    CImgDlg::OnInitDialog();
    m_hBackground = mx::ui::LoadBitmapResource(MX_THIS_MODULE(), mx::setting::kNavBackground);
    InitSettingWnd();
    return TRUE;
}

void CMqCwSettingDlg::InitSettingWnd()
{
    // Two rows of four places below the title band, the exit image in the
    // last place; client coordinates, never scaled.
    CRect rc;
    GetClientRect(&rc);
    const int s = mx::setting::kNavImageSize, columns = 4;
    const int gapX = (rc.Width() - columns * s) / (columns + 1);
    const int top = 96, rowStep = s + (rc.Height() - top - 2 * s) / 2;
    int place = 0;
    for (const auto& c : mx::setting::kCommands) {
        const int at = c.nCommand == mx::setting::kCmdExit ? 2 * columns - 1 : place++;
        _RCII r{c.nCommand,
                gapX + (at % columns) * (s + gapX),
                top + (at / columns) * rowStep,
                s,
                s,
                1,
                const_cast<char*>(c.text),
                static_cast<WORD>(mx::setting::NavPictureId(c.picture)),
                6};
        InsertCmdImage(&r);
    }
}

void CMqCwSettingDlg::RunCommand(UINT nCommand)
{
    const mx::setting::NavCommand* c = mx::setting::FindCommand(nCommand);
    if (!c)
        return;
    // The check object lives through the command: its end closes the usage
    // record of the function.
    CCheckAuth auth(c->nRight, 1, nullptr);
    if (c->nRight > 0 && !static_cast<int>(auth))
        return;
    if (c->allowed && !c->allowed(this))
        return;
    if (c->run) {
        m_nLastRun = nCommand;
        c->run();
    } else if (mx::setting::SettingWindow(nCommand)) {
        m_nLastRun = nCommand;
        mx::setting::RunInstalled(nCommand);
    }
}

void CMqCwSettingDlg::OnMxSettingDivide() { RunCommand(mx::setting::kCmdDivide); }
void CMqCwSettingDlg::OnMxSettingBursar() { RunCommand(mx::setting::kCmdBursar); }
void CMqCwSettingDlg::OnMxSettingExchange() { RunCommand(mx::setting::kCmdExchange); }
void CMqCwSettingDlg::OnMxSettingBegleft() { RunCommand(mx::setting::kCmdBegleft); }
void CMqCwSettingDlg::OnMxSettingSpecies() { RunCommand(mx::setting::kCmdSpecies); }
void CMqCwSettingDlg::OnMxSettingMethod() { RunCommand(mx::setting::kCmdMethod); }

void CMqCwSettingDlg::OnMxSettingExit()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

// Enter only pulls the data, Escape only pushes it: neither closes.
void CMqCwSettingDlg::OnOK() { UpdateData(TRUE); }
void CMqCwSettingDlg::OnCancel() { UpdateData(FALSE); }

LRESULT CMqCwSettingDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        EndDialog(IDCANCEL);
        return 0;
    }
    return CImgDlg::WindowProc(message, wParam, lParam);
}

void CMqCwSettingDlg::PostNcDestroy() { CImgDlg::PostNcDestroy(); }
BOOL CMqCwSettingDlg::PreTranslateMessage(MSG* pMsg) { return CImgDlg::PreTranslateMessage(pMsg); }

BOOL CMqCwSettingDlg::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    if (!m_hBackground) {
        pDC->FillSolidRect(&rc, RGB(46, 128, 112));
        return TRUE;
    }
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    HGDIOBJ old = mem.SelectObject(static_cast<HGDIOBJ>(m_hBackground));
    BITMAP bm{};
    ::GetObject(m_hBackground, sizeof bm, &bm);
    pDC->StretchBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    mem.SelectObject(old);
    return TRUE;
}

// The dialog's own background is the desktop picture.
HBRUSH CMqCwSettingDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return nCtlColor == CTLCOLOR_DLG ? nullptr : ProcessCtlColor(pDC, pWnd, nCtlColor, nullptr);
}

void CMqCwSettingDlg::OnMouseMove(UINT nFlags, CPoint point) { CImgDlg::OnMouseMove(nFlags, point); }
void CMqCwSettingDlg::OnLButtonDown(UINT nFlags, CPoint point) { CImgDlg::OnLButtonDown(nFlags, point); }
void CMqCwSettingDlg::OnLButtonUp(UINT, CPoint) {}
void CMqCwSettingDlg::OnRButtonDown(UINT, CPoint) {}
BOOL CMqCwSettingDlg::OnHelpInfo(HELPINFO*) { return TRUE; }

MX_EXTERN_C INT_PTR MxRunSettingNavigator()
{
    CMqCwSettingDlg dlg(nullptr);
    return dlg.DoModal();
}
