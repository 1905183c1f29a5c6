// CAssetsApp, the fixed-assets program's application object: it reads the
// start mode from "ERPVER", fixes the title and runs the desktop modally; the
// process ends with the desktop, its exit status the last quit code a step
// posted (21 after a refusal at start-up or a No to the first-use question,
// 25 when the setup wizard was not finished).
#pragma once

#include "CString.h"
#include "MxWinTypes.h"
#include "WinApp.h"

#define ASSETS_MODE_VARIABLE "ERPVER"
#define ASSETS_CONSOLE_VALUE "____ERPCONSOLE"

extern const char g_szAssetsSingle[];   // "-ERPSINGLE"
extern const char g_szAssetsConsole[];  // "-ERPCONSOLE"

enum : int {
    ASSETS_QUIT_REFUSED = 21,  // a refusal at start-up, or No to the first-use question
    ASSETS_QUIT_NOBOOK = 25,   // the setup wizard not finished
};

// The caption of the program's own questions.
inline constexpr char kAssetsCaption[] = "翎澈固定资产管理软件";

// The start mode for a value of "ERPVER" (NULL: unset): "-ERPCONSOLE" only
// for exactly the launcher's value, letter case included.
const char* AssetsStartMode(const char* lpszValue);
// The edition title followed by "固定资产".
CString AssetsAppTitle();

class CAssetsApp : public CWinApp
{
public:
    CAssetsApp();
    ~CAssetsApp() override;
    BOOL InitInstance() override;
    // Deletes the base state and answers the last quit code (0 without one).
    int ExitInstance() override;
};

// Ends the program with nCode once the running step returns.
void AssetsPostQuit(int nCode);
int AssetsQuitCode();
void AssetsResetQuit();

// The program's help contexts lie this much above the other programs'.
inline constexpr UINT kAssetsHelpBase = 0x500000;
// Opens the fixed-asset help page of a window (its template; the map's
// entry, else the contents); the windows' help command (50009).
void OpenHelpFile(CWnd* pOwner, UINT nTemplate = 106);
