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

void CModuleProgram::TakeStartMode() const
{
    char mode[kModeBytes] = {};
    const DWORD n = ::GetEnvironmentVariable(m_pModes->pszVariable, mode, kModeBytes);
    g_lpArgument = StartMode(n > 0 && n < kModeBytes ? mode : nullptr);
}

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
