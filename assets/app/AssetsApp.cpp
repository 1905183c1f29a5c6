// The application object's start and end, the start mode, the quit code and
// the help page.
#include "AssetsApp.h"

#include "AssetsMainDlg.h"
#include "Help.h"
#include "ModuleProgram.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "UiApp.h"

// Keeps one program state, g_program, behind small free functions, so the desktop and its start-up
// steps can post a quit code without knowing the application object. InitInstance runs the desktop
// modally, and ExitInstance then turns the last posted code into the exit status.
const char g_szAssetsSingle[] = "-ERPSINGLE";
const char g_szAssetsConsole[] = "-ERPCONSOLE";

namespace {

constexpr std::size_t kTitleBytes = 259;

constexpr CProgramModes kModes{ASSETS_MODE_VARIABLE, ASSETS_CONSOLE_VALUE, g_szAssetsSingle, g_szAssetsConsole};
CModuleProgram g_program(kModes);

}  // namespace

const char* AssetsStartMode(const char* lpszValue) { return g_program.StartMode(lpszValue); }

CString AssetsAppTitle() { return CString(mx::CutBytes((MxGetVerName() + "固定资产").str(), kTitleBytes).c_str()); }

void AssetsPostQuit(int nCode)
{
    // The code is stored before the desktop is looked up, so it is kept even when no desktop
    // exists to be closed.
    g_program.PostQuit(nCode);
    if (CAssetsMainDlg* dlg = AssetsMainDlg())
        dlg->RequestClose();
}

int AssetsQuitCode() { return g_program.QuitCode(); }

void AssetsResetQuit() { g_program.ResetQuit(); }

void OpenHelpFile(CWnd*, UINT nTemplate)
{
    // With the default template 106 (0x6A) the context is 0x500000 + 0x20000 + 0x6A = 0x52006A.
    mx::ui::ShowHelpPage(mx::ui::HelpPageOf(kAssetsHelpBase + 0x20000 + nTemplate));
}

CAssetsApp::CAssetsApp() : CWinApp(nullptr) { SetAppName(AssetsAppTitle()); }

CAssetsApp::~CAssetsApp() = default;

BOOL CAssetsApp::InitInstance()
{
    mx::ui::InitApplication();
    g_program.TakeStartMode();
    RunMainDialog<CAssetsMainDlg>(*this);
    // FALSE keeps CWinApp from entering its own message loop, as the modal desktop has already
    // finished.
    return FALSE;
}

int CAssetsApp::ExitInstance()
{
    m_nExitCode = g_program.End();
    return CWinApp::ExitInstance();
}
