// The reconnect and lock questions of the server-connection settings as
// dialogs of the window layer. A program with windows links this library
// and calls its init function once, which installs them into
// MxNetServerRegOp (SetServerDialogs) when the process has a display.
#pragma once

#include "Dialog.h"

// The reconnect question with the failure's cause (ConnectCause) and the
// server (ServerLine) under it:
// "是(&Y)" ends with 1, "否(&N)" (and closing) with 2, "重新设置(&S)" runs the
// server-address tool for the product and stays open.
class MX_API CConnectDlg : public CDialog
{
public:
    enum { IDD = 133 };
    enum { IDC_CONNECT_TEXT = 1000,
           IDC_RESETIP = 1001,
           IDC_CONNECT_CAUSE = 1002,
           IDC_CONNECT_SERVER = 1003 };
    explicit CConnectDlg(const char* product, CWnd* pParent = nullptr);
    CString m_strProduct;

protected:
    BOOL OnInitDialog() override;
    void OnResetIp();
    DECLARE_MESSAGE_MAP()
};

// The lock question with the server (ServerLine) under it: "重试" ends with
// 1, "取消" (and closing) with 2. The locked tables are kept but not shown.
class MX_API CLockMsgDlg : public CDialog
{
public:
    enum { IDD = 32217 };
    enum { IDC_LOCK_TEXT = 1000,
           IDC_LOCK_SERVER = 1001 };
    explicit CLockMsgDlg(const char* tables, CWnd* pParent = nullptr);
    CString m_strTables;

protected:
    BOOL OnInitDialog() override;
};

// Run one dialog modally with this library as the current resource module,
// restored afterwards; 1 or 2 as the question's contract gives.
MX_API int ShowConnectDlg(const char* product);
MX_API int ShowLockMsgDlg(const char* tables);

// The program "重新设置(&S)" starts, "MxSetIp.exe" by default (the program
// folder's MxSetIp). Tests name a stand-in; NULL or "" restores the default.
MX_API void SetSetIpProgram(LPCSTR lpszProgram);

// Installs the two dialogs into MxNetServerRegOp when the process can show
// windows to a user; 1 installed, 0 declined (no display: a server, or a
// headless run), so that the message-box form stays.
MX_EXTERN_C int MxNetServerRegOpUiInit();
