// The application object's start and end, the start mode and the quit code.
#include "MxErpApp.h"

#include <cstring>

#include "ErpMainDlg.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxProcess.h"
#include "MxbaseGlobals.h"
#include "SheetView.h"
#include "UiApp.h"
#include "UiResource.h"

const char g_szErpSingle[] = "-ERPSINGLE";
const char g_szErpConsole[] = "-ERPCONSOLE";

namespace {

constexpr std::size_t kHelpPathBytes = 299;  // the setting's 300-byte buffer
constexpr DWORD kModeBytes = 261;

int g_nQuitCode = -1;

}  // namespace

const char* ErpStartMode(const char* lpszErpVer)
{
    return lpszErpVer && std::strcmp(lpszErpVer, ERP_CONSOLE_VALUE) == 0 ? g_szErpConsole : g_szErpSingle;
}

void ErpPostQuit(int nCode)
{
    g_nQuitCode = nCode;
    ::PostQuitMessage(nCode);
    if (CErpMainDlg* dlg = ErpMainDlg())
        dlg->RequestClose();
}

int ErpQuitCode() { return g_nQuitCode; }

void ErpResetQuit() { g_nQuitCode = -1; }

CString ErpAppTitle() { return MxGetVerName() + "总帐"; }

CErpApp::CErpApp() : CWinApp(nullptr) {}

CErpApp::~CErpApp() = default;

BOOL CErpApp::InitInstance()
{
    mx::ui::InitApplication();
    // The spreadsheet control hosted by class id (the wizard's period
    // calendar, the modules' sheets) needs its window side in the process.
    SheetRegisterControlWindows();
    g_hIcon = reinterpret_cast<HICON>(mx::ui::LoadBitmapResource(IDI_ERP_MAIN));

    // A missing, empty, over-long or different value is the stand-alone mode.
    char mode[kModeBytes] = {};
    const DWORD n = ::GetEnvironmentVariable(ERP_MODE_VARIABLE, mode, kModeBytes);
    g_lpArgument = ErpStartMode(n > 0 && n < kModeBytes ? mode : nullptr);

    m_strHelpFilePath = CString(mx::CutBytes(MxGetHelpFileName().str(), kHelpPathBytes).c_str());
    SetAppName(ErpAppTitle());

    CErpMainDlg dlg;
    m_pMainWnd = &dlg;
    AfxSetMainWnd(&dlg);
    dlg.DoModal();
    AfxSetMainWnd(nullptr);
    m_pMainWnd = nullptr;
    return FALSE;
}

int CErpApp::ExitInstance()
{
    delete g_pGlobals;
    g_pGlobals = nullptr;
    m_nExitCode = g_nQuitCode < 0 ? 0 : g_nQuitCode;
    return CWinApp::ExitInstance();
}
