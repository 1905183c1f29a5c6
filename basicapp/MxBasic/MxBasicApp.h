// CMxBasicApp, the basic-data program's application object: it reads the
// start mode from "MXBASICVER", fixes the title and the help file and runs
// the desktop modally; the process ends with the desktop, its exit code the
// last quit code a step posted.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "WinApp.h"

// The launcher's value of "MXBASICVER".
#define MXBASIC_MODE_VARIABLE "MXBASICVER"
#define MXBASIC_CONSOLE_VALUE "____ERPCONSOLE"

// The two start modes; g_lpArgument points at one of these texts.
extern const char g_szMxBasicSingle[];   // "-ERPSINGLE"
extern const char g_szMxBasicConsole[];  // "-ERPCONSOLE"

// Quit codes: the process's exit status.
enum : int {
    MXBASIC_QUIT_LOGIN = 21,   // login cancelled, no session, operator or year found
    MXBASIC_QUIT_MODEL = 238,  // the model database did not open
};

// The start mode for a value of "MXBASICVER" (NULL: unset): "-ERPCONSOLE"
// only for exactly the launcher's value, letter case included.
const char* MxBasicStartMode(const char* lpszValue);

// The application name: the edition title followed by "基础设置" (at most
// 259 bytes); the caption of the program's boxes and the desktop's title.
CString MxBasicAppTitle();

class CMxBasicApp : public CWinApp
{
public:
    CMxBasicApp();
    ~CMxBasicApp() override;

    // Start mode, title, help file, then the desktop modally; always FALSE.
    BOOL InitInstance() override;
    // Deletes the base state and answers the last quit code (0 without one).
    int ExitInstance() override;
};

// Ends the program with nCode once the running step returns (the last code
// posted counts): the desktop closes with Cancel.
void MxBasicPostQuit(int nCode);
// The last posted quit code, -1 when none was posted.
int MxBasicQuitCode();
// Forgets a posted quit code (a test's next run of the program).
void MxBasicResetQuit();
