// CConsoleDlg, the launcher's full-screen picture desktop: nine command
// images on a background picture; four start an application and hand the
// login over to it through the environment, 报表处理 the report program and
// 系统管理 the account-set manager, the others show the about dialog and the
// help, or close the desktop.
#pragma once

#include "ConsoleResource.h"
#include "PictureDesktop.h"

// One application the desktop starts: its command, its program (found in the
// program folder only) and the start-mode variable it reads.
struct ConsoleProgram
{
    UINT nCommand;
    const char* pszProgram;
    const char* pszModeVariable;
};

// The started applications, in command order; nullptr for another command.
MX_API const ConsoleProgram* FindConsoleProgram(UINT nCommand);

// The value the start-mode variable gets, and the variable with the machine
// tag of the launcher's session row.
#define CONSOLE_MODE_VALUE "____ERPCONSOLE"
#define CONSOLE_MACHINE_VARIABLE "sMachine_hInstance"

class MX_API CConsoleDlg : public CPictureDesktop
{
public:
    enum { IDD = IDD_CONSOLE };
    explicit CConsoleDlg(CWnd* pParent = nullptr);
    ~CConsoleDlg() override;

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Help of the desktop goes to the application (its help file and base).
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

    // The machine tag of the launcher's session, handed to started programs.
    CString m_sMachine;

protected:
    LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void OnConsoleCommand(UINT nID);
};
