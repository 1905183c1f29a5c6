// The application object's start and end, the start mode and the quit code.
#include "MxBasicApp.h"

#include <cstring>

#include "MxBasicDlg.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxProcess.h"
#include "MxbaseGlobals.h"
#include "SheetView.h"
#include "UiApp.h"

const char g_szMxBasicSingle[] = "-ERPSINGLE";
const char g_szMxBasicConsole[] = "-ERPCONSOLE";

namespace {

constexpr std::size_t kTitleBytes = 259;     // the 260-byte application name
constexpr std::size_t kHelpPathBytes = 299;  // the 300-byte help path
constexpr DWORD kModeBytes = 261;

int g_nQuitCode = -1;

}  // namespace

const char* MxBasicStartMode(const char* lpszValue)
{
    return lpszValue && std::strcmp(lpszValue, MXBASIC_CONSOLE_VALUE) == 0 ? g_szMxBasicConsole : g_szMxBasicSingle;
}

CString MxBasicAppTitle() { return CString(mx::CutBytes((MxGetVerName() + "基础设置").str(), kTitleBytes).c_str()); }

void MxBasicPostQuit(int nCode)
{
    g_nQuitCode = nCode;
    ::PostQuitMessage(nCode);
    if (CMxBasicDlg* dlg = MxBasicDlg())
        dlg->RequestClose();
}

int MxBasicQuitCode() { return g_nQuitCode; }

void MxBasicResetQuit() { g_nQuitCode = -1; }

CMxBasicApp::CMxBasicApp() : CWinApp(nullptr) { SetAppName(MxBasicAppTitle()); }

CMxBasicApp::~CMxBasicApp() = default;

BOOL CMxBasicApp::InitInstance()
{
    mx::ui::InitApplication();
    // The parameter sheet's period calendar is the spreadsheet control,
    // hosted by class id.
    SheetRegisterControlWindows();

    // A missing, empty, over-long or different value is the own login.
    char mode[kModeBytes] = {};
    const DWORD n = ::GetEnvironmentVariable(MXBASIC_MODE_VARIABLE, mode, kModeBytes);
    g_lpArgument = MxBasicStartMode(n > 0 && n < kModeBytes ? mode : nullptr);
    m_strHelpFilePath = CString(mx::CutBytes(MxGetHelpFileName().str(), kHelpPathBytes).c_str());

    CMxBasicDlg dlg;
    m_pMainWnd = &dlg;
    AfxSetMainWnd(&dlg);
    dlg.DoModal();
    AfxSetMainWnd(nullptr);
    m_pMainWnd = nullptr;
    return FALSE;
}

int CMxBasicApp::ExitInstance()
{
    delete g_pGlobals;
    g_pGlobals = nullptr;
    m_nExitCode = g_nQuitCode < 0 ? 0 : g_nQuitCode;
    return CWinApp::ExitInstance();
}
