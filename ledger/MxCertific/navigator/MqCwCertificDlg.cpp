// The voucher navigator: template 1170 of this module, the command table
// (command, right, category check, the window run) and the common steps each
// row goes through; the windows themselves are found through the window
// registry, apart from the entry window and the base module's phrases.
#include "MqCwCertificDlg.h"

#include "CertificCondenseDlg.h"
#include "CertificMakeoddDlg.h"
#include "CertificWindows.h"
#include "CheckAuth.h"
#include "Help.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"
#include "WinApp.h"

namespace {

using Dlg = CMqCwCertificDlg;

const char kNoCategories[] = "请先进行凭证类别设置，点击“基础设置”->“凭证类别”";

// ---- what runs ----

int RunEntry(CMqCwCertificDlg&)
{
    CCertificMakeoddDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

int RunCondense(CMqCwCertificDlg&)
{
    CCertificCondenseDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

template <CertificWindow W>
int RunModal(CMqCwCertificDlg&)
{
    return RunCertificWindow(W, {});
}

// Modeless windows belong to the navigator: their parent is g_pDlgWnd.
template <CertificWindow W>
int RunModeless(CMqCwCertificDlg&)
{
    return RunCertificWindow(W, {g_pDlgWnd});
}

int RunExit(CMqCwCertificDlg& dlg)
{
    dlg.UpdateData(TRUE);
    dlg.EndDialog(IDOK);
    return IDOK;
}

// One command of the navigator. nRight 0: no right check. bCategories: the
// account set must have voucher categories before the window opens.
struct CNavCommand
{
    UINT nCommand;
    void (Dlg::*handler)();
    int nRight;
    bool bCategories;
    int (*run)(CMqCwCertificDlg&);
};

const CNavCommand kCommands[] = {
    {Dlg::ID_MAKEODD, &Dlg::OnMxCertificMakeOdd, 48, true, &RunEntry},
    {Dlg::ID_EXAMIN, &Dlg::OnMxCertificExamin, 49, true, &RunModal<CertificWindow::Audit>},
    {Dlg::ID_RECORD, &Dlg::OnMxCertificRecord, 51, true, &RunModal<CertificWindow::Record>},
    {Dlg::ID_GATHER, &Dlg::OnMxCertificGather, 50, true, &RunModeless<CertificWindow::Gather>},
    {Dlg::ID_INQUIRY, &Dlg::OnMxCertificInquiry, 54, true, &RunModeless<CertificWindow::Inquiry>},
    {Dlg::ID_PRINT, &Dlg::OnMxCertificPrint, 53, true, &RunModal<CertificWindow::Print>},
    {Dlg::ID_CERTIFIC, &Dlg::OnMxCertificCertific, 55, true, &RunModal<CertificWindow::Frequent>},
    {Dlg::ID_CONDENSE, &Dlg::OnMxCertificCondense, 56, false, &RunCondense},
    {Dlg::ID_EXIT, &Dlg::OnMxCertificExit, 0, false, &RunExit},
};

const CNavCommand* FindCommand(UINT nCommand)
{
    for (const CNavCommand& c : kCommands)
        if (c.nCommand == nCommand)
            return &c;
    return nullptr;
}

// The images in the order they are inserted: command, place, size, picture.
struct CNavImage
{
    UINT nCommand;
    int x, y, cx, cy;
    WORD nBitmap;
};

const CNavImage kImages[] = {
    {Dlg::ID_MAKEODD, 83, 56, 137, 30, 1314},
    {Dlg::ID_EXAMIN, 83, 86, 137, 30, 1315},
    {Dlg::ID_RECORD, 83, 116, 137, 31, 1316},
    {Dlg::ID_GATHER, 83, 147, 137, 30, 1338},
    {Dlg::ID_INQUIRY, 263, 185, 139, 35, 1339},
    {Dlg::ID_PRINT, 263, 220, 139, 29, 1340},
    {Dlg::ID_CERTIFIC, 263, 249, 139, 31, 1341},
    {Dlg::ID_CONDENSE, 263, 280, 139, 34, 1342},
    {Dlg::ID_EXIT, 482, 288, 80, 36, 1308},
};

// The template of this module: other modules have a navigator on 1170 too,
// so the dialog is built on this one directly, not looked up by id.
const DLGTEMPLATEDATA& Template()
{
    static const DLGTEMPLATEDATA t = [] {
        DLGTEMPLATEDATA d;
        d.nID = Dlg::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 400;
        d.cy = 230;
        d.lpszCaption = "凭证管理";
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return d;
    }();
    return t;
}

// The background tiled by the dialog's brush: made once per process from
// its own copy of the picture and kept until the process ends.
CBrush* PatternBrush()
{
    static CBrush* brush = [] {
        auto* b = new CBrush;
        HMODULE hBase = ::GetModuleHandle("MxBase.dll");
        if (HBITMAP h = hBase ? mx::ui::LoadBitmapResource(hBase, Dlg::kBackground) : nullptr) {
            CBitmap picture;
            picture.Attach(h);
            b->CreatePatternBrush(&picture);
        }
        return b;
    }();
    return brush;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMqCwCertificDlg, CImgDlg)
ON_WM_CTLCOLOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_HELPINFO()
ON_COMMAND(CMqCwCertificDlg::ID_MAKEODD, OnMxCertificMakeOdd)
ON_COMMAND(CMqCwCertificDlg::ID_EXAMIN, OnMxCertificExamin)
ON_COMMAND(CMqCwCertificDlg::ID_INQUIRY, OnMxCertificInquiry)
ON_COMMAND(CMqCwCertificDlg::ID_EXIT, OnMxCertificExit)
ON_COMMAND(CMqCwCertificDlg::ID_RECORD, OnMxCertificRecord)
ON_COMMAND(CMqCwCertificDlg::ID_GATHER, OnMxCertificGather)
ON_COMMAND(CMqCwCertificDlg::ID_PRINT, OnMxCertificPrint)
ON_COMMAND(CMqCwCertificDlg::ID_CERTIFIC, OnMxCertificCertific)
ON_COMMAND(CMqCwCertificDlg::ID_CONDENSE, OnMxCertificCondense)
END_MESSAGE_MAP()

CMqCwCertificDlg::CMqCwCertificDlg(CWnd* pParent) : CImgDlg(IDD, pParent), CProcess(this)
{
    InitModalIndirect(&Template(), pParent);
    g_pDlgWnd = this;
}

CMqCwCertificDlg::~CMqCwCertificDlg()
{
    if (m_hBackground)
        ::DeleteObject(m_hBackground);
    if (g_pDlgWnd == this)
        g_pDlgWnd = nullptr;
}

void CMqCwCertificDlg::DoDataExchange(CDataExchange* pDX) { CImgDlg::DoDataExchange(pDX); }
BOOL CMqCwCertificDlg::PreTranslateMessage(MSG* pMsg) { return CDialog::PreTranslateMessage(pMsg); }

BOOL CMqCwCertificDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (HMODULE hBase = ::GetModuleHandle("MxBase.dll"))
        m_hBackground = mx::ui::LoadBitmapResource(hBase, kBackground);
    BITMAP bm{};
    if (m_hBackground)
        ::GetObject(m_hBackground, sizeof bm, &bm);
    SetWindowPos(nullptr, 0, 0, bm.bmWidth + 6, bm.bmHeight + 15, SWP_NOZORDER);
    SetWindowText("凭证管理");
    CenterWindow();
    InitCertificWnd();
    return TRUE;
}

void CMqCwCertificDlg::InitCertificWnd()
{
    for (const CNavImage& i : kImages) {
        char empty[] = "";
        _RCII r{i.nCommand, i.x, i.y, i.cx, i.cy, 1, empty, i.nBitmap, 6};
        InsertCmdImage(&r);
    }
}

void CMqCwCertificDlg::RunCommand(UINT nCommand)
{
    const CNavCommand* c = FindCommand(nCommand);
    if (!c)
        return;
    if (c->nRight == 0) {
        c->run(*this);
        return;
    }
    // The check lives through the command: its end closes the usage record.
    CCheckAuth auth(c->nRight, 1, nullptr);
    if (!static_cast<int>(auth))
        return;
    if (c->bCategories) {
        if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
            return;
        _SignInfo** rows = nullptr;
        LONG n = 0;
        if (g_pDB->Sign_GetInfo(rows, n, "") != 0 || n <= 0) {
            g_pDB->Sign_ReleaseAllBuffer();
            AfxMessageBox(kNoCategories, MB_OK);
            return;
        }
    }
    c->run(*this);
    if (c->bCategories)
        g_pDB->Sign_ReleaseAllBuffer();
}

void CMqCwCertificDlg::OnMxCertificMakeOdd() { RunCommand(ID_MAKEODD); }
void CMqCwCertificDlg::OnMxCertificExamin() { RunCommand(ID_EXAMIN); }
void CMqCwCertificDlg::OnMxCertificInquiry() { RunCommand(ID_INQUIRY); }
void CMqCwCertificDlg::OnMxCertificExit() { RunCommand(ID_EXIT); }
void CMqCwCertificDlg::OnMxCertificRecord() { RunCommand(ID_RECORD); }
void CMqCwCertificDlg::OnMxCertificGather() { RunCommand(ID_GATHER); }
void CMqCwCertificDlg::OnMxCertificPrint() { RunCommand(ID_PRINT); }
void CMqCwCertificDlg::OnMxCertificCertific() { RunCommand(ID_CERTIFIC); }
void CMqCwCertificDlg::OnMxCertificCondense() { RunCommand(ID_CONDENSE); }

// Enter only pulls the data, Escape only pushes it: neither closes.
void CMqCwCertificDlg::OnOK() { UpdateData(TRUE); }
void CMqCwCertificDlg::OnCancel() { UpdateData(FALSE); }

LRESULT CMqCwCertificDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        EndDialog(IDCANCEL);
        return 0;
    }
    return CImgDlg::WindowProc(message, wParam, lParam);
}

