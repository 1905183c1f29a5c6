// The books navigator: template 1170 of this module, the command table
// (command, rights, message mode, the book it runs) and the common steps
// each row goes through; the books themselves are found through the
// book-window registry, so a book not built yet does nothing.
#include "MqCwDebtNoteDlg.h"

#include <optional>

#include "BookWindows.h"
#include "CheckAuth.h"
#include "Help.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"
#include "WinApp.h"

namespace {

using Dlg = CMqCwDebtNoteDlg;

constexpr char kCaption[] = "翎澈财务软件";
constexpr char kNoBrowseRight[] = "你没有[%s]的浏览权限\n   请与财务主管联系!";

// How a row checks its rights: none; one right with the base module's
// refusal message; two rights checked silently, refused with the
// navigator's own message naming the book.
enum class Rights { None,
                    One,
                    BothSilent };

// One command of the navigator. nRight2 and pszBook only for BothSilent.
// bModeless: the book opens under the navigator (g_pDlgWnd); modal ones
// run with no parent. bExit: the row closes the navigator instead.
struct CNavCommand
{
    UINT nCommand;
    Rights rights;
    int nRight;
    int nRight2;
    const char* pszBook;
    BookWindow window;
    bool bModeless;
    bool bExit;
};

const CNavCommand kCommands[] = {
    {Dlg::ID_OVERALL, Rights::One, 65, 0, nullptr, BookWindow::OverAll, true, false},
    {Dlg::ID_LEFTITEM, Rights::One, 65, 0, nullptr, BookWindow::LeftItem, true, false},
    {Dlg::ID_DETAIL, Rights::One, 67, 0, nullptr, BookWindow::Detail, true, false},
    {Dlg::ID_SQUENCE, Rights::One, 74, 0, nullptr, BookWindow::Squence, true, false},
    {Dlg::ID_MULTICOL, Rights::BothSilent, 69, 70, "多栏帐", BookWindow::MultiCol, false, false},
    // The cash-flow table shows the balance table's figures: its right.
    {Dlg::ID_IOCASH, Rights::One, 65, 0, nullptr, BookWindow::IoCash, true, false},
    {Dlg::ID_DAILY, Rights::One, 71, 0, nullptr, BookWindow::Daily, true, false},
    {Dlg::ID_REPORTS, Rights::One, 73, 0, nullptr, BookWindow::Reports, true, false},
    {Dlg::ID_PRINTS, Rights::One, 73, 0, nullptr, BookWindow::Prints, false, false},
    {Dlg::ID_EXIT, Rights::None, 0, 0, nullptr, BookWindow::OverAll, false, true},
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
    {Dlg::ID_OVERALL, 84, 82, 140, 30, 1330},
    {Dlg::ID_LEFTITEM, 84, 112, 140, 30, 1331},
    {Dlg::ID_DETAIL, 84, 142, 140, 31, 1332},
    {Dlg::ID_SQUENCE, 84, 173, 140, 30, 1333},
    {Dlg::ID_MULTICOL, 84, 203, 140, 31, 1334},
    {Dlg::ID_IOCASH, 84, 234, 140, 32, 242},
    {Dlg::ID_DAILY, 262, 195, 139, 40, 1335},
    {Dlg::ID_REPORTS, 262, 235, 139, 32, 1336},
    {Dlg::ID_PRINTS, 262, 267, 139, 35, 1337},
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
        d.cy = 250;
        d.lpszCaption = "帐簿管理";
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return d;
    }();
    return t;
}

HBITMAP LoadBackground()
{
    HMODULE hBase = ::GetModuleHandle("MxBase.dll");
    return hBase ? mx::ui::LoadBitmapResource(hBase, Dlg::kBackground) : nullptr;
}

// The dialog's background brush: made once per process from its own copy
// of the picture and kept until the process ends.
CBrush* PatternBrush()
{
    static CBrush* brush = [] {
        auto* b = new CBrush;
        if (HBITMAP h = LoadBackground()) {
            CBitmap picture;
            picture.Attach(h);
            b->CreatePatternBrush(&picture);
        }
        return b;
    }();
    return brush;
}

// The rights of a row; false when refused (after the message). The checks
// live in checks through the command: their end closes the usage records.
bool Granted(const CNavCommand& c, HWND hOwner, std::optional<CCheckAuth> (&checks)[2])
{
    switch (c.rights) {
    case Rights::None: return true;
    case Rights::One: return static_cast<int>(checks[0].emplace(c.nRight, 1, nullptr)) != 0;
    case Rights::BothSilent: {
        const bool ok = static_cast<int>(checks[0].emplace(c.nRight, 0, nullptr)) != 0 &&
                        static_cast<int>(checks[1].emplace(c.nRight2, 0, nullptr)) != 0;
        if (!ok) {
            CString text;
            text.Format(kNoBrowseRight, c.pszBook);
            ::MessageBox(hOwner, text, kCaption, MB_OK | MB_ICONINFORMATION);
        }
        return ok;
    }
    }
    return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMqCwDebtNoteDlg, CImgDlg)
ON_WM_CTLCOLOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_HELPINFO()
ON_COMMAND(CMqCwDebtNoteDlg::ID_OVERALL, OnMxDebtNoteOverAll)
ON_COMMAND(CMqCwDebtNoteDlg::ID_LEFTITEM, OnMxDebtNoteLeftItem)
ON_COMMAND(CMqCwDebtNoteDlg::ID_DETAIL, OnMxDebtNoteDetail)
ON_COMMAND(CMqCwDebtNoteDlg::ID_SQUENCE, OnMxDebtNoteSquence)
ON_COMMAND(CMqCwDebtNoteDlg::ID_MULTICOL, OnMxDebtNoteMultiCol)
ON_COMMAND(CMqCwDebtNoteDlg::ID_IOCASH, OnMxDebtNoteIoCash)
ON_COMMAND(CMqCwDebtNoteDlg::ID_DAILY, OnMxDebtNoteDaily)
ON_COMMAND(CMqCwDebtNoteDlg::ID_REPORTS, OnMxDebtNoteReports)
ON_COMMAND(CMqCwDebtNoteDlg::ID_PRINTS, OnMxDebtNotePrints)
ON_COMMAND(CMqCwDebtNoteDlg::ID_EXIT, OnMxDebtNoteExit)
END_MESSAGE_MAP()

