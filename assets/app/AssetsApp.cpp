// The application object's start and end, the start mode, the quit code and
// the help page.
#include "AssetsApp.h"

#include <cstring>

#include "AssetsMainDlg.h"
#include "Help.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxProcess.h"
#include "MxbaseGlobals.h"
#include "UiApp.h"

const char g_szAssetsSingle[] = "-ERPSINGLE";
const char g_szAssetsConsole[] = "-ERPCONSOLE";

namespace {

constexpr std::size_t kTitleBytes = 259;
constexpr DWORD kModeBytes = 261;

int g_nQuitCode = -1;

}  // namespace

const char* AssetsStartMode(const char* lpszValue)
{
    return lpszValue && std::strcmp(lpszValue, ASSETS_CONSOLE_VALUE) == 0 ? g_szAssetsConsole : g_szAssetsSingle;
}

CString AssetsAppTitle() { return CString(mx::CutBytes((MxGetVerName() + "固定资产").str(), kTitleBytes).c_str()); }

void AssetsPostQuit(int nCode)
{
    g_nQuitCode = nCode;
    ::PostQuitMessage(nCode);
    if (CAssetsMainDlg* dlg = AssetsMainDlg())
        dlg->RequestClose();
}

int AssetsQuitCode() { return g_nQuitCode; }

void AssetsResetQuit() { g_nQuitCode = -1; }

void OpenHelpFile(CWnd*, UINT nTemplate)
{
    mx::ui::ShowHelpPage(mx::ui::HelpPageOf(kAssetsHelpBase + 0x20000 + nTemplate));
}

CAssetsApp::CAssetsApp() : CWinApp(nullptr) { SetAppName(AssetsAppTitle()); }

CAssetsApp::~CAssetsApp() = default;

BOOL CAssetsApp::InitInstance()
{
    mx::ui::InitApplication();
    char mode[kModeBytes] = {};
    const DWORD n = ::GetEnvironmentVariable(ASSETS_MODE_VARIABLE, mode, kModeBytes);
    g_lpArgument = AssetsStartMode(n > 0 && n < kModeBytes ? mode : nullptr);
    CAssetsMainDlg dlg;
    m_pMainWnd = &dlg;
    AfxSetMainWnd(&dlg);
    dlg.DoModal();
    AfxSetMainWnd(nullptr);
    m_pMainWnd = nullptr;
    return FALSE;
}

int CAssetsApp::ExitInstance()
{
    delete g_pGlobals;
    g_pGlobals = nullptr;
    m_nExitCode = g_nQuitCode < 0 ? 0 : g_nQuitCode;
    return CWinApp::ExitInstance();
}
