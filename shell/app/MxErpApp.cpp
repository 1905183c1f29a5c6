// The application object's start and end, the start mode and the quit code.
#include "MxErpApp.h"

#include "ErpMainDlg.h"
#include "ModuleProgram.h"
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

constexpr CProgramModes kModes{ERP_MODE_VARIABLE, ERP_CONSOLE_VALUE, g_szErpSingle, g_szErpConsole};
CModuleProgram g_program(kModes);

}  // namespace

const char* ErpStartMode(const char* lpszErpVer) { return g_program.StartMode(lpszErpVer); }

void ErpPostQuit(int nCode)
{
    g_program.PostQuit(nCode);
    if (CErpMainDlg* dlg = ErpMainDlg())
        dlg->RequestClose();
}

int ErpQuitCode() { return g_program.QuitCode(); }

void ErpResetQuit() { g_program.ResetQuit(); }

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
    g_program.TakeStartMode();
    m_strHelpFilePath = CString(mx::CutBytes(MxGetHelpFileName().str(), kHelpPathBytes).c_str());
    SetAppName(ErpAppTitle());
    RunMainDialog<CErpMainDlg>(*this);
    return FALSE;
}

int CErpApp::ExitInstance()
{
    m_nExitCode = g_program.End();
    return CWinApp::ExitInstance();
}
