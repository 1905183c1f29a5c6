// The programs' start mode, quit code, main window's close and end.
#include "ModuleProgram.h"

#include <cstring>

#include "MxProcess.h"
#include "MxbaseGlobals.h"

namespace {

constexpr DWORD kModeBytes = 261;

}  // namespace

const char* CModuleProgram::StartMode(const char* lpszValue) const
{
    return lpszValue && std::strcmp(lpszValue, m_pModes->pszConsoleValue) == 0 ? m_pModes->pszConsole
                                                                               : m_pModes->pszSingle;
}

bool CModuleProgram::HandedOver() const
{
    char mode[kModeBytes] = {};
    const DWORD n = ::GetEnvironmentVariable(m_pModes->pszVariable, mode, kModeBytes);
    return n > 0 && n < kModeBytes && std::strcmp(mode, m_pModes->pszConsoleValue) == 0;
}

void CModuleProgram::TakeStartMode() const { g_lpArgument = HandedOver() ? m_pModes->pszConsole : m_pModes->pszSingle; }

void CModuleProgram::PostQuit(int nCode)
{
    m_nQuitCode = nCode;
    ::PostQuitMessage(nCode);
}

int CModuleProgram::End() const
{
    delete g_pGlobals;
    g_pGlobals = nullptr;
    return m_nQuitCode < 0 ? 0 : m_nQuitCode;
}

CModuleMainDlg::CModuleMainDlg(UINT nIDTemplate, CWnd* pParent, UINT nIDClose, UINT nIDMin)
    : CPictureDesktop(nIDTemplate, pParent), m_nIDClose(nIDClose), m_nIDMin(nIDMin)
{
}

LRESULT CModuleMainDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DISPLAYCHANGE:
        OnDisplaySizeChanged();
        OnDisplayChanged();
        break;
    case WM_SYSCOMMAND:
        if (OnDesktopSysCommand(static_cast<UINT>(wParam & 0xFFF0)))
            return 0;
        break;
    default: break;
    }
    return CPictureDesktop::WindowProc(message, wParam, lParam);
}

BOOL CModuleMainDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // Notifications of controls other than the two corner pictures' clicks.
    if (lParam && nID != m_nIDClose && nID != m_nIDMin)
        return CPictureDesktop::OnCommand(wParam, lParam);
    BeginBusy();
    BOOL handled = TRUE;
    if (!OnMainCommand(nID)) {
        if (nID == m_nIDClose)
            EndDialog(IDCANCEL);
        else if (nID == m_nIDMin)
            SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        else
            handled = CPictureDesktop::OnCommand(wParam, lParam);
    }
    EndBusy();
    return handled;
}

void CModuleMainDlg::RequestClose()
{
    m_bCloseRequested = TRUE;
    CloseIfRequested();
}

void CModuleMainDlg::EndBusy()
{
    --m_nBusy;
    CloseIfRequested();
}

void CModuleMainDlg::CloseIfRequested()
{
    if (m_bCloseRequested && m_nBusy == 0 && GetSafeHwnd())
        EndDialog(IDCANCEL);
}
