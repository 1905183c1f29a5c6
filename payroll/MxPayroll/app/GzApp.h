// CGzApp, the payroll program's application object: it sets up the process
// state, opens the settings database, logs the operator in (its own login
// dialog, or the session the launcher hands over), registers the payroll
// module session and runs the main window modally. Its message filter
// serves the keys F2 to F5 and the shared print, preview, output, close,
// help and about commands of every payroll window.
#pragma once

#include <memory>

#include "CString.h"
#include "MxWinTypes.h"
#include "WinApp.h"

class CGzCalendarDlg;
class CGzDialog;
class CGzParamInfoDlg;
class CGlobals;

// The launcher's value of "WAGENVER".
#define GZ_MODE_VARIABLE "WAGENVER"
#define GZ_CONSOLE_VALUE "____ERPCONSOLE"

// The shared commands of the payroll windows.
enum : UINT {
    ID_GZ_PREVIEW = 32776,
    ID_GZ_PRINT = 57607,
    ID_GZ_OUTPUT = 32777,
    ID_GZ_CLOSE = 32778,
    ID_GZ_HELP = 32882,
    ID_GZ_HELPINDEX = 32883,
    ID_GZ_ABOUT = 32884,
    ID_GZ_REFRESH = 40014,
};

// The application name: the edition's version name + "工资系统" (259 bytes).
CString GzAppTitle();

class CGzApp : public CWinApp
{
public:
    CGzApp();
    ~CGzApp() override;

    // The start-up; always FALSE (the program lives in the main window).
    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // HELP_KEY with the active window's title as keyword, whatever asked.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

    // F2: the parameter window when a wage set is open in an open month.
    void ShowParamInfo();
    // F4: the calendar at (0, 0).
    void ShowCalendar();
    // F3: the desktop calculator (the one still running is left as it is).
    void RunCalculator();

    CGzParamInfoDlg* ParamInfo() const { return m_pParamInfo.get(); }
    CGzCalendarDlg* Calendar() const { return m_pCalendar.get(); }

private:
    BOOL StartUp();
    BOOL HandOver();
    BOOL OwnLogin();

    std::unique_ptr<CGzParamInfoDlg> m_pParamInfo;
    std::unique_ptr<CGzCalendarDlg> m_pCalendar;
    BOOL m_bOwnBaseGlobals = FALSE;
};

// The shared command nID of a payroll window (print, preview, output, close,
// help, index, about); TRUE when it was one of them.
BOOL GzRunSharedCommand(CGzDialog* pWnd, UINT nID);
