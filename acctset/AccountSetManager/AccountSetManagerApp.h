// CAccountSetManagerApp, the administrator's program: one running copy per
// login session (display), the settings and model databases opened, the
// administrator login, then the main picture window until it closes; the
// databases close at the end, however the start-up ended. The command line changes nothing (the
// launcher's "-ErpConsole" included).
#pragma once

#include "WinApp.h"

class MX_API CAccountSetManagerApp : public CWinApp
{
public:
    CAccountSetManagerApp();
    ~CAccountSetManagerApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Every help request opens the help file with its context raised by
    // 0x300000.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

    // The name of the one-copy mutex; tests that run side by side give each
    // run a name of its own.
    static const char*& MutexName()
    {
        static const char* name = "CorvEndaAISForSYS";
        return name;
    }

    HANDLE m_hMutex = nullptr;
    // How the start-up ended: 0 the main window ran, else the step that
    // stopped it (for the program's tests).
    enum EStop { kRan,
                 kSecondCopy,
                 kNoDatabase,
                 kLoginCancelled };
    EStop m_nStop = kRan;
};
