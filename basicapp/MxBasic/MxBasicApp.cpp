// The application object's start and end, the start mode and the quit code.
#include "MxBasicApp.h"

#include "ModuleProgram.h"
#include "MxBasicDlg.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "SheetView.h"
#include "UiApp.h"

const char g_szMxBasicSingle[] = "-ERPSINGLE";
const char g_szMxBasicConsole[] = "-ERPCONSOLE";

namespace {

constexpr std::size_t kTitleBytes = 259;     // the 260-byte application name
constexpr std::size_t kHelpPathBytes = 299;  // the 300-byte help path

constexpr CProgramModes kModes{MXBASIC_MODE_VARIABLE, MXBASIC_CONSOLE_VALUE, g_szMxBasicSingle, g_szMxBasicConsole};
CModuleProgram g_program(kModes);

}  // namespace

const char* MxBasicStartMode(const char* lpszValue) { return g_program.StartMode(lpszValue); }

CString MxBasicAppTitle() { return CString(mx::CutBytes((MxGetVerName() + "基础设置").str(), kTitleBytes).c_str()); }

void MxBasicPostQuit(int nCode)
{
    g_program.PostQuit(nCode);
    if (CMxBasicDlg* dlg = MxBasicDlg())
        dlg->RequestClose();
}

int MxBasicQuitCode() { return g_program.QuitCode(); }

void MxBasicResetQuit() { g_program.ResetQuit(); }

CMxBasicApp::CMxBasicApp() : CWinApp(nullptr) { SetAppName(MxBasicAppTitle()); }

CMxBasicApp::~CMxBasicApp() = default;

BOOL CMxBasicApp::InitInstance()
{
    mx::ui::InitApplication();
    // The parameter sheet's period calendar is the spreadsheet control,
    // hosted by class id.
    SheetRegisterControlWindows();
    g_program.TakeStartMode();
    m_strHelpFilePath = CString(mx::CutBytes(MxGetHelpFileName().str(), kHelpPathBytes).c_str());
    RunMainDialog<CMxBasicDlg>(*this);
    return FALSE;
}

int CMxBasicApp::ExitInstance()
{
    m_nExitCode = g_program.End();
    return CWinApp::ExitInstance();
}
