// CWinApp, the framework's application object: one per program, with its
// name (the caption of its message boxes), its help file and its main
// window; AfxWinMain runs its initialisation, its message loop and its exit.
#pragma once

#include <memory>
#include <vector>

#include "CString.h"
#include "Wnd.h"

class CDocTemplate;
class CDocument;
class CCommandLineInfo;
class CRecentFileList;

class MX_API CWinApp : public CCmdTarget
{
public:
    // The application's name; empty: the program's file name without ".exe".
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // TRUE: Run the message loop; FALSE: the program ends (ExitInstance runs).
    virtual BOOL InitInstance();
    // The message loop while the main window exists (none: returns at once).
    virtual int Run();
    // Runs in every case at the end; its answer is the program's exit code.
    virtual int ExitInstance();
    // Help requests of the application's windows: the help window as
    // ::WinHelp shows it, with the application's help file.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // Every queued message of the thread before its window sees it, in every
    // modal loop; TRUE consumes it. The base offers it to the target window
    // and its parents (AfxWalkPreTranslateTree).
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Changes the name (and the message-box caption) after construction.
    void SetAppName(LPCTSTR lpszAppName);

    // Documents: the templates (owned), the new and open commands, a file
    // opened (or its frame activated when it is open already, letter case
    // aside) and put on the recent-file list.
    void AddDocTemplate(CDocTemplate* pTemplate);
    int GetDocTemplateCount() const { return static_cast<int>(m_templates.size()); }
    CDocTemplate* GetDocTemplate(int nIndex) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    // The save-changes question for every modified document; FALSE when the
    // user cancelled one.
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);

    // The command line (the words the program was started with, or those
    // set by SetCommandLine) parsed one word at a time; the shell command
    // run: new, open (FALSE when the file did not open), nothing.
    void SetCommandLine(const std::vector<CString>& args) { m_args = args; }
    const std::vector<CString>& GetCommandLine() const { return m_args; }
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // The program's profile (an INI file: m_pszProfileName, by default the
    // application's name with ".ini" in the user's own state folder) and the
    // recent-file list kept in it with nMaxMRU entries.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    CRecentFileList* m_pRecentFileList = nullptr;
    void SetProfileName(LPCTSTR lpszPath);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    LPCTSTR m_pszProfileName = nullptr;  // points into m_strProfileName

    void OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    LPCTSTR m_pszAppName = nullptr;  // points into m_strAppName
    CString m_strHelpFilePath;
    CWnd* m_pMainWnd = nullptr;  // the window Run waits for (AfxGetMainWnd is the layer's own)
    int m_nExitCode = 0;         // what ExitInstance answers by default

private:
    CString m_strAppName;
    CString m_strProfileName;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::vector<CString> m_args;

protected:
    DECLARE_MESSAGE_MAP()
};

// The application object of the process (the last constructed), or null.
MX_API CWinApp* AfxGetApp();
// The program's life: the window layer, InitInstance, Run when it said TRUE,
// then ExitInstance, whose answer is returned.
MX_API int AfxWinMain(CWinApp& app, int argc, char** argv);
