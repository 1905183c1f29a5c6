// The gateway manager's windows: the main dialog with its notification-area
// icon and menu, the port and database dialogs that edit the gateway's
// settings and attach the installation's databases, the client-key dialog
// that writes the ".lok" connection file, and the about dialog. All of them
// share one look: the solid blue face and the program-drawn buttons.
#pragma once

#include "CString.h"
#include "Dialog.h"
#include "Menu.h"
#include "TrayIcon.h"

// The face and the button drawing every dialog of the manager shares.
class CManagerDialog : public CDialog
{
public:
    explicit CManagerDialog(UINT nIDTemplate, CWnd* pParent = nullptr) : CDialog(nIDTemplate, pParent) {}
    ~CManagerDialog() override;

protected:
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    DECLARE_MESSAGE_MAP()

private:
    HBRUSH m_hFace = nullptr;
};

// Port dialog 129: "请输入端口号(&P):", 0 to 65535, written as `Port` when
// changed.
class CPortDlg : public CManagerDialog
{
public:
    enum { IDD = 129 };
    enum { IDC_PORT = 1000 };
    explicit CPortDlg(CWnd* pParent = nullptr) : CManagerDialog(IDD, pParent) {}
    int m_nPort = 80;
    int m_nShown = 80;  // the port the dialog opened with

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Database dialog 132: the gateway's PostgreSQL server and login, the
// client login its clients' statements run under (DBCLIENTUSERNAME and the
// encoded DBCLIENTPASSWORD; the stored password is never shown back, an
// empty box keeps it, an empty login name turns the client login off) and
// the port; OK tests a changed login on "postgres" before it writes only
// what changed (nothing when unchanged or when the test fails), and attaches
// the databases that DBCreate.ini lists.
class CDbConfigDlg : public CManagerDialog
{
public:
    enum { IDD = 132 };
    enum { IDC_SERVER = 1000,
           IDC_USER = 1001,
           IDC_PASSWORD = 1002,
           IDC_PORT = 1003,
           IDC_CLIENTUSER = 1004,
           IDC_CLIENTPASSWORD = 1005 };
    explicit CDbConfigDlg(CWnd* pParent = nullptr) : CManagerDialog(IDD, pParent) {}
    ~CDbConfigDlg() override;
    CString m_strServer, m_strUser, m_strPassword;
    CString m_strClientUser, m_strClientPassword;
    int m_nPort = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Address dialog 130: one of this machine's IPv4 addresses for the client
// connection file.
class CClientKeyDlg : public CManagerDialog
{
public:
    enum { IDD = 130 };
    enum { IDC_ADDRESS = 1000,
           IDC_DBUSER = 1001,
           IDC_DBPASSWORD = 1002 };
    explicit CClientKeyDlg(CWnd* pParent = nullptr) : CManagerDialog(IDD, pParent) {}
    CString m_strAddress;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CRelayAboutDlg : public CManagerDialog
{
public:
    enum { IDD = 100 };
    enum { IDC_PICTURE = 1000 };
    explicit CRelayAboutDlg(CWnd* pParent = nullptr) : CManagerDialog(IDD, pParent) {}

protected:
    BOOL OnInitDialog() override;
};

// Main dialog 102. At its start it asks nothing: a running gateway is shown
// running and left so, a stopped one is started when `Auto` is "TRUE"; then
// it hides into the notification area; closing it hides it again, "退出(&C)"
// ends the manager and leaves the gateway as it is.
class CRelayManagerDlg : public CManagerDialog
{
public:
    enum { IDD = 102 };
    enum : int {
        IDC_START = 1000,
        IDC_STOP = 1001,
        IDC_CONFIG = 1002,
        IDC_EXIT = 1003,
        IDC_STATUS = 1004,
        IDC_PICTURE = 1005,
        IDC_CLIENTKEY = 1006,
        IDC_AUTOSTART = 1007,
    };
    enum : UINT {
        IDR_TRAYMENU = 138,
        ID_TRAY_OPEN = 32771,
        ID_TRAY_START = 32772,
        ID_TRAY_STOP = 32773,
        ID_TRAY_CONFIG = 32774,
        ID_TRAY_ABOUT = 32775,
        ID_TRAY_EXIT = 32776,
        IDM_ABOUTBOX = 0x0010,
        IDI_RUNNING = 128,
        IDI_STOPPED = 141,
        IDB_PICTURE = 136,
        WM_TRAYNOTIFY = WM_USER + 201,
        WM_HIDETOTRAY = WM_USER + 202,
    };
    // The ends of the dialog besides "退出(&C)" (IDOK): the user refused to
    // install the missing service, or it is missing after installing.
    enum { END_SERVICE_REFUSED = IDABORT,
           END_SERVICE_MISSING = 3839 };

    explicit CRelayManagerDlg(CWnd* pParent = nullptr);
    ~CRelayManagerDlg() override;

    bool IsRunning() const { return m_bRunning; }
    bool IsServiceMode() const;
    // The pop-up of the notification icon with its items enabled for the
    // current state (kept for tests to read).
    CMenu& TrayMenu() { return m_trayMenu; }

    void Start();
    void Stop();
    void Configure();
    void WriteClientKey();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSysCommand(UINT nID, LPARAM lParam);
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnHideToTray(WPARAM wParam, LPARAM lParam);
    void OnExit();
    void OnOpen();
    void OnAbout();
    void OnHelpCommand();
    DECLARE_MESSAGE_MAP()

private:
    void SetRunning(bool running);
    void ShowStatus(const char* text);
    void AddTrayIcon();
    bool ServiceReady(bool& ended);
    HICON m_hRunning = nullptr, m_hStopped = nullptr;
    bool m_bRunning = false;
    bool m_bIconAdded = false;
    bool m_bEnded = false;
    CMenu m_trayMenu;
};

// Registers the manager's templates, menu and pictures with the program.
void RelayManagerRegisterResources();

namespace relaymgr {
// The installation folder I (DBCreate.ini, Bin, Model, Backup, DB): the
// program folder's parent; tests point it elsewhere (empty restores it).
CString InstallFolder();
void SetInstallFolderForTest(const char* lpszFolder);
}  // namespace relaymgr
