// The administrator's program: start-up and end.
#include "AccountSetManagerApp.h"

#include "AsmResource.h"
#include "FirstCopy.h"
#include "ManageLoginDlg.h"
#include "ManagerDb.h"
#include "ManagerMainDlg.h"
#include "MxERPLogin.h"
#include "MxError.h"
#include "MxSharedLock.h"

CAccountSetManagerApp::CAccountSetManagerApp() : CWinApp(MxGetVerName()) {}

CAccountSetManagerApp::~CAccountSetManagerApp() = default;

BOOL CAccountSetManagerApp::InitInstance()
{
    m_nStop = kRan;
    // One copy at a time: a later one raises the first copy's main window
    // (its title is the application title; the login's differs) and ends.
    if (mx::ui::TakeFirstCopy(MutexName(), m_pszAppName, &m_hMutex) != mx::ui::FIRSTCOPY_FIRST) {
        m_hMutex = nullptr;
        m_nStop = kSecondCopy;
        return FALSE;
    }
    if (!asmgr::OpenSettingsDatabases()) {
        m_nStop = kNoDatabase;
        return FALSE;
    }
    // A settings database of an older start lacks catalogue rows that later
    // modules brought; the gateway adds them, changing no existing row.
    CMqCwDB::NetCallDllFunc(GetProductKey(), "MxOperate", "MxDataOperate", "6;" + GetMqzwSetName());
    g_pCwDB->DBSelect(g_pSetDBInfo);
    m_strHelpFilePath = MxGetHelpFileName();
    CManageLoginDlg login;
    if (login.DoModal() != IDOK) {
        m_nStop = kLoginCancelled;
        return FALSE;
    }
    asmgr::SetRootPath();
    CManagerMainDlg dlg;
    m_pMainWnd = &dlg;
    AfxSetMainWnd(&dlg);
    dlg.DoModal();
    AfxSetMainWnd(nullptr);
    m_pMainWnd = nullptr;
    return FALSE;
}

int CAccountSetManagerApp::ExitInstance()
{
    asmgr::CloseSettingsDatabases();
    mx::ui::ReleaseFirstCopy();
    if (m_hMutex) {
        ::ReleaseMutex(m_hMutex);
        ::CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
    return CWinApp::ExitInstance();
}

void CAccountSetManagerApp::WinHelp(DWORD_PTR dwData, UINT nCmd) { CWinApp::WinHelp(dwData + MANAGER_HELP_BASE, nCmd); }
