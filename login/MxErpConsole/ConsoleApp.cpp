// The launcher's start-up and end: login, registration of module 0, the
// account-set manager, the desktop; and the removal of the session row.
#include "ConsoleApp.h"

#include "ConsoleDlg.h"
#include "ConsoleResource.h"
#include "MxMessageBox.h"
#include "MxProcess.h"
#include "OleDateTime.h"

CConsoleApp::CConsoleApp() : CWinApp(MxGetVerName()) {}

CConsoleApp::~CConsoleApp() { delete m_pDB; }

CSQLDB* CConsoleApp::SettingsConnection()
{
    char* name = m_pDBInfo->szName;
    return m_pDB->GetSpecSQLDB(name);
}

CString CConsoleApp::HandOverToken()
{
    CString token;
    if (m_pDB && m_pDBInfo)
        MxLoginHandOver(SettingsConnection(), token);
    return token;
}

void CConsoleApp::StartReport()
{
    if (!m_pDB || !m_pDBInfo)
        return;
    switch (MxReportHandOver(SettingsConnection(), nullptr, m_RegInfo, MxReportIniPath())) {
    case MXRPT_OK: break;
    // The right's refusal in the words of every other command's.
    case MXRPT_E_NORIGHT: AfxMessageBox("你没有[编制报表]的权限.\n   请与财务主管联系.", MB_OK | MB_ICONINFORMATION); return;
    case MXRPT_E_YEAR: AfxMessageBox("不能读取本帐套本年度的数据，报表不能启动。", MB_OK | MB_ICONSTOP); return;
    case MXRPT_E_WRITE: AfxMessageBox("不能写入报表的设置文件，报表不能启动。", MB_OK | MB_ICONSTOP); return;
    default: AfxMessageBox("不能读取操作员的权限或帐套信息，报表不能启动。", MB_OK | MB_ICONSTOP); return;
    }
    ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, HandOverToken());
    // The start is not checked, as no other program's start is.
    mx::StartDetached("Report.exe", {CString("-Corvenda")});
}

BOOL CConsoleApp::InitInstance()
{
    m_strHelpFilePath = MxGetHelpFileName();
    // Only a completed login goes on; a login that could not even be shown
    // ends the program as a cancelled one does.
    if (MxDlgLogin(m_RegInfo) != IDOK)
        return FALSE;
    m_RegInfo.lModulId = 0;
    m_RegInfo.dtRegTime = COleDateTime::GetCurrentTime().m_dt;

    m_pDB = new CMqCwDB;
    if (!m_pDB->DBNetOpen(m_pDBInfo, GetMqzwSetName(), GetProductKey())) {
        AfxMessageBox("发生不可预料的错误!");
        delete m_pDB;
        m_pDB = nullptr;
        return FALSE;
    }
    m_pDB->DBSelect(m_pDBInfo);
    m_nRegisterResult = static_cast<int>(MxRegisterModule(SettingsConnection(), m_RegInfo));
    if (m_nRegisterResult != MXREG_OK) {
        AfxMessageBox(m_nRegisterResult == MXREG_E_NORIGHT ? "你没有进入此模块的权限\n，请和帐套主管联系！" : "注册模块信息失败！");
        return FALSE;
    }
    // The account-set manager is not started here: its administrator login
    // would stand in every clerk's way; the desktop's 系统管理 starts it.

    CConsoleDlg dlg;
    dlg.m_sMachine = m_RegInfo.sMachine;
    m_pMainWnd = &dlg;
    AfxSetMainWnd(&dlg);
    dlg.DoModal();
    AfxSetMainWnd(nullptr);
    m_pMainWnd = nullptr;
    return FALSE;
}

int CConsoleApp::ExitInstance()
{
    if (m_pDB) {
        m_pDB->DBSelect(m_pDBInfo);
        UnMxRegisterModule(SettingsConnection(), m_RegInfo);
        m_pDB->DBClose(m_pDBInfo);
        delete m_pDB;
        m_pDB = nullptr;
        m_pDBInfo = nullptr;
    }
    return CWinApp::ExitInstance();
}

void CConsoleApp::WinHelp(DWORD_PTR dwData, UINT nCmd) { CWinApp::WinHelp(dwData + CONSOLE_HELP_BASE, nCmd); }