CMqCwDebtNoteDlg::CMqCwDebtNoteDlg(CWnd* pParent) : CImgDlg(IDD, pParent), CProcess(this)
{
    InitModalIndirect(&Template(), pParent);
    g_pDlgWnd = this;
}

CMqCwDebtNoteDlg::~CMqCwDebtNoteDlg()
{
    if (m_hBkBitmap)
        ::DeleteObject(m_hBkBitmap);
    if (g_pDlgWnd == this)
        g_pDlgWnd = nullptr;
}

void CMqCwDebtNoteDlg::DoDataExchange(CDataExchange* pDX) { CImgDlg::DoDataExchange(pDX); }
BOOL CMqCwDebtNoteDlg::PreTranslateMessage(MSG* pMsg) { return CDialog::PreTranslateMessage(pMsg); }

BOOL CMqCwDebtNoteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hBkBitmap = LoadBackground();
    BITMAP bm{};
    if (m_hBkBitmap)
        ::GetObject(m_hBkBitmap, sizeof bm, &bm);
    SetWindowPos(nullptr, 0, 0, bm.bmWidth + 6, bm.bmHeight + 15, SWP_NOZORDER);
    SetWindowText("帐簿管理");
    CenterWindow();
    InitDebtNoteWnd();
    return TRUE;
}

void CMqCwDebtNoteDlg::InitDebtNoteWnd()
{
    for (const CNavImage& i : kImages) {
        char empty[] = "";
        _RCII r{i.nCommand, i.x, i.y, i.cx, i.cy, 1, empty, i.nBitmap, 6};
        InsertCmdImage(&r);
    }
}

void CMqCwDebtNoteDlg::RunCommand(UINT nCommand)
{
    const CNavCommand* c = FindCommand(nCommand);
    std::optional<CCheckAuth> checks[2];
    if (!c || !Granted(*c, m_hWnd, checks))
        return;
    if (c->bExit) {
        UpdateData(TRUE);
        EndDialog(IDOK);
        return;
    }
    CBookWindowCall call;
    call.pParent = c->bModeless ? g_pDlgWnd : nullptr;
    RunBookWindow(c->window, call);
}

void CMqCwDebtNoteDlg::OnMxDebtNoteOverAll() { RunCommand(ID_OVERALL); }
void CMqCwDebtNoteDlg::OnMxDebtNoteLeftItem() { RunCommand(ID_LEFTITEM); }
void CMqCwDebtNoteDlg::OnMxDebtNoteDetail() { RunCommand(ID_DETAIL); }
void CMqCwDebtNoteDlg::OnMxDebtNoteSquence() { RunCommand(ID_SQUENCE); }
void CMqCwDebtNoteDlg::OnMxDebtNoteMultiCol() { RunCommand(ID_MULTICOL); }
void CMqCwDebtNoteDlg::OnMxDebtNoteIoCash() { RunCommand(ID_IOCASH); }
void CMqCwDebtNoteDlg::OnMxDebtNoteDaily() { RunCommand(ID_DAILY); }
void CMqCwDebtNoteDlg::OnMxDebtNoteReports() { RunCommand(ID_REPORTS); }
void CMqCwDebtNoteDlg::OnMxDebtNotePrints() { RunCommand(ID_PRINTS); }
void CMqCwDebtNoteDlg::OnMxDebtNoteExit() { RunCommand(ID_EXIT); }

// Enter only pulls the data, Escape only pushes it: neither closes.
void CMqCwDebtNoteDlg::OnOK() { UpdateData(TRUE); }
void CMqCwDebtNoteDlg::OnCancel() { UpdateData(FALSE); }

LRESULT CMqCwDebtNoteDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        EndDialog(IDCANCEL);
        return 0;
    }
    return CImgDlg::WindowProc(message, wParam, lParam);
}

void CMqCwDebtNoteDlg::PostNcDestroy()
{
    if (!DoPostNcDestroy(this))
        CImgDlg::PostNcDestroy();
}

HBRUSH CMqCwDebtNoteDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_DLG)
        if (CBrush* b = PatternBrush(); b->m_hObject)
            return static_cast<HBRUSH>(*b);
    return ProcessCtlColor(pDC, pWnd, nCtlColor, nullptr);
}

void CMqCwDebtNoteDlg::OnMouseMove(UINT nFlags, CPoint point) { CImgDlg::OnMouseMove(nFlags, point); }
void CMqCwDebtNoteDlg::OnLButtonDown(UINT nFlags, CPoint point) { CImgDlg::OnLButtonDown(nFlags, point); }
void CMqCwDebtNoteDlg::OnLButtonUp(UINT, CPoint) { Default(); }

BOOL CMqCwDebtNoteDlg::OnHelpInfo(HELPINFO*)
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpContext, HELP_CONTEXT);
    else
        ::WinHelp(m_hWnd, nullptr, HELP_CONTEXT, kHelpContext);
    return TRUE;
}

MX_EXTERN_C INT_PTR MxRunDebtNoteNavigator()
{
    CMqCwDebtNoteDlg dlg(nullptr);
    return dlg.DoModal();
}
