// The report program's start, its settings file and its help.
#include "ReportApp.h"

#include <cstdlib>

#include "FirstCopy.h"
#include "FrameWnd.h"
#include "MainFrame.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "ReportDoc.h"
#include "ReportLogin.h"
#include "ReportResource.h"
#include "ReportView.h"
#include "SheetFuncs.h"
#include "TipDlg.h"

namespace {

// Help contexts of the report program lie this much above the dialogs' ones.
constexpr DWORD kReportHelpBase = 0x500000;

}  // namespace

void CReportCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag && CString(pszParam) == "Corvenda") {
        m_bFromShell = TRUE;
        ParseLast(bLast);
        return;
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

BOOL CReportAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText("翎澈财务软件");
    return TRUE;
}

BEGIN_MESSAGE_MAP(CReportApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_TIP_OF_DAY, OnTipOfDay)
ON_COMMAND(ID_HELP_TOPICS, OnHelp)
ON_COMMAND(ID_HELP, OnHelp)
ON_COMMAND(ID_FILE_NEW, OnNew)
ON_COMMAND(ID_FILE_OPEN, OnOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnPrintSetup)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

void CReportApp::OnAppExit()
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_CLOSE);
}

CReportApp::CReportApp() : CWinApp("翎澈报表系统") {}

// The first copy answers later ones until its application object goes.
CReportApp::~CReportApp()
{
    if (m_bFirstCopy)
        mx::ui::ReleaseFirstCopy();
}

CReportApp* ReportApp() { return dynamic_cast<CReportApp*>(AfxGetApp()); }

namespace {
CString IniPath()
{
    CReportApp* app = ReportApp();
    return app && !app->m_strIniPath.IsEmpty() ? app->m_strIniPath : sheetfuncs::ReportIniPath();
}
}  // namespace

int ReportIniInt(LPCSTR lpszSection, LPCSTR lpszKey, int nDefault)
{
    return static_cast<int>(::GetPrivateProfileInt(lpszSection, lpszKey, nDefault, IniPath()));
}

CString ReportIniString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault)
{
    char buf[260] = {};
    ::GetPrivateProfileString(lpszSection, lpszKey, lpszDefault ? lpszDefault : "", buf, sizeof buf, IniPath());
    return CString(buf);
}

BOOL WriteReportIniInt(LPCSTR lpszSection, LPCSTR lpszKey, int nValue)
{
    CString v;
    v.Format("%d", nValue);
    return WriteReportIniString(lpszSection, lpszKey, v);
}

BOOL WriteReportIniString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue)
{
    return ::WritePrivateProfileString(lpszSection, lpszKey, lpszValue, IniPath());
}

CString CReportApp::RootFolder() { return mx::InstallFolder(); }

CString CReportApp::IniPathOf(const CString&) { return sheetfuncs::ReportIniPath(); }

int CReportApp::GetIniInt(LPCSTR lpszSection, LPCSTR lpszKey, int nDefault) const
{
    return ReportIniInt(lpszSection, lpszKey, nDefault);
}

CString CReportApp::GetIniString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault) const
{
    return ReportIniString(lpszSection, lpszKey, lpszDefault);
}

BOOL CReportApp::WriteIniInt(LPCSTR lpszSection, LPCSTR lpszKey, int nValue) const
{
    return WriteReportIniInt(lpszSection, lpszKey, nValue);
}

BOOL CReportApp::WriteIniString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) const
{
    return WriteReportIniString(lpszSection, lpszKey, lpszValue);
}

BOOL CReportApp::InitInstance()
{
    // One copy at a time: a later one brings the first to the front (when its
    // title is the application title) and ends without a window.
    if (mx::ui::TakeFirstCopy(MutexName(), m_pszAppName) != mx::ui::FIRSTCOPY_FIRST) {
        m_bLaterCopy = TRUE;
        return FALSE;
    }
    m_bFirstCopy = TRUE;
    RegisterReportResources();
    m_strIniPath = IniPathOf(RootFolder());
    m_strHelpFilePath = MxGetHelpFileName();
    // The recent files are kept in the settings file, beside the report's own keys.
    SetProfileName(m_strIniPath);
    LoadStdProfileSettings(4);

    // Only the networked system's settings with an account set open start it.
    m_bOnLine = GetIniInt("MxUfo", "OnLine", 0);
    if (!m_bOnLine)
        return FALSE;
    m_strZwName = GetIniString("MxUfo", "ZwName", "");
    if (m_strZwName.IsEmpty())
        return FALSE;

    AddDocTemplate(new CMultiDocTemplate(IDR_REPORTTYPE, RUNTIME_CLASS(CReportDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CReportView)));
    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        if (!frame->m_hWnd)
            delete frame;
        return FALSE;
    }
    m_pMainWnd = frame;
    auto refuse = [&]() {
        CloseAllDocuments(FALSE);
        if (::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        m_pMainWnd = nullptr;
        return FALSE;
    };

    ParseCommandLine(m_cmdInfo);
    if (!m_cmdInfo.m_bFromShell) {
        AfxMessageBox("报表模块不能单独运行!\n请到帐套中运行.", MB_OK | MB_ICONINFORMATION);
        return refuse();
    }
    // The login the shell handed over; a hand-over that cannot be taken ends quietly.
    if (!ReportTakeOverLogin())
        return refuse();

    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew)
        m_cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    if (!ProcessShellCommand(m_cmdInfo))
        return refuse();

    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->UpdateWindow();

    // A test's run: a template in the data state, written as a workbook, then the end.
    if (const char* autorun = std::getenv("REPORT_TEST_AUTORUN")) {
        m_nExitCode = ReportTestAutorun(autorun) ? 0 : 1;
        return refuse();
    }

    CCommandLineInfo plain;
    ParseCommandLine(plain);
    if (plain.m_bShowSplash) {
        CTipOfDayDlg tip;
        if (tip.m_bStartup)
            tip.DoModal();
    }
    frame->RemapMenuBar();
    return TRUE;
}

int CReportApp::ExitInstance() { return CWinApp::ExitInstance(); }

void CReportApp::WinHelp(DWORD_PTR dwData, UINT nCmd) { CWinApp::WinHelp(dwData + kReportHelpBase, nCmd); }

void CReportApp::OnAppAbout()
{
    CReportAboutDlg dlg;
    dlg.DoModal();
}

void CReportApp::OnTipOfDay()
{
    CTipOfDayDlg dlg;
    dlg.DoModal();
}

void CReportApp::OnHelp() { WinHelp(0x20000 + IDR_MAINFRAME, HELP_CONTEXT); }
