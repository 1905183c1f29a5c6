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

// The busy wait's window (DoBusyWait): "服务忙, 请稍后!" with the server
// (ServerLine) under it and "取消", modeless, its owner (the window in front
// when it opened) disabled while it shows, so that the program takes no other
// input meanwhile. 取消 (its only button), Esc and closing mark it cancelled.
class MX_API CBusyWaitDlg : public CDialog
{
public:
    enum { IDD = 32218 };
    enum { IDC_BUSY_TEXT = 1000,
           IDC_BUSY_SERVER = 1001 };
    CBusyWaitDlg() : CDialog(IDD) {}
    bool m_bCancelled = false;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override { m_bCancelled = true; }
};

// The busy wait through that window: ShowBusyWait opens it when none is up
// and pumps the program's messages for ms milliseconds, false when the user
// cancelled (now or before); EndBusyWaitWindow closes it and gives the owner
// back its input and activation.
MX_API int ShowBusyWait(DWORD ms);
MX_API void EndBusyWaitWindow();
// The window up now (nullptr when none), for tests.
MX_API CBusyWaitDlg* BusyWaitWindow();

// Run one dialog modally with this library as the current resource module,
// restored afterwards; 1 or 2 as the question's contract gives.
MX_API int ShowConnectDlg(const char* product);
MX_API int ShowLockMsgDlg(const char* tables);

// The program "重新设置(&S)" starts, "MxSetIp.exe" by default (the program
// folder's MxSetIp). Tests name a stand-in; NULL or "" restores the default.
MX_API void SetSetIpProgram(LPCSTR lpszProgram);

// Installs the two dialogs and the busy wait's window into MxNetServerRegOp
// when the process can show windows to a user; 1 installed, 0 declined (no display: a server, or a
// headless run), so that the message-box form stays.
MX_EXTERN_C int MxNetServerRegOpUiInit();
