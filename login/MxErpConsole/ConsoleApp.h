// CConsoleApp, the launcher console's application: one login, the launcher's
// own module session (module 0) in the settings database, the account-set
// manager started once, then the desktop until the user closes it; the
// session row goes again at the end, however the start-up ended.
#pragma once

#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "WinApp.h"

class MX_API CConsoleApp : public CWinApp
{
public:
    CConsoleApp();
    ~CConsoleApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Every help request opens the help file with its context raised by
    // 0x400000, above the contexts of the other programs.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

    CMqCwDB* m_pDB = nullptr;  // owned; null until the settings database is open
    MqCwDBInfo* m_pDBInfo = nullptr;
    CRegisteInfo m_RegInfo;
    int m_nRegisterResult = 0;  // MxRegisterModule's answer, for the start-up's end

    // A fresh one-time token of the launcher's login for a program it starts
    // (empty when the gateway gave none: the program then refuses to start).
    CString HandOverToken();
    // The report program on the launcher's set and business year: 编制报表
    // checked and the report settings file written by the login library,
    // then "Report.exe -Corvenda" started with a fresh token (not waited
    // for). A refusal or a failure says why and starts nothing.
    void StartReport();

private:
    CSQLDB* SettingsConnection();
};
