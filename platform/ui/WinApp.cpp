// The application object: its name and help file, and the start, loop and end
// of a program around it.
#include "WinApp.h"

#include <string>

#include "DocView.h"
#include "MxCodePage.h"

#include "MxMessageBox.h"
#include "MxPath.h"
#include "UiApp.h"

namespace {

// Ties a program's life to one object, which registers itself here on construction so that
// AfxGetApp can find it. AfxWinMain brings up the window layer before InitInstance may create
// windows, and Run then pumps messages until the main window's handle no longer names a window.
CWinApp* g_app = nullptr;

CString ProgramName()
{
    const std::string name(mx::FileNameOf(mx::ExecutablePath()));
    const std::size_t n = name.size();
    // "Tool.EXE" has 8 characters; its last 4 match in any letter case, so "Tool" remains.
    if (n > 4 && CString(name.substr(n - 4).c_str()).CompareNoCase(".exe") == 0)
        return CString(name.substr(0, n - 4).c_str());
    return CString(name.c_str());
}

}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    g_app = this;
    SetAppName(lpszAppName);
}

CWinApp::~CWinApp()
{
    delete m_pRecentFileList;
    m_templates.clear();
    // A later application object may have taken the slot, and then it stays.
    if (g_app == this)
        g_app = nullptr;
}

void CWinApp::SetAppName(LPCTSTR lpszAppName)
{
    m_strAppName = lpszAppName && *lpszAppName ? CString(lpszAppName) : ProgramName();
    m_pszAppName = m_strAppName.GetString();
    mx::SetAppName(m_pszAppName);
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run()
{
    // The handle is copied once, so the wait does not touch the window object, which may end with
    // its window.
    const HWND hMain = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    while (hMain && ::IsWindow(hMain))
        mx::ui::PumpUntil([hMain] { return !::IsWindow(hMain); }, 1000);
    return 0;
}

int CWinApp::ExitInstance() { return m_nExitCode; }

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    ::WinHelp(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, m_strHelpFilePath, nCmd, dwData);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) { return AfxWalkPreTranslateTree(pMsg); }

CWinApp* AfxGetApp() { return g_app; }

int AfxWinMain(CWinApp& app, int argc, char** argv)
{
    mx::ui::InitApplication(&argc, argv);
    std::vector<CString> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(mx::FromUtf8(argv[i]).c_str());
    app.SetCommandLine(args);
    if (app.InitInstance())
        app.Run();
    return app.ExitInstance();
}
