// CReportApp, the report program's application object: the single-instance
// guard, the settings file "Report.ini" in the user's own state folder and its
// reads and writes, the document template, the main window, the refusal to
// run without the shell's switch, the About box, help, the tip of the day.
#pragma once

#include "CString.h"
#include "Dialog.h"
#include "DocView.h"
#include "WinApp.h"

// The command line of the shell's start: "-Corvenda" or "/Corvenda", exactly
// in that letter case, is the shell's switch and goes no further.
class CReportCommandLineInfo : public CCommandLineInfo
{
public:
    BOOL m_bFromShell = FALSE;
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;
};

class CReportAboutDlg : public CDialog
{
public:
    CReportAboutDlg() : CDialog(100u) {}
    BOOL OnInitDialog() override;
};

class CReportApp : public CWinApp
{
public:
    CReportApp();
    ~CReportApp() override;

    // The name of the one-copy mutex; tests that run side by side give each
    // run a name of its own.
    static const char*& MutexName()
    {
        static const char* name = "MxReport";
        return name;
    }
    // Another copy ran: this one raised it (when its title is the
    // application's) and ended at once.
    BOOL m_bLaterCopy = FALSE;

    BOOL InitInstance() override;
    int ExitInstance() override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

    // The settings file, found whatever the letter case of its name.
    int GetIniInt(LPCSTR lpszSection, LPCSTR lpszKey, int nDefault) const;
    CString GetIniString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault) const;
    BOOL WriteIniInt(LPCSTR lpszSection, LPCSTR lpszKey, int nValue) const;
    BOOL WriteIniString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) const;

    // The program root: the folder above the program's folder.
    static CString RootFolder();
    // The settings file: the user's own "Report.ini" (MxReportIniPath, its case
    // on disk), whatever the root.
    static CString IniPathOf(const CString& strRoot);

    CString m_strIniPath;
    BOOL m_bOnLine = FALSE;
    CString m_strZwName;
    CReportCommandLineInfo m_cmdInfo;

    void OnAppAbout();
    void OnTipOfDay();
    void OnHelp();
    void OnNew() { OnFileNew(); }
    void OnOpen() { OnFileOpen(); }
    void OnPrintSetup() { OnFilePrintSetup(); }
    // 文件 → 退出: the main frame closes, as its close box closes it (each
    // modified report asks first).
    void OnAppExit();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bFirstCopy = FALSE;  // this object took the first copy's mutex
};

// The program's application object (the one of the program, or a test's).
CReportApp* ReportApp();

// The settings file through the application, or found directly without one.
int ReportIniInt(LPCSTR lpszSection, LPCSTR lpszKey, int nDefault);
CString ReportIniString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault = "");
BOOL WriteReportIniInt(LPCSTR lpszSection, LPCSTR lpszKey, int nValue);
BOOL WriteReportIniString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue);

// The report program's windows, templates and texts, registered once.
void RegisterReportResources();
