// CWinApp, the framework's application object: one per program, with its
// name (the caption of its message boxes), its help file and its main
// window; AfxWinMain runs its initialisation, its message loop and its exit.
#pragma once

#include "CString.h"
#include "Wnd.h"

class MX_API CWinApp : public CCmdTarget
{
public:
    // The application's name; empty: the program's file name without ".exe".
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // TRUE: Run the message loop; FALSE: the program ends (ExitInstance runs).
    virtual BOOL InitInstance();
    // The message loop while the main window exists (none: returns at once).
    virtual int Run();
    // Runs in every case at the end; its answer is the program's exit code.
    virtual int ExitInstance();
    // Help requests of the application's windows: the help window as
    // ::WinHelp shows it, with the application's help file.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // Every queued message of the thread before its window sees it, in every
    // modal loop; TRUE consumes it. The base offers it to the target window
    // and its parents (AfxWalkPreTranslateTree).
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Changes the name (and the message-box caption) after construction.
    void SetAppName(LPCTSTR lpszAppName);

    LPCTSTR m_pszAppName = nullptr;  // points into m_strAppName
    CString m_strHelpFilePath;
    CWnd* m_pMainWnd = nullptr;  // the window Run waits for (AfxGetMainWnd is the layer's own)
    int m_nExitCode = 0;         // what ExitInstance answers by default

private:
    CString m_strAppName;
};

// The application object of the process (the last constructed), or null.
MX_API CWinApp* AfxGetApp();
// The program's life: the window layer, InitInstance, Run when it said TRUE,
// then ExitInstance, whose answer is returned.
MX_API int AfxWinMain(CWinApp& app, int argc, char** argv);