void CMqCwCertificDlg::PostNcDestroy()
{
    if (!DoPostNcDestroy(this))
        CImgDlg::PostNcDestroy();
}

// The dialog's own background is the tiled picture.
HBRUSH CMqCwCertificDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_DLG)
        if (CBrush* b = PatternBrush(); b->m_hObject)
            return static_cast<HBRUSH>(*b);
    return ProcessCtlColor(pDC, pWnd, nCtlColor, nullptr);
}

void CMqCwCertificDlg::OnMouseMove(UINT nFlags, CPoint point) { CImgDlg::OnMouseMove(nFlags, point); }
void CMqCwCertificDlg::OnLButtonDown(UINT nFlags, CPoint point) { CImgDlg::OnLButtonDown(nFlags, point); }
void CMqCwCertificDlg::OnLButtonUp(UINT, CPoint) { Default(); }

BOOL CMqCwCertificDlg::OnHelpInfo(HELPINFO*)
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpContext, HELP_CONTEXT);
    else
        ::WinHelp(m_hWnd, nullptr, HELP_CONTEXT, kHelpContext);
    return TRUE;
}

MX_EXTERN_C INT_PTR MxRunCertificNavigator()
{
    CMqCwCertificDlg dlg(nullptr);
    return dlg.DoModal();
}
