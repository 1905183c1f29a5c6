// The progress window: template 1054, animation 131 played while the window
// exists.
#include "GeneralDialog.h"

#include "DialogResourcesInt.h"
#include "MxbaseRes.h"

namespace {
GeneralDialogWatch g_watch;
}

GeneralDialogWatch SetGeneralDialogWatch(GeneralDialogWatch watch)
{
    GeneralDialogWatch before = std::move(g_watch);
    g_watch = std::move(watch);
    return before;
}

CGeneralDialog::CGeneralDialog(CWnd* pParent) : CDialog(IDD_GENERAL, pParent) { mxbase::EnsureDialogResources(); }

CGeneralDialog::~CGeneralDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

void CGeneralDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GENERAL_PROGRESS, m_ctrlProgress);
    DDX_Control(pDX, IDC_GENERAL_TEXT, m_ctrlText);
    DDX_Control(pDX, IDC_GENERAL_ANIMATE, m_ctrlAnimate);
    DDX_Text(pDX, IDC_GENERAL_TEXT, m_strText);
}

BOOL CGeneralDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ctrlAnimate.Open(IDR_AVI_WAIT, mxbase::EnsureDialogResources());
    m_ctrlAnimate.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1));
    return TRUE;
}

LRESULT CGeneralDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY && m_ctrlAnimate.m_hWnd) {
        m_ctrlAnimate.Stop();
        m_ctrlAnimate.Close();
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CGeneralDialog::PumpMessage(int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        MSG msg;
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

void CGeneralDialog::Begin(CWnd* pParent, int bShowProgress)
{
    m_pParent = pParent;
    if (!m_hWnd && !Create(IDD_GENERAL, pParent))
        return;
    PumpMessage(5);
    ShowWindow(SW_SHOW);
    PumpMessage(5);
    CenterWindow(pParent);
    PumpMessage(5);
    ShowProgress(bShowProgress);
}

void CGeneralDialog::SetTextGeneral(const char* pszText, DWORD dwValue)
{
    m_strText = pszText ? pszText : "";
    m_dwValue = dwValue;
    if (m_hWnd)
        SetDlgItemText(IDC_GENERAL_TEXT, m_strText);
    if (g_watch)
        g_watch(*this, m_strText);
    PumpMessage(5);
}

void CGeneralDialog::ShowProgress(int bShow)
{
    if (m_ctrlProgress.m_hWnd)
        m_ctrlProgress.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    PumpMessage(5);
}

void CGeneralDialog::SetRange(int nLower, int nUpper)
{
    if (m_ctrlProgress.m_hWnd)
        m_ctrlProgress.SetRange(static_cast<short>(nLower), static_cast<short>(nUpper));
    PumpMessage(5);
}

void CGeneralDialog::SetPos(int nPos)
{
    if (m_ctrlProgress.m_hWnd)
        m_ctrlProgress.SetPos(nPos);
    PumpMessage(5);
}

void CGeneralDialog::End()
{
    if (m_hWnd) {
        EndDialog(IDOK);
        DestroyWindow();
    }
    if (m_pParent && m_pParent->m_hWnd)
        m_pParent->SetFocus();
}

CFillProgress::CFillProgress(CWnd* pWnd, const char* pszText, BOOL bShowBar)
{
    CWnd* focus = CWnd::GetFocus();
    m_box.Begin(focus ? focus : pWnd, bShowBar);
    if (pWnd && pWnd->m_hWnd) {
        m_hCapture = pWnd->m_hWnd;
        ::SetCapture(m_hCapture);
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    m_box.SetTextGeneral(pszText, 0);
}

CFillProgress::~CFillProgress()
{
    m_box.End();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (m_hCapture && ::GetCapture() == m_hCapture)
        ::ReleaseCapture();
}

void CFillProgress::Step(const char* pszText) { m_box.SetTextGeneral(pszText, 0); }
