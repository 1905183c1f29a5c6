// CErpApp, the general-ledger program's application object: it reads the
// start mode, fixes the title and the help file and runs the desktop
// modally; the process ends with the desktop, its exit code the last quit
// code a step posted. Also the session state the shell's windows share
// beyond the base module's globals: the start mode texts, the quit codes and
// the title.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "WinApp.h"

// The two start modes; g_lpArgument points at one of these texts.
MX_API extern const char g_szErpSingle[];   // "-ERPSINGLE": own login dialog
MX_API extern const char g_szErpConsole[];  // "-ERPCONSOLE": session handed over by the launcher

// The launcher's value of "ERPVER" and the variable with its machine tag.
#define ERP_MODE_VARIABLE "ERPVER"
#define ERP_CONSOLE_VALUE "____ERPCONSOLE"
#define ERP_MACHINE_VARIABLE "sMachine_hInstance"

// Quit codes of the shell: the process's exit status.
enum : int {
    ERP_QUIT_LOGIN = 21,    // login cancelled, session, settings or account set not found
    ERP_QUIT_SETFILE = 23,  // a chosen settings file unreadable
    ERP_QUIT_NOSET = 25,    // no account set and the new one cancelled
    ERP_QUIT_SCHEMA = 27,   // a schema change failed
    ERP_QUIT_ADDSET = 238,  // the settings row of a new account set not added
};

// The module number of the shell in RegisterModul.
constexpr LONG ERP_MODULE_ID = 10;

// The start-up message the desktop posts to itself.
#define WM_ERP_STARTUP (WM_USER + 1024)

// The start mode for a value of "ERPVER" (NULL: unset): "-ERPCONSOLE" only
// for exactly the launcher's value, letter case included.
MX_API const char* ErpStartMode(const char* lpszErpVer);

class MX_API CErpApp : public CWinApp
{
public:
    CErpApp();
    ~CErpApp() override;

    // Start mode, title, help file, then the desktop modally; always FALSE.
    BOOL InitInstance() override;
    // Deletes the base state and answers the last quit code (0 without one).
    int ExitInstance() override;
};

// Ends the application with nCode once the running step returns: the code
// is kept (the last one posted counts) and the desktop closes with Cancel as
// soon as its current command or the start-up has finished; modal loops
// opened after it end at once.
MX_API void ErpPostQuit(int nCode);
// The last posted quit code, -1 when none was posted.
MX_API int ErpQuitCode();
// Forgets a posted quit code (a test's next run of the program).
MX_API void ErpResetQuit();

// The application title: the edition title followed by "总帐".
MX_API CString ErpAppTitle();
